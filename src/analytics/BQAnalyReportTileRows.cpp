// The tile activity's six report tables: one head, the jam rule for the board keys, the prop block of
// 22 tile-prop counts and the tail, read from the tile activity's interface when the row is written.
#include <algorithm>
#include <string>
#include <vector>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "engine/Split.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

using B = BQAnalyReport;

// In this mode the board text may list a chain of boards, which is why the writers test for it
// before choosing the board keys.
constexpr int kJamMode = static_cast<int>(TilePlayMode::Jam);
// In this mode the replay flag comes from the level and not from the caller; see Replay.
constexpr int kFlipMode = static_cast<int>(TilePlayMode::Flip);

// The prop block's keys and item ids, in row order.
struct BlockKey {
    // Points at a string literal, so the table needs no storage of its own and can be constexpr.
    const char* key;
    int itemId;
};
// The order is that of the row and not of the ids: 19025 stands before 19024, and 19029 before
// 19027. Sorting the entries would reorder the keys. Item 19001 isn't here because it is written
// separately as LeftLife.
constexpr BlockKey kPropBlock[] = {
    {"leftTileRecall", 19002},    {"leftTileMagnet", 19003},    {"leftTileShuffle", 19004},
    {"leftTileRay", 19006},       {"leftTileFreezer", 19007},   {"leftTileBlitz", 19008},
    {"leftTileRecallNew", 19009}, {"leftTileMagnetNew", 19010}, {"leftTileHint", 19011},
    {"leftTile3dMagnet", 19020},  {"leftTile3dRecall", 19021},  {"leftTile3dShuffle", 19022},
    {"leftTile3dFreezer", 19023}, {"leftBlockRotate", 19025},   {"leftBlockShuffle", 19024},
    {"leftBlockClear", 19026},    {"leftJam3dRecall", 19029},   {"leftJam3dShuffle", 19027},
    {"leftJam3dCheckroom", 19028}, {"leftScrewHole", 19036},    {"leftScrewHammer", 19037},
    {"leftScrewToolbox", 19038},
};

// Read afresh at each call, as an int, to be compared with the two constants above.
int PlayMode() { return TileApi::Current().PlayMode(); }

// Turns the chain's text into its boards: "a,b,c," gives a, b and c.
std::vector<std::string> SplitBoards(const std::string& text) {
    std::vector<std::string> parts;
    // The parts are views into the text, so each is copied into a string that can outlive it.
    for (std::string_view part : engine::Split(text, ',')) parts.emplace_back(part);
    // A chain's text ends with ",": no board after it.
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
    return parts;
}

// "levelId" and "chapter" of the board in play; with the jam rule the chain's board reached.
void SetBoard(ReportRow& row, bool jamRule) {
    const std::string board = B::VALUE_TILE_GAME_CHESSBOARD_ID();
    // Outside the jam rule the text is written whole, commas included, and the chapter is 1.
    if (!jamRule) {
        row.Set("levelId", board).Set("chapter", 1);
        return;
    }
    const std::vector<std::string> boards = SplitBoards(board);
    const int reached = TileApi::Current().ChainPosition();
    // The position may stand one past the last board when the chain is finished. With three
    // boards, position 1 names the second, chapter 2, and position 3 is held at the third, chapter
    // 3.
    const int i = std::clamp(reached, 0, static_cast<int>(boards.size()) - 1);
    row.Set("levelId", boards[static_cast<size_t>(i)]).Set("chapter", i + 1);
}

// Opens a row with the group before the user id. The level number is a parameter since some
// writers report a level other than the current one. With boardKeys false the board keys are left
// out, and the caller may add them itself.
ReportRow Head(const char* table, int levelNum, bool jamRule, bool boardKeys = true) {
    ReportRow row(table);
    row.Set(B::KEY_USER_ID_GROUP, B::VALUE_USER_ID_GROUP)
        .Set(B::KEY_USER_ID, B::VALUE_USER_ID)
        .Set(B::KEY_APP_VERSION, B::VALUE_APP_VERSION())
        .Set(B::KEY_USER_TAG, B::VALUE_USER_TAG())
        .Set("eventId", B::VALUE_TILE_GAME_EVENT_ID())
        .Set("levelType", B::LEVEL_TYPE())
        .Set("levelNum", levelNum);
    if (boardKeys) SetBoard(row, jamRule);
    return row;
}

// The prop block; the watched prop counts the one the advert pays.
void SetPropBlock(ReportRow& row, int rewardId = 0, int rewardCount = 0) {
    // With 5 of item 19003 held and an advert paying 2 of it, that key reports 7 and the others
    // their plain counts. The default id 0 matches no entry, so nothing is added. The caller must
    // not have granted the reward yet, or it would be counted twice.
    for (const BlockKey& k : kPropBlock) {
        row.Set(k.key, B::TileGamePropCount(k.itemId) + (k.itemId == rewardId ? rewardCount : 0));
    }
}

void SetTail(ReportRow& row) {
    row.Set("LastCheckPointLevel", B::VALUE_TILE_GAME_LAST_CHECK_POINT())
        .Set("MaxReachLevel", B::VALUE_TILE_GAME_MAX_LEVEL())
        .Set("TileNew_LevelConfig_Id", B::VALUE_TILE_GAME_LEVEL_ID());
}

// The caller's replay marker, except in flip mode, where the level says whether it is a replay.
int Replay(int isReplay) {
    // Outside flip mode the caller's number passes through unchanged, even when it is neither 0
    // nor 1.
    if (PlayMode() != kFlipMode) return isReplay;
    return TileApi::Current().IsRepeatPlay() ? 1 : 0;
}

// Lives are counted as a prop too, and the writers put this value after the block.
int LeftLife() { return B::TileGamePropCount(19001); }

void PutGetReward(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId, int rewardCount,
                  int spendCoin, bool watchedAds) {
    // The reached board is named when there is a board text and the reward comes from an advert or
    // from a scene other than the success page. On the success page without an advert, the whole
    // text is written with chapter 1.
    const bool jam = PlayMode() == kJamMode && !B::VALUE_TILE_GAME_CHESSBOARD_ID().empty() &&
                     (watchedAds || sceneName != "TileGameSuccess");
    ReportRow row = Head("Tile_GetReward", B::VALUE_TILE_GAME_LEVEL_INDEX(), jam);
    row.Set("sceneName", sceneName)
        .Set("source", source)
        .Set("RewardTypeId", rewardTypeId)
        .Set("RewardId", rewardId)
        .Set("RewardCount", rewardCount)
        .Set("leftCoin", B::VALUE_CURRENT_COIN());
    // The reward is added to the block for adverts alone; otherwise the counts are reported as
    // they stand.
    SetPropBlock(row, watchedAds ? rewardId : 0, watchedAds ? rewardCount : 0);
    row.Set("LeftLife", LeftLife()).Set("spendCoin", spendCoin);
    SetTail(row);
    B::Put(std::move(row));
}

}  // namespace

void BQAnalyReport::PutTileGetReward(const std::string& sceneName, const std::string& source, int RewardTypeId, int RewardId,
                                     int RewardCount, int spendCoin) {
    PutGetReward(sceneName, source, RewardTypeId, RewardId, RewardCount, spendCoin, false);
}

void BQAnalyReport::PutTileGetRewardForWatchAds(const std::string& sceneName, const std::string& source, int RewardTypeId,
                                                int RewardId, int RewardCount, int spendCoin) {
    PutGetReward(sceneName, source, RewardTypeId, RewardId, RewardCount, spendCoin, true);
}

// Here isReplay comes before the prop block, while the pass, lose and choose rows have it after
// LeftLife.
void BQAnalyReport::PutTileLevelEntry(int isReplay) {
    ReportRow row = Head("Tile_LevelEntry", VALUE_TILE_GAME_LEVEL_INDEX(), PlayMode() == kJamMode);
    row.Set("continuousNum", VALUE_TILE_GAME_CONTINUOUSNUM()).Set("isReplay", Replay(isReplay)).Set("leftCoin", VALUE_CURRENT_COIN());
    SetPropBlock(row);
    row.Set("LeftLife", LeftLife());
    SetTail(row);
    Put(std::move(row));
}

// The two override values use -1 for "not given". overrideLevelIndex is the zero-based place in
// the chain of the board that was passed.
void BQAnalyReport::PutTileLevelPass(int isReplay, int playTime, int playOnTimes, int clickNum, int overrideLevelIndex,
                                     int overrideContinuousNum) {
    const bool jam = PlayMode() == kJamMode;
    // In jam mode the head writes no board keys, since the board passed may not be the one the
    // chain's position now points to.
    ReportRow row = Head("Tile_LevelPass", VALUE_TILE_GAME_LEVEL_INDEX(), false, !jam);
    // Without an override a jam row has neither levelId nor chapter.
    if (jam && overrideLevelIndex != -1) {
        const std::vector<std::string> boards = SplitBoards(VALUE_TILE_GAME_CHESSBOARD_ID());
        // Clamped like the chain position in SetBoard: with three boards, override 5 gives the
        // third one and chapter 3.
        const size_t i = static_cast<size_t>(std::clamp(overrideLevelIndex, 0, static_cast<int>(boards.size()) - 1));
        row.Set("levelId", boards[i]).Set("chapter", static_cast<int>(i) + 1);
    }
    row.Set("continuousNum", overrideContinuousNum == -1 ? VALUE_TILE_GAME_CONTINUOUSNUM() : overrideContinuousNum)
        .Set("playTime", playTime)
        .Set("leftCoin", VALUE_CURRENT_COIN());
    SetPropBlock(row);
    row.Set("LeftLife", LeftLife()).Set("isReplay", Replay(isReplay));
    SetTail(row);
    row.Set("PlayOnTimes", playOnTimes).Set("clickNum", clickNum);
    Put(std::move(row));
}

// The level number is the caller's, but the board keys still describe the board in play at the
// call.
void BQAnalyReport::PutTileLevelLosePopup(int isReplay, int playTime, int pLevel, int clickNum, int leftTile) {
    ReportRow row = Head("Tile_LevelLosePopup", pLevel, PlayMode() == kJamMode);
    row.Set("playTime", playTime).Set("leftCoin", VALUE_CURRENT_COIN());
    SetPropBlock(row);
    row.Set("LeftLife", LeftLife()).Set("isReplay", Replay(isReplay));
    SetTail(row);
    row.Set("clickNum", clickNum).Set("leftTile", leftTile);
    Put(std::move(row));
}

// isChooseReplay is written as passed, while isReplay goes through Replay and can be replaced in
// flip mode.
void BQAnalyReport::PutTileLevelChoose(int isChooseReplay, int isReplay, int spendCoin, int pLevel) {
    ReportRow row = Head("Tile_LevelChoose", pLevel, PlayMode() == kJamMode);
    row.Set("isChooseReplay", isChooseReplay).Set("leftCoin", VALUE_CURRENT_COIN());
    SetPropBlock(row);
    row.Set("LeftLife", LeftLife()).Set("isReplay", Replay(isReplay)).Set("spendCoin", spendCoin);
    SetTail(row);
    Put(std::move(row));
}

// The block holds the counts at the moment of the call, so the used prop is still included if it
// hasn't been taken off yet.
void BQAnalyReport::PutTileHintConsume(int hintID) {
    ReportRow row = Head("Tile_HintConsume", VALUE_TILE_GAME_LEVEL_INDEX(), PlayMode() == kJamMode);
    row.Set("HintId", hintID).Set("leftCoin", VALUE_CURRENT_COIN());
    SetPropBlock(row);
    row.Set("LeftLife", LeftLife());
    SetTail(row);
    Put(std::move(row));
}

}  // namespace lexora
