/*
 * Runs the word-game portrait event over the shared collection core. The scheduler hands in an
 * activity, which is the current window until it closes; whether the event is open, which case is
 * current and when it locks all derive from it. Won levels add acorns to the record, and a window
 * with a new id resets the counters that belong to a window. Init must run first, since it
 * registers the listeners and loads the record that the other methods read and save.
 */
#include "events/portrait/PortraitManager.h"

#include <algorithm>
#include <exception>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "events/portrait/PortraitPageParams.h"
#include "framework/activities/ActivityManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// A function-local static is built on first use, so the sink can be set before the manager exists.
// It is empty until then.
std::function<void(const std::string&)>& CloudSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

bool IsNewMainOrMasterMode() { return CommonMethod::IsPlayNewMainLevelOrMasterLevel(); }

int PlayLevel() { return DataManager::Player ? DataManager::Player->PlayLevel : 0; }

}  // namespace

// --- Start-up -----------------------------------------------------------------------------------------

void PortraitManager::Init() {
    if (!listening_) {
        ActivityManager* scheduler = ActivityManager::Instance();
        // The listeners capture nothing and look the manager up at each call, so they hold no
        // pointer to a particular instance.
        scheduler->AddOpenActivityEvents(ActivityName::Portrait, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>& a) {
            PortraitManager::Instance()->OnOpenActivity(a);
        }));
        scheduler->AddCloseActivityEvents(ActivityName::Portrait, ActivityManager::CloseListener::Make([](int32_t id) {
            PortraitManager::Instance()->OnCloseActivity(id);
        }));
    }
    InitData();
    // A repeated call ends here, having only reloaded the tables and the record. The flag is set
    // last, so the first call passes both checks.
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &PortraitManager::InitData);
    EventDispatcher::AddEventListener(EventKey::E_GameSuccessAndClearArchive, this, &PortraitManager::OnLevelSuccess);
    EventDispatcher::AddEventListener(EventKey::E_PortraitPopups, this, &PortraitManager::OpenPopups);
    listening_ = true;
}

void PortraitManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &PortraitManager::InitData);
        EventDispatcher::RemoveEventListener(EventKey::E_GameSuccessAndClearArchive, this, &PortraitManager::OnLevelSuccess);
        EventDispatcher::RemoveEventListener(EventKey::E_PortraitPopups, this, &PortraitManager::OpenPopups);
        listening_ = false;
    }
    activity_.reset();
    Singleton<PortraitManager>::Dispose();
}

void PortraitManager::InitData() {
    engine::Debug::Log("Enter PortraitManager InitData");
    LoadConfigsAndRecord();
}

// --- The record ---------------------------------------------------------------------------------------

void PortraitManager::SetCloudSink(std::function<void(const std::string&)> sink) { CloudSink() = std::move(sink); }

void PortraitManager::Upload(const std::string& text) {
    // Calling an empty std::function throws, so a save without a sink must skip the call.
    if (CloudSink()) CloudSink()(text);
}

void PortraitManager::OnRemoteRecordTaken() {
    record_.AcornCount = 0;
    // Only a cloud record that holds a chip marks these five guides as done; one without chips
    // leaves their preferences as they are.
    if (record_.ExistAnyChip()) {
        UPlayerPrefs::SaveBatch batch;
        for (const char* key : {"GuideFirstCollect", "GuidePortraitHomeStepOne", "GuidePortraitInfo", "GuideCollectFinish", "GuideCollectTip"}) {
            UPlayerPrefs::SetInt(key, 1);
        }
    }
}

void PortraitManager::OnCaseComplete() {
    // The acorns still shown on the board go: the case offers none any more.
    WordGameApi::Current().ClearCollectItems();
}

// --- The window ---------------------------------------------------------------------------------------

engine::DateTime PortraitManager::EndTime() const { return activity_ ? activity_->Time.endTime : GameManager::Zero(); }

// The window's end minus the row's notTrigger seconds: an end at 12:00:00 with 3600 gives
// 11:00:00. Without an activity it is the minimum date, so callers test the activity first.
engine::DateTime PortraitManager::LockTime() const {
    if (!activity_) return engine::DateTime::MinValue();
    return activity_->Time.endTime.AddSeconds(-static_cast<double>(activity_->NotTrigger()));
}

bool PortraitManager::IsUnLock() const {
    return DataManager::Player && DataManager::Player->CurrentLevel >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Portrait);
}

// The lock closes the event early only while EntryShowPopups is still set. Adding acorns clears
// that flag, so a player who has earned some keeps the event until its real end.
bool PortraitManager::CloseByLockTime() const { return activity_ && GameManager::ServerTime() > LockTime() && record_.EntryShowPopups; }

bool PortraitManager::IsOpen() const {
    if (!ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_Portrait) || !IsUnLock() || !activity_) return false;
    // The null test above must come first. A settling activity is refused here and required by
    // IsTimesUp, so the two are never true for the same state.
    if (activity_->ActiveType == ActiveType::Settle || !activity_->Time.IsInTime(GameManager::ServerTime())) return false;
    return !CloseByLockTime() && CurStageIndex() != 0;
}

bool PortraitManager::IsTimesUp() const {
    if (!ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_Portrait) || !IsUnLock() || !activity_) return false;
    return activity_->ActiveType == ActiveType::Settle && !CloseByLockTime() && CurStageIndex() != 0;
}

// True when the level being played was already won under another window, so it yields nothing
// again. With RemainLevel 50 and RemainOpenID 3, playing level 50 in window 4 matches, but in
// window 3 it does not. Zero in either field means nothing is recorded.
bool PortraitManager::CheckIsRemainLevel() const {
    return record_.RemainOpenID != 0 && record_.RemainOpenID != CurOpenID() && record_.RemainLevel != 0 && PlayLevel() == record_.RemainLevel;
}

bool PortraitManager::IsShowInGamePlay() const {
    return IsOpen() && IsUnLock() && !IsCurCaseComplete && !CheckIsRemainLevel() && IsNewMainOrMasterMode();
}

// Unlike IsShowInGamePlay, this asks what the level's output was and does not look at the game
// mode.
bool PortraitManager::SucceedNeedFlyCollectItem() const {
    if (!IsOpen() || !IsUnLock() || CheckIsRemainLevel() || IsCurCaseComplete) return false;
    auto output = WordGameApi::Current().LevelCollectOutput();
    return output && output->collectType == 2;
}

void PortraitManager::OnOpenActivity(const std::shared_ptr<IActivity>& activity) {
    // An activity of another type casts to null, which leaves no current window. The completeness
    // test follows because the current case depends on the window.
    activity_ = std::dynamic_pointer_cast<PortraitActivity>(activity);
    IsCurCaseComplete = CheckCurCaseAllComplete();
    // The same id again, for instance after a restart, keeps the acorns and counters.
    if (record_.CaseCache != CurOpenID()) {
        // A new window: acorns, excess chips and the draw counters belong to the window; chips stay.
        record_.CaseCache = CurOpenID();
        record_.ExcessChip = 0;
        record_.AcornCount = 0;
        record_.CdCounter = 0;
        record_.Safety = 0;
        cdCounter = 0;
        safety = 0;
        // Set only when the case has no chip yet, which makes a new window subject to the early
        // lock until acorns arrive.
        record_.EntryShowPopups = !CurCaseExistAnyChip();
        ShowOnHomePage = !IsCurCaseComplete;
        record_.NeedPopups = ShowOnHomePage;
        // One save covers the whole reset, and it precedes the open event, so listeners find the
        // new window's record.
        SavePortraitArchiveCache();
    }
    EventDispatcher::TriggerEvent<EventKey::E_PortraitOpen>();
}

void PortraitManager::OnCloseActivity(int) {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->RemoveOpenTask("UIPortraitPopups");
    // Cleared before the close event, so listeners already see the event as not open.
    activity_.reset();
    EventDispatcher::TriggerEvent<EventKey::E_PortraitClose>();
}

// --- Acorns -------------------------------------------------------------------------------------------

void PortraitManager::OnLevelSuccess(bool newMainOrEndless) {
    // The remaining-level test must precede the two assignments below: once RemainOpenID holds the
    // current id, it can no longer be true.
    if (!newMainOrEndless || !IsUnLock() || !IsOpen() || CheckIsRemainLevel()) return;
    // The player has already moved on, so the level won is one below the current: at level 51 this
    // records 50.
    record_.RemainLevel = (DataManager::Player ? DataManager::Player->CurrentLevel : 0) - 1;
    record_.RemainOpenID = CurOpenID();
    auto output = WordGameApi::Current().LevelCollectOutput();
    if (!output || output->collectType != 2) return;
    AddAcorns(output->total);
    AnalyticsApi::Current().PutPortraitBasicOutput(output->total, GetComplete(), EnterType());
}

void PortraitManager::AddAcorns(int count) {
    // Both changes go out in one save; clearing the flag also lifts the early lock.
    record_.AcornCount += count;
    record_.EntryShowPopups = false;
    SavePortraitArchiveCache();
}

void PortraitManager::SetAcornCount(int count) {
    // Adds to the count despite its name, and works once per record: 4 acorns and a call with 10
    // give 14, and a second call changes nothing.
    if (record_.FreeAcorn) return;
    record_.AcornCount += count;
    record_.FreeAcorn = true;
    record_.EntryShowPopups = false;
    SavePortraitArchiveCache();
}

void PortraitManager::OpenPopups() {
    if (!NeedPopups() || !IsOpen() || !IsUnLock()) return;
    // The introduction pop-up comes with the portrait pop-up pages; until then it stays due.
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages || !PageFactory::HasPage("UIPortraitPopups")) return;
    // Cleared and saved before the page is queued, so a repeated event or a restart does not queue
    // it a second time.
    record_.NeedPopups = false;
    SavePortraitArchiveCache();
    pages->AddOpenTask("UIPortraitPopups", {}, "", -1);
}

void PortraitManager::ClearPopups() {
    record_.NeedPopups = false;
    SavePortraitArchiveCache();
}

}  // namespace lexora
