// The root of the butterfly collection's model: one scene for every configured scene row, built from
// the configuration and the player's saved records; the configuration lists the rules consult; the
// season (the scheduler's butterfly activity) whose scene is the active scene; and the cocoons of word
// levels: how many a level carries, the progress record of the level in play, and their grant to the
// active scene when the level is won. Rebuilt when new configuration arrives and when the cloud copy
// replaces the local records. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Singleton.h"
#include "engine/Math.h"
#include "events/butterfly/ButterflyConfigs.h"
#include "events/butterfly/ButterflyData.h"
#include "events/butterfly/ButterflyScene.h"
#include "events/butterfly/ButterflySceneLocalData.h"
#include "framework/activities/ActivityManager.h"
#include "events/butterfly/ButterflyOpenConfig.h"
#include "framework/activities/IActivity.h"

namespace lexora {

class FindWordParam;
class FinishLevelParam;

// The scheduler's object of one season.
class ButterflyActivity : public IActivity {
public:
    explicit ButterflyActivity(const ButterflyOpenConfig& row) : Row(row) {}
    int Id() const { return Row.id; }
    int ActiveSceneId() const { return Row.sceneId; }
    ButterflyOpenConfig Row;
};

// The cocoons earned in the word level in play (kept in the preference "ButterflyBQData").
struct ButterflyLevelProgressData {
    int activityId = 0;
    int level = 0;
    int mutiple = 1;
    int totalCocoonNum = 0;

    void RewardCocoon(int egg) { totalCocoonNum += egg; }
    std::string ToJson() const;
    // None when the text is not a progress record.
    static std::optional<ButterflyLevelProgressData> FromJson(const std::string& text);
};

// One row of the cocoon output table, its counts indexed by the number of answers (0..20).
struct ButterflyOutput {
    explicit ButterflyOutput(const ButterflyOutputConfig& row);
    ButterflyOutputConfig Config;
    int StartLevel = 0;
    int EndLevel = 0;
    std::vector<int> OutputCounts;
};

// A cloud write of the module "ButterflyData": a whole scene record, or the egg count alone.
struct ButterflyCloudWrite {
    std::string path;
    nlohmann::ordered_json value;
    bool whole = true;
};

class ButterflySceneManager : public Singleton<ButterflySceneManager> {
public:
    static constexpr const char* kProgressKey = "ButterflyBQData";
    static constexpr const char* kFirstGenerateKey = "completeFirstGenerateCocoon";
    static constexpr int kFirstMainLevel = 40000;
    static constexpr int kHatchOrderTask = 113;

    ButterflySceneManager();

    // --- Lifecycle ---
    void Init();
    void ShutDown();
    void Reset();
    void OnRecieveNewStaticData();
    void ReActiveScene();
    void OnActiveScene(const std::shared_ptr<IActivity>& activity);
    void OnInActiveScene(int sceneId);
    // Replaces the local records by a cloud copy (the module's JSON). The whole copy is checked first:
    // a copy that is not well formed changes nothing; otherwise the records are replaced in one
    // transaction and the model is built again. False when nothing was replaced.
    bool LoadSyncData(const nlohmann::json& remote);
    void Dispose() override;

    // --- Queries ---
    ButterflyScene* GetScene(int id);
    ButterflyScene* GetActiveScene() { return activeButterflyScene; }
    const std::vector<std::unique_ptr<ButterflyScene>>& Scenes() const { return butterflyScenes; }
    bool IsSystemAvailible() const;
    bool IsUnlock() const;
    bool IsSystemAvailibleAndUnlock() const { return IsSystemAvailible() && IsUnlock(); }
    bool IsActivityRunning() const { return activeButterflyScene != nullptr; }
    bool IsActivityRunningAndCollectable() const { return IsActivityRunning() && IsCompleteFirstGenerateCocoon; }
    bool IsValid() const { return IsSystemAvailibleAndUnlock() && IsActivityRunning(); }
    bool IsAlreadyHatched() const;
    // The eggs hatch number n of a scene costs (the last row's beyond the table); 0 without rows.
    int GetHatchConsumeEgg(int hatchTimes) const;
    // Whether the cost of hatch n is a usable one (above 0); a bad cost is logged once per load.
    bool CostUsable(int hatchTimes) const;
    int GetHatchableCount() const;
    bool CanHatch() const;
    int GetHatchableType() const;
    bool CanMerge(int& type, int& level) const;
    std::vector<const ButterflyHatchOrderConfig*> GetButterflyHatchOrderConfigs(int sceneId) const;
    // Unlocked point ids of a scene (duplicates kept); with a view size, points outside it are dropped.
    std::vector<int> GetSceneCurAllUnlockPoints(int sceneId, std::optional<engine::Vec2> validView = std::nullopt) const;
    std::vector<std::string> GetSceneCurAllUnlockRes(int sceneId) const;
    std::vector<int> GetSceneHoldPoint(int sceneId) const;
    const ButterflyPointConfig* GetSceneUnlockPointCfg(int point) const;
    const ButterflyConfig* GetButterflyConfig(int type) const;
    // The 3D model of a kind at a level (1..3): "<folder>/<model>"; "" otherwise.
    std::string GetButterflyRes(int type, int level) const;
    // Scene levels of a configured scene (its upgrade entries); none when it is not configured.
    std::optional<int> SceneEntries(int sceneId) const;

    // --- Actions on the active scene ---
    std::optional<ButterflyData> HatchOne();
    std::optional<ButterflyData> MergeOneTimes();

    // --- Cocoons of word levels ---
    int GetButterflyOutputCount(int wordCount) const;
    void OnFoundWord(const FindWordParam& param);
    void UpdateLevelProgressDataOnRewardCocoon(int egg, int comboLevel);
    void SaveLevelProgressData();
    void ClearLevelProgressData();
    void OnEnterLevel();
    void OnLevelSuccess(const FinishLevelParam& param);
    void DoRewardLevelCocoon(int count);
    void CompleteFirstGenerateCocoon();
    void ResetFirstGenerateCocoonStateOnStartNewActivity();

    // --- Plumbing (tests replace them) ---
    // Writes a scene record to the archive (update or insert); false when the write failed.
    using RecordWriter = std::function<bool(const ButterflySceneLocalData&)>;
    static void SetRecordWriter(RecordWriter writer);
    bool WriteRecord(const ButterflySceneLocalData& record) const;
    // Where the cloud writes go; null: the cloud sync service.
    using CloudSink = std::function<void(const ButterflyCloudWrite&)>;
    static void SetCloudSink(CloudSink sink);
    // The whole scene record at "Butterflies/<id>", and its egg count at "Butterflies/<id>/Egg".
    static void UpdateButterflyData(const ButterflySceneLocalData& record);
    static void UpdateButterflySceneReward(const ButterflySceneLocalData& record);
    static nlohmann::ordered_json RecordJson(const ButterflySceneLocalData& record);
    // A uniform integer in [min, max); null: the engine's generator.
    static void SetRandom(std::function<int(int, int)> random);
    static int Random(int min, int max);

    std::vector<ButterflyHatchConfig> ButterflyHatchCfgs;
    std::vector<ButterflyPointConfig> ButterflyPointCfgs;
    std::vector<ButterflyHatchOrderConfig> ButterflyHatchOrderCfgs;
    std::vector<ButterflyOutput> butterflyOutputsCfg;
    std::vector<ButterflyConfig> butterflyCfgs;
    std::vector<std::unique_ptr<ButterflyScene>> butterflyScenes;
    ButterflyScene* activeButterflyScene = nullptr;
    ButterflyLevelProgressData LevelProgressData;
    ButterflyLevelProgressData LevelProgressDataOnLevelFinish;
    bool rewardAnimFinish = true;
    bool IsCompleteFirstGenerateCocoon = false;
    // The season whose scene is active (0 without one).
    int ActiveActivityId = 0;

private:
    void LoadCache();
    void LoadConfig();
    void LoadButterflyConfig();
    void CreateScene();
    void RegistEvent();
    void UnRegistEvent();
    // The remote copy's scene records when the whole copy is well formed; none otherwise (logged).
    std::optional<std::vector<ButterflySceneLocalData>> CheckRemote(const nlohmann::json& remote) const;

    static void HandleFoundWord(FindWordParam param);
    static void HandleLevelSuccess(FinishLevelParam param);
    static void HandleEnterLevel();
    static void HandleNewStaticData();

    // Hatch costs by round (index = round; the last row's beyond), precomputed at each load.
    std::vector<int> costByRound_;
    int lastCost_ = 0;
    mutable bool badCostLogged_ = false;
    bool registered_ = false;
    ActivityManager::OpenListener openListener_;
    ActivityManager::CloseListener closeListener_;
};

}  // namespace lexora
