// The return-to-board revive of the triple game (FailedReturnBoard): the last tiles of a full hand go
// back, first one each into the empty recall columns (lowest column first), the rest onto vacated
// places of the board. A place is chosen by its cover value: the tiles directly underneath it, each
// counted 1 when a tile on the place would still show and 0.1 when it would stay hidden; a cell is
// refilled from its lowest vacated floor up, and ties go to the earliest deal record.
//
// The triple rule makes one for its page; no control starts it (the continue pop-ups revive through
// the undo). Decisions where the description leaves room:
// - A search that runs out of vacated places returns fewer tiles (logged "TileRevive: fewer vacated places than tiles").
// - A tile returned to the board takes the place's layout index, so the saved board still matches
//   its layout; the returned tiles leave the hand lists by identity (a cleared set still drawn in the
//   hand keeps its place there).
#pragma once

#include <map>
#include <vector>

#include "tile/engine2d/TileRecords.h"

namespace lexora {

class BaseBlock;
class UITileGame;

class FailedReturnBoard {
public:
    explicit FailedReturnBoard(UITileGame& pUITileGame) : uiTileGame(pUITileGame) {}

    // Returns up to pCount tiles from the end of the hand.
    void DoAction(int pCount);
    // The places for pCount tiles, in the order chosen.
    std::vector<CreateData> GetLastClick7Pos2(int pCount);
    // The cover value of a vacated place over the occupied places.
    static float GetBlockCoverNum(const CreateData& candidate, const std::vector<PosData>& occupied);

    std::vector<CreateData> recordAlreadyEliBlockInfo;
    std::vector<CreateData> alreadyArrangeBlock;
    std::map<int, int> recordProp1BlocksNum;

private:
    const CreateData* FindMin();
    void RecordProp1BlocksNum();
    int IsEmptyLocationInprop1Blocks() const;
    void ReturnRecallPropBlocksArea(const CreateData& pData, BaseBlock* pBlock);
    void ReturnBoard(const CreateData& pData, BaseBlock* pBlock);
    void ActionEnd(const std::vector<BaseBlock*>& returned);

    UITileGame& uiTileGame;
};

}  // namespace lexora
