// The endless gift page "UIEndlessGift", opened from the play page's gift button: the held chain as a
// recycling list of steps, the claim button of the current step (free once its levels are won, advert,
// or pay), and a countdown to the window's end that closes the page.
//
// A claim moves the chain on before the reward page closes; the play page's reward routine shows and
// grants the items over the page (a pay step's items are granted by the shop, which also moves the chain
// in the same writes). When the reward page closes the page opens again, unless the level is finishing or
// the chain is done: then it shows the claimed step's successor locked, locks input, plays its unlock, scrolls one
// row, fades its done mark in and shows the new claim button.
#pragma once

#include <optional>
#include <string>

#include "app/core/AdAddress.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/offers/OfferConfigs.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/ScrollMoveItem.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

enum class EndlessGiftRewardItemType : int { None = 0, Lock = 1, CanGet = 2, HasGot = 3, Tasking = 4 };

class UIEndlessGift;

// One step of the list.
class UIEndlessGiftRewardItem : public ScrollMoveItem {
public:
    void Awake() override;
    void Init(int Id) override;
    void ItemUpdate(int Id) override;
    void Update() override;
    // The display state of the step against the current step.
    static EndlessGiftRewardItemType GetItemShowType(int id);
    void PlayGradientEffect(float time, std::function<void()> callback);
    void PlayUnlockAni();
    // The duration text of a time-limited prop of n minutes.
    static std::string SetTimeLimitPropTime(int n);

    EndlessGiftRewardItemType curItemType = EndlessGiftRewardItemType::None;
    engine::Vec3 multiPropScale{0.65f, 0.65f, 1};
    engine::Handle<engine::Image> DoneGo;
    engine::Handle<engine::GameObject> GetClow, lockIcon, NumberGo, tipFreeGo, hasGotGo, rewardTemplate, multiPropRoot, lockAnimator;
    engine::Handle<engine::Text> numberText;
    engine::Handle<engine::Image> arrow;

private:
    void BindViews();
    void CreateProp(const EndlessGiftRewardConfig& row);
    int frameCount = 0;
};

class UIEndlessGift : public PageBase {
public:
    static constexpr const char* kPageName = "UIEndlessGift";
    static constexpr float ScrollViewItemMoveTime = 1.8f;
    static constexpr float unlockTime = 0.8f;
    static constexpr float waitToPlayAniTime = 0.7f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnReopen() override;
    void OnBeginClose() override;
    void OnUpdateUI();
    int GetCurrentRewardItemIndex() const;

    void ClickFreeBtn();
    void ClickAdBtn();
    void ClickPayBtn();
    void OnADVideoWatched(AdAddress address);
    void BuyFinishCallback(bool granted);
    // After the reward page of a claim: the page opens again to unlock the next step, unless the level is
    // finishing or the chain is done.
    static void ReopenAfterClaim();

    // What the driver reads: the claim button shown ("free", "ad", "pay" or ""), the progress and price
    // texts, whether a purchase is under way.
    std::string ShownButton() const;
    std::string ProgressText() const;
    std::string PriceText() const;
    bool IsPurchasing() const { return isPurchasing; }
    bool FreeButtonEnabled() const;

    // The step view that plays the unlock when the page comes back after a claim.
    engine::Handle<UIEndlessGiftRewardItem> willUnlockItem;

    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Button> freeBtn, adBtn, payBtn, closeBtn;
    engine::Handle<engine::GameObject> stepTemplate;
    engine::Handle<engine::RectTransform> contentRt;
    engine::Handle<ScrollMovePro> scrollMovePro;
    engine::Handle<UICountDown> timeLimit;
    engine::Handle<engine::Text> sliderCount, priceText;

private:
    void SetGetRewardBtnActive();
    void SetRewardList();
    void SetTimeLimit();
    engine::Routine SetContentPos();
    void PlayWillUnlockItemGradientEffect(int index);
    // The claim of the step: its rewards through the play page, the chain moved on (unless the shop did);
    // false when the play page is not there to grant them.
    bool OpenGameReward(const EndlessGiftRewardConfig& row, bool isFromPayCallback);

    float offsetY = 0;
    bool isPurchasing = false;
    bool listening_ = false;
    std::optional<EndlessGiftRewardConfig> boughtStep_;
};

}  // namespace lexora
