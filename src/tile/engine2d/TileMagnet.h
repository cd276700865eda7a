// The magnet prop of the 2D tile game (Eliminate): the tile tapped while a magnet is armed and the
// tiles that complete it (two more in the triple mode, one partner otherwise) lift off, gather at the
// tapped tile and vanish after a short pause; the covers and draw order are then rebuilt and the level
// is saved, or won when nothing is left. Matching tiles come from the hand first, then from the lowest
// board floor that holds one, then from the recall area's rows from the top, random draws deciding
// within a source.
//
// The search runs before anything moves: when it finds too few tiles (others still flying into the
// hand) the use is cancelled, nothing is spent and the tapped tile stays where it was. The prop is
// spent once the result is saved (or the level won), so a kill during the pause charges nothing.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace lexora {

class BaseBlock;
class UITileGame;

class Eliminate {
public:
    Eliminate(UITileGame& page, std::mt19937& random);
    ~Eliminate();
    Eliminate(const Eliminate&) = delete;
    Eliminate& operator=(const Eliminate&) = delete;

    // Runs the magnet on the tile; the prop is spent when targets are found. reorder applies the
    // mahjong draw order at the end.
    void DoAction(BaseBlock* block, int propID, bool reorder);
    // A run in its pause stops: its tiles are destroyed, nothing is saved or spent.
    void Cancel();
    void SetRandom(std::mt19937& random) { random_ = &random; }

    // The matching tiles the tapped tile needs: hand, lowest floor first, recall rows from the top;
    // none when the sources hold too few.
    std::optional<std::vector<BaseBlock*>> GetUseProp3TargetBlock(BaseBlock* block);
    // need of the candidates: all of them when they are no more, else need uniform draws.
    std::vector<BaseBlock*> Prop3GetRamdomBlockFormCurrentMatchingItems(int need, std::vector<BaseBlock*> candidates);
    // Where a target flies: beside the tapped tile, s * w + 5 to the left (the first) or right.
    static engine::Vec3 TargetPosition(engine::Vec3 tapped, float scale, float blockWidth, bool first);

    bool isMagnetEliminating = false;
    float delayMoveTime = 0.2f;
    float moveTime = 0.2f;
    int targetEliminateCount = 2;
    float actionDelay = 0.65f;

private:
    void Launch(BaseBlock* block, bool follow, int targetOrder);
    void RemoveFromUseProp1Blocks(BaseBlock* block);
    void EndEliminate(bool reorder);
    void MajiangSortBlock();

    UITileGame& uiTileGame;
    std::mt19937* random_;
    BaseBlock* tapped_ = nullptr;
    std::vector<BaseBlock*> targets_;
    int propID_ = 0;
    engine::Tween end_;
};

}  // namespace lexora
