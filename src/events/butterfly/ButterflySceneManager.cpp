/*
 * Runs the butterfly event: it joins scene configuration with archive records, follows the season
 * opened by the activity scheduler, and turns words found in levels into cocoons. Init loads saved
 * progress and tables, builds the scenes and then registers listeners; ShutDown undoes this, and
 * both new static data and a cloud restore go through that pair before the running season is
 * applied again. Cocoons gather in LevelProgressData during a level and reach the active scene
 * when the level is won. Scenes are owned by butterflyScenes, and activeButterflyScene merely
 * points into it.
 */
#include "events/butterfly/ButterflySceneManager.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Random.h"
#include "events/butterfly/ButterFlyManager.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

constexpr const char* kModule = "ButterflyData";

// Selects the rows whose key column is above 0 and copies them, so the result does not depend on
// the pointers the query returned. Without a data manager the result is empty.
template <class T>
std::vector<T> LoadCfg(const char* key) {
    std::vector<T> rows;
    DataManager* data = DataManager::CurrentInstance();
    if (!data) return rows;
    for (auto& row : data->SelectConfigArrayT<T>({key}, {">"}, {Value(0)}, {})) {
        if (row) rows.push_back(*row);
    }
    return rows;
}

// Null when there is no data manager or no open archive; callers test it before use.
SQLite3Operate* Archive() {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

// This holder and the two below keep a replaceable function in a local static, created at first
// use. An empty function means the normal route is taken: archive, cloud sync or engine random.
ButterflySceneManager::RecordWriter& Writer() {
    static ButterflySceneManager::RecordWriter writer;
    return writer;
}

ButterflySceneManager::CloudSink& Sink() {
    static ButterflySceneManager::CloudSink sink;
    return sink;
}

std::function<int(int, int)>& RandomSource() {
    static std::function<int(int, int)> random;
    return random;
}

// An installed sink takes the write in place of the sync manager. Otherwise a whole record is
// inserted at its path, while a single value updates just that path.
void SendToCloud(const ButterflyCloudWrite& write) {
    if (Sink()) {
        Sink()(write);
        return;
    }
    FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance();
    if (!sync) return;
    if (write.whole) {
        // The dump and parse turn the ordered JSON value into the plain json type passed to the
        // sync manager.
        sync->InsertObjet(kModule, write.path, nlohmann::json::parse(write.value.dump()));
    } else {
        sync->UpdateOrAddRecordWithOneString(kModule, write.path, nlohmann::json::parse(write.value.dump()));
    }
}

// One transaction over the archive (a savepoint inside an open one): committed when the body succeeds,
// rolled back otherwise.
bool InOneTransaction(SQLite3Operate& db, const std::function<bool()>& body) {
    // SQLite refuses BEGIN inside an open transaction, so a nested call uses a savepoint and
    // leaves the final commit to the outer one.
    const bool nested = db.InTransaction();
    if (!(nested ? db.Exec("SAVEPOINT butterfly_restore;") : db.Exec("BEGIN;"))) return false;
    bool ok = false;
    try {
        ok = body();
    } catch (const std::exception& e) {
        // An exception from the body counts as a failure, so it still reaches the rollback instead
        // of leaving the transaction open.
        Log::Exception(e);
        ok = false;
    }
    if (nested) {
        if (!ok) db.Exec("ROLLBACK TO butterfly_restore;");
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so the release is
        // needed after failure as well as after success.
        db.Exec("RELEASE butterfly_restore;");
        return ok;
    }
    if (ok && db.Exec("COMMIT;")) return true;
    // Reached when the body fails and also when COMMIT itself fails; without it the connection
    // could stay inside the transaction.
    db.Exec("ROLLBACK;");
    return false;
}

bool IsDecimal(const std::string& key) {
    // Nine digits at most, so an accepted key fits in 32 bits (999999999 is below 2147483647). The
    // unsigned char matters because isdigit is undefined for negative values.
    return !key.empty() && key.size() <= 9 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// --- Records of the level in play --------------------------------------------------------------------------

std::string ButterflyLevelProgressData::ToJson() const {
    nlohmann::ordered_json j;
    j["activityId"] = activityId;
    j["level"] = level;
    j["mutiple"] = mutiple;
    j["totalCocoonNum"] = totalCocoonNum;
    return j.dump();
}

std::optional<ButterflyLevelProgressData> ButterflyLevelProgressData::FromJson(const std::string& text) {
    // Parsing with exceptions off gives a discarded value for bad text, which then fails the
    // object test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    ButterflyLevelProgressData d;
    auto read = [&](const char* key, int& out) {
        auto it = j.find(key);
        // A missing key keeps the field's default and is accepted, whereas a key with a
        // non-integer value rejects the whole record.
        if (it == j.end()) return true;
        if (!it->is_number_integer()) return false;
        out = it->get<int>();
        return true;
    };
    if (!read("activityId", d.activityId) || !read("level", d.level) || !read("mutiple", d.mutiple) ||
        !read("totalCocoonNum", d.totalCocoonNum)) {
        return std::nullopt;
    }
    return d;
}

// There are 21 slots so that a word count from 1 to 20 can be used directly as the index; slot 0
// stays 0.
ButterflyOutput::ButterflyOutput(const ButterflyOutputConfig& row)
    : Config(row), StartLevel(row.LevelNumStart), EndLevel(row.LevelNumEnd), OutputCounts(21, 0) {
    for (int n = 1; n <= 20; ++n) OutputCounts[static_cast<size_t>(n)] = row.AnswerNum(n);
}

// --- Lifecycle ---------------------------------------------------------------------------------------------

ButterflySceneManager::ButterflySceneManager() { Reset(); }

// Listeners are registered last because the season handler searches the scenes that CreateScene
// makes. CreateScene appends to the list, so a repeated Init needs a Reset before it, which
// ShutDown provides.
void ButterflySceneManager::Init() {
    LoadCache();
    LoadConfig();
    CreateScene();
    RegistEvent();
}

// The event goes out after the scenes are destroyed, so its listeners find an empty manager and
// must not use scene pointers they kept.
void ButterflySceneManager::ShutDown() {
    Reset();
    UnRegistEvent();
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyShutDown>();
}

// Destroying the scenes leaves activeButterflyScene dangling, so it is nulled along with them.
// Level progress is not touched here; LoadCache replaces it at the next Init.
void ButterflySceneManager::Reset() {
    ButterflyHatchCfgs.clear();
    ButterflyPointCfgs.clear();
    ButterflyHatchOrderCfgs.clear();
    butterflyOutputsCfg.clear();
    butterflyCfgs.clear();
    butterflyScenes.clear();
    activeButterflyScene = nullptr;
    ActiveActivityId = 0;
    costByRound_.clear();
    lastCost_ = 0;
}

void ButterflySceneManager::Dispose() {
    UnRegistEvent();
    Reset();
    Singleton<ButterflySceneManager>::Dispose();
}

// The rebuild drops the active scene and season id, so the running season has to be applied again
// at the end.
void ButterflySceneManager::OnRecieveNewStaticData() {
    ShutDown();
    Init();
    ReActiveScene();
}

// Marks the season as reactivated and then sends it through the same handler as a normal opening.
// With no scheduler or no butterfly season, no scene becomes active.
void ButterflySceneManager::ReActiveScene() {
    ActivityManager* scheduler = ActivityManager::CurrentInstance();
    std::shared_ptr<IActivity> activity = scheduler ? scheduler->ButterflyActivity() : nullptr;
    if (!activity) return;
    activity->ActiveType = ActiveType::OpenByReActive;
    OnActiveScene(activity);
}

// Other activity types are ignored, and a season naming an unknown scene is logged and leaves the
// present state as it was.
void ButterflySceneManager::OnActiveScene(const std::shared_ptr<IActivity>& activity) {
    auto season = std::dynamic_pointer_cast<ButterflyActivity>(activity);
    if (!season) return;
    ButterflyScene* scene = GetScene(season->ActiveSceneId());
    if (!scene) {
        Log::Error("ButterflySceneManager: season " + std::to_string(season->Id()) + " names scene " +
                   std::to_string(season->ActiveSceneId()) + ", which is not configured; no scene opens");
        return;
    }
    // Compares with the id in the scene's record before Active() receives the new one. If the
    // record holds 12 and season 12 comes back after a restart, progress is kept; season 13 clears
    // the level progress and the first-cocoon flag and asks for old cocoons to be cleared.
    if (season->Id() != scene->LocalData.ActivityId) {
        ClearLevelProgressData();
        ResetFirstGenerateCocoonStateOnStartNewActivity();
        ButterFlyManager::Instance()->SetIsNeedClearCocoon(true);
    }
    scene->Active(season->Id());
    scene->EndTime = season->Time.endTime;
    activeButterflyScene = scene;
    ActiveActivityId = season->Id();
    LoadButterflyConfig();
    const ButterflyupgradeMax upgrade(scene->Id, ActiveActivityId);
    (void)upgrade;
    // The open events are sent once the active scene, season id and tables are in place, so
    // listeners can query the manager at once.
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyOpen>(static_cast<int32_t>(scene->Id));
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskOpen>(static_cast<int32_t>(kHatchOrderTask));
}

void ButterflySceneManager::OnInActiveScene(int sceneId) {
    ButterflyScene* scene = GetScene(sceneId);
    if (!scene) return;
    scene->InActive();
    // Both close events go out while activeButterflyScene and ActiveActivityId are still set; they
    // are cleared afterwards. An unknown id returns earlier and changes nothing.
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyClosed>(static_cast<int32_t>(sceneId));
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskClose>(static_cast<int32_t>(kHatchOrderTask));
    activeButterflyScene = nullptr;
    ActiveActivityId = 0;
}

void ButterflySceneManager::LoadCache() {
    const std::string text = UPlayerPrefs::GetString(kProgressKey, "");
    // Starts from defaults so values from before a reload do not survive; text that cannot be read
    // leaves those defaults in force.
    LevelProgressData = ButterflyLevelProgressData();
    if (!text.empty()) {
        if (std::optional<ButterflyLevelProgressData> read = ButterflyLevelProgressData::FromJson(text)) {
            LevelProgressData = *read;
        } else {
            Log::Error("ButterflySceneManager: the level progress record does not read; an empty one is used");
        }
    }
    IsCompleteFirstGenerateCocoon = UPlayerPrefs::GetBool(kFirstGenerateKey, false);
}

void ButterflySceneManager::LoadConfig() {
    ButterflyHatchOrderCfgs = LoadCfg<ButterflyHatchOrderConfig>("Id");
    ButterflyPointCfgs = LoadCfg<ButterflyPointConfig>("Id");
    butterflyCfgs = LoadCfg<ButterflyConfig>("Id");
    LoadButterflyConfig();
}

void ButterflySceneManager::LoadButterflyConfig() {
    ButterflyHatchCfgs = LoadCfg<ButterflyHatchConfig>("Id");
    butterflyOutputsCfg.clear();
    for (const ButterflyOutputConfig& row : LoadCfg<ButterflyOutputConfig>("Id")) butterflyOutputsCfg.emplace_back(row);
    // Costs by round: the first row of a round holds; past the table, the last row's.
    costByRound_.clear();
    // The last row in table order supplies this cost, used for gaps and for rounds beyond the
    // array. An empty table gives 0, which CostUsable refuses.
    lastCost_ = ButterflyHatchCfgs.empty() ? 0 : ButterflyHatchCfgs.back().needNum;
    int maxRound = 0;
    for (const ButterflyHatchConfig& row : ButterflyHatchCfgs) maxRound = std::max(maxRound, row.round);
    // Limits the array to 100001 entries however large a round the table names; rows above the
    // limit are not entered.
    maxRound = std::min(maxRound, 100000);
    costByRound_.assign(static_cast<size_t>(maxRound + 1), std::numeric_limits<int>::min());
    for (const ButterflyHatchConfig& row : ButterflyHatchCfgs) {
        // The lowest int marks a slot not yet filled, which is how the first row of a round wins
        // over later duplicates.
        if (row.round >= 0 && row.round <= maxRound && costByRound_[static_cast<size_t>(row.round)] == std::numeric_limits<int>::min()) {
            costByRound_[static_cast<size_t>(row.round)] = row.needNum;
        }
    }
    // Rounds without a row take the last cost. Rows (round 1, cost 5), (2, 8) and (4, 12) give 12,
    // 5, 8, 12, 12 for rounds 0 to 4.
    for (int& cost : costByRound_) {
        if (cost == std::numeric_limits<int>::min()) cost = lastCost_;
    }
    // A freshly loaded table may log a bad cost once more.
    badCostLogged_ = false;
}

// Builds one scene per configuration row, paired with its archive record. Archive rows without
// configuration get no scene but stay in the table, and without an archive the scenes start from
// default records.
void ButterflySceneManager::CreateScene() {
    SQLite3Operate* db = Archive();
    OrderedMap<int32_t, std::shared_ptr<ButterflySceneLocalData>> records;
    if (db) {
        if (auto read = db->SelectDictT<ButterflySceneLocalData>()) records = std::move(*read);
    }
    for (const ButterflySceneConfig& row : LoadCfg<ButterflySceneConfig>("Id")) {
        // The try sits inside the loop so that a row that cannot be built loses its own scene and
        // not the ones after it.
        try {
            std::shared_ptr<ButterflySceneLocalData> record;
            if (auto* found = records.Find(row.id)) record = *found;
            if (!record) {
                // A scene seen for the first time gets a default record, written at once. It also
                // enters the map, so a repeated id would find the same record.
                record = std::make_shared<ButterflySceneLocalData>();
                record->SceneId = row.id;
                records.TryAdd(row.id, record);
                WriteRecord(*record);
            }
            butterflyScenes.push_back(std::make_unique<ButterflyScene>(*this, ButterflySceneData(row), *record));
        } catch (const std::exception& e) {
            Log::Error("ButterflySceneManager LoadSceneData: config id = " + std::to_string(row.id) +
                       "data not right! Check it! Exception: " + e.what());
        }
    }
}

void ButterflySceneManager::RegistEvent() {
    // The flag makes repeated calls harmless and pairs with UnRegistEvent, which does nothing
    // unless registration took place.
    if (registered_) return;
    registered_ = true;
    ActivityManager* scheduler = ActivityManager::Instance();
    // The two scheduler listeners are kept as members because removal has to pass the same objects
    // again.
    openListener_ = ActivityManager::OpenListener::Make(
        [](const std::shared_ptr<IActivity>& a) { ButterflySceneManager::Instance()->OnActiveScene(a); });
    closeListener_ = ActivityManager::CloseListener::Make([](int32_t id) { ButterflySceneManager::Instance()->OnInActiveScene(id); });
    scheduler->AddOpenActivityEvents(ActivityName::Butterfly, openListener_);
    scheduler->AddCloseActivityEvents(ActivityName::Butterfly, closeListener_);
    EventDispatcher::AddEventListener(EventKey::FindWord, &ButterflySceneManager::HandleFoundWord);
    EventDispatcher::AddEventListener(EventKey::FinishLevel, &ButterflySceneManager::HandleLevelSuccess);
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, &ButterflySceneManager::HandleEnterLevel);
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, &ButterflySceneManager::HandleNewStaticData);
}

void ButterflySceneManager::UnRegistEvent() {
    if (!registered_) return;
    registered_ = false;
    // The scheduler is fetched with a null test here, so unregistering still completes when it no
    // longer exists.
    if (ActivityManager* scheduler = ActivityManager::CurrentInstance()) {
        scheduler->RemoveOpenActivityEvents(ActivityName::Butterfly, openListener_);
        scheduler->RemoveCloseActivityEvents(ActivityName::Butterfly, closeListener_);
    }
    EventDispatcher::RemoveEventListener(EventKey::FindWord, &ButterflySceneManager::HandleFoundWord);
    EventDispatcher::RemoveEventListener(EventKey::FinishLevel, &ButterflySceneManager::HandleLevelSuccess);
    EventDispatcher::RemoveEventListener(EventKey::E_LevelStartAnimFinish, &ButterflySceneManager::HandleEnterLevel);
    EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, &ButterflySceneManager::HandleNewStaticData);
}

// The dispatcher is given these static functions, whose addresses serve for both adding and
// removing; each forwards to the current instance.
void ButterflySceneManager::HandleFoundWord(FindWordParam param) { Instance()->OnFoundWord(param); }
void ButterflySceneManager::HandleLevelSuccess(FinishLevelParam param) { Instance()->OnLevelSuccess(param); }
void ButterflySceneManager::HandleEnterLevel() { Instance()->OnEnterLevel(); }
void ButterflySceneManager::HandleNewStaticData() { Instance()->OnRecieveNewStaticData(); }

// --- The cloud copy ----------------------------------------------------------------------------------------

std::optional<int> ButterflySceneManager::SceneEntries(int sceneId) const {
    // An empty result means the scene is not configured, which differs from a configured scene
    // with 0 upgrade entries.
    for (const auto& scene : butterflyScenes) {
        if (scene->Id == sceneId) return static_cast<int>(scene->SceneCfgData.SceneUpgradeDatas.size());
    }
    return std::nullopt;
}

// Checks the whole cloud copy before anything is changed and returns the records to store, or
// nothing if one entry is bad. It relies on the scenes and butterfly kinds now loaded, so it must
// run before Reset empties them.
std::optional<std::vector<ButterflySceneLocalData>> ButterflySceneManager::CheckRemote(const nlohmann::json& remote) const {
    auto refuse = [](const std::string& why) -> std::optional<std::vector<ButterflySceneLocalData>> {
        Log::Error("ButterflySceneManager: the cloud copy is refused, nothing changed: " + why);
        return std::nullopt;
    };
    if (!remote.is_object()) return refuse("the record is not an object");
    std::vector<ButterflySceneLocalData> records;
    auto map = remote.find("Butterflies");
    // A missing or null map is a valid empty copy: LoadSyncData then clears the table, and
    // CreateScene makes default records again.
    if (map == remote.end() || map->is_null()) return records;
    if (!map->is_object()) return refuse("\"Butterflies\" is not an object");
    auto intField = [](const nlohmann::json& o, const char* key, int32_t& out) {
        auto it = o.find(key);
        if (it == o.end() || !it->is_number_integer()) return false;
        // Read as 64 bits first so that a value such as 3000000000 is refused rather than cut down
        // to 32 bits. Negative numbers and fractions are refused too.
        const int64_t v = it->get<int64_t>();
        if (v < 0 || v > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(v);
        return true;
    };
    for (auto it = map->begin(); it != map->end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& o = it.value();
        if (!IsDecimal(key) || !o.is_object()) return refuse("scene entry \"" + key.substr(0, 20) + "\" is not a scene record");
        ButterflySceneLocalData r;
        if (!intField(o, "SceneId", r.SceneId) || !intField(o, "Level", r.Level) || !intField(o, "Egg", r.Egg) ||
            !intField(o, "HatchCount", r.HatchCount) || !intField(o, "ActivityId", r.ActivityId)) {
            return refuse("scene " + key + " has a missing or negative number");
        }
        // Compares text, which also rejects leading zeros: the key "01001" passes IsDecimal but
        // does not equal "1001".
        if (std::to_string(r.SceneId) != key) return refuse("scene " + key + " carries the id " + std::to_string(r.SceneId));
        const std::optional<int> entries = SceneEntries(r.SceneId);
        // An unknown scene is dropped without refusing the rest, unlike the malformed entries
        // around it.
        if (!entries) {
            Log::Error("ButterflySceneManager: the cloud copy's scene " + key + " is not configured; it is left out");
            continue;
        }
        // The level may not exceed the number of upgrade entries: with 5 entries it is 1 to 5. The
        // max still allows level 1 for a scene with none.
        if (r.Level < 1 || r.Level > std::max(1, *entries)) return refuse("scene " + key + " has the level " + std::to_string(r.Level));
        auto text = o.find("Butterflies");
        if (text != o.end() && !text->is_null()) {
            if (!text->is_string()) return refuse("scene " + key + "'s butterflies are not a text");
            r.Butterflies = text->get<std::string>();
        }
        std::optional<std::vector<ButterflyData>> list = ButterfliesFromJson(r.Butterflies);
        if (!list) return refuse("scene " + key + "'s butterflies do not read");
        // Each butterfly needs a configured kind and a level from 1 to 3, the range
        // GetButterflyRes has models for.
        for (const ButterflyData& b : *list) {
            if (b.Level < 1 || b.Level > 3 || !GetButterflyConfig(b.Type)) {
                return refuse("scene " + key + " holds a butterfly of kind " + std::to_string(b.Type) + " at level " + std::to_string(b.Level));
            }
        }
        records.push_back(std::move(r));
    }
    return records;
}

// Replaces the local records with the cloud copy. A bad copy or a missing archive returns false
// before the shutdown, leaving the running state as it is.
bool ButterflySceneManager::LoadSyncData(const nlohmann::json& remote) {
    std::optional<std::vector<ButterflySceneLocalData>> records = CheckRemote(remote);
    if (!records) return false;
    SQLite3Operate* db = Archive();
    if (!db) return false;
    ShutDown();
    // Delete and inserts share one transaction, so a failed write brings the old rows back instead
    // of leaving a half-filled table.
    const bool replaced = InOneTransaction(*db, [&] {
        if (!db->Exec("DELETE FROM ButterflySceneLocalData;")) return false;
        for (const ButterflySceneLocalData& r : *records) {
            if (!WriteRecord(r)) return false;
        }
        return true;
    });
    if (!replaced) Log::Error("ButterflySceneManager: the cloud copy could not be written; the local records are kept");
    // Runs after success and failure alike, because ShutDown has emptied the manager; the scenes
    // are rebuilt from whichever rows the table now holds.
    Init();
    ReActiveScene();
    return replaced;
}

// --- Queries -----------------------------------------------------------------------------------------------

ButterflyScene* ButterflySceneManager::GetScene(int id) {
    // The returned pointer belongs to the manager and is valid until the next Reset; keep the id
    // for longer use.
    for (auto& scene : butterflyScenes) {
        if (scene->Id == id) return scene.get();
    }
    return nullptr;
}

bool ButterflySceneManager::IsSystemAvailible() const {
    return ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_Butterfly);
}

bool ButterflySceneManager::IsUnlock() const {
    // With no player loaded the event counts as locked.
    return DataManager::Player &&
           DataManager::Player->CurrentLevel >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Butterfly);
}

bool ButterflySceneManager::IsAlreadyHatched() const {
    // Sums over all scenes, so a hatch in a past season's scene counts as well.
    int sum = 0;
    for (const auto& scene : butterflyScenes) sum += scene->LocalData.HatchCount;
    return sum > 0;
}

int ButterflySceneManager::GetHatchConsumeEgg(int hatchTimes) const {
    // The argument is the number of the hatch about to be made, starting at 1. Anything outside
    // the array, negative values included, gets the last row's cost.
    if (hatchTimes >= 0 && hatchTimes < static_cast<int>(costByRound_.size())) return costByRound_[static_cast<size_t>(hatchTimes)];
    return lastCost_;
}

// A cost of 0 or less would make hatching free and would break the division in GetHatchableCount.
// The error is logged once per table load, since this test can run often.
bool ButterflySceneManager::CostUsable(int hatchTimes) const {
    if (GetHatchConsumeEgg(hatchTimes) > 0) return true;
    if (!badCostLogged_) {
        badCostLogged_ = true;
        Log::Error("ButterflySceneManager: the hatch cost of round " + std::to_string(hatchTimes) +
                   " is not above 0 (ButterflyHatchConfig); hatching is refused until the table is mended");
    }
    return false;
}

int ButterflySceneManager::GetHatchableCount() const {
    const ButterflyScene* scene = activeButterflyScene;
    if (!scene) return 0;
    const int64_t eggs = scene->LocalData.Egg;
    // The first hatch over all scenes needs a single cocoon whatever the table says, and the count
    // stops at 1 there even when more cocoons are held.
    if (!IsAlreadyHatched()) return eggs >= 1 ? 1 : 0;
    // Worked through with costs 5, 8, 12, 12 for rounds 1 to 4: after 1 hatch and with 45 cocoons,
    // rounds 2 to 4 take 8, 12 and 12, leaving 13. That pays one more round at 12, so the result
    // is 4.
    int round = scene->LocalData.HatchCount + 1;
    int64_t left = eggs;
    int count = 0;
    // Rounds of the table one by one, then the last row's cost for every later round at once.
    for (; round < static_cast<int>(costByRound_.size()); ++round) {
        if (!CostUsable(round)) return count;
        const int cost = costByRound_[static_cast<size_t>(round)];
        if (cost > left) return count;
        left -= cost;
        ++count;
    }
    // The round is now beyond the array, so this tests lastCost_ itself and protects the division
    // from 0.
    if (!CostUsable(round)) return count;
    return count + static_cast<int>(left / lastCost_);
}

bool ButterflySceneManager::CanHatch() const { return activeButterflyScene && activeButterflyScene->CanHatch(); }

int ButterflySceneManager::GetHatchableType() const { return activeButterflyScene ? activeButterflyScene->GetHatchableType() : 0; }

bool ButterflySceneManager::CanMerge(int& type, int& level) const {
    // Both outputs are zeroed first, so a caller reads 0 and not old values when no scene is
    // active.
    type = 0;
    level = 0;
    return activeButterflyScene && activeButterflyScene->CanMerge(type, level);
}

std::vector<const ButterflyHatchOrderConfig*> ButterflySceneManager::GetButterflyHatchOrderConfigs(int sceneId) const {
    // The pointers refer to ButterflyHatchOrderCfgs and become invalid when the tables are reset
    // or loaded again.
    std::vector<const ButterflyHatchOrderConfig*> rows;
    for (const ButterflyHatchOrderConfig& row : ButterflyHatchOrderCfgs) {
        if (row.sceneID == sceneId) rows.push_back(&row);
    }
    return rows;
}

std::vector<int> ButterflySceneManager::GetSceneCurAllUnlockPoints(int sceneId, std::optional<engine::Vec2> validView) const {
    std::vector<int> points;
    const ButterflyScene* scene = nullptr;
    for (const auto& s : butterflyScenes) {
        if (s->Id == sceneId) scene = s.get();
    }
    if (!scene) return points;
    const auto& entries = scene->SceneCfgData.SceneUpgradeDatas;
    // A level opens that many entries from the start: level 3 gives entries 0 to 2. A level above
    // the table is cut to its size, and a negative one opens none.
    const size_t reached = std::min(entries.size(), static_cast<size_t>(std::max(0, scene->LocalData.Level)));
    for (size_t i = 0; i < reached; ++i) points.insert(points.end(), entries[i].UnlockPoint.begin(), entries[i].UnlockPoint.end());
    if (!validView) return points;
    // The view is centred on the origin. A width of 1000 accepts x from -500 up to, but not
    // including, 500.
    const float halfW = validView->x / 2, halfH = validView->y / 2;
    // Runs backwards so that an erase shifts only entries already checked. A point without
    // configuration is removed in the same way as one outside the view.
    for (size_t i = points.size(); i-- > 0;) {
        const ButterflyPointConfig* cfg = GetSceneUnlockPointCfg(points[i]);
        const bool inside = cfg && -halfW <= cfg->pointX && cfg->pointX < halfW && -halfH <= cfg->pointY && cfg->pointY < halfH;
        if (inside) continue;
        Log::Error("Slot " + std::to_string(points[i]) + ": its position is out of bounds; |x| must be below " + std::to_string(static_cast<int>(halfW)) +
                   ", |y| below " + std::to_string(static_cast<int>(halfH)));
        points.erase(points.begin() + static_cast<long>(i));
    }
    return points;
}

std::vector<std::string> ButterflySceneManager::GetSceneCurAllUnlockRes(int sceneId) const {
    std::vector<std::string> res;
    for (const auto& s : butterflyScenes) {
        if (s->Id != sceneId) continue;
        const auto& entries = s->SceneCfgData.SceneUpgradeDatas;
        // Uses the same level rule as the unlock points, so resources and points open together.
        const size_t reached = std::min(entries.size(), static_cast<size_t>(std::max(0, s->LocalData.Level)));
        for (size_t i = 0; i < reached; ++i) res.insert(res.end(), entries[i].UnlockRes.begin(), entries[i].UnlockRes.end());
        break;
    }
    return res;
}

std::vector<int> ButterflySceneManager::GetSceneHoldPoint(int sceneId) const {
    std::vector<int> ids;
    // Takes every configured point of the scene whatever its level, unlike
    // GetSceneCurAllUnlockPoints.
    for (const ButterflyPointConfig& p : ButterflyPointCfgs) {
        if (p.scene == sceneId) ids.push_back(p.id);
    }
    return ids;
}

const ButterflyPointConfig* ButterflySceneManager::GetSceneUnlockPointCfg(int point) const {
    for (const ButterflyPointConfig& p : ButterflyPointCfgs) {
        if (p.id == point) return &p;
    }
    return nullptr;
}

const ButterflyConfig* ButterflySceneManager::GetButterflyConfig(int type) const {
    for (const ButterflyConfig& c : butterflyCfgs) {
        if (c.id == type) return &c;
    }
    return nullptr;
}

std::string ButterflySceneManager::GetButterflyRes(int type, int level) const {
    const ButterflyConfig* kind = GetButterflyConfig(type);
    if (!kind || level < 1 || level > 3) return "";
    // The folder is the part between the first two underscores of the level 1 model, whichever
    // level is asked for. With "bf_blue_1" as the first model and "bf_blue_2" as the second, level
    // 2 gives "blue/bf_blue_2". Without a second underscore the rest of the name is the folder;
    // with none at all the result is empty.
    const size_t cut = kind->butterfly3D1.find('_');
    if (cut == std::string::npos) return "";
    const size_t end = kind->butterfly3D1.find('_', cut + 1);
    const std::string folder = kind->butterfly3D1.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
    const std::string& model = level == 3 ? kind->butterfly3D3 : level == 2 ? kind->butterfly3D2 : kind->butterfly3D1;
    return folder + "/" + model;
}

std::optional<ButterflyData> ButterflySceneManager::HatchOne() {
    // CanHatch also covers the missing active scene, so the pointer below is not null.
    if (!CanHatch()) return std::nullopt;
    return activeButterflyScene->HatchOne();
}

std::optional<ButterflyData> ButterflySceneManager::MergeOneTimes() {
    // The type and level found here serve only the test; the scene is not given them and makes its
    // own choice.
    int type = 0, level = 0;
    if (!CanMerge(type, level)) return std::nullopt;
    return activeButterflyScene->MergeOneTimes();
}

// --- Cocoons of word levels --------------------------------------------------------------------------------

int ButterflySceneManager::GetButterflyOutputCount(int wordCount) const {
    if (butterflyOutputsCfg.empty() || wordCount <= 0) return 0;
    // Rows are matched by the distance from the first main level, with both ends included; without
    // a player the distance is 0.
    const int n = (DataManager::Player ? DataManager::Player->CurrentLevel : kFirstMainLevel) - kFirstMainLevel;
    // The last row is the fallback when no range matches. With rows for 0 to 9 and 10 to 49, a
    // distance of 9 uses the first and 60 uses the second.
    const ButterflyOutput* row = &butterflyOutputsCfg.back();
    for (const ButterflyOutput& o : butterflyOutputsCfg) {
        if (o.StartLevel <= n && n <= o.EndLevel) {
            row = &o;
            break;
        }
    }
    // Word counts above 20 share the slot for 20, the last one OutputCounts has.
    return row->OutputCounts[static_cast<size_t>(std::min(wordCount, 20))];
}

void ButterflySceneManager::OnFoundWord(const FindWordParam& param) {
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel() || !IsSystemAvailibleAndUnlock() || !IsActivityRunningAndCollectable() ||
        param.hitCocoon <= 0) {
        return;
    }
    // Progress is stored before the event so that listeners see the new total. The scene's own
    // cocoon count is not changed here; that waits for OnLevelSuccess.
    UpdateLevelProgressDataOnRewardCocoon(param.hitCocoon, 0);
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyWordRewardCocoon>(param.flyCocoonFromCells);
}

void ButterflySceneManager::UpdateLevelProgressDataOnRewardCocoon(int egg, int) {
    if (!activeButterflyScene) return;
    const int inLevel = CommonMethod::GetCurrentLevelNumber();
    const int activity = activeButterflyScene->LocalData.ActivityId;
    // Progress belongs to one level in one season. If either differs, the old record is discarded
    // so its cocoons are not carried into this level.
    if (LevelProgressData.level != inLevel || LevelProgressData.activityId != activity) {
        LevelProgressData = ButterflyLevelProgressData();
        LevelProgressData.level = inLevel;
        LevelProgressData.activityId = activity;
    }
    LevelProgressData.RewardCocoon(egg);
    // Saved after each rewarded word, so LoadCache can restore the level's cocoons after a
    // restart.
    SaveLevelProgressData();
}

void ButterflySceneManager::SaveLevelProgressData() { UPlayerPrefs::SetString(kProgressKey, LevelProgressData.ToJson()); }

void ButterflySceneManager::ClearLevelProgressData() {
    // The empty record is also written to storage; otherwise the next LoadCache would bring the
    // old progress back.
    LevelProgressData = ButterflyLevelProgressData();
    SaveLevelProgressData();
}

void ButterflySceneManager::OnEnterLevel() {
    if (!activeButterflyScene || LevelProgressData.level <= 0) return;
    // No found answers means the level begins afresh, so leftover progress would count cocoons
    // from an earlier attempt. A resumed level has answers and keeps its record.
    if (WordGameApi::Current().FoundAnswers().empty()) ClearLevelProgressData();
}

void ButterflySceneManager::OnLevelSuccess(const FinishLevelParam& param) {
    if (param.levelMode != LevelMode::Main && param.levelMode != LevelMode::Master) return;
    // Level 0 or below means no cocoon was recorded, so there is nothing to pay out or report.
    if (LevelProgressData.level <= 0) return;
    if (ButterflyScene* scene = activeButterflyScene) {
        ButterFlyManager::Instance()->GetCocoon = LevelProgressData.totalCocoonNum > 0;
        // The payout precedes the analytics and cloud calls, which read the scene's Egg value
        // after it.
        DoRewardLevelCocoon(LevelProgressData.totalCocoonNum);
        ActivityManager* scheduler = ActivityManager::CurrentInstance();
        if (scheduler && scheduler->IsButterflyActivityActive()) {
            const int levelCocoons = GetButterflyOutputCount(static_cast<int>(WordGameApi::Current().LevelAnswers().size()));
            AnalyticsApi::Current().PutLevelCocoonOutput(LevelProgressData.totalCocoonNum, levelCocoons, IsAlreadyHatched() ? 0 : 1,
                                                         scene->LocalData.Egg);
        }
        UpdateButterflySceneReward(scene->LocalData);
    }
    // A copy of the result is kept for later readers before the record is cleared. Without an
    // active scene the progress is cleared as well, with no payout.
    LevelProgressDataOnLevelFinish = LevelProgressData;
    ClearLevelProgressData();
}

void ButterflySceneManager::DoRewardLevelCocoon(int count) {
    // Repeats the conditions of OnFoundWord, because the level or season state may have changed
    // since the words were found.
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel() || !IsSystemAvailibleAndUnlock() || !IsActivityRunningAndCollectable()) return;
    for (auto& scene : butterflyScenes) {
        if (scene->IsActive) scene->DoRewardEgg(count);
    }
}

void ButterflySceneManager::CompleteFirstGenerateCocoon() {
    // Memory and stored preference change together here and in the reset below, since LoadCache
    // takes the flag from the preference.
    IsCompleteFirstGenerateCocoon = true;
    UPlayerPrefs::SetBool(kFirstGenerateKey, true);
}

void ButterflySceneManager::ResetFirstGenerateCocoonStateOnStartNewActivity() {
    IsCompleteFirstGenerateCocoon = false;
    UPlayerPrefs::SetBool(kFirstGenerateKey, false);
}

// --- Plumbing ----------------------------------------------------------------------------------------------

void ButterflySceneManager::SetRecordWriter(RecordWriter writer) { Writer() = std::move(writer); }

// An installed writer replaces the archive completely and its result is returned as is. Otherwise
// the row is updated or inserted, and a missing archive counts as failure.
bool ButterflySceneManager::WriteRecord(const ButterflySceneLocalData& record) const {
    if (Writer()) return Writer()(record);
    SQLite3Operate* db = Archive();
    return db && db->UpdateOrInsert(record);
}

void ButterflySceneManager::SetCloudSink(CloudSink sink) { Sink() = std::move(sink); }

// The field names must match those CheckRemote reads back, where a missing number refuses the
// whole copy. ButterflyList is sent as an empty array and is not read there; the butterflies
// travel as text.
nlohmann::ordered_json ButterflySceneManager::RecordJson(const ButterflySceneLocalData& record) {
    nlohmann::ordered_json j;
    j["SceneId"] = record.SceneId;
    j["Level"] = record.Level;
    j["Egg"] = record.Egg;
    j["HatchCount"] = record.HatchCount;
    j["Butterflies"] = record.Butterflies;
    j["ActivityId"] = record.ActivityId;
    j["ButterflyList"] = nlohmann::ordered_json::array();
    return j;
}

// Sends the complete record to a path such as "Butterflies/1001", the map layout CheckRemote
// expects.
void ButterflySceneManager::UpdateButterflyData(const ButterflySceneLocalData& record) {
    SendToCloud({"Butterflies/" + std::to_string(record.SceneId), RecordJson(record), true});
}

void ButterflySceneManager::UpdateButterflySceneReward(const ButterflySceneLocalData& record) {
    // Sends just the cocoon count, leaving the other fields of the cloud record alone.
    SendToCloud({"Butterflies/" + std::to_string(record.SceneId) + "/Egg", nlohmann::ordered_json(record.Egg), false});
}

void ButterflySceneManager::SetRandom(std::function<int(int, int)> random) { RandomSource() = std::move(random); }

int ButterflySceneManager::Random(int min, int max) {
    // An empty or reversed range returns min without asking either random source.
    if (max <= min) return min;
    return RandomSource() ? RandomSource()(min, max) : engine::Random::Range(min, max);
}

}  // namespace lexora
