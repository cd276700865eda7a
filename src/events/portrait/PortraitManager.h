// The portrait event of the word game: the shared collection (PortraitEventCore) over the avatars of
// kind PortraitEvent, with its record in the preference "PortraitArchiveCache" and the cloud module
// "PortraitData", the event window the scheduler opens (kind Portrait) and the acorns of won levels.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "events/portrait/PortraitEventCore.h"
#include "events/portrait/PortraitOpenConfig.h"
#include "framework/activities/IActivity.h"

namespace lexora {

class PortraitActivity : public IActivity {
public:
    explicit PortraitActivity(const PortraitOpenConfig& row) : portraitOpenConfig(row) {}
    int ActivityID() const { return portraitOpenConfig.id; }
    int SceneId() const { return portraitOpenConfig.sceneId; }
    int NotTrigger() const { return portraitOpenConfig.notTrigger; }
    PortraitOpenConfig portraitOpenConfig;
};

class PortraitManager : public Singleton<PortraitManager>, public PortraitEventCore {
public:
    static constexpr const char* kArchiveKey = "PortraitArchiveCache";
    // Where a stored or downloaded record that does not read is kept before it is replaced.
    static constexpr const char* kDamagedKey = "PortraitArchiveCache_Damaged";
    static constexpr int kFallbackCase = 7;

    // Start-up: the scheduler's listeners of kind Portrait, the tables and the record, the bus listeners.
    // Safe to repeat.
    void Init();
    void Dispose() override;
    // Reads the tables and loads and merges the record (also on reloaded configuration).
    void InitData();
    // Where every save's text goes besides the preferences (the cloud module); none: nowhere.
    static void SetCloudSink(std::function<void(const std::string&)> sink);

    // --- The window ---
    void OnOpenActivity(const std::shared_ptr<IActivity>& activity);
    void OnCloseActivity(int id);
    std::shared_ptr<PortraitActivity> Activity() const { return activity_; }
    int EnterType() const override { return static_cast<int>(PortraitEnterType::normal); }
    int CurStageIndex() const override { return activity_ ? activity_->SceneId() : 0; }
    int CurOpenID() const override { return activity_ ? activity_->ActivityID() : -1; }
    engine::DateTime EndTime() const override;
    engine::DateTime LockTime() const;
    bool IsUnLock() const;
    bool CloseByLockTime() const;
    bool IsOpen() const override;
    bool ShowEntry() const { return IsOpen(); }
    bool IsTimesUp() const override;
    bool CheckIsRemainLevel() const;
    bool IsShowInGamePlay() const;
    bool SucceedNeedFlyCollectItem() const;

    // --- Acorns ---
    // A won level (the flag: a new main or an endless level), after the player moved on.
    void OnLevelSuccess(bool newMainOrEndless);
    // The one-time top-up.
    void SetAcornCount(int count);
    // Acorns a won level's board laid, saved.
    void AddAcorns(int count);
    void OpenPopups();
    // Clears the introduction flag and saves (the level-complete view opens the pop-up itself).
    void ClearPopups();

protected:
    const char* ArchiveKey() const override { return kArchiveKey; }
    const char* DamagedKey() const override { return kDamagedKey; }
    PortraitType ListKind() const override { return PortraitType::PortraitEvent; }
    int FallbackCase() const override { return kFallbackCase; }
    const char* LogName() const override { return "PortraitManager"; }
    void Upload(const std::string& text) override;
    bool BoxesOpen() const override { return IsOpen() || IsTimesUp(); }
    void OnCaseComplete() override;
    void OnRemoteRecordTaken() override;
    void AfterRemoteMerge() override { IsCurCaseComplete = CheckCurCaseAllComplete(); }

private:
    std::shared_ptr<PortraitActivity> activity_;
    bool listening_ = false;
};

}  // namespace lexora
