// The festival's three report tables: "Festival_Task", "Bingo_GetReward" (with the bingo records, or
// with the festival's current values when they are absent) and "BingoBoard". The board's layout id is
// its layout row's id in the first two and one higher in "BingoBoard".
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "data/records/BingoGameData.h"
#include "data/records/BingoGameTempData.h"
#include "events/festival/FestivalApi.h"

namespace lexora {

namespace {

using B = BQAnalyReport;

// Never throws on bad text: an empty column gives a JSON null, and the last argument of parse
// turns a syntax error into a discarded value. Callers must check the type before using the
// result, and neither of these passes as an array or an object.
nlohmann::json ParseColumn(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false); }

// Counts the elements of a list stored as text: "[3,5,9]" gives 3, while an empty column, an
// object or broken text gives 0.
int ArrayLength(const std::string& text) {
    const nlohmann::json j = ParseColumn(text);
    return j.is_array() ? static_cast<int>(j.size()) : 0;
}

// The holdings are a JSON object from token id to amount: with {"12":40}, token 12 gives 40 and
// token 13 gives 0. An amount that is not an integer, such as "40" in quotes, also counts as 0.
int TokensHeld(const BingoGameData& data, int tokenId) {
    const nlohmann::json j = ParseColumn(data.tokenHold);
    if (!j.is_object()) return 0;
    // JSON object keys are text, so the id is turned into its decimal form for the lookup.
    auto it = j.find(std::to_string(tokenId));
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Stops at four keys, because the tables place the scene name and user type differently and do not
// all take the scene from the same festival.
ReportRow Head(const char* table) {
    ReportRow row(table);
    row.Set("userIDGroup", B::VALUE_USER_ID_GROUP).Set("userid", B::VALUE_USER_ID).Set("version", B::VALUE_APP_VERSION());
    row.Set("levelNum", B::VALUE_CURRENT_PLAY_LEVEL());
    return row;
}

// Takes the values from the running festival or from a struct filled out of the bingo records, so
// both sources give the same six keys in the same order.
void SetBoardValues(ReportRow& row, const FestivalReportValues& v) {
    row.Set("boardCount", v.boardCount)
        .Set("boardLayoutId", v.boardLayoutId)
        .Set("stepCount", v.stepCount)
        .Set("totalStep", v.totalStep)
        .Set("progressRewardCount", v.progressRewardCount)
        .Set("totalSpinCount", v.totalSpinCount);
}

}  // namespace

std::string BQAnalyReport::FestivalSceneName(int festivalId) {
    char digits[16];
    // Three digits is a minimum, not a limit: 7 gives "festival-007" and 1234 gives
    // "festival-1234". Sixteen bytes hold any 32-bit int with its sign and the closing zero.
    std::snprintf(digits, sizeof digits, "%03d", festivalId);
    return std::string("festival-") + digits;
}

// The scene, event and board values describe the current festival; the caller supplies only the
// task's details and the tokens it gave.
void BQAnalyReport::PutFestivalTask(int pEventType, int pPlaceId, int pTaskId, int pProgressCount, int pTotalProgress,
                                    int tokenCount) {
    ReportRow row = Head("Festival_Task");
    row.Set("sceneName", FestivalSceneName(FestivalApi::Current().Id())).Set("userType", VALUE_USER_TAG());
    row.Set("eventId", VALUE_FESTIVAL_EVENT_ID());
    SetBoardValues(row, FestivalApi::Current().ReportValues());
    row.Set("taskEventType", pEventType)
        .Set("taskPlaceId", pPlaceId)
        .Set("taskId", pTaskId)
        .Set("taskProgressCount", pProgressCount)
        .Set("taskTotalProgress", pTotalProgress)
        .Set("festivalCoinId", VALUE_FESTIVAL_COIN_ID())
        .Set("getFestivalCoin", tokenCount)
        .Set("leftFestivalCoin", VALUE_FESTIVAL_COIN_LEFT());
    Put(std::move(row));
}

void BQAnalyReport::PutBingoGetReward(const std::string& rewardType, int rewardId, int rewardCount, const BingoGameData* gameData,
                                      const BingoGameTempData* tempData, int tokenId) {
    // Both records are needed; if either pointer is null the other is ignored too, so the row
    // never mixes recorded board values with current ones.
    const bool withData = gameData && tempData;
    ReportRow row = Head("Bingo_GetReward");
    row.Set("userType", VALUE_USER_TAG())
        .Set("leftCoin", VALUE_CURRENT_COIN())
        .Set("leftShuffle", VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("leftHint1", VALUE_CURRENT_HINT1_COUNT())
        .Set("leftHint2", VALUE_CURRENT_HINT2_COUNT())
        .Set("leftBeehint", VALUE_CURRENT_BEE_COUNT())
        .Set("leftLimitItem", VALUE_LEFT_TIME_LIMIT_HINT1());
    if (withData) {
        row.Set("sceneName", FestivalSceneName(gameData->festivalId)).Set("eventId", gameData->festivalId);
        FestivalReportValues v;
        v.boardCount = gameData->boardFinishRecord;
        v.boardLayoutId = tempData->stepLayoutId;
        v.stepCount = tempData->currentStep;
        // The record keeps the steps as a list in text, so the total is its length. The reward
        // count below is found the same way.
        v.totalStep = ArrayLength(tempData->steps);
        v.progressRewardCount = ArrayLength(gameData->stageRewards);
        v.totalSpinCount = gameData->totalSpinCount;
        SetBoardValues(row, v);
    } else {
        row.Set("sceneName", FestivalSceneName(FestivalApi::Current().Id())).Set("eventId", VALUE_FESTIVAL_EVENT_ID());
        SetBoardValues(row, FestivalApi::Current().ReportValues());
    }
    row.Set("rewardType", rewardType).Set("rewardId", rewardId).Set("rewardCount", rewardCount);
    // The balance and the coin id must follow the same choice as the board values. With records,
    // tokenId picks the amount held; without them it is not used, and the festival's own coin is
    // reported.
    row.Set("leftFestivalCoin", withData ? TokensHeld(*gameData, tokenId) : VALUE_FESTIVAL_COIN_LEFT());
    row.Set("festivalCoinId", withData ? tokenId : VALUE_FESTIVAL_COIN_ID());
    Put(std::move(row));
}

// Takes the records by reference, so there is no fallback to the current festival as in
// PutBingoGetReward.
void BQAnalyReport::PutBingoBoard(int eventTokenId, const BingoGameData& gameData, const BingoGameTempData& tempData,
                                  const std::string& bingoBoardReward, int boardEventType, int tokenGet, int tokenSpend,
                                  int boardSize, const std::string& thisSpinTimes) {
    ReportRow row = Head("BingoBoard");
    row.Set("sceneName", FestivalSceneName(gameData.festivalId)).Set("userType", VALUE_USER_TAG()).Set("eventId", gameData.festivalId);
    FestivalReportValues v;
    v.boardCount = gameData.boardFinishRecord;
    // A stepLayoutId of 4 is written as 5 here and as 4 in "Bingo_GetReward", so comparing the two
    // tables has to allow for the shift.
    v.boardLayoutId = tempData.stepLayoutId + 1;
    v.stepCount = tempData.currentStep;
    v.totalStep = ArrayLength(tempData.steps);
    v.progressRewardCount = ArrayLength(gameData.stageRewards);
    v.totalSpinCount = gameData.totalSpinCount;
    SetBoardValues(row, v);
    row.Set("boardRewardId", tempData.rewardLevel)
        .Set("boardReward", bingoBoardReward)
        .Set("boardEventType", boardEventType)
        .Set("festivalCoinId", eventTokenId)
        .Set("getFestivalCoin", tokenGet)
        .Set("spendFestivalCoin", tokenSpend)
        .Set("leftFestivalCoin", TokensHeld(gameData, eventTokenId))
        .Set("thisSpinTimes", thisSpinTimes)
        .Set("boardSize", boardSize);
    Put(std::move(row));
}

}  // namespace lexora
