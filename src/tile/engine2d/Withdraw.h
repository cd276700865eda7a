// The undo prop (19002) of the 2D tile page and its recall area: the last tiles of the hand move into
// five stacks above the hand, whose top tiles the player can tap again (the triple rule plays them like
// free board tiles). In every stack the upper tile covers the one below it. The recall area is saved
// with the board and rebuilt when the page comes back to the same unfinished level.
//
// One object per opening of the page; its constructor brings the saved stacks back.
#pragma once

#include <map>
#include <vector>

#include "engine/Math.h"

namespace lexora {

class BaseBlock;
class UITileGame;

class Withdraw {
public:
    static constexpr int kPropId = 19002;
    static constexpr int kColumns = 5;
    static constexpr float offsetY = 12;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kScaleSeconds = 0.45f;
    // -floor(columns / 2), set by every constructor.
    static inline float offsetXFactor = -2;

    Withdraw(UITileGame& page, std::vector<BaseBlock*>& blocks, std::map<int, std::vector<BaseBlock*>>& useProp1Blocks,
             std::vector<BaseBlock*>& displaySelectBlocks);

    // Moves min(count, hand) of the last hand tiles into the recall area; the paid form spends one undo
    // and reports it. False, and nothing spent, with an empty hand (or, paid, without an undo held).
    bool DoAction(int withdrawCount);
    bool DoActionFree(int withdrawCount);

    void SaveWithdrawArchive();
    void LoadWithdrawArchive();

    // The last n hand tiles, the last one first, taken off both hand lists.
    std::vector<BaseBlock*> GetTargetBlockForProp1(int withdrawCount);
    // The column with the fewest tiles; the lowest on a tie.
    int GetBlockBelongCol() const;
    static int FewestColumn(const std::vector<int>& sizes);
    void MoveToUseProp1Area(int col, BaseBlock* item, bool needCallComplete);
    // Where the tile at index r of column col sits, local to the recall area.
    static engine::Vec3 RecallPosition(int col, int r);

private:
    bool Take(int withdrawCount, bool paid);

    UITileGame& uiTileGame;
    std::vector<BaseBlock*>& blocks;
    std::map<int, std::vector<BaseBlock*>>& useProp1Blocks;
    std::vector<BaseBlock*>& displaySelectBlocks;
};

}  // namespace lexora
