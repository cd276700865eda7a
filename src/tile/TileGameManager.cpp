/*
 * Runs the weekly tile activity from its opening to the result of each level. When the scheduler
 * opens a week, the manager checks it, reads its tables, settles owed rewards, builds the level
 * list and announces the opening. EnterLevel then draws the boards and starts the 2D page or the
 * mode's engine. A win passes through SettleLevelWin, which records the rewards before LevelFinish
 * moves the progress. Progress lives in the preferences, gift claims and owed rewards in the
 * archive database, so the order of writes between the two decides what survives a kill.
 */
#include "tile/TileGameManager.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/items/RewardRecovery.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Split.h"
#include "engine/assets/Asset.h"
#include "ads/AdvertsApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/portrait/PortraitApi.h"
#include "framework/activities/ActivityManager.h"
#include "framework/activities/ActivitySceneManager.h"
#include "shop/ShopApi.h"
#include "framework/script/PebblixTriggerEvents.h"
#include "platform/NativeBridge.h"
#include "tile/HeartManager.h"
#include "tile/TileBoardSource.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileGameArchive.h"
#include "tile/TilePropManager.h"
#include "tile/TileRandom.h"
#include "tile/UITileGameStart.h"
#include "tile/UITileGameSuccess.h"
#include "tile/engine2d/TileGameRuleBase.h"
#include "ui/framework/pages/PageManager.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

// The interstitial trigger of a won tile level.
constexpr int kTileInterTrigger = 0;

constexpr const char* kTimeUpTitle = "Time's up!";
constexpr const char* kTimeUpText = "Oops, time's up for this time!\r\nTill the next one!";
constexpr const char* kFinishedTitle = "Journey Finished!";
constexpr const char* kFinishedText = "Congrats!\r\nYou've completed the Tile Journey!\r\nMore levels to be discovered...";

// Writes the result only on success. The text "12" gives 12 and "0" gives 0, while "abc" parses to
// 0 and is refused because it has other characters than signs and zeros.
bool ParseInt(std::string_view text, int* out) {
    if (text.empty()) return false;
    const int32_t value = CommonMethod::TryParseInt(text);
    // TryParseInt gives 0 for junk: accept a 0 only when the text is one.
    if (value == 0 && text.find_first_not_of("+-0") != std::string_view::npos) return false;
    *out = value;
    return true;
}

// A JSON list of ints from a preference; none for a text that is not one.
std::optional<std::vector<int>> IntList(const std::string& text) {
    // Empty text and JSON null both mean that nothing is stored yet and give an empty list; none
    // is kept for damaged text, so that callers can log it.
    if (text.empty()) return std::vector<int>{};
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_null()) return std::vector<int>{};
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const auto& v : j) {
        // One entry that is not an integer refuses the whole list: [1, 2.5] gives none, not [1].
        if (!v.is_number_integer()) return std::nullopt;
        out.push_back(v.get<int>());
    }
    return out;
}

// Searches the enum values 0 to 255 for one whose text equals the name; a sound numbered 256 or
// higher would not be found.
void PlayNamedSound(const std::string& name) {
    for (int i = 0; i < 256; ++i) {
        const auto sound = static_cast<AudioName>(i);
        if (AudioNameText(sound) == name) return AudioManager::Instance()->PlaySound(sound, 1, false);
    }
    Log::Error("Tile engine sound is not a sound name: " + name);
}

// A board's jam level group; nullptr when there is no row.
std::shared_ptr<LevelGroup> GroupOf(int board) { return DataManager::Instance()->SelectConfigById<LevelGroup>(board); }

// Accepts 1 to 64 letters, digits, underscores and hyphens. Dots and slashes are refused, so
// "level_012" passes while "../x" or "a.txt" does not, and the caller can append the folder and
// extension itself.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

template <EventKey K>
void Raise() {
    EventDispatcher::TriggerEvent<K>();
}

// The Pebblix host's callbacks: each raises its event on the bus; the banner question goes to the
// adverts.
class TilePebblixEvents : public PebblixTriggerEvents {
public:
    void OnGameSuccess() override { Raise<EventKey::E_PebblixSuccess>(); }
    void OnGameFailed() override { Raise<EventKey::E_PebblixFailed>(); }
    void OnClickMagnet() override { Raise<EventKey::E_PebblixClickMagnet>(); }
    void OnMagnetCancel() override { Raise<EventKey::E_PebblixMagnetCancel>(); }
    void ShuffleComplete() override { Raise<EventKey::E_PebblixShuffleComplete>(); }
    void WithDrawComplete() override { Raise<EventKey::E_PebblixWithDrawComplete>(); }
    void MagnetComplete() override { Raise<EventKey::E_PebblixMagnetComplete>(); }
    void SetGuideBlock(const std::vector<engine::GameObject*>& blocks) override {
        EventDispatcher::TriggerEvent<EventKey::E_PebblixSetGuideBlock>(blocks);
    }
    std::optional<bool> CanShowBanner() override { return AdvertsApi::Current().CanShowBanner(); }
    void BarrierCanHandle(int barrierType, engine::GameObject* node) override {
        EventDispatcher::TriggerEvent<EventKey::E_PebblixBarrierCanHandle>(int32_t(barrierType), node);
    }
};

}  // namespace

// The start page's plane positions are kept while the game runs; a new run (a new hub) starts without
// them, so a game started again in the same process does not fly the plane from the last run's level.
TileGameManager::TileGameManager() { UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = -1; }

void TileGameManager::Dispose() {
    // Takes back the registrations made by Init, and only when they were made, so a second call
    // changes nothing here.
    if (listening_) {
        // The scheduler can be gone by now, in which case only the event bus listener is left to
        // remove.
        if (ActivityManager* scheduler = ActivityManager::CurrentInstance()) {
            scheduler->RemoveOpenActivityEvents(ActivityName::TileGame, ActivityManager::OpenListener(this, &TileGameManager::openEntrance));
            scheduler->RemoveCloseActivityEvents(ActivityName::TileGame,
                                                 ActivityManager::CloseListener(this, &TileGameManager::closeEntrance));
        }
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &TileGameManager::onRecieveNewStaticData);
        listening_ = false;
    }
    // Comes last, because the listeners above point at this object and have to be gone before the
    // singleton lets go of it.
    Singleton<TileGameManager>::Dispose();
}

// --- Life cycle -------------------------------------------------------------------------------------

void TileGameManager::Init() {
    HeartManager::Instance()->Init();
    // Init may run again; the flag keeps each listener registered once, as a second registration
    // would run the opening twice.
    if (!listening_) {
        ActivityManager* scheduler = ActivityManager::Instance();
        scheduler->AddOpenActivityEvents(ActivityName::TileGame, ActivityManager::OpenListener(this, &TileGameManager::openEntrance));
        scheduler->AddCloseActivityEvents(ActivityName::TileGame, ActivityManager::CloseListener(this, &TileGameManager::closeEntrance));
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &TileGameManager::onRecieveNewStaticData);
        listening_ = true;
    }
    // Stands outside the guard, so every Init brings the saved time scale back to 1, which
    // ClearSaveData leaves alone.
    TileGameArchive::SetTimeScale(1);
}

// None means that the mode cannot be played, whereas an empty suffix is a valid answer that names
// the plain level table. openEntrance relies on the difference to refuse a week. For modes 3 to 7
// the suffix comes from the engine, so a mode without a registered engine gives none too.
std::optional<std::string> TileGameManager::TableSuffix(int playMode) const {
    switch (playMode) {
        case 0: return std::string();
        case 2: return std::string("_Majiang");
        case 3: case 4: case 5: case 6: case 7:
            if (const TileEngine* engine = TileEngines::Find(playMode)) return engine->LevelTableSuffix();
            return std::nullopt;
        default: return std::nullopt;  // 1 (flip) has no rule
    }
}

void TileGameManager::openEntrance(std::shared_ptr<IActivity> activity) {
    activity_ = std::dynamic_pointer_cast<TileGameActivity>(activity);
    if (!activity_) {
        Log::Error("TileGameManager: the opened activity is not a tile activity");
        return;
    }
    auto refuse = [this](const std::string& why) {
        // One line for each reason and week, not one every scheduler tick.
        const std::string refusal = std::to_string(activity_->Id()) + ":" + why;
        if (refusal != lastRefusal_) Log::Error("TileGameManager: the tile activity stays closed: " + why);
        lastRefusal_ = refusal;
        // Cleared last, as the lines above still read the week's id from it.
        activity_ = nullptr;
    };
    // Tested before the mode, because an object that is not valid still has play mode -1 and would
    // be refused for the wrong reason.
    if (!activity_->Valid()) return refuse(activity_->invalidReason);
    if (!TableSuffix(activity_->PlayMode())) {
        return refuse("week " + std::to_string(activity_->Id()) + " plays mode " + std::to_string(activity_->PlayMode()) +
                      ", which has no engine in this game");
    }
    // Needs activity_ to be set already, since the week's mode decides which level table is read.
    initData();
    // Has to run before initLevelConfigs: a new week's reset deletes the furthest level, and that
    // number is what tells whether the owed rewards were really won.
    SettleOwedLevelRewards();
    initLevelConfigs();
    towerTop = std::make_unique<TowerTopManager>();
    towerTop->Init(PlayMode());
    // The week is dropped without an open event when all levels are finished, no checkpoint gift
    // waits and the player has joined other weeks but not this one.
    if (AllLevelFinished() && CheckPointGifts().empty() && IsAnotherNewActivity()) {
        activity_ = nullptr;
        return;
    }
    Raise<EventKey::E_TileGameOpen>();
    RegisterEngineCallbacks();
}

void TileGameManager::closeEntrance(int32_t) { Raise<EventKey::E_TileGameClose>(); }

// Reads the tables again, but not the level list: tileLevels_ keeps the rows it was built from
// until the next opening.
void TileGameManager::onRecieveNewStaticData() {
    if (activity_) initData();
}

void TileGameManager::initData() {
    DataManager* data = DataManager::Instance();
    // With no week open the plain table is read; AdditionalCondition can ask for the tables that
    // early.
    const std::string suffix = activity_ ? TableSuffix(activity_->PlayMode()).value_or("") : "";
    tileLevelConfigs_ = data->SelectConfigArrayT<Tile_LevelConfig>({"Id"}, {">"}, {Value(int32_t(0))}, {}, suffix);
    // The device and user lists are filled by appending, so a repeated read would double them
    // without this.
    ids_.clear();
    white_.clear();
    if (SQLite3Operate* config = data->ConfigSQLite3Operate.get()) {
        for (const auto& row : config->SelectArrayT<testDeviceId>().value_or(std::vector<std::shared_ptr<testDeviceId>>{})) {
            ids_.push_back(row->deviceId);
        }
        for (const auto& row : config->SelectArrayT<CompensateConfig>().value_or(std::vector<std::shared_ptr<CompensateConfig>>{})) {
            white_.push_back(row->UserID);
        }
    }
    tablesRead_ = true;
}

void TileGameManager::initLevelConfigs() {
    // Comes first, because the reset may read the tables again, and both the level list and the
    // stage table below are built from those rows.
    if (IsAnotherNewActivity() || IsFirstJoinActivity()) NewActivityReset();
    isHaveAddLevel_ = CurModelIsOpen() && !PortraitApi::Current().GetFirstEnterIsComplete();
    tileLevels_.clear();
    tileLevels_.reserve(tileLevelConfigs_.size());
    for (const auto& row : tileLevelConfigs_) {
        // Rows marked as add levels enter the list only while isHaveAddLevel_ is set; the others
        // always do.
        if (isHaveAddLevel_ || row->isAddLevel == 0) tileLevels_.emplace_back(*row);
    }
    // Built from the whole table, unlike tileLevels_, so the stages are known even while the add
    // levels are left out.
    std::vector<AddLevelRow> table;
    table.reserve(tileLevelConfigs_.size());
    for (const auto& row : tileLevelConfigs_) table.push_back({row->Id, row->isAddLevel});
    levelStageDic_ = TileAddLevelStages::InitStageLevelDic(table);
    // The add-level stages compare level ids with indexes: they agree only when Id is the position.
    const std::string idProblem = TileAddLevelStages::CheckIdsArePositions(AddLevelRows());
    // A mismatch is only logged and the list stays in use. Level 5 is read from the fifth entry,
    // so its row should have Id 5.
    if (!idProblem.empty()) Log::Error("TileGameManager: " + idProblem);
}

std::vector<AddLevelRow> TileGameManager::AddLevelRows() const {
    std::vector<AddLevelRow> rows;
    rows.reserve(tileLevels_.size());
    for (const TileLevelConfig& level : tileLevels_) rows.push_back({level.Id(), level.IsAddLevel()});
    return rows;
}

// Prepares the player for a week not joined yet: carries the progress over, empties the saved
// level, clears the old map and tops up the hearts. It runs at each opening until JoinActivity has
// recorded the week.
void TileGameManager::NewActivityReset() {
    // LevelFinish leaves the id after the last won level in the cache key; a player without one
    // starts at 1.
    UPlayerPrefs::SetInt(kProgress, UPlayerPrefs::GetInt(kProgressCache, 1));
    TileGameArchive::ClearSaveData();
    // A first join has no earlier week to clear, so the map data is left as it is.
    if (activity_->IsNewMap() && !IsFirstJoinActivity()) {
        ClearTileLevelData();
        initData();
    }
    TilePropManager* props = TilePropManager::Instance();
    const int hearts = props->GetPropCount(TilePropManager::kHeart);
    // Fills up to maxCount only from 4 hearts or fewer: with 2 left, maxCount - 2 are added, and
    // with 5 nothing is.
    if (hearts <= 4) props->AddProp(TilePropManager::kHeart, HeartManager::maxCount - hearts);
}

void TileGameManager::ClearTileLevelData() {
    {
        // The claims kept in the archive go first: a kill before the preferences are cleared leaves the
        // old map's progress whole, and the reset comes again.
        DataManager* data = DataManager::Instance();
        SQLite3Batch archive(data->LocalSQLite3Operate.get());
        data->DeleteKey(kOpenedGifts);
        data->DeleteKey(TowerTopManager::kRewardsOpened);
    }
    UPlayerPrefs::SaveBatch batch;
    // Deleting the keys brings back the defaults of their getters, such as BeginLevelIndex() for
    // the level indexes. The opened gifts are removed from both stores, since OpenedGifts reads
    // through GetStringOrPrefs.
    for (const char* key : {kCurLevel, kMaxLevel, kCheckLevel, kOpenedGifts, kContinuous, kGuideAddLevelInit}) {
        UPlayerPrefs::DeleteKey(key);
    }
    for (const char* key : TowerTopManager::ProgressKeys()) UPlayerPrefs::DeleteKey(key);
    UPlayerPrefs::Save();
    // A new map: the plane starts again on the first level.
    UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = 1;
}

// Hands the host callbacks to the engine of the week's mode, if it has one.
void TileGameManager::RegisterEngineCallbacks() {
    const TileEngine* engine = TileEngines::Find(PlayMode());
    if (!engine) return;
    if (IsPlayMode(PlayMode(), TilePlayMode::Jam)) engine->RegisterJam(MakeJamTriggerEvents());
    if (IsPlayMode(PlayMode(), TilePlayMode::Screw)) engine->RegisterScrew(MakeScrewTriggerEvents());
    // Jam and screw receive new callbacks at every opening, while Pebblix is registered once in
    // the life of this manager.
    if (IsPlayMode(PlayMode(), TilePlayMode::Pebblix) && !luaInitialized_) {
        luaInitialized_ = true;
        engine->RegisterPebblix(MakePebblixTriggerEvents());
    }
}

// --- The activity -----------------------------------------------------------------------------------

bool TileGameManager::UseProp() const { return activity_ && activity_->UseProp(ShopApi::Current().GetUserTag()); }

// The minimum value stands for no open week, so a comparison with the current time reads as
// already ended.
engine::DateTime TileGameManager::EndDateTime() const { return activity_ ? activity_->Time.endTime : engine::DateTime::MinValue(); }

bool TileGameManager::IsDuringOpenTime() const { return activity_ && !activity_->CheckEnd(); }

bool TileGameManager::IsInStartUpTime() const {
    return activity_ && activity_->Time.IsInStartupTime(TimeUtils::ServerTime());
}

bool TileGameManager::IsFunctionUnlock() const {
    const PlayerData* player = DataManager::Player.get();
    // Locked while no player data is loaded.
    return player && player->CurrentLevel >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_TileGame);
}

bool TileGameManager::IsSystemAvailible() const { return ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_TileGame); }

bool TileGameManager::AdditionalCondition() {
    // The first answer is kept for the life of this manager; the tables, the user id and the list
    // switch are not consulted again.
    if (eligible_) return *eligible_;
    if (!tablesRead_) initData();
    const std::string userId = platform::NativeBridge::GetUserId();
    bool eligible = true;
    // The first 30 rows are the shop's test devices; the rows after them exclude devices.
    for (size_t i = 30; i < ids_.size(); ++i) {
        // The index starts at 30, so a table of 30 rows or fewer excludes nobody.
        if (ids_[i] == userId) {
            eligible = false;
            break;
        }
    }
    if (eligible && TileGameActivity::IsWhiteList()) {
        // While the switch is on, only listed users pass. An excluded device never gets this far,
        // so being listed does not bring it back.
        eligible = std::find(white_.begin(), white_.end(), userId) != white_.end();
    }
    eligible_ = eligible;
    return eligible;
}

// The test that may read tables stands last and is skipped when one of the first two already says
// no.
bool TileGameManager::IsConfigOpen() { return IsFunctionUnlock() && IsSystemAvailible() && AdditionalCondition(); }

// --- Joining ----------------------------------------------------------------------------------------

std::vector<int> TileGameManager::JoinedActivityIds() const {
    const std::string text = UPlayerPrefs::GetString(kJoinedIds);
    std::optional<std::vector<int>> ids = IntList(text);
    // A damaged list counts as no joined weeks, so the caller goes on as for a new player.
    if (!ids) {
        Log::Error("TileGameManager: TileGameJoinedActivityIds is not a JSON list of ids and reads as empty: " + text);
        return {};
    }
    return *ids;
}

bool TileGameManager::IsJoinedActivity(int id) const {
    const std::vector<int> ids = JoinedActivityIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// True for a player who has joined weeks, but not this one. With [100, 101] stored, week 102 gives
// true and week 101 false; an empty list gives false, which leaves the newcomer to
// IsFirstJoinActivity.
bool TileGameManager::IsAnotherNewActivity() const {
    const std::vector<int> ids = JoinedActivityIds();
    return !ids.empty() && std::find(ids.begin(), ids.end(), EventId()) == ids.end();
}

// Once the week is in the list, IsAnotherNewActivity turns false and further openings of the same
// week stop resetting the progress. Joining again changes nothing, as the id is stored only once.
void TileGameManager::JoinActivity() {
    if (!activity_) return;
    std::vector<int> ids = JoinedActivityIds();
    if (std::find(ids.begin(), ids.end(), EventId()) != ids.end()) return;
    ids.push_back(EventId());
    UPlayerPrefs::SetString(kJoinedIds, nlohmann::json(ids).dump());
}

// --- Progress ---------------------------------------------------------------------------------------

int TileGameManager::CurLevelIndex() const { return UPlayerPrefs::GetInt(kCurLevel, BeginLevelIndex()); }
void TileGameManager::SetCurLevelIndex(int value) { UPlayerPrefs::SetInt(kCurLevel, value); }
int TileGameManager::MaxReachLevelIndex() const { return UPlayerPrefs::GetInt(kMaxLevel, BeginLevelIndex()); }
void TileGameManager::SetMaxReachLevelIndex(int value) { UPlayerPrefs::SetInt(kMaxLevel, value); }
int TileGameManager::CurCheckLevelIndex() const { return UPlayerPrefs::GetInt(kCheckLevel, BeginLevelIndex()); }
void TileGameManager::SetCurCheckLevelIndex(int value) { UPlayerPrefs::SetInt(kCheckLevel, value); }
int TileGameManager::ContinuousNum() const { return UPlayerPrefs::GetInt(kContinuous, 0); }
void TileGameManager::SetContinuousNum(int value) { UPlayerPrefs::SetInt(kContinuous, value); }

std::vector<int> TileGameManager::OpenedGifts() const {
    const std::string text = DataManager::Instance()->GetStringOrPrefs(kOpenedGifts, "");
    std::optional<std::vector<int>> gifts = IntList(text);
    if (!gifts) {
        Log::Error("TileGameManager: TileGameOpenedGifts is not a JSON list and reads as empty: " + text);
        return {};
    }
    return *gifts;
}

// Claims are written to the archive database as one list; a level already in it is not added
// again.
void TileGameManager::AddOpenedGift(int levelIndex) {
    std::vector<int> gifts = OpenedGifts();
    if (std::find(gifts.begin(), gifts.end(), levelIndex) != gifts.end()) return;
    gifts.push_back(levelIndex);
    DataManager::Instance()->SetString(kOpenedGifts, nlohmann::json(gifts).dump());
}

int TileGameManager::PlayingLevelIndex() {
    // Worked out again when no level was chosen yet or when the chosen one no longer fits the
    // list.
    if (playingLevelIndex_ == 0 || playingLevelIndex_ < BeginLevelIndex() || playingLevelIndex_ > EndLevelIndex()) {
        // std::clamp needs its lower bound not to exceed the upper one, so an empty list is
        // answered separately. Otherwise a current index of 61 in a list of 60 levels, as after
        // the last win, gives 60.
        playingLevelIndex_ = EndLevelIndex() < BeginLevelIndex() ? BeginLevelIndex()
                                                                 : std::clamp(CurLevelIndex(), BeginLevelIndex(), EndLevelIndex());
    }
    return playingLevelIndex_;
}

bool TileGameManager::isPlayingCheckLevelIndex() const {
    // Checkpoints do not count while the tower is configured open.
    if (towerTop && towerTop->IsConfigOpen()) return false;
    const TileLevelConfig* level = GetLevelConfig(playingLevelIndex_);
    return level && level->IsCheckPoint();
}

// Level indexes start at 1, so index 1 is tileLevels_[0]; anything outside the list gives null.
// The pointer reaches into the vector and is good only until initLevelConfigs builds the list
// again.
const TileLevelConfig* TileGameManager::GetLevelConfig(int index) const {
    if (index < 1 || index > EndLevelIndex()) return nullptr;
    return &tileLevels_[static_cast<size_t>(index - 1)];
}

int TileGameManager::GetLevelScale(int index) const {
    const TileLevelConfig* level = GetLevelConfig(index);
    return level ? level->Scale() : 0;
}

bool TileGameManager::CurModelIsOpen() const {
    const std::string text = ConstantData::Instance()->GetConstantData(ConstantID::E_AddLevel_MiniGame);
    if (text.empty() || !activity_) return false;
    // The constant lists play modes: "0&2" opens the add levels for modes 0 and 2 but not for 5.
    const std::vector<int> modes = CommonMethod::TryParseListInt(text, '&');
    return std::find(modes.begin(), modes.end(), PlayMode()) != modes.end();
}

int TileGameManager::GetLevelConfigFirstAddLevelInitLength() const {
    return TileAddLevelStages::FirstAddLevelInitLength(AddLevelRows());
}

int TileGameManager::GetLevelConfigNormalLength() const { return TileAddLevelStages::NormalLength(AddLevelRows()); }

bool TileGameManager::IsAddLevelSpecial() const {
    if (GetLevelConfigFirstAddLevelInitLength() == GetLevelConfigNormalLength()) return false;
    return CurModelIsOpen();
}

bool TileGameManager::IsCanShowAddLevel(int levelIndex) const {
    // Levels up to the first add-level boundary always show. The ones behind it also need the mode
    // to be open and the stored intro flag to be false; the flag reads true by default, so they
    // start out hidden.
    if (levelIndex <= GetLevelConfigFirstAddLevelInitLength()) return true;
    return CurModelIsOpen() && !UPlayerPrefs::GetBool(kGuideAddLevelInit, true);
}

bool TileGameManager::IsCanShowLevel(int levelIndex) const {
    // Collects the state the decision needs; the rule itself lives with the stage table, which was
    // built from all rows.
    AddLevelView view;
    view.modelIsOpen = CurModelIsOpen();
    view.special = IsAddLevelSpecial();
    view.introPending = UPlayerPrefs::GetBool(kGuideAddLevelInit, true);
    view.curLevelIndex = CurLevelIndex();
    return TileAddLevelStages::IsCanShowLevel(levelStageDic_, GetLevelConfigFirstAddLevelInitLength(), view, levelIndex);
}

int TileGameManager::GetLevelConfigCurNormalLength() const {
    return TileAddLevelStages::CurNormalLength(AddLevelRows(), MaxReachLevelIndex());
}

std::vector<int> TileGameManager::GetAddLevelStageFirst() const { return TileAddLevelStages::StageFirst(AddLevelRows()); }

std::vector<int> TileGameManager::GetAddLevelStageEnd() const { return TileAddLevelStages::StageEnd(AddLevelRows()); }

int TileGameManager::IsAddLevelStageFirst(int value) const {
    const std::vector<int> ids = GetAddLevelStageFirst();
    // Returns the id itself or 0. Table ids are above 0, so 0 can only mean that no stage starts
    // there.
    return std::find(ids.begin(), ids.end(), value) != ids.end() ? value : 0;
}

int TileGameManager::IsAddLevelStageEnd(int value) const {
    const std::vector<int> ids = GetAddLevelStageEnd();
    return std::find(ids.begin(), ids.end(), value) != ids.end() ? value : 0;
}

bool TileGameManager::CanAddLevelInitStageFirst() const {
    const int s = IsAddLevelStageFirst(CurLevelIndex());
    // The stage directly behind the first boundary is left out: with a boundary at 20, a stage
    // starting at 21 does not count, while one starting at 41 does.
    return UPlayerPrefs::GetBool(kAddLevelInitStageFirst, true) && s != 0 && CurModelIsOpen() &&
           s != GetLevelConfigFirstAddLevelInitLength() + 1 && IsHaveAddLevel();
}

bool TileGameManager::CanAddLevelInitStageEnd() const {
    // Looks at the level before the current one, because a stage has ended only when the player
    // has moved past its last level.
    const int e = IsAddLevelStageEnd(CurLevelIndex() - 1);
    return UPlayerPrefs::GetBool(kAddLevelInitStageEnd, true) && e != 0 && CurModelIsOpen() && IsHaveAddLevel();
}

bool TileGameManager::CanGuideAddLevel() const { return UPlayerPrefs::GetBool(kGuideAddLevel, true) && CurModelIsOpen(); }

bool TileGameManager::CanGuideAddLevelInit() const {
    return UPlayerPrefs::GetBool(kGuideAddLevelInit, true) && CurModelIsOpen() &&
           MaxReachLevelIndex() > GetLevelConfigFirstAddLevelInitLength() && !IsAddLevelSpecial();
}

// Sets each of the two flags back to true when the player is not standing at that kind of stage
// edge, so the next edge can use it again.
void TileGameManager::ResetTileGameAddLevelInitStage() {
    if (IsAddLevelStageFirst(CurLevelIndex()) == 0) UPlayerPrefs::SetBool(kAddLevelInitStageFirst, true);
    if (IsAddLevelStageEnd(CurLevelIndex() - 1) == 0) UPlayerPrefs::SetBool(kAddLevelInitStageEnd, true);
}

// --- Gifts ------------------------------------------------------------------------------------------

bool TileGameManager::HasUnclaimReward() const {
    // An open tower answers alone; checkpoint gifts are not looked at then.
    if (towerTop && towerTop->IsOpen()) return towerTop->NeedGetReward();
    return !CheckPointGifts().empty();
}

std::vector<int> TileGameManager::CheckPointGifts() const {
    const std::vector<int> opened = OpenedGifts();
    const std::set<int> openedSet(opened.begin(), opened.end());
    std::vector<int> gifts;
    // Only passed levels can have a gift, and the list's end bounds the vector access below. With
    // the current level at 11, checkpoints 5 and 10 and gift 5 opened, the result is [10].
    const int last = std::min(CurLevelIndex() - 1, EndLevelIndex());
    for (int i = 1; i <= last; ++i) {
        if (tileLevels_[static_cast<size_t>(i - 1)].IsCheckPoint() && !openedSet.count(i)) gifts.push_back(i);
    }
    return gifts;
}

std::vector<int> TileGameManager::CheckAddLevelPointGifts() const {
    const std::vector<int> opened = OpenedGifts();
    const std::set<int> openedSet(opened.begin(), opened.end());
    std::vector<int> gifts;
    const int last = std::min(CurLevelIndex() - 1, EndLevelIndex());
    for (int i = 1; i <= last; ++i) {
        const TileLevelConfig& level = tileLevels_[static_cast<size_t>(i - 1)];
        // The same walk as for checkpoints, but for add levels that carry a reward. Both kinds
        // share one list of opened levels.
        if (level.IsAddLevel() == 1 && !level.AddLevelReward().empty() && !openedSet.count(i)) gifts.push_back(i);
    }
    return gifts;
}

// --- Pages ------------------------------------------------------------------------------------------

void TileGameManager::OpenGameStartPage(const TileGameStartParams& params) {
    TileScene = "Tile_LevelMap";
    PageManager::Instance()->OpenUI(GameStartPageName(), params);
}

std::string TileGameManager::GameStartPageName() const {
    const TileEngine* engine = TileEngines::Find(PlayMode());
    // A mode without an engine of its own uses the common 2D start page.
    return engine ? engine->StartPage() : "UITileGameStart";
}

void TileGameManager::ShowNotice(const std::string& title, const std::string& text) {
    const TileEngine* engine = TileEngines::Find(PlayMode());
    const std::string page = engine ? engine->AllFinishedPage() : "UITileGameAllLevelFinish";
    engine::Debug::Log("TileGameManager: " + page + ": " + title);
    PageManager::Instance()->OpenUI(page, UITileGameAllLevelFinishParams{title, text});
}

// --- Level entry ------------------------------------------------------------------------------------

void TileGameManager::EnterLevel(int levelIndex, bool checkHeart) {
    if (!activity_) {
        Log::Error("TileGameManager: no tile activity is open; level " + std::to_string(levelIndex) + " is not entered");
        return;
    }
    // The end of the week is tested before finished levels and hearts, so a player who is late
    // sees that notice and not a request for hearts.
    if (activity_->CheckEnd()) return ShowNotice(kTimeUpTitle, kTimeUpText);
    TileScene = "Tile_Level";
    const int mode = PlayMode();
    const TileEngine* engine = TileEngines::Find(mode);
    if (AllLevelFinished() && mode != 1) {
        // Text id 0 means that the engine has no text of its own.
        const int textId = engine ? engine->JourneyFinishedText() : 0;
        return ShowNotice(kFinishedTitle, textId ? LocalLanguage::Instance()->Item(textId) : kFinishedText);
    }
    // Only looks at the hearts; none is taken here.
    if (checkHeart && TilePropManager::Instance()->GetPropCount(TilePropManager::kHeart) < 1) {
        engine::Debug::Log("TileGameManager: no heart left for level " + std::to_string(levelIndex) + "; opening " + kStaminaPage);
        PageManager::Instance()->OpenUI(kStaminaPage);
        return;
    }
    const TileLevelConfig* level = GetLevelConfig(levelIndex);
    if (!level) {
        Log::Error("TileGameManager: level " + std::to_string(levelIndex) + " is not in the week's list of " +
                   std::to_string(EndLevelIndex()));
        return;
    }
    // LevelFinish and LevelFail compare this with the current level to decide whether the result
    // moves the progress.
    playingLevelIndex_ = levelIndex;
    TileLevelStart start;
    start.levelIndex = levelIndex;
    // A copy, so the started level does not depend on the list, which a later opening builds
    // again.
    start.level = *level;
    start.param.level = levelIndex;
    switch (mode) {
        case 0:
        case 2: {
            const int board = GetLevelChessboard(levelIndex);
            // Checked before the page opens, so a board that cannot be loaded leaves the player
            // where they are.
            if (!TileBoardSource::Available(board)) {
                Log::Error("TileGameManager: board " + std::to_string(board) + " of level " + std::to_string(levelIndex) +
                           " cannot be loaded; the level is not entered");
                return;
            }
            engine::Debug::Log("TileGameManager: level " + std::to_string(levelIndex) + " (board " + std::to_string(board) +
                               ") opens " + kMainPage);
            if (!PageManager::Instance()->OpenUI(kMainPage, start.param)) {
                engine::Debug::Log(std::string("TileGameManager: the play page ") + kMainPage + " is not part of the game yet");
            }
            return;
        }
        case 5: {
            // The chapter number is the length of the chain. The threshold below comes from the
            // first board's group and applies to the whole chain.
            start.boards = GetLevelChessboards(levelIndex, level->Chapter());
            if (!start.boards.empty()) {
                if (auto group = GroupOf(start.boards.front())) start.threshold = group->threshold;
            }
            start.param.levelNumber = static_cast<int>(start.boards.size());
            break;
        }
        case 6:
            start.pebblixLevel = GetPebblixLevel(levelIndex);
            // GetPebblixLevel has already logged the reason.
            if (start.pebblixLevel.empty()) return;
            break;
        case 3:
        case 4:
        case 7:
            start.boards = {GetLevelChessboard(levelIndex)};
            break;
        default:
            Log::Error("TileGameManager: play mode " + std::to_string(mode) + " is not routed to an engine");
            return;
    }
    if (!engine) {
        Log::Error("TileGameManager: play mode " + std::to_string(mode) + " has no engine");
        return;
    }
    // Each engine is initialised at its first level, not at the opening, and once in the life of
    // this manager.
    if (std::find(initialisedEngines_.begin(), initialisedEngines_.end(), mode) == initialisedEngines_.end()) {
        initialisedEngines_.push_back(mode);
        engine->Init();
    }
    engine->StartLevel(start);
}

int64_t TileGameManager::BoardSeed(int levelIndex) const {
    // The month is part of the seed: a level left open across a month's end gets a new board.
    return int64_t(levelIndex) + EventId() + PlayMode() + TimeUtils::ServerTime().Month();
}

// Draws one board from a comma list: for "12,15,18" an index of 1 gives 15. The generator is
// seeded anew at each call, so entering the level again in the same month gives the same board.
// Returns 0 when there is no usable board.
int TileGameManager::GetLevelChessboard(int levelIndex) {
    const TileLevelConfig* level = GetLevelConfig(levelIndex);
    if (!level) {
        Log::Error("TileGameManager.GetLevelChessboard: level " + std::to_string(levelIndex) + " is not in the list");
        return 0;
    }
    const std::vector<std::string_view> entries = engine::Split(level->RawChessboard(), ',');
    TileRandom random(static_cast<uint64_t>(BoardSeed(levelIndex)));
    const std::string_view entry = entries[random.Below(static_cast<uint32_t>(entries.size()))];
    // Keeps the table's own text, before it is known to be a number.
    PlayingChessboardID = std::string(entry);
    int board = 0;
    if (!ParseInt(entry, &board)) {
        Log::Error("TileGameManager: board entry \"" + std::string(entry) + "\" of level " + std::to_string(levelIndex) +
                   " is not a board id");
        return 0;
    }
    engine::Debug::Log("TileGameManager: level " + std::to_string(levelIndex) + " plays board " + PlayingChessboardID);
    return board;
}

// Builds a chain of `count` boards from entries of two kinds: "12&2" fixes board 12 at position 2,
// and a plain "11" is free. For "11,12&2,13" and a count of 3, the free boards 11 and 13 are
// shuffled, say to 13, 11, and fill the gaps, which gives 13, 12, 11. The seed is that of
// GetLevelChessboard, so the chain repeats within a month.
std::vector<int> TileGameManager::GetLevelChessboards(int levelIndex, int count) {
    const TileLevelConfig* level = GetLevelConfig(levelIndex);
    if (!level || count <= 0) {
        Log::Error("TileGameManager.GetLevelChessboards: level " + std::to_string(levelIndex) + " has no chain of " +
                   std::to_string(count));
        return {};
    }
    TileRandom random(static_cast<uint64_t>(BoardSeed(levelIndex)));
    std::vector<std::optional<int>> slots(static_cast<size_t>(count));
    std::vector<int> free;
    const std::vector<std::string_view> entries = engine::Split(level->RawChessboard(), ',');
    // Walked from the back: inserting at the front then restores the table's order of the free
    // boards, on which the seeded shuffle depends. When two entries claim one position, the
    // earlier one in the table is written last and wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const size_t amp = it->find('&');
        int board = 0, position = 0;
        if (amp == std::string_view::npos) {
            if (ParseInt(*it, &board)) {
                free.insert(free.begin(), board);
            } else {
                Log::Error("TileGameManager: jam board entry \"" + std::string(*it) + "\" is not a board id");
            }
            continue;
        }
        // Positions count from 1; one beyond the chain would write outside the slots.
        if (!ParseInt(it->substr(0, amp), &board) || !ParseInt(it->substr(amp + 1), &position) || position < 1 ||
            position > count) {
            Log::Error("TileGameManager: jam board entry \"" + std::string(*it) + "\" does not fit a chain of " +
                       std::to_string(count));
            continue;
        }
        slots[static_cast<size_t>(position - 1)] = board;
    }
    const int n = static_cast<int>(free.size());
    // Swaps each place with a drawn place at or after it, so the same seed and the same list give
    // the same order.
    for (int i = 0; i < n; ++i) std::swap(free[static_cast<size_t>(i)], free[static_cast<size_t>(random.Range(i, n - 1))]);
    size_t next = 0;
    std::vector<int> chain;
    // Emptied because the ids are appended below, each followed by a comma, as in "13,12,11,".
    PlayingChessboardID.clear();
    for (auto& slot : slots) {
        if (!slot) {
            if (next < free.size()) {
                slot = free[next++];
            } else {
                Log::Error("TileGameManager: level " + std::to_string(levelIndex) + " has too few jam boards for its chain");
                // Keeps the chain at its full length when the free boards run out; surplus free
                // boards are simply not used.
                slot = 0;
            }
        }
        chain.push_back(*slot);
        PlayingChessboardID += std::to_string(*slot) + ",";
    }
    return chain;
}

std::string TileGameManager::GetPebblixLevel(int levelIndex) {
    const TileLevelConfig* level = GetLevelConfig(levelIndex);
    if (!level) return "";
    const std::string& raw = level->RawChessboard();
    // Here the chessboard column holds a file name. It is checked before it is recorded or built
    // into the path.
    if (!PlainName(raw)) {
        Log::Error("TileGameManager: the Pebblix level name \"" + raw + "\" of level " + std::to_string(levelIndex) +
                   " is not a plain file name; nothing is loaded");
        return "";
    }
    PlayingChessboardID = raw;
    if (!level->SeedGroup().empty()) {
        const std::vector<std::string_view> parts = engine::Split(level->SeedGroup(), '&');
        int group = 0, order = 0;
        // A seed group such as "3&7" stores group 3 and order 7; text of another shape leaves both
        // preferences as they were.
        if (parts.size() == 2 && ParseInt(parts[0], &group) && ParseInt(parts[1], &order)) {
            UPlayerPrefs::SaveBatch batch;
            UPlayerPrefs::SetInt(kSeedGroup, group);
            UPlayerPrefs::SetInt(kSeedOrder, order);
        }
    }
    return std::string(kPebblixRoot) + raw + ".txt";
}

// Rebuilds a path given by the jam engine below the package root, or returns an empty text.
// "Levels//./a.txt" becomes "Levels/a.txt" under the root, while "../a.txt" is refused.
std::string TileGameManager::JamPackagePath(const std::string& relativePath) {
    auto refuse = [&relativePath] {
        Log::Error("TileGameManager: the jam resource path \"" + relativePath + "\" leaves the jam package; nothing is loaded");
        return std::string();
    };
    // Refuses absolute paths, drive or scheme colons, backslashes and embedded zero characters
    // before splitting, because the split below knows only the forward slash.
    if (relativePath.empty() || relativePath.size() > 256 || relativePath.front() == '/' ||
        relativePath.find('\\') != std::string::npos || relativePath.find('\0') != std::string::npos ||
        relativePath.find(':') != std::string::npos) {
        return refuse();
    }
    std::vector<std::string_view> kept;
    for (std::string_view part : engine::Split(relativePath, '/')) {
        if (part.empty() || part == ".") continue;
        // Refused wherever it stands, even in "a/../b", which would end up inside the package.
        if (part == "..") return refuse();
        kept.push_back(part);
    }
    // A path of only slashes and dots, such as "./", names no file.
    if (kept.empty()) return refuse();
    std::string path = kJamRoot;
    // No slash is put before the first part, so kJamRoot has to bring its own.
    for (size_t i = 0; i < kept.size(); ++i) path += (i ? "/" : "") + std::string(kept[i]);
    return path;
}

// --- Results ----------------------------------------------------------------------------------------

void TileGameManager::LevelFinish() {
    const TileLevelConfig* level = GetLevelConfig(playingLevelIndex_);
    // Only a win of the current level moves the progress; a replayed earlier level leaves all of
    // this unchanged.
    if (playingLevelIndex_ == CurLevelIndex()) {
        UPlayerPrefs::SaveBatch batch;
        // Called before the index moves, so it looks at the level just won and not at the next
        // one.
        ResetTileGameAddLevelInitStage();
        const int next = CurLevelIndex() + 1;
        SetCurLevelIndex(next);
        // The furthest level never goes down here. After a fall back to a checkpoint, a win at
        // current 8 and furthest 12 gives 9 and 12.
        if (next > MaxReachLevelIndex()) SetMaxReachLevelIndex(next);
        if (level) UPlayerPrefs::SetInt(kProgressCache, level->Id() + 1);
        SetContinuousNum(ContinuousNum() + 1);
        // Comes after the furthest level is stored, because the tower is given the new value.
        if (towerTop) towerTop->LevelFinish(MaxReachLevelIndex());
    }
    const bool tower = towerTop && towerTop->IsConfigOpen();
    // The won checkpoint becomes the level that LevelFail returns to.
    if (level && level->IsCheckPoint() && !tower) SetCurCheckLevelIndex(playingLevelIndex_);
}

// Sends the player back to the last checkpoint and ends the winning streak: with the checkpoint at
// 10 and the current level at 13, the current level becomes 10. The furthest level stays, so
// levels won again on the way up pay no second reward. Failing a replayed level changes nothing.
void TileGameManager::LevelFail() {
    if (playingLevelIndex_ != CurLevelIndex()) return;
    UPlayerPrefs::SaveBatch batch;
    if (towerTop) towerTop->LevelFail();
    SetCurLevelIndex(CurCheckLevelIndex());
    SetContinuousNum(0);
}

// Each test is a reason not to go straight to the next level: a guide to show, a tower step or
// gift to collect, no heart, no level left.
bool TileGameManager::CheckCanContinue() {
    if (CheckGuide()) return false;
    if (towerTop && towerTop->IsOpen() && (towerTop->IsFirst() || towerTop->NeedGetReward())) return false;
    if (!(towerTop && towerTop->IsConfigOpen()) && !CheckPointGifts().empty()) return false;
    if (TilePropManager::Instance()->GetPropCount(TilePropManager::kHeart) < 1) return false;
    if (AllLevelFinished()) return false;
    // Stops at the first level behind the add-level boundary while the portrait entry is not
    // complete.
    if (CurModelIsOpen() && CurLevelIndex() == GetLevelConfigFirstAddLevelInitLength() + 1 &&
        !PortraitApi::Current().GetFirstEnterIsComplete() && !IsAddLevelSpecial()) {
        return false;
    }
    return true;
}

int TileGameManager::GetLevelReplayCoin(int replayCount) const {
    const TileLevelConfig* level = GetLevelConfig(CurLevelIndex());
    if (!level) {
        Log::Error("TileGameManager.GetLevelReplayCoin: the current level " + std::to_string(CurLevelIndex()) + " is not in the list");
        return 0;
    }
    if (NeedRollBack()) return level->ReplayCoin();
    // Prices exist for counts 0 to 3; a higher count keeps paying the price at 3, and a negative
    // one pays the price at 0.
    return level->PlayonCoin[static_cast<size_t>(std::clamp(replayCount, 0, 3))];
}

int TileGameManager::GetSelectedLevelReplayCoin(int levelIndex) const {
    const TileLevelConfig* level = GetLevelConfig(levelIndex);
    return level ? level->ReplayCoin() : 0;
}

// Shows nothing itself: it records that an advert was shown, by setting the win count to 0 and
// storing the server time. SettleLevelWin calls it only after the advert really started.
void TileGameManager::ShowAD() {
    UPlayerPrefs::SaveBatch batch;
    UPlayerPrefs::SetInt(kInterCount, 0);
    UPlayerPrefs::SetString(kInterTime, CommonMethod::DateTimeToString(TimeUtils::ServerTime(), DataManager::DATETIME_FORMAT));
}

bool TileGameManager::SettleLevelWin() {
    {
        UPlayerPrefs::SaveBatch batch;
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
        // The win is counted before NeedShowInter is asked, so the level just won is included.
        UPlayerPrefs::SetInt(kInterCount, UPlayerPrefs::GetInt(kInterCount, 0) + 1);
    }
    // Has to precede LevelFinish, which moves the current and furthest levels that the record is
    // judged by.
    RecordOwedLevelRewards();
    AdvertsApi& adverts = AdvertsApi::Current();
    // The advert is attempted only when both earlier tests agree, as the last call has the effect
    // of showing it.
    const bool advert = NeedShowInter() && adverts.CanShowTileGameInter() && adverts.TryShowInterstitial(kTileInterTrigger);
    if (advert) ShowAD();
    LevelFinish();
    return advert;
}

void TileGameManager::RecordOwedLevelRewards() {
    // A record an earlier win left (no page granted it) is settled first, so that none is overwritten.
    SettleOwedLevelRewards();
    // Only a first clear of the current level pays (a replayed level shows no rewards).
    const int level = playingLevelIndex_;
    // After a fall back to a checkpoint, level 8 with a furthest level of 12 pays nothing; level
    // 12 itself does.
    if (level != CurLevelIndex() || level < MaxReachLevelIndex()) return;
    std::map<int, int> items;
    const std::optional<std::vector<PropLocalData>> rewards = TileGameRuleBase::GetLevelTotalReward(level);
    PortraitApi& portrait = PortraitApi::Current();
    for (const PropLocalData& item : UITileGameSuccess::FilterRewards(rewards.value_or(std::vector<PropLocalData>{}),
                                                                     portrait.MiniGameIsOpen() && portrait.MiniGameCaseComplete(),
                                                                     CardCollectionApi::Current().IsOpening())) {
        // Several rewards of one item are added up: counts 1 and 2 of the same id are recorded as
        // 3.
        items[item.Id] += item.Count;
    }
    if (items.empty()) return;
    // The record commits before the win's preferences are written: a kill in between leaves the level
    // unwon and the record is dropped at the next opening; after them it is paid once.
    DataManager* data = DataManager::Instance();
    // Puts the reward list and its level number into one batch, so that neither is stored without
    // the other.
    SQLite3Batch batch(data->LocalSQLite3Operate.get());
    RewardRecovery::Write(items, PropFrom::TileGameSuccess, 0, kOwedSlot);
    data->SetInt(kOwedLevel, level);
}

void TileGameManager::SettleOwedLevelRewards() {
    DataManager* data = DataManager::Instance();
    const int level = data->GetInt(kOwedLevel, 0);
    // Either trace is enough to go on, so a level number without rewards, or the reverse, is
    // cleaned up as well.
    if (level <= 0 && !RewardRecovery::Pending(kOwedSlot)) return;
    SQLite3Batch batch(data->LocalSQLite3Operate.get());
    // The win reached the preferences when the furthest level passed the recorded one.
    if (level > 0 && UPlayerPrefs::GetInt(kMaxLevel, 0) > level) {
        engine::Debug::Log("TileGameManager: the rewards of won level " + std::to_string(level) + " are paid now");
        RewardRecovery::GrantPending(kOwedSlot);
    } else {
        RewardRecovery::Clear(kOwedSlot);
    }
    // Reset in the same batch as the grant, so that a paid record is not found again at the next
    // opening.
    data->SetInt(kOwedLevel, 0);
}

// Drops the record without granting it. A later settlement then finds nothing, so call this only
// when the rewards have reached the player in another way.
void TileGameManager::ClearOwedLevelRewards() {
    DataManager* data = DataManager::Instance();
    if (data->GetInt(kOwedLevel, 0) == 0 && !RewardRecovery::Pending(kOwedSlot)) return;
    SQLite3Batch batch(data->LocalSQLite3Operate.get());
    RewardRecovery::Clear(kOwedSlot);
    data->SetInt(kOwedLevel, 0);
}

// --- Host callbacks ---------------------------------------------------------------------------------

std::shared_ptr<JamTriggerEvents> TileGameManager::MakeJamTriggerEvents() {
    // The callbacks capture nothing and look up what they need when they are called, so they do
    // not depend on this manager staying alive.
    auto events = std::make_shared<JamTriggerEvents>();
    events->JamAfterStartGame = [] { Raise<EventKey::E_JamAfterStartGame>(); };
    events->JamLevelSuccessEvent = [](int level) { EventDispatcher::TriggerEvent<EventKey::E_JamLevelSuccess>(int32_t(level)); };
    events->JamSubLevelSuccessEvent = [](int level) {
        EventDispatcher::TriggerEvent<EventKey::E_JamSubLevelSuccess>(int32_t(level));
    };
    events->JamLevelFailedEvent = [](int level) { EventDispatcher::TriggerEvent<EventKey::E_JamLevelFailed>(int32_t(level)); };
    events->JamPlaySoundAction = [](const std::string& name) { PlayNamedSound(name); };
    events->JamUnloadScene = [] { ActivitySceneManager::Instance()->UnloadSceneAsync("Jam", {}); };
    events->JamLoadLevelFunc = [](int board, engine::GameObject* parent) -> engine::GameObject* {
        auto group = GroupOf(board);
        if (!group) {
            Log::Error("TileGameManager: jam board " + std::to_string(board) + " has no level group");
            return nullptr;
        }
        // The prefab number comes from the group and not from the board id: a board 40 whose group
        // has prefab 12 loads Level_12.
        return ResourcesManager::Instance()->Instantiate(
            "Jam3dPackage/BundleResources/Prefabs/Gen/Level_" + std::to_string(group->prefab), parent);
    };
    events->JamStepExchangeStringFunc = [](int board) {
        auto group = GroupOf(board);
        // A board without a group gives an empty text and no log line.
        return group ? group->stepsExchange : std::string();
    };
    events->JamLoadResourceFunc = [](int board, JamTriggerEvents::ResType type) -> std::string {
        auto group = GroupOf(board);
        // Only terrain configurations are served; any other resource type gets an empty text.
        if (type != JamTriggerEvents::ResType::TerrainConfig || !group) return "";
        auto text = ResourcesManager::Instance()->Load<engine::TextAsset>(
            "Jam3dPackage/BundleResources/Terrains/Terrain_" + std::to_string(group->prefab));
        return text ? text->Text() : "";
    };
    events->JamLoadResourceByRelativePathInJamPackage = [](const std::string& path) -> std::string {
        // The path comes from the engine, so it goes through the package check before anything is
        // loaded.
        const std::string inside = JamPackagePath(path);
        if (inside.empty()) return "";
        auto text = ResourcesManager::Instance()->Load<engine::TextAsset>(inside);
        return text ? text->Text() : "";
    };
    return events;
}

std::shared_ptr<ScrewTriggerEvents> TileGameManager::MakeScrewTriggerEvents() {
    // Like the jam callbacks, these hold no reference to the manager: the results and prop steps
    // become events on the bus, and sounds are looked up by name.
    auto events = std::make_shared<ScrewTriggerEvents>();
    events->OnGameSuccess = [] { Raise<EventKey::E_ScrewSuccess>(); };
    events->OnGameFailed = [] { Raise<EventKey::E_ScrewFailed>(); };
    events->OnUseExtraSlot = [] { Raise<EventKey::E_ScrewUseExtraSlot>(); };
    events->OnClickHammer = [] { Raise<EventKey::E_ScrewClickHammer>(); };
    events->OnHammerCancel = [] { Raise<EventKey::E_ScrewHammerCancel>(); };
    events->OnUseExtraBox = [] { Raise<EventKey::E_ScrewUseExtraBox>(); };
    events->ExtraSlotComplete = [] { Raise<EventKey::E_ScrewExtraSlotComplete>(); };
    events->HammerComplete = [] { Raise<EventKey::E_ScrewHammerComplete>(); };
    events->ExtraBoxComplete = [] { Raise<EventKey::E_ScrewExtraBoxComplete>(); };
    events->ReadyToSuccess = [] { Raise<EventKey::E_ScrewReadyToSuccess>(); };
    events->PlaySound = [](const std::string& name) { PlayNamedSound(name); };
    return events;
}

std::shared_ptr<PebblixTriggerEvents> TileGameManager::MakePebblixTriggerEvents() {
    return std::make_shared<TilePebblixEvents>();
}

}  // namespace lexora
