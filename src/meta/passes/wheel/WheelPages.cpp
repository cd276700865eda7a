/*
 * Runs the wheel's pages: the wheel itself, its announcement, the offer of the missing chips and
 * the entrance button. Draws, counters and box claims are decided by the manager, and the code
 * here plays their results. A tap on the spin button leads to SpinTask, which draws first, then
 * turns the wheel to the slot already decided, shows the reward page, and moves the chip slider
 * and the box bar, in that order. The long steps are coroutines started on PageManager, so they
 * can outlive the page; they hold engine handles and test them again after waiting.
 */
#include "meta/passes/wheel/WheelPages.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "meta/passes/wheel/UIProgressRewards.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EntranceHost.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "ui/framework/widgets/UIGifPlayer.h"

namespace lexora {

namespace {

WheelManager& Manager() { return *WheelManager::Instance(); }

// Ids of format texts, whose arguments go in a fixed order: the free label takes the spin count,
// the level label the levels passed and then the levels needed, the rules text the levels needed
// and then the price of a spin.
constexpr int kFreeLabel = 70280;
constexpr int kLevelLabel = 70281;
constexpr int kRulesText = 70283;
constexpr const char* kRewardItemTemplate = "UI/RewardPopup/RewardItem";
constexpr const char* kAdFailed = "Failed to load AD, please try again later.";
// The rewarded-video placement of the advert spin ("wheelprocess").
constexpr AdAddress kWheelProcess = static_cast<AdAddress>(15);

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

// Gives an empty handle when the root, the path or the component is missing, so callers test the
// handle instead of the search.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return go ? engine::Handle<T>(go->GetComponent<T>()) : engine::Handle<T>();
}

engine::Handle<engine::GameObject> FindGo(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

// Clears the button's listeners before adding its own, so binding twice still runs the action
// once. A path without a button is skipped silently.
void Bind(engine::GameObject* root, std::string_view path, engine::Object* owner, std::function<void()> action) {
    engine::Handle<engine::Button> button = Find<engine::Button>(root, path);
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(action));
}

bool IsIconWheel() { return Manager().ChipType() == WheelBuyItemType::HeadIconChip; }

// The chip's frame picture into the images, or its head icon into the players; the other display hidden.
void ShowChip(engine::GameObject* frameRoot, std::initializer_list<engine::Image*> frameImages, engine::GameObject* iconRoot,
              std::initializer_list<UIGifPlayer*> iconPlayers) {
    const bool icon = IsIconWheel();
    SetShown(frameRoot, !icon);
    SetShown(iconRoot, icon);
    const int intact = Manager().ChipIntactID();
    if (icon) {
        for (UIGifPlayer* player : iconPlayers) {
            if (player) player->SetDymaticIcon(intact);
        }
        return;
    }
    std::shared_ptr<engine::Sprite> picture = ProfileApi::Current().HeadFramePicture(intact);
    // Without a picture the images keep the sprite they had; the choice between frame and icon
    // display is already made above.
    if (!picture) return;
    for (engine::Image* image : frameImages) {
        if (image) image->SetSprite(picture);
    }
}

// Chips of the wheel's frame or icon: held and needed (no record: 0 of 99 for an icon, 0 of 0 for a frame).
ProfileApi::ChipProgress ChipsOf(bool icon, int intact) {
    std::optional<ProfileApi::ChipProgress> chips = icon ? ProfileApi::Current().HeadIconChips(intact) : ProfileApi::Current().FrameChips(intact);
    if (chips) return *chips;
    // The two defaults act differently: 0 of 99 leaves 99 chips lacking, while 0 of 0 leaves none
    // lacking and makes Init treat the frame as complete.
    return icon ? ProfileApi::ChipProgress{0, 99} : ProfileApi::ChipProgress{0, 0};
}

// Counts the running spins of a page; gone with the routine that holds it, also when it is stopped.
class SpinMark {
public:
    explicit SpinMark(std::function<void(int)> add) : add_(std::move(add)) { add_(1); }
    ~SpinMark() { add_(-1); }
    // A copy would run the destructor's -1 a second time for a single +1 and leave the count too
    // low.
    SpinMark(const SpinMark&) = delete;
    SpinMark& operator=(const SpinMark&) = delete;

private:
    std::function<void(int)> add_;
};

}  // namespace

// --- UIWheelPropItem -------------------------------------------------------------------------------------

void UIWheelPropItem::SetData(const PropLocalData& pPropData) {
    mPropData = PropLocalData(pPropData.Id, pPropData.Count);
    mHasProp = true;
    // The view is made once per slot and reused; later calls only give it new data.
    if (!mView && propRoot) {
        if (engine::GameObject* made = ResourcesManager::Instance()->Instantiate(kRewardItemTemplate, propRoot.Get(), true)) {
            made->SetName("Prop");
            // The prize at the slot's size: neighbouring slots' counts stay apart.
            made->SetLocalScale(engine::Vec3(0.62f, 0.62f, 1));
            mView = engine::Handle<RewardItem>(made->GetComponent<RewardItem>());
        }
    }
    if (RewardItem* view = mView.Get()) view->SetDataWithScale(mPropData, 1.0f, false, false);
    // Hidden first, because a reused slot may have shown the mark for an earlier prize. Only the
    // slot with the featured chip can show it again, once no chip is lacking.
    SetShown(chipCompleteRoot.Get(), false);
    if (mPropData.Id == Manager().ChipID()) SetShown(chipCompleteRoot.Get(), Manager().ChipsLacking() < 1);
}

// Compares the count as well as the id, so two slots with the same item, say 50 and 100 of it, are
// told apart. A slot that never got data matches nothing.
bool UIWheelPropItem::IsMatch(const std::optional<WheelPoolItem>& pWheelPoolItem) const {
    return mHasProp && pWheelPoolItem && pWheelPoolItem->propID == mPropData.Id && pWheelPoolItem->propCount == mPropData.Count;
}

// --- UIWheelChipProgress ---------------------------------------------------------------------------------

bool UIWheelChipProgress::IsIcon() const { return IsIconWheel(); }

int UIWheelChipProgress::Owned() const { return ChipsOf(IsIcon(), mIntactPropID).have; }

int UIWheelChipProgress::Lacking() const {
    const ProfileApi::ChipProgress chips = ChipsOf(IsIcon(), mIntactPropID);
    // Holding more chips than needed counts as lacking none: 12 held of 10 gives 0, not -2.
    return std::max(0, chips.need - chips.have);
}

// Sets the slider at once, without animation, to the chips held now. That value is the starting
// point from which TryAddProgress later detects new chips.
void UIWheelChipProgress::Init() {
    gameObject()->SetActive(true);
    mIntactPropID = Manager().ChipIntactID();
    ShowChip(headFrameRoot.Get(), {headFrameIcon.Get(), headFrameMask.Get(), flyIconHeadFrame.Get()}, headIconRoot.Get(),
             {headIcon.Get(), flyIconHeadIcon.Get()});
    const ProfileApi::ChipProgress chips = ChipsOf(IsIcon(), mIntactPropID);
    if (AnimatedSlider* s = slider.Get()) s->SetProgress(chips.have, chips.need);
    SetShown(completeRoot.Get(), chips.have >= chips.need);
    SetShown(flyObject.Get(), false);
    Completed = chips.have >= chips.need;
    NeedAutoWear = false;
}

// Takes no amount: it compares the chips held with the slider's current target and animates the
// difference. It can therefore be called after any step that might have given chips, and does
// nothing when none came. On completion it only sets NeedAutoWear; the caller must then call
// AutoWear.
engine::Routine UIWheelChipProgress::TryAddProgress() {
    if (Completed) co_return;
    engine::Handle<UIWheelChipProgress> self(this);
    const int owned = Owned();
    AnimatedSlider* s = slider.Get();
    if (!s || owned == s->CurrentTarget()) co_return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Play");
    co_await s->ChangeProgress(owned, static_cast<int>(AudioName::mission_progress));
    // The page can be destroyed while the slider moves, so the members are touched only if this
    // object still exists.
    if (!self) co_return;
    if (Lacking() < 1) {
        Completed = true;
        NeedAutoWear = true;
        SetShown(completeRoot.Get(), true);
    }
}

// Flies a copy of the frame or icon away and puts it on when the flight ends. The copy hangs under
// the page root, because the callers go back to the home screen right after this call and the
// wheel page goes away with its children.
void UIWheelChipProgress::AutoWear() {
    NeedAutoWear = false;
    const bool icon = IsIcon();
    const int intact = mIntactPropID;
    // Captures plain values and not this, since it runs at the end of the flight, when this object
    // may be gone.
    auto wear = [icon, intact] {
        if (icon) {
            ProfileApi::Current().WearHeadIcon(intact);
        } else {
            ProfileApi::Current().WearHeadFrame(intact);
        }
        EventDispatcher::TriggerEvent<EventKey::E_HeadFrameFlyFinish>();
    };
    gameObject()->SetActive(false);
    engine::GameObject* pageRoot = PageManager::Instance() ? PageManager::Instance()->pageRoot.Get() : nullptr;
    engine::GameObject* clone = flyObject && pageRoot ? engine::Instantiate(flyObject.Get(), pageRoot) : nullptr;
    UIFlyObject* fly = clone ? clone->GetComponent<UIFlyObject>() : nullptr;
    // With nothing to fly, the frame or icon is put on at once, so the player gets it even without
    // the animation.
    if (!fly) {
        if (clone) engine::Destroy(clone);
        wear();
        return;
    }
    clone->SetPosition(flyObject->Position());
    clone->SetActive(true);
    // The guard is held by the flight's callback, not by this scope, so input stays locked after
    // the method returns and is released when the flight ends.
    auto lock = std::make_shared<InputLockGuard>();
    engine::Sequence scale = engine::Tweens::NewSequence();
    scale.Append(engine::Tweens::Scale(clone, 2.0f, scaleUpTime)).Append(engine::Tweens::Scale(clone, 1.0f, scaleDownTime));
    scale.SetTarget(clone);
    fly->DoFly(nullptr, [wear, lock]() mutable {
        wear();
        lock.reset();
    });
}

// --- UIWheel ---------------------------------------------------------------------------------------------

void UIWheel::OnAwake() {
    engine::GameObject* root = gameObject();
    if (engine::Button* button = spinButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] { OnClickSpinButton(); });
    }
    Bind(root, "Panel/CloseButton", this, [this] { Close(); });
    Bind(root, "Panel/Chip/FrameBuy", this, [this] { OnclickFrameBuy(); });
}

void UIWheel::OnBeginOpen(bool pIsBack) {
    ReportSink::Current().PutPageshow(1, "Wheel", "", "");
    // Coming back from a page above, only the button is refreshed, as free spins may have changed
    // meanwhile. The slots, the slider and the bar keep their state, which lets OnOpened animate
    // the slider from its old value.
    if (pIsBack) {
        SetButtonText();
        return;
    }
    WheelManager& m = Manager();
    if (engine::Text* tips = tipsText.Get()) tips->SetText(CommonMethod::GetText(Text(kRulesText), m.LevelCountToFree(), m.WheelPrice()));
    // Stops at the shorter of the two lists, so fewer prizes than slots, or the reverse, reads
    // past neither.
    for (size_t i = 0; i < wheelItems.size() && i < m.ShowItems.size(); ++i) {
        if (UIWheelPropItem* slot = wheelItems[i].Get()) slot->SetData(m.ShowItems[i]);
    }
    if (UICountDown* countdown = remainTimeCountdown.Get()) {
        countdown->Show(m.FinishTime(), [] { WheelManager::Instance()->RefreshWheelData(); }, true);
    }
    if (UIWheelChipProgress* chip = chipProgress.Get()) chip->Init();
    if (UIProgressRewards* bar = rewardsProgress.Get()) {
        // The maximum is at least 1, so a wheel without boxes does not give the bar an empty
        // range.
        bar->SetProgress(m.RewardBoxesCurrentProgress, std::max(1, m.RewardBoxMaxCondition), m.RewardBoxes);
        engine::Handle<UIWheel> self(this);
        bar->SetBoxClaimCallback([self](UIProgressRewardsBox& box) {
            if (UIWheel* page = self.Get()) page->OnClaimRewardBox(box);
        });
    }
    SetButtonText();
    SetShown(spinEffect.Get(), false);
}

// On return from another page, chips gained there are played into the slider. On a first opening,
// a box already reached but not yet claimed is tried at once.
void UIWheel::OnOpened(bool pIsBack) {
    if (pIsBack) {
        PageManager::Instance()->StartRoutine(TryGetHeadFrame(engine::Handle<UIWheel>(this)));
    } else if (UIProgressRewards* bar = rewardsProgress.Get()) {
        bar->TryClaimRewardBox();
    }
    AdvertsApi::Current().SetBannerActive(true, "UIWhell.OnOpened");
}

void UIWheel::OnBeginClose() {
    PageBase::OnBeginClose();
    AdvertsApi::Current().SetBannerActive(false, "UIWhell.OnBeginClose");
}

// Picks the label in the order free spin, advert, coins. OnClickSpinButton decides in the same
// order; change both together, or the button will announce one kind of spin and start another.
void UIWheel::SetButtonText() {
    WheelManager& m = Manager();
    SetShown(freeText.Get(), false);
    SetShown(coinText.Get(), false);
    SetShown(adRadioIcon.Get(), false);
    if (m.FreeCount() >= 1) {
        SetShown(freeText.Get(), true);
        if (freeButtonText) freeButtonText->SetText(CommonMethod::GetText(Text(kFreeLabel), m.FreeCount()));
    } else if (m.HadAdVideo()) {
        SetShown(freeText.Get(), true);
        SetShown(adRadioIcon.Get(), true);
        if (freeButtonText) freeButtonText->SetText(CommonMethod::GetText(Text(kFreeLabel), "1"));
    } else {
        SetShown(coinText.Get(), true);
        if (coinCostText) coinCostText->SetText(std::to_string(m.WheelPrice()));
    }
    if (levelAheadText) levelAheadText->SetText(CommonMethod::GetText(Text(kLevelLabel), m.CurrentPassedLevelCount, m.LevelCountToFree()));
}

void UIWheel::OnClickSpinButton() {
    // A tap during a running spin is dropped. Without this a second draw could start while the
    // first one is still being shown.
    if (Spinning()) return;
    WheelManager& m = Manager();
    const bool isFree = m.FreeCount() >= 1;
    if (!isFree) {
        if (m.HadAdVideo()) {
            DoAdRadio();
            return;
        }
        // Checked here for coin spins before the balance is looked at, so a wheel that is no
        // longer open does not lead to the shop. Free spins rely on Spin, which answers none when
        // the wheel is not open.
        if (!m.IsOpenStage()) return;
        // The coins are taken once the prize is drawn; a player without them gets the shop now.
        if (!DataManager::Player) return;
        if (DataManager::Player->GetBalance() < m.WheelPrice()) {
            DataManager::Player->DebitBalance(m.WheelPrice());
            return;
        }
    }
    PageManager::Instance()->StartRoutine(SpinTask(engine::Handle<UIWheel>(this), isFree, false, false, 0));
}

void UIWheel::DoAdRadio() {
    // Registered before the video starts so that its reward event cannot be missed. The flag keeps
    // repeated taps from adding the listener twice.
    if (!mAdListening) {
        EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &UIWheel::OnADVideoWatched);
        mAdListening = true;
    }
    if (AdvertsApi::Current().IsRewardedVideoReady()) {
        AdvertsApi::Current().ShowRewardVideo(kWheelProcess);
        return;
    }
    if (Toast* toast = Toast::CurrentInstance()) toast->ShowMessage(kAdFailed, 2.5f);
    // No video will run, so the listener is taken off again; otherwise the page would still react
    // to a later reward event.
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIWheel::OnADVideoWatched);
    mAdListening = false;
}

// The event carries the placement that was watched, and only the wheel's own one counts. The
// listener is removed first in either case, and the next advert spin registers it again.
void UIWheel::OnADVideoWatched(AdAddress pAdAddress) {
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIWheel::OnADVideoWatched);
    mAdListening = false;
    if (pAdAddress != kWheelProcess) return;
    Manager().AdToAddRemainLevelFreeCount();
    // The advert's reward is a stored free spin, so this second pass through the click takes the
    // free branch and does not ask for another video.
    OnClickSpinButton();
}

void UIWheel::OnclickFrameBuy() { PageManager::Instance()->OpenUI("UIHeadFrameShop"); }

// The box's record and grant are one manager call; the reward page only shows them.
void UIWheel::OnClaimRewardBox(UIProgressRewardsBox& pBox) {
    std::optional<std::vector<PropLocalData>> granted = Manager().ClaimBox(pBox.Index());
    // None means the box is unknown or already claimed, so a repeated claim opens no reward page.
    if (!granted) return;
    GameRewardParam param(*granted, PropFrom::WheelGift, 0);
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", param);
}

// Maps the wheel's rotation to one of eight slots of 45 degrees. An angle of -100 becomes 260, and
// 260 / 45 gives slot 5. The final % 8 covers a tiny negative angle that rounds up to exactly 360
// and would otherwise give slot 8.
int UIWheel::GetCurrentIndex(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360;
    return static_cast<int>(a) / 45 % 8;
}

// Picks a resting angle inside the slot, at least 5 degrees from its edges, so the pointer never
// stops on a border. Slot 2 with 0.5 has the range 95 to 130, giving 112.5, which becomes -247.5;
// GetCurrentIndex turns that back into slot 2. For slots 0 to 7 the result lies between -355 and
// -5.
float UIWheel::StopAngle(int slot, float random01) {
    const float low = 45.0f * slot + 5;
    const float high = 45.0f * (slot + 1) - 5;
    float target = low + (high - low) * std::clamp(random01, 0.0f, 1.0f);
    if (target > 0) target -= 360;
    return target;
}

void UIWheel::SetAngle(float angle) {
    mAngle = angle;
    if (engine::GameObject* w = wheel.Get()) w->SetLocalEulerAngles(engine::Vec3(0, 0, angle));
}

UIWheelPropItem* UIWheel::FindSlot(const std::optional<WheelPoolItem>& item) const {
    for (const auto& slot : wheelItems) {
        if (slot && slot->IsMatch(item)) return slot.Get();
    }
    return nullptr;
}

// One whole spin, from the draw to the progress bars. It is static and takes a handle, so a page
// closed midway loses the animation but not the prize. It calls itself for a re-spin, and the
// inner call then finishes the job, which is why each re-spin branch returns right after it.
engine::Routine UIWheel::SpinTask(engine::Handle<UIWheel> page, bool pIsFree, bool pIsRespin, bool isWelfare, int depth) {
    WheelManager& m = Manager();
    // Nested re-spins each add their own mark, so the count drops back to its starting value only
    // when the outermost call ends.
    SpinMark mark([page](int add) {
        if (UIWheel* p = page.Get()) p->mSpinning += add;
    });
    const int price = m.WheelPrice();
    std::function<bool()> pay;
    // Only the first draw of a coin spin gets a pay function. A re-spin replaces a prize the
    // player has not received, so it must not charge again.
    if (!pIsFree && !pIsRespin) pay = [price] { return DataManager::Player && DataManager::Player->DebitBalance(price); };
    const std::optional<WheelPoolItem> item = m.Spin(pIsFree, pIsRespin, isWelfare, pay);
    if (!item) {
        Log::Error("No match wheelItem!");
        co_return;
    }
    UIWheelPropItem* slot = page ? page->FindSlot(item) : nullptr;
    // A prize no slot paints is still the player's: it is given without the turn.
    if (!slot) Log::Error("No match wheelItem!");
    const int slotIndex = slot ? slot->index : -1;
    // The draw has already used up the free spin, so the label is updated before the wheel turns.
    if (pIsFree && !pIsRespin && page) page->SetButtonText();

    const bool frameChip = WheelManager::IsHeadFrameChip(item->propID);
    const bool iconChip = WheelManager::IsHeadIconChip(item->propID);
    // Bounds the recursion. From kMaxRespinDepth on, the three re-spin tests below are all off,
    // and the item drawn is awarded even if it is a chip no longer needed.
    const bool mayRespin = depth < kMaxRespinDepth;
    if (!mayRespin && (frameChip || iconChip)) Log::Error("UIWheel: re-spins stopped after " + std::to_string(depth));
    // The chip that would complete its frame is held back before the 30th spin of the wheel.
    if (mayRespin && frameChip && m.CurrentTakeAllPoolTimes <= WheelManager::All_POOL_TIME - 1 && WheelManager::ChipsLackingOf(item->propID) <= 1) {
        Log::Debug(CommonMethod::GetText("CurrentTakeAllPoolTimes {0}", m.CurrentTakeAllPoolTimes));
        // Keeps pIsFree, so the final prize is still reported as free or coin, and passes on
        // whether the replaced item was a welfare one.
        co_await SpinTask(page, pIsFree, true, item->isWelfare, depth + 1);
        co_return;
    }
    // During a re-spin, a frame chip that is no longer needed is replaced without a turn. On a
    // first draw it falls through to the animation below and is replaced afterwards.
    if (mayRespin && pIsRespin && frameChip && WheelManager::ChipsLackingOf(item->propID) < 1) {
        co_await SpinTask(page, pIsFree, true, item->isWelfare, depth + 1);
        co_return;
    }
    if (page && slotIndex >= 0) co_await PlaySpinRotateAnimation(page, slotIndex);
    // The wheel has visibly stopped on a chip that is already complete; it now turns again for
    // another prize. Must stay ahead of ShowReward, or the surplus chip would be given too.
    if (mayRespin && (frameChip || iconChip) && WheelManager::ChipsLackingOf(item->propID) < 1) {
        co_await SpinTask(page, pIsFree, true, item->isWelfare, depth + 1);
        co_return;
    }

    bool canDouble = false;
    if (const std::optional<WheelAdRow>& ad = m.AdRow()) {
        // Each pool has its own list of switches, and a welfare item uses the super list whether
        // the spin was free or paid. The item's index picks the entry: with "0,1,0" only index 1
        // can be doubled. An index beyond the list means no doubling.
        const std::string& switches = item->isWelfare ? ad->superPool : (pIsFree ? ad->freePool : ad->coinPool);
        const std::vector<std::string> list = switches.empty() ? std::vector<std::string>{} : CommonMethod::TryParseListString(switches, ',');
        if (item->index >= 0 && item->index < static_cast<int>(list.size()) && CommonMethod::TryParseInt(list[item->index]) != 0) {
            canDouble = true;
            ReportSink::Current().PutPageshow(1, "doublewheel", "", "");
        }
    }
    const PropFrom source = canDouble ? PropFrom::WheelDouble : (pIsFree ? PropFrom::WheelFree : PropFrom::WheelCoin);
    if (page) page->mLastPrize = PropLocalData(item->propID, item->propCount);
    CommonMethod::ShowReward(item->propID, item->propCount, source, canDouble, AdAddress::doublewheel, WheelManager::kOwedPrize);
    // The chip slider below reads the chips held, so it has to wait until the reward page is done
    // with the prize.
    co_await CommonMethod::WaitForRewardPageClose();
    if (CommonMethod::GetItemType(item->propID) == ItemType::HeadIconCoin && page && page->getCoinEffect) {
        page->getCoinEffect->SetTrigger("Effect");
    }

    if (page && page->chipProgress) {
        // A separate handle to the widget, since the page can close during the wait and
        // page->chipProgress could then not be read.
        engine::Handle<UIWheelChipProgress> chip = page->chipProgress;
        {
            // The inner scope releases this lock before AutoWear, which takes a lock of its own
            // for the flight.
            InputLockGuard lock;
            co_await chip->TryAddProgress();
        }
        if (chip && chip->NeedAutoWear) {
            chip->AutoWear();
            PageManager::Instance()->BackToHomeUI();
            // The page is being left, so the box bar's step is not played. Nothing is lost by
            // that: the next opening sets the bar from the manager's RewardBoxesCurrentProgress.
            co_return;
        }
    }
    if (page && page->rewardsProgress) {
        engine::Handle<UIProgressRewards> bar = page->rewardsProgress;
        {
            InputLockGuard lock;
            co_await bar->AddProgress(1);
        }
        if (bar && bar->TryClaimRewardBox()) co_await CommonMethod::WaitForRewardPageClose();
    }
    // A box claimed just above may have contained chips, so the slider is checked a second time.
    // If none came, TryAddProgress returns at once.
    if (page && page->chipProgress) {
        engine::Handle<UIWheelChipProgress> chip = page->chipProgress;
        {
            InputLockGuard lock;
            co_await chip->TryAddProgress();
        }
        if (chip && chip->NeedAutoWear) {
            chip->AutoWear();
            PageManager::Instance()->BackToHomeUI();
        }
    }
}

engine::Routine UIWheel::PlaySpinRotateAnimation(engine::Handle<UIWheel> page, int slotIndex) {
    UIWheel* p = page.Get();
    if (!p) co_return;
    // The resting angle is fixed before the turn starts; the animation only leads to it and has no
    // influence on the prize.
    const float target = StopAngle(slotIndex, engine::Random::Value());
    ++p->mTurns;
    p->mLastSlot = slotIndex;
    SetShown(p->spinEffect.Get(), true);
    // Runs from the current angle to the target minus whole circles, so the turn goes the same way
    // and lasts SPIN_TIME whichever slot is hit.
    engine::Tween turn = engine::Tweens::Float(p->mAngle, target - 360.0f * SPIN_CIRCLE_COUNT, SPIN_TIME, [page](float angle) {
        if (UIWheel* w = page.Get()) w->SetAngle(angle);
    });
    if (!p->spinAnimationCurves.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(p->spinAnimationCurves.size()));
        turn.SetEase(p->spinAnimationCurves[static_cast<size_t>(pick)]);
    } else {
        turn.SetEase(engine::Ease::OutCubic);
    }
    turn.SetTarget(p);
    PageManager::Instance()->StartRoutine(PlaySpinRotateSound(page));
    InputLockGuard lock;
    // Disabled on top of the input lock and enabled again after the wait, which also covers the
    // closing sound.
    if (p->spinButton) p->spinButton->SetInteractable(false);
    co_await engine::WaitSeconds(SPIN_TIME + SPIN_FINISH_SOUND_TIME);
    // The raw pointer taken before the wait may be dangling by now, so it is fetched again from
    // the handle.
    p = page.Get();
    if (!p) co_return;
    if (p->spinButton) p->spinButton->SetInteractable(true);
    // The same position as the end of the tween without the extra circles, so nothing jumps on
    // screen and the stored angle does not grow from spin to spin.
    p->SetAngle(target);
    SetShown(p->spinEffect.Get(), false);
}

// Runs beside the turn and follows the angle it sets: a tick for a change of slot, then the
// closing sound after SPIN_TIME. If the page goes away during the turn, it ends without the
// closing sound.
engine::Routine UIWheel::PlaySpinRotateSound(engine::Handle<UIWheel> page) {
    if (!page) co_return;
    int last = GetCurrentIndex(page->mAngle);
    const float interval = page->SPIN_SOUND_INTERVAL_TIME;
    double lastTick = engine::Time::RealtimeSinceStartup();
    float elapsed = 0;
    while (elapsed < SPIN_TIME) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        if (!page) co_return;
        const int now = GetCurrentIndex(page->mAngle);
        if (now == last) continue;
        last = now;
        const double real = engine::Time::RealtimeSinceStartup();
        // At full speed slots pass faster than ticks should sound. A slot passed too early is
        // still stored as the last one, so it is skipped and not played late.
        if (real - lastTick >= interval) {
            AudioManager::Instance()->PlaySound(AudioName::wheel_spin);
            lastTick = real;
        }
    }
    AudioManager::Instance()->PlaySound(AudioName::wheel_spin_finish);
    co_await engine::WaitSeconds(SPIN_FINISH_SOUND_TIME);
}

// The slider step of SpinTask on its own, for chips gained on a page opened above the wheel, such
// as the frame shop.
engine::Routine UIWheel::TryGetHeadFrame(engine::Handle<UIWheel> page) {
    if (!page || !page->chipProgress) co_return;
    engine::Handle<UIWheelChipProgress> chip = page->chipProgress;
    {
        InputLockGuard lock;
        co_await chip->TryAddProgress();
    }
    if (chip && chip->NeedAutoWear) {
        chip->AutoWear();
        PageManager::Instance()->BackToHomeUI();
    }
}

// --- UIWheelBegin ----------------------------------------------------------------------------------------

void UIWheelBegin::OnAwake() {
    Bind(gameObject(), "Panel/PlayButton", this, [this] { OnclickPlayButton(); });
    Bind(gameObject(), "Panel/CloseButton", this, [this] { Close(); });
}

void UIWheelBegin::OnBeginOpen(bool) {
    WheelManager& m = Manager();
    m.BeginPageShown();
    if (engine::Text* tips = tipsText.Get()) tips->SetText(CommonMethod::GetText(Text(kRulesText), m.LevelCountToFree(), m.WheelPrice()));
    if (UICountDown* countdown = remainTimeCountdown.Get()) {
        engine::Handle<UIWheelBegin> self(this);
        countdown->Show(m.FinishTime(), [self] {
            // The page may already be closed or destroyed when the time runs out, so both are
            // checked first.
            if (self && self->isOpen) self->Close();
        }, true);
    }
    ShowChip(headFrameRoot.Get(), {headFrameIcon.Get()}, headIconRoot.Get(), {headIcon.Get()});
}

void UIWheelBegin::OnclickPlayButton() { PageManager::Instance()->OpenUI("UIWheel"); }

// --- UIWheelBuy ------------------------------------------------------------------------------------------

void UIWheelBuy::OnAwake() {
    Bind(gameObject(), "Panel/BuyButton", this, [this] { OnclickBuyButton(); });
    Bind(gameObject(), "Panel/CloseButton", this, [this] { OnclickCancleButton(); });
}

// Reads the chips lacking afresh, so the cost fits the moment of the call: 3 lacking at 200 coins
// each cost 600. OnclickBuyButton calls it again because the numbers shown at opening may be out
// of date.
void UIWheelBuy::Recompute() {
    WheelManager& m = Manager();
    mBuyChipID = m.ChipID();
    mBuyCount = m.ChipsLacking();
    mCost = mBuyCount * m.ChipPrice();
}

void UIWheelBuy::OnBeginOpen(bool) {
    Recompute();
    ShowChip(headFrameRoot.Get(), {headFrameIcon.Get()}, headIconRoot.Get(), {headIcon.Get()});
    if (engine::Text* price = priceText.Get()) price->SetText(std::to_string(mCost));
}

// The chips still lacking now are what is bought (a second tap after a buy finds none); the coins and
// the chips go in one archive batch and the reward page only shows them.
void UIWheelBuy::OnclickBuyButton() {
    Recompute();
    // Covers both a purchase that is already complete and a calendar that moved on while the page
    // was open. Either one ends like a cancel, and no coins are taken.
    if (mBuyCount < 1 || !Manager().IsBuyHeadFrameChipStage()) {
        Manager().BuyPageShowFinish(false);
        Close();
        return;
    }
    if (!DataManager::Player) return;
    {
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        // Coins first: when they are short the method leaves before any chip is added, and the
        // page stays open.
        if (!DataManager::Player->DebitBalance(mCost)) return;
        CommonMethod::AddItem({.id = mBuyChipID, .count = mBuyCount, .from = PropFrom::WheelEndBuy});
    }
    // Placed after the batch's scope, so a failed debit is not reported as spending.
    AnalyticsApi::Current().PutCoinConsumeNew("WheelEndBuy", mCost);
    GameRewardParam param(mBuyChipID, mBuyCount, PropFrom::WheelEndBuy, 0);
    param.needAddProp = false;
    // The reward page opens above this one, which stays until its close button (closing it now would
    // close the reward page with it).
    PageManager::Instance()->OpenUI("GameReward", param);
    Manager().BuyPageShowFinish(true);
}

void UIWheelBuy::OnclickCancleButton() {
    Manager().BuyPageShowFinish(false);
    Close();
}

// --- UIWheelEntry ----------------------------------------------------------------------------------------

UIWheelEntry* UIWheelEntry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entry = host->GetComponent<UIWheelEntry>()) return entry;
    auto* entry = host->AddComponent<UIWheelEntry>();
    entry->Build();
    return entry;
}

void UIWheelEntry::Build() {
    const EntranceHostParts parts = AdoptEntranceHost(gameObject(), kTemplate, kViewName);
    if (parts.button) parts.button->onClick.AddListener(this, [this] { OnclickWheelButton(); });
    engine::GameObject* view = parts.view;
    // Parts missing from the template leave empty handles, which Refresh checks before use.
    remainTimeCountDown = Find<UICountDown>(view, "Time");
    radioIcon = FindGo(view, "Ad");
    redPoint = FindGo(view, "RedPoint");
    freeCount = Find<engine::Text>(view, "RedPoint/Count");
    levelStepImage = Find<engine::Image>(view, "Step/Fill");
}

void UIWheelEntry::Refresh(std::function<void()> pOnCountDownFinish) {
    WheelManager& m = Manager();
    // The calendar is evaluated first, since the stage test and the values below depend on it.
    // When the wheel is not open the entrance is hidden, also during the chip offer.
    m.RefreshWheelData();
    if (!m.IsOpenStage()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (UICountDown* countdown = remainTimeCountDown.Get()) {
        SetShown(countdown->gameObject()->Parent(), true);
        countdown->Show(m.FinishTime(), std::move(pOnCountDownFinish), true);
    }
    SetShown(redPoint.Get(), m.FreeCount() > 0);
    // The badge stops at 99: 120 free spins are shown as 99, while the real count is untouched.
    if (freeCount) freeCount->SetText(std::to_string(std::min(99, m.FreeCount())));
    if (levelStepImage) levelStepImage->SetFillAmount(static_cast<float>(m.CurrentPassedLevelCount) / 5.0f);
    SetShown(radioIcon.Get(), m.HadAdVideo());
}

// Reads the stage at the moment of the tap, because it can change after the last Refresh, for
// instance when the wheel page's countdown runs out. In the closed stage the tap does nothing.
void UIWheelEntry::OnclickWheelButton() {
    WheelManager& m = Manager();
    if (m.IsOpenStage()) {
        PageManager::Instance()->OpenUI("UIWheel");
    } else if (m.IsBuyHeadFrameChipStage()) {
        PageManager::Instance()->OpenUI("UIWheelBuy");
    }
}

}  // namespace lexora
