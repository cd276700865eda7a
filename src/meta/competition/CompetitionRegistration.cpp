/*
 * Connects the competition features to the rest of the game. RegisterCompetition installs the
 * service behind CompetitionApi and hands factories, gates and component names to the shared
 * registries; the Init functions later start one manager each. The registered lambdas hold no
 * manager pointer but look it up when they run, so registration can come before the managers are
 * started.
 */
#include "meta/competition/CompetitionRegistration.h"

#include <memory>

#include "app/core/FeatureGates.h"
#include "app/items/ItemGrantTable.h"
#include "engine/assets/ComponentRegistry.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ChampionshipPages.h"
#include "meta/competition/CompetitionDriverCommands.h"
#include "meta/competition/CompetitionService.h"
#include "meta/competition/ExchangeManager.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "meta/competition/PropTaskViews.h"
#include "meta/competition/RankListManager.h"
#include "meta/competition/SeasonPages.h"
#include "meta/competition/TourSmallPages.h"
#include "meta/competition/TournamentSoloRewardsManager.h"
#include "meta/competition/UIConsumePropSlider.h"
#include "meta/competition/UIExchange.h"
#include "meta/competition/UITournamentSoloRewards.h"
#include "meta/competition/UIRankList.h"
#include "meta/competition/WeeklyRankManager.h"
#include "meta/competition/TourSeasonSyncHelper.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "app/core/ClassState.h"

namespace lexora {

void InitRankList() { RankListManager::Instance()->Init(); }

void InitWeeklyRank() { WeeklyRankManager::Instance()->Init(); }

// Uses CurrentInstance with a null test, so a tick that comes before the weekly manager exists
// does nothing.
void WeeklyContestFiveSecondTick() {
    if (WeeklyRankManager* weekly = WeeklyRankManager::CurrentInstance()) weekly->OnTimer();
}

// Writes the same -1 that RegisterCompetition passes to WatchState, so the two values have to be
// changed together.
void UnregisterCompetition() {
    UICrownCell::lastAnnounced = -1;
}

void RegisterCompetition() {
    WatchState("UICrownCell::lastAnnounced", UICrownCell::lastAnnounced, -1);
    // CompetitionService declares no fields and forwards its calls to the managers, so one shared
    // instance can serve all callers.
    CompetitionApi::Install(std::make_shared<CompetitionService>());
    // Lets an item grant pay out crown points: a grant with count 5 calls DoRewardCrownPoint(5,
    // false). The false is the isCompensate argument, so this path is never booked as a
    // compensation.
    ItemGrantTable::RegisterKind(ItemType::WininPoint, [](const ItemGrant& grant) {
        TournamentSeasonManager::Instance()->DoRewardCrownPoint(grant.count, false);
    });
    // The registry gets a factory and not an object; each call makes a new helper that the caller
    // owns.
    SyncModuleRegistry::Register(TourSeasonSyncHelper::kModule, [] { return std::make_unique<TourSeasonSyncHelper>(); });
    // Evaluated each time the gate is asked. Without a manager the answer is false, so whatever
    // waits on the gate stays closed until the championship exists and is logged in.
    FeatureGates::Register(FeatureGate::ChampionshipLoggedIn, [] {
        ChampionshipManager* manager = ChampionshipManager::CurrentInstance();
        return manager && manager->IsChampLogin();
    });
    // Follows the same pattern: no manager means no button.
    FeatureGates::Register(FeatureGate::PropTaskButtonShown, [] {
        PlayerPropTaskManager* task = PlayerPropTaskManager::CurrentInstance();
        return task && task->IsViewPropTaskBtn();
    });
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // Components are registered under a text name, and pages also name PageBase as their base
    // while plain views do not. Where the class has kPageName, that constant is used so that the
    // registered name and the page's own name can't drift apart.
    r.Register<UIPropConsumeTask>(UIPropConsumeTask::kPageName).Base<PageBase>();
    r.Register<UIExchange>(UIExchange::kPageName).Base<PageBase>();
    r.Register<UIConsumeProp>("UIConsumeProp");
    r.Register<UIPropTaskButton>("UIPropTaskButton");
    r.Register<UIConsumePropSlider>("UIConsumePropSlider");
    r.Register<UITournamentSoloRewards>("UITournamentSoloRewards");
    r.Register<UITournamentSoloRewardsBox>("UITournamentSoloRewardsBox");
    AddCompetitionDriverCommands();
    RegisterRankListPage();
    r.Register<UIChampionshipEntry>("UIChampionshipEntry");
    r.Register<UIChampionRankItem>("UIChampionRankItem");
    // The base here is another view and not PageBase, since a medal row is a specialised ranking
    // row.
    r.Register<UIMedalRankItem>("UIMedalRankItem").Base<UIChampionRankItem>();
    r.Register<HoverCell>("HoverCell");
    r.Register<UIChampionRewardBanner>("UIChampionRewardBanner");
    r.Register<UITourChooseName>(UITourChooseName::kPageName).Base<PageBase>();
    r.Register<UIChampionshipRank>(UIChampionshipRank::kPageName).Base<PageBase>();
    r.Register<UITourReward>(UITourReward::kPageName).Base<PageBase>();
    r.Register<UITourBegin>("UITourBegin").Base<PageBase>();
    r.Register<UITourInfo>("UITourInfo").Base<PageBase>();
    r.Register<UIGuideTourStart>("UIGuideTourStart").Base<PageBase>();
    r.Register<UIGuideTourCup>("UIGuideTourCup").Base<PageBase>();
    r.Register<UIGuideTourChangeName>("UIGuideTourChangeName").Base<PageBase>();
    r.Register<UIMedalReward>("UIMedalReward").Base<PageBase>();
    r.Register<UITourSeasonHelpTips>("UITourSeasonHelpTips").Base<PageBase>();
    r.Register<UIFlyCrown>("UIFlyCrown").Base<PageBase>();
    r.Register<UITourSeasonGuide>("UITourSeasonGuide").Base<PageBase>();
    r.Register<UITourNewSeasonPrompt>("UITourNewSeasonPrompt").Base<PageBase>();
    r.Register<UITournamentSeason>("UITournamentSeason").Base<PageBase>();
    r.Register<UIInfoSeasonBanner>("UIInfoSeasonBanner");
    r.Register<UICrownCell>("UICrownCell");
    r.Register<UICrownScrollView>("UICrownScrollView");
    r.Register<UICrownShowComponent>("UICrownShowComponent");
    r.Register<TournamentSeasonPage>("TournamentSeasonPage");
    // The row arrives by value, so it can be moved into the new object, which then shares
    // ownership of the configuration.
    InfoPageFactory::Register(SeasonSubtubData::kFunctionId, [](std::shared_ptr<const InfoSubtubConfig> row) -> std::unique_ptr<InfoSubtubDataBase> {
        return std::make_unique<SeasonSubtubData>(std::move(row));
    });
}

void InitTournamentSeasons() { TournamentSeasonManager::Instance()->Init(); }

void InitChampionship() { ChampionshipManager::Instance()->Init(); }

// ExchangeManager::Init reads the ExchangeConfig table and then the player's level, so both must
// be loaded by now. Without the table there is no offer row and the exchange starts locked.
void InitExchange() { ExchangeManager::Instance()->Init(); }

void InitPropTask() { PlayerPropTaskManager::Instance()->Init(); }

void InitSoloRewards() { TournamentSoloRewardsManager::Instance()->Init(); }

}  // namespace lexora
