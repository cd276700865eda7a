// The layout asset of a 2D tile board and the records an unfinished board is saved under.
//
// A layout is stored as JSON keeping the field names:
//   {"blocks":[{"isLook":true,"y":0,"x":0,"floor":1,"card":3},...],"spacePercent":[100,100,100],
//    "levels":[{"groupBelong":0,"specialMode":0,"cards":[...],"special":[],"coloringAgent":[],"magic":[],
//               "goldApple":[]}]}
// A tile's position in "blocks" is its tile index. Only levels[0] is read; its "cards", when present,
// replace every block's "card".
//
// ParseDataAsset refuses what cannot be built (and so drops a downloaded set that holds it): text that
// is not such an object, fields of the wrong type, an empty "levels", "cards" shorter than "blocks", a
// "spacePercent" with other than 0 or 3 entries, a negative card kind, and a coordinate outside the
// cell scheme (a decoded |x| above 49). The authoring rules (kind counts, overlaps, a deal that
// clears) are TileLayoutRules'.
//
// Pure code: compiled into the game and into lexora-content.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tile/TileSaveRecords.h"

namespace lexora {

struct DataBlock {
    bool isLook = true;
    int y = 0;
    int x = 0;
    int floor = 1;
    int card = 0;
};

struct DataLevel {
    int groupBelong = 0;
    int specialMode = 0;
    std::optional<std::vector<int>> cards;
    std::vector<int> special;
    std::vector<int> coloringAgent;
    std::vector<int> magic;
    std::vector<int> goldApple;
};

struct DataAsset {
    std::vector<DataBlock> blocks;
    std::vector<int> spacePercent;
    std::vector<DataLevel> levels;

    // The card kind of tile i: levels[0].cards[i] when the list is present, else blocks[i].card.
    int CardOf(size_t i) const;
    // The decoded cell of tile i and its cell id.
    int PosIdOf(size_t i) const;
    int CellYOf(size_t i) const;
};

// The asset, or none with the reason.
std::optional<DataAsset> ParseDataAsset(const std::string& text, std::string* error = nullptr);
std::string SerializeDataAsset(const DataAsset& asset);

// The saved board's records (CacheBlockData) are the level save's (tile/TileSaveRecords.h, stored by
// TileGameArchive): a JSON array of objects keyed by the field names; "null" for none. The list is
// written by hand: it is saved after every move. Parsing gives none for JSON null, empty text, or
// anything that is not such an array of records with their card, floor, index and cell.
std::string SerializeCacheBlocks(const std::optional<std::vector<CacheBlockData>>& blocks);
std::optional<std::vector<CacheBlockData>> ParseCacheBlocks(const std::string& text);

}  // namespace lexora
