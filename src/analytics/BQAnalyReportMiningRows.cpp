// The mining event's three report tables. Each row is the shared head (identity, scene, level, the
// event's id, stage and finished stages), the table's own keys, then the shared tail: the lollipops left,
// the current board's counters and the reward boxes' claim state.
#include <algorithm>
#include <string>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "events/mining/MiningApi.h"

namespace lexora {

namespace {

using B = BQAnalyReport;

// The highest stage a dig row may move on to after a stage is cleared.
constexpr int kMaxStage = 5;

// The stage is a separate argument, because a dig that clears a stage reports a different one from
// the snapshot's.
ReportRow Head(const char* table, const MiningReportValues& v, int miningStage) {
    ReportRow row(table);
    row.Set("userid", B::VALUE_USER_ID)
        .Set("userIDGroup", B::VALUE_USER_ID_GROUP)
        .Set("version", B::VALUE_APP_VERSION())
        .Set("userType", B::VALUE_USER_TAG())
        .Set("levelVersion", B::VALUE_LEVEL_LANGUAGE())
        .Set("sceneName", B::VALUE_SCENE_NAME())
        .Set("levelNum", B::VALUE_CURRENT_PLAY_LEVEL())
        .Set("masterid", B::VALUE_CURRENT_PLAY_MASTER_LEVEL_ID())
        .Set("miningEventId", v.activityId)
        .Set("miningStage", miningStage)
        .Set("finishedStageNum", v.finishedStageNum);
    return row;
}

// The counters come from the caller's snapshot, but the last three keys are read afresh from the
// report values.
void Tail(ReportRow& row, const MiningReportValues& v) {
    row.Set("leftLollipop", v.leftLollipop)
        .Set("totalCandyNum", v.totalCandyNum)
        .Set("getCandyNum", v.getCandyNum)
        .Set("totalMineNum", v.totalMineNum)
        .Set("totalValidMineNum", v.totalValidMineNum)
        .Set("digMineNum", v.digMineNum)
        .Set("digValidMineNum", v.digValidMineNum)
        .Set("rewardClaimStatus", B::VALUE_MINING_REWARDCLAIMSTAUS())
        .Set("claimedRewardNum", B::VALUE_MINING_CLAIMEDREWARDNUM())
        .Set("maxClaimedRewardStage", B::VALUE_MINING_MAXCLAIMEDREWARDSTAGE());
}

}  // namespace

void BQAnalyReport::PutMiningLollipopOutput(int getType, int outputCount) {
    // One snapshot serves both the head and the tail, so the stage and the board's counters in a
    // row belong to the same moment.
    const MiningReportValues v = MiningApi::Current().ReportValues();
    ReportRow row = Head("Mining_LollipopOutput", v, v.stage);
    row.Set("getLollipopNum", outputCount).Set("getType", getType);
    Tail(row, v);
    Put(std::move(row));
}

void BQAnalyReport::PutMiningDigMine(int digMiningStage, int thisDigMineNum, int isValidMine, int isClaimCandy, int finishedStage) {
    const MiningReportValues v = MiningApi::Current().ReportValues();
    // A dig that clears its stage is reported under the next one: stage 2 gives 3, and stage 5
    // stays at 5 through the clamp. With finishedStage 0 the number goes through unchanged and
    // unclamped. Any nonzero value counts as cleared.
    const int stage = finishedStage != 0 ? std::clamp(digMiningStage + 1, 1, kMaxStage) : digMiningStage;
    ReportRow row = Head("Mining_DigMine", v, stage);
    // The stage that was dug is kept under its own key, so after a clear "digMiningStage" can be 2
    // while "miningStage" is 3.
    row.Set("digMiningStage", digMiningStage)
        .Set("thisDigMineNum", thisDigMineNum)
        .Set("isValidMine", isValidMine)
        .Set("isClaimCandy", isClaimCandy)
        .Set("isClearStage", finishedStage);
    Tail(row, v);
    Put(std::move(row));
}

void BQAnalyReport::PutMiningClaimReward(int claimType, const std::string& rewardStage) {
    const MiningReportValues v = MiningApi::Current().ReportValues();
    ReportRow row = Head("Mining_ClaimReward", v, v.stage);
    // The highest claimed stage appears twice in this table, here as "maxRewardStage" and in the
    // tail as "maxClaimedRewardStage", both from the same source. rewardStage is text and is
    // written as passed.
    row.Set("claimType", claimType).Set("rewardStage", rewardStage).Set("maxRewardStage", VALUE_MINING_MAXCLAIMEDREWARDSTAGE());
    Tail(row, v);
    Put(std::move(row));
}

}  // namespace lexora
