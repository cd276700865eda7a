// The piece generator's rule rows (table BlockGenerateLogic of the configuration database), read
// through the record mapping in this column order, and the rules of both modes as one game uses them.
//
// A row applies from scoreMin (inclusive) below scoreMax (exclusive), from cellsCountMin free room
// (the first-fit count of 3 by 3 squares, 0 to 4) below cellsCountMax, and only when the piece-5
// condition equals isCanPlace. Mode 0 holds the rows of normal play, mode 1 those of combo play; the
// first row of a mode is its fallback. Text form for logs: ColumnsText() ("BlockGenerateLogic : ID = 1,
// mode = 0, ...").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/SyncBase.h"

namespace lexora::block {

class BlockGenerateLogic : public SyncBase {
    LEXORA_SYNC_RECORD(BlockGenerateLogic)
public:
    BlockGenerateLogic() = default;
    BlockGenerateLogic(int32_t id, int32_t pMode, float pScoreMin, float pScoreMax, int32_t pCellsMin, int32_t pCellsMax, bool pIsCanPlace,
                       float pFillUp, float pContinuousFillUp, float pReplace, std::string pCullHeapUp, std::string pCullFillUp,
                       std::string pFillUpWeight)
        : ID(id),
          mode(pMode),
          scoreMin(pScoreMin),
          scoreMax(pScoreMax),
          cellsCountMin(pCellsMin),
          cellsCountMax(pCellsMax),
          isCanPlace(pIsCanPlace),
          fillUpProbability(pFillUp),
          continuousFillUpProbability(pContinuousFillUp),
          replaceProbability(pReplace),
          cullHeapUp(std::move(pCullHeapUp)),
          cullFillUp(std::move(pCullFillUp)),
          fillUpWeight(std::move(pFillUpWeight)) {}

    int32_t ID = 0;
    int32_t mode = 0;                        // 0 normal play, 1 combo play
    float scoreMin = 0;
    float scoreMax = 0;
    int32_t cellsCountMin = 0;
    int32_t cellsCountMax = 0;
    bool isCanPlace = false;
    float fillUpProbability = 0;             // a round refined from Normal is a fill-up round
    float continuousFillUpProbability = 0;   // that fill-up round starts a series of three
    float replaceProbability = 0;            // a heap-up round puts a single-erase piece in slot 1
    std::string cullHeapUp;                  // catalogue ids heap-up never offers as quiet pieces, "&"
    std::string cullFillUp;                  // catalogue ids fill-up never considers, "&"
    std::string fillUpWeight;                // rowTransitions&columnTransitions&uCount&holes&erase

    // The texts cut at "&", each part a decimal integer. At the first part that does not read the
    // line "===" and the reason goes to the debug log and reading stops: the parts not read stay 0
    // (one entry per part, so "3&x&7" gives 3, 0, 0 and "" gives one 0).
    std::vector<int32_t> CullHeapUp() const { return ReadList(cullHeapUp); }
    std::vector<int32_t> CullFillUp() const { return ReadList(cullFillUp); }
    std::vector<int32_t> FillUpWeight() const { return ReadList(fillUpWeight); }

    // The reader above; false at the first part that does not read (with that part's index).
    static bool TryReadList(std::string_view text, std::vector<int32_t>& out, size_t& badPart);
    static std::vector<int32_t> ReadList(std::string_view text);
};
LEXORA_SYNC_COLUMNS(BlockGenerateLogic, SyncColumn::Of(0, "ID", &BlockGenerateLogic::ID),
                    SyncColumn::Of(1, "mode", &BlockGenerateLogic::mode),
                    SyncColumn::Of(2, "scoreMin", &BlockGenerateLogic::scoreMin),
                    SyncColumn::Of(3, "scoreMax", &BlockGenerateLogic::scoreMax),
                    SyncColumn::Of(4, "cellsCountMin", &BlockGenerateLogic::cellsCountMin),
                    SyncColumn::Of(5, "cellsCountMax", &BlockGenerateLogic::cellsCountMax),
                    SyncColumn::Of(6, "isCanPlace", &BlockGenerateLogic::isCanPlace),
                    SyncColumn::Of(7, "fillUpProbability", &BlockGenerateLogic::fillUpProbability),
                    SyncColumn::Of(8, "continuousFillUpProbability", &BlockGenerateLogic::continuousFillUpProbability),
                    SyncColumn::Of(9, "replaceProbability", &BlockGenerateLogic::replaceProbability),
                    SyncColumn::Of(10, "cullHeapUp", &BlockGenerateLogic::cullHeapUp),
                    SyncColumn::Of(11, "cullFillUp", &BlockGenerateLogic::cullFillUp),
                    SyncColumn::Of(12, "fillUpWeight", &BlockGenerateLogic::fillUpWeight))

// The rows of both modes, each in the order the table returned them.
struct BlockGenerateRules {
    static constexpr int kNormalMode = 0;
    static constexpr int kComboMode = 1;

    std::vector<BlockGenerateLogic> normal;  // mode 0
    std::vector<BlockGenerateLogic> combo;   // mode 1

    // Rows of other modes are left out.
    static BlockGenerateRules FromRows(const std::vector<BlockGenerateLogic>& rows);
    const std::vector<BlockGenerateLogic>& ByMode(int mode) const { return mode == kComboMode ? combo : normal; }
};

// The reasons a set of rows cannot steer the generator, empty when it can: a mode (0 or 1) without
// rows, a cull text with a part that is not a decimal integer, a weight text that does not read as
// at least five integers. `where` heads each reason ("Static.db: BlockGenerateLogic 3: ...").
std::vector<std::string> ValidateBlockGenerateLogic(const std::vector<BlockGenerateLogic>& rows, const std::string& where);

// The rules in force: the configuration database's rows when they pass the checks above, else (with
// one line in the log naming the first reason) the rows of the packaged database; neither readable
// gives no rows. Reads the database: not part of the rules kernel.
BlockGenerateRules LoadBlockGenerateRules();

}  // namespace lexora::block
