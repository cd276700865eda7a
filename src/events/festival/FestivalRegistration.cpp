#include "events/festival/FestivalRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/items/ItemGrantTable.h"
#include "data/archive/DataManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalService.h"
#include "events/festival/UIBingoPages.h"
#include "home/ActivityKinds.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

void RegisterComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIBingoHelp>("UIBingoHelp").Base<PageBase>().Field("closeButton", &UIBingoHelp::closeButton);
    registry.Register<UIBingoPopup>("UIBingoPopup")
        .Base<PageBase>()
        .Field("collectButton", &UIBingoPopup::collectButton)
        .Field("closeButton", &UIBingoPopup::closeButton)
        .Field("message", &UIBingoPopup::message)
        .Field("countDown", &UIBingoPopup::countDown);
}

// The automation driver's "festival state": the held festival, the joined list and the bingo record.
std::string FestivalCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "state") return "usage: festival state";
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
    std::cout << state.dump() << std::endl;
    return "";
}

}  // namespace

void RegisterFestival() {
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
}

void InitBingoConfig() { BingoConfigManager::Instance()->Init(); }

void InitFestivalOpen() { FestivalOpenManager::Instance()->Init(); }

}  // namespace lexora
