/*
 * Keeps the player's crown season records, picks the current one, credits points to it and turns
 * ended seasons into lifetime cups. Init loads the tables and the archive, then CheckInit runs the
 * check, opens crediting and listens for the home page, which repeats the check. Check moves a
 * record to End by the clock, and DoCompleteSeason moves it on to Complete. history_ holds the
 * stored records, while cur_ is a separate copy or an unsaved record, so a change goes through
 * Save and cur_ must be set again. Points that no season can take wait in a preference.
 */
#include "meta/competition/TournamentSeasonManager.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/ConstantData.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTimeFormat.h"
#include "engine/assets/Asset.h"
#include "meta/competition/ChampionshipManager.h"
#include "online/AccountApi.h"
#include "framework/net/NetworkCheckUtility.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncModuleRegistry.h"

namespace lexora {

namespace {

constexpr const char* kSeasonsField = "Seasons";

// Null when there is no data manager or no open archive.
SQLite3Operate* Archive() {
    DataManager* data = DataManager::Instance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

// Scaled by 1000 to match the Unix milliseconds that ParseSeasonTime returns.
int64_t NowMs() { return TimeUtils::SevertimeStamp() * 1000; }

TournamentSeasonData Record(int id, int level, int points, SeasonState state) {
    TournamentSeasonData r;
    r.SeasonId = id;
    r.CrownLevel = level;
    r.CrownPoint = points;
    r.SeasonState = static_cast<int>(state);
    return r;
}

bool Is(const TournamentSeasonData& r, SeasonState s) { return r.SeasonState == static_cast<int>(s); }

nlohmann::json SeasonJson(const TournamentSeasonData& r) {
    return {{"SeasonId", r.SeasonId}, {"CrownLevel", r.CrownLevel}, {"CrownPoint", r.CrownPoint}, {"SeasonState", r.SeasonState}};
}

// A missing field or one that is not an integer, such as "3" or 3.0, reads as 0. A cloud season
// without a usable id therefore gets id 0 and is dropped by LoadSeasonSyncData.
int IntAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

// Text that does not match the format gives INT64_MIN, which is earlier than any real time. An
// unreadable start thus counts as passed and an unreadable end as over, so such a row is not
// started by Check.
int64_t TournamentSeasonManager::ParseSeasonTime(const std::string& text) {
    engine::DateTime parsed;
    if (!engine::DateTimeFormat::TryParseExact(text, "yyyy-MM-dd HH:mm:ss", parsed)) return INT64_MIN;
    return parsed.ToUnixMilliseconds();
}

// Season 7 becomes "ID_7". Save and LocalSyncData both take the key from here, so a single write
// and a full upload reach the same cloud entry.
std::string TournamentSeasonManager::FormateId(int seasonId) { return "ID_" + std::to_string(seasonId); }

void TournamentSeasonManager::Dispose() {
    // Must come first: it removes the event listener that points at this instance.
    ShutDown();
    Singleton<TournamentSeasonManager>::Dispose();
}

// --- Start-up and loading ---------------------------------------------------------------------------

void TournamentSeasonManager::Init() {
    // Check works on the seasons and records that Load reads, so this order is fixed.
    Load();
    CheckInit();
}

void TournamentSeasonManager::CheckInit() {
    Check();
    // Set before the flush, because FlushPending refuses to credit while it is false.
    isStartUpSuccess_ = true;
    // Points granted while no season could take them go to the season the check found.
    FlushPending();
    EventDispatcher::TriggerEvent<EventKey::E_TournamentSeasonSystemStartUpSuccess>();
    // CheckInit can run more than once; the flag keeps the page event from being registered twice.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, this, &TournamentSeasonManager::OnPageBeginOpen);
        listening_ = true;
    }
}

// Clears the loaded state but neither the archive nor the preferences, so pending points and owed
// cups survive. With isStartUpSuccess_ false, DoRewardCrownPoint sets new points aside until
// CheckInit has run again.
void TournamentSeasonManager::ShutDown() {
    cur_.reset();
    crownCupTotal_ = 0;
    history_.clear();
    isStartUpSuccess_ = false;
    NewSeasonPrompt = false;
    cache_ = {};
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, this, &TournamentSeasonManager::OnPageBeginOpen);
        listening_ = false;
    }
}

void TournamentSeasonManager::Load() {
    seasons_.clear();
    if (DataManager* data = DataManager::Instance(); data && data->ConfigSQLite3Operate) {
        if (auto rows = data->ConfigSQLite3Operate->SelectArrayT<SeasonConfig>()) {
            for (auto& row : *rows) {
                if (row && row->Id > 0) seasons_.push_back(row);
            }
        }
    }
    if (seasons_.empty()) Log::Error("TournamentSeason: SeasonConfig has no rows; the crown seasons stay closed.");
    // Read before PayOwedCups, which compares the owed total with this value.
    crownCupTotal_ = UPlayerPrefs::GetInt(TotalCrownCountKey, 0);
    // Cups a completion owed when the game ended before they reached the total.
    PayOwedCups();
    history_.clear();
    if (SQLite3Operate* db = Archive()) {
        if (auto rows = db->SelectArrayT<TournamentSeasonData>()) {
            for (auto& row : *rows) {
                if (row) history_.push_back(*row);
            }
        }
    }
    // Check gives up without a network, so the current season is also chosen here from the loaded
    // records.
    CheckCurSeason();
}

void TournamentSeasonManager::OnPageBeginOpen(const std::string& name, PageBase*) {
    if (name == "UIHomePage") {
        // Check comes first, so that waiting points can go to a season it has just started.
        Check();
        FlushPending();
    }
}

// --- The season check -------------------------------------------------------------------------------

void TournamentSeasonManager::Check() {
    // Offline, no season is ended or started; the records stay as they were.
    if (!NetworkCheckUtility::Reachable() || seasons_.empty()) return;
    const int64_t now = NowMs();
    for (TournamentSeasonData& record : history_) {
        if (!Is(record, SeasonState::CommingSoon) && !Is(record, SeasonState::Running)) continue;
        std::shared_ptr<SeasonConfig> row = GetSeasonConfig(record.SeasonId);
        // A record whose season is not in the table is left alone. The end is exclusive: a season
        // ending at 200 is over once now is 200.
        if (!row || ParseSeasonTime(row->EndTime) > now) continue;
        record.SeasonState = static_cast<int>(SeasonState::End);
        // The cached points and level gain belong to an earlier grant and must not be carried past
        // a change of season.
        cache_ = {};
        // The record is itself an element of history_, so Save finds it there and appends nothing;
        // an append would invalidate this loop.
        Save(record);
    }
    // The current record follows its stored copy (a season that just ended no longer counts as running).
    if (cur_) {
        if (const TournamentSeasonData* kept = HistoryRecord(cur_->SeasonId)) cur_ = *kept;
    }
    // Only a running season blocks a new one. A season in state End may still wait for completion
    // while the next one starts.
    if (!(cur_ && Is(*cur_, SeasonState::Running))) {
        for (const auto& row : seasons_) {
            if (HistoryRecord(row->Id)) continue;
            // A season may start from its start time up to, but not including, its end: with 100
            // and 200 it starts at 100 or 199, but not at 200.
            if (ParseSeasonTime(row->StartTime) > now || ParseSeasonTime(row->EndTime) <= now) continue;
            TournamentSeasonData started = Record(row->Id, 0, 0, SeasonState::Running);
            history_.push_back(started);
            cur_ = started;
            if (GetUnlockState()) NewSeasonPrompt = true;
            cache_ = {};
            Save(started);
            // At most one season is started per check, the first in table order that fits.
            break;
        }
    }
    CheckCurSeason();
}

// Chooses cur_ in three steps: the last stored record that is not Complete, else the first
// upcoming season without a record, else the last season in the table. Searching from the back
// prefers a newly started season to an older one still in state End.
void TournamentSeasonManager::CheckCurSeason() {
    cur_.reset();
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (Is(*it, SeasonState::CommingSoon) || Is(*it, SeasonState::Running) || Is(*it, SeasonState::End)) {
            cur_ = *it;
            return;
        }
    }
    if (seasons_.empty()) return;
    const int64_t now = NowMs();
    // Stops before the last row, because the fallback below works out that season's state itself,
    // including CommingSoon.
    for (size_t i = 0; i + 1 < seasons_.size(); ++i) {
        if (HistoryRecord(seasons_[i]->Id)) continue;
        if (ParseSeasonTime(seasons_[i]->StartTime) > now) {
            // This record is not saved or added to history_, and crediting refuses its state.
            cur_ = Record(seasons_[i]->Id, 0, 0, SeasonState::CommingSoon);
            return;
        }
    }
    cur_ = GetSeasonLocalRecord(seasons_.back()->Id);
}

// The pointer aims into history_ and is not valid after a record is appended or the list is
// cleared.
TournamentSeasonData* TournamentSeasonManager::HistoryRecord(int seasonId) {
    for (TournamentSeasonData& r : history_) {
        if (r.SeasonId == seasonId) return &r;
    }
    return nullptr;
}

// Returns the stored record or, without one, an unsaved record with level and points 0 and a state
// taken from the clock. A season that passed without a record comes back as Complete, so it does
// not look like one waiting for DoCompleteSeason.
TournamentSeasonData TournamentSeasonManager::GetSeasonLocalRecord(int seasonId) const {
    for (const TournamentSeasonData& r : history_) {
        if (r.SeasonId == seasonId) return r;
    }
    std::shared_ptr<SeasonConfig> row = GetSeasonConfig(seasonId);
    const int64_t now = NowMs();
    SeasonState state = SeasonState::Running;
    if (row && ParseSeasonTime(row->EndTime) <= now) {
        state = SeasonState::Complete;
    } else if (row && ParseSeasonTime(row->StartTime) > now) {
        state = SeasonState::CommingSoon;
    }
    return Record(seasonId, 0, 0, state);
}

std::shared_ptr<SeasonConfig> TournamentSeasonManager::GetSeasonConfig(int id) const {
    for (const auto& row : seasons_) {
        if (row->Id == id) return row;
    }
    return nullptr;
}

// Gives the first ended season in stored order, or null when none waits. The pointer aims into
// history_, so use it before the records change.
const TournamentSeasonData* TournamentSeasonManager::GetPendingCompleteSeasonData() const {
    for (const TournamentSeasonData& r : history_) {
        if (Is(r, SeasonState::End)) return &r;
    }
    return nullptr;
}

int TournamentSeasonManager::UnlockLevel() const {
    return ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_TournamentSeason_Unlock_level);
}

// Without loaded player data the feature counts as locked.
bool TournamentSeasonManager::GetUnlockState() const { return DataManager::Player && DataManager::Player->CurrentLevel >= UnlockLevel(); }

bool TournamentSeasonManager::ShowRedPoint() const {
    // The dot shows for a newly started season, or once the feature is unlocked while the tutorial
    // preference is still 0.
    return NewSeasonPrompt || (GetUnlockState() && UPlayerPrefs::GetInt(GuideTourSeasonKey, 0) == 0);
}

// --- Saving -----------------------------------------------------------------------------------------

void TournamentSeasonManager::Save(const TournamentSeasonData& record) {
    if (SQLite3Operate* db = Archive()) {
        SQLite3Batch batch(db);
        db->UpdateOrInsert(record);
    }
    if (TournamentSeasonData* kept = HistoryRecord(record.SeasonId)) {
        *kept = record;
    } else {
        history_.push_back(record);
    }
    if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
        sync->InsertObjet(FirebaseRemoteMoudleName::TOURNAMENT_SEASON_DATA, std::string(kSeasonsField) + "/" + FormateId(record.SeasonId),
                          SeasonJson(record));
    }
}

// --- Crediting --------------------------------------------------------------------------------------

int TournamentSeasonManager::PendingCrownPoints() const { return UPlayerPrefs::GetInt(PendingCrownPointsKey, 0); }

void TournamentSeasonManager::AddPending(int points) {
    // Added in 64 bits and capped, so 10 more points on a full 2147483647 leave that value instead
    // of wrapping to a negative one.
    const int64_t total = static_cast<int64_t>(PendingCrownPoints()) + points;
    UPlayerPrefs::SetInt(PendingCrownPointsKey, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
}

void TournamentSeasonManager::FlushPending() {
    const int pending = PendingCrownPoints();
    // CommingSoon and Complete cannot take points. An ended season still can, until
    // DoCompleteSeason turns its points into cups.
    if (pending <= 0 || !isStartUpSuccess_ || !cur_ || !(Is(*cur_, SeasonState::Running) || Is(*cur_, SeasonState::End))) return;
    // The key is removed before crediting, so a later flush cannot pay the same points again.
    UPlayerPrefs::DeleteKey(PendingCrownPointsKey);
    Credit(pending, true);
}

// Returns the crown levels gained. 0 may also mean that the amount was not positive or that the
// points were set aside for later.
int TournamentSeasonManager::DoRewardCrownPoint(int crownPoint, bool isCompensate) {
    if (crownPoint <= 0) {
        Log::Error("TournamentSeason: There is no season !!!");
        return 0;
    }
    if (!isStartUpSuccess_ || !cur_ || !(Is(*cur_, SeasonState::Running) || Is(*cur_, SeasonState::End))) {
        // Kept for the next season the check finds; the grant was already shown to the player.
        if (isStartUpSuccess_) Log::Error("TournamentSeason: There is no season !!! The points wait for the next one: " + std::to_string(crownPoint));
        AddPending(crownPoint);
        return 0;
    }
    return Credit(crownPoint, isCompensate);
}

// Needs cur_ to be set and in state Running or End, which both callers check. It changes a copy,
// saves it and then replaces cur_, so the current record and history_ agree afterwards.
int TournamentSeasonManager::Credit(int crownPoint, bool isCompensate) {
    TournamentSeasonData record = *cur_;
    const int oldLevel = record.CrownLevel;
    const int64_t total = static_cast<int64_t>(record.CrownPoint) + crownPoint;
    record.CrownPoint = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    // The level is worked out from the total, not counted up, so one grant can cross several
    // levels.
    record.CrownLevel = CrownPoint2CrownLevel(record.CrownPoint);
    Save(record);
    cur_ = record;
    const int diff = record.CrownLevel - oldLevel;
    // Only an ordinary grant is remembered here; compensations, including flushed pending points,
    // leave the last one in place.
    if (!isCompensate) cache_ = {crownPoint, diff};
    int64_t sum = 0;
    // Save has already put the new points into history_, so the grant is subtracted again for the
    // total before it. Seasons at 30 and 50 with a grant of 5 to the second sum to 85, and 80 is
    // reported.
    for (const TournamentSeasonData& r : history_) sum += r.CrownPoint;
    AnalyticsApi::Current().PutSeasonCrown(record.SeasonId, ChampionshipManager::Instance()->ChampId(), crownPoint,
                                           static_cast<int>(sum - crownPoint), record.CrownLevel, crownCupTotal_, crownCupTotal_);
    return diff;
}

// Completes all ended seasons at once and returns the cups gained, 0 if none was waiting or
// start-up has not finished.
int TournamentSeasonManager::DoCompleteSeason() {
    if (!isStartUpSuccess_) return 0;
    int leftPeakPoint = crownCupTotal_;
    int64_t leftWinPoint = 0;
    for (const TournamentSeasonData& r : history_) leftWinPoint += r.CrownPoint;
    int gained = 0;
    {
        // The seasons marked complete and the lifetime total their cups are owed are one transaction.
        SQLite3Batch earned(Archive());
        for (size_t i = 0; i < history_.size(); ++i) {
            if (!Is(history_[i], SeasonState::End)) continue;
            TournamentSeasonData record = history_[i];
            const int cups = GetCupByPoint(record.CrownPoint);
            record.SeasonState = static_cast<int>(SeasonState::Complete);
            Save(record);
            gained += cups;
            AnalyticsApi::Current().PutSeasonCrown(record.SeasonId, ChampionshipManager::Instance()->ChampId(), record.CrownPoint,
                                                   static_cast<int>(leftWinPoint), record.CrownLevel, cups, leftPeakPoint);
            // Each report carries the cup total before its own season. With a total of 10 and two
            // seasons worth 3 and 2 cups, the reports say 10 and 13, and 15 is stored as owed.
            leftPeakPoint += cups;
        }
        if (gained > 0) {
            // The full new total is stored, not the gain, which is what makes a repeated payment
            // harmless.
            if (DataManager* data = DataManager::CurrentInstance()) data->SetInt(OwedCrownCountKey, crownCupTotal_ + gained);
        }
    }
    // Runs after the block above, when the batch with the completed seasons and the owed total has
    // ended.
    PayOwedCups();
    AccountApi::Current().UploadUserBase("CrownCup", std::to_string(crownCupTotal_));
    // cur_ may still be a copy in state End; choosing again keeps later points from being credited
    // to a completed season.
    CheckCurSeason();
    return gained;
}

// The lifetime total a completion owes (kept in the archive with the completed seasons) becomes the
// total; the preference is written and the record cleared in one commit, which saves the preferences
// first, so a kill in between leaves the record, and paying it again changes nothing.
void TournamentSeasonManager::PayOwedCups() {
    DataManager* data = DataManager::CurrentInstance();
    if (!data) return;
    const int owed = data->GetInt(OwedCrownCountKey, 0);
    if (owed <= 0) return;
    SQLite3Batch paid(Archive());
    // The larger value wins: a total of 12 with 15 owed becomes 15, and paying 15 again keeps 15.
    crownCupTotal_ = std::max(crownCupTotal_, owed);
    UPlayerPrefs::SetInt(TotalCrownCountKey, crownCupTotal_);
    data->SetInt(OwedCrownCountKey, 0);
}

// --- Crown levels -----------------------------------------------------------------------------------

const std::vector<std::shared_ptr<CrownConfig>>& TournamentSeasonManager::CrownConfigs() {
    if (crownsLoaded_) return crowns_;
    // Set before the read, so an empty or failed load is not tried again by this instance.
    // ShutDown does not reset it.
    crownsLoaded_ = true;
    if (DataManager* data = DataManager::Instance(); data && data->ConfigSQLite3Operate) {
        if (auto rows = data->ConfigSQLite3Operate->SelectArrayT<CrownConfig>()) {
            for (auto& row : *rows) {
                if (row && row->Id > 0) crowns_.push_back(row);
            }
        }
    }
    // The crown scroller takes a row's position as its level.
    for (size_t i = 0; i < crowns_.size(); ++i) {
        // Rows out of order are logged once and still used, though the lookups that start from the
        // last row rely on the order.
        if (crowns_[i]->CrownLevel != static_cast<int>(i)) {
            Log::Error("TournamentSeason: CrownConfig rows are not the levels 0, 1, 2 ... in order (row " + std::to_string(i) + ")");
            break;
        }
    }
    return crowns_;
}

// Walks from the highest row down and takes the first threshold reached, which needs thresholds
// that rise with the rows. With 0, 10 and 25, 12 points give level 1 and 25 points give level 2.
// An empty table gives 0.
int TournamentSeasonManager::CrownPoint2CrownLevel(int crownPoint) {
    const auto& rows = CrownConfigs();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if ((*it)->CrownPoint <= crownPoint) return (*it)->CrownLevel;
    }
    return 0;
}

// Takes the cups of the highest row reached, then adds one for each full 5 points beyond the last
// row. If the last row needs 100 points and gives 8 cups, 104 points give 8 and 112 give 8 + 12 /
// 5 = 10.
int TournamentSeasonManager::GetCupByPoint(int crownPoint) {
    const auto& rows = CrownConfigs();
    int cups = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if ((*it)->CrownPoint <= crownPoint) {
            cups = (*it)->CrownCup;
            break;
        }
    }
    if (!rows.empty()) {
        // Negative while the last row has not been reached, and then nothing is added.
        const int64_t surplus = static_cast<int64_t>(crownPoint) - rows.back()->CrownPoint;
        if (surplus >= 1) cups += static_cast<int>(surplus / 5);
    }
    return cups;
}

// Levels below 1 need no points, whatever the table says. A level without a row gives
// kNoThreshold, which callers must not treat as a number of points.
int TournamentSeasonManager::GetCrownPoint(int lvl) {
    if (lvl < 1) return 0;
    for (const auto& row : CrownConfigs()) {
        if (row->CrownLevel == lvl) return row->CrownPoint;
    }
    return kNoThreshold;
}

// Finds both thresholds in one pass and stops at the next level's row, so the row for lvl has to
// come before it. At the top level nextLvlPoint stays kNoThreshold.
void TournamentSeasonManager::GetCrownPointOfNeighbouringLevel(int lvl, int& curLvlPoint, int& nextLvlPoint) {
    curLvlPoint = lvl < 1 ? 0 : kNoThreshold;
    nextLvlPoint = kNoThreshold;
    for (const auto& row : CrownConfigs()) {
        if (row->CrownLevel == lvl) curLvlPoint = row->CrownPoint;
        if (row->CrownLevel == lvl + 1) {
            nextLvlPoint = row->CrownPoint;
            break;
        }
    }
}

int TournamentSeasonManager::GetMaxCrownLevel() {
    const auto& rows = CrownConfigs();
    // Takes the last row as the highest, so it depends on the table's order. An empty table also
    // gives 0.
    return rows.empty() ? 0 : rows.back()->CrownLevel;
}

std::shared_ptr<CrownConfig> TournamentSeasonManager::GetCrownInfoByCrownLevel(int crownLevel) {
    for (const auto& row : CrownConfigs()) {
        if (row->CrownLevel == crownLevel) return row;
    }
    return nullptr;
}

// --- Crown art --------------------------------------------------------------------------------------

namespace {

// A configured name goes into an asset path only when it is a plain name.
bool PlainName(const std::string& name) {
    // Slashes, dots and spaces are refused, so a name stays a single path segment: "Crown_3"
    // passes and "a/b" does not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

// Returns an empty string if the level has no row or its icon name is not plain. The theme falls
// back to "CommonCrown" on request, or when the season is unknown or its theme name is not plain.
std::string TournamentSeasonManager::GetCrownIconPath(int seasonId, int crownLvl, bool fallback) {
    std::shared_ptr<CrownConfig> crown = GetCrownInfoByCrownLevel(crownLvl);
    if (!crown || !PlainName(crown->CrownIcon)) return "";
    std::shared_ptr<SeasonConfig> season = GetSeasonConfig(seasonId);
    const std::string theme = !fallback && season && PlainName(season->CrownThemeId) ? season->CrownThemeId : "CommonCrown";
    return "UI/Seasons/" + theme + "/Crown/" + crown->CrownIcon;
}

// Follows the same rules as GetCrownIconPath, but with the small icon's name and the "CrownBg"
// folder.
std::string TournamentSeasonManager::GetSmallCrownIconImgName(int seasonId, int crownLvl, bool fallback) {
    std::shared_ptr<CrownConfig> crown = GetCrownInfoByCrownLevel(crownLvl);
    if (!crown || !PlainName(crown->CrownSmallIcon)) return "";
    std::shared_ptr<SeasonConfig> season = GetSeasonConfig(seasonId);
    const std::string theme = !fallback && season && PlainName(season->CrownThemeId) ? season->CrownThemeId : "CommonCrown";
    return "UI/Seasons/" + theme + "/CrownBg/" + crown->CrownSmallIcon;
}

engine::GameObject* TournamentSeasonManager::GetCrownIcon(int seasonId, int crownLvl, engine::GameObject* parent) {
    // The season's own theme is tried first and the common art second, so a theme may lack some
    // crowns.
    for (bool fallback : {false, true}) {
        const std::string path = GetCrownIconPath(seasonId, crownLvl, fallback);
        // An empty path comes from the crown row, not from the theme, so the second pass could not
        // succeed either.
        if (path.empty()) return nullptr;
        if (engine::GameObject* icon = ResourcesManager::Instance()->Instantiate(path, parent)) return icon;
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> TournamentSeasonManager::GetSmallCrownIcon(int seasonId, int crownLvl) {
    for (bool fallback : {false, true}) {
        const std::string path = GetSmallCrownIconImgName(seasonId, crownLvl, fallback);
        if (path.empty()) return nullptr;
        // The pictures are packaged under "Art/" (drawn at build time).
        if (auto sprite = ResourcesManager::Instance()->Load<engine::Sprite>("Art/" + path, AssetOwner("Common"))) return sprite;
    }
    return nullptr;
}

std::string TournamentSeasonManager::FormatTimeStr(int64_t startMs, int64_t endMs) {
    auto day = [](int64_t ms) { return engine::DateTimeFormat::Format(engine::DateTime::FromUnixMilliseconds(ms), "yyyy-MM-dd"); };
    return day(startMs) + "-" + day(endMs);
}

// --- Cloud ------------------------------------------------------------------------------------------

nlohmann::json TournamentSeasonManager::LocalSyncData() const {
    // Starts as an object so that a player without seasons yields {} and not null.
    nlohmann::json seasons = nlohmann::json::object();
    for (const TournamentSeasonData& r : history_) seasons[FormateId(r.SeasonId)] = SeasonJson(r);
    return {{kSeasonsField, seasons}};
}

// Replaces the local records with the cloud's, then starts up again from the archive. The cloud
// data is read into a list before anything is deleted. Data without usable seasons counts as an
// empty list, so the local table ends up empty as well.
void TournamentSeasonManager::LoadSeasonSyncData(const nlohmann::json& data) {
    ShutDown();
    std::vector<TournamentSeasonData> remote;
    if (data.is_object()) {
        auto seasons = data.find(kSeasonsField);
        if (seasons != data.end() && seasons->is_object()) {
            for (const auto& [key, value] : seasons->items()) {
                if (!value.is_object()) continue;
                // The state is clamped to 0 to 3, so the cast gives one of the four states: 7
                // becomes 3, Complete. Level and points are taken over as they are.
                TournamentSeasonData r = Record(IntAt(value, "SeasonId"), IntAt(value, "CrownLevel"), IntAt(value, "CrownPoint"),
                                                static_cast<SeasonState>(std::clamp(IntAt(value, "SeasonState"), 0, 3)));
                if (r.SeasonId > 0) remote.push_back(r);
            }
        }
    }
    if (SQLite3Operate* db = Archive()) {
        // Deleting and inserting share one batch, so the old rows are not dropped apart from the
        // new ones being written.
        SQLite3Batch batch(db);
        db->DeleteAllT<TournamentSeasonData>();
        for (const TournamentSeasonData& r : remote) db->UpdateOrInsert(r);
    }
    // A player with cloud seasons counts as having seen the season tutorial, which also keeps
    // ShowRedPoint from lighting the dot for it.
    if (!remote.empty()) UPlayerPrefs::SetInt(GuideTourSeasonKey, 1);
    // Reads the records back from the archive, so memory matches what was stored. CheckInit must
    // follow, since ShutDown removed the listener and closed crediting.
    Load();
    CheckInit();
}

}  // namespace lexora
