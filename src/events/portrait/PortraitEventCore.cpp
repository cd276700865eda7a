/*
 * Keeps the portrait collection's record in step with the config tables and runs its boxes, saves
 * and wearing of portraits. Loading reads the tables first, then the stored record, and merges the
 * two, because the look-ups and the draw work on the merged list. A box checks its conditions,
 * draws, takes its price and writes the record once, then opens the reveal page. A cloud record
 * replaces the local one through the same merge.
 */
#include "events/portrait/PortraitEventCore.h"

#include <algorithm>
#include <exception>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "events/portrait/PortraitPageParams.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Selects the rows whose key column is above 0, which leaves 0 free to mean no case in the
// look-ups below.
template <class T>
std::vector<std::shared_ptr<T>> ReadWhole(const char* key) {
    return DataManager::Instance()->SelectConfigArrayT<T>({key}, {">"}, {Value(0)}, {});
}

}  // namespace

// A box collects its saves into one: the outermost scope writes once at its end, unless the box failed
// half-way (then the record on disk stays as before the box).
struct PortraitEventCore::SaveScope {
    // Remembers how many exceptions were already in flight. The destructor compares against that
    // number, so a scope opened during another unwinding still writes if its own block succeeds.
    explicit SaveScope(PortraitEventCore& m) : m(m), exceptions(std::uncaught_exceptions()) { ++m.saveDepth_; }
    ~SaveScope() {
        // An inner scope leaves the pending flag alone for the outermost one to settle.
        if (--m.saveDepth_ > 0) return;
        const bool failed = std::uncaught_exceptions() > exceptions;
        if (m.savePending_ && !failed) m.WriteNow();
        m.savePending_ = false;
    }
    PortraitEventCore& m;
    int exceptions;
};

// --- Tables and record --------------------------------------------------------------------------------

void PortraitEventCore::LoadConfigsAndRecord() {
    openConfigs_ = ReadWhole<PortraitOpenConfig>("id");
    caseConfigs_ = ReadWhole<PortraitCaseConfig>("Id");
    rateConfigs_ = ReadWhole<PortraitRateConfig>("Id");
    rareProbDic_.clear();
    for (const auto& row : rateConfigs_) {
        // Keeping the first row matches RowOfStage, so the weights and the repeat rate of a stage
        // come from the same row.
        if (rareProbDic_.count(row->Stage)) {
            Log::Error(std::string(LogName()) + ": PortraitRateConfig lists stage " + std::to_string(row->Stage) + " twice; the first row is used");
            continue;
        }
        rareProbDic_[row->Stage] = std::vector<float>(row->ClassRate.begin(), row->ClassRate.end());
    }
    // The portrait list: the avatar rows of the collection's kind, in table order.
    configs_.clear();
    for (const auto& row : DataManager::Instance()->SelectConfigArrayT<PortraitConfig>({"headIconId"}, {">="}, {Value(0)}, {})) {
        if (row->isPortraitEvent != static_cast<int>(ListKind())) continue;
        configs_.push_back({row->headIconId, row->chipId, row->chipCount, row->portraitRarity});
    }
    LoadRecord();
}

// Reads the stored text, not the record in memory, so changes still waiting in a SaveScope are not
// in it.
std::optional<PortraitArchiveCache> PortraitEventCore::GetPortraitArchiveCache() const {
    if (!UPlayerPrefs::HasKey(ArchiveKey())) return std::nullopt;
    return PortraitArchiveCache::FromJson(UPlayerPrefs::GetString(ArchiveKey()));
}

void PortraitEventCore::BackupDamaged(const std::string& text, const std::string& problem) {
    Log::Error(std::string(LogName()) + ": the portrait record does not read (" + problem + "); backed up and replaced by a new record");
    UPlayerPrefs::SetString(DamagedKey(), text);
}

// Loads the stored record or starts a new one, then merges the tables in either case.
void PortraitEventCore::LoadRecord() {
    std::optional<PortraitArchiveCache> stored;
    if (UPlayerPrefs::HasKey(ArchiveKey())) {
        const std::string text = UPlayerPrefs::GetString(ArchiveKey());
        std::string problem;
        stored = PortraitArchiveCache::FromJson(text, &problem);
        // A record that does not read is never indexed: kept aside, and the player starts afresh.
        if (!stored) {
            BackupDamaged(text, problem);
            // With the key gone, the next load takes the path for a new player and does not back
            // up the same text again.
            UPlayerPrefs::DeleteKey(ArchiveKey());
        }
    }
    // MergeRecord finds the worn portrait again from the inUse flags, so the old id must not
    // survive.
    lastPortraitID_ = 0;
    if (!stored) {
        engine::Debug::Log("PortraitArchiveCache is null");
        record_ = PortraitArchiveCache();
        MergeRecord(true, nullptr);
    } else {
        record_ = std::move(*stored);
        engine::Debug::Log("configs count:" + std::to_string(configs_.size()) +
                           ", PortraitArchiveCache.PortraitList.count:" + std::to_string(record_.PortraitList.size()));
        MergeRecord(false, "No portrait with the id {0}");
        // The draw works on these two members, and Double and Once copy them back into the record
        // after each box.
        safety = record_.Safety;
        cdCounter = record_.CdCounter;
    }
}

// Chips, case and inUse keep their defaults here; MergeRecord assigns the case afterwards.
PortraitItemData PortraitEventCore::MakeEntry(const PortraitListEntry& p) const {
    PortraitItemData e;
    e.PortraitID = p.PortraitID;
    e.ChipID = p.ChipID;
    e.chipSynthetiseNum = p.chipSynthetiseNum;
    e.classRate = p.classRate;
    return e;
}

// Appends catalogue portraits that the record lacks, then stamps case ids from the case table.
// Entries already present keep their stored values, including the chip number needed, and a
// portrait listed by several cases ends up in the last of them.
void PortraitEventCore::MergeRecord(bool fresh, const char* missingWarning) {
    // An id -> position map keeps the merge linear in catalogue and case sizes.
    std::unordered_map<int, size_t> index;
    index.reserve(record_.PortraitList.size() + configs_.size());
    for (size_t i = 0; i < record_.PortraitList.size(); ++i) index.emplace(record_.PortraitList[i].PortraitID, i);
    for (const PortraitListEntry& p : configs_) {
        auto it = index.find(p.PortraitID);
        if (it == index.end()) {
            if (!fresh) engine::Debug::Log("add new portrait id:" + std::to_string(p.PortraitID));
            // The position is taken before the push, when the size equals the index of the new
            // entry. Positions stay valid when the vector reallocates, as pointers would not.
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
                    // The warning text must contain {0}; without it the replace would throw
                    // out_of_range.
                    text.replace(text.find("{0}"), 3, std::to_string(id));
                    engine::Debug::LogWarning(text);
                }
                continue;
            }
            record_.PortraitList[it->second].caseID = row->Id;
        }
        for (const std::string& piece : bad) {
            Log::Error(std::string(LogName()) + ": case " + std::to_string(row->Id) + " lists \"" + piece + "\", which is not an id");
        }
    }
}

// Writes at once, regardless of an open SaveScope, and uploads the same text it stored.
void PortraitEventCore::WriteNow() {
    const std::string text = record_.ToJson();
    UPlayerPrefs::SetString(ArchiveKey(), text);
    ++saveCount_;
    Upload(text);
}

// Inside a SaveScope this only marks the record as changed, so several saves in one box cost one
// write.
void PortraitEventCore::SavePortraitArchiveCache() {
    if (saveDepth_ > 0) {
        savePending_ = true;
        return;
    }
    WriteNow();
}

// Replaces the local record with the cloud copy, or returns false and leaves it untouched when the
// text does not parse.
bool PortraitEventCore::SetData(const std::string& json) {
    engine::Debug::Log("firebaseSync SetData");
    std::string problem;
    std::optional<PortraitArchiveCache> remote = PortraitArchiveCache::FromJson(json, &problem);
    if (!remote) {
        // The cloud copy is outside input: checked before it replaces anything.
        Log::Error(std::string(LogName()) + ": the cloud portrait record does not read (" + problem + "); the local record is kept");
        UPlayerPrefs::SetString(DamagedKey(), json);
        return false;
    }
    UPlayerPrefs::SetString(ArchiveKey(), json);
    record_ = std::move(*remote);
    // Excess chips and the draw counters are not taken over from the cloud copy; the record in
    // memory starts them at zero.
    record_.ExcessChip = 0;
    record_.CdCounter = 0;
    record_.Safety = 0;
    // This hook runs on the bare cloud record, before missing portraits and case ids are merged
    // in; AfterRemoteMerge sees the finished list.
    OnRemoteRecordTaken();
    lastPortraitID_ = 0;
    MergeRecord(false, "can not find portrait with id {0}");
    AfterRemoteMerge();
    return true;
}

// --- Look-ups -----------------------------------------------------------------------------------------

PortraitItemData* PortraitEventCore::GetItemDataByAvatarID(int id) { return record_.Find(id); }

// Returns copies, so changing them does not touch the record.
std::vector<PortraitItemData> PortraitEventCore::GetItemDatasByCaseID(int caseId, bool withoutSpecial) const {
    std::vector<PortraitItemData> out;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == caseId && !(withoutSpecial && e.IsSpecial())) out.push_back(e);
    }
    return out;
}

// The pointer refers into the record's list and is valid until that list grows or is replaced.
const PortraitItemData* PortraitEventCore::GetSpecialItemDataByCaseID(int caseId) const {
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == caseId && e.IsSpecial()) return &e;
    }
    return nullptr;
}

// Chips of the special portrait count here too.
bool PortraitEventCore::CurCaseExistAnyChip() const {
    const int c = CurStageIndex();
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == c && e.existChip > 0) return true;
    }
    return false;
}

// An exact match wins even if the fallback row was met earlier in the scan. With stage 7, fallback
// 1 and rows 1 to 3, row 1 is returned; without either row the result is null.
std::shared_ptr<PortraitCaseConfig> PortraitEventCore::GetCurrentCaseConfig() const {
    std::shared_ptr<PortraitCaseConfig> fallback;
    for (const auto& row : caseConfigs_) {
        if (row->Id == CurStageIndex()) return row;
        if (!fallback && row->Id == FallbackCase()) fallback = row;
    }
    return fallback;
}

// A case without ordinary portraits is not complete, which keeps an empty case from unlocking
// anything.
bool PortraitEventCore::CheckCurCaseAllComplete() const {
    bool any = false;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID != CurStageIndex() || e.IsSpecial()) continue;
        any = true;
        if (!e.IsComplete()) return false;
    }
    return any;
}

// Uses the configured case, as GetValidChipRate does, so it may count the fallback case.
int PortraitEventCore::GetComplete() const {
    auto row = GetCurrentCaseConfig();
    const int c = row ? row->Id : 0;
    int n = 0;
    for (const PortraitItemData& e : record_.PortraitList) {
        if (e.caseID == c && !e.IsSpecial() && e.IsComplete()) ++n;
    }
    return n;
}

// --- Boxes --------------------------------------------------------------------------------------------

bool PortraitEventCore::CaseHasPortraits() const {
    const int c = CurStageIndex();
    return std::any_of(record_.PortraitList.begin(), record_.PortraitList.end(),
                       [c](const PortraitItemData& e) { return e.caseID == c && !e.IsSpecial(); });
}

bool PortraitEventCore::BoxHasPortraits() const {
    if (CaseHasPortraits()) return true;
    // A window on a case of another collection: the box keeps its price rather than pay nothing.
    Log::Error(std::string(LogName()) + ": case " + std::to_string(CurStageIndex()) + " holds none of the collection's portraits; the box stays shut");
    return false;
}

// Opens the acorn box and returns false, with nothing paid, if a condition fails. The inner block
// ends before the hook and the page, so the record is already written when they run.
bool PortraitEventCore::GetChipNormal() {
    // A box outside the window draws nothing.
    if (!CanOpenGift() || !BoxesOpen()) return false;
    if (!BoxHasPortraits()) return false;
    {
        SaveScope scope(*this);
        Double();
        record_.AcornCount -= kBoxCost;
        // Needed even though AddPortraitChip can save: that happens only when a portrait is
        // completed. Sharing one write keeps the chips and their price together on disk.
        SavePortraitArchiveCache();
    }
    // After the record's save: the preferences reach their file before the archive's next change.
    OnAcornBoxPaid();
    OpenSpotted();
    return true;
}

// Pays with excess chips. Once may add one before the price is taken: with 10 held and a price of
// 10, a repeat leaves 1.
bool PortraitEventCore::GetChipSpecial() {
    if (!CanOpenGiftSpecial() || !BoxesOpen()) return false;
    if (!BoxHasPortraits()) return false;
    {
        SaveScope scope(*this);
        Once();
        record_.ExcessChip -= kBoxCost;
        SavePortraitArchiveCache();
    }
    OpenSpotted();
    return true;
}

// Without a page manager or a registered page nothing opens, but the box still counts as drawn.
void PortraitEventCore::OpenSpotted() {
    // The reveal page comes with the box and reveal pages; until then the draw shows on the event page.
    PageManager* pages = PageManager::CurrentInstance();
    if (pages && PageFactory::HasPage("UIPortraitSpotted")) pages->OpenUI("UIPortraitSpotted", UIPortraitSpottedParam{resultChips_, EnterType()});
}

// --- Wearing ------------------------------------------------------------------------------------------

void PortraitEventCore::ApplyPortrait(int avatarId, int sceneCode, bool bought) {
    PortraitItemData* entry = GetItemDataByAvatarID(avatarId);
    // Clears the old portrait before marking the new one, so applying the worn portrait again
    // leaves it in use.
    if (lastPortraitID_ != 0) {
        if (PortraitItemData* last = GetItemDataByAvatarID(lastPortraitID_)) last->inUse = false;
    }
    if (!entry) return;
    entry->inUse = true;
    lastPortraitID_ = avatarId;
    SavePortraitArchiveCache();
    // A scene code of 0 applies the portrait without a usage report.
    if (sceneCode != 0) AnalyticsApi::Current().PutPortraitUse(avatarId, sceneCode, bought, EnterType());
    // The profile wears it as the head icon when it hears the state change (PortraitApi::LastApplied).
    lastApplied_ = {++appliedSerial_, avatarId};
    // Fired last, so listeners find lastApplied_ already updated; its growing serial tells a
    // repeated choice of the same portrait from the earlier one.
    EventDispatcher::TriggerEvent<EventKey::E_PortraitItemStateChange>();
}

}  // namespace lexora
