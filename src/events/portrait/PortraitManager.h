// The portrait event of the word game: its tables, the player's record (the only copy, saved whole to
// the preference "PortraitArchiveCache" and mirrored to the cloud), the event window the scheduler opens
// (kind Portrait), the acorns of won levels, the boxes of 10 acorns or 10 excess chips and their chip
// draw, the case's special portrait and the worn portrait.
//
// A box is one save: the chips, the counters and the acorns it spends reach the preferences together, so
// a run killed inside a box finds the record as before the box or as after it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "events/portrait/PortraitConfigs.h"
#include "events/portrait/PortraitRecord.h"
#include "home/ActivityOpenConfigs.h"
#include "home/IActivity.h"

namespace lexora {

// Which collection a page, view, report or unlock serves.
enum class PortraitEnterType : int { normal = 0, mini_Game = 1 };

class PortraitActivity : public IActivity {
public:
    explicit PortraitActivity(const PortraitOpenConfig& row) : portraitOpenConfig(row) {}
    int ActivityID() const { return portraitOpenConfig.id; }
    int SceneId() const { return portraitOpenConfig.sceneId; }
    int NotTrigger() const { return portraitOpenConfig.notTrigger; }
    PortraitOpenConfig portraitOpenConfig;
};

// One portrait of the event's portrait list (the avatar table's rows of kind PortraitEvent).
struct PortraitListEntry {
    int PortraitID = 0;
    int ChipID = 0;
    int chipSynthetiseNum = 0;
    int classRate = 0;
};

class PortraitManager : public Singleton<PortraitManager> {
public:
    static constexpr const char* kArchiveKey = "PortraitArchiveCache";
    // Where a stored or downloaded record that does not read is kept before it is replaced.
    static constexpr const char* kDamagedKey = "PortraitArchiveCache_Damaged";
    static constexpr int kBoxCost = 10;
    static constexpr int kFallbackCase = 7;
    // The chip rate divides the case's chips by this fixed number.
    static constexpr float kRateDivisor = 36.0f;

    // Start-up: the scheduler's listeners of kind Portrait, the tables and the record, the bus listeners.
    // Safe to repeat.
    void Init();
    void Dispose() override;
    // Reads the tables and loads and merges the record (also on reloaded configuration).
    void InitData();

    // --- The record ---
    const PortraitArchiveCache& Record() const { return record_; }
    // The record for the head-icon service's write of existChip; Save() afterwards.
    PortraitArchiveCache& MutableRecord() { return record_; }
    // Writes the record (at the end of the outermost box when one runs).
    void SavePortraitArchiveCache();
    std::optional<PortraitArchiveCache> GetPortraitArchiveCache() const;
    // Where every save's text goes besides the preferences (the cloud module); none: nowhere.
    static void SetCloudSink(std::function<void(const std::string&)> sink);
    // Saves written since start (the benchmark and the tests count them).
    int SaveCount() const { return saveCount_; }
    // The cloud copy chosen: checked, stored, counters zeroed, merged with the tables. False (nothing
    // changed but a backup of the text) when the text does not read as a record.
    bool SetData(const std::string& json);

    // --- Tables ---
    const std::vector<PortraitListEntry>& Configs() const { return configs_; }
    const std::vector<std::shared_ptr<PortraitCaseConfig>>& CaseConfigs() const { return caseConfigs_; }
    const std::vector<std::shared_ptr<PortraitRateConfig>>& RateConfigs() const { return rateConfigs_; }

    // --- Look-ups ---
    PortraitItemData* GetItemDataByAvatarID(int id);
    std::vector<PortraitItemData> GetItemDatasByCaseID(int caseId, bool withoutSpecial) const;
    const PortraitItemData* GetSpecialItemDataByCaseID(int caseId) const;
    bool CheckExistAnyChip() const { return record_.ExistAnyChip(); }
    bool ExistAnyChip() const { return record_.ExistAnyChip(); }
    bool CurCaseExistAnyChip() const;

    // --- The window ---
    void OnOpenActivity(const std::shared_ptr<IActivity>& activity);
    void OnCloseActivity(int id);
    std::shared_ptr<PortraitActivity> Activity() const { return activity_; }
    int CurStageIndex() const { return activity_ ? activity_->SceneId() : 0; }
    int CurOpenID() const { return activity_ ? activity_->ActivityID() : -1; }
    engine::DateTime EndTime() const;
    engine::DateTime LockTime() const;
    bool IsUnLock() const;
    bool CloseByLockTime() const;
    bool IsOpen() const;
    bool ShowEntry() const { return IsOpen(); }
    bool IsTimesUp() const;
    bool NeedPopups() const { return record_.NeedPopups; }
    bool CheckIsRemainLevel() const;
    bool IsShowInGamePlay() const;
    bool SucceedNeedFlyCollectItem() const;
    bool CanOpenGift() const { return record_.AcornCount > 9; }
    bool CanOpenGiftSpecial() const { return record_.ExcessChip > 9; }
    int GetAcornNum() const { return record_.AcornCount; }
    float GetAcornProgress() const { return static_cast<float>(record_.AcornCount) / 10.0f; }
    int GetTipsNum() const { return record_.AcornCount / 10; }
    float GetChipProgress() const { return static_cast<float>(record_.ExcessChip) / 10.0f; }
    int GetComplete() const;
    bool CheckEntryShowPopups() const { return record_.EntryShowPopups; }
    bool CheckShowExcessChip() const { return record_.ShowExcessChip; }
    const std::vector<int>& GetLastNewlyPortraits() const { return newlyPortraits_; }
    void ClearNewlyPortraits() { newlyPortraits_.clear(); }
    const std::vector<int>& ResultChips() const { return resultChips_; }
    void ClearResultChips() { resultChips_.clear(); }
    // The case row of the window, or case 7.
    std::shared_ptr<PortraitCaseConfig> GetCurrentCaseConfig() const;
    bool CheckCurCaseAllComplete() const;
    bool IsCurCaseComplete = false;
    bool ShowOnHomePage = true;
    int LastPortraitID() const { return lastPortraitID_; }

    // --- Acorns ---
    // A won level (the flag: a new main or an endless level), after the player moved on.
    void OnLevelSuccess(bool newMainOrEndless);
    // The one-time top-up.
    void SetAcornCount(int count);
    void OpenPopups();
    // Clears the introduction flag and saves (the level-complete view opens the pop-up itself).
    void ClearPopups();

    // --- Boxes ---
    // A box of 10 acorns (two chips) or of 10 excess chips (one chip), drawn only while the event runs
    // or settles and the box is full; opens "UIPortraitSpotted" with the drawn ids. False: nothing drawn.
    bool GetChipNormal();
    bool GetChipSpecial();
    // The draw (the caller saves).
    void Double();
    void Once();
    bool AddPortraitChip(int portraitId, int pickType);
    void CheckSpecialPortraitUnlock();
    // Chip rate, stage (row position, clamped to the last row) and the working values of a box.
    float GetValidChipRate() const;
    int GetStage(float rate);

    // --- Wearing ---
    void ApplyPortrait(int avatarId, int sceneCode, bool bought);

    int cdCounter = 0;
    int safety = 0;

private:
    struct SaveScope;
    void LoadRecord();
    void MergeRecord(bool fresh, const char* missingWarning);
    PortraitItemData MakeEntry(const PortraitListEntry& p) const;
    void Status(std::vector<int>& exist, std::vector<int>& no) const;
    int Simulate(int stage, std::vector<int>& exist, std::vector<int>& no, bool force);
    int GetRareLevelByStage(int stage) const;
    int GetPortraitIDByRare(int rare, const std::vector<int>& exist, const std::vector<int>& no) const;
    static int GetRandomIDFromList(const std::vector<int>& list);
    const PortraitRateConfig* RowOfStage(int stageValue) const;
    int ClassOf(int portraitId) const;
    void WriteNow();
    void OpenSpotted();
    void BackupDamaged(const std::string& text, const std::string& problem);

    PortraitArchiveCache record_;
    std::shared_ptr<PortraitActivity> activity_;
    std::vector<PortraitListEntry> configs_;
    std::vector<std::shared_ptr<PortraitCaseConfig>> caseConfigs_;
    std::vector<std::shared_ptr<PortraitOpenConfig>> openConfigs_;
    std::vector<std::shared_ptr<PortraitRateConfig>> rateConfigs_;
    std::unordered_map<int, std::vector<float>> rareProbDic_;
    std::vector<int> resultChips_;
    std::vector<int> newlyPortraits_;
    int lastPortraitID_ = 0;
    int firstRare_ = -1;
    bool cdIsValid_ = false, maxIsValid_ = false;
    int cdTimes_ = 0, maxTimes_ = 0;
    bool listening_ = false;
    int saveDepth_ = 0;
    bool savePending_ = false;
    int saveCount_ = 0;
};

}  // namespace lexora
