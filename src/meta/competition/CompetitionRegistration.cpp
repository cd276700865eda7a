#include "meta/competition/CompetitionRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/core/FeatureGates.h"
#include "app/items/ItemGrantTable.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/CompetitionService.h"
#include "meta/competition/ExchangeManager.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "meta/competition/PropTaskViews.h"
#include "meta/competition/TournamentSoloRewardsManager.h"
#include "meta/competition/UIExchange.h"
#include "meta/competition/TourSeasonSyncHelper.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "online/sync/SyncModuleRegistry.h"

namespace lexora {

namespace {

nlohmann::ordered_json ChampionshipState() {
    nlohmann::ordered_json state;
    ChampionshipManager* manager = ChampionshipManager::Instance();
    state["schedule"] = manager->Schedule().size();
    state["loggedIn"] = manager->IsChampLogin();
    Champship* champ = manager->GetActiveChampship();
    if (!champ) {
        state["active"] = nullptr;
        return state;
    }
    state["chamId"] = champ->Config().chamId;
    state["state"] = static_cast<int>(champ->State());
    state["userState"] = static_cast<int>(champ->UserState());
    state["roomId"] = champ->User().roomId;
    state["serverScore"] = champ->User().score;
    state["rank"] = champ->User().rank;
    state["isReward"] = champ->User().isReward;
    state["banked"] = champ->FinishedLevelTotalScore();
    nlohmann::ordered_json unbanked = nlohmann::ordered_json::array();
    for (const ScoreInLevel& r : champ->ScoreRecords()) unbanked.push_back({{"level", r.level}, {"score", r.score}});
    state["unbanked"] = unbanked;
    state["unclaimedAward"] = champ->UnClaimed().award.value_or("");
    state["unclaimedWinPoint"] = champ->UnClaimed().winPointReward;
    state["rankRows"] = champ->RankList().size();
    state["playLevelScore"] = manager->PlayLevelScore;
    return state;
}

nlohmann::ordered_json SeasonState() {
    TournamentSeasonManager* seasons = TournamentSeasonManager::Instance();
    nlohmann::ordered_json state;
    state["started"] = seasons->IsStartUpSuccess();
    if (const auto& cur = seasons->CurSeasonData()) {
        state["season"] = cur->SeasonId;
        state["crownLevel"] = cur->CrownLevel;
        state["crownPoint"] = cur->CrownPoint;
        state["seasonState"] = cur->SeasonState;
    }
    state["pending"] = seasons->PendingCrownPoints();
    state["cups"] = seasons->CrownCupTotal();
    state["highestScore"] = UPlayerPrefs::GetInt("TournamentHighestScore", 0);
    return state;
}

nlohmann::ordered_json PropTaskState() {
    nlohmann::ordered_json state;
    PlayerPropTaskManager* task = PlayerPropTaskManager::CurrentInstance();
    if (!task || !task->PropTaskData()) return state;
    const PlayerPropTaskData& row = *task->PropTaskData();
    state["stage"] = row.CurrentStageId;
    state["progress"] = row.CurrentStageProgress;
    state["finishTime"] = row.FinishTime;
    state["chamId"] = row.ChamID;
    state["running"] = task->IsViewPropTaskBtn();
    state["complete"] = task->GetCurrentTaskIsComplete();
    state["leftSeconds"] = task->GetLeftTime2Ending();
    state["listening"] = task->IsListening();
    if (auto goal = task->GetCurrentProTaskConfig()) {
        state["prop"] = goal->propID;
        state["propNum"] = goal->propNum;
    }
    return state;
}

nlohmann::ordered_json ExchangeState() {
    nlohmann::ordered_json state;
    ExchangeManager* exchange = ExchangeManager::CurrentInstance();
    if (!exchange) return state;
    state["chamId"] = exchange->TournamentNoOfCurExchange();
    state["times"] = exchange->ExchangeTimes();
    state["canExchange"] = exchange->CanExchange();
    state["leftSeconds"] = exchange->GetLeftSeconds();
    state["justOpened"] = exchange->IsTrigerCoinExchange;
    state["tourFinish"] = exchange->TourFinish();
    state["endExchangeDue"] = exchange->TrigerTourEndExchange;
    state["row"] = exchange->Config() ? exchange->Config()->Id : 0;
    return state;
}

// The automation driver's "competition state|ranklist|claim|complete|useprop ID COUNT": the
// championship, season, prop-task and exchange state as JSON; the room ranking, a claim and a season
// completion are sent and the state printed when the driver settles; owned props are spent.
std::string CompetitionCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: competition state|ranklist|claim|complete";
    ChampionshipManager* manager = ChampionshipManager::Instance();
    if (args[0] == "ranklist") {
        manager->RequireRankList([](const std::vector<ChampRankEntry>& rows) {
            std::cout << "competition ranklist " << rows.size() << std::endl;
        });
        return "";
    }
    if (args[0] == "claim") {
        manager->DoReward([](bool granted) { std::cout << "competition claim " << (granted ? "true" : "false") << std::endl; });
        return "";
    }
    if (args[0] == "complete") {
        std::cout << "competition complete " << TournamentSeasonManager::Instance()->DoCompleteSeason() << std::endl;
        return "";
    }
    if (args[0] == "useprop" && args.size() == 3) {
        // Spends owned props from the player record, as the play page's prop buttons do.
        PlayerData* player = DataManager::Player.get();
        if (!player || !player->UseProp(CommonMethod::TryParseInt(args[1]), CommonMethod::TryParseInt(args[2]))) {
            return "competition useprop: the props could not be spent";
        }
        return "";
    }
    if (args[0] != "state") return "usage: competition state|ranklist|claim|complete|useprop ID COUNT";
    nlohmann::ordered_json state;
    state["championship"] = ChampionshipState();
    state["season"] = SeasonState();
    state["propTask"] = PropTaskState();
    state["exchange"] = ExchangeState();
    std::cout << "competition " << state.dump() << std::endl;
    return "";
}

}  // namespace

void RegisterCompetition() {
    CompetitionApi::Install(std::make_shared<CompetitionService>());
    ItemGrantTable::RegisterKind(ItemType::WininPoint, [](const ItemGrant& grant) {
        TournamentSeasonManager::Instance()->DoRewardCrownPoint(grant.count, false);
    });
    SyncModuleRegistry::Register(TourSeasonSyncHelper::kModule, [] { return std::make_unique<TourSeasonSyncHelper>(); });
    FeatureGates::Register(FeatureGate::ChampionshipLoggedIn, [] {
        ChampionshipManager* manager = ChampionshipManager::CurrentInstance();
        return manager && manager->IsChampLogin();
    });
    FeatureGates::Register(FeatureGate::PropTaskButtonShown, [] {
        PlayerPropTaskManager* task = PlayerPropTaskManager::CurrentInstance();
        return task && task->IsViewPropTaskBtn();
    });
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIPropConsumeTask>(UIPropConsumeTask::kPageName).Base<PageBase>();
    r.Register<UIExchange>(UIExchange::kPageName).Base<PageBase>();
    r.Register<UIConsumeProp>("UIConsumeProp");
    r.Register<UIPropTaskButton>("UIPropTaskButton");
    engine::ScriptDriver::AddCommand("competition", CompetitionCommand);
}

void InitTournamentSeasons() { TournamentSeasonManager::Instance()->Init(); }

void InitChampionship() { ChampionshipManager::Instance()->Init(); }

void InitExchange() { ExchangeManager::Instance()->Init(); }

void InitPropTask() { PlayerPropTaskManager::Instance()->Init(); }

void InitSoloRewards() { TournamentSoloRewardsManager::Instance()->Init(); }

}  // namespace lexora
