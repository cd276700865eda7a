// The lucky wheel's views: the wheel page "UIWheel" (eight prize slots on a turning wheel, the spin button
// with its free, advert or coin face, the levels towards the next free spin, the time left, the featured
// chip's progress and the reward-box bar), the entry button on the home page and the level-complete
// view, the intro pop-up "UIWheelBegin" and the buy pop-up "UIWheelBuy" that offers the chips still
// lacking after the wheel. A spin runs on the page manager, so it finishes when the page closes; it looks
// at the page only while the page still exists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/passes/wheel/WheelConfig.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/UICountDown.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
}

namespace lexora {

class RewardItem;
class UIGifPlayer;
class UIProgressRewards;
class UIProgressRewardsBox;

// One prize slot of the wheel: slot i covers wheel angles from 45 i to 45 (i + 1) degrees.
class UIWheelPropItem : public engine::Component {
public:
    int index = 0;
    engine::Handle<engine::GameObject> propRoot;
    engine::Handle<engine::GameObject> chipCompleteRoot;

    void SetData(const PropLocalData& pPropData);
    bool IsMatch(const std::optional<WheelPoolItem>& pWheelPoolItem) const;
    int PropID() const { return mHasProp ? mPropData.Id : 0; }
    const PropLocalData& PropData() const { return mPropData; }

private:
    PropLocalData mPropData;
    bool mHasProp = false;
    engine::Handle<RewardItem> mView;

    LEXORA_FIELDS(UIWheelPropItem, index, propRoot, chipCompleteRoot);
};

// The featured chip's progress on the wheel page; puts the frame or icon on once it is complete.
class UIWheelChipProgress : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<AnimatedSlider> slider;
    engine::Handle<engine::GameObject> headFrameRoot;
    engine::Handle<engine::Image> headFrameMask, headFrameIcon;
    engine::Handle<engine::GameObject> headIconRoot;
    engine::Handle<UIGifPlayer> headIcon;
    engine::Handle<engine::GameObject> flyObject;
    engine::Handle<engine::Image> flyIconHeadFrame;
    engine::Handle<UIGifPlayer> flyIconHeadIcon;
    engine::Handle<engine::GameObject> completeRoot;
    float scaleUpTime = 1.3f;
    float scaleDownTime = 0.7f;

    void Init();
    engine::Routine TryAddProgress();
    void AutoWear();

    bool Completed = false;
    bool NeedAutoWear = false;
    int mIntactPropID = 0;

private:
    bool IsIcon() const;
    int Owned() const;
    int Lacking() const;

    LEXORA_FIELDS(UIWheelChipProgress, animator, slider, headFrameRoot, headFrameMask, headFrameIcon, headIconRoot,
                  headIcon, flyObject, flyIconHeadFrame, flyIconHeadIcon, completeRoot, scaleUpTime, scaleDownTime);
};

class UIWheel : public PageBase {
public:
    static constexpr int SPIN_CIRCLE_COUNT = 10;
    static constexpr float SPIN_TIME = 5;
    static constexpr float SPIN_FINISH_SOUND_TIME = 1;
    float SPIN_SOUND_INTERVAL_TIME = 0.14f;
    // Bounds the re-spins one spin may chain (a pool of completed chips only would re-spin for ever).
    static constexpr int kMaxRespinDepth = 16;

    engine::Handle<engine::Text> tipsText;
    engine::Handle<engine::GameObject> wheel;
    std::vector<engine::Handle<UIWheelPropItem>> wheelItems;
    engine::Handle<UICountDown> remainTimeCountdown;
    engine::Handle<UIWheelChipProgress> chipProgress;
    engine::Handle<UIProgressRewards> rewardsProgress;
    engine::Handle<engine::Text> freeButtonText, levelAheadText, coinCostText;
    engine::Handle<engine::Button> spinButton;
    engine::Handle<engine::GameObject> freeText, coinText;
    std::vector<engine::AnimationCurve> spinAnimationCurves;
    engine::Handle<engine::GameObject> spinEffect;
    engine::Handle<engine::GameObject> adRadioIcon;
    engine::Handle<engine::Animator> getCoinEffect;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;

    void SetButtonText();
    void OnClickSpinButton();
    void DoAdRadio();
    void OnclickFrameBuy();
    void OnClaimRewardBox(UIProgressRewardsBox& pBox);

    // The wheel's z angle as shown, and the slot under the pointer for an angle.
    float WheelAngle() const { return mAngle; }
    static int GetCurrentIndex(float angle);
    // A stop angle inside slot i with 5 degrees of margin, from -355 to -5.
    static float StopAngle(int slot, float random01);
    // Spins run so far on this page (the driver's state reads it) and whether one runs now.
    bool Spinning() const { return mSpinning > 0; }
    int TurnsPlayed() const { return mTurns; }
    int LastTargetSlot() const { return mLastSlot; }
    // The prize last handed to the reward page.
    const PropLocalData& LastPrize() const { return mLastPrize; }

private:
    static engine::Routine SpinTask(engine::Handle<UIWheel> page, bool pIsFree, bool pIsRespin, bool isWelfare, int depth);
    static engine::Routine PlaySpinRotateAnimation(engine::Handle<UIWheel> page, int slotIndex);
    static engine::Routine PlaySpinRotateSound(engine::Handle<UIWheel> page);
    static engine::Routine TryGetHeadFrame(engine::Handle<UIWheel> page);
    void OnADVideoWatched(AdAddress pAdAddress);
    void SetAngle(float angle);
    UIWheelPropItem* FindSlot(const std::optional<WheelPoolItem>& item) const;

    float mAngle = 0;
    int mSpinning = 0;
    int mTurns = 0;
    int mLastSlot = -1;
    PropLocalData mLastPrize;
    bool mAdListening = false;

    LEXORA_FIELDS(UIWheel, tipsText, wheel, wheelItems, remainTimeCountdown, chipProgress, rewardsProgress,
                  freeButtonText, levelAheadText, coinCostText, spinButton, freeText, coinText, spinAnimationCurves,
                  spinEffect, adRadioIcon, getCoinEffect);
};

class UIWheelBegin : public PageBase {
public:
    engine::Handle<engine::Text> tipsText;
    engine::Handle<UICountDown> remainTimeCountdown;
    engine::Handle<engine::GameObject> headFrameRoot;
    engine::Handle<engine::Image> headFrameIcon;
    engine::Handle<engine::GameObject> headIconRoot;
    engine::Handle<UIGifPlayer> headIcon;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnclickPlayButton();

    LEXORA_FIELDS(UIWheelBegin, tipsText, remainTimeCountdown, headFrameRoot, headFrameIcon, headIconRoot, headIcon);
};

class UIWheelBuy : public PageBase {
public:
    engine::Handle<engine::GameObject> headFrameRoot;
    engine::Handle<engine::Image> headFrameIcon;
    engine::Handle<engine::GameObject> headIconRoot;
    engine::Handle<UIGifPlayer> headIcon;
    engine::Handle<engine::Text> priceText;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnclickBuyButton();
    void OnclickCancleButton();

    int mBuyChipID = 0;
    int mBuyCount = 0;
    int mCost = 0;

private:
    void Recompute();

    LEXORA_FIELDS(UIWheelBuy, headFrameRoot, headFrameIcon, headIconRoot, headIcon, priceText);
};

// The entry on a host node of the home page or the level-complete view, built on first refresh.
class UIWheelEntry : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Wheel/UIWheelEntry";
    static constexpr const char* kViewName = "Entry";

    static UIWheelEntry* On(engine::GameObject* host);
    void Refresh(std::function<void()> pOnCountDownFinish);
    void OnclickWheelButton();

    engine::Handle<UICountDown> remainTimeCountDown;
    engine::Handle<engine::GameObject> radioIcon, redPoint;
    engine::Handle<engine::Text> freeCount;
    engine::Handle<engine::Image> levelStepImage;

private:
    void Build();
};

}  // namespace lexora
