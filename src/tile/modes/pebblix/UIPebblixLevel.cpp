/*
 * Runs the page over a Pebblix level: it passes prop presses to the script host, hears the game's
 * answers as events, and turns them into prop spending, input locks, guides and result pages. A
 * press reaches the game through DoGameProp, and the matching Complete handler settles it.
 * usingProp marks a prop still at work and isMask a magnet pick still open; the press handlers
 * test one or both before asking the game for more. Opening sets the flags, the camera and the
 * word board, closing puts them back, and the listeners must be in place before OnOpened starts
 * the game's first guide.
 */
#include "tile/modes/pebblix/UIPebblixLevel.h"

#include <nlohmann/json.hpp>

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
#include "engine/Number.h"
#include "engine/Split.h"
#include "engine/StringFormat.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/script/XLuaManager.h"
#include "shop/ShopApi.h"
#include "tile/MiniGamePageButtons.h"
#include "tile/TileApi.h"
#include "tile/modes/pebblix/PebblixBoard.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/TileLevelParams.h"
#include "tile/guide/UITileGameGuide.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora::pebblix {

namespace {

constexpr const char* kSuccessPage = "UITileGameSuccess";
constexpr const char* kSlotFullPage = "UITileSlotFull";
constexpr const char* kPropPackPage = "UITilePropPack";
// Serves both the props guide and the obstacle guides of BarrierCanHandle.
constexpr const char* kPropsGuide = "UITileGameGuideProps";
constexpr const char* kRulesGuide = "UITileGameGuideRules";

// Hands out the pointer by reference so that OnAwake and OnDestroy can set it.
UIPebblixLevel*& CurrentPage() {
    static UIPebblixLevel* page = nullptr;
    return page;
}

XLuaManager* Host() { return XLuaManager::CurrentInstance(); }

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

TileGuideFlags Guides() { return TileGameManager::Instance()->Guides(); }

}  // namespace

// Reads a radius followed by text ids: "200,11,12" gives radius 200 and the texts 11 and 12. A
// radius or id that does not parse or is not above zero refuses the entire entry, as does "200"
// alone, so a caller does not get a partly filled guide.
std::optional<BarrierGuide> ParseBarrierGuide(const std::string& entry) {
    const std::vector<std::string_view> parts = engine::Split(entry, ',');
    if (parts.size() < 2) return std::nullopt;
    BarrierGuide guide;
    int32_t radius = 0;
    if (!engine::Number::TryParseInt32(parts[0], radius) || radius <= 0) return std::nullopt;
    guide.radius = static_cast<float>(radius);
    for (size_t i = 1; i < parts.size(); ++i) {
        int32_t id = 0;
        if (!engine::Number::TryParseInt32(parts[i], id) || id <= 0) return std::nullopt;
        guide.texts.push_back(id);
    }
    return guide;
}

UIPebblixLevel* UIPebblixLevel::Current() { return CurrentPage(); }

// The record is static, so its counts and last page outlive the page object; UnregisterPebblix
// clears it.
UIPebblixLevel::Record& UIPebblixLevel::Heard() {
    static Record record;
    return record;
}

void UIPebblixLevel::OnAwake() {
    PageBase::OnAwake();
    CurrentPage() = this;
    // The close button does not end the level by itself: it opens the slot-full page in go-back
    // mode.
    BindPageButtons(this, {{close.Get(), [this] {
                                if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::Tile_Click);
                                OpenPage(kSlotFullPage, nlohmann::json{{"mode", kGoBackMode}});
                            }},
                           {withDraw.Get(), [this] { OnUseWithDraw(); }},
                           {magnet.Get(), [this] { OnUseMagnet(); }},
                           {shuffle.Get(), [this] { OnUseShuffle(); }}});
    BindShopButton(this, shopBtn.Get());
}

void UIPebblixLevel::OnDestroy() {
    // Another page may have become current since; its pointer must stay.
    if (CurrentPage() == this) CurrentPage() = nullptr;
    PageBase::OnDestroy();
}

void UIPebblixLevel::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    usingProp = false;
    isMask = false;
    playBeginTime = TimeUtils::ServerTime();
    // Coming back from a page on top continues the same level, so the heart and the analytics
    // entry are left as they are.
    if (!pIsBack) {
        // Until the level ends, a kill costs the owed heart at the next start.
        TileApi::Current().SetHeartOwed(true);
        AnalyticsApi::Current().PutTileLevelEntry(0);
    }
    if (XLuaManager* host = Host()) host->SetCamState(true);
    // The Pebblix scene stays loaded between levels: the word board under it takes no taps while a level
    // is played.
    WordGameApi::Current().SetClickEnable(false);
    // The title is the game script's.
    if (engine::Text* t = levelText.Get()) {
        const PebblixBoard* board = PebblixBoard::Current();
        t->SetText(board ? board->title : std::string());
    }
    RefreshProps();
    // A cost of zero writes the plain balance.
    OnGoldChanged(0);
}

void UIPebblixLevel::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_PebblixSuccess, this, &UIPebblixLevel::OnSuccess);
    EventDispatcher::AddEventListener(EventKey::E_PebblixFailed, this, &UIPebblixLevel::OnFailed);
    EventDispatcher::AddEventListener(EventKey::E_PebblixWithDrawComplete, this, &UIPebblixLevel::OnWithDrawComplete);
    EventDispatcher::AddEventListener(EventKey::E_PebblixShuffleComplete, this, &UIPebblixLevel::OnShuffleComplete);
    EventDispatcher::AddEventListener(EventKey::E_PebblixMagnetComplete, this, &UIPebblixLevel::OnMagnetComplete);
    EventDispatcher::AddEventListener(EventKey::CostGold, this, &UIPebblixLevel::OnGoldChanged);
    EventDispatcher::AddEventListener(EventKey::E_PebblixSetGuideBlock, this, &UIPebblixLevel::GuideSetBlock);
    EventDispatcher::AddEventListener(EventKey::E_PebblixClickMagnet, this, &UIPebblixLevel::ClickMagnet);
    EventDispatcher::AddEventListener(EventKey::E_PebblixMagnetCancel, this, &UIPebblixLevel::CancelMagnet);
    EventDispatcher::AddEventListener(EventKey::E_PebblixBarrierCanHandle, this, &UIPebblixLevel::BarrierCanHandle);
}

// Keep these pairs of key and method the same as in RegisterEvents; one left out would go on
// calling the page after it has stopped listening.
void UIPebblixLevel::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixSuccess, this, &UIPebblixLevel::OnSuccess);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixFailed, this, &UIPebblixLevel::OnFailed);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixWithDrawComplete, this, &UIPebblixLevel::OnWithDrawComplete);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixShuffleComplete, this, &UIPebblixLevel::OnShuffleComplete);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixMagnetComplete, this, &UIPebblixLevel::OnMagnetComplete);
    EventDispatcher::RemoveEventListener(EventKey::CostGold, this, &UIPebblixLevel::OnGoldChanged);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixSetGuideBlock, this, &UIPebblixLevel::GuideSetBlock);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixClickMagnet, this, &UIPebblixLevel::ClickMagnet);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixMagnetCancel, this, &UIPebblixLevel::CancelMagnet);
    EventDispatcher::RemoveEventListener(EventKey::E_PebblixBarrierCanHandle, this, &UIPebblixLevel::BarrierCanHandle);
}

void UIPebblixLevel::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    // The listeners are in place: the game may name its guide blocks now.
    if (XLuaManager* host = Host()) host->StartFirstGuide();
    CheckPropGuide();
}

// Gives back what opening and the props took. ReleaseShuffleLock comes before the loop so that
// shuffleLocked_ is cleared together with its lock and the ticket moves on, which makes a timeout
// still waiting do nothing.
void UIPebblixLevel::OnBeginClose() {
    PageBase::OnBeginClose();
    if (XLuaManager* host = Host()) host->SetCamState(false);
    WordGameApi::Current().SetClickEnable(true);
    // No prop's lock outlives the page.
    ReleaseShuffleLock();
    while (locks_ > 0) Unlock();
    usingProp = false;
}

void UIPebblixLevel::OnClosed() { PageBase::OnClosed(); }

void UIPebblixLevel::OnGoldChanged(int32_t cost) {
    if (engine::Text* t = goldText.Get()) {
        // With 500 coins and a cost of 120 the label shows 380; without player data the balance
        // counts as 0.
        const int coins = DataManager::Player ? DataManager::Player->GetBalance() : 0;
        t->SetText(std::to_string(coins - cost));
    }
}

// --- Props ------------------------------------------------------------------------------------------

void UIPebblixLevel::RefreshProps() {
    const std::pair<engine::GameObject*, int> items[] = {{withDraw.Get(), kWithDraw}, {magnet.Get(), kMagnet}, {shuffle.Get(), kShuffle}};
    for (auto [node, id] : items) {
        if (!node) continue;
        engine::GameObject* count = node->FindChild("Count");
        engine::Text* text = count ? count->GetComponent<engine::Text>() : nullptr;
        const int n = TileApi::Current().PropCount(id);
        // A count of zero shows "+", since a press may then open the pack through Owned.
        if (text) text->SetText(n > 0 ? std::to_string(n) : "+");
    }
}

void UIPebblixLevel::OpenPropPack(int buyAddress) {
    ShopApi::Current().SetPurchaseSource(buyAddress, 0);
    OpenPage(kPropPackPage, {});
}

// True lets the press go on; false ends it, whether or not the pack was opened.
bool UIPebblixLevel::Owned(int propId, int buyAddress) {
    if (TileApi::Current().PropCount(propId) > 0) return true;
    // None owned: the pack when it may be offered; never the prop's effect unpaid.
    if (TileApi::Current().CanShowEntrance()) OpenPropPack(buyAddress);
    return false;
}

// The prop is not spent here but in OnWithDrawComplete, so a withdraw the game does not report
// back costs nothing. An open magnet pick blocks the press.
void UIPebblixLevel::OnUseWithDraw() {
    if (!Owned(kWithDraw, kBuyUndo)) return;
    if (isMask) return;
    if (XLuaManager* host = Host()) host->DoGameProp(1);
}

// The engine's Continue sets isFreeWithDraw when no prop pays. The first withdraw reported uses
// the flag up, so the next one is charged again.
void UIPebblixLevel::OnWithDrawComplete() {
    if (isFreeWithDraw) {
        // The withdraw of a continue paid with coins.
        isFreeWithDraw = false;
    } else if (TileApi::Current().UseProp(kWithDraw, 1)) {
        AnalyticsApi::Current().PutTileHintConsume(kWithDraw);
    }
    RefreshProps();
    // Input is held for kWithDrawLock seconds from the report on, after a free withdraw too.
    StartRoutine(DelayUseProp(kWithDrawLock));
}

void UIPebblixLevel::OnUseMagnet() {
    if (!Owned(kMagnet, kBuyMagnetite)) return;
    if (usingProp) return;
    // A second press turns the pick off again, and the game is told both times. ClickMagnet and
    // CancelMagnet set the flag outright instead of toggling it, so a report that arrives during
    // DoGameProp does not flip it the wrong way.
    isMask = !isMask;
    if (XLuaManager* host = Host()) host->DoGameProp(2);
    RefreshProps();
}

// The magnet is paid for here, once the game reports it done, so a cancelled pick spends no prop.
void UIPebblixLevel::OnMagnetComplete() {
    isMask = false;
    if (TileApi::Current().UseProp(kMagnet, 1)) AnalyticsApi::Current().PutTileHintConsume(kMagnet);
    RefreshProps();
    StartRoutine(DelayUseProp(kMagnetLock));
}

void UIPebblixLevel::ClickMagnet() {
    engine::Debug::Log("ClickMagnet");
    isMask = true;
}

void UIPebblixLevel::CancelMagnet() {
    engine::Debug::Log("CancelMagnet");
    isMask = false;
}

void UIPebblixLevel::OnUseShuffle() {
    if (!Owned(kShuffle, kBuyShuffle)) return;
    if (usingProp || isMask) return;
    // Unlike the other two props the shuffle is paid up front; when the spending fails, the game
    // is not asked.
    if (!TileApi::Current().UseProp(kShuffle, 1)) return;
    // Set before DoGameProp because the game may answer inside that call: OnShuffleComplete then
    // clears it, and the test further down skips a lock that no later report would release.
    usingProp = true;
    AnalyticsApi::Current().PutTileHintConsume(kShuffle);
    if (XLuaManager* host = Host()) host->DoGameProp(3);
    RefreshProps();
    // The game may already have reported the shuffle done.
    if (!usingProp) return;
    if (engine::GameObject* node = shuffle.Get()) {
        if (auto* button = node->GetComponent<engine::Button>()) button->SetInteractable(false);
    }
    Lock();
    shuffleLocked_ = true;
    StartRoutine(ShuffleTimeout());
}

void UIPebblixLevel::OnShuffleComplete() {
    ReleaseShuffleLock();
    usingProp = false;
}

// May run with no shuffle under way: the lock is given back just when shuffleLocked_ is set, so a
// late or repeated report does not unlock twice. The new ticket number retires a timeout that is
// still waiting.
void UIPebblixLevel::ReleaseShuffleLock() {
    ++shuffleTicket_;
    if (shuffleLocked_) {
        shuffleLocked_ = false;
        Unlock();
    }
    if (engine::GameObject* node = shuffle.Get()) {
        if (auto* button = node->GetComponent<engine::Button>()) button->SetInteractable(true);
    }
}

engine::Routine UIPebblixLevel::ShuffleTimeout() {
    // Say this timeout holds ticket 4, the shuffle ends and makes it 5, and a second shuffle
    // starts. When the first wait is over, 4 differs from 5 and the second shuffle keeps its lock.
    const int ticket = shuffleTicket_;
    co_await engine::WaitSeconds(kShuffleTimeout);
    if (ticket != shuffleTicket_ || !shuffleLocked_) co_return;
    Log::Error("Pebblix: the shuffle did not report its end within 3 s; input is unlocked");
    ReleaseShuffleLock();
    usingProp = false;
}

// Holds input and the prop flag for a short time after a withdraw or a magnet. If the page closes
// during the wait, OnBeginClose has already returned the lock, and Unlock then stops at a count of
// zero.
engine::Routine UIPebblixLevel::DelayUseProp(float seconds) {
    usingProp = true;
    Lock();
    co_await engine::WaitSeconds(seconds);
    usingProp = false;
    Unlock();
}

// locks_ is this page's share of the locks taken from InputLockManager; raising both together lets
// OnBeginClose return exactly that many.
void UIPebblixLevel::Lock() {
    ++locks_;
    InputLockManager::Instance()->Lock();
}

void UIPebblixLevel::Unlock() {
    // At zero the page holds no lock, and a further UnLock could take away one held by other code.
    if (locks_ <= 0) return;
    --locks_;
    InputLockManager::Instance()->UnLock();
}

// --- Guides -----------------------------------------------------------------------------------------

void UIPebblixLevel::CheckPropGuide() {
    TileApi& tile = TileApi::Current();
    // Starts past the first level: with a begin level of 1, from level 2 on.
    if (!Guides().CanGuideProps() || tile.PlayingLevelIndex() <= TileGameManager::Instance()->BeginLevelIndex()) return;
    for (int id : {kShuffle, kWithDraw, kMagnet}) tile.AddProp(id, kGuidePropGift);
    RefreshProps();
    // The gift and the flag are settled before the guide is created, so they stand even when
    // Create returns null.
    Guides().Set(TileGuide::Props, false);
    UITileGameGuide* guide = UITileGameGuide::Create(kPropsGuide, gameObject());
    if (!guide) return;
    guide->AddFullScreenGuideStep(Text(95032), {}, 0);
    const std::pair<engine::GameObject*, int> steps[] = {{withDraw.Get(), 95033}, {magnet.Get(), 95034}, {shuffle.Get(), 95035}};
    for (auto [target, text] : steps) guide->AddCircleGuideStep(Text(text), target, 200, {}, true, true, false, 0, false);
    guide->AddFullScreenGuideStep(Text(95036), {}, 0);
    guide->StartGuide();
}

// Starts the rules guide on the first three blocks; further ones are ignored. A list that is too
// short is logged once per page object and leaves the guide flag alone, so a later full list can
// still start the guide.
void UIPebblixLevel::GuideSetBlock(std::vector<engine::GameObject*> nodes) {
    if (nodes.size() < 3) {
        if (!loggedShortGuide_) Log::Error("Pebblix: the rules guide wants three blocks, the game named " + std::to_string(nodes.size()));
        loggedShortGuide_ = true;
        return;
    }
    // The rules belong to the begin level itself, whereas CheckPropGuide wants a later one, so the
    // two guides do not meet on one level.
    if (!Guides().CanGuideRules() || TileApi::Current().PlayingLevelIndex() != TileGameManager::Instance()->BeginLevelIndex()) return;
    Guides().Set(TileGuide::Rules, false);
    UITileGameGuide* guide = UITileGameGuide::Create(kRulesGuide, gameObject());
    if (!guide) return;
    const int texts[] = {95028, 95029, 95030};
    for (size_t i = 0; i < 3; ++i) {
        // A handle, because the step's action runs later, when the block may be gone; the tap is
        // then dropped.
        engine::Handle<engine::GameObject> node(nodes[i]);
        guide->AddCircleGuideStep(Text(texts[i]), nodes[i], 200, [node] {
            if (XLuaManager* host = Host(); host && node.Get()) host->TapGuideBlock(node.Get());
        }, false, true, false, 0, false);
    }
    guide->AddFullScreenGuideStep(Text(95031), {}, 0);
    guide->StartGuide();
}

void UIPebblixLevel::BarrierCanHandle(int32_t type, engine::GameObject* node) {
    // Types count from 1 and the table from 0, so type 3 reads the entry at index 2. A type
    // outside the table is dropped, and logged just the first time.
    if (type < 1 || type > static_cast<int>(barrierGuideInfo.size())) {
        if (!loggedBadBarrier_) Log::Error("Pebblix: the game reported obstacle type " + std::to_string(type) + ", outside 1 to 10");
        loggedBadBarrier_ = true;
        return;
    }
    const auto kind = static_cast<BarrierType>(type);
    if (!Guides().CanGuidePebblixBarrier(kind)) return;
    Guides().SetGuidePebblixBarrier(kind);
    const std::optional<BarrierGuide> entry = ParseBarrierGuide(barrierGuideInfo[static_cast<size_t>(type - 1)]);
    if (!entry) return;
    UITileGameGuide* guide = UITileGameGuide::Create(kPropsGuide, gameObject());
    if (!guide) return;
    for (int text : entry->texts) {
        // With a node the texts circle it, without one they take the full screen; each text is a
        // step of its own.
        if (node) {
            guide->AddCircleGuideStep(Text(text), node, entry->radius, {}, true, true, false, 0, false);
        } else {
            guide->AddFullScreenGuideStep(Text(text), {}, 0);
        }
    }
    guide->StartGuide();
}

// --- Results ----------------------------------------------------------------------------------------

std::vector<std::pair<int, int>> UIPebblixLevel::GetLevelReward(int levelIndex) {
    TileApi& tile = TileApi::Current();
    // The level being played decides, not levelIndex: with 12 as the furthest, playing 8 gives an
    // empty list and playing 12 the rewards.
    if (tile.PlayingLevelIndex() < tile.MaxReachLevelIndex()) return {};
    return tile.LevelTotalReward(levelIndex);
}

void UIPebblixLevel::OnSuccess() {
    ++Heard().success;
    StartRoutine(Success());
}

engine::Routine UIPebblixLevel::Success() {
    TileApi& tile = TileApi::Current();
    // This and firstClear are read before SettleLevelWin, which moves the progress on: playing 12
    // with 12 as the furthest is a first clear, but would no longer look like one once the
    // furthest is 13.
    const int playing = tile.PlayingLevelIndex();
    // A replayed level (below the furthest reached) gives no rewards.
    const bool firstClear = playing >= tile.MaxReachLevelIndex();
    // The owed heart cleared, the interstitial count and the interstitial when allowed, the progress; the
    // results wait until the advert has given the game its focus back.
    const bool advert = tile.SettleLevelWin();
    // One frame passes even without an advert.
    co_await engine::NextFrame{};
    while (advert && !hasFocus_) co_await engine::NextFrame{};
    if (XLuaManager* host = Host()) {
        host->SetCamState(false);
        host->CloseGameWindow();
    }
    // Seconds saved from earlier stretches plus those since playBeginTime: 40 saved and 25 on the
    // page give 65.
    const double playTime = TileGameArchive::GetTileGamePlayTime() + (TimeUtils::ServerTime() - playBeginTime).TotalSeconds();
    Log::Info("Level " + std::to_string(playing) + " cost:" + std::to_string(static_cast<int>(playTime)) + " second");
    AnalyticsApi::Current().PutTileLevelPass(0, static_cast<int>(playTime), TileGameArchive::GetPlayonTimes(), 0, -1, -1);
    {
        // The resets come after the analytics call has read the play-on count, and the batch spans
        // the three writes.
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetPlayonTimes(0);
        TileGameArchive::SetCoinPlayonTimes(0);
        TileGameArchive::SetTileGamePlayTime(0);
    }
    OpenPage(kSuccessPage, nlohmann::json{{"level", playing}, {"firstClear", firstClear}});
    // OpenPage just warns when the success page does not exist, so the start page is opened in its
    // place and the player is not left without a next step.
    if (!PageFactory::HasPage(kSuccessPage)) {
        PageManager::Instance()->OpenUI("UITileGameStart", TileGameStartParams(OpenReason::LevelPass, playing, 0));
    }
}

// Adds the time since playBeginTime but does not move that start; a caller that plays on must
// reset it, or the same seconds count twice at the next save.
float UIPebblixLevel::SavePlayTime() {
    const double total = TileGameArchive::GetTileGamePlayTime() + (TimeUtils::ServerTime() - playBeginTime).TotalSeconds();
    TileGameArchive::SetTileGamePlayTime(total);
    return static_cast<float>(total);
}

void UIPebblixLevel::OnFailed() {
    ++Heard().failed;
    TileApi& tile = TileApi::Current();
    if (tile.NeedRollBack()) tile.LevelFail();
    const float playTime = SavePlayTime();
    // The total travels in the pop-up's parameter instead, so the archive starts again from zero.
    TileGameArchive::SetTileGamePlayTime(0);
    // The pop-up counts the page's open time from here on.
    playBeginTime = TimeUtils::ServerTime();
    Log::Error("Level " + std::to_string(tile.PlayingLevelIndex()) + " Failed! Cost:" + std::to_string(static_cast<int>(playTime)));
    UPlayerPrefs::SetInt(TileGameManager::kInterCount, UPlayerPrefs::GetInt(TileGameManager::kInterCount, 0) + 1);
    OpenPage(kSlotFullPage, nlohmann::json{{"mode", kFailedMode}, {"playTime", playTime}});
}

void UIPebblixLevel::OpenPage(const std::string& page, PageParam param) {
    // Recorded before the page check, so the driver's state names the page asked for even when it
    // does not exist. The JSON is taken while param is still whole, ahead of the move below.
    Heard().lastPage = page;
    Heard().lastParam = param.ToJson();
    if (!PageFactory::HasPage(page)) {
        engine::Debug::LogWarning("Pebblix: " + page + " is not part of the game");
        return;
    }
    PageManager::Instance()->OpenUI(page, std::move(param));
}

}  // namespace lexora::pebblix
