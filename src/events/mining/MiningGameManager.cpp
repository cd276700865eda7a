/*
 * Runs the mining event's progress: stage, lollipops, reward boxes and board. The archive holds
 * the lasting values, and their setters pass each new value to MiningGameSyncHelper as well; only
 * the board is cached, in current_, and GetCurrentLayout loads or creates it on demand. The
 * scheduler's open event supplies the activity, and a higher activity id than the stored one
 * resets the progress. From there finished levels add lollipops, and each broken cell spends one
 * and may find a candy, unlock a box and advance the stage. Changes reach the views through
 * EventDispatcher events.
 */
#include "events/mining/MiningGameManager.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Log.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "events/mining/MiningConfigs.h"
#include "events/mining/MiningGameSyncHelper.h"
#include "events/mining/MiningMapCreator.h"
#include "framework/activities/ActivityManager.h"

namespace lexora {

namespace {

DataManager& Archive() { return *DataManager::Instance(); }

// The level modes that earn lollipops: Main and Master.
constexpr int kEarningModes = static_cast<int>(LevelMode::Main) | static_cast<int>(LevelMode::Master);

}  // namespace

// Returns 0 when the stage has no configuration row; LoadStoredLayout passes that on as the size a
// stored board has to fit.
int MiningGameManager::StageSize(int stage) {
    auto row = DataManager::Instance()->SelectConfigById<MiningStageConfig>(stage, true);
    return row ? row->size : 0;
}

// --- Start-up ---------------------------------------------------------------------------------------

void MiningGameManager::Init() {
    // Guards against a second registration, which would make one finished level pay its lollipops
    // twice.
    if (listening_) return;
    ActivityManager* scheduler = ActivityManager::Instance();
    // The scheduler's listeners capture nothing and look the instance up on each call, unlike the
    // dispatcher's below, which are bound to this object.
    scheduler->AddOpenActivityEvents(ActivityName::MiningGame, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>& a) {
        MiningGameManager::Instance()->ActivityOpenEvent(a);
    }));
    scheduler->AddCloseActivityEvents(ActivityName::MiningGame, ActivityManager::CloseListener::Make([](int32_t id) {
        MiningGameManager::Instance()->ActivityCloseEvent(id);
    }));
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &MiningGameManager::RefreshConfigData);
    EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &MiningGameManager::OnFirebaseSyncSuccess);
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &MiningGameManager::FinishLevel);
    listening_ = true;
}

// The dispatcher's listeners hold this object's address, so they are removed before the singleton
// is released; that release comes last because the steps above still use the members.
void MiningGameManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &MiningGameManager::RefreshConfigData);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &MiningGameManager::OnFirebaseSyncSuccess);
        EventDispatcher::RemoveEventListener(EventKey::FinishLevel, this, &MiningGameManager::FinishLevel);
        listening_ = false;
    }
    activity_.reset();
    current_.reset();
    Singleton<MiningGameManager>::Dispose();
}

// --- Stored state -----------------------------------------------------------------------------------

int MiningGameManager::Stage() { return Archive().GetInt(kStage, 1); }

void MiningGameManager::SetStage(int stage) {
    // Finishing the last stage asks for MaxStage + 1 and stays at MaxStage. The finished board
    // therefore still matches the stored stage, which FoundAllStageCandy relies on.
    const int clamped = std::min(stage, MaxStage);
    Archive().SetInt(kStage, clamped);
    MiningGameSyncHelper::UpdateMiningGameSyncData_CurrentStage(clamped);
}

int MiningGameManager::LollipopCount() { return Archive().GetInt(kLollipops, 1); }

void MiningGameManager::SetLollipopCount(int count) {
    Archive().SetInt(kLollipops, count);
    MiningGameSyncHelper::UpdateMiningGameSyncData_LollipopCount(count);
}

int MiningGameManager::Activity_Id() { return Archive().GetInt(kActivityId, 1); }

void MiningGameManager::SetActivity_Id(int id) { Archive().SetInt(kActivityId, id); }

MiningBoxes::Pairs MiningGameManager::RewardClaimDetails() {
    const std::string text = Archive().GetString(kClaims, "");
    if (std::optional<MiningBoxes::Pairs> pairs = MiningBoxes::FromJson(text)) return *pairs;
    // A record that is not five pairs would be indexed out of range: kept aside, and the boxes start again.
    Log::Error("MiningGameManager: the stored reward boxes do not read as five pairs; backed up and reset: " + text);
    // The backup and the reset belong to one batch, and the damaged text is copied before
    // SetRewardClaimDetails overwrites it.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    Archive().SetString(kClaimsBackup, text);
    SetRewardClaimDetails(MiningBoxes::Empty());
    return MiningBoxes::Empty();
}

void MiningGameManager::SetRewardClaimDetails(const MiningBoxes::Pairs& pairs) {
    const std::string text = MiningBoxes::ToJson(pairs);
    Archive().SetString(kClaims, text);
    MiningGameSyncHelper::UpdateMiningGameSyncData_RewardClaimDetails(text);
}

// Counts unlocked boxes whether claimed or not, since finishing a stage is what unlocks its box.
// With two boxes unlocked and one of them claimed this gives 2, and UnClaimRewardCount gives 1.
int MiningGameManager::FinishedStageNum() {
    int n = 0;
    for (const auto& [unlocked, claimed] : RewardClaimDetails()) n += unlocked ? 1 : 0;
    return n;
}

int MiningGameManager::UnClaimRewardCount() {
    int n = 0;
    for (const auto& [unlocked, claimed] : RewardClaimDetails()) n += unlocked && !claimed ? 1 : 0;
    return n;
}

// --- Derived state ----------------------------------------------------------------------------------

bool MiningGameManager::HasBrokenProgress() {
    // Being past stage 1 proves progress without touching the board. On stage 1 the board is
    // needed, and GetCurrentLayout may create it, so this query and those built on it can write to
    // the archive.
    if (Stage() > 1) return true;
    std::shared_ptr<MiningLayout> layout = GetCurrentLayout();
    return layout && layout->LayoutHasBrokenAnyCell();
}

bool MiningGameManager::FoundAllStageCandy() {
    // Only the last stage can answer true; on earlier stages the board is not even loaded.
    if (Stage() != MaxStage) return false;
    std::shared_ptr<MiningLayout> layout = GetCurrentLayout();
    return layout && layout->AllCandyWereFound();
}

// Finding the last candy is not enough: the event stays incomplete while an unlocked box waits to
// be claimed.
bool MiningGameManager::Complete() { return FoundAllStageCandy() && UnClaimRewardCount() == 0; }

bool MiningGameManager::CanSettleInSucceed() { return !Complete() && ActivityIsRunning(); }

bool MiningGameManager::FirstOpenActivity() {
    return !HasBrokenProgress() && Archive().GetString(kClaims, "").empty() && !Archive().GetBool(kBoardGuide, false);
}

// --- The open module --------------------------------------------------------------------------------

bool MiningGameManager::IsSystemAvilable() { return ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_MiningGame); }

bool MiningGameManager::ActivityIsUnlock() {
    return DataManager::Player && DataManager::Player->CurrentLevel >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_MiningGame);
}

bool MiningGameManager::IsInTime() { return activity_ && activity_->Time.IsInTime(GameManager::ServerTime()); }

bool MiningGameManager::IsInStartUpTime() { return activity_ && activity_->Time.IsInStartupTime(GameManager::ServerTime()); }

bool MiningGameManager::ActivityIsRunning() {
    if (!IsSystemAvilable() || !ActivityIsUnlock()) return false;
    // A player with progress is held to IsInTime, one without to IsInStartUpTime. Breaking a first
    // cell on stage 1 is enough to switch from the second test to the first.
    return HasBrokenProgress() ? IsInTime() : IsInStartUpTime();
}

engine::DateTime MiningGameManager::EndTime() { return activity_ ? activity_->Time.endTime : engine::DateTime(); }

// Tests for a new activity and also performs the switch to it. With 2 stored and an activity of id
// 3, the first call stores 3, resets the progress and returns true; the next finds 3 >= 3 and
// returns false. The id is stored first, so the reset happens once per activity.
bool MiningGameManager::IsNewActivity() {
    if (!activity_) return false;
    if (Activity_Id() >= activity_->ID()) return false;
    SetActivity_Id(activity_->ID());
    MiningGameSyncHelper::UpdateMiningGameSyncData_ActivityID(activity_->ID());
    Reset();
    // A player whose guide step is at most 1 gets the board guide again, and with it the fixed
    // stage 1 board in GetCurrentLayout.
    if (Archive().GetInt(kGuideStep, 0) <= 1) Archive().SetBool(kBoardGuide, false);
    if (IsSystemAvilable() && ActivityIsUnlock()) AnalyticsApi::Current().PutMiningLollipopOutput(2, 1);
    return true;
}

void MiningGameManager::ActivityOpenEvent(const std::shared_ptr<IActivity>& activity) {
    // The cast gives null for an activity of another type, and IsNewActivity then changes nothing.
    // The batch groups the id with all the writes of the reset.
    activity_ = std::dynamic_pointer_cast<MiningGameActivity>(activity);
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    IsNewActivity();
}

// Only the activity is dropped. The stored progress stays until an activity with a higher id
// opens.
void MiningGameManager::ActivityCloseEvent(int) { activity_.reset(); }

void MiningGameManager::Reset() {
    Archive().SetBool(kEnteredPage, false);
    Archive().SetBool(kStartPopup, false);
    SetStage(1);
    SetLollipopCount(1);
    // Stores an empty text, not the pairs of MiningBoxes::Empty(), because FirstOpenActivity
    // recognises an untouched event by it.
    Archive().SetString(kClaims, "");
    MiningGameSyncHelper::UpdateMiningGameSyncData_RewardClaimDetails("");
    ClearLayoutArchive();
}

// --- The board --------------------------------------------------------------------------------------

void MiningGameManager::ClearLayoutArchive() {
    // The cached board and the stored text go together; if either stayed, GetCurrentLayout would
    // bring the old board back.
    current_.reset();
    Archive().SetString(kLayout, "");
    MiningGameSyncHelper::UpdateMiningGameSyncData_LayoutArchive("");
}

void MiningGameManager::SaveCurrentLayoutArchive() {
    if (!current_) return;
    const std::string text = current_->ToJson();
    Archive().SetString(kLayout, text);
    MiningGameSyncHelper::UpdateMiningGameSyncData_LayoutArchive(text);
}

void MiningGameManager::LoadStoredLayout() {
    const std::string text = Archive().GetString(kLayout, "");
    if (text.empty()) return;
    std::optional<MiningLayout> read = MiningLayout::FromJson(text);
    // This text stands when the JSON cannot be read at all; otherwise IsWellFormed is handed the
    // string to describe what it found.
    std::string problem = "it is not a layout";
    // The board is indexed by its cells and candies: it must fit the size of the stage it names.
    if (read && read->IsWellFormed(StageSize(read->stage), &problem)) {
        current_ = std::make_shared<MiningLayout>(std::move(*read));
        return;
    }
    Log::Error("MiningGameManager: the stored board is damaged (" + problem + "); backed up and replaced by a new board");
    // The damaged text is backed up before it is cleared. current_ stays null, which makes
    // GetCurrentLayout build a new board.
    Archive().SetString(kLayoutBackup, text);
    ClearLayoutArchive();
}

// Returns the board of the current stage from the cache, the archive or the map creator, in that
// order. The new-activity check comes first because it can reset the stage and the stored board.
// The result is null when the creator makes no board, so callers must check it.
std::shared_ptr<MiningLayout> MiningGameManager::GetCurrentLayout() {
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    if (IsNewActivity()) {
        ClearLayoutArchive();
    } else if (!current_) {
        LoadStoredLayout();
    }
    const int stage = Stage();
    // Replaces the board after a stage is finished: with stage 3 stored and a board made for stage
    // 2, the old board is cleared and one for stage 3 is created below.
    if (current_ && current_->stage != stage && stage <= MaxStage) ClearLayoutArchive();
    if (current_) return current_;
    // The fixed layout from the configuration serves stage 1 while the board guide flag is unset;
    // otherwise CreateLayout makes the board.
    std::optional<MiningLayout> made = !Archive().GetBool(kBoardGuide, false) && stage == 1 ? MiningMapCreator::CreateDefultLayout(stage)
                                                                                           : MiningMapCreator::CreateLayout(stage);
    if (!made) return nullptr;
    current_ = std::make_shared<MiningLayout>(std::move(*made));
    SaveCurrentLayoutArchive();
    return current_;
}

void MiningGameManager::BreakOneCell(MiningCellData* cell) {
    if (!cell || !current_) return;
    // Keep the board alive through the handlers: one of them may ask for the next stage's board.
    std::shared_ptr<MiningLayout> layout = current_;
    // The lollipop, the box and the board are one transaction: a restart finds them agreeing.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    SetLollipopCount(LollipopCount() - 1);
    EventDispatcher::TriggerEvent<EventKey::E_Mining_CrushedCell>();
    // Taken before the stage advances, so the analytics call below reports the stage that was dug.
    const int dugStage = Stage();
    bool claimed = false, finished = false;
    if (cell->candyId >= 1) {
        MiningCandyData* candy = layout->RefreshCandyState(cell->candyId);
        if (candy && candy->WasFound) {
            // Handlers receive a copy, so they do not depend on a pointer into the layout.
            const MiningCandyData found = *candy;
            EventDispatcher::TriggerEvent<EventKey::E_Mining_FindCandy>(found);
            claimed = true;
        }
    }
    if (layout->AllCandyWereFound()) {
        // The box number equals the stage number. Finishing stage 2 unlocks box 2 and sends the
        // event with 2 while Stage() is still 2; stage 3 is stored only after the handlers have
        // run.
        UnlockRewardBox(Stage());
        EventDispatcher::TriggerEvent<EventKey::E_Mining_FinishStage>(static_cast<int32_t>(Stage()));
        finished = true;
    }
    AnalyticsApi::Current().PutMiningDigMine(dugStage, 1, cell->candyId > 0 ? 1 : 0, claimed ? 1 : 0, finished ? 1 : 0);
    if (finished) SetStage(Stage() + 1);
    // If a handler replaced or dropped the board, the dug one is no longer current and is not
    // saved.
    if (current_ == layout) SaveCurrentLayoutArchive();
}

void MiningGameManager::SetPair(int boxId, bool unlocked, bool claimed) {
    if (boxId < 1 || boxId > MiningBoxes::kCount) {
        Log::Error("MiningGameManager: no reward box " + std::to_string(boxId));
        return;
    }
    // The pairs are stored as one text, so changing a box means reading all of them, replacing one
    // and writing all back. Box 3 is pairs[2].
    MiningBoxes::Pairs pairs = RewardClaimDetails();
    pairs[static_cast<size_t>(boxId - 1)] = {unlocked, claimed};
    SetRewardClaimDetails(pairs);
}

void MiningGameManager::UnlockRewardBox(int boxId) { SetPair(boxId, true, false); }

// A claimed box is stored as unlocked too, which keeps it in FinishedStageNum.
void MiningGameManager::ClaimRewardBox(int boxId) { SetPair(boxId, true, true); }

// --- Event handlers ---------------------------------------------------------------------------------

void MiningGameManager::FinishLevel(const FinishLevelParam& param) {
    // Level modes are bit flags, so one mask test covers both earning modes. A completed event
    // pays nothing, even while its time is still running.
    if (Complete() || !ActivityIsRunning() || (static_cast<int>(param.levelMode) & kEarningModes) == 0) return;
    OutputCount = kOutputPerLevel;
    SetLollipopCount(LollipopCount() + OutputCount);
    AnalyticsApi::Current().PutMiningLollipopOutput(1, OutputCount);
}

void MiningGameManager::OnFirebaseSyncSuccess() {
    // Drops the cached board before the refresh event, so views that ask for it get the stored
    // record read again.
    current_.reset();
    // Counterpart of the check in IsNewActivity: a guide step above 1 marks the board guide as
    // done, so a new stage 1 board comes from CreateLayout.
    if (Archive().GetInt(kGuideStep, 0) > 1) Archive().SetBool(kBoardGuide, true);
    EventDispatcher::TriggerEvent<EventKey::E_Mining_RefreshUI>();
}

void MiningGameManager::RefreshConfigData() {
    // The next GetCurrentLayout checks the stored board against the new stage size; if it no
    // longer fits, it is backed up and replaced.
    current_.reset();
    EventDispatcher::TriggerEvent<EventKey::E_Mining_RefreshUI>();
}

}  // namespace lexora
