#include "meta/achievements/AchievementsRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchievementsService.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/AchivimentSyncHelper.h"
#include "meta/achievements/ui/UIAchivimentEntry.h"
#include "meta/achievements/ui/UIBadgeShow.h"
#include "meta/achievements/ui/UIMedalNewBegin.h"
#include "meta/achievements/ui/UIAchiviment.h"
#include "meta/achievements/ui/UIMedalNewList.h"
#include "meta/achievements/ui/UIMedal.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {

bool LimitTimeShown() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (!m || !m->IsSuccessStartUp() || !m->IsOpenModule()) return false;
    const AchiveTaskState state = m->GetCurLimitTimeState();
    return state == AchiveTaskState::NotComplete || state == AchiveTaskState::OnReward;
}

// The badge championship lets a player join once the running timed period's task is complete and claimed.
bool LimitTimeTaskComplete() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    return m && m->IsSuccessStartUp() && m->GetCurLimitTimeState() == AchiveTaskState::Complet;
}

nlohmann::ordered_json TaskJson(const AchivimentTaskBase& task) {
    nlohmann::ordered_json t;
    t["id"] = task.Id();
    t["type"] = static_cast<int>(task.GetType());
    t["stage"] = task.CurStage();
    t["totalStage"] = task.TotalStage();
    t["complete"] = task.Progress->CompleteNum;
    t["rewarded"] = task.Progress->RewardedNum;
    t["loginDays"] = task.Progress->LoginDays;
    nlohmann::ordered_json progress = nlohmann::ordered_json::array();
    for (const AchivimentProgress& p : task.GetProgress()) {
        progress.push_back({{"kind", static_cast<int>(p.Type)}, {"cur", p.Cur}, {"total", p.Total}});
    }
    t["progress"] = progress;
    t["countDown"] = static_cast<int64_t>(task.GetCountDown(false).TotalSeconds());
    return t;
}

// The automation driver's "achievements": "state" prints the manager as JSON; "claim ID [2]" pays the
// task's next unpaid stage (doubled with 2) and prints the stage paid.
std::string AchievementsCommand(const std::vector<std::string>& args) {
    const std::string usage = "usage: achievements state | achievements claim ID [MULTIPLE]";
    if (args.empty()) return usage;
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (args[0] == "state") {
        std::cout << AchievementsStateText() << std::endl;
        return "";
    }
    if (args[0] == "claim" && args.size() >= 2) {
        if (!m || !m->IsSuccessStartUp()) return "achievements claim: the achievements have not started";
        const int id = CommonMethod::TryParseInt(args[1]);
        const int multiple = args.size() >= 3 ? std::max(1, CommonMethod::TryParseInt(args[2])) : 1;
        if (!m->GetAchivimentTask(id)) return "achievements claim: no active task " + args[1];
        const int stage = m->DoReward(id, multiple);
        if (stage < 0) return "achievements claim: task " + args[1] + " has nothing to claim";
        std::cout << nlohmann::ordered_json{{"claimed", id}, {"stage", stage}}.dump() << std::endl;
        return "";
    }
    return usage;
}

}  // namespace

std::string AchievementsStateText() {
    nlohmann::ordered_json state;
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    state["achievements"] = m && m->IsSuccessStartUp();
    state["guide"] = UPlayerPrefs::GetInt(AchivimentManager::kGuideKey, 0);
    state["currentDay"] = UPlayerPrefs::GetString(AchivimentManager::kDayKey, "");
    state["shown"] = CommonMethod::IsShowAchiviment();
    state["limitTimeState"] = m ? static_cast<int>(m->GetCurLimitTimeState()) : 0;
    state["loginDays"] = m ? m->GetAchivimentLoginDays() : 0;
    state["medalPoints"] = m ? m->MedalOwnedPoint() : 0;
    nlohmann::ordered_json medals = nlohmann::ordered_json::array();
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    if (m) {
        for (const MedalOwned& medal : m->GetOwnMedals()) medals.push_back({{"id", medal.Id}, {"count", medal.Count}, {"extral", medal.Extral}});
        for (int id : m->ActiveTaskIds()) {
            if (AchivimentTaskBase* task = m->GetAchivimentTask(id)) tasks.push_back(TaskJson(*task));
        }
    }
    state["medals"] = medals;
    state["tasks"] = tasks;
    return state.dump();
}

void UnregisterAchievements() {
    AchivimentManager::NewTaskPromptFlag = false;
    UIAchiviment::isNeedRebuild = true;
}

void RegisterAchievements() {
    WatchState("AchivimentManager::NewTaskPromptFlag", AchivimentManager::NewTaskPromptFlag, false);
    WatchState("UIAchiviment::isNeedRebuild", UIAchiviment::isNeedRebuild, true);
    AchievementsApi::Install(std::make_shared<AchievementsService>());
    FeatureGates::Register(FeatureGate::AchievementLimitTimeShown, LimitTimeShown);
    FeatureGates::Register(FeatureGate::AchievementLimitTimeTaskComplete, LimitTimeTaskComplete);
    ItemGrantTable::RegisterKind(ItemType::Medal, [](const ItemGrant& grant) {
        const std::string from = grant.customFrom.empty() ? PropFromName(grant.from) : grant.customFrom;
        AchivimentManager::Instance()->AddMedal(grant.id, grant.count, from, false, true);
    });
    engine::ScriptDriver::AddCommand("achievements", AchievementsCommand);
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIMedal>("UIMedal");
    r.Register<UILoginMedal>("UILoginMedal").Base<UIMedal>();
    r.Register<UIBadgeShow>("UIBadgeShow").Base<PageBase>();
    r.Register<UIMedalNewList>("UIMedalNewList").Base<PageBase>();
    r.Register<UIAchiviment>(UIAchiviment::kPageName).Base<PageBase>();
    r.Register<UIMedalNewBegin>("UIMedalNewBegin").Base<PageBase>();
    r.Register<UIGuideAchievement>("UIGuideAchievement").Base<PageBase>();
    r.Register<UIAchivimentEntry>("UIAchivimentEntry");
    r.Register<UIMedalEntryController>("UIMedalEntryController");
    SyncModuleRegistry::Register(AchivimentSyncHelper::kModule, [] { return std::make_unique<AchivimentSyncHelper>(); });
}

void InitAchievements() { AchivimentManager::Instance()->Init(); }

void AchievementsFiveSecondTick() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (!m) return;
    // A row that does not read fails only itself: the timer keeps running.
    try {
        m->OnTimer(5);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

}  // namespace lexora
