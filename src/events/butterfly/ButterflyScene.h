// One butterfly scene in play: its configuration with its upgrade levels, the player's saved record and
// its butterflies. The rules of the collection live here: cocoons ("Egg" in the data) hatch level-1
// butterflies in the scene's configured order at a cost that rises with the hatches, two equal
// butterflies merge into one of the next level, and hatches raise the scene's level. Every operation
// changes the record in memory and writes the whole row once; a failed write leaves the scene as it was.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/butterfly/ButterflyConfigs.h"
#include "events/butterfly/ButterflyData.h"
#include "events/butterfly/ButterflySceneLocalData.h"

namespace lexora {

class ButterflySceneManager;

// One level of a scene: the hatches needed to pass it (added to the levels before), the points and the
// resources it opens.
struct SceneUpgradeData {
    int Level = 0;
    int NeedCount = 0;
    std::vector<int> UnlockPoint;
    std::vector<std::string> UnlockRes;
};

struct ButterflySceneData {
    ButterflySceneConfig Config;
    std::vector<SceneUpgradeData> SceneUpgradeDatas;

    explicit ButterflySceneData(const ButterflySceneConfig& config);
    // The ten levels of the row; from the last to the first, a level without need, points and resources
    // is dropped (the others keep their Level numbers).
    void ParseUpgradeData();
};

// Kind -> level -> butterflies, each in the order of first appearance in the list.
using ButterflyLevels = std::vector<std::pair<int, std::vector<const ButterflyData*>>>;
using ButterflyKinds = std::vector<std::pair<int, ButterflyLevels>>;

class ButterflyScene {
public:
    // The highest level a merge takes (so butterflies reach level 3) and the butterflies a merge consumes.
    static constexpr int kMaxMergeLevel = 2;
    static constexpr int kMergeConsume = 2;

    // Throws std::runtime_error when the record's butterfly text does not read.
    ButterflyScene(ButterflySceneManager& owner, ButterflySceneData data, ButterflySceneLocalData record);

    // The list grouped by kind and level (built anew on every call).
    ButterflyKinds ButterflyDatas() const;

    bool CanHatch() const;
    // The kind the next hatch yields; 0 when the scene's order configuration is broken.
    int GetHatchableType() const;
    std::optional<ButterflyData> HatchOne();
    bool CanMerge(int& type, int& level) const;
    std::optional<ButterflyData> MergeOneTimes();
    // The summed level-one worth (2^(Level-1)) of the kind's butterflies, or of all of them.
    int LevelOneButterflyTotalCount(int type) const;
    int LevelOneButterflyTotalCount() const;
    // Raises the level to what the hatches have reached (never lowers it).
    void UpgradeScene();
    // The scene level the hatch count reaches.
    int ReachedLevel(int hatchCount) const;
    bool DoRewardEgg(int count);
    // Names the butterfly with that guid (cut to the longest name; an empty name gives the kind's
    // default) and saves the scene's list and mirrors the record to the cloud; the stored name, or none
    // when no such butterfly is here or the write failed.
    std::optional<std::string> Rename(const std::string& guid, const std::string& name, const std::string& defaultName);
    void Active(int activityId);
    void InActive() { IsActive = false; }
    int GetLevelUpgradeNeedHatch(int lvl) const;
    bool IsCompleteCurrentScene() const;
    const std::vector<ButterflyData>& GetButterfliesShowInPage() const { return ButterflyList; }
    std::vector<ButterflyData> GetButterfliesShowInScene() const;
    // The counters the report rows carry, at the scene's level lvl (its own level when 0).
    ButterflyReportValues ReportValues(int lvl = 0) const;

    int Id = 0;
    ButterflySceneData SceneCfgData;
    ButterflySceneLocalData LocalData;
    engine::DateTime EndTime;
    bool IsActive = false;
    std::vector<ButterflyData> ButterflyList;

private:
    // Writes the record with the changes; on failure the scene is put back to before.
    bool Commit(ButterflySceneLocalData record, std::vector<ButterflyData> list);

    ButterflySceneManager* owner_;
};

}  // namespace lexora
