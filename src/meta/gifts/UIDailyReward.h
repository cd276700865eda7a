// The sign-in gift page "DailyReward": three gift boxes, one tap takes the day's gift (SignInGift::Claim
// grants it at once), and 0.6 s later the reward page "GameReward" shows it, with its doubling video.
// Once a box is tapped the boxes take no more taps, so two quick taps grant one gift. The page also
// shows the login task's bar (the login days towards the next login medal) and pays a login medal that
// became due.
#pragma once

#include <array>
#include <optional>

#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/gifts/SignInGift.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UIDailyReward : public PageBase {
public:
    static constexpr const char* giftKey = "Gift";
    static constexpr float kRewardDelay = 0.6f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    // The tap on gift box 0, 1 or 2.
    void GetDailyReward(int InIndex);
    void OnClickClose();

    // What the last tap granted (none before one); the login bar's text.
    const std::optional<SignInGift::Claimed>& LastClaim() const { return lastClaim_; }
    std::string SliderText() const;

    engine::Handle<engine::Animator> giftAnimator;
    std::array<engine::Handle<engine::Button>, 3> giftBtns;
    engine::Handle<engine::Text> tex_text;

private:
    engine::Routine DoReward(SignInGift::Claimed claimed);
    // Pays the login rewards that are due, one by one, the bar filling to each, then shows the days.
    engine::Routine RefreshTask();
    void ShowLoginAchivement();
    void SetBoxesInteractable(bool on);

    int totalSignCount = 1;
    bool isClaiming_ = false;
    bool isRrefreshing = false;
    std::optional<SignInGift::Claimed> lastClaim_;
};

}  // namespace lexora
