// The authoring rules of a 2D tile layout, checked when the layouts are built and by the data set's
// validator:
// - every card kind's tile count is a multiple of 3 (triple tables) or even (mahjong tables);
// - every kind is below the face count (the faces the play page has pictures for);
// - no two tiles share a cell and floor, no two tiles of one floor overlap (the board would read the
//   later as lying on the earlier, and a deal generator would see a tile among its own covers);
// - no dark tile (the stack below the board) overlaps a light one (neither would settle which is on top);
// - a triple layout's deal clears with the hand of 7 slots (DealClears);
// - the first mahjong level holds the tiles 0, 1, 4, 5, 10 and 11, which its rules guide points at.
//
// DealClears replays the deal triple by triple: for each kind it takes the tiles of that kind that
// need the fewest covers moved, taps the covers into the hand first and then the tiles; the kind whose
// replay keeps the hand smallest is played, and the deal clears when the board and the hand empty
// without the hand ever filling. A deal made by tapping a layout in any order and dealing consecutive
// triples one kind each always passes; so does nearly every hand-made deal that a player can clear.
// Mahjong deals are re-dealt when the board opens, so only their pair counts are checked.
//
// Pure code: compiled into the game and into lexora-content.
#pragma once

#include <string>
#include <vector>

#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora {

enum class TileRuleSet { Triples, Pairs };

struct TileLayoutCheck {
    TileRuleSet rules = TileRuleSet::Triples;
    int faceCount = 20;
    int handSlots = 7;
    bool firstMahjongLevel = false;
};

// Every rule the layout breaks, one line each; empty when it keeps them all.
std::vector<std::string> CheckTileLayout(const DataAsset& asset, const TileLayoutCheck& check);
// Whether the layout's deal clears with a hand of that many slots (triples); the reason when not.
bool DealClears(const DataAsset& asset, int handSlots, std::string* why = nullptr);

}  // namespace lexora
