/*
 * Draws the mini pass: stage rows, the pass page, the entry icon with its red point and climbing
 * bar, two guides and the page that sells the paid track. The views read tokens, claim records and
 * theme sprites from MiniBPManager and send claims back to it, then redraw from its answer. A
 * claimed row raises an event, the page turns it into flying rewards, and each flight raises a
 * refresh event that the entry listens to. The archive keeps the fill height last shown, so an
 * ordinary opening animates just the growth since then. On opening, rows are built first, then
 * measured, then animated.
 */
#include "meta/passes/minipass/MiniBPViews.h"

#include <algorithm>
#include <cmath>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "ads/AdvertsApi.h"
#include "data/archive/DataManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EntranceHost.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// Both accessors dereference the singleton without a check, so the manager and the archive must
// exist before a view is built or opened.
MiniBPManager& Manager() { return *MiniBPManager::Instance(); }
DataManager& Archive() { return *DataManager::Instance(); }

// SetData draws a free reward with this item id at scale 0.23 instead of 0.26.
constexpr int kBee = 10013;
// Text shown in place of the countdown once the token count has reached the maximum, on the page
// and on the entry alike.
constexpr int kCountdownDoneText = 70150;

// A null root, a missing node or a missing component all give an empty handle. Views can therefore
// run on a template that lacks a part, as long as users test Get() before use.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return go ? engine::Handle<T>(go->GetComponent<T>()) : engine::Handle<T>();
}

engine::Handle<engine::GameObject> FindGo(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

// Clears the button before adding, so binding again on a later opening leaves one listener and a
// tap acts once. It also drops listeners that other code put on the same button.
void Bind(engine::Button* button, engine::Object* owner, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(action));
}

void SetInteractable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->SetInteractable(on);
}

// Scale 0 makes an object invisible while it stays active, which is how the Prepare... methods set
// up a grow-in tween.
void SetScale(engine::GameObject* go, float s) {
    if (go) go->SetLocalScale(engine::Vec3(s, s, s));
}

// The sprite on the image at its natural size when the atlas has it; the template's otherwise.
void Themed(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize) {
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    if (nativeSize) image->SetNativeSize();
}

// Pads with zeros on the left to three characters: 7 gives "007" and 45 gives "045", while 1234
// has enough digits and stays as it is.
std::string Padded3(int n) {
    std::string text = std::to_string(n);
    return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

void Play(AudioName name) { AudioManager::Instance()->PlaySound(name); }

// May be null, so callers in this code test it before opening a page or starting a flight.
PageManager* Pages() { return PageManager::CurrentInstance(); }

}  // namespace

// Activity 7 gives "miniBP-007"; MiniBPStageText adds the stage in the same padding, so stage 12
// of it is "miniBP-007-012".
std::string MiniBPPassText(int activityId) { return "miniBP-" + Padded3(activityId); }

std::string MiniBPStageText(int activityId, int stage) { return MiniBPPassText(activityId) + "-" + Padded3(stage); }

// --- The stage row --------------------------------------------------------------------------------------

MiniBP_ProgressItem* MiniBP_ProgressItem::On(engine::GameObject* instance) {
    if (!instance) return nullptr;
    // Build runs just when the component is added. Asking again for the same instance returns the
    // existing row with its bindings intact.
    if (auto* row = instance->GetComponent<MiniBP_ProgressItem>()) return row;
    auto* row = instance->AddComponent<MiniBP_ProgressItem>();
    row->Build();
    return row;
}

// Collects the parts by path and binds the taps. It draws nothing: the row shows template content
// until SetData gives it a stage.
void MiniBP_ProgressItem::Build() {
    engine::GameObject* root = gameObject();
    content = FindGo(root, "Content");
    slider = Find<engine::Slider>(root, "Content/Slider");
    collectIconImage = Find<engine::Image>(root, "Content/Threshold/Icon");
    collectCountText = Find<engine::Text>(root, "Content/Threshold/Count");
    collectButton = Find<engine::Button>(root, "Content/CollectBtn");
    collectButtonEffect = FindGo(root, "Content/CollectBtn/Effect");
    itemBackground = Find<engine::Image>(root, "Content/Bg");
    // The reward views rename themselves after their item: each sits in a holder of a fixed name.
    freeRewardItem = Find<RewardItem>(root, "Content/Free/Item");
    buyRewardItem = Find<RewardItem>(root, "Content/Buy/Item");
    buyShowRewardItem = Find<RewardItem>(root, "Content/BuyShow/Item");
    buyItemBackgroundImage = Find<engine::Image>(root, "Content/Buy");
    buyItemShowBackgroundImage = Find<engine::Image>(root, "Content/BuyShow");
    buyItemLockObj = FindGo(root, "Content/Buy/Lock");
    buyItemButton = Find<engine::Button>(root, "Content/Buy");
    buyItemShowButton = Find<engine::Button>(root, "Content/BuyShow");
    collectedObj = FindGo(root, "Content/Collected");
    collectedIconObj = FindGo(root, "Content/Collected/Tick");
    finalFillObj = FindGo(root, "Content/FinalFill");
    finalObj = FindGo(root, "Content/Final");
    Bind(collectButton.Get(), this, [this] { OnClickCollect(); });
    Bind(buyItemButton.Get(), this, [this] { OnClickPaidReward(); });
    Bind(buyItemShowButton.Get(), this, [this] { OnClickPaidReward(); });
    // The flag pairs the registration with OnDestroy, so building twice does not register twice
    // and a row that was never built removes nothing.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_MiniBP_PayForRewardCallBack, this, &MiniBP_ProgressItem::OnPayForRewardCallBack);
        listening_ = true;
    }
}

void MiniBP_ProgressItem::OnDestroy() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_MiniBP_PayForRewardCallBack, this, &MiniBP_ProgressItem::OnPayForRewardCallBack);
        listening_ = false;
    }
}

// Changes just the lock. The rest of the row follows when the open page handles the same event and
// calls RefreshRows.
void MiniBP_ProgressItem::OnPayForRewardCallBack(RewardItem*) { SetShown(buyItemLockObj, !Manager().IsPayedForReward()); }

RewardItem* MiniBP_ProgressItem::FreeRewardItem() const { return freeRewardItem.Get(); }
RewardItem* MiniBP_ProgressItem::PaidRewardItem() const { return buyRewardItem.Get(); }
RewardItem* MiniBP_ProgressItem::PaidShowRewardItem() const { return buyShowRewardItem.Get(); }

// Gives the row its stage and draws the parts that depend on it: texts, theme sprites and rewards.
// What depends on tokens and claims is left to Refresh at the end, which can later run alone.
void MiniBP_ProgressItem::SetData(const MiniBP_ProgressItemData& data) {
    itemData = data;
    MiniBPManager& m = Manager();
    // Has to be hidden here, because Refresh only ever switches the fill on. A reused final row
    // would otherwise keep the fill of an earlier pass.
    SetShown(finalFillObj, false);
    SetShown(finalObj, IsFinal());
    if (engine::Text* t = collectCountText.Get()) t->SetText(std::to_string(itemData.midCount));
    // Without a valid atlas the template's own art stays. The rows still work, just unthemed.
    if (m.IsAtalsVaild()) {
        Themed(collectIconImage.Get(), m.GetCollectItemSprite(), true);
        if (engine::Button* b = collectButton.Get()) Themed(b->gameObject()->GetComponent<engine::Image>(), m.GetCollectButtonSprite(), false);
        Themed(buyItemBackgroundImage.Get(), m.GetBuyItemBackgroundSprite(), false);
        Themed(buyItemShowBackgroundImage.Get(), m.GetBuyItemBackgroundSprite(), false);
        Themed(itemBackground.Get(), IsFinal() ? m.GetFinalRewardItemSprite() : m.GetRewardItemSprite(), false);
        if (engine::GameObject* fill = finalFillObj.Get()) Themed(fill->GetComponent<engine::Image>(), m.GetFinalFillSprite(), false);
    }
    if (RewardItem* free = freeRewardItem.Get()) free->SetDataWithScale(itemData.freeReward, itemData.freeReward.Id == kBee ? 0.23f : 0.26f, false, true);
    // The paid reward is set on two views: the one in the normal row and the one shown over a row
    // whose free part is taken. DrawState decides when the second appears.
    if (m.IsPayRewardActive()) {
        if (RewardItem* buy = buyRewardItem.Get()) buy->SetDataWithScale(itemData.buyReward, 0.22f, false, true);
        if (RewardItem* show = buyShowRewardItem.Get()) show->SetDataWithScale(itemData.buyReward, 0.22f, false, true);
        SetShown(buyItemBackgroundImage, true);
        SetShown(buyItemLockObj, !m.IsPayedForReward());
    } else {
        SetShown(buyItemBackgroundImage, false);
    }
    Refresh();
}

// Recomputes bar, state and lock from the manager's current tokens and records, so it can be
// called after a claim, a purchase or a sync without keeping track of what changed.
void MiniBP_ProgressItem::Refresh() {
    MiniBPManager& m = Manager();
    const int t = m.TokenCount();
    const float bar = MiniBPRowBar(itemData, t);
    // Set without notifying, so drawing the value does not run slider listeners as if the player
    // had moved it.
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(bar);
    // The final row's fill needs the row's end count, while the claim state in the next step
    // depends on the middle count.
    if (t >= itemData.endCount && IsFinal()) SetShown(finalFillObj, true);
    itemState = MiniBPRowState(t, itemData.midCount, m.CheckIsBasicCollected(itemData.stage), m.CheckIsPayCollected(itemData.stage));
    if (m.IsPayRewardActive()) SetShown(buyItemLockObj, !m.IsPayedForReward());
    DrawState();
}

// Shows one set of parts per state: the threshold while in progress, the claim button when
// complete, the tick once the free part is taken. It draws the stored state and does not recompute
// it, so callers set itemState first.
void MiniBP_ProgressItem::DrawState() {
    using S = MiniBP_ProgressItemState;
    const bool payed = Manager().IsPayedForReward();
    const bool threshold = itemState == S::InProgress;
    // The icon's parent is hidden rather than the icon, which takes the token count beside it
    // along.
    if (engine::Image* icon = collectIconImage.Get()) SetShown(icon->gameObject()->Parent(), threshold);
    SetShown(collectButton, itemState == S::Complete);
    SetShown(collectedObj, itemState == S::Collected || itemState == S::AllCollected);
    // Free part taken and track bought, but paid part still open: this is the case in which the
    // paid reward is offered on its own.
    SetShown(buyItemShowBackgroundImage, itemState == S::Collected && payed);
}

// Without a slider in the template the value is computed from the tokens, so the page can measure
// its fill either way.
float MiniBP_ProgressItem::SliderValue() const {
    const engine::Slider* s = slider.Get();
    return s ? s->value() : MiniBPRowBar(itemData, Manager().TokenCount());
}

// Claims the free reward and, on a bought track, the paid one with it. The grant comes first and
// the animation after, so a page closed during the animation loses nothing.
void MiniBP_ProgressItem::OnClickCollect() {
    MiniBPManager& m = Manager();
    // The button may still receive a tap after the state has moved on. Just a complete row may
    // claim.
    if (itemState != MiniBP_ProgressItemState::Complete) return;
    Play(AudioName::bubble_click);
    // The manager checks the records, then records and grants in one transaction: a second tap, or the
    // same stage drawn twice, pays nothing more.
    const MiniBPClaimResult paid = m.ClaimStage(itemData.stage, true, true);
    // Nothing was paid, so the drawn state is out of date, for instance after a sync. The row
    // redraws from the records and raises no event, and so nothing flies.
    if (!paid.Any()) {
        Refresh();
        return;
    }
    // Has to stay above the change of itemState. Raised after it, the page would find the row
    // Collected or AllCollected instead of Complete and would fly no reward.
    EventDispatcher::TriggerEvent<EventKey::E_MiniBP_CollectProgressItem>(static_cast<int32_t>(itemData.stage));
    PrepareShowCollectedAnimation();
    ShowCollectedAnimation();
    // The claim asked for both rewards, so on a bought track none is left. Otherwise the paid one
    // stays open for a later purchase.
    itemState = m.IsPayedForReward() ? MiniBP_ProgressItemState::AllCollected : MiniBP_ProgressItemState::Collected;
    DrawState();
}

// A tap on the paid reward either leads to the purchase page or claims the paid reward alone,
// depending on the tokens, the purchase and whether the free part is taken.
void MiniBP_ProgressItem::OnClickPaidReward() {
    MiniBPManager& m = Manager();
    if (!m.IsPayRewardActive()) return;
    const int t = m.TokenCount();
    const bool payed = m.IsPayedForReward();
    if (t < itemData.midCount || !m.CheckIsBasicCollected(itemData.stage)) {
        if (payed) return;  // below the threshold nothing yet; reached, the claim button takes both
        Play(AudioName::bubble_click);
        if (PageManager* pages = Pages()) pages->OpenUI("UIMiniBP_PayForReward");
        return;
    }
    // From here the threshold is reached and the free reward taken, so the paid reward is all that
    // can be left, and it needs a bought track.
    if (!payed || m.CheckIsPayCollected(itemData.stage)) return;
    ClaimPaidAlone();
}

// Claims just the paid reward, for a row whose free part was taken before the track was bought. As
// in OnClickCollect, the manager's answer decides whether the row changes at all.
void MiniBP_ProgressItem::ClaimPaidAlone() {
    Play(AudioName::bubble_click);
    if (!Manager().ClaimStage(itemData.stage, false, true).pay) {
        Refresh();
        return;
    }
    // Raised while the state is still Collected: together with the bought track, that is what
    // makes the page fly the paid reward from its separate view.
    EventDispatcher::TriggerEvent<EventKey::E_MiniBP_CollectProgressItem>(static_cast<int32_t>(itemData.stage));
    itemState = MiniBP_ProgressItemState::AllCollected;
    DrawState();
    PrepareShowCollectedAnimation();
    ShowCollectedAnimation();
}

// Pairs with ShowCompleteAnimation. Between the two calls the claim button is active but at scale
// 0, so a prepared row must also be shown or its button stays invisible.
void MiniBP_ProgressItem::PrepareShowCompleteAnimation() {
    if (engine::Button* b = collectButton.Get()) SetScale(b->gameObject(), 0);
}

void MiniBP_ProgressItem::ShowCompleteAnimation() {
    engine::Button* b = collectButton.Get();
    if (!b) return;
    Play(AudioName::GemCollect);
    engine::Tweens::Scale(b->gameObject(), 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
    engine::Handle<engine::GameObject> effect = collectButtonEffect;
    // The effect is visible from 0.2 to 0.8 seconds. The delayed calls capture the effect's handle
    // and not the row, so they do not touch the row if it is destroyed in the meantime.
    engine::Tweens::DelayedCall(0.2f, [effect] { SetShown(effect, true); });
    engine::Tweens::DelayedCall(0.8f, [effect] { SetShown(effect, false); });
}

void MiniBP_ProgressItem::PrepareShowFinallyFillAnimation() { SetShown(finalFillObj, false); }

// Switches the fill on again after PrepareShowFinallyFillAnimation hid it, then punches fill and
// decoration together so they move as one.
void MiniBP_ProgressItem::ShowFinallyFillAnimation() {
    engine::GameObject* fill = finalFillObj.Get();
    if (!fill) return;
    fill->SetActive(true);
    engine::Tweens::PunchScale(fill, engine::Vec3(0.1f, 0.1f, 0.1f), 0.5f, 10, 1);
    if (engine::GameObject* deco = finalObj.Get()) engine::Tweens::PunchScale(deco, engine::Vec3(0.1f, 0.1f, 0.1f), 0.5f, 10, 1);
}

// Shrinks the tick to nothing so that ShowCollectedAnimation can grow it to full size. Called
// without that second step, the tick would stay invisible on a claimed row.
void MiniBP_ProgressItem::PrepareShowCollectedAnimation() { SetScale(collectedIconObj.Get(), 0); }

void MiniBP_ProgressItem::ShowCollectedAnimation() {
    if (engine::GameObject* tick = collectedIconObj.Get()) engine::Tweens::Scale(tick, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
}

// The row's visible state for inspection. The state is written as its enum number and the bar is
// rounded to three decimals, so 0.66667 reads 0.667.
nlohmann::ordered_json MiniBP_ProgressItem::StateJson() const {
    return {{"stage", itemData.stage},   {"start", itemData.startCount},           {"mid", itemData.midCount},
            {"end", itemData.endCount},  {"state", static_cast<int>(itemState)}, {"bar", std::round(SliderValue() * 1000) / 1000},
            {"locked", buyItemLockObj && buyItemLockObj->ActiveSelf()}};
}

// --- The pass page --------------------------------------------------------------------------------------

float UIMiniBP::lastSliderFillReallyHeight() { return static_cast<float>(Archive().GetInt(MiniBPManager::kSliderHeightKey, 0)) / 1000.0f; }

// The archive holds an integer, so the height is stored in thousandths and cut, not rounded:
// 1.2345 is stored as 1234 and reads back as 1.234. The climb check allows for this loss.
void UIMiniBP::SetLastSliderFillReallyHeight(float value) {
    Archive().SetInt(MiniBPManager::kSliderHeightKey, static_cast<int32_t>(std::trunc(value * 1000)));
}

void UIMiniBP::OnAwake() {
    engine::GameObject* root = gameObject();
    backgroundImage = Find<engine::Image>(root, "Panel/Bg");
    tokenImage = Find<engine::Image>(root, "Panel/Token/Icon");
    tokenCountText = Find<engine::Text>(root, "Panel/Token/Count");
    titleText = Find<engine::Text>(root, "Panel/Title");
    descriptionText = Find<engine::Text>(root, "Panel/Desc");
    closeButton = Find<engine::Button>(root, "Panel/CloseBtn");
    playButton = Find<engine::Button>(root, "Panel/PlayBtn");
    buyButton = Find<engine::Button>(root, "Panel/BuyBtn");
    countDown = Find<UICountDown>(root, "Panel/CountDown");
    scrollRect = Find<engine::ScrollRect>(root, "Panel/ScrollView");
    scrollContent = FindGo(root, "Panel/ScrollView/Viewport/Content");
    finalHolder = FindGo(root, "Panel/Final");
    progressSlider = Find<engine::Slider>(root, "Panel/Progress");
    progressSliderFillImage = Find<engine::Image>(root, "Panel/Progress/Fill");
}

// Prepares the page for its open type. The order matters: initScrollView builds the rows, initData
// measures them, refreshUI fills the header, and just then may an animation start, as it uses rows
// and measurements.
void UIMiniBP::OnBeginOpen(bool) {
    const UIMiniBPParam* param = pageParam.As<UIMiniBPParam>();
    // Opened without a parameter, the page uses the default one instead of keeping the type of its
    // previous opening.
    uiMiniBPParam = param ? *param : UIMiniBPParam{};
    MiniBPManager& m = Manager();
    if (engine::GameObject* panel = gameObject()->FindChild("Panel")) {
        // Raises the panel's lower edge by 150 so that a banner does not cover the page.
        if (AdvertsApi::Current().CanShowBanner()) {
            if (auto* rect = engine::RectTransform::Of(panel)) rect->SetOffsetMin(engine::Vec2(0, 150));
        }
    }
    const std::string nnn = Padded3(m.ActivityID());
    SetShown(playButton, true);
    if (uiMiniBPParam.openType == UIMiniBPOpenType::FirstOpen) {
        // The opening guide has written this key before it opens the page, so a non-zero value
        // marks a first opening that came through a guide. The key is then written in either case.
        if (Archive().GetInt(MiniBPManager::kGuideActivityOpenKey, 0) != 0) {
            ReportSink::Current().PutPageshow(1, "miniBP_" + nnn + "_Guide", "", "miniBP-" + nnn);
        }
        Archive().SetInt(MiniBPManager::kGuideActivityOpenKey, m.ActivityID());
    } else if (uiMiniBPParam.openType == UIMiniBPOpenType::Settle) {
        // A settling pass takes no more play, so the page offers claims and no play button. The
        // key marks this activity's settlement as shown.
        SetShown(playButton, false);
        Archive().SetInt(MiniBPManager::kSettleRewardKey, m.ActivityID());
        ReportSink::Current().PutPageshow(1, "miniBP_" + nnn, "", "miniBP-" + nnn);
    }
    initScrollView();
    initData();
    refreshUI();
    // A routine left from an earlier opening would go on moving the scroll and hold rows that
    // initScrollView has just destroyed.
    StopRoutine(animation_);
    if (uiMiniBPParam.openType == UIMiniBPOpenType::FirstOpen) {
        // The guide animation does not set up the bar itself, so this happens first and the bar
        // follows while the list scrolls. The other branch calls it at the end of its climb.
        refreshSliderValue();
        animation_ = StartRoutine(playGuideAnimation());
    } else {
        animation_ = StartRoutine(setScrollViewContentPosition());
    }
}

void UIMiniBP::OnBeginClose() {
    // Stopping can cut an animation short: buttons the guide disabled are enabled again by
    // refreshUI on the next opening, and a climb that did not finish leaves the old height in the
    // archive, so it plays again.
    StopRoutine(animation_);
    if (uiMiniBPParam.openType != UIMiniBPOpenType::Settle) return;
    MiniBPManager& m = Manager();
    Archive().SetInt(MiniBPManager::kSettleRewardKey, m.ActivityID());
    const std::string nnn = Padded3(m.ActivityID());
    ReportSink::Current().PutPageshow(3, "miniBP-" + nnn, "", "miniBP-" + nnn);
}

// Each listener added here has its counterpart in UnregisterEvents. A new one needs both, or it
// stays registered after the page has let go of the others.
void UIMiniBP::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_MiniBPRefreshSyncData, this, &UIMiniBP::OnSyncRefresh);
    EventDispatcher::AddEventListener(EventKey::E_MiniBP_CollectProgressItem, this, &UIMiniBP::OnCollect);
    EventDispatcher::AddEventListener(EventKey::E_MiniBPClose, this, &UIMiniBP::OnPassClose);
    EventDispatcher::AddEventListener(EventKey::E_MiniBPOpen, this, &UIMiniBP::OnPassOpen);
    EventDispatcher::AddEventListener(EventKey::E_MiniBP_PayForRewardCallBack, this, &UIMiniBP::payForRewardCallBack);
    Bind(closeButton.Get(), this, [this] { Close(); });
    Bind(playButton.Get(), this, [this] {
        WordGameApi::Current().PlayCurrentLevel(true, false);
        Close();
    });
    Bind(buyButton.Get(), this, [] {
        Play(AudioName::bubble_click);
        if (PageManager* pages = Pages()) pages->OpenUI("UIMiniBP_PayForReward");
    });
}

void UIMiniBP::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_MiniBPRefreshSyncData, this, &UIMiniBP::OnSyncRefresh);
    EventDispatcher::RemoveEventListener(EventKey::E_MiniBP_CollectProgressItem, this, &UIMiniBP::OnCollect);
    EventDispatcher::RemoveEventListener(EventKey::E_MiniBPClose, this, &UIMiniBP::OnPassClose);
    EventDispatcher::RemoveEventListener(EventKey::E_MiniBPOpen, this, &UIMiniBP::OnPassOpen);
    EventDispatcher::RemoveEventListener(EventKey::E_MiniBP_PayForRewardCallBack, this, &UIMiniBP::payForRewardCallBack);
    for (const auto& b : {closeButton, playButton, buyButton}) {
        if (engine::Button* button = b.Get()) button->onClick.RemoveAllListeners();
    }
}

// A page on top, such as the one for the paid track, can change what is claimable, so the rows
// redraw when it goes.
void UIMiniBP::OnCoverPageRemove(const std::string&) { RefreshRows(); }

// The final row stands outside the scroll list and is not in progressItems, so it needs its own
// call.
void UIMiniBP::RefreshRows() {
    for (MiniBP_ProgressItem* row : progressItems) row->Refresh();
    if (MiniBP_ProgressItem* final = FinalItem()) final->Refresh();
}

void UIMiniBP::OnSyncRefresh() {
    RefreshRows();
    if (engine::Text* t = tokenCountText.Get()) t->SetText(std::to_string(Manager().TokenCount()));
    refreshSliderValue();
}

// The settle page is shown for a pass that has ended, so the close event must not shut it. Other
// openings of the page end with the pass.
void UIMiniBP::OnPassClose() {
    if (uiMiniBPParam.openType != UIMiniBPOpenType::Settle && isOpen) Close();
}

// The reverse case: once a pass is running again, a settle page still open would show the old one
// and closes.
void UIMiniBP::OnPassOpen() {
    if (uiMiniBPParam.openType == UIMiniBPOpenType::Settle && Manager().IsOpening() && isOpen) Close();
}

void UIMiniBP::OnCollect(int32_t stage) { showCollectAnimation(stage); }

// Rebuilds the scrolling rows on each opening, since the pass and its stages may differ from the
// last time. The last stage goes to the fixed holder outside the list.
void UIMiniBP::initScrollView() {
    const std::vector<MiniBPStageReward>& stages = Manager().GetRewardConfigs();
    const std::vector<MiniBP_ProgressItemData> rows = MiniBPRowData(stages);
    engine::GameObject* content = scrollContent.Get();
    if (content) {
        // Removed at once, so the old rows are gone before the new ones are added and measured.
        for (engine::GameObject* child : content->Children()) engine::DestroyImmediate(child);
        if (auto* rect = engine::RectTransform::Of(content)) {
            // One row fewer than there are stages, as the last stands outside: ten stages give
            // nine row heights. The max keeps the unsigned subtraction from wrapping when there
            // are no stages, which gives height 0.
            rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                            progressItemHeight * static_cast<float>(std::max<size_t>(rows.size(), 1) - 1));
        }
    }
    progressItems.clear();
    // Written as k + 1 < size so that an empty list ends the loop at once; size - 1 would wrap.
    // With a single stage the list stays empty and just the final row shows.
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        engine::GameObject* instance = ResourcesManager::Instance()->Instantiate(PROGRESS_ITEM_PATH, content, false);
        MiniBP_ProgressItem* row = MiniBP_ProgressItem::On(instance);
        if (!row) continue;
        instance->SetName("Stage" + std::to_string(rows[k].stage));
        // Stage 1 at the bottom: each row is placed one height above the one before it.
        if (auto* rect = engine::RectTransform::Of(instance)) {
            // Places the row's middle: row 0 at half a height, row 2 at 2.5 heights. The climb
            // uses the same formula to tell which rows the fill has passed, so the two must change
            // together.
            rect->SetAnchoredPosition(engine::Vec2(0, progressItemHeight * (static_cast<float>(k) + 0.5f)));
        }
        // Puts each new row before the earlier ones, so the child order runs from the highest
        // stage down to stage 1.
        instance->SetAsFirstSibling();
        row->SetData(rows[k]);
        progressItems.push_back(row);
    }
    engine::GameObject* holder = finalHolder.Get();
    // The final row is made once and kept across openings; just its data is set again below.
    if (holder && !miniBP_FinallyRewardItem) {
        engine::GameObject* instance = ResourcesManager::Instance()->Instantiate(PROGRESS_ITEM_PATH, holder, false);
        if (instance) instance->SetName("FinalStage");
        miniBP_FinallyRewardItem = MiniBP_ProgressItem::On(instance);
    }
    if (MiniBP_ProgressItem* final = FinalItem()) {
        // Without stages there is no data for the final row. Hiding it also keeps it out of the
        // measurement in initData.
        SetShown(final->gameObject(), !rows.empty());
        if (!rows.empty()) final->SetData(rows.back());
    }
}

// Reads the layout sizes and turns the rows' bars into one fill height in content units. It needs
// rows that already went through SetData, because it reads their slider values.
void UIMiniBP::initData() {
    auto* content = engine::RectTransform::Of(scrollContent.Get());
    auto* view = scrollRect ? engine::RectTransform::Of(scrollRect->gameObject()) : nullptr;
    auto* bar = progressSlider ? engine::RectTransform::Of(progressSlider->gameObject()) : nullptr;
    scrollRectContantHeight = content ? content->Height() : 0;
    scrollRectHeight = view ? view->Height() : 0;
    // Ratio of the visible list to the bar: a view of 1200 beside a bar of 1000 gives 1.2. A
    // missing or flat bar gives 1 and avoids a division by zero.
    sliderShowRate = bar && bar->Height() > 0 ? scrollRectHeight / bar->Height() : 1;
    std::vector<float> bars;
    for (MiniBP_ProgressItem* row : progressItems) bars.push_back(row->SliderValue());
    const MiniBP_ProgressItem* final = FinalItem();
    // A hidden final row counts as 0, so stale slider values from an earlier pass do not add to
    // the fill.
    sliderFillReallyHeight = MiniBPMeasureFill(bars, final && final->gameObject()->ActiveSelf() ? final->SliderValue() : 0, progressItemHeight);
}

void UIMiniBP::refreshUI() {
    MiniBPManager& m = Manager();
    LocalLanguage& texts = *LocalLanguage::Instance();
    if (UICountDown* c = countDown.Get()) {
        // Below the maximum the time left matters. At the maximum no more tokens are needed, so
        // the countdown gives way to a fixed text.
        if (m.TokenCount() < m.MaxTokenCount()) {
            c->Show(m.FinishTime(), nullptr, true);
        } else {
            c->CodeSetEndTimeText(texts.Item(kCountdownDoneText));
        }
    }
    if (engine::Text* t = tokenCountText.Get()) t->SetText(std::to_string(m.TokenCount()));
    if (engine::Text* t = titleText.Get()) t->SetText(texts.Item(m.ThemeNameId()));
    if (engine::Text* t = descriptionText.Get()) t->SetText(CommonMethod::GetText(texts.Item(70629), texts.Item(m.CollectionNameID())));
    if (m.IsAtalsVaild()) {
        Themed(backgroundImage.Get(), m.GetBackgroundSprite(), true);
        Themed(tokenImage.Get(), m.GetCollectItemSprite(), true);
        Themed(progressSliderFillImage.Get(), m.GetSliderFillSprite(), false);
    }
    // Offered just while the pass has a paid track that is not bought yet; payForRewardCallBack
    // repeats the same test after a purchase.
    SetShown(buyButton, m.IsPayRewardActive() && !m.IsPayedForReward());
    SetButtonsUsable(true);
}

void UIMiniBP::SetButtonsUsable(bool usable) {
    SetInteractable(playButton, usable);
    SetInteractable(buyButton, usable);
    SetInteractable(closeButton, usable);
}

// Fills in the measured sizes, so callers give just a fill height and a scroll position. The
// result is meaningful after initData has run.
float UIMiniBP::Bar(float h, float p) const { return MiniBPPageBar(h, p, scrollRectContantHeight, scrollRectHeight, sliderShowRate); }

void UIMiniBP::SetBar(float value) {
    if (engine::Slider* s = progressSlider.Get()) s->SetValueWithoutNotify(value);
}

float UIMiniBP::ProgressBarValue() const {
    const engine::Slider* s = progressSlider.Get();
    return s ? s->value() : 0;
}

// Position 0 is the bottom, where stage 1 stands, and 1 the top. Values outside are clamped, so
// tweens and computed positions need no check of their own.
void UIMiniBP::SetScroll(float p) {
    if (engine::ScrollRect* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(std::clamp(p, 0.0f, 1.0f));
}

float UIMiniBP::Scroll() const {
    engine::ScrollRect* s = scrollRect.Get();
    return s ? s->verticalNormalizedPosition() : 0;
}

// Ties the bar to the scroll position. An empty or full pass has a fixed bar, so it leaves without
// a listener; in between, the visible part of the fill changes with the scroll and the bar is
// recomputed on each move.
void UIMiniBP::refreshSliderValue() {
    MiniBPManager& m = Manager();
    engine::ScrollRect* s = scrollRect.Get();
    // Cleared before the early returns, so a pass that has just reached the maximum is not drawn
    // by a listener from when it was partly filled.
    if (s) s->onValueChanged.RemoveAllListeners();
    if (m.TokenCount() >= m.MaxTokenCount()) {
        SetBar(1);
        return;
    }
    if (m.TokenCount() == 0) {
        SetBar(0);
        return;
    }
    SetBar(Bar(sliderFillReallyHeight, Scroll()));
    if (s) s->onValueChanged.AddListener(this, [this](engine::Vec2 v) { SetBar(Bar(sliderFillReallyHeight, v.y)); });
}

// First opening: the list scrolls from bottom to top while the rows pop up one after another, then
// returns to stage 1. The buttons stay disabled until the end.
engine::Routine UIMiniBP::playGuideAnimation() {
    SetButtonsUsable(false);
    SetScroll(0);
    // Scales the inner content and not the row itself, so the row keeps its place in the list.
    for (MiniBP_ProgressItem* row : progressItems) SetScale(row->content.Get(), 0);
    if (MiniBP_ProgressItem* final = FinalItem()) SetScale(final->content.Get(), 0);
    co_await engine::WaitSeconds(0.2f);
    const float T = 1.0f;
    // Time between two rows; the one added stands for the final row. Nine scrolling rows and the
    // final one give 0.1 seconds each, so the last pops up as the one-second scroll reaches the
    // top.
    const float d = T / static_cast<float>(progressItems.size() + 1);
    engine::Tweens::Float(0, 1, T, [this](float p) { SetScroll(p); });
    std::vector<engine::GameObject*> contents;
    for (MiniBP_ProgressItem* row : progressItems) contents.push_back(row->content.Get());
    if (MiniBP_ProgressItem* final = FinalItem()) contents.push_back(final->content.Get());
    for (engine::GameObject* c : contents) {
        Play(AudioName::MiniBP_PopupShow_Beach);
        // Each pop lasts three steps, so about three rows grow at the same time and the movement
        // looks continuous.
        if (c) engine::Tweens::Scale(c, 1.0f, 3 * d).SetEase(engine::Ease::OutBack);
        co_await engine::WaitSeconds(d);
    }
    Play(AudioName::MiniBP_PopupShowUp);
    // Records the current fill as already shown, so the next ordinary opening does not climb over
    // it again.
    SetLastSliderFillReallyHeight(sliderFillReallyHeight);
    co_await engine::WaitSeconds(0.5f);
    engine::Tweens::Float(Scroll(), 0, T * 0.5f, [this](float p) { SetScroll(p); });
    co_await engine::WaitSeconds(T * 0.5f);
    SetButtonsUsable(true);
}

// Ordinary opening: scrolls to the row that matters and, if the fill has grown since the last
// time, lets the bar climb from the old height to the new one and pops up the claim buttons it
// passes.
engine::Routine UIMiniBP::setScrollViewContentPosition() {
    using S = MiniBP_ProgressItemState;
    const float h = progressItemHeight;
    initData();
    SetScroll(0);
    MiniBPManager& m = Manager();
    const float H = scrollRectContantHeight, V = scrollRectHeight;
    // The distance the list can scroll, used as a divisor below. When the content fits into the
    // view it becomes 1, so nothing divides by zero or turns negative.
    const float span = H - V > 0 ? H - V : 1;
    std::vector<S> states;
    for (MiniBP_ProgressItem* row : progressItems) states.push_back(row->GetItemState());
    const int focus = MiniBPFocusRow(states, m.IsPayedForReward());
    // Where the list comes to rest, with the focus row at the lower edge. Row 3 at height 200 with
    // a span of 1000 gives 600 / 1000 = 0.6. A negative focus means no such row and rests at the
    // bottom; the cap stops high rows at the top.
    const float rest = focus < 0 ? 0 : std::min(h * static_cast<float>(focus) / span, 1.0f);
    SetScroll(rest);
    const float S0 = lastSliderFillReallyHeight();
    const float F = sliderFillReallyHeight;
    SetBar(Bar(S0, rest));
    MiniBP_ProgressItem* final = FinalItem();
    // Compares whole hundredths because the stored height lost its digits below a thousandth:
    // 1.2345 against a stored 1.234 is 123 against 123, so no climb. A plain comparison would see
    // growth. The test on H protects the division that follows.
    if (std::trunc(S0 * 100) < std::trunc(F * 100) && H > 0) {
        // Speed is constant at three seconds for the whole content height: a growth of 600 in a
        // content of 1800 takes one second.
        const float D = (F - S0) / H * 3;
        std::vector<MiniBP_ProgressItem*> fresh;
        for (size_t i = 0; i < progressItems.size(); ++i) {
            const float middle = static_cast<float>(i) * h + h * 0.5f;
            // Keeps the complete rows whose middle lies above the old height, the ones reached
            // since the last showing. Rows that were complete before keep their button visible.
            if (progressItems[i]->GetItemState() == S::Complete && middle > S0) fresh.push_back(progressItems[i]);
        }
        const bool finalComplete = final && final->GetItemState() == S::Complete;
        if (finalComplete) {
            // Hides the button and the fill now, so that both can appear at the end of the climb.
            final->PrepareShowCompleteAnimation();
            final->PrepareShowFinallyFillAnimation();
        }
        for (MiniBP_ProgressItem* row : fresh) row->PrepareShowCompleteAnimation();
        // With new rows the view starts with the old height 2.5 rows above its lower edge: height
        // 900, rows of 200 and a span of 1000 give (900 - 500) / 1000 = 0.4. Without them it
        // starts at the top for a complete final row, otherwise half a row below the old height.
        float start = fresh.empty() ? (finalComplete ? 1.0f : std::clamp((S0 - 0.5f * h) / span, 0.0f, 1.0f))
                                    : std::clamp((S0 - 2.5f * h) / span, 0.0f, 1.0f);
        SetScroll(start);
        SetBar(Bar(S0, start));
        co_await engine::WaitSeconds(0.5f);
        int c = MiniBPFirstCheckpoint(S0, h);
        const int whole = static_cast<int>(h);
        const int half = static_cast<int>(h / 2);
        float elapsed = 0;
        while (elapsed < D) {
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
            // The min stops the last frame from overshooting, so x ends exactly at the new height
            // however long that frame took.
            const float x = S0 + (F - S0) * std::min(elapsed / D, 1.0f);
            // Scrolls along with the tip of the fill once it is more than 2.5 rows up, and just
            // while new rows are left to show. After the last one the list stands still.
            if (!fresh.empty() && x > 2.5f * h) SetScroll(std::clamp((x - 2.5f * h) / span, 0.0f, 1.0f));
            SetBar(Bar(x, finalComplete && fresh.empty() ? 1.0f : Scroll()));
            if (!fresh.empty() && x >= static_cast<float>(c) && whole > 0) {
                // Turns a checkpoint into a row number: with rows of 200, checkpoint 500 gives
                // (500 - 100) / 200 = 2, the row whose middle is at 500. An index past the end
                // searches for null and finds nothing.
                const size_t index = static_cast<size_t>((c - half) / whole);
                auto it = std::find(fresh.begin(), fresh.end(), index < progressItems.size() ? progressItems[index] : nullptr);
                if (it != fresh.end()) {
                    (*it)->ShowCompleteAnimation();
                    fresh.erase(it);
                }
                // Moves on by half a row, so a row can be hit twice: 600 also gives row 2. Erasing
                // it from the list after the first hit keeps its animation from playing again.
                c += whole / 2;
            }
        }
        // At most one checkpoint is handled per frame, so slow frames can leave rows behind. They
        // are shown here, as otherwise their buttons would stay at scale 0.
        for (MiniBP_ProgressItem* row : fresh) row->ShowCompleteAnimation();
        // Tested again because the climb waited over many frames, and the final row may have been
        // claimed in the meantime.
        if (finalComplete && final->GetItemState() == S::Complete) {
            final->ShowCompleteAnimation();
            final->ShowFinallyFillAnimation();
        }
        // From here on the bar follows the scroll at the full new height, including during the
        // scroll back below.
        refreshSliderValue();
        co_await engine::WaitSeconds(0.5f);
        // Half the climb time, but at least 0.2 seconds, so that a tiny growth does not make the
        // list jump.
        const float back = std::max(D * 0.5f, 0.2f);
        engine::Tweens::Float(Scroll(), rest, back, [this](float p) { SetScroll(p); });
        co_await engine::WaitSeconds(back);
    } else {
        refreshSliderValue();
    }
    // Stored last: a page closed during the climb keeps the old height and shows the growth again
    // next time.
    SetLastSliderFillReallyHeight(F);
}

// Looks through the scrolling rows first and then at the final one. An unknown stage leaves the
// row null, which FlyRow ignores.
void UIMiniBP::showCollectAnimation(int stage) {
    MiniBP_ProgressItem* row = nullptr;
    for (MiniBP_ProgressItem* r : progressItems) {
        if (r->TargetStage() == stage) {
            row = r;
            break;
        }
    }
    if (!row && FinalItem() && FinalItem()->TargetStage() == stage) row = FinalItem();
    FlyRow(row);
}

void UIMiniBP::FlyRow(MiniBP_ProgressItem* row) {
    if (!row) return;
    // The row raises its event before it changes its own state: the state tells what was taken.
    const bool payed = Manager().IsPayedForReward();
    // A complete row pays the free reward and, on a bought track, the paid one too. A row already
    // Collected can just have paid the paid one, which then starts from its separate view.
    if (row->GetItemState() == MiniBP_ProgressItemState::Complete) {
        playCollectAnimation(row->FreeRewardItem());
        if (payed) playCollectAnimation(row->PaidRewardItem());
    } else if (row->GetItemState() == MiniBP_ProgressItemState::Collected && payed) {
        playCollectAnimation(row->PaidShowRewardItem());
    }
}

// Shows a reward that was already granted: coins use the page manager's gold flight, other items
// fly a copy of their prefab to the play button. Nothing here changes the player's items.
void UIMiniBP::playCollectAnimation(RewardItem* rewardItem) {
    if (!rewardItem) return;
    PageManager* pages = Pages();
    // A reward view without an icon object uses itself as the start of the flight.
    engine::GameObject* icon = rewardItem->GetIconObj() ? rewardItem->GetIconObj() : rewardItem->gameObject();
    const PropLocalData item = rewardItem->PropData;
    if (item.Id == kCoinItemId) {
        // The grant added the coins already: the flight only shows them.
        if (pages) pages->FlyGold(icon->Position(), item.Count, PropFrom::MiniBP, false, true);
    } else if (pages && pages->pageRoot) {
        engine::GameObject* copy = ResourcesManager::Instance()->Instantiate("UI/Prop/" + std::to_string(item.Id), pages->pageRoot.Get(), false);
        engine::GameObject* target = playButton ? playButton->gameObject() : nullptr;
        if (copy && target) {
            // Set in world space first, so that the local position read next is the icon's place
            // within the page root. The target is converted into the same space; mixing the two
            // would send the copy off course.
            copy->SetPosition(icon->Position());
            const engine::Vec3 from = copy->LocalPosition();
            const engine::Vec3 to = pages->pageRoot->InverseTransformPoint(target->Position());
            // Midway and 300 higher, so the path bends upwards instead of running straight.
            const engine::Vec3 mid = (from + to) * 0.5f + engine::Vec3(0, 300, 0);
            const float distance = (to - from).Length();
            // 1.5 seconds per 1000 units: a distance of 800 takes 1.2 seconds. The minimum keeps a
            // copy that starts at the button from having a duration of zero.
            const float duration = std::max(distance * 1.5f / 1000.0f, 0.05f);
            // The flight can outlast the page, so its end works with handles and tests them before
            // touching the button or the copy.
            engine::Handle<engine::GameObject> self(copy), button(target);
            engine::Tweens::LocalPath(copy, {from, mid, to}, duration).SetDelay(0.2f).SetEase(engine::Ease::InOutSine).OnComplete([self, button] {
                if (engine::GameObject* b = button.Get()) {
                    engine::Tweens::PunchScale(b, engine::Vec3(0.2f, 0.2f, 0.2f), 0.5f, 10, 1).OnComplete([button] { SetScale(button.Get(), 1); });
                }
                Play(AudioName::get_prop);
                if (engine::GameObject* s = self.Get()) engine::Destroy(s);
            });
            // Grows to three times its size in the first 40 percent and is back at 1 by 90
            // percent. For a one-second flight that is 0.2 to 0.6 and 0.6 to 1.1 seconds, with
            // arrival at 1.2, so the copy lands at normal size.
            engine::Tweens::Scale(copy, 3.0f, duration * 0.4f).SetDelay(0.2f);
            engine::Tweens::Scale(copy, 1.0f, duration * 0.5f).SetDelay(0.2f + duration * 0.4f);
        } else if (copy) {
            // With no play button to fly to, the copy is removed at once and does not stay on the
            // page root.
            engine::Destroy(copy);
        }
    }
    // Raised for each reward given, also when nothing could fly, because the claim changed the
    // records the entry's red point is counted from.
    EventDispatcher::TriggerEvent<EventKey::E_MiniBPRefreshUI>();
}

// Runs after a purchase, with the reward view of the purchase page as the start of the flight. The
// rows then redraw, as stages already claimed now have a paid reward to take.
void UIMiniBP::payForRewardCallBack(RewardItem* rewardItem) {
    playCollectAnimation(rewardItem);
    MiniBPManager& m = Manager();
    SetShown(buyButton, m.IsPayRewardActive() && !m.IsPayedForReward());
    RefreshRows();
}

// The page's visible state for inspection: the fill with two decimals, bar and scroll with three.
// The final row's entry is left out when there is no such row.
nlohmann::ordered_json UIMiniBP::StateJson() const {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const MiniBP_ProgressItem* row : progressItems) rows.push_back(row->StateJson());
    nlohmann::ordered_json s;
    s["openType"] = static_cast<int>(uiMiniBPParam.openType);
    s["rows"] = rows;
    if (const MiniBP_ProgressItem* final = FinalItem()) s["final"] = final->StateJson();
    s["fill"] = std::round(sliderFillReallyHeight * 100) / 100;
    s["bar"] = std::round(ProgressBarValue() * 1000) / 1000;
    s["scroll"] = std::round(Scroll() * 1000) / 1000;
    s["play"] = playButton && playButton->gameObject()->ActiveSelf();
    s["buy"] = buyButton && buyButton->gameObject()->ActiveSelf();
    s["tokens"] = tokenCountText ? tokenCountText->text() : "";
    return s;
}

// --- The entry ------------------------------------------------------------------------------------------

UIMiniBP_Entry* UIMiniBP_Entry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    // The host is built once. Later calls return the same entry, which keeps lastCount and with it
    // the starting point of the next climb.
    if (auto* entry = host->GetComponent<UIMiniBP_Entry>()) return entry;
    auto* entry = host->AddComponent<UIMiniBP_Entry>();
    entry->Build();
    return entry;
}

void UIMiniBP_Entry::Build() {
    const EntranceHostParts parts = AdoptEntranceHost(gameObject(), kTemplate, kViewName);
    engine::GameObject* view = parts.view;
    Bind(parts.button, this, [this] { OnClickEntry(); });
    collectItemImage = Find<engine::Image>(view, "Icon");
    slider = Find<engine::Slider>(view, "Slider");
    countDown = Find<UICountDown>(view, "CountDown");
    redPoint = FindGo(view, "RedPoint");
    countText = Find<engine::Text>(view, "RedPoint/Count");
    fastSettleModule = Find<FastSettleModule>(view, "FastSettle");
    SetFastSettleModuleAction();
    if (!listening_) {
        // OnDestroy goes through the same four keys. A key added to one list and not to the other
        // would stay registered after the entry is gone.
        for (EventKey key : {EventKey::E_MiniBPRefreshSyncData, EventKey::E_MiniBPRefreshConfigData, EventKey::E_MiniBPRefreshUI,
                             EventKey::E_MiniBPClose}) {
            EventDispatcher::AddEventListener(key, this, &UIMiniBP_Entry::OnRefreshEvent);
        }
        listening_ = true;
    }
}

void UIMiniBP_Entry::OnDestroy() {
    if (!listening_) return;
    for (EventKey key : {EventKey::E_MiniBPRefreshSyncData, EventKey::E_MiniBPRefreshConfigData, EventKey::E_MiniBPRefreshUI,
                         EventKey::E_MiniBPClose}) {
        EventDispatcher::RemoveEventListener(key, this, &UIMiniBP_Entry::OnRefreshEvent);
    }
    listening_ = false;
}

bool UIMiniBP_Entry::HasCollcetProgress() const { return Manager().SucceedNeedFlyCollectItem(); }

int UIMiniBP_Entry::GetCollectNum() { return Manager().LevelOutputTotalCount(); }

int UIMiniBP_Entry::GetMultipleNum() { return Manager().IsPayedForReward() ? 2 : 1; }

std::shared_ptr<engine::Sprite> UIMiniBP_Entry::GetCollectItemIconSprite() { return Manager().GetCollectItemSprite(); }

// Counts for the given number of tokens and not for the manager's current one, so a climb can
// raise the number step by step. At 0 the point is hidden and the old text stays in it.
void UIMiniBP_Entry::DrawRedPoint(int n) {
    const int open = Manager().CheckUncollectedRewardCount(n);
    SetShown(redPoint, open >= 1);
    if (engine::Text* t = countText.Get(); t && open >= 1) t->SetText(std::to_string(open));
}

namespace {

// Position of n tokens within their stage. Start 0 and end 1 stand unless the manager fills in a
// range, so the range is not empty by default.
float EntryBar(int n) {
    MiniBPManager& m = Manager();
    int start = 0, end = 1;
    m.GetStageRewardRange(n, start, end);
    return MiniBPEntryBar(n, m.MaxTokenCount(), start, end);
}

}  // namespace

// Redraws the entry. With immediately it jumps to the current count, with showOldData it keeps the
// last drawn one, and otherwise it climbs there when the count has grown.
void UIMiniBP_Entry::Refresh(bool immediately, bool showOldData) {
    MiniBPManager& m = Manager();
    // With no pass running or settling the entry hides and leaves before lastCount changes.
    if (!m.IsOpening() && !m.IsInSettle()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (!immediately && !showOldData) hasBeginRefreshSucceedProgress_ = true;
    int n = m.TokenCount();
    // The value -1 means nothing was drawn yet, so there is no old count to keep and the current
    // one is used.
    if (showOldData && lastCount != -1) n = lastCount;
    StopRoutine(climb_);
    // A stopped climb never reaches its own last line, so the flag is cleared here.
    climbing_ = false;
    // No climb on the first drawing, when the count did not grow, or on demand. A new pass that
    // starts again at 0 is thus drawn at once.
    if (lastCount == -1 || lastCount >= n || immediately) {
        DrawRedPoint(n);
        // A tween still running from a stopped climb would go on moving the slider away from the
        // value set next.
        bar_.Kill();
        if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(EntryBar(n));
    } else {
        DrawRedPoint(lastCount);
        climb_ = StartRoutine(Climb(lastCount, n));
    }
    // Set to the target before the climb has finished. With 5 drawn and 8 reached, a second
    // refresh during the climb finds 8 against 8 and draws 8 directly instead of starting over.
    lastCount = n;
    if (UICountDown* c = countDown.Get()) {
        if (n < m.MaxTokenCount()) {
            c->Show(m.FinishTime(), nullptr, true);
        } else {
            c->CodeSetEndTimeText(LocalLanguage::Instance()->Item(kCountdownDoneText));
        }
    }
    if (m.IsAtalsVaild()) Themed(collectItemImage.Get(), m.GetEntryIconSprite(), true);
}

// Raises the entry one token at a time at 0.15 seconds each, so three tokens take 0.45 seconds.
// Going token by token lets the bar pass through each stage range instead of sliding straight to
// the last value.
engine::Routine UIMiniBP_Entry::Climb(int from, int to) {
    climbing_ = true;
    for (int c = from; c < to; ++c) {
        const float value = EntryBar(c + 1);
        bar_.Kill();
        if (engine::Slider* s = slider.Get()) {
            // An empty bar is set at once; a tween would slide it visibly backwards.
            if (value == 0) {
                s->SetValueWithoutNotify(0);
            } else {
                bar_ = engine::Tweens::Value(s, value, 0.15f);
            }
        }
        co_await engine::WaitSeconds(0.15f);
        // Drawn after the wait, when the bar has arrived, so the number does not run ahead of it.
        DrawRedPoint(c + 1);
    }
    climbing_ = false;
}

// The icon shakes on each tap. The page opens in its ordinary form while the pass runs and in its
// settle form afterwards; in other states the tap opens nothing.
void UIMiniBP_Entry::OnClickEntry() {
    MiniBPManager& m = Manager();
    engine::Tweens::ShakeScale(gameObject(), 3, engine::Vec3(100, 100, 100), 10, 90, true);
    PageManager* pages = Pages();
    if (!pages) return;
    if (m.IsOpening()) {
        pages->OpenUI("UIMiniBP", UIMiniBPParam{UIMiniBPOpenType::None});
    } else if (m.IsInSettle()) {
        pages->OpenUI("UIMiniBP", UIMiniBPParam{UIMiniBPOpenType::Settle});
    }
}

float UIMiniBP_Entry::BarValue() const {
    const engine::Slider* s = slider.Get();
    return s ? s->value() : 0;
}

// The test for an active point is needed because DrawRedPoint leaves the old number in the text
// when it hides the point.
std::string UIMiniBP_Entry::RedPointText() const {
    const engine::GameObject* point = redPoint.Get();
    const engine::Text* t = countText.Get();
    return point && point->ActiveSelf() && t ? t->text() : "";
}

// --- The guides -----------------------------------------------------------------------------------------

void UIMiniBP_GuideBase::OnAwake() {
    engine::GameObject* root = gameObject();
    maskBtn = Find<engine::Button>(root, "Mask");
    arrowPos = FindGo(root, "Arrow");
    messagePos = FindGo(root, "Message");
    messageText = Find<engine::Text>(root, "Message/Text");
}

// Takes a world position. The arrow goes exactly there, while the message follows just in height
// and needs both rectangles to be found.
void UIMiniBP_GuideBase::PlaceAt(engine::Vec3 target) {
    if (engine::GameObject* a = arrowPos.Get()) a->SetPosition(target);
    engine::GameObject* m = messagePos.Get();
    auto* rect = engine::RectTransform::Of(m);
    auto* page = engine::RectTransform::Of(gameObject());
    if (!rect || !page) return;
    // The message stands below the arrow, across the screen's middle, and never leaves the screen.
    const engine::Vec3 local = gameObject()->InverseTransformPoint(target);
    const float half = page->Height() / 2 - rect->Height() / 2;
    // On a page 1920 high with a message of 300 the limit is 810 either way: a target at -700
    // would put the message at -870, and it stops at -810.
    rect->SetAnchoredPosition(engine::Vec2(0, std::clamp(local.y - 170, -half, half)));
}

// The second text is inserted into the first, so the name of the collection or theme comes from
// the current language as well.
void UIMiniBP_GuideBase::SetMessage(int textId, int parameterTextId) {
    LocalLanguage& texts = *LocalLanguage::Instance();
    if (engine::Text* t = messageText.Get()) t->SetText(CommonMethod::GetText(texts.Item(textId), texts.Item(parameterTextId)));
}

void UIMiniBP_GuideActivityOpen::OnBeginOpen(bool) {
    MiniBPManager& m = Manager();
    // Written on opening and not on the tap, so the guide counts as shown however it ends. The
    // pass page reads this key on a first opening.
    Archive().SetInt(MiniBPManager::kGuideActivityOpenKey, m.ActivityID());
    Bind(maskBtn.Get(), this, [this] { OnMaskTap(); });
    PageManager* pages = PageManager::Instance();
    engine::Vec3 target = pages->GetGuidePos("UIMiniBP_GuideActivityOpen");
    // Over the game menu the target is taken from the success positions, under the name of the
    // reward guide, so both guides point to the same place there.
    if (PageBase* full = pages->GetCurrentFullPage(); full && full->PageName() == "UIGameMenu") {
        target = pages->GetSucceedGuidePos("UIMiniBP_GuideRewardCollect");
    }
    PlaceAt(target);
    SetMessage(70637, m.CollectionNameID());
}

void UIMiniBP_GuideActivityOpen::OnMaskTap() {
    Close();
    // The first-open type is what makes the page play its introduction instead of the climb.
    PageManager::Instance()->OpenUI("UIMiniBP", UIMiniBPParam{UIMiniBPOpenType::FirstOpen});
}

void UIMiniBP_GuideRewardCollect::OnBeginOpen(bool) {
    MiniBPManager& m = Manager();
    // A key of its own, so this guide and the opening guide are remembered separately for each
    // activity.
    Archive().SetInt(MiniBPManager::kGuideRewardCollectKey, m.ActivityID());
    Bind(maskBtn.Get(), this, [this] { OnMaskTap(); });
    PlaceAt(PageManager::Instance()->GetSucceedGuidePos("UIMiniBP_GuideRewardCollect"));
    SetMessage(70638, m.ThemeNameId());
}

void UIMiniBP_GuideRewardCollect::OnMaskTap() {
    Close();
    // Opens the page in its ordinary form, which scrolls to the focus row and climbs, without the
    // introduction.
    PageManager::Instance()->OpenUI("UIMiniBP", UIMiniBPParam{UIMiniBPOpenType::None});
}

// --- The paid-track page --------------------------------------------------------------------------------

void UIMiniBP_PayForReward::OnAwake() {
    engine::GameObject* root = gameObject();
    closeButton = Find<engine::Button>(root, "Panel/CloseBtn");
    payButton = Find<engine::Button>(root, "Panel/PayBtn");
    payButtonText = Find<engine::Text>(root, "Panel/PayBtn/Text");
    rewardText = Find<engine::Text>(root, "Panel/RewardText");
    subtitleText = Find<engine::Text>(root, "Panel/Subtitle");
    collectItemImage = Find<engine::Image>(root, "Panel/Icon");
    rewardItem = Find<RewardItem>(root, "Panel/Reward/Item");
}

// Fills in price, reward and theme anew on each opening, since product and pass may have changed
// since the last one.
void UIMiniBP_PayForReward::OnBeginOpen(bool) {
    MiniBPManager& m = Manager();
    LocalLanguage& texts = *LocalLanguage::Instance();
    // A purchase of an earlier opening that never answered does not block this one.
    isPurchasing = false;
    StopRoutine(timeout_);
    const std::string product = m.RewardProductId();
    // An empty product id is not looked up. Without an offer the button keeps the text it had.
    if (std::optional<ShopOffer> offer = product.empty() ? std::nullopt : ShopApi::Current().ProductOffer(product)) {
        if (engine::Text* t = payButtonText.Get()) t->SetText(offer->priceText);
    }
    const std::vector<PropLocalData> rewards = m.RewardProductRewards();
    if (!rewards.empty()) {
        std::string count = std::to_string(rewards.front().Count);
        // Pads with spaces to three characters, so 50 becomes " 50" and the number takes the same
        // room in the sentence as 100. Just the first reward of the product is shown.
        if (count.size() < 3) count = std::string(3 - count.size(), ' ') + count;
        if (engine::Text* t = rewardText.Get()) t->SetText(CommonMethod::GetText(texts.Item(70635), count));
        if (RewardItem* r = rewardItem.Get()) r->SetData(rewards.front(), true);
    }
    if (engine::Text* t = subtitleText.Get()) t->SetText(texts.Item(m.ThemeNameId()));
    if (m.IsAtalsVaild()) Themed(collectItemImage.Get(), m.GetCollectItemSprite(), true);
    Bind(payButton.Get(), this, [this] { OnClickPay(); });
}

void UIMiniBP_PayForReward::RegisterEvents() { Bind(closeButton.Get(), this, [this] { Close(); }); }

void UIMiniBP_PayForReward::UnregisterEvents() {
    if (engine::Button* b = closeButton.Get()) b->onClick.RemoveAllListeners();
}

// Starts one purchase at a time. The flag is released by the store's answer, by the timeout or by
// opening the page again.
void UIMiniBP_PayForReward::OnClickPay() {
    if (isPurchasing) {
        Log::Error("Can't pay for reward!");
        return;
    }
    MiniBPManager& m = Manager();
    const std::string product = m.RewardProductId();
    isPurchasing = true;
    // The purchase belongs to this pass, also when the store answers after the pass has changed.
    m.BeginPurchase();
    StopRoutine(timeout_);
    timeout_ = StartRoutine(PurchaseTimeout());
    // The store may answer long after the page is gone. The callback holds a handle and the
    // product id, so it does nothing when there is no page left.
    engine::Handle<UIMiniBP_PayForReward> self(this);
    ShopApi& shop = ShopApi::Current();
    shop.SetPurchaseSource(5, 0);
    shop.BuyProduct(product, [self, product](bool granted) {
        if (UIMiniBP_PayForReward* page = self.Get()) page->OnPurchaseDone(granted, product);
    });
}

// Reached for an answer of either kind, also after the timeout. A refusal leaves the page open and
// the button free for another try.
void UIMiniBP_PayForReward::OnPurchaseDone(bool granted, const std::string& product) {
    isPurchasing = false;
    StopRoutine(timeout_);
    if (!granted) return;
    MiniBPManager& m = Manager();
    // The pass may have changed while the store was working. The event concerns the current pass,
    // so it is raised just when the bought product is still the one on offer.
    if (product == m.RewardProductId() && !m.RewardProductRewards().empty()) {
        // Raised before closing, because the pass page starts the reward's flight from this page's
        // reward view.
        EventDispatcher::TriggerEvent<EventKey::E_MiniBP_PayForRewardCallBack>(rewardItem.Get());
        if (isOpen) Close();
    }
}

// Just frees the button when the store stays silent. The purchase itself is not cancelled, and a
// late answer is still handled by OnPurchaseDone.
engine::Routine UIMiniBP_PayForReward::PurchaseTimeout() {
    co_await engine::WaitSeconds(kPurchaseTimeout);
    isPurchasing = false;
}

std::string UIMiniBP_PayForReward::PayButtonText() const {
    const engine::Text* t = payButtonText.Get();
    return t ? t->text() : "";
}

// The page names are the same strings that are passed to OpenUI in this code, so renaming one
// means changing both.
void RegisterMiniBPComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIMiniBP>("UIMiniBP").Base<PageBase>();
    r.Register<UIMiniBP_PayForReward>("UIMiniBP_PayForReward").Base<PageBase>();
    r.Register<UIMiniBP_GuideActivityOpen>("UIMiniBP_GuideActivityOpen").Base<PageBase>();
    r.Register<UIMiniBP_GuideRewardCollect>("UIMiniBP_GuideRewardCollect").Base<PageBase>();
    r.Register<MiniBP_ProgressItem>("MiniBP_ProgressItem");
    r.Register<UIMiniBP_Entry>("UIMiniBP_Entry");
}

}  // namespace lexora
