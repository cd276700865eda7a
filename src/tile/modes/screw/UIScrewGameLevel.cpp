/*
 * Runs the screw level's page, passing prop taps to the game through EventManager and hearing
 * results back through EventDispatcher. A prop tap first checks the stock and then asks the game
 * to act; the stock is reduced later, in the matching completion handler. Opening starts the play
 * clock and turns taps on, Update keeps taps in step with the number of open pages, and closing
 * turns them off. A win settles progress and unloads the scene in a routine, while a loss opens
 * the failure pop-up.
 */
#include "tile/modes/screw/UIScrewGameLevel.h"

#include <nlohmann/json.hpp>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/StringFormat.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/activities/ActivitySceneManager.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/MiniGamePageButtons.h"
#include "tile/TileLevelParams.h"
#include "tile/modes/screw/EventManager.h"
#include "tile/modes/screw/GameModel.h"
#include "tile/modes/screw/GameView.h"
#include "tile/modes/screw/ScrewGuide.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::screw {

namespace {

// The shop's buy addresses of the three prop packs.
constexpr int kBuyExtraSlot = 28, kBuyHammer = 29, kBuyExtraBox = 30;

// The page that woke last, shared by Current, OnAwake and OnDestroy; null when there is none.
UIScrewGameLevel*& CurrentPage() {
    static UIScrewGameLevel* page = nullptr;
    return page;
}

void Click() {
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::Tile_Click);
}

// The bus has no listener until something subscribes to it, so the call is skipped while the event
// is empty.
void SetClickState(bool enabled) {
    EventManager* bus = EventManager::Instance();
    if (!bus->OnChangeClickState.Empty()) bus->OnChangeClickState(enabled);
}

// The screen point (in the 720 x 1280 canvas) of a scene object of the screw world.
engine::Vec2 CanvasPointOf(engine::GameObject* go) {
    GameModel* model = GameModel::Existing();
    GameView* view = model ? model->gameObject()->GetComponent<GameView>() : nullptr;
    // Falls back to the canvas centre when the object, the view or its world is absent, so a
    // tutorial step still gets a point.
    if (!go || !view || !view->world) return {360, 640};
    const engine::Vec3 p = view->world->InverseTransformPoint(go->Position());
    // World-local origin lies at the canvas centre (360, 640), and each unit adds kPixelsPerUnit
    // on either axis.
    return {360 + p.x * GameView::kPixelsPerUnit, 640 + p.y * GameView::kPixelsPerUnit};
}

// Page objects are already placed in canvas units, so the position is used without scaling.
engine::Vec2 CanvasPointOfPageObject(engine::GameObject* go) {
    if (!go) return {360, 640};
    const engine::Vec3 p = go->Position();
    return {p.x, p.y};
}

}  // namespace

UIScrewGameLevel* UIScrewGameLevel::Current() { return CurrentPage(); }

// One record for the whole run: its counts carry on across page instances and are not reset here.
UIScrewGameLevel::Record& UIScrewGameLevel::Heard() {
    static Record record;
    return record;
}

void UIScrewGameLevel::OnAwake() {
    PageBase::OnAwake();
    CurrentPage() = this;
    BindPageButtons(this, {{extraSlot.Get(), [this] { OnUseExtraSlot(); }},
                           {hammer.Get(), [this] { OnUseHammer(); }},
                           {extraBox.Get(), [this] { OnUseExtraBox(); }},
                           {backBtn.Get(), [this] { OnBack(); }}});
    BindShopButton(this, shopBtn.Get());
}

void UIScrewGameLevel::OnDestroy() {
    // Clears the pointer only if it is still this page, so that destroying an older page does not
    // wipe out a newer one that has registered since.
    if (CurrentPage() == this) CurrentPage() = nullptr;
    PageBase::OnDestroy();
}

void UIScrewGameLevel::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // Each opening starts with the hammer disarmed, and the flag and its marker are reset together
    // so that they agree.
    hammerIsEnable = false;
    if (engine::GameObject* h = hammer.Get()) {
        if (engine::GameObject* marker = h->FindChild("Marker")) marker->SetActive(false);
    }
    // The clock restarts on every opening, also on a return to the page. Time from earlier
    // stretches counts only through the total kept in TileGameArchive.
    playBeginTime_ = TimeUtils::ServerTime();
    TileApi& tile = TileApi::Current();
    if (!pIsBack) {
        // Until the level ends, a kill costs the owed heart at the next start (a replay owes none).
        if (!tile.IsRepeatPlay()) tile.SetHeartOwed(true);
        AnalyticsApi::Current().PutTileLevelEntry(0);
    }
    if (engine::Text* t = levelText.Get()) {
        t->SetText(engine::StringFormat::Format(LocalLanguage::Instance()->Item(95004), tile.PlayingLevelIndex()));
    }
    RefreshProps();
    // A cost of zero simply shows the current balance.
    OnGoldChanged(0);
    SetStatus("");
    pageActive = true;
    SetClickState(true);
    EventDispatcher::TriggerEvent<EventKey::E_EnterActivityScene>(std::string(ActivitySceneName::Screw));
}

void UIScrewGameLevel::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UITileGame.OnOpened");
    // Comes after OnBeginOpen, which turns taps on; the rules tutorial turns them off again, and
    // in the reverse order that would be undone.
    TryShowGuide();
}

void UIScrewGameLevel::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_ScrewSuccess, this, &UIScrewGameLevel::OnSuccess);
    EventDispatcher::AddEventListener(EventKey::E_ScrewFailed, this, &UIScrewGameLevel::OnFailed);
    EventDispatcher::AddEventListener(EventKey::E_ScrewExtraSlotComplete, this, &UIScrewGameLevel::OnExtraSlotComplete);
    EventDispatcher::AddEventListener(EventKey::E_ScrewHammerComplete, this, &UIScrewGameLevel::OnHammerComplete);
    EventDispatcher::AddEventListener(EventKey::E_ScrewExtraBoxComplete, this, &UIScrewGameLevel::OnExtraBoxComplete);
    EventDispatcher::AddEventListener(EventKey::CostGold, this, &UIScrewGameLevel::OnGoldChanged);
    EventDispatcher::AddEventListener(EventKey::E_ScrewReadyToSuccess, this, &UIScrewGameLevel::OnReadyToSuccess);
}

// Mirrors RegisterEvents pair by pair: a listener added there needs its removal here, or it would
// outlive the page's registration.
void UIScrewGameLevel::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_ScrewSuccess, this, &UIScrewGameLevel::OnSuccess);
    EventDispatcher::RemoveEventListener(EventKey::E_ScrewFailed, this, &UIScrewGameLevel::OnFailed);
    EventDispatcher::RemoveEventListener(EventKey::E_ScrewExtraSlotComplete, this, &UIScrewGameLevel::OnExtraSlotComplete);
    EventDispatcher::RemoveEventListener(EventKey::E_ScrewHammerComplete, this, &UIScrewGameLevel::OnHammerComplete);
    EventDispatcher::RemoveEventListener(EventKey::E_ScrewExtraBoxComplete, this, &UIScrewGameLevel::OnExtraBoxComplete);
    EventDispatcher::RemoveEventListener(EventKey::CostGold, this, &UIScrewGameLevel::OnGoldChanged);
    EventDispatcher::RemoveEventListener(EventKey::E_ScrewReadyToSuccess, this, &UIScrewGameLevel::OnReadyToSuccess);
}

void UIScrewGameLevel::OnBeginClose() {
    PageBase::OnBeginClose();
    // Cleared before taps are turned off, since Update sets the tap state anew while pageActive is
    // true.
    pageActive = false;
    SetClickState(false);
    // The page may close between the ready-to-win event and the win itself. The lock taken by
    // OnReadyToSuccess is given back here, otherwise input would stay locked.
    if (locked_) {
        locked_ = false;
        if (InputLockManager* locks = InputLockManager::CurrentInstance()) locks->UnLock();
    }
    EventDispatcher::TriggerEvent<EventKey::E_LeaveActivityScene>(std::string(ActivitySceneName::Screw));
}

void UIScrewGameLevel::OnClosed() {
    PageBase::OnClosed();
    AdvertsApi::Current().SetBannerActive(false, "UITileGame.OnClosed");
}

// While the rules tutorial runs, Update must leave the tap state alone, or it would turn taps back
// on under the guide.
void UIScrewGameLevel::Update() {
    // The game takes taps and runs its rules only while this page is the one open page.
    if (!pageActive || guideRule) return;
    // This page is itself counted, so a count of 1 allows taps and a pop-up on top, making 2,
    // stops them.
    SetClickState(PageManager::Instance()->ActivePageCount() < 2);
}

// --- Tutorials --------------------------------------------------------------------------------------

void UIScrewGameLevel::TryShowGuide() {
    // Both keys default to true, so each tutorial is due until its key is stored as false. Level 1
    // can show the rules; the props wait for a later level.
    const int level = TileApi::Current().PlayingLevelIndex();
    if (UPlayerPrefs::GetBool(kGuideRulesKey, true) && level == 1) {
        TryShowGuideRule();
    } else if (UPlayerPrefs::GetBool(kGuidePropsKey, true) && level > 1) {
        TryShowGuideProps();
    }
}

// Null before a guide was made and once its object is gone, as the handle then yields nothing.
ScrewGuide* UIScrewGameLevel::Guide() const {
    engine::GameObject* g = guide_.Get();
    return g ? g->GetComponent<ScrewGuide>() : nullptr;
}

void UIScrewGameLevel::TryShowGuideRule() {
    EventManager* bus = EventManager::Instance();
    // Both early returns come before the key is stored, so a tutorial that could not start stays
    // due for a later opening.
    if (bus->GetScrews.Empty()) return;
    const std::map<int, engine::GameObject*> screws = bus->GetScrews();
    if (screws.size() < 3) return;  // a level checked at load has three
    guideRule = true;
    SetClickState(false);
    // Stored at the start, so a tutorial that is broken off does not come back.
    UPlayerPrefs::SetBool(kGuideRulesKey, false);
    ScrewGuide* guide = ScrewGuide::Create(gameObject());
    guide_ = guide->gameObject();
    // The map is sorted by key, so its last key belongs to the last step added. With screws 2, 5
    // and 9, the step for 9 ends the tutorial.
    const int last = screws.rbegin()->first;
    for (const auto& [key, screw] : screws) {
        // The step's action removes the screw directly instead of going through a tap, because
        // taps are off during the tutorial. The last step turns them on and clears guideRule,
        // which hands control back to Update.
        guide->AddCircleStep(LocalLanguage::Instance()->Item(95164), CanvasPointOf(screw), 200, [this, key = key, last] {
            EventManager::Instance()->EliminateScrewDirectly(key);
            if (key == last) {
                SetClickState(true);
                guideRule = false;
            }
        });
    }
    guide->StartGuide();
}

void UIScrewGameLevel::TryShowGuideProps() {
    TileApi& tile = TileApi::Current();
    // The gift is added before RefreshProps so that the counters under the guide already include
    // it.
    for (int id : {kExtraSlot, kHammer, kExtraBox}) tile.AddProp(id, kGuidePropGift);
    RefreshProps();
    UPlayerPrefs::SetBool(kGuidePropsKey, false);
    ScrewGuide* guide = ScrewGuide::Create(gameObject());
    guide_ = guide->gameObject();
    const std::pair<engine::GameObject*, int> steps[] = {{extraSlot.Get(), 95165}, {hammer.Get(), 95166}, {extraBox.Get(), 95167}};
    // These steps carry no action, and guideRule stays false, so Update goes on setting the tap
    // state during this tutorial.
    for (auto [target, text] : steps) guide->AddCircleStep(LocalLanguage::Instance()->Item(text), CanvasPointOfPageObject(target), 200, {});
    guide->StartGuide();
}

// --- Props ------------------------------------------------------------------------------------------

void UIScrewGameLevel::RefreshProps() {
    const std::pair<engine::GameObject*, int> items[] = {{extraSlot.Get(), kExtraSlot}, {hammer.Get(), kHammer}, {extraBox.Get(), kExtraBox}};
    for (auto [node, id] : items) {
        if (!node) continue;
        engine::GameObject* count = node->FindChild("Count");
        engine::Text* text = count ? count->GetComponent<engine::Text>() : nullptr;
        const int n = TileApi::Current().PropCount(id);
        // An empty stock shows a plus sign, and a tap on that prop then leads to its pack. A
        // button without a Count text is passed over.
        if (text) text->SetText(n > 0 ? std::to_string(n) : "+");
    }
}

void UIScrewGameLevel::OpenPropPack(int buyAddress) {
    if (!TileApi::Current().CanShowEntrance()) return;
    // The purchase source is set before the page opens, so that a purchase made there is tied to
    // the button that led to it.
    ShopApi::Current().SetPurchaseSource(buyAddress, 0);
    OpenPage("UITilePropPack", {});
}

// Nothing is spent here; the stock goes down in OnExtraSlotComplete once the game reports the slot
// added.
void UIScrewGameLevel::OnUseExtraSlot() {
    Click();
    if (TileApi::Current().PropCount(kExtraSlot) < 1) return OpenPropPack(kBuyExtraSlot);
    EventManager::Instance()->OnClickAddHoleSlot();
}

void UIScrewGameLevel::OnUseExtraSlotNoCheck() {
    // Must be set before the request, because OnExtraSlotComplete reads it to tell a free slot
    // from a paid one, and the report could arrive during the call.
    extraSlotIsFree = true;
    EventManager::Instance()->OnClickAddHoleSlot();
}

void UIScrewGameLevel::OnUseHammer() {
    Click();
    if (TileApi::Current().PropCount(kHammer) < 1) return OpenPropPack(kBuyHammer);
    // A second tap disarms the hammer again. The game is told on both taps, so its own state has
    // to toggle in step with this flag.
    hammerIsEnable = !hammerIsEnable;
    if (engine::GameObject* h = hammer.Get()) {
        if (engine::GameObject* marker = h->FindChild("Marker")) marker->SetActive(hammerIsEnable);
    }
    EventManager::Instance()->OnClickHammer();
}

void UIScrewGameLevel::OnUseExtraBox() {
    Click();
    if (TileApi::Current().PropCount(kExtraBox) < 1) return OpenPropPack(kBuyExtraBox);
    EventManager::Instance()->OnClickToolbox();
}

void UIScrewGameLevel::OnExtraSlotComplete() {
    // The free flag covers one completion: it is cleared here and no prop is spent, so the next
    // slot is paid for as usual.
    if (extraSlotIsFree) {
        extraSlotIsFree = false;
        return;
    }
    if (TileApi::Current().UseProp(kExtraSlot, 1)) AnalyticsApi::Current().PutTileHintConsume(kExtraSlot);
    RefreshProps();
}

void UIScrewGameLevel::OnHammerComplete() {
    // One blow uses up the arming, so flag and marker go off before the prop is spent.
    hammerIsEnable = false;
    if (engine::GameObject* h = hammer.Get()) {
        if (engine::GameObject* marker = h->FindChild("Marker")) marker->SetActive(false);
    }
    // The use is reported to analytics only if the store really took a prop.
    if (TileApi::Current().UseProp(kHammer, 1)) AnalyticsApi::Current().PutTileHintConsume(kHammer);
    RefreshProps();
}

void UIScrewGameLevel::OnExtraBoxComplete() {
    if (TileApi::Current().UseProp(kExtraBox, 1)) AnalyticsApi::Current().PutTileHintConsume(kExtraBox);
    RefreshProps();
}

// Shows the balance less the given cost: 500 coins with a cost of 120 show 380. Without player
// data the balance counts as 0.
void UIScrewGameLevel::OnGoldChanged(int32_t cost) {
    if (engine::Text* t = goldText.Get()) {
        const int coins = DataManager::Player ? DataManager::Player->GetBalance() : 0;
        t->SetText(std::to_string(coins - cost));
    }
}

// --- Results ----------------------------------------------------------------------------------------

void UIScrewGameLevel::OnReadyToSuccess() {
    ++Heard().readyToSuccess;
    engine::Debug::Log("Screw: screw is ready to success");
    // locked_ records that this page holds one lock, so a repeated event does not take a second
    // one that nobody would release.
    if (InputLockManager* locks = InputLockManager::CurrentInstance(); locks && !locked_) {
        locks->Lock();
        locked_ = true;
    }
}

void UIScrewGameLevel::OnSuccess() {
    ++Heard().success;
    // Released before the routine starts, since the pages it opens need input.
    if (locked_) {
        locked_ = false;
        if (InputLockManager* locks = InputLockManager::CurrentInstance()) locks->UnLock();
    }
    SetStatus("Level complete!");
    // The routine runs on this object, so it is not started while the object is inactive in the
    // hierarchy.
    if (gameObject()->ActiveInHierarchy()) StartRoutine(Success());
}

engine::Routine UIScrewGameLevel::Success() {
    TileApi& tile = TileApi::Current();
    // Level and first-clear state are read before SettleLevelWin advances the progress. With a
    // furthest level of 7, winning 7 is a first clear and winning 5 is a replay.
    const int playing = tile.PlayingLevelIndex();
    // A replayed level (below the furthest reached) gives no rewards.
    const bool firstClear = playing >= tile.MaxReachLevelIndex();
    // The owed heart cleared, the interstitial when allowed, the progress advanced.
    tile.SettleLevelWin();
    ActivitySceneManager::Instance()->UnloadSceneAsync(ActivitySceneName::Screw, {});
    // Adds the stored total and the time since this opening: 40 stored seconds and 25 new ones
    // report 65.
    const double playTime = TileGameArchive::GetTileGamePlayTime() + (TimeUtils::ServerTime() - playBeginTime_).TotalSeconds();
    Log::Info("Level " + std::to_string(playing) + " cost:" + std::to_string(static_cast<int>(playTime)) + " second");
    AnalyticsApi::Current().PutTileLevelPass(0, static_cast<int>(playTime), TileGameArchive::GetPlayonTimes(), 0, -1, -1);
    // The stored values are cleared after the analytics call has read them, so the next level
    // starts from zero.
    TileGameArchive::SetPlayonTimes(0);
    TileGameArchive::SetCoinPlayonTimes(0);
    TileGameArchive::SetTileGamePlayTime(0);
    OpenPage(kSuccessPage, nlohmann::json{{"level", playing}, {"firstClear", firstClear}});
    // Without the success page the week's start page takes the player on (the scene is gone).
    if (!PageFactory::HasPage(kSuccessPage)) {
        PageManager::Instance()->OpenUI("UITileGameStart", TileGameStartParams(OpenReason::LevelPass, playing, 0));
    }
    // Nothing in the body waits, so this statement is what makes the function a routine.
    co_return;
}

// Adds the time since this opening to the stored total and returns the sum. playBeginTime_ is not
// moved, so a caller should not call it twice for one stretch of play.
float UIScrewGameLevel::SavePlayTime() {
    const double total = TileGameArchive::GetTileGamePlayTime() + (TimeUtils::ServerTime() - playBeginTime_).TotalSeconds();
    TileGameArchive::SetTileGamePlayTime(total);
    return static_cast<float>(total);
}

void UIScrewGameLevel::OnFailed() {
    ++Heard().failed;
    TileApi& tile = TileApi::Current();
    // The level is marked as failed only when the manager says a roll-back is needed.
    if (TileGameManager::Instance()->NeedRollBack()) tile.LevelFail();
    const float playTime = SavePlayTime();
    // The total is already held in playTime, which goes to the log and the pop-up; the stored one
    // restarts at zero.
    TileGameArchive::SetTileGamePlayTime(0);
    Log::Error("Level " + std::to_string(tile.PlayingLevelIndex()) + " Failed! Cost:" + std::to_string(static_cast<int>(playTime)));
    UPlayerPrefs::SetInt("TileGameInterCount", UPlayerPrefs::GetInt("TileGameInterCount", 0) + 1);
    SetStatus("No free slot: level failed");
    OpenPage(kSlotFullPage, nlohmann::json{{"mode", kScrewFailedMode}, {"playTime", playTime}});
}

void UIScrewGameLevel::OnBack() {
    Click();
    // With the pop-up available, leaving is decided there, and neither the heart nor the scene is
    // touched here.
    if (PageFactory::HasPage(kSlotFullPage)) {
        OpenPage(kSlotFullPage, nlohmann::json{{"mode", kGoBackMode}});
        return;
    }
    // Without the leave confirmation the level is left at once: its owed heart is spent.
    TileApi::Current().SpendOwedHeart();
    ActivitySceneManager::Instance()->UnloadSceneAsync(ActivitySceneName::Screw, {});
    PageManager::Instance()->OpenUI("UITileGameStart", TileGameStartParams(OpenReason::Normal, TileApi::Current().PlayingLevelIndex(), 0));
}

void UIScrewGameLevel::SetStatus(const std::string& text) {
    if (engine::Text* t = statusText.Get()) t->SetText(text);
}

void UIScrewGameLevel::OpenPage(const std::string& page, PageParam param) {
    // Recorded before the page check, so a request for an absent page is seen as well. The
    // parameter is also read here, because the last line moves it away.
    Heard().lastPage = page;
    Heard().lastParam = param.ToJson();
    if (!PageFactory::HasPage(page)) {
        engine::Debug::LogWarning("Screw: " + page + " is not part of the game; the result stays on the page");
        return;
    }
    PageManager::Instance()->OpenUI(page, std::move(param));
}

}  // namespace lexora::screw
