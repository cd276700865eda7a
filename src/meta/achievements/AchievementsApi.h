// What other folders may ask of the achievements, medals and badges: the medal entries of the top bar and
// the level-complete view, the new-task and reward pop-ups, the master achievements' rewards, the medal
// views of rewards, the login's medal points and the report rows' medal fields. The feature installs it
// from its Register function; until then it is absent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Port.h"
#include "app/resources/ResourcesManager.h"
#include "data/records/MedalOwned.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"
#include "meta/achievements/BadgeTables.h"
#include "meta/achievements/ProgressEvent.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

// The login task's bar on the sign-in gift page: the login days counted, the login days of the reward
// the bar fills towards (the first unclaimed one, else the next) and of the reward before it (0 for
// none), whether a reward is due, the task's medal and chest (0 for none), the medals of it owned, and
// the owned login medal's text.
struct LoginTaskBar {
    int taskId = 0;
    int current = 0;
    int target = 0;
    int previousTarget = 0;
    bool rewardDue = false;
    int medalId = 0;
    int chestId = 0;
    int medalCount = 0;
    std::string loginMedalText;
};

class AchievementsApi : public Port<AchievementsApi> {
public:
    virtual bool IsSuccessStartUp() = 0;
    virtual void SetAchievementState() = 0;
    // A new task prompt is pending; a reward waits to be claimed; opens the tasks that became due.
    virtual bool NewTaskPromptFlag() = 0;
    virtual bool IsHaveUnclaimReward() = 0;
    virtual void OpenNewTasks() = 0;
    // The parameter of "UIMedalNewBegin": previous new task set, not by a tutorial, from outside the game,
    // no auto close, no callback.
    virtual PageParam MedalNewBeginParams() = 0;
    // The master achievements of level counts and of levels have rewards to pay; pays them over the page,
    // each with its badge page, and ends when they are paid.
    virtual bool MasterTimesRewardDue() = 0;
    virtual bool MasterLevelRewardDue() = 0;
    virtual engine::Routine PayMasterRewards(const std::string& page) = 0;
    // A task completed since the list was last cleared has a time-limited reward to claim; clears it.
    virtual bool NewTimeLimitedTaskDone() = 0;
    virtual void ClearNewTasks() = 0;

    // --- Medal entries and views ---
    // Attaches the medal entry controller to the holder's medal entry; a medal entry refreshes itself;
    // its completion mark.
    virtual void AddMedalEntryController(engine::GameObject* holder) = 0;
    virtual void RefreshMedalEntry(engine::GameObject* medalRoot) = 0;
    virtual void EnableCompleteFlag(engine::GameObject* medalRoot, bool on) = 0;
    // The parameter of the medal list that refreshes its cell and closes itself, calling back when it has
    // (none without the list).
    virtual PageParam MedalListParams(std::function<void(bool)> onRefreshed) = 0;
    // A progress event shown on a medal entry: its bar moves for its own mission, and it shakes or pulses.
    virtual void TrigerProgress(engine::GameObject*, const ProgressEvent&) {}
    // `count` medal stars flying from one object into another (see AchivimentManager::FlyMedal): begin runs
    // when the first lands, complete when the last does.
    virtual void FlyMedal(int count, engine::GameObject* from, engine::GameObject* to, engine::Vec2 controlPoint,
                          bool isHaveControl, float durationForEveryone, engine::Ease ease, std::function<void()> complete,
                          std::function<void()> begin, bool isTrailEffect, bool isAudio) = 0;
    // Creates the medal view of the id and count under the parent, its text set to the extra text.
    virtual engine::GameObject* CreateMedal(int id, int count, engine::GameObject* parent, const std::string& text) = 0;
    // A new instance of the achievement's icon (no parent, current stage), with its login-day view showing
    // the login days; none when it has no icon.
    virtual engine::GameObject* AchivimentIconInstance(int id) = 0;

    // --- Points and the report rows ---
    // The owned medal points; the ids of the medals owned, in their order; the mission's login days.
    virtual int MedalOwnedPoint() = 0;
    virtual std::vector<int> OwnedMedalIds() = 0;
    // A server compensation's medals merged into the owned medals (AchivimentManager::CompensateMedal).
    virtual void CompensateMedal(const std::vector<MedalOwned>&) {}
    virtual int MissionLoginDays() = 0;
    // Where the player opened the achievement list: 0 login, 1 between levels, 2 the play page.
    virtual int ClaimAddress() = 0;

    // --- The cloud copy ---
    // What the sync choice page shows of the downloaded achievement module: its login days and its
    // number of medals (0 without a download).
    virtual int RemoteLoginDays() = 0;
    virtual int RemoteMedalCount() = 0;
    // --- The login task on the sign-in gift page ---
    // Its bar (none without a login task); pays its first unclaimed reward with its claim row (false when
    // none is due).
    virtual std::optional<LoginTaskBar> LoginTask() = 0;
    virtual bool PayLoginTaskReward() = 0;
    // Opens the login medal's detail pop-up "UIBadgeShow" and ends when it (or a reward page) has closed;
    // ends at once without an owned login medal.
    virtual engine::Routine ShowLoginMedalReward() { co_return; }

    // --- The badge case of the info page and its full pages ---
    // The owned-medal record of a badge (none when it is not owned); every owned record, in owned order.
    virtual std::optional<MedalOwned> GetMedalOwned(int) { return std::nullopt; }
    virtual std::vector<MedalOwned> GetOwnMedals() { return {}; }
    // The badge case's tree from BadgeCaseStructure, read anew in row order: at most maxCases cases.
    virtual std::vector<badge::Case> BadgeCaseTree(size_t) { return {}; }
    // A medal view of the badge for the count under the parent, its assets held by the owner (none
    // without an item row or a template); a view brought to a count and an extra text.
    virtual engine::GameObject* CreateMedalView(int, int, engine::GameObject*, const AssetOwner&) { return nullptr; }
    virtual void RefreshMedalView(engine::GameObject*, int, const std::string&) {}
    // Opens the badge detail pop-up "UIBadgeShow" of an owned record, not as an automatic opening.
    virtual void OpenBadgeDetail(const MedalOwned&) {}

    // --- Festival tasks ---
    // The hours a medal task can still be done in: the first time-limited task's time left, while the
    // achievement page may show and a current task of another kind than the login days offers a medal
    // not owned yet; none otherwise (also without a time-limited task or with its time out of bounds).
    virtual std::optional<double> MedalTaskHoursLeft() { return std::nullopt; }

    class Absent;
};

class AchievementsApi::Absent : public AchievementsApi {
public:
    bool IsSuccessStartUp() override { return false; }
    void SetAchievementState() override {}
    bool NewTaskPromptFlag() override { return false; }
    bool IsHaveUnclaimReward() override { return false; }
    void OpenNewTasks() override {}
    PageParam MedalNewBeginParams() override { return {}; }
    bool MasterTimesRewardDue() override { return false; }
    bool MasterLevelRewardDue() override { return false; }
    engine::Routine PayMasterRewards(const std::string&) override { return {}; }
    bool NewTimeLimitedTaskDone() override { return false; }
    void ClearNewTasks() override {}
    void AddMedalEntryController(engine::GameObject*) override {}
    void RefreshMedalEntry(engine::GameObject*) override {}
    void EnableCompleteFlag(engine::GameObject*, bool) override {}
    PageParam MedalListParams(std::function<void(bool)>) override { return {}; }
    void FlyMedal(int, engine::GameObject*, engine::GameObject*, engine::Vec2, bool, float, engine::Ease, std::function<void()>,
                  std::function<void()>, bool, bool) override {}
    engine::GameObject* CreateMedal(int, int, engine::GameObject*, const std::string&) override { return nullptr; }
    engine::GameObject* AchivimentIconInstance(int) override { return nullptr; }
    int MedalOwnedPoint() override { return 0; }
    std::vector<int> OwnedMedalIds() override { return {}; }
    int MissionLoginDays() override { return 0; }
    int ClaimAddress() override { return 0; }
    int RemoteLoginDays() override { return 0; }
    int RemoteMedalCount() override { return 0; }
    std::optional<LoginTaskBar> LoginTask() override { return std::nullopt; }
    bool PayLoginTaskReward() override { return false; }
};

}  // namespace lexora
