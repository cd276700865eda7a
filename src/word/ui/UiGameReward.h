// The general reward page "GameReward": shows a GameRewardParam, claims it by its button, by itself
// after 1 s (a single theme, or autoClaim) or when the doubling video closes, grants the items (or
// tells the caller to, through SettleCallBack), the medals and the themes, and hands shown card packs to
// the card-drawing panel before it closes.
//
// While the page grants the items itself it keeps a recovery record in the archive (RewardRecovery):
// "rewardsProp" (a JSON object of item id to the summed count), "rewardsFrom" (the source) and
// "rewardsGainId". The home page grants a record it finds when it is created, so items shown when the
// app died are granted once at the next start. The record is cleared in the claim's grant transaction,
// also after a doubling video (so a reward shown while the video plays is not lost).
#pragma once

#include <map>
#include <string>

#include "word/ui/RewardPageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class UiGameReward : public RewardPageBase {
public:
    static constexpr const char* kPageName = "GameReward";
    static constexpr int kClaimLabel = 70430;
    static constexpr float kAutoClaimDelay = 1.0f;

    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;

    void OnClickClaimButton();
    void OnClickDoubleButton();

    // The recovery record: the summed counts of the items, their source and gain id; cleared to "", -1, 0.
    static void WriteRecoveryRecord(const std::map<int, int>& items, PropFrom from, int gainId);
    static void ClearRecoveryRecord();

    // The summed counts of the shown items (the content of the recovery record).
    const std::map<int, int>& RecordedRewards() const { return rewards; }

    engine::Handle<engine::Text> claimButtonText;

protected:
    AdAddress VideoPlacement() const override;
    void Claim() override;
    engine::Routine DoubleReward(int factor) override;

private:
    engine::Routine AutoClaim();
    engine::Routine ClaimRoutine();
    // The items, floor by floor for a tower's top reward; false when the grant was refused.
    bool GrantItems();

    std::map<int, int> rewards;

    LEXORA_FIELDS(UiGameReward, claimButtonText);
};

}  // namespace lexora
