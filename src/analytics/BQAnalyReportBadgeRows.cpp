// The report tables of the achievements and badges, the crown seasons, championships and the weekly
// contest, the treasure chest, the prop-consume task and the naming of a butterfly. Each writer builds
// its row with its keys in their fixed order, integers as ints and texts as texts.
#include <string>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "meta/achievements/AchievementsApi.h"
#include "data/records/PlayerPropTaskData.h"

namespace lexora {

namespace {

using B = BQAnalyReport;

// The head the badge rows share: "userIDGroup" to "sceneName".
ReportRow BadgeHead(const char* table) {
    // Starts the row with six identity keys and returns it by value, so PutBadgeRewardClaim and
    // PutBadgeProcessInGame only append their own keys after them. A key added here lands in both
    // tables, ahead of everything table-specific.
    ReportRow row(table);
    row.Set("userIDGroup", B::VALUE_USER_ID_GROUP)
        .Set("userid", B::VALUE_USER_ID)
        .Set("userType", B::VALUE_USER_TAG())
        .Set("fbLand", B::VALUE_IS_FB_LOGIN())
        .Set("version", B::VALUE_APP_VERSION())
        .Set("sceneName", B::VALUE_SCENE_NAME());
    return row;
}

// Both callers place these four keys in the middle of their row, which is why they are not part of
// BadgeHead. The hint1 count goes out as "leftSpyglass" here, while the hint2 count keeps its own
// name.
void Balances(ReportRow& row) {
    row.Set("leftCoin", B::VALUE_CURRENT_COIN())
        .Set("leftShuffle", B::VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("leftSpyglass", B::VALUE_CURRENT_HINT1_COUNT())
        .Set("leftHint2", B::VALUE_CURRENT_HINT2_COUNT());
}

// Any number other than 1 and 2, zero and negatives included, reads as "login", so a new address
// needs its own case or it is counted there. The results are string literals and need no freeing.
const char* ClaimAddressName(int address) {
    switch (address) {
        case 1: return "Inter_level";
        case 2: return "GameMenu";
        default: return "login";
    }
}

}  // namespace

// The position in the table is the item type's number: 1 gives "Gold", 4 gives "Hint2" and 45, the
// last, gives "Screw_Extra_Box". New names therefore go at the end, since inserting or removing
// one in the middle would rename every type after it. The null entry holds place 22 so that
// "Tile_FlipHint" stays at 23; type 22 comes out as "22", as do -1 as "-1" and 46 as "46".
std::string BQAnalyReport::ItemTypeName(int itemType) {
    static const char* const names[] = {"None",
                                        "Gold",
                                        "Shuffle",
                                        "Hint1",
                                        "Hint2",
                                        "LimitHint1",
                                        "BeeHint",
                                        "Medal",
                                        "HeadFrame",
                                        "HeadFrameChip",
                                        "HeadIconCoin",
                                        "HeadIcon",
                                        "HeadIconChip",
                                        "Theme",
                                        "WininPoint",
                                        "CupPoint",
                                        "TopScore",
                                        "MedalPoint",
                                        "Tile_Heart",
                                        "Tile_Undo",
                                        "Tile_Magnet",
                                        "Tile_Shuffle",
                                        nullptr,
                                        "Tile_FlipHint",
                                        "Tile_TimeFreeze",
                                        "Tile_FlipShowBlock",
                                        "Tile_Restore",
                                        "Tile_MagnetNew",
                                        "Tile_HintNew",
                                        "Bingo_Token",
                                        "Festival_NickName_Effect",
                                        "Tile3D_Magnet",
                                        "Tile3D_Revert",
                                        "Tile3D_Shuffle",
                                        "Tile3D_Frozen",
                                        "Block_Shuffle",
                                        "Block_Rotate",
                                        "Block_Bomb",
                                        "Jam3d_Shuffle",
                                        "Jam3d_Replace",
                                        "Jam3d_Revert",
                                        "Acorn_Mini_Game",
                                        "CollectionEvent_CardPack",
                                        "Screw_Extra_Slot",
                                        "Screw_Hammer",
                                        "Screw_Extra_Box"};
    // Taken from the array itself, so the upper bound follows when a name is appended. The range
    // has to be tested before the entry is read, and the entry tested for null before it becomes a
    // string.
    constexpr int count = static_cast<int>(sizeof names / sizeof names[0]);
    // A number without a name is written as the number, as an enumeration's text is.
    return itemType >= 0 && itemType < count && names[itemType] ? names[itemType] : std::to_string(itemType);
}

// The scene is worked out from the claim address and the access option together, then written
// where the other badge rows carry the plain current scene name.
void BQAnalyReport::PutBadgeMissionEntry(const std::string& accessOption) {
    // Read once, so both branches below decide on the same address.
    const int address = AchievementsApi::Current().ClaimAddress();
    std::string scene;
    // For "small", address 2 reports the scene the player is in and every other address reports
    // "Inter_level". Address 0 thus gives "Inter_level" with "small" but "login" with any other
    // option. The comparison is exact, so "Small" takes the second branch.
    if (accessOption == "small") {
        scene = address == 2 ? VALUE_SCENE_NAME() : "Inter_level";
    } else {
        scene = ClaimAddressName(address);
    }
    // The identity keys are spelled out instead of coming from BadgeHead, because that helper
    // writes the current scene name and this row needs the one chosen above.
    ReportRow row("BadgeMissionEntry");
    row.Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("userType", VALUE_USER_TAG())
        .Set("fbLand", VALUE_IS_FB_LOGIN())
        .Set("version", VALUE_APP_VERSION())
        .Set("sceneName", scene)
        .Set("normalLevel", VALUE_CURRENT_PLAY_LEVEL())
        .Set("loginDays", VALUE_MISSION_LOGIN_DAYS())
        .Set("totalBadge", VALUE_CURRENT_BADGE_COUNT())
        .Set("onlinedays", VALUE_LOGIN_DAYS())
        .Set("accessOption", accessOption);
    Put(std::move(row));
}

// Describes a change of favourite badge by the id and name of both sides, all passed in by the
// caller. The totals are read here. "normalLevel" is the highest normal level in this table,
// whereas in the mission entry and reward claim tables the same key holds the level being played.
void BQAnalyReport::PutBadgeFavorite(int newlyClaimed, int switchFromId, const std::string& switchFromName, int switchToId,
                                     const std::string& switchToName) {
    ReportRow row("BadgeFavorite");
    row.Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("version", VALUE_APP_VERSION())
        .Set("normalLevel", VALUE_MAX_NORMAL_LEVEL_ID())
        .Set("userType", VALUE_USER_TAG())
        .Set("newlyClaimed", newlyClaimed)
        .Set("switchFromId", switchFromId)
        .Set("switchFromName", switchFromName)
        .Set("switchToId", switchToId)
        .Set("SwitchToName", switchToName)
        .Set("totalBadgeNumber", VALUE_CURRENT_BADGE_COUNT());
    Put(std::move(row));
}

// Combines what the caller knows about the claim with player values read while the row is built.
// "totalBadge" is such a read value, while "BadgeNum" is the count the caller passes, so the two
// need not agree.
void BQAnalyReport::PutBadgeRewardClaim(int achievementID, const std::string& missionTitle, const std::string& accessName, int badgePointNum,
                                        const std::string& task, int curStage, int totalStage, int badgeId, int badgeCount, int progress,
                                        const std::string& source) {
    ReportRow row = BadgeHead("BadgeRewardClaim");
    row.Set("normalLevel", VALUE_CURRENT_PLAY_LEVEL())
        .Set("loginDays", VALUE_MISSION_LOGIN_DAYS())
        .Set("achievementID", achievementID)
        .Set("missionTitle", missionTitle)
        .Set("totalBadge", VALUE_CURRENT_BADGE_COUNT());
    Balances(row);
    // Stages are counted from zero in the argument and from one in the row: curStage 0 of
    // totalStage 3 is written as "Stage" 1 and "totalStages" 3. Only the current stage is shifted.
    // The progress goes under "process2" here and under "process" in the in-game table.
    row.Set("AccessScene", accessName)
        .Set("onlinedays", VALUE_LOGIN_DAYS())
        .Set("BadgePoint", badgePointNum)
        .Set("task", task)
        .Set("leftBadgePoint", VALUE_CURRENT_BADGE_POINT_COUNT())
        .Set("totalStages", totalStage)
        .Set("Stage", curStage + 1)
        .Set("BadgeId", badgeId)
        .Set("BadgeNum", badgeCount)
        .Set("source", source)
        .Set("process2", progress);
    Put(std::move(row));
}

// The level being played is written as "levelNum" here, not as "normalLevel" as in the reward
// claim. missionPercent and progress are separate arguments, and neither is computed from the
// other or checked for range.
void BQAnalyReport::PutBadgeProcessInGame(int achievementID, const std::string& missionTitle, int missionPercent, const std::string& task,
                                          int curStage, int totalStage, int progress) {
    ReportRow row = BadgeHead("BadgeProcessInGame");
    row.Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("achievementID", achievementID)
        .Set("missionTitle", missionTitle)
        .Set("missionPercent", missionPercent);
    Balances(row);
    // The same shift to counting from one as in the claim row: curStage 2 is written as "Stage" 3,
    // so both tables number a stage alike.
    row.Set("task", task).Set("totalStages", totalStage).Set("Stage", curStage + 1).Set("process", progress);
    Put(std::move(row));
}

void BQAnalyReport::PutSeasonCrown(int seasonId, int rankId, int winPoint, int leftWinPoint, int crown, int peakPoint, int leftPeakPoint) {
    ReportRow row("SeasonCrown");
    row.Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("version", VALUE_APP_VERSION())
        .Set("userType", VALUE_USER_TAG())
        .Set("SeasonID", seasonId)
        .Set("Rankid", rankId)
        .Set("Winpoint", winPoint)
        .Set("Leftwinpoint", leftWinPoint)
        .Set("Crown", crown)
        .Set("Peakpoint", peakPoint)
        .Set("Leftpeakpoint", leftPeakPoint);
    Put(std::move(row));
}

// Some keys differ from the argument names: "rankid" holds the championship's id while "rank"
// holds the player's place, "star" holds the score, and "ABtest" holds the value other tables call
// "userIDGroup".
void BQAnalyReport::PutTournamentEnd(int champId, int roomId, int rank, int score, const std::string& type) {
    ReportRow row("TournamentEnd");
    row.Set("ABtest", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("version", VALUE_APP_VERSION())
        .Set("userType", VALUE_USER_TAG())
        .Set("rankid", champId)
        .Set("roomid", roomId)
        .Set("rank", rank)
        .Set("star", score)
        .Set("type", type);
    Put(std::move(row));
}

// Uses the same "ABtest", "rankid" and "roomid" keys as the end row, so an entry and its result
// can be matched on them. The two flags are written as the integers passed in.
void BQAnalyReport::PutTournamentEnter(int champId, int roomId, int isJoinSuccessful, int isReward, const std::string& type) {
    ReportRow row("TournamentEnter");
    row.Set("ABtest", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("version", VALUE_APP_VERSION())
        .Set("userType", VALUE_USER_TAG())
        .Set("rankid", champId)
        .Set("roomid", roomId)
        .Set("isSuccessful", isJoinSuccessful)
        .Set("isReward", isReward)
        .Set("type", type);
    Put(std::move(row));
}

// The full amount comes before the done amount, in the arguments and in the row. Both are ints, so
// a call that swaps them still compiles and reports the progress upside down.
void BQAnalyReport::PutSoloReward(int eventId, int stage, int processFull, int processDone) {
    ReportRow row("SoloReward");
    row.Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("version", VALUE_APP_VERSION())
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("userType", VALUE_USER_TAG())
        .Set("eventID", eventId)
        .Set("stage", stage)
        .Set("processFull", processFull)
        .Set("processDone", processDone);
    Put(std::move(row));
}

// Most of the progress comes from the task record, which is only read, but the record does not
// supply the target: propNum is written as "processFull". With CurrentStageProgress 3 and propNum
// 10 the row says 3 done of 10.
void BQAnalyReport::PutPropConsumeTask(const PlayerPropTaskData& task, int propNum, int propItemType) {
    ReportRow row("PropConsumeTask");
    row.Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("version", VALUE_APP_VERSION())
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("userType", VALUE_USER_TAG())
        .Set("eventType", task.ChamFly)
        .Set("eventID", task.ChamID)
        .Set("stage", task.CurrentStageId)
        .Set("processDone", task.CurrentStageProgress)
        .Set("processFull", propNum)
        .Set("hintType", ItemTypeName(propItemType));
    Put(std::move(row));
}

// The scene id is read from the report values, while the butterfly's id, its name and both level 3
// counts are the caller's and are written unchanged.
void BQAnalyReport::PutButterflyName(int butterflyId, const std::string& butterflyName, int lv3Num, int lv3NameNum) {
    ReportRow row("ButterflyName");
    row.Set("userIDGroup", VALUE_USER_ID_GROUP)
        .Set("userid", VALUE_USER_ID)
        .Set("userType", VALUE_USER_TAG())
        .Set("version", VALUE_APP_VERSION())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("levelVersion", VALUE_LEVEL_LANGUAGE())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set("butterflySceneId", VALUE_BUTTERFLY_SCENE_ID())
        .Set("butterflyId", butterflyId)
        .Set("butterflyName", butterflyName)
        .Set("butterflyLv3Num", lv3Num)
        .Set("butterflyLv3NameNum", lv3NameNum);
    Put(std::move(row));
}

}  // namespace lexora
