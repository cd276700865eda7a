#include "events/festival/FestivalRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/DataManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalEntrance.h"
#include "events/festival/FestivalGuidePages.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/UIBingoShop.h"
#include "events/festival/UIBingoTask.h"
#include "events/festival/UICheckInReward.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalService.h"
#include "events/festival/FestivalSettleManager.h"
#include "events/festival/UIBingoMain.h"
#include "events/festival/UIBingoPages.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/tasks/TaskBase.h"
#include "ui/framework/widgets/UICountDown.h"
#include "app/core/ClassState.h"
#include "events/festival/BingoGlobalData.h"

namespace lexora {

namespace {

void RegisterComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIBingoHelp>("UIBingoHelp").Base<PageBase>();
    registry.Register<UIBingoPopup>("UIBingoPopup")
        .Base<PageBase>();
    registry.Register<BingoProgressSlider>("BingoProgressSlider");
    registry.Register<BingoGuideProcess>("BingoGuideProcess");
    registry.Register<UIBingoSliderGuide>("UIBingoSliderGuide");
    registry.Register<FestivalEntrance>("FestivalEntrance");
    registry.Register<UIBingoMain>("UIBingoMain")
        .Base<PageBase>();
    registry.Register<UIBingoRewardPopup>("UIBingoRewardPopup")
        .Base<PageBase>();
    registry.Register<TaskItem>("TaskItem");
    registry.Register<UIBingoTask>("UIBingoTask")
        .Base<PageBase>();
    registry.Register<CheckInItem>("CheckInItem");
    registry.Register<UICheckInReward>("UICheckInReward")
        .Base<PageBase>();
    registry.Register<BingoShopItem>("BingoShopItem");
    registry.Register<BingoShopTokenItem>("BingoShopTokenItem");
    registry.Register<UIBingoShop>("UIBingoShop")
        .Base<PageBase>();
    auto guide = [&registry]<class T>(const char* name) {
        registry.Register<T>(name)
            .template Base<PageBase>()
            .Field("maskImage", static_cast<engine::Handle<engine::GameObject> T::*>(&T::maskImage))
            .Field("maskPosition", static_cast<engine::Handle<engine::GameObject> T::*>(&T::maskPosition))
            .Field("arrowPosition", static_cast<engine::Handle<engine::GameObject> T::*>(&T::arrowPosition));
    };
    guide.template operator()<UIFestivalGuideEntrance>("UIFestivalGuideEntrance");
    guide.template operator()<UIFestivalTaskGuideFirst>("UIFestivalTaskGuideFirst");
    guide.template operator()<UIFestivalTaskGuideSecond>("UIFestivalTaskGuideSecond");
    registry.Register<UIBingoFinishTips>("UIBingoFinishTips")
        .Base<PageBase>();
}

constexpr const char* kFestivalUsage =
    "usage: festival state | join | tokens N | spin MAGNIFICATION | exchange | checkin | finish PLACEMENT | claim PLACEMENT";

// The automation driver's "festival state": the held festival, the joined list and the bingo record;
// the other words make the steps the pages make: a join, tokens handed out, a spin press, a coin exchange, the day's
// check-in, a task's count reached (as its events would count it) and a task's claim.
std::string FestivalCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kFestivalUsage;
    if (args[0] == "join") {
        FestivalGameManager::Instance()->JoinGame();
        return "";
    }
    if (args[0] == "tokens" && args.size() == 2) {
        // Tokens handed to the player, as a shop pack hands them.
        BingoGameDataManager::Instance()->GainToken(FestivalGameManager::Instance()->EventTokenId(), CommonMethod::TryParseInt(args[1]));
        return "";
    }
    if (args[0] == "spin" && args.size() == 2) {
        const int magnification = CommonMethod::TryParseInt(args[1]);
        return BingoGameDataManager::Instance()->SpinPress(magnification).empty() ? "festival spin: no spin was made" : "";
    }
    if (args[0] == "exchange") return CoinExchangeToken() == CoinExchangeResult::Exchanged ? "" : "festival exchange: refused";
    if (args[0] == "checkin") return UICheckInReward::Collect().empty() ? "festival checkin: nothing taken" : "";
    if (args[0] == "finish" && args.size() == 2) {
        TaskBase* task = FestivalTaskManager::Instance()->GetTaskByPlacementId(CommonMethod::TryParseInt(args[1]));
        if (!task) return "festival finish: placement " + args[1] + " holds no task";
        task->OnEventTriggered(task->CurrentStageMax());
        return "";
    }
    if (args[0] == "claim" && args.size() == 2) {
        return FestivalTaskManager::Instance()->ClaimTask(CommonMethod::TryParseInt(args[1])) > 0 ? "" : "festival claim: nothing paid";
    }
    if (args[0] != "state") return kFestivalUsage;
    nlohmann::ordered_json state;
    FestivalOpenManager* open = FestivalOpenManager::Instance();
    BingoGameDataManager* bingo = BingoGameDataManager::Instance();
    state["festivalId"] = open->Activity() ? open->Activity()->Id() : 0;
    state["canJoin"] = open->CanJoin();
    state["joinedAndNotEnd"] = open->IsJoinedAndNotEnd();
    nlohmann::ordered_json joined = nlohmann::ordered_json::array();
    for (const FestivalGameInfo& info : FestivalOpenManager::JoinedList()) joined.push_back(info.FestivalId);
    state["joined"] = joined;
    state["accomplishLevel"] = bingo->GetAccomplishLevel();
    state["tokens"] = bingo->GetTokenHold(FestivalGameManager::Instance()->EventTokenId());
    state["spins"] = bingo->GetTotalSpinCount();
    state["consumed"] = bingo->GetTokenConsume(FestivalGameManager::Instance()->EventTokenId());
    state["exchanges"] = bingo->GetExchangeCount(FestivalGameManager::Instance()->EventTokenId());
    state["checkedInToday"] = !UICheckInReward::CanGetCheckInReward();
    state["checkInDays"] = DataManager::Instance()->GetIntOrPrefs(UICheckInReward::kTotalRegisterKey, 0);
    FestivalTaskManager* tasks = FestivalTaskManager::Instance();
    state["tasksOpen"] = tasks->festivalTaskIsOpen;
    state["placements"] = PlacementsToJson(tasks->Placements());
    state["finishedTasks"] = tasks->GetCompleteTaskCount();
    // Claims made: each adds a stage to its placement, which the next task takes over.
    int claims = 0;
    for (const auto& p : tasks->Placements()) claims += p ? p->stage : 0;
    state["taskClaims"] = claims;
    int settled = 0;
    for (const FestivalGameInfo& info : FestivalOpenManager::JoinedList()) settled += bingo->IsFestivalSettled(info.FestivalId) ? 1 : 0;
    state["settled"] = settled;
    std::cout << state.dump() << std::endl;
    return "";
}

}  // namespace

void UnregisterFestival() {
    BingoGuideProcess::isInGuide = false;
    UIBingoMain::IsGetAcorn = false;
    UIBingoMain::IsSkipAnim = false;
    UIBingoMain::BingoBoard = nullptr;
    BingoGlobalData::Loaded = nullptr;
    FestivalTaskSync::SetSink(nullptr);
    BingoGameDataManager::SetCloudSink(nullptr);
    FestivalTaskManager::SetActivityHours(nullptr);
}

void RegisterFestival() {
    WatchState("BingoGuideProcess::isInGuide", BingoGuideProcess::isInGuide, false);
    WatchState("UIBingoMain::IsGetAcorn", UIBingoMain::IsGetAcorn, false);
    WatchState("UIBingoMain::IsSkipAnim", UIBingoMain::IsSkipAnim, false);
    WatchState("UIBingoMain::BingoBoard", UIBingoMain::BingoBoard);
    WatchState("BingoGlobalData::Loaded", BingoGlobalData::Loaded);
    FestivalApi::Install(std::make_shared<FestivalService>());
    ActivityKind kind = ActivityKind::FromRow<FestivalOpenConfig>([](const FestivalOpenConfig& row) -> std::shared_ptr<IActivity> {
        auto activity = std::make_shared<FestivalActivity>(row);
        // A row of a kind the game does not know is not opened.
        return activity->KnownType() ? activity : nullptr;
    });
    // Unlocked and switched on, and the bingo tables can build every board.
    kind.available = [] {
        return FestivalOpenManager::Instance()->IsSystemAvilable() && BingoConfigManager::Instance()->IsValid();
    };
    ActivityKinds::Register(ActivityName::Festival, std::move(kind));
    ItemGrantTable::RegisterKind(ItemType::Bingo_Token,
                                 [](const ItemGrant& g) { BingoGameDataManager::Instance()->GainToken(g.id, g.count); });
    RegisterComponents();
    engine::ScriptDriver::AddCommand("festival", FestivalCommand);
    SyncModuleRegistry::Register(FirebaseRemoteMoudleName::FESTIVAL_BINGO_DATA, [] { return MakeBingoSyncHelper(); });
    SyncModuleRegistry::Register(FirebaseRemoteMoudleName::FESTIVAL_TASK_DATA, [] { return MakeFestivalTaskSyncHelper(); });
}

void InitBingoConfig() { BingoConfigManager::Instance()->Init(); }

void InitFestivalSettle() { FestivalSettleManager::Instance()->Init(); }

void InitFestivalTasks() { FestivalTaskManager::Instance()->Init(); }

void InitFestivalOpen() { FestivalOpenManager::Instance()->Init(); }

void TickFestivalTasks() {
    if (FestivalTaskManager* tasks = FestivalTaskManager::CurrentInstance()) tasks->OnTimer();
}

}  // namespace lexora
