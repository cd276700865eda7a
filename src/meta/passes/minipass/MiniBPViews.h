// The mini pass's views: the stage row of the ladder (MiniBP_ProgressItem, template
// "UI/MiniBP/MiniBP_ProgressItem"), the pass page "UIMiniBP", the entry button on the home page and the
// level-complete view (UIMiniBP_Entry, built on the host node the page keeps for it), the opening and the
// claim guides, and the paid-track page "UIMiniBP_PayForReward".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "meta/passes/minipass/MiniBPMath.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/ActivityEntrance.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

namespace lexora {

class RewardItem;
class UICountDown;

// The numbers are part of the data: to_json below writes the value as a plain integer, so
// renumbering changes what a reader of that JSON gets.
enum class UIMiniBPOpenType : int { None = 0, FirstOpen = 1, Settle = 2 };

// Passed to the page as its open parameter. Left untouched, it says None, so a caller sets
// openType only for a special opening.
struct UIMiniBPParam {
    UIMiniBPOpenType openType = UIMiniBPOpenType::None;
};
// Must stay in the same namespace as UIMiniBPParam, because nlohmann finds it by argument type.
// The cast keeps the value a number: Settle is written as {"openType": 2}.
inline void to_json(nlohmann::json& j, const UIMiniBPParam& p) { j = nlohmann::json{{"openType", static_cast<int>(p.openType)}}; }

// Names the claim and purchase flows use in grant texts: "miniBP-NNN", "miniBP-NNN-SSS".
std::string MiniBPPassText(int activityId);
std::string MiniBPStageText(int activityId, int stage);

// One stage row. SetData hands it the stage's data, and the getters answer from the stored copy
// and the stored state, so they are only as fresh as the last update. It is a component on a
// template instance and is obtained through On rather than constructed by hand.
class MiniBP_ProgressItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/MiniBP/MiniBP_ProgressItem";

    // The row on an instance of the template (its parts found once).
    static MiniBP_ProgressItem* On(engine::GameObject* instance);
    void OnDestroy() override;

    void SetData(const MiniBP_ProgressItemData& data);
    void Refresh();
    float SliderValue() const;
    // Returns the stored state and works nothing out again, so a change in the pass shows here
    // only after the row has been updated.
    MiniBP_ProgressItemState GetItemState() const { return itemState; }
    int TargetStage() const { return itemData.stage; }
    RewardItem* FreeRewardItem() const;
    RewardItem* PaidRewardItem() const;
    RewardItem* PaidShowRewardItem() const;
    // There is no separate flag for the last stage: it is the row whose two counts are equal. With
    // midCount 40 and endCount 40 this is true, with 20 and 40 it is false. A row with both counts
    // at 0 also passes, so ask only after SetData.
    bool IsFinal() const { return itemData.midCount == itemData.endCount; }

    void OnClickCollect();
    void OnClickPaidReward();

    void PrepareShowCompleteAnimation();
    void ShowCompleteAnimation();
    void PrepareShowFinallyFillAnimation();
    void ShowFinallyFillAnimation();
    void PrepareShowCollectedAnimation();
    void ShowCollectedAnimation();

    // What the driver's state shows of the row.
    nlohmann::ordered_json StateJson() const;

    // Handles, not plain pointers: Get() gives null when a part was not found or has been
    // destroyed, so test the result before each use.
    engine::Handle<engine::GameObject> content, collectButtonEffect, collectedObj, collectedIconObj, finalFillObj, finalObj, buyItemLockObj;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Image> collectIconImage, itemBackground, buyItemBackgroundImage, buyItemShowBackgroundImage;
    engine::Handle<engine::Text> collectCountText;
    engine::Handle<engine::Button> collectButton, buyItemButton, buyItemShowButton;
    engine::Handle<RewardItem> freeRewardItem, buyRewardItem, buyShowRewardItem;
    // Held by value. The row does not follow later changes to the caller's data and needs a new
    // SetData to see them.
    MiniBP_ProgressItemData itemData;
    MiniBP_ProgressItemState itemState = MiniBP_ProgressItemState::InProgress;

private:
    void Build();
    void DrawState();
    void ClaimPaidAlone();
    void OnPayForRewardCallBack(RewardItem* item);
    bool listening_ = false;
};

// The pass page. It owns the list of rows, keeps the final row in a handle of its own, and carries
// the fill height in sliderFillReallyHeight. Two of its steps are routines that run over several
// frames, so the page may close while one of them is waiting.
class UIMiniBP : public PageBase {
public:
    // Tied to the row's own template path, so the page and the row cannot end up naming different
    // templates.
    static constexpr const char* PROGRESS_ITEM_PATH = MiniBP_ProgressItem::kTemplate;

    // The fill height the player was last shown, shared by all passes (stored x 1000).
    static float lastSliderFillReallyHeight();
    static void SetLastSliderFillReallyHeight(float value);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnCoverPageRemove(const std::string& pPageName) override;

    // A reference to the page's own list, not a copy: do not keep it past the page's life or
    // across a rebuild of the rows.
    const std::vector<MiniBP_ProgressItem*>& ProgressItems() const { return progressItems; }
    // Null when the final row has not been set or no longer exists, so callers must check.
    MiniBP_ProgressItem* FinalItem() const { return miniBP_FinallyRewardItem.Get(); }
    UIMiniBPOpenType OpenType() const { return uiMiniBPParam.openType; }
    float SliderFill() const { return sliderFillReallyHeight; }
    float ProgressBarValue() const;
    nlohmann::ordered_json StateJson() const;

    float progressItemHeight = 120;

private:
    void initScrollView();
    void initData();
    void refreshUI();
    void refreshSliderValue();
    void RefreshRows();
    void SetButtonsUsable(bool usable);
    void SetBar(float value);
    // Const, as is Scroll below: both only work out or read a value, and moving the bar or the
    // list is left to SetBar and SetScroll.
    float Bar(float h, float p) const;
    void SetScroll(float p);
    float Scroll() const;
    engine::Routine playGuideAnimation();
    engine::Routine setScrollViewContentPosition();
    void showCollectAnimation(int stage);
    void FlyRow(MiniBP_ProgressItem* row);
    void playCollectAnimation(RewardItem* rewardItem);
    void payForRewardCallBack(RewardItem* rewardItem);
    void OnSyncRefresh();
    void OnPassClose();
    void OnPassOpen();
    void OnCollect(int32_t stage);

    engine::Handle<engine::Image> backgroundImage, tokenImage, progressSliderFillImage;
    engine::Handle<engine::Text> tokenCountText, titleText, descriptionText;
    engine::Handle<engine::Button> closeButton, playButton, buyButton;
    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> scrollContent, finalHolder;
    engine::Handle<MiniBP_ProgressItem> miniBP_FinallyRewardItem;
    engine::Handle<engine::Slider> progressSlider;
    // Plain pointers, unlike the handles around them. They do not turn null when a row is
    // destroyed, so the list must be emptied or refilled whenever rows go away.
    std::vector<MiniBP_ProgressItem*> progressItems;
    UIMiniBPParam uiMiniBPParam;
    float scrollRectContantHeight = 0;
    float scrollRectHeight = 0;
    float sliderShowRate = 1;
    float sliderFillReallyHeight = 0;
    bool scrollListening_ = false;
    engine::RoutineHandle animation_;
};

// The entry view, driven by the level-complete flow through the ActivityEntrance overrides and
// elsewhere through its own refresh event. Both paths end in Refresh and differ only in the first
// argument. lastCount is static, so all entries share it and it outlives any one of them: a new
// entry can start from the total an earlier one showed.
class UIMiniBP_Entry : public ActivityEntrance {
public:
    static constexpr const char* kTemplate = "UI/MiniBP/MiniBPEntry";
    static constexpr const char* kViewName = "MiniBPEntryView";
    // The token total the entries last showed; -1 at the start of a run.
    static inline int lastCount = -1;

    static UIMiniBP_Entry* On(engine::GameObject* host);
    void OnDestroy() override;

    bool HasCollcetProgress() const override;
    bool HasBeginRefreshSucceedProgress() const override { return hasBeginRefreshSucceedProgress_; }
    // Plain storage for the caller's mark; setting it starts no refresh.
    void SetHasBeginRefreshSucceedProgress(bool value) override { hasBeginRefreshSucceedProgress_ = value; }
    // Passes immediately as false, where OnRefreshEvent passes true; neither asks for the old
    // data.
    void RefreshProgressInSucceed() override { Refresh(false, false); }
    int GetCollectNum() override;
    int GetMultipleNum() override;
    // The sprite comes back as a shared pointer, so it stays alive as long as the caller holds it.
    std::shared_ptr<engine::Sprite> GetCollectItemIconSprite() override;

    void Refresh(bool immediately, bool showOldData);
    void OnClickEntry();

    float BarValue() const;
    std::string RedPointText() const;
    bool Climbing() const { return climbing_; }

private:
    void Build();
    void DrawRedPoint(int n);
    engine::Routine Climb(int from, int to);
    void OnRefreshEvent() { Refresh(true, false); }

    engine::Handle<engine::Image> collectItemImage;
    engine::Handle<engine::Slider> slider;
    engine::Handle<UICountDown> countDown;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::GameObject> redPoint;
    bool hasBeginRefreshSucceedProgress_ = false;
    bool listening_ = false;
    bool climbing_ = false;
    engine::RoutineHandle climb_;
    engine::Tween bar_;
};

// The opening guide and the claim guide: a mask over the screen with an arrow and a message at the
// entry; a tap opens the pass page.
class UIMiniBP_GuideBase : public PageBase {
public:
    void OnAwake() override;

protected:
    void PlaceAt(engine::Vec3 target);
    void SetMessage(int textId, int parameterTextId);
    // Pure virtual, so the base cannot be created by itself: each guide has to say what a tap on
    // its mask does.
    virtual void OnMaskTap() = 0;

    engine::Handle<engine::GameObject> messagePos, arrowPos;
    engine::Handle<engine::Button> maskBtn;
    engine::Handle<engine::Text> messageText;
};

// Differs from the claim guide only in OnBeginOpen and OnMaskTap. OnAwake comes from the base, so
// an override added here must call the base version too.
class UIMiniBP_GuideActivityOpen : public UIMiniBP_GuideBase {
public:
    void OnBeginOpen(bool pIsBack) override;

protected:
    void OnMaskTap() override;
};

class UIMiniBP_GuideRewardCollect : public UIMiniBP_GuideBase {
public:
    void OnBeginOpen(bool pIsBack) override;

protected:
    void OnMaskTap() override;
};

// The paid-track page. OnClickPay begins a purchase, and the wait can end in OnPurchaseDone or in
// PurchaseTimeout. A store may still answer after the timeout, so OnPurchaseDone cannot assume
// that a purchase is marked as running.
class UIMiniBP_PayForReward : public PageBase {
public:
    // A store that never answers frees the pay button after this long.
    static constexpr float kPurchaseTimeout = 60;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnClickPay();
    bool IsPurchasing() const { return isPurchasing; }
    std::string PayButtonText() const;
    RewardItem* ShownReward() const { return rewardItem.Get(); }

private:
    void OnPurchaseDone(bool granted, const std::string& product);
    engine::Routine PurchaseTimeout();

    engine::Handle<engine::Button> closeButton, payButton;
    engine::Handle<engine::Text> payButtonText, rewardText, subtitleText;
    engine::Handle<engine::Image> collectItemImage;
    engine::Handle<RewardItem> rewardItem;
    // Belongs to this page object, so a newly made page starts with no purchase running.
    bool isPurchasing = false;
    engine::RoutineHandle timeout_;
};

void RegisterMiniBPComponents();

}  // namespace lexora
