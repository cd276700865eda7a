// The reward page "GameRewardNew": the reward first flies in as the copy of the icon that earned it
// (GameRewardParam.cloneGo), then its items and buttons show. Its doubling video is always the
// placement solorewards and can be asked for once; with watchAdGainSingleReward a watched video first
// grants the base reward once more. It grants only the items (when needAddProp), and grants them too
// when the app quits with the page open.
#pragma once

#include "word/ui/RewardPageBase.h"

namespace lexora {

class UIGameRewardNew : public RewardPageBase {
public:
    static constexpr const char* kPageName = "GameRewardNew";
    static constexpr float kFlyTime = 0.7f;
    // With a gift box or several items the items show this long after the flight started.
    static constexpr float kGiftShowTime = 0.9f;

    void OnBeginOpen(bool pIsBack) override;
    void OnApplicationQuit() override;

    void OnClickClaimButton();
    void OnClickDoubleButton();

    bool isClickDouble = false;

protected:
    AdAddress VideoPlacement() const override { return AdAddress::solorewards; }
    void Claim() override;
    engine::Routine DoubleReward(int factor) override;

private:
    engine::Routine CloneFly();
    engine::Routine ClaimRoutine();
    void ShowItemsAndButtons();
    void DestroyClone();
    // With report, coin and prop refresh and sound; a refused grant is logged.
    void GrantItems(const std::vector<PropLocalData>& items);
};

}  // namespace lexora
