// The portrait event's entrance on the home page and on the level-complete view: the acorns towards the
// next box as a bar (an empty box shows 0.1, a full one 0.9), a badge with the boxes ready, a countdown
// to the event's end and a finished mark once the case is complete. On the level-complete view it counts
// the level's acorns up step by step. A tap opens the event page, the box page or the event's pop-up.
// The component sits on the host node the page keeps for the entrance and builds its look from the
// template "UI/Portraits/PortraitEntry" under it.
#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/framework/widgets/ActivityEntrance.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

class UIPortraitEntry : public ActivityEntrance {
public:
    static constexpr const char* kTemplate = "UI/Portraits/PortraitEntry";
    static constexpr const char* kViewName = "PortraitEntryView";

    enum class EntryState : int { None = 0, NoTip = 1, TipOne = 2, TipLargeNum = 3, Complete = 4 };

    // The entrance on the host, made (with its look) the first time.
    static UIPortraitEntry* On(engine::GameObject* host);

    void OnDestroy() override;
    void OnDisable() override;

    bool HasCollcetProgress() const override;
    bool HasBeginRefreshSucceedProgress() const override { return hasBeginRefreshSucceedProgress_; }
    void SetHasBeginRefreshSucceedProgress(bool value) override { hasBeginRefreshSucceedProgress_ = value; }
    void RefreshProgressInSucceed() override { Refresh(false); }
    int GetCollectNum() override;
    int GetMultipleNum() override { return 1; }
    std::shared_ptr<engine::Sprite> GetCollectItemIconSprite() override { return nullptr; }

    void HomePageRefresh();
    void BeginRefresh();
    void Refresh(bool immediately);
    void ForceRefresh();
    void ShowEffect(bool shown);
    void OnTimeOut() { timeout = true; }
    bool NeedShowEntry() const;
    void SetCurState(EntryState state, int overrideValue);
    void OnClickPortraitButton();

    static float GetProgress(int value) { return static_cast<float>(value % 10) / 10.0f; }
    static float ClampMap(float p) { return 0.1f + 0.8f * p; }

    // What the entrance shows, for the driver and the tests.
    float BarFill() const;
    EntryState CurState() const { return state_; }
    std::string BadgeText() const;
    bool CountUpRunning() const { return countUp_.IsActive(); }

    bool timeout = false;
    bool needProgress = false;

    engine::Handle<engine::Image> progressImage, tipImage, tipCountImage;
    engine::Handle<UICountDown> uiCountDown;
    engine::Handle<engine::GameObject> finishText, fullEffect;
    engine::Handle<engine::Text> tipText;
    engine::Handle<engine::ParticleSystem> fullEffectParticle;

private:
    void Build();
    void SetBar(float fill);
    void TweenBar(float fill, bool emptyAfterLeavingPlayPage);
    void StartCountDown();

    EntryState state_ = EntryState::None;
    bool hasBeginRefreshSucceedProgress_ = false;
    engine::Sequence countUp_;
    engine::Tween barTween_;
};

}  // namespace lexora
