/*
 * Runs the lucky climb's pages around the main one: start, watched advert, claim, confirm, help
 * and interrupt, plus the reward views they show. The start page loads the stored climb, or makes
 * and saves one, and opens the main page with only a payment kind, so the climb itself travels
 * through MtLuckEventManager's store. Which payment is offered depends on flags in the archive,
 * written here when a free play is found or an advert pays out. The claim page holds the input
 * lock during its entrance and grants the props when that ends or the page closes. The confirm
 * page reports its outcome through an event.
 */
#include "events/luckyclimb/UIMtLuckEventPages.h"

#include <cmath>
#include <numbers>

#include "ads/AdvertsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Debug.h"
#include "engine/assets/AssetStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

using M = MtLuckEventManager;
using luckyclimb::PayType;

DataManager& Archive() { return *DataManager::Instance(); }

// A template without this button leaves its handle null, and the binding is then skipped.
void Bind(const engine::Handle<engine::Button>& button, engine::Component* owner, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(owner, std::move(action));
}

void Open(const std::string& page, PageParam param = {}) {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI(page, std::move(param));
}

// The day's advert offer: "MtLuckEventCanWatchAd" holds seconds of today's server date.
bool AdvertOfferedToday() {
    // std::stoll throws on text with no leading number or one out of range, and the catch turns
    // that into "no offer", so a damaged value never breaks the start page.
    const std::string text = Archive().GetString(M::kCanWatchAd, "");
    if (text.empty()) return false;
    try {
        const engine::DateTime at = engine::DateTime::UnixEpoch().AddSeconds(static_cast<double>(std::stoll(text)));
        // Calendar days are compared, not elapsed time: an offer stored at 23:59 is gone two
        // minutes later, while one stored at 00:01 lasts almost the whole day.
        return at.Date() == GameManager::ServerTime().Date();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// --- Reward views ---------------------------------------------------------------------------------------

std::string MtLuckRewardIconPath(int id) {
    // The existence check needs the bundle prefix, but the path is returned without it, as callers
    // pass it straight to ResourcesManager::Instantiate. An id without a picture of its own gets
    // the coin's.
    const std::string path = "UI/Prop/" + std::to_string(id);
    return engine::AssetStore::Get().Exists(std::string(ResourcesManager::BundlePrefix) + path, engine::AssetType::Template) ? path : "UI/Prop/" + std::to_string(kCoinItemId);
}

// Empties the node first, so a page that opens repeatedly shows one reward there and not a growing
// pile. Use CreateMtLuckReward where several views share a parent.
RewardItem* ShowMtLuckReward(engine::GameObject* node, int id, int count) {
    if (!node) return nullptr;
    for (engine::GameObject* child : node->Children()) engine::Destroy(child);
    return CreateMtLuckReward(node, id, count);
}

// Adds a view beside whatever the node already holds. Callers must check the result: it is null
// without a node, without a view, or when the view carries no RewardItem.
RewardItem* CreateMtLuckReward(engine::GameObject* node, int id, int count) {
    if (!node) return nullptr;
    ResourcesManager* resources = ResourcesManager::Instance();
    engine::GameObject* view = resources->Instantiate("UI/RewardPopup/RewardItem", node, false);
    RewardItem* item = view ? view->GetComponent<RewardItem>() : nullptr;
    if (!item) return nullptr;
    // The reward's picture fills the view's icon holder, whatever size its template has.
    item->SetIcon(resources->Instantiate(MtLuckRewardIconPath(id), nullptr, false), 1.0f);
    item->FitIconToHolder();
    item->SetCount(count, true, "X{0}");
    return item;
}

// --- Start page -----------------------------------------------------------------------------------------

void UIMtLuckEventStart::OnAwake() {
    PageBase::OnAwake();
    Bind(closeButton, this, [] { Open("UIHomePage"); });
    Bind(playButton, this, [this] { OnClickPlay(); });
    Bind(adVideoButton, this, [] { AdvertsApi::Current().ShowRewardVideo(kMtLuckEventAdvert); });
    Bind(continueButton, this, [] { Open("UIMtLuckEventMain", UIMtLuckEventMainParam(PayType::adFreeChance)); });
    Bind(helpButton, this, [] { Open("UIMtLuckEventHelp", UIMtLuckEventHelpParam(MtLuckHelpType::rule)); });
    // All four buttons lead to the help page in reward mode, which shows its sub panel at once.
    for (const auto* b : {&starButton, &level15Button, &level20Button, &level25Button}) {
        Bind(*b, this, [] { Open("UIMtLuckEventHelp", UIMtLuckEventHelpParam(MtLuckHelpType::reward)); });
    }
}

void UIMtLuckEventStart::RegisterEvents() { EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &UIMtLuckEventStart::OnAdvertReward); }

void UIMtLuckEventStart::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIMtLuckEventStart::OnAdvertReward);
}

// Order matters here: the climb must exist before the previews read it, and the free-chance flag
// must be written before RefreshButtons reads it.
void UIMtLuckEventStart::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    M& m = *M::Instance();
    state.reset();
    try {
        if (m.CheckHasGameStateCache()) {
            state = m.LoadGameStateCache();
        } else {
            state = m.CreateMtLuckEventGameState();
            // Saved before anything is shown, because the main page is handed no climb and plays
            // the stored one.
            m.SaveGameState(*state);
        }
    } catch (const std::exception& e) {
        // Without a climb the page shows nothing more.
        Log::Error(std::string("UIMtLuckEventStart: no climb to show: ") + e.what());
        // A failed save can leave a climb in the member that was never stored; dropping it keeps
        // the page from holding one the main page could not play.
        state.reset();
        return;
    }
    // The next free climb comes at the next midnight of the server date.
    SetShown(timeTextObj.Get(), true);
    // Date() cuts the time off before the day is added: 14:30 on 31 January gives 00:00 on 1
    // February.
    const engine::DateTime nextFree = GameManager::ServerTime().Date().AddDays(1);
    engine::Debug::Log("[MtLuckEvent] next free climb at " + nextFree.ToString());
    if (UICountDown* c = nextFreeTime.Get()) {
        // The callback hides the node when the countdown ends, which is why each opening shows it
        // again first. It captures a copy of the handle rather than the page.
        c->Show(nextFree, [node = timeTextObj] { SetShown(node.Get(), false); }, true);
    }
    // Levels count from 1 and the lists from 0: preview(level20Reward, 20, 1) needs at least 20
    // results, reads lotteryResults[19] and shows the face numbered by rewardIndexToExhibit[1]. If
    // a list is too short or the card is out of range, the node is left as it was.
    const auto preview = [this](const engine::Handle<engine::GameObject>& node, int level, size_t which) {
        if (which >= state->rewardIndexToExhibit.size() || static_cast<int>(state->lotteryResults.size()) < level) return;
        const auto& faces = state->lotteryResults[static_cast<size_t>(level - 1)].AllRewards;
        const int card = state->rewardIndexToExhibit[which];
        if (card >= 0 && card < static_cast<int>(faces.size())) ShowMtLuckReward(node.Get(), faces[static_cast<size_t>(card)].Id, faces[static_cast<size_t>(card)].Count);
    };
    preview(level15Reward, 15, 0);
    preview(level20Reward, 20, 1);
    preview(level25Reward, 25, 2);
    if (engine::Text* t = activityName.Get()) t->SetText(m.ThemeName());
    if (m.GetFreePlayCount() > 0) Archive().SetBool(M::kHasFreeChance, true);
    RefreshButtons();
    // A climb already under way puts the interrupt page up, where the player resumes it or throws
    // it away.
    if (state->isStart) Open("UIMtLuckEventInterrupt");
}

// Picks the buttons by precedence: a free chance hides both advert buttons, an earned advert climb
// replaces the play button, and otherwise play costs coins, with the advert offer beside it if
// today has one.
void UIMtLuckEventStart::RefreshButtons() {
    M& m = *M::Instance();
    if (Archive().GetBool(M::kHasFreeChance, false)) {
        if (engine::Text* t = playButtonText.Get()) t->SetText(LocalLanguage::Instance()->Item(71006));
        SetShown(coinObj.Get(), false);
        SetShown(playButton, true);
        SetShown(adVideoButton, false);
        SetShown(continueButton, false);
        return;
    }
    SetShown(adVideoButton, AdvertOfferedToday());
    if (engine::Text* t = playButtonText.Get()) t->SetText(LocalLanguage::Instance()->Item(71007));
    SetShown(coinObj.Get(), true);
    if (engine::Text* t = coinCostText.Get()) {
        try {
            t->SetText(std::to_string(m.GetPlayNeedCoin()));
        } catch (const std::exception& e) {
            // A cost that can't be read leaves the label's old text, and the buttons below are
            // still set.
            Log::Error(std::string("UIMtLuckEventStart: ") + e.what());
        }
    }
    // An advert climb only after a watched advert (the key reads false until then).
    if (Archive().GetBool(M::kHasAdFreeChance, false)) {
        SetShown(playButton, false);
        SetShown(adVideoButton, false);
        SetShown(continueButton, true);
    } else {
        SetShown(playButton, true);
        SetShown(continueButton, false);
    }
}

// Tests the free chance first, as RefreshButtons does, so the click matches the label. No coins
// are taken here: the balance is only compared, and the payment kind is passed on to the main
// page.
void UIMtLuckEventStart::OnClickPlay() {
    M& m = *M::Instance();
    if (Archive().GetBool(M::kHasFreeChance, false)) {
        m.RecordDrawCard();
        Open("UIMtLuckEventMain", UIMtLuckEventMainParam(PayType::freeChance));
        return;
    }
    int cost = 0;
    try {
        cost = m.GetPlayNeedCoin();
    } catch (const std::exception& e) {
        Log::Error(std::string("UIMtLuckEventStart: ") + e.what());
        // Going on with the initial cost of 0 would let any balance that isn't negative through.
        return;
    }
    // A balance equal to the cost is enough: with a cost of 100, 100 opens the climb and 99 opens
    // the shop. Without player data the shop opens too.
    if (!DataManager::Player || DataManager::Player->GetBalance() < cost) {
        ShopApi::Current().SetBuyFrom(1);
        Open("LexoraShop");
        WordGameApi::Current().NoMoney();
        return;
    }
    Open("UIMtLuckEventMain", UIMtLuckEventMainParam(PayType::coin));
}

// The event also reaches this page for other adverts, so the address is checked first. The chance
// is stored before the next page opens; if that page is left unused, RefreshButtons still finds
// the flag and shows the continue button.
void UIMtLuckEventStart::OnAdvertReward(AdAddress address) {
    if (address != kMtLuckEventAdvert) return;
    Archive().SetString(M::kCanWatchAd, "");
    Archive().SetBool(M::kHasAdFreeChance, true);
    Open("UIMtLuckEventWatchedAds");
}

// --- Watched-advert page --------------------------------------------------------------------------------

void UIMtLuckEventWatchedAds::OnAwake() {
    PageBase::OnAwake();
    // Uses the same payment kind as the start page's continue button, so either way in spends the
    // same advert chance.
    Bind(playButton, this, [] { Open("UIMtLuckEventMain", UIMtLuckEventMainParam(PayType::adFreeChance)); });
}

// --- Claim page -----------------------------------------------------------------------------------------

engine::Vec3 UIMtLuckEventClaimRewards::ViewPosition(int i, int n) {
    // Spreads n views evenly over a half circle from right to left: for n = 3 the angles are 0, 90
    // and 180 degrees, giving (R, 0), (0, R) and (-R, 0). A single view goes to the top, which
    // also avoids dividing by n - 1 = 0.
    const double angle = n <= 1 ? std::numbers::pi / 2 : i * std::numbers::pi / (n - 1);
    return {static_cast<float>(kRadius * std::cos(angle)), static_cast<float>(kRadius * std::sin(angle)), 0};
}

void UIMtLuckEventClaimRewards::OnAwake() {
    PageBase::OnAwake();
    Bind(claimButton, this, [this] {
        Close();
        // Head icon chips are left out of this page's views, so the same reward data goes on to a
        // page of their own.
        if (M::Instance()->HasUnclaimedChipsRewards()) Open("UIMtLuckEventGetPortraits", UIMtLuckEventGetPortraitsParam{mParam.UnclaimRewardData});
    });
}

// Resets everything the entrance animates, since the page object can be opened more than once.
// Without a parameter it falls back to the manager's unclaimed rewards.
void UIMtLuckEventClaimRewards::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (const auto* p = pageParam.As<UIMtLuckEventClaimRewardsParam>()) {
        mParam = *p;
    } else {
        mParam = UIMtLuckEventClaimRewardsParam(M::Instance()->GetUnclaimedRewards(), {}, {}, {});
    }
    // The flag keeps this page to one lock at a time, matched by the one UnLock in EndEntrance,
    // even if the page is opened again before its entrance has ended.
    if (!locked) {
        if (InputLockManager* locks = InputLockManager::CurrentInstance()) {
            locks->Lock();
            locked = true;
        }
    }
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0;
    SetShown(claimButton, false);
    if (engine::GameObject* gift = giftIcon.Get()) {
        gift->SetPosition(mParam.GiftIconPos);
        gift->SetLocalScale({0.2f, 0.2f, 0.2f});
    }
    for (const auto& v : views) {
        if (v.Get()) engine::Destroy(v.Get());
    }
    views.clear();
    M& m = *M::Instance();
    for (const auto& [id, count] : mParam.UnclaimRewardData.PropRewards) {
        if (m.IsMtLuckEventHeadIconChip(id)) continue;
        if (RewardItem* item = CreateMtLuckReward(animRoot.Get(), id, count)) {
            engine::GameObject* view = item->gameObject();
            // Starts at zero scale, so the view stays invisible until Entrance grows it.
            view->SetLocalScale({0, 0, 0});
            view->SetLocalPosition({1, 1, 1});
            views.emplace_back(view);
        }
    }
    // Must be set before the routine starts, because EndEntrance does nothing without it and would
    // neither grant the props nor release the input.
    entering = true;
    StartRoutine(Entrance());
}

// The waits add up to 2.2 seconds plus 0.3 per view, so three rewards take 3.1 seconds before the
// claim button appears. Handles are looked up again after each wait, as their objects may be gone
// by then.
engine::Routine UIMtLuckEventClaimRewards::Entrance() {
    co_await engine::WaitSeconds(0.2f);
    if (engine::CanvasGroup* g = canvasGroup.Get()) engine::Tweens::Fade(g, 0.6f, 1.0f);
    co_await engine::WaitSeconds(0.5f);
    if (engine::GameObject* gift = giftIcon.Get()) {
        engine::Tweens::LocalMove(gift, {0, 0, 0}, 1.0f);
        engine::Tweens::Scale(gift, 1.0f, 1.0f);
    }
    co_await engine::WaitSeconds(1.0f);
    const int n = static_cast<int>(views.size());
    for (int i = 0; i < n; ++i) {
        if (engine::GameObject* v = views[static_cast<size_t>(i)].Get()) {
            engine::Tweens::LocalMove(v, ViewPosition(i, n), 0.3f);
            engine::Tweens::Scale(v, 1.0f, 0.3f);
        }
        co_await engine::WaitSeconds(0.3f);
    }
    co_await engine::WaitSeconds(0.5f);
    EndEntrance();
}

// Reached from the end of Entrance and from OnClosed; clearing the flag first makes the second
// call do nothing, so one opening claims the props once.
void UIMtLuckEventClaimRewards::EndEntrance() {
    if (!entering) return;
    entering = false;
    SetShown(claimButton, true);
    // The props are granted at the end of the entrance, before the button is pressed.
    try {
        M::Instance()->ClaimPropRewards();
    } catch (const std::exception& e) {
        // The exception stops here so that the unlock below still runs; otherwise a failed claim
        // would leave the input locked.
        Log::Error(std::string("UIMtLuckEventClaimRewards: ") + e.what());
    }
    if (locked) {
        if (InputLockManager* locks = InputLockManager::CurrentInstance()) locks->UnLock();
        locked = false;
    }
}

void UIMtLuckEventClaimRewards::OnClosed() {
    // A page closed during its entrance still grants the props and gives the input back.
    StopAllRoutines();
    EndEntrance();
    PageBase::OnClosed();
}

// --- Confirm page ---------------------------------------------------------------------------------------

void UIMtLuckEventConfirm::OnAwake() {
    PageBase::OnAwake();
    // Staying in the climb sends no event; the page just closes.
    Bind(continueButton, this, [this] { Close(); });
    Bind(quitButton, this, [this] {
        // Leaving keeps the rewards won; giving up after a stone loses them.
        EventDispatcher::TriggerEvent<EventKey::E_MtLuckEventFinish>(openType != MtLuckConfirmOpenType::Fail);
        Close();
    });
}

void UIMtLuckEventConfirm::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    const auto* p = pageParam.As<UIMtLuckEventConfirmParam>();
    // Read afresh at each opening, because the quit listener is bound once and looks at this
    // member when clicked. Without a parameter, quitting counts as leaving with the rewards.
    openType = p ? p->openType : MtLuckConfirmOpenType::Normal;
}

// --- Help page ------------------------------------------------------------------------------------------

void UIMtLuckEventHelp::OnAwake() {
    PageBase::OnAwake();
    Bind(closeBtn, this, [this] { Close(); });
    Bind(subPanelBtn, this, [this] { SetShown(subPanel.Get(), true); });
    Bind(closeSubPanelBtn, this, [this] {
        // In reward mode the main panel is hidden, so hiding the sub panel alone would leave an
        // empty page; the whole page closes instead. In rule mode the player returns to the main
        // panel.
        if (mParam.helpType == MtLuckHelpType::reward) {
            Close();
        } else {
            SetShown(subPanel.Get(), false);
        }
    });
}

void UIMtLuckEventHelp::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    const auto* p = pageParam.As<UIMtLuckEventHelpParam>();
    mParam = p ? *p : UIMtLuckEventHelpParam();
    const bool reward = mParam.helpType == MtLuckHelpType::reward;
    SetShown(subPanel.Get(), reward);
    SetShown(mainPanel.Get(), !reward);
}

// --- Interrupt page -------------------------------------------------------------------------------------

void UIMtLuckEventInterrupt::OnAwake() {
    PageBase::OnAwake();
    // No payment kind is passed, since this page is opened for a climb that has already started.
    Bind(continueBtn, this, [] { Open("UIMtLuckEventMain"); });
    Bind(cancelBtn, this, [this] {
        // Discards the stored climb, and its progress with it, before the page closes.
        M::Instance()->DeleteGameStateCache();
        Close();
    });
}

}  // namespace lexora
