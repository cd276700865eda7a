// The achievements' answers to other folders (AchievementsApi), from the achievement manager.
#pragma once

#include "meta/achievements/AchievementsApi.h"

#include "engine/GameObject.h"

namespace lexora {

// The one field it declares is the handle to the home page's entry controller. Because no manager
// pointer is stored, the service can be installed before the manager is created and never holds an
// outdated one.
class AchievementsService : public AchievementsApi {
public:
    bool IsSuccessStartUp() override;
    // Has no effect until AddMedalEntryController has found an entry and stored its controller.
    void SetAchievementState() override;
    bool NewTaskPromptFlag() override;
    bool IsHaveUnclaimReward() override;
    void OpenNewTasks() override;
    PageParam MedalNewBeginParams() override;
    bool MasterTimesRewardDue() override;
    bool MasterLevelRewardDue() override;
    engine::Routine PayMasterRewards(const std::string& page) override;
    bool NewTimeLimitedTaskDone() override;
    void ClearNewTasks() override;
    void AddMedalEntryController(engine::GameObject* holder) override;
    void RefreshMedalEntry(engine::GameObject* medalRoot) override;
    void EnableCompleteFlag(engine::GameObject* medalRoot, bool on) override;
    // The callback is moved into the returned page parameters, so it lives as long as they keep
    // it.
    PageParam MedalListParams(std::function<void(bool)> onRefreshed) override;
    void TrigerProgress(engine::GameObject* medalRoot, const ProgressEvent& e) override;
    // Forwards to a static function of the manager class, so it needs no manager instance. Both
    // callbacks are moved on.
    void FlyMedal(int count, engine::GameObject* from, engine::GameObject* to, engine::Vec2 controlPoint, bool isHaveControl,
                  float durationForEveryone, engine::Ease ease, std::function<void()> complete, std::function<void()> begin,
                  bool isTrailEffect, bool isAudio) override;
    // Returns null when the medal view could not be made.
    engine::GameObject* CreateMedal(int id, int count, engine::GameObject* parent, const std::string& text) override;
    engine::GameObject* AchivimentIconInstance(int id) override;
    // 0 when there is no manager, the same as for a player without points.
    int MedalOwnedPoint() override;
    std::vector<int> OwnedMedalIds() override;
    void CompensateMedal(const std::vector<MedalOwned>& medals) override;
    int MissionLoginDays() override;
    int ClaimAddress() override;
    int RemoteLoginDays() override;
    int RemoteMedalCount() override;
    // Each call builds a new snapshot; after a payment, ask again for the new target and counts.
    std::optional<LoginTaskBar> LoginTask() override;
    // False when there is no login task or no stage was paid.
    bool PayLoginTaskReward() override;
    // Runs as a coroutine that opens the badge page and ends once that page is closed. It ends at
    // once if there is no login task, no owned medal or no page manager.
    engine::Routine ShowLoginMedalReward() override;
    // The badge case (AchievementsBadgeCase.cpp).
    std::optional<MedalOwned> GetMedalOwned(int id) override;
    std::vector<MedalOwned> GetOwnMedals() override;
    std::vector<badge::Case> BadgeCaseTree(size_t maxCases) override;
    engine::GameObject* CreateMedalView(int id, int count, engine::GameObject* parent, const AssetOwner& owner) override;
    void RefreshMedalView(engine::GameObject* view, int count, const std::string& extral) override;
    void OpenBadgeDetail(const MedalOwned& medal) override;
    // An empty result stands for "nothing to announce", so test it before reading the number.
    std::optional<double> MedalTaskHoursLeft() override;

private:
    // The home page's entry controller, refreshed by SetAchievementState.
    engine::Handle<engine::Component> homeController;
};

}  // namespace lexora
