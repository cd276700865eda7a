// The sign-in gift page "DailyReward": three gift boxes, one tap takes the day's gift (SignInGift::Claim
// grants it at once), and 0.6 s later the reward page "GameReward" shows it, with its doubling video.
// Once a box is tapped the boxes take no more taps, so two quick taps grant one gift.
//
// The page also shows the login task: its icon (the chest or the medal) and the bar of login days towards
// the next login reward. Each reward that became due is paid in turn: the bar fills to it, the medal's
// detail pop-up shows, and the medal flies from the icon up into the panel.
#pragma once

#include <array>
#include <optional>

#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/gifts/SignInGift.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

// The page's login bar and medal anchors, found under the page's root when the page is created: the
// animated bar "Panel/Slider" with its text, the icon's anchor "Panel/Medal" and the medal's flight
// target "Panel/Target".
struct UIDailyRewardViewHelper {
    UIDailyRewardViewHelper() = default;
    explicit UIDailyRewardViewHelper(engine::GameObject* root);
    engine::Handle<AnimatedSlider> ani_slider;
    engine::Handle<engine::Text> tex_text;
    engine::Handle<engine::GameObject> trans_medal;
    engine::Handle<engine::GameObject> trans_target;
};

class UIDailyReward : public PageBase {
public:
    static constexpr const char* giftKey = "Gift";
    static constexpr float kRewardDelay = 0.6f;
    static constexpr float delayDestroyEffectTime = 5.f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    // The tap on gift box 0, 1 or 2.
    void GetDailyReward(int InIndex);
    void OnClickClose();

    // What the last tap granted (none before one); the login bar's text; whether a medal is in flight.
    const std::optional<SignInGift::Claimed>& LastClaim() const { return lastClaim_; }
    std::string SliderText() const;
    bool IsFlying() const { return isFlyAni; }
    bool IsRefreshing() const { return isRrefreshing; }

    engine::Handle<engine::Animator> giftAnimator;
    std::array<engine::Handle<engine::Button>, 3> giftBtns;
    UIDailyRewardViewHelper viewHelper;

private:
    engine::Routine DoGiftReward(SignInGift::Claimed claimed);
    // Pays the login rewards that are due, one by one, the bar filling to each, then shows the days.
    engine::Routine RefreshTask();
    engine::Routine UpdateProgress();
    engine::Routine DoReward();
    engine::Routine ShowReward(const LoginTaskBar& bar);
    engine::Routine FlyMedalAni(const LoginTaskBar& bar);
    void ShowLoginAchivement();
    void ShowMedal(const LoginTaskBar& bar);
    void ShowSlider(const LoginTaskBar& bar);
    void SetBoxesInteractable(bool on);

    int totalSignCount = 1;
    bool isClaiming_ = false;
    bool isRrefreshing = false;
    bool isFlyAni = false;
    std::optional<SignInGift::Claimed> lastClaim_;
    engine::Handle<engine::GameObject> icon_;  // the task's icon under trans_medal
    engine::Handle<engine::Animator> chest_;   // the icon's animator when it is a chest

    LEXORA_FIELDS(UIDailyReward, giftAnimator);
};

}  // namespace lexora
