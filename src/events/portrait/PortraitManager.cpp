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
#include "home/ActivityManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

std::function<void(const std::string&)>& CloudSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

template <class T>
std::vector<std::shared_ptr<T>> ReadWhole(const char* key) {
    return DataManager::Instance()->SelectConfigArrayT<T>({key}, {">"}, {Value(0)}, {});
}

bool IsNewMainOrMasterMode() { return CommonMethod::IsPlayNewMainLevelOrMasterLevel(); }

int PlayLevel() { return DataManager::Player ? DataManager::Player->PlayLevel : 0; }

}  // namespace

// A box collects its saves into one: the outermost scope writes once at its end, unless the box failed
// half-way (then the record on disk stays as before the box).
struct PortraitManager::SaveScope {
    explicit SaveScope(PortraitManager& m) : m(m), exceptions(std::uncaught_exceptions()) { ++m.saveDepth_; }
    ~SaveScope() {
        if (--m.saveDepth_ > 0) return;
        const bool failed = std::uncaught_exceptions() > exceptions;
        if (m.savePending_ && !failed) m.WriteNow();
        m.savePending_ = false;
    }
    PortraitManager& m;
    int exceptions;
};

// --- Start-up -----------------------------------------------------------------------------------------

void PortraitManager::Init() {
    if (!listening_) {
        ActivityManager* scheduler = ActivityManager::Instance();
        scheduler->AddOpenActivityEvents(ActivityName::Portrait, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>& a) {
            PortraitManager::Instance()->OnOpenActivity(a);
        }));
        scheduler->AddCloseActivityEvents(ActivityName::Portrait, ActivityManager::CloseListener::Make([](int32_t id) {
            PortraitManager::Instance()->OnCloseActivity(id);
        }));
    }
    InitData();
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
    openConfigs_ = ReadWhole<PortraitOpenConfig>("id");
    caseConfigs_ = ReadWhole<PortraitCaseConfig>("Id");
    rateConfigs_ = ReadWhole<PortraitRateConfig>("Id");
    rareProbDic_.clear();
    for (const auto& row : rateConfigs_) {
        if (rareProbDic_.count(row->Stage)) {
            Log::Error("PortraitManager: PortraitRateConfig lists stage " + std::to_string(row->Stage) + " twice; the first row is used");
            continue;
        }
        rareProbDic_[row->Stage] = std::vector<float>(row->ClassRate.begin(), row->ClassRate.end());
    }
    // The portrait list: the avatar rows of kind PortraitEvent, in table order.
    configs_.clear();
    for (const auto& row : DataManager::Instance()->SelectConfigArrayT<PortraitConfig>({"headIconId"}, {">="}, {Value(0)}, {})) {
        if (row->isPortraitEvent != static_cast<int>(PortraitType::PortraitEvent)) continue;
        configs_.push_back({row->headIconId, row->chipId, row->chipCount, row->portraitRarity});
    }
    LoadRecord();
}

// --- The record ---------------------------------------------------------------------------------------

void PortraitManager::SetCloudSink(std::function<void(const std::string&)> sink) { CloudSink() = std::move(sink); }

std::optional<PortraitArchiveCache> PortraitManager::GetPortraitArchiveCache() const {
    if (!UPlayerPrefs::HasKey(kArchiveKey)) return std::nullopt;
    return PortraitArchiveCache::FromJson(UPlayerPrefs::GetString(kArchiveKey));
}

void PortraitManager::BackupDamaged(const std::string& text, const std::string& problem) {
    Log::Error("PortraitManager: the portrait record does not read (" + problem + "); backed up and replaced by a new record");
    UPlayerPrefs::SetString(kDamagedKey, text);
}

void PortraitManager::LoadRecord() {
    std::optional<PortraitArchiveCache> stored;
    if (UPlayerPrefs::HasKey(kArchiveKey)) {
        const std::string text = UPlayerPrefs::GetString(kArchiveKey);
        std::string problem;
        stored = PortraitArchiveCache::FromJson(text, &problem);
        // A record that does not read is never indexed: kept aside, and the player starts afresh.
        if (!stored) {
            BackupDamaged(text, problem);
            UPlayerPrefs::DeleteKey(kArchiveKey);
        }
    }
    lastPortraitID_ = 0;
    if (!stored) {
        engine::Debug::Log("PortraitArchiveCache is null");
        record_ = PortraitArchiveCache();
        MergeRecord(true, nullptr);
    } else {
        record_ = std::move(*stored);
        engine::Debug::Log("configs count:" + std::to_string(configs_.size()) +
                           ", PortraitArchiveCache.PortraitList.count:" + std::to_string(record_.PortraitList.size()));
        MergeRecord(false, "未找到ID为{0}的头像");
        safety = record_.Safety;
        cdCounter = record_.CdCounter;
    }
}

PortraitItemData PortraitManager::MakeEntry(const PortraitListEntry& p) const {
    PortraitItemData e;
    e.PortraitID = p.PortraitID;
    e.ChipID = p.ChipID;
    e.chipSynthetiseNum = p.chipSynthetiseNum;
    e.classRate = p.classRate;
    return e;
}

void PortraitManager::MergeRecord(bool fresh, const char* missingWarning) {
    // An id -> position map keeps the merge linear in catalogue and case sizes.
    std::unordered_map<int, size_t> index;
    index.reserve(record_.PortraitList.size() + configs_.size());
    for (size_t i = 0; i < record_.PortraitList.size(); ++i) index.emplace(record_.PortraitList[i].PortraitID, i);
    for (const PortraitListEntry& p : configs_) {
        auto it = index.find(p.PortraitID);
        if (it == index.end()) {
            if (!fresh) engine::Debug::Log("add new portrait id:" + std::to_string(p.PortraitID));
            index.emplace(p.PortraitID, record_.PortraitList.size());
            record_.PortraitList.push_back(MakeEntry(p));
        } else if (record_.PortraitList[it->second].inUse) {
            lastPortraitID_ = p.PortraitID;
        }
    }
    for (const auto& row : caseConfigs_) {
        std::vector<std::string> bad;
        for (int id : GetAvatarIDByStr(row->AvatarID, &bad)) {
            auto it = index.find(id);
            if (it == index.end()) {
                if (missingWarning) {
                    std::string text = missingWarning;
                    text.replace(text.find("{0}"), 3, std::to_string(id));
                    engine::Debug::LogWarning(text);
                }
                continue;
            }
            record_.PortraitList[it->second].caseID = row->Id;
        }
        for (const std::string& piece : bad) {
            Log::Error("PortraitManager: case " + std::to_string(row->Id) + " lists \"" + piece + "\", which is not an id");
        }
    }
}

void PortraitManager::WriteNow() {
    const std::string text = record_.ToJson();
    UPlayerPrefs::SetString(kArchiveKey, text);
    ++saveCount_;
    if (CloudSink()) CloudSink()(text);
}

void PortraitManager::SavePortraitArchiveCache() {
    if (saveDepth_ > 0) {
        savePending_ = true;
        return;
    }
    WriteNow();
}

bool PortraitManager::SetData(const std::string& json) {
    engine::Debug::Log("firebaseSync SetData");
    std::string problem;
    std::optional<PortraitArchiveCache> remote = PortraitArchiveCache::FromJson(json, &problem);
    if (!remote) {
        // The cloud copy is outside input: checked before it replaces anything.
        Log::Error("PortraitManager: the cloud portrait record does not read (" + problem + "); the local record is kept");
        UPlayerPrefs::SetString(kDamagedKey, json);
        return false;
    }
    UPlayerPrefs::SetString(kArchiveKey, json);
    record_ = std::move(*remote);
    record_.AcornCount = 0;
    record_.ExcessChip = 0;
    record_.CdCounter = 0;
    record_.Safety = 0;
    if (record_.ExistAnyChip()) {
        UPlayerPrefs::SaveBatch batch;
        for (const char* key : {"GuideFirstCollect", "GuidePortraitHomeStepOne", "GuidePortraitInfo", "GuideCollectFinish", "GuideCollectTip"}) {
            UPlayerPrefs::SetInt(key, 1);
        }
    }
    lastPortraitID_ = 0;
    MergeRecord(false, "can not find portrait with id {0}");
    IsCurCaseComplete = CheckCurCaseAllComplete();
    return true;
}

// --- Look-ups -----------------------------------------------------------------------------------------

PortraitItemData* PortraitManager::GetItemDataByAvatarID(int id) { return record_.Find(id); }

std::vector<PortraitItemData> PortraitManager::GetItemDatasByCaseID(int caseId, bool withoutSpecial) const {
    std::vector<PortraitItemData> out;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == caseId && !(withoutSpecial && e.IsSpecial())) out.push_back(e);
    }
    return out;
}

const PortraitItemData* PortraitManager::GetSpecialItemDataByCaseID(int caseId) const {
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == caseId && e.IsSpecial()) return &e;
    }
    return nullptr;
}

bool PortraitManager::CurCaseExistAnyChip() const {
    const int c = CurStageIndex();
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == c && e.existChip > 0) return true;
    }
    return false;
}

std::shared_ptr<PortraitCaseConfig> PortraitManager::GetCurrentCaseConfig() const {
    std::shared_ptr<PortraitCaseConfig> fallback;
    for (const auto& row : caseConfigs_) {
        if (row->Id == CurStageIndex()) return row;
        if (!fallback && row->Id == kFallbackCase) fallback = row;
    }
    return fallback;
}

bool PortraitManager::CheckCurCaseAllComplete() const {
    bool any = false;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID != CurStageIndex() || e.IsSpecial()) continue;
        any = true;
        if (!e.IsComplete()) return false;
    }
    return any;
}

int PortraitManager::GetComplete() const {
    auto row = GetCurrentCaseConfig();
    const int c = row ? row->Id : 0;
    int n = 0;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == c && !e.IsSpecial() && e.IsComplete()) ++n;
    }
    return n;
}

// --- The window ---------------------------------------------------------------------------------------

engine::DateTime PortraitManager::EndTime() const { return activity_ ? activity_->Time.endTime : GameManager::Zero(); }

engine::DateTime PortraitManager::LockTime() const {
    if (!activity_) return engine::DateTime::MinValue();
    return activity_->Time.endTime.AddSeconds(-static_cast<double>(activity_->NotTrigger()));
}

bool PortraitManager::IsUnLock() const {
    return DataManager::Player && DataManager::Player->CurrentLevel >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Portrait);
}

bool PortraitManager::CloseByLockTime() const { return activity_ && GameManager::ServerTime() > LockTime() && record_.EntryShowPopups; }

bool PortraitManager::IsOpen() const {
    if (!ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_Portrait) || !IsUnLock() || !activity_) return false;
    if (activity_->ActiveType == ActiveType::Settle || !activity_->Time.IsInTime(GameManager::ServerTime())) return false;
    return !CloseByLockTime() && CurStageIndex() != 0;
}

bool PortraitManager::IsTimesUp() const {
    if (!ConstantData::Instance()->IsFunctionOpen(E_FunctionConfig::E_Portrait) || !IsUnLock() || !activity_) return false;
    return activity_->ActiveType == ActiveType::Settle && !CloseByLockTime() && CurStageIndex() != 0;
}

bool PortraitManager::CheckIsRemainLevel() const {
    return record_.RemainOpenID != 0 && record_.RemainOpenID != CurOpenID() && record_.RemainLevel != 0 && PlayLevel() == record_.RemainLevel;
}

bool PortraitManager::IsShowInGamePlay() const {
    return IsOpen() && IsUnLock() && !IsCurCaseComplete && !CheckIsRemainLevel() && IsNewMainOrMasterMode();
}

bool PortraitManager::SucceedNeedFlyCollectItem() const {
    if (!IsOpen() || !IsUnLock() || CheckIsRemainLevel() || IsCurCaseComplete) return false;
    auto output = WordGameApi::Current().LevelCollectOutput();
    return output && output->collectType == 2;
}

void PortraitManager::OnOpenActivity(const std::shared_ptr<IActivity>& activity) {
    activity_ = std::dynamic_pointer_cast<PortraitActivity>(activity);
    IsCurCaseComplete = CheckCurCaseAllComplete();
    if (record_.CaseCache != CurOpenID()) {
        // A new window: acorns, excess chips and the draw counters belong to the window; chips stay.
        record_.CaseCache = CurOpenID();
        record_.ExcessChip = 0;
        record_.AcornCount = 0;
        record_.CdCounter = 0;
        record_.Safety = 0;
        cdCounter = 0;
        safety = 0;
        record_.EntryShowPopups = !CurCaseExistAnyChip();
        ShowOnHomePage = !IsCurCaseComplete;
        record_.NeedPopups = ShowOnHomePage;
        SavePortraitArchiveCache();
    }
    EventDispatcher::TriggerEvent<EventKey::E_PortraitOpen>();
}

void PortraitManager::OnCloseActivity(int) {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->RemoveOpenTask("UIPortraitPopups");
    activity_.reset();
    EventDispatcher::TriggerEvent<EventKey::E_PortraitClose>();
}

// --- Acorns -------------------------------------------------------------------------------------------

void PortraitManager::OnLevelSuccess(bool newMainOrEndless) {
    if (!newMainOrEndless || !IsUnLock() || !IsOpen() || CheckIsRemainLevel()) return;
    record_.RemainLevel = (DataManager::Player ? DataManager::Player->CurrentLevel : 0) - 1;
    record_.RemainOpenID = CurOpenID();
    auto output = WordGameApi::Current().LevelCollectOutput();
    if (!output || output->collectType != 2) return;
    record_.AcornCount += output->total;
    record_.EntryShowPopups = false;
    SavePortraitArchiveCache();
    AnalyticsApi::Current().PutPortraitBasicOutput(output->total, GetComplete());
}

void PortraitManager::SetAcornCount(int count) {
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
    record_.NeedPopups = false;
    SavePortraitArchiveCache();
    pages->AddOpenTask("UIPortraitPopups", {}, "", -1);
}

void PortraitManager::ClearPopups() {
    record_.NeedPopups = false;
    SavePortraitArchiveCache();
}

// --- Boxes --------------------------------------------------------------------------------------------

bool PortraitManager::GetChipNormal() {
    // A box outside the window (closed, or its settling over) draws nothing.
    if (!CanOpenGift() || !(IsOpen() || IsTimesUp())) return false;
    {
        SaveScope scope(*this);
        Double();
        record_.AcornCount -= kBoxCost;
        SavePortraitArchiveCache();
    }
    OpenSpotted();
    return true;
}

bool PortraitManager::GetChipSpecial() {
    if (!CanOpenGiftSpecial() || !(IsOpen() || IsTimesUp())) return false;
    {
        SaveScope scope(*this);
        Once();
        record_.ExcessChip -= kBoxCost;
        SavePortraitArchiveCache();
    }
    OpenSpotted();
    return true;
}

void PortraitManager::OpenSpotted() {
    // The reveal page comes with the box and reveal pages; until then the draw shows on the event page.
    PageManager* pages = PageManager::CurrentInstance();
    if (pages && PageFactory::HasPage("UIPortraitSpotted")) pages->OpenUI("UIPortraitSpotted", UIPortraitSpottedParam{resultChips_, 0});
}

// --- Wearing ------------------------------------------------------------------------------------------

void PortraitManager::ApplyPortrait(int avatarId, int sceneCode, bool bought) {
    PortraitItemData* entry = GetItemDataByAvatarID(avatarId);
    if (lastPortraitID_ != 0) {
        if (PortraitItemData* last = GetItemDataByAvatarID(lastPortraitID_)) last->inUse = false;
    }
    if (!entry) return;
    entry->inUse = true;
    lastPortraitID_ = avatarId;
    SavePortraitArchiveCache();
    if (sceneCode != 0) AnalyticsApi::Current().PutPortraitUse(avatarId, sceneCode, bought);
    // The head-icon service is not part of the game: the worn portrait is kept in the record.
    EventDispatcher::TriggerEvent<EventKey::E_PortraitItemStateChange>();
}

}  // namespace lexora
