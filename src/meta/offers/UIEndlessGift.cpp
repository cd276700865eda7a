/*
 * Shows the endless gift chain as a scrolling list of steps and lets the player claim the current
 * one for free, by an advert or by paying. A claim goes through OpenGameReward, which moves the
 * chain on for free and advert steps; for a paid step the shop has already done so.
 * ReopenAfterClaim then sets the manager's OpenUIIsFromGameRewardDone flag and opens the page
 * again. While that flag is set, the buttons stay hidden and the new step is drawn locked, until
 * SetContentPos clears it and plays the unlock.
 */
#include "meta/offers/UIEndlessGift.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "meta/offers/EndlessGiftManager.h"
#include "shop/ShopApi.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UIRewardItem.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// For this prop the reward count is a length in minutes, so it is written as hours and minutes
// instead of a plain number.
constexpr int kTimeLimitProp = 20002;
constexpr int kHoursText = 70217;
constexpr int kMinutesText = 70218;

EndlessGiftManager* Gift() { return EndlessGiftManager::Instance(); }

// Gives an empty handle when the root, the child or the component is missing, so a layout without
// some node still loads; users of the handles test them first.
template <class C>
engine::Handle<C> Find(engine::GameObject* root, const std::string& path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return go ? engine::Handle<C>(go->GetComponent<C>()) : engine::Handle<C>();
}

engine::Handle<engine::GameObject> Node(engine::GameObject* root, const std::string& path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

std::string LanguageText(int id, int value) { return CommonMethod::GetText(LocalLanguage::Instance()->Item(id), value); }

}  // namespace

// --- One step ----------------------------------------------------------------------------------------

void UIEndlessGiftRewardItem::Awake() { BindViews(); }

// Called from both Awake and Init, so Init has its views whichever runs first. Handles already
// bound are kept, and a missing child is looked for again on the next call.
void UIEndlessGiftRewardItem::BindViews() {
    engine::GameObject* root = gameObject();
    if (!DoneGo) DoneGo = Find<engine::Image>(root, "Done");
    if (!GetClow) GetClow = Node(root, "Glow");
    if (!lockIcon) lockIcon = Node(root, "Lock");
    if (!NumberGo) NumberGo = Node(root, "Number");
    if (!numberText) numberText = Find<engine::Text>(root, "Number/Text");
    if (!tipFreeGo) tipFreeGo = Node(root, "FreeTip");
    if (!hasGotGo) hasGotGo = Node(root, "HasGot");
    if (!rewardTemplate) rewardTemplate = Node(root, "Reward");
    if (!multiPropRoot) multiPropRoot = Node(root, "MultiProp");
    if (!arrow) arrow = Find<engine::Image>(root, "Arrow");
    if (!lockAnimator) lockAnimator = Node(root, "Unlock");
}

// Steps are ordered by id: lower than the current id is claimed, higher is locked. Only the
// current step looks at its type, and a free one can be claimed when its progress equals the
// needed amount exactly.
EndlessGiftRewardItemType UIEndlessGiftRewardItem::GetItemShowType(int id) {
    EndlessGiftManager* gift = Gift();
    const int current = gift->EndlessGiftCurrentRewardId();
    if (id < current) return EndlessGiftRewardItemType::HasGot;
    if (id > current) return EndlessGiftRewardItemType::Lock;
    switch (gift->GetRewardType(id)) {
        case EndlessGiftGetRewardType::AD:
        case EndlessGiftGetRewardType::Pay:
            return EndlessGiftRewardItemType::CanGet;
        case EndlessGiftGetRewardType::Free:
            return gift->EndlessGiftCurrentLevelProgress() == gift->GetCurrentRewardNeedTotalLevelProgress()
                       ? EndlessGiftRewardItemType::CanGet
                       : EndlessGiftRewardItemType::Tasking;
        case EndlessGiftGetRewardType::None:
            break;
    }
    return EndlessGiftRewardItemType::None;
}

void UIEndlessGiftRewardItem::Init(int Id) {
    BindViews();
    M_Id = Id;
    frameCount = 0;
    const std::vector<EndlessGiftRewardConfig>& rows = Gift()->GetCurrentUserTagRewardDatas();
    // An index outside the rows leaves the views as they were.
    if (Id < 0 || Id >= static_cast<int>(rows.size())) return;
    const EndlessGiftRewardConfig& row = rows[static_cast<size_t>(Id)];
    // Id is the row's position in the list, while row.ID is the chain's own number, the one
    // compared with the current reward id.
    curItemType = GetItemShowType(row.ID);
    // The real state stays in curItemType and only the drawn state is changed below, so the arrow
    // in Update follows the real one.
    EndlessGiftRewardItemType shown = curItemType;
    // Coming back after a claim, the new current step shows locked until the page plays its unlock.
    if (Gift()->OpenUIIsFromGameRewardDone && row.ID == Gift()->EndlessGiftCurrentRewardId()) shown = EndlessGiftRewardItemType::Lock;
    using T = EndlessGiftRewardItemType;
    SetShown(DoneGo, shown == T::CanGet || shown == T::HasGot);
    // Opacity is put back to full because PlayGradientEffect starts its fade at half and may have
    // left the image partly faded.
    if (engine::Image* done = DoneGo.Get()) {
        engine::Color c = done->color();
        c.a = 1;
        done->SetColor(c);
    }
    SetShown(GetClow, shown == T::CanGet || shown == T::Tasking);
    SetShown(lockIcon, shown == T::Lock);
    SetShown(lockAnimator, false);
    SetShown(NumberGo, true);
    // Positions count from 0 and the label from 1, so position 2 shows "3".
    if (engine::Text* number = numberText.Get()) number->SetText(std::to_string(Id + 1));
    SetShown(tipFreeGo, EndlessGiftManager::TypeOf(row) == EndlessGiftGetRewardType::Free && shown != T::HasGot);
    SetShown(hasGotGo, shown == T::HasGot);
    CreateProp(row);
}

void UIEndlessGiftRewardItem::ItemUpdate(int Id) { Init(Id); }

// A part that is zero is left out: 90 gives one hour and 30 minutes, 120 gives two hours only, and
// 0 gives an empty text.
std::string UIEndlessGiftRewardItem::SetTimeLimitPropTime(int n) {
    std::string text;
    if (n >= 60) text += LanguageText(kHoursText, n / 60);
    if (n % 60 >= 1) text += LanguageText(kMinutesText, n % 60);
    return text;
}

// One reward is shown in the template view itself; two or more are shown as scaled copies of it
// under the multi root.
void UIEndlessGiftRewardItem::CreateProp(const EndlessGiftRewardConfig& row) {
    const std::vector<PropLocalData> rewards = EndlessGiftManager::GetRewardPropIdAndPropCount(row);
    engine::GameObject* single = rewardTemplate.Get();
    engine::GameObject* multi = multiPropRoot.Get();
    auto fill = [](engine::GameObject* view, const PropLocalData& reward) {
        UIRewardItem* item = view ? view->GetComponent<UIRewardItem>() : nullptr;
        if (!item) return;
        // Each copy shows through its own children.
        item->mIcon = Find<engine::Image>(view, "UIProp");
        item->mCountText = Find<engine::Text>(view, "PropCount");
        item->Show(reward.Id, reward.Count);
        if (engine::Text* count = item->mCountText.Get(); count && reward.Id == kTimeLimitProp) {
            count->SetText(SetTimeLimitPropTime(reward.Count));
        }
    };
    if (rewards.size() <= 1) {
        SetShown(multi, false);
        SetShown(single, !rewards.empty());
        if (!rewards.empty()) fill(single, rewards.front());
        return;
    }
    SetShown(multi, true);
    if (multi) {
        // Init runs again on the same view, so earlier copies are removed first, or the rewards
        // would pile up. Children are collected into a list before any is destroyed.
        const std::vector<engine::GameObject*> old = multi->Children();
        for (size_t i = old.size(); i-- > 0;) engine::Destroy(old[i]);
        for (const PropLocalData& reward : rewards) {
            engine::GameObject* copy = single ? engine::Instantiate(single, multi) : nullptr;
            if (!copy) continue;
            // The template may be inactive from an earlier run of this method, and its copy would
            // then be inactive too.
            copy->SetActive(true);
            copy->SetLocalScale(multiPropScale);
            fill(copy, reward);
        }
    }
    SetShown(single, false);
}

void UIEndlessGiftRewardItem::Update() {
    // The arrow is left alone for two frames after each Init and then set on every frame: full
    // opacity for a claimed or claimable step, about half for the others.
    if (frameCount < 2) {
        ++frameCount;
        return;
    }
    if (engine::Image* image = arrow.Get()) {
        engine::Color c = image->color();
        c.a = (curItemType == EndlessGiftRewardItemType::CanGet || curItemType == EndlessGiftRewardItemType::HasGot) ? 1.0f : 128.0f / 255.0f;
        image->SetColor(c);
    }
}

// Fades the done image from half to full opacity over the given time and then runs the callback,
// which the page uses to show the claim button and redraw the step.
void UIEndlessGiftRewardItem::PlayGradientEffect(float time, std::function<void()> callback) {
    engine::Image* done = DoneGo.Get();
    if (!done) return;
    done->gameObject()->SetActive(true);
    engine::Color c = done->color();
    c.a = 0.5f;
    done->SetColor(c);
    engine::Tweens::Fade(done, 1, time).OnComplete(std::move(callback));
}

void UIEndlessGiftRewardItem::PlayUnlockAni() {
    SetShown(lockIcon, false);
    SetShown(lockAnimator, true);
    AudioManager::Instance()->PlaySound(AudioName::victory_point);
}

// --- The page ------------------------------------------------------------------------------------------

void UIEndlessGift::OnAwake() {
    engine::GameObject* root = gameObject();
    slider = Find<engine::Slider>(root, "Panel/Bottom/Slider");
    sliderCount = Find<engine::Text>(root, "Panel/Bottom/Slider/Count");
    freeBtn = Find<engine::Button>(root, "Panel/Bottom/FreeBtn");
    adBtn = Find<engine::Button>(root, "Panel/Bottom/AdBtn");
    payBtn = Find<engine::Button>(root, "Panel/Bottom/PayBtn");
    priceText = Find<engine::Text>(root, "Panel/Bottom/PayBtn/Price");
    closeBtn = Find<engine::Button>(root, "Panel/CloseBtn");
    stepTemplate = Node(root, "Panel/Scroll/Step");
    contentRt = Find<engine::RectTransform>(root, "Panel/Scroll/Viewport/Content");
    scrollMovePro = Find<ScrollMovePro>(root, "Panel/Scroll");
    if (engine::GameObject* time = root->FindChild("Panel/Time")) {
        timeLimit = time->GetComponent<UICountDown>();
        // When the time node has no countdown, one is added and given the node's own text to write
        // to.
        if (!timeLimit) {
            timeLimit = time->AddComponent<UICountDown>();
            timeLimit->timeText = time->GetComponent<engine::Text>();
        }
    }
    // The button callbacks hold a handle instead of the bare pointer, so a call after the page is
    // destroyed does nothing.
    engine::Handle<UIEndlessGift> self(this);
    if (engine::Button* b = freeBtn.Get()) b->onClick.AddListener(this, [self] { if (self) self->ClickFreeBtn(); });
    if (engine::Button* b = adBtn.Get()) b->onClick.AddListener(this, [self] { if (self) self->ClickAdBtn(); });
    if (engine::Button* b = payBtn.Get()) b->onClick.AddListener(this, [self] { if (self) self->ClickPayBtn(); });
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [self] { if (self) self->Close(); });
}

void UIEndlessGift::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    isPurchasing = false;
    const float spacing = scrollMovePro ? scrollMovePro->P_Spacing.y : 0;
    engine::RectTransform* step = stepTemplate ? stepTemplate->GetComponent<engine::RectTransform>() : nullptr;
    // Kept negative, as a downward step: a row 180 high with spacing 20 gives -200. SetContentPos
    // flips the sign to get the row pitch.
    offsetY = -((step ? step->Height() : 0) + spacing);
    OnUpdateUI();
    // The flag keeps the advert listener registered once however often the page opens; with two
    // registrations, one watched video would be handled twice. OnBeginClose removes it and clears
    // the flag.
    if (!listening_) {
        listening_ = true;
        EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &UIEndlessGift::OnADVideoWatched);
    }
}

void UIEndlessGift::OnReopen() {
    // Opened again over itself after a claim's reward page: the list shows the step just unlocked.
    isPurchasing = false;
    OnUpdateUI();
}

void UIEndlessGift::OnBeginClose() {
    PageBase::OnBeginClose();
    if (listening_) {
        listening_ = false;
        EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIEndlessGift::OnADVideoWatched);
    }
}

void UIEndlessGift::OnUpdateUI() {
    // After a claim all claim controls stay hidden until the unlock has played;
    // PlayWillUnlockItemGradientEffect brings the right one back.
    if (Gift()->OpenUIIsFromGameRewardDone) {
        SetShown(slider, false);
        SetShown(freeBtn, false);
        SetShown(adBtn, false);
        SetShown(payBtn, false);
    } else {
        SetGetRewardBtnActive();
    }
    SetRewardList();
    SetTimeLimit();
    // Started last, because the routine clears the flag that the buttons above and the list's
    // steps read while they are set up.
    StartRoutine(SetContentPos());
}

// Takes the last two digits of the id as a position counted from 1, so 103 gives 3, the row at
// list position 2.
int UIEndlessGift::GetCurrentRewardItemIndex() const { return Gift()->EndlessGiftCurrentRewardId() % 100; }

void UIEndlessGift::SetGetRewardBtnActive() {
    EndlessGiftManager* gift = Gift();
    std::optional<EndlessGiftRewardConfig> row = gift->GetCurrentRewardData();
    // With no current row the type is None, which hides every button and the slider.
    const EndlessGiftGetRewardType type = row ? EndlessGiftManager::TypeOf(*row) : EndlessGiftGetRewardType::None;
    SetShown(payBtn, type == EndlessGiftGetRewardType::Pay);
    SetShown(adBtn, type == EndlessGiftGetRewardType::AD);
    SetShown(freeBtn, type == EndlessGiftGetRewardType::Free);
    SetShown(slider, type == EndlessGiftGetRewardType::Free);
    if (type == EndlessGiftGetRewardType::Pay) {
        std::optional<ShopOffer> offer = ShopApi::Current().ProductOffer(row->purchase);
        // A bare "$" fills the price while the shop has no offer for the product.
        if (engine::Text* price = priceText.Get()) price->SetText(offer ? offer->priceText : "$");
    } else if (type == EndlessGiftGetRewardType::Free) {
        const int p = gift->EndlessGiftCurrentLevelProgress(), t = row->level;
        // With 3 of 5 levels done the bar stands at 0.6 and the text reads "3/5". The check on t
        // avoids a division by zero.
        if (engine::Slider* bar = slider.Get()) bar->SetValue(t > 0 ? static_cast<float>(p) / static_cast<float>(t) : 0.0f);
        if (engine::Text* count = sliderCount.Get()) count->SetText(std::to_string(p) + "/" + std::to_string(t));
        if (engine::Button* button = freeBtn.Get()) {
            // The same equality as in GetItemShowType and ClickFreeBtn; the three must agree, or
            // the button and the step would show different states.
            button->SetInteractable(p == t);
            if (engine::Image* image = button->gameObject()->GetComponent<engine::Image>()) {
                engine::Color c = image->color();
                c.a = p == t ? 1.0f : 0.5f;
                image->SetColor(c);
            }
        }
    }
}

void UIEndlessGift::SetRewardList() {
    ScrollMovePro* list = scrollMovePro.Get();
    const int count = static_cast<int>(Gift()->GetCurrentUserTagRewardDatas().size());
    // Starts the list at the current step: id 103 gives position 2. The lower bound covers an id
    // whose last two digits are 00.
    if (list) list->Init(count, {}, std::max(0, GetCurrentRewardItemIndex() - 1));
    SetShown(stepTemplate, false);
}

void UIEndlessGift::SetTimeLimit() {
    UICountDown* countDown = timeLimit.Get();
    if (!countDown) return;
    engine::Handle<UIEndlessGift> self(this);
    // The page closes itself when the window's end is reached.
    countDown->Show(Gift()->EndFinishTime(), [self] { if (self) self->Close(); }, true);
}

// Places the list at the current step and, after a claim, plays the unlock: wait, unlock
// animation, scroll by one row together with the fade, then the button. The flag is read once at
// the start, as it is cleared halfway.
engine::Routine UIEndlessGift::SetContentPos() {
    const bool reopened = Gift()->OpenUIIsFromGameRewardDone;
    // With current id 103, a plain open has index 3 and puts position 2 at the top. After a claim
    // index is 2, the position of the newly unlocked step, and the list starts one row earlier, on
    // the step just claimed.
    const int index = GetCurrentRewardItemIndex() - (reopened ? 1 : 0);
    engine::RectTransform* content = contentRt.Get();
    engine::RectTransform* view = scrollMovePro && scrollMovePro->P_ScrollRect ? scrollMovePro->P_ScrollRect->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // The content moves up by one row per step (positions grow downward the list), and stops where the
    // list's end meets the view's.
    const float pitch = -offsetY;
    // Never negative, so a list shorter than its view stays at the top. Content 1400 high in a
    // view of 600 can move by 800.
    const float limit = content && view ? std::max(0.0f, content->Height() - view->Height()) : 0.0f;
    if (content) content->SetAnchoredPosition({content->AnchoredPosition().x, std::min(limit, pitch * static_cast<float>(std::max(0, index - 1)))});
    if (!reopened) {
        co_await engine::NextFrame();
        co_return;
    }
    PageManager::Instance()->SetTransparentShadowActive(true);
    // Cleared before the first wait, so the next open is a plain one and the redraw at the end of
    // the fade shows the step's real state.
    Gift()->OpenUIIsFromGameRewardDone = false;
    co_await engine::WaitSeconds(waitToPlayAniTime);
    willUnlockItem = nullptr;
    if (ScrollMovePro* list = scrollMovePro.Get()) {
        // Looks only through the views the list holds now. If the step is not among them the
        // handle stays empty and the unlock animation is skipped.
        for (const auto& item : list->Items()) {
            auto* view = dynamic_cast<UIEndlessGiftRewardItem*>(item.Get());
            if (view && view->M_Id == index) willUnlockItem = engine::Handle<UIEndlessGiftRewardItem>(view);
        }
    }
    if (UIEndlessGiftRewardItem* item = willUnlockItem.Get()) item->PlayUnlockAni();
    co_await engine::WaitSeconds(unlockTime);
    const float target = pitch * static_cast<float>(index);
    engine::Handle<UIEndlessGift> self(this);
    // The content is fetched again because it may have been destroyed during the waits. A target
    // past the limit cannot be scrolled to, so the list stays where it is and the fade starts at
    // once.
    if ((content = contentRt.Get()) && target <= limit) {
        engine::Tweens::AnchorPos(content, {content->AnchoredPosition().x, target}, ScrollViewItemMoveTime).SetDelay(0.2f);
        // Delayed as long as the scroll, so that the move and the fade run together.
        engine::Tweens::DelayedCall(0.2f, [self, index] { if (self) self->PlayWillUnlockItemGradientEffect(index); });
    } else {
        PlayWillUnlockItemGradientEffect(index);
    }
    // Covers the delay and the move of the scrolling case, so the shade is not lifted in the
    // middle of the scroll.
    co_await engine::WaitSeconds(ScrollViewItemMoveTime + 0.2f);
    PageManager::Instance()->SetTransparentShadowActive(false);
    co_await engine::NextFrame();
}

void UIEndlessGift::PlayWillUnlockItemGradientEffect(int index) {
    UIEndlessGiftRewardItem* item = willUnlockItem.Get();
    // Without a view to fade, the claim controls are shown straight away; otherwise they would
    // stay hidden after the claim.
    if (!item) {
        SetGetRewardBtnActive();
        return;
    }
    engine::Handle<UIEndlessGift> self(this);
    engine::Handle<UIEndlessGiftRewardItem> unlocked(item);
    item->PlayGradientEffect(ScrollViewItemMoveTime, [self, unlocked, index] {
        // The page and the step view are checked separately, as either may be gone when the fade
        // ends.
        if (UIEndlessGift* page = self.Get()) page->SetGetRewardBtnActive();
        if (UIEndlessGiftRewardItem* view = unlocked.Get()) view->ItemUpdate(index);
    });
}

// --- Claims ----------------------------------------------------------------------------------------------

bool UIEndlessGift::OpenGameReward(const EndlessGiftRewardConfig& row, bool isFromPayCallback) {
    GameRewardParam param(EndlessGiftManager::GetRewardPropIdAndPropCount(row), PropFrom::Endlessgift, 0);
    if (isFromPayCallback) {
        // The shop granted the items and moved the chain on in the same writes.
        return WordGameApi::Current().GameRewards(param, [] { UIEndlessGift::ReopenAfterClaim(); }, true, false);
    }
    // The move and the grant reach the archive together: a kill leaves both or neither.
    SQLite3Batch writes(DataManager::Instance()->LocalSQLite3Operate.get());
    if (!WordGameApi::Current().GameRewards(param, [] { UIEndlessGift::ReopenAfterClaim(); }, false, false)) {
        Log::Error("EndlessGift: no play page to grant step " + std::to_string(row.ID) + "; the chain stays");
        return false;
    }
    EndlessGiftManager* gift = Gift();
    // Step 103 makes 104 the current one. Progress goes back to 0 only after a free step, the one
    // type that is measured by it.
    gift->SetEndlessGiftCurrentRewardId(row.ID + 1);
    if (EndlessGiftManager::TypeOf(row) == EndlessGiftGetRewardType::Free) gift->SetEndlessGiftCurrentLevelProgress(0);
    return true;
}

// Static, as it runs from the reward's callback, when the page that made the claim may no longer
// exist. It opens nothing when the board is on its success state or the chain has no step left.
void UIEndlessGift::ReopenAfterClaim() {
    if (WordGameApi::Current().BoardOnSucceed() || Gift()->IsCompleted()) return;
    CommonMethod::DoAfterTime(0.2f, [] {
        // Must be set before OpenUI, because the page reads it while it builds its buttons and
        // list.
        EndlessGiftManager::Instance()->OpenUIIsFromGameRewardDone = true;
        PageManager::Instance()->OpenUI(kPageName);
    });
}

void UIEndlessGift::ClickFreeBtn() {
    EndlessGiftManager* gift = Gift();
    std::optional<EndlessGiftRewardConfig> row = gift->GetCurrentRewardData();
    if (!row || EndlessGiftManager::TypeOf(*row) != EndlessGiftGetRewardType::Free) return;
    // Checked again here even though the button is disabled below the target. After a claim the
    // row read here is already the next one, so a second click is judged by that step's own type
    // and progress.
    if (gift->EndlessGiftCurrentLevelProgress() != row->level) return;
    OpenGameReward(*row, false);
}

// Only starts the video; the reward is claimed in OnADVideoWatched, once the reward event arrives.
void UIEndlessGift::ClickAdBtn() {
    AdvertsApi& adverts = AdvertsApi::Current();
    adverts.AdAction("endlessgift", "click");
    if (adverts.IsRewardedVideoReady()) {
        adverts.ShowRewardVideo(AdAddress::endlessgift);
    } else {
        Toast::Instance()->ShowMessage(ConfigData::AD_LOAD_FAILED, 2.5f);
    }
}

void UIEndlessGift::OnADVideoWatched(AdAddress address) {
    // The event is shared by all rewarded videos, so those of other places are ignored. The
    // current step must also still be an advert step when the event arrives.
    if (address != AdAddress::endlessgift) return;
    std::optional<EndlessGiftRewardConfig> row = Gift()->GetCurrentRewardData();
    if (!row || EndlessGiftManager::TypeOf(*row) != EndlessGiftGetRewardType::AD) return;
    OpenGameReward(*row, false);
}

void UIEndlessGift::ClickPayBtn() {
    // One purchase at a time: a second click before the shop answers is ignored.
    if (isPurchasing) return;
    EndlessGiftManager* gift = Gift();
    std::optional<EndlessGiftRewardConfig> row = gift->GetCurrentRewardData();
    if (!row || EndlessGiftManager::TypeOf(*row) != EndlessGiftGetRewardType::Pay) return;
    isPurchasing = true;
    // Remembered because the chain has moved past this step by the time a grant is reported, so
    // the current row would then be the wrong one to show.
    boughtStep_ = row;
    // Registered with the manager before the shop is called, so that a grant arriving at any point
    // after that finds the started step.
    gift->BeginPurchase(row->ID);
    engine::Handle<UIEndlessGift> self(this);
    ShopApi::Current().BuyProduct(row->purchase, [self](bool granted) {
        // If the page is gone, a failed purchase is still cancelled in the manager. A granted one
        // needs nothing more here, since the shop has already given the items.
        if (UIEndlessGift* page = self.Get()) {
            page->BuyFinishCallback(granted);
        } else if (!granted) {
            EndlessGiftManager::Instance()->CancelPurchase();
        }
    });
}

void UIEndlessGift::BuyFinishCallback(bool granted) {
    isPurchasing = false;
    if (!granted) {
        Log::Error("BuyFinishCallback is null");
        Gift()->CancelPurchase();
        return;
    }
    // Shows the remembered step's reward with the pay flag set, which skips the chain move in
    // OpenGameReward.
    if (boughtStep_) OpenGameReward(*boughtStep_, true);
    boughtStep_.reset();
}

}  // namespace lexora

namespace lexora {

// Names the one claim button that is switched on. The text is empty while the unlock plays after a
// claim, and when there is no step to claim.
std::string UIEndlessGift::ShownButton() const {
    auto shown = [](const engine::Handle<engine::Button>& b) { return b && b->gameObject()->ActiveSelf(); };
    if (shown(freeBtn)) return "free";
    if (shown(adBtn)) return "ad";
    if (shown(payBtn)) return "pay";
    return "";
}

std::string UIEndlessGift::ProgressText() const { return sliderCount ? sliderCount->text() : ""; }

std::string UIEndlessGift::PriceText() const { return priceText ? priceText->text() : ""; }

// Tells whether the free button accepts clicks, not whether it is shown; ShownButton answers that.
bool UIEndlessGift::FreeButtonEnabled() const { return freeBtn && freeBtn->IsInteractable(); }

}  // namespace lexora
