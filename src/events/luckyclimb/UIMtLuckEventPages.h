// The lucky climb's small pages around its main page: the start page "UIMtLuckEventStart" (the run's
// title, the next free climb, the jackpot previews and the ways to pay), "UIMtLuckEventWatchedAds"
// (after the event's advert), the prop claim "UIMtLuckEventClaimRewards", the confirmation
// "UIMtLuckEventConfirm" for leaving or giving up, the rules "UIMtLuckEventHelp" and the interrupt page
// "UIMtLuckEventInterrupt" that offers a started climb found again.
#pragma once

#include <vector>

#include "app/core/AdAddress.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/luckyclimb/MtLuckPageParams.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;
class RewardItem;

// One reward on a node: its icon and count (a reward-view template under the node, made anew).
RewardItem* ShowMtLuckReward(engine::GameObject* node, int id, int count);
// One more reward view under the node.
RewardItem* CreateMtLuckReward(engine::GameObject* node, int id, int count);
// The icon template of a reward: its prop template, a coin for an id without one.
std::string MtLuckRewardIconPath(int id);

class UIMtLuckEventStart : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventStart";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    // The buttons as the three flags and today's advert set them (the page's step 6 and 7).
    void RefreshButtons();
    void OnClickPlay();
    void OnAdvertReward(AdAddress address);

    engine::Handle<engine::Button> closeButton, playButton, continueButton, adVideoButton, starButton, helpButton, level15Button,
        level20Button, level25Button;
    engine::Handle<engine::Text> playButtonText, coinCostText, activityName;
    engine::Handle<UICountDown> nextFreeTime;
    engine::Handle<engine::GameObject> timeTextObj, coinObj, level15Reward, level20Reward, level25Reward;

    // The climb shown (loaded or dealt at the opening); none when dealing failed.
    std::optional<luckyclimb::MtLuckEventGameState> state;

    LEXORA_FIELDS(UIMtLuckEventStart, closeButton, playButton, continueButton, adVideoButton, starButton, helpButton,
                  level15Button, level20Button, level25Button, playButtonText, coinCostText, activityName,
                  nextFreeTime, timeTextObj, coinObj, level15Reward, level20Reward, level25Reward);
};

class UIMtLuckEventWatchedAds : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventWatchedAds";
    void OnAwake() override;
    engine::Handle<engine::Button> playButton;

    LEXORA_FIELDS(UIMtLuckEventWatchedAds, playButton);
};

class UIMtLuckEventClaimRewards : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventClaimRewards";
    static constexpr float kRadius = 300;
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;

    // Where view i of n stands on the half circle: angle i x pi / (n - 1); a single view at pi / 2.
    static engine::Vec3 ViewPosition(int i, int n);
    const std::vector<engine::Handle<engine::GameObject>>& Views() const { return views; }
    bool Entering() const { return entering; }

    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::GameObject> giftIcon, animRoot;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    UIMtLuckEventClaimRewardsParam mParam;

private:
    engine::Routine Entrance();
    void EndEntrance();
    std::vector<engine::Handle<engine::GameObject>> views;
    bool entering = false;
    bool locked = false;

    LEXORA_FIELDS(UIMtLuckEventClaimRewards, claimButton, giftIcon, animRoot, canvasGroup);
};

class UIMtLuckEventConfirm : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventConfirm";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    engine::Handle<engine::Button> quitButton, continueButton;
    MtLuckConfirmOpenType openType = MtLuckConfirmOpenType::Normal;

    LEXORA_FIELDS(UIMtLuckEventConfirm, quitButton, continueButton);
};

class UIMtLuckEventHelp : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventHelp";
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    engine::Handle<engine::GameObject> mainPanel, subPanel;
    engine::Handle<engine::Button> closeBtn, subPanelBtn, closeSubPanelBtn;
    UIMtLuckEventHelpParam mParam;

    LEXORA_FIELDS(UIMtLuckEventHelp, mainPanel, subPanel, closeBtn, subPanelBtn, closeSubPanelBtn);
};

class UIMtLuckEventInterrupt : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventInterrupt";
    void OnAwake() override;
    engine::Handle<engine::Button> cancelBtn, continueBtn;

    LEXORA_FIELDS(UIMtLuckEventInterrupt, cancelBtn, continueBtn);
};

}  // namespace lexora
