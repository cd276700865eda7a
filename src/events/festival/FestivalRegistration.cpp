#include "events/festival/FestivalRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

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
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalService.h"
#include "events/festival/FestivalSettleManager.h"
#include "events/festival/UIBingoMain.h"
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
    registry.Register<BingoProgressSlider>("BingoProgressSlider")
        .Field("fill", &BingoProgressSlider::fill)
        .Field("label", &BingoProgressSlider::label)
        .Field("gifts", &BingoProgressSlider::gifts);
    registry.Register<BingoGuideProcess>("BingoGuideProcess");
    registry.Register<FestivalEntrance>("FestivalEntrance")
        .Field("timeCountDown", &FestivalEntrance::timeCountDown)
        .Field("redPointCount", &FestivalEntrance::redPointCount);
    registry.Register<UIBingoMain>("UIBingoMain")
        .Base<PageBase>()
        .Field("tokenHoldText", &UIBingoMain::tokenHoldText)
        .Field("spinButtonText", &UIBingoMain::spinButtonText)
        .Field("redPoint", &UIBingoMain::redPoint)
        .Field("spinConsumeText", &UIBingoMain::spinConsumeText)
        .Field("magnificationText", &UIBingoMain::magnificationText)
        .Field("closeButton", &UIBingoMain::closeButton)
        .Field("helpButton", &UIBingoMain::helpButton)
        .Field("spinButton", &UIBingoMain::spinButton)
        .Field("shopButton", &UIBingoMain::shopButton)
        .Field("taskPageButton", &UIBingoMain::taskPageButton)
        .Field("magnificationButton", &UIBingoMain::magnificationButton)
        .Field("bingoBoardRoot", &UIBingoMain::bingoBoardRoot)
        .Field("redPointBadge", &UIBingoMain::redPointBadge)
        .Field("magnificationMessage", &UIBingoMain::magnificationMessage)
        .Field("bingoProgressSlider", &UIBingoMain::bingoProgressSlider)
        .Field("bingoGuideProcess", &UIBingoMain::bingoGuideProcess)
        .Field("countDown", &UIBingoMain::countDown);
    registry.Register<UIBingoRewardPopup>("UIBingoRewardPopup")
        .Base<PageBase>()
        .Field("candyCount", &UIBingoRewardPopup::candyCount)
        .Field("claimButton", &UIBingoRewardPopup::claimButton)
        .Field("countDown", &UIBingoRewardPopup::countDown);
    registry.Register<UIBingoFinishTips>("UIBingoFinishTips")
        .Base<PageBase>()
        .Field("message", &UIBingoFinishTips::message)
        .Field("count", &UIBingoFinishTips::count)
        .Field("Icon", &UIBingoFinishTips::Icon)
        .Field("button", &UIBingoFinishTips::button);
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

void InitFestivalSettle() { FestivalSettleManager::Instance()->Init(); }

void InitFestivalOpen() { FestivalOpenManager::Instance()->Init(); }

}  // namespace lexora
