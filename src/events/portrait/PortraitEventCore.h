// What both portrait collections share: the tables, the player's record (saved whole as JSON to a
// preference of the collection and mirrored to its cloud module), the merge of the record with the
// avatar catalogue, the boxes of 10 acorns or 10 excess chips with their chip draw, the case's special
// portrait and the worn portrait. The word-game event (PortraitManager) and the tile activity's copy
// (PortraitMiniGameManager) are two policies over it: each says which avatars it lists, which case and
// window are current, where its record lives, and what a box spends.
//
// A box is one save: the chips, the counters and the acorns it spends reach the preferences together, so
// a run killed inside a box finds the record as before the box or as after it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "data/records/PortraitConfigs.h"
#include "data/records/PortraitRecord.h"
#include "events/portrait/PortraitOpenConfig.h"

namespace lexora {

// Which collection a page, view, report or unlock serves.
enum class PortraitEnterType : int { normal = 0, mini_Game = 1 };

// One portrait of a collection's portrait list (the avatar table's rows of the collection's kind).
struct PortraitListEntry {
    int PortraitID = 0;
    int ChipID = 0;
    int chipSynthetiseNum = 0;
    int classRate = 0;
};

class PortraitEventCore {
public:
    static constexpr int kBoxCost = 10;
    // The chip rate divides the case's chips by this fixed number.
    static constexpr float kRateDivisor = 36.0f;

    virtual ~PortraitEventCore() = default;

    // --- The policy ---
    virtual int EnterType() const = 0;
    virtual int CurStageIndex() const = 0;
    virtual int CurOpenID() const = 0;
    virtual engine::DateTime EndTime() const = 0;
    virtual bool IsOpen() const = 0;
    // Settling after the window (the word-game event only).
    virtual bool IsTimesUp() const { return false; }

    // --- Tables and record ---
    // Reads the tables and the avatar rows of the collection's kind, then loads and merges the record.
    void LoadConfigsAndRecord();
    const PortraitArchiveCache& Record() const { return record_; }
    // The record for the head-icon service's write of existChip; Save() afterwards.
    PortraitArchiveCache& MutableRecord() { return record_; }
    // Writes the record (at the end of the outermost box when one runs).
    void SavePortraitArchiveCache();
    std::optional<PortraitArchiveCache> GetPortraitArchiveCache() const;
    // Saves written since start (the benchmark and the tests count them).
    int SaveCount() const { return saveCount_; }
    // The cloud copy chosen: checked, stored, counters zeroed, merged with the tables. False (nothing
    // changed but a backup of the text) when the text does not read as a record.
    bool SetData(const std::string& json);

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
    // The case row of the window, or the collection's fallback case.
    std::shared_ptr<PortraitCaseConfig> GetCurrentCaseConfig() const;
    bool CheckCurCaseAllComplete() const;
    int GetComplete() const;

    bool NeedPopups() const { return record_.NeedPopups; }
    bool CanOpenGift() const { return record_.AcornCount > 9; }
    bool CanOpenGiftSpecial() const { return record_.ExcessChip > 9; }
    int GetAcornNum() const { return record_.AcornCount; }
    float GetAcornProgress() const { return static_cast<float>(record_.AcornCount) / 10.0f; }
    int GetTipsNum() const { return record_.AcornCount / 10; }
    float GetChipProgress() const { return static_cast<float>(record_.ExcessChip) / 10.0f; }
    bool CheckEntryShowPopups() const { return record_.EntryShowPopups; }
    bool CheckShowExcessChip() const { return record_.ShowExcessChip; }
    const std::vector<int>& GetLastNewlyPortraits() const { return newlyPortraits_; }
    void ClearNewlyPortraits() { newlyPortraits_.clear(); }
    const std::vector<int>& ResultChips() const { return resultChips_; }
    void ClearResultChips() { resultChips_.clear(); }
    int LastPortraitID() const { return lastPortraitID_; }
    bool IsCurCaseComplete = false;
    bool ShowOnHomePage = true;

    // --- Boxes ---
    // A box of 10 acorns (two chips) or of 10 excess chips (one chip), drawn only while the collection's
    // boxes may open, the box is full and the current case holds a portrait of the collection to draw;
    // opens "UIPortraitSpotted" with the drawn ids. False: nothing drawn, nothing paid.
    bool GetChipNormal();
    bool GetChipSpecial();
    // The current case lists a portrait of the collection (one that is not its special one).
    bool CaseHasPortraits() const;
    // The draw (the caller saves).
    void Double();
    void Once();
    bool AddPortraitChip(int portraitId, int pickType);
    void CheckSpecialPortraitUnlock();
    float GetValidChipRate() const;
    int GetStage(float rate);

    // --- Wearing ---
    void ApplyPortrait(int avatarId, int sceneCode, bool bought);
    // The last portrait put on, numbered by a count shared by both collections (0: none since start).
    static std::pair<int, int> LastApplied() { return lastApplied_; }
    // Back to "none since start" (the play state's reset).
    static void ForgetApplied() {
        appliedSerial_ = 0;
        lastApplied_ = {0, 0};
    }

    int cdCounter = 0;
    int safety = 0;

protected:
    // The policy's storage and kinds.
    virtual const char* ArchiveKey() const = 0;
    virtual const char* DamagedKey() const = 0;
    virtual PortraitType ListKind() const = 0;
    virtual int FallbackCase() const = 0;
    virtual const char* LogName() const = 0;
    // Every save's text, besides the preferences (the collection's cloud module).
    virtual void Upload(const std::string& text) = 0;
    // Whether a full box may open now.
    virtual bool BoxesOpen() const = 0;
    // CaseHasPortraits, with a logged error when not.
    bool BoxHasPortraits() const;
    // An acorn box was paid from the record and the record saved: the policy's own counters follow.
    virtual void OnAcornBoxPaid() {}
    // The case became complete (the word-game event clears the acorns shown on the board).
    virtual void OnCaseComplete() {}
    // A cloud record was taken, before it is merged with the tables.
    virtual void OnRemoteRecordTaken() = 0;
    // After the cloud record was merged.
    virtual void AfterRemoteMerge() {}

    void LoadRecord();
    void MergeRecord(bool fresh, const char* missingWarning);

    PortraitArchiveCache record_;
    std::vector<std::shared_ptr<PortraitCaseConfig>> caseConfigs_;
    std::vector<std::shared_ptr<PortraitOpenConfig>> openConfigs_;
    std::vector<std::shared_ptr<PortraitRateConfig>> rateConfigs_;

private:
    struct SaveScope;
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

    std::vector<PortraitListEntry> configs_;
    std::unordered_map<int, std::vector<float>> rareProbDic_;
    std::vector<int> resultChips_;
    std::vector<int> newlyPortraits_;
    inline static int appliedSerial_ = 0;
    inline static std::pair<int, int> lastApplied_{0, 0};
    int lastPortraitID_ = 0;
    int firstRare_ = -1;
    bool cdIsValid_ = false, maxIsValid_ = false;
    int cdTimes_ = 0, maxTimes_ = 0;
    int saveDepth_ = 0;
    bool savePending_ = false;
    int saveCount_ = 0;
};

}  // namespace lexora
