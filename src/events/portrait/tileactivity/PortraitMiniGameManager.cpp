/*
 * Fits the shared portrait collection to the running tile activity. InitData loads the tables and
 * the record, then UpdateStageInfo picks the case from the play mode and compares the activity's
 * event id with the one in the record: the same id brings the record's acorns into line with the
 * counter, a new id starts the week's progress afresh. The refresh events rerun only that second
 * step, and do nothing until InitData has finished once. GetFirstEnterIsComplete later reads the
 * text that the reset stored.
 */
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "framework/activities/ActivityManager.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

std::function<void(const std::string&)>& CloudSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

TileApi& Tile() { return TileApi::Current(); }

int CounterValue(const char* key) { return DataManager::Instance()->GetInt(key, 0); }

}  // namespace

void PortraitMiniGameManager::SetCloudSink(std::function<void(const std::string&)> sink) { CloudSink() = std::move(sink); }

void PortraitMiniGameManager::Upload(const std::string& text) {
    if (CloudSink()) CloudSink()(text);
}

// --- Start-up -----------------------------------------------------------------------------------------

void PortraitMiniGameManager::Init() {
    // Runs on every call, so a repeated Init reloads the record; only the registrations below are
    // guarded against doubling.
    InitData();
    if (listening_) return;
    ActivityManager::Instance()->AddOpenActivityEvents(ActivityName::TileGame, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>&) {
        PortraitMiniGameManager::Instance()->RefreshPortraitData();
    }));
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &PortraitMiniGameManager::InitData);
    EventDispatcher::AddEventListener(EventKey::E_PortraitMiniGameRefresh, this, &PortraitMiniGameManager::RefreshPortraitData);
    EventDispatcher::AddEventListener(EventKey::E_TileGameOpen, this, &PortraitMiniGameManager::RefreshPortraitData);
    EventDispatcher::AddEventListener(EventKey::E_TileGameClose, this, &PortraitMiniGameManager::RefreshPortraitData);
    listening_ = true;
}

void PortraitMiniGameManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &PortraitMiniGameManager::InitData);
        EventDispatcher::RemoveEventListener(EventKey::E_PortraitMiniGameRefresh, this, &PortraitMiniGameManager::RefreshPortraitData);
        EventDispatcher::RemoveEventListener(EventKey::E_TileGameOpen, this, &PortraitMiniGameManager::RefreshPortraitData);
        EventDispatcher::RemoveEventListener(EventKey::E_TileGameClose, this, &PortraitMiniGameManager::RefreshPortraitData);
        listening_ = false;
    }
    Singleton<PortraitMiniGameManager>::Dispose();
}

// The record has to be loaded first, because UpdateStageInfo compares its CaseCache with the
// running event. The flag comes last, so an earlier RefreshPortraitData cannot reset a record that
// is not loaded yet.
void PortraitMiniGameManager::InitData() {
    engine::Debug::Log("Enter PortraitMiniGameManager InitData");
    LoadConfigsAndRecord();
    UpdateStageInfo();
    initialized_ = true;
}

void PortraitMiniGameManager::RefreshPortraitData() {
    if (initialized_) UpdateStageInfo();
}

// --- The window ---------------------------------------------------------------------------------------

const char* PortraitMiniGameManager::CounterKeyOf(int playMode) {
    // A null key means the mode has no acorn counter, so callers must test for it before reading
    // or writing.
    if (IsPlayMode(playMode, TilePlayMode::Pebblix)) return Acorn_Tile_Item;
    if (IsPlayMode(playMode, TilePlayMode::Jam) || IsPlayMode(playMode, TilePlayMode::Screw)) return Acorn_Jam_Item;
    return nullptr;
}

int PortraitMiniGameManager::Acorn_Tile() const { return CounterValue(Acorn_Tile_Item); }

int PortraitMiniGameManager::Acorn_Jam() const { return CounterValue(Acorn_Jam_Item); }

std::string PortraitMiniGameManager::IsCompleteEnterFirst() const { return DataManager::Instance()->GetString(kFirstEnterKey, ""); }

void PortraitMiniGameManager::SetCounter(const char* key, int value) { DataManager::Instance()->SetInt(key, value); }

// While the activity is closed the case becomes 0 and the method returns before it touches the
// record, so acorns are cleared only when an event with another id opens. The last event id and
// end time also stay.
bool PortraitMiniGameManager::UpdateStageInfo() {
    const bool open = Tile().IsOpen();
    if (open) {
        const int mode = Tile().PlayMode();
        if (mode == 6) curStageIndex_ = kTileCase;
        if (mode == 5 || mode == 7) curStageIndex_ = kJamCase;
        curOpenID_ = Tile().EventId();
        endTime_ = Tile().EndDateTime();
    }
    IsCurCaseComplete = false;
    if (open) {
        IsCurCaseComplete = CheckCurCaseAllComplete();
    } else {
        curStageIndex_ = 0;
    }
    if (curStageIndex_ == 0) return false;
    if (record_.CaseCache == curOpenID_) {
        // The running game's counter and the record's acorns are written one after the other; a run
        // that ended between the two writes is mended here, the counter being the authority.
        if (const char* key = CounterKeyOf(Tile().PlayMode())) {
            const int counter = CounterValue(key);
            // With 12 in the counter and 10 in the record, the record becomes 12 and is saved;
            // when they agree nothing is written.
            if (counter != record_.AcornCount) {
                Log::Error("PortraitMiniGameManager: the record held " + std::to_string(record_.AcornCount) + " acorns, the counter " +
                           std::to_string(counter) + "; the counter's value is taken");
                record_.AcornCount = counter;
                SavePortraitArchiveCache();
            }
        }
        return false;
    }
    // A new tile activity: acorns, surplus chips and the draw counters start again; chips stay.
    record_.CaseCache = curOpenID_;
    record_.ExcessChip = 0;
    // Both counters are cleared, not just the running game's, so acorns left from another mode's
    // week cannot count later.
    SetCounter(Acorn_Tile_Item, 0);
    SetCounter(Acorn_Jam_Item, 0);
    record_.AcornCount = 0;
    cdCounter = 0;
    record_.CdCounter = 0;
    safety = 0;
    record_.Safety = 0;
    record_.EntryShowPopups = !CurCaseExistAnyChip();
    ShowOnHomePage = !IsCurCaseComplete;
    // Event 120 with its case already complete is stored as "120_1", otherwise as "120_0". It is
    // written only in this reset, so completing the case later in the same event does not change
    // the answer.
    DataManager::Instance()->SetString(kFirstEnterKey, std::to_string(curOpenID_) + (CheckCurCaseAllComplete() ? "_1" : "_0"));
    record_.NeedPopups = ShowOnHomePage;
    SavePortraitArchiveCache();
    return true;
}

// The case is the one cached by the last UpdateStageInfo, while both tile checks are asked afresh.
bool PortraitMiniGameManager::IsOpen() const { return Tile().IsOpen() && curStageIndex_ != 0 && Tile().CurModelIsOpen(); }

bool PortraitMiniGameManager::GetFirstEnterIsComplete() {
    // Without this refresh the stored text could still carry the previous event's id, and the
    // comparison below would give false.
    if (GetPortraitArchiveCache() && Tile().EventId() != record_.CaseCache) RefreshPortraitData();
    const std::string text = IsCompleteEnterFirst();
    if (text.empty()) return false;
    const size_t cut = text.find('_');
    if (cut == std::string::npos) return false;
    return text.substr(0, cut) == std::to_string(Tile().EventId()) && text.substr(cut + 1) == "1";
}

// --- Acorns -------------------------------------------------------------------------------------------

void PortraitMiniGameManager::SetRewardAcorn(int propId, int count) {
    const int mode = Tile().PlayMode();
    // The counter first: it is the authority should the run end before the record's save.
    if (propId == kJamAcorn) {
        SetCounter(Acorn_Jam_Item, Acorn_Jam() + count);
        // The item's own counter grows in every mode, but the record grows only if the item
        // belongs to the running game: item 19031 granted in mode 6 raises the jam counter alone.
        // An unknown item changes neither, yet the save and report still run.
        if (mode == 5 || mode == 7) record_.AcornCount += count;
    } else if (propId == kTileAcorn) {
        SetCounter(Acorn_Tile_Item, Acorn_Tile() + count);
        if (mode == 6) record_.AcornCount += count;
    }
    SavePortraitArchiveCache();
    AnalyticsApi::Current().PutPortraitBasicOutput(count, GetComplete(), EnterType());
}

// Takes the price off the running game's counter too. If only the record were lowered, the next
// UpdateStageInfo would copy the higher counter back and return the spent acorns.
void PortraitMiniGameManager::OnAcornBoxPaid() {
    if (const char* key = CounterKeyOf(Tile().PlayMode())) SetCounter(key, CounterValue(key) - kBoxCost);
}

void PortraitMiniGameManager::OnRemoteRecordTaken() {
    // The per-game counters live outside the record: the acorns won on this device stay.
    const char* key = CounterKeyOf(Tile().PlayMode());
    record_.AcornCount = key ? CounterValue(key) : 0;
}

}  // namespace lexora
