#include "tile/TileResultsRegistration.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/MiniGamePopups.h"
#include "tile/TileFailPopups.h"
#include "tile/TileLeavePopups.h"
#include "tile/TilePopup.h"
#include "tile/UITileGameAllLevelFinish.h"
#include "tile/UITileGameFail.h"
#include "tile/UITileGameRewardItem.h"
#include "tile/UITileGameSuccess.h"
#include "tile/UITileSlotFull.h"
#include "tile/engine2d/UITileGame.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

namespace {

template <class P>
void RegisterPopup(const char* className) {
    PopupFactory::Register(className, [](PageBase* page, std::shared_ptr<UITileSlotFullParam> param) -> std::unique_ptr<PopupBase> {
        return std::make_unique<P>(page, std::move(param));
    });
}

UITileSlotFull* OpenHost() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (page && page->PageName() == UITileSlotFull::kPageName) return dynamic_cast<UITileSlotFull*>(page.Get());
    }
    return nullptr;
}

// The driver's "tileresult state" (the open host page, its pop-up's buttons and the recall area, as
// one JSON line), "tileresult left" and "tileresult right" (the host's buttons).
std::string TileResultCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: tileresult state | tileresult left | tileresult right";
    UITileSlotFull* host = OpenHost();
    if (args[0] == "left" || args[0] == "right") {
        if (!host) return "tileresult: UITileSlotFull is not open";
        if (args[0] == "left") {
            host->ClickLeft();
        } else {
            host->ClickRight();
        }
        return "";
    }
    if (args[0] == "state") {
        nlohmann::ordered_json state;
        state["host"] = host != nullptr;
        if (host) {
            state["mode"] = SlotFullPageModeName(host->Mode());
            state["secondPopup"] = host->Param() ? host->Param()->secondPopup : false;
            if (PopupBase* popup = host->Popup()) {
                for (auto [name, button] : {std::pair{"left", popup->LeftButton()}, std::pair{"right", popup->RightButton()}}) {
                    if (!button) continue;
                    state[name] = {{"color", static_cast<int>(button->Color())}, {"icon", button->IconIndex()}, {"count", button->Count()}};
                }
            }
        }
        PageManager* pages = PageManager::CurrentInstance();
        if (auto* game = pages ? dynamic_cast<UITileGame*>(pages->GetCurrentFullPage()) : nullptr) {
            nlohmann::json columns = nlohmann::json::array();
            for (const auto& [column, tiles] : game->useProp1Blocks) columns.push_back(tiles.size());
            state["recall"] = columns;
            state["hand"] = game->displaySelectBlocks.size();
            state["board"] = game->Blocks().size();
        }
        std::cout << state.dump() << std::endl;
        return "";
    }
    return "unknown tileresult command: " + args[0];
}

}  // namespace

void RegisterTileResults() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<PopupBtnController>("PopupBtnController");
    registry.Register<ProgressNode>("ProgressNode");
    registry.Register<UITileSlotFull>("UITileSlotFull")
        .Base<PageBase>()
        .Method("ClickLeft", &UITileSlotFull::ClickLeft)
        .Method("ClickRight", &UITileSlotFull::ClickRight);
    registry.Register<UITileGameSuccess>("UITileGameSuccess")
        .Base<PageBase>();
    registry.Register<UITileGameRewardItem>("UITileGameRewardItem").Base<RewardItem>();
    registry.Register<UITileGameSettlement>("UITileGameSettlement");
    registry.Register<UITileGameFail>("UITileGameFail").Base<PageBase>();
    registry.Register<UITileGameAllLevelFinish>("UITileGameAllLevelFinish")
        .Base<PageBase>();
    registry.Register<UITileGameExit>("UITileGameExit")
        .Base<PageBase>();

    // The pop-ups of the modes this activity builds (the jam, screw and 3D ones reach their games through the
    // engines' Continue); the other engines register theirs.
    RegisterPopup<NormalFailedPopup>("NormalFailedPopup");
    RegisterPopup<FailedPopup>("FailedPopup");
    RegisterPopup<GoBackPopup>("GoBackPopup");
    RegisterPopup<RepeatPlayPopup>("RepeatPlayPopup");
    RegisterPopup<UseMagnetPopup>("UseMagnetPopup");
    RegisterPopup<BlockFailedPopup>("BlockFailedPopup");
    RegisterPopup<Jam3DFailedPopup>("Jam3DFailedPopup");
    RegisterPopup<ScrewFailedPopup>("ScrewFailedPopup");
    RegisterPopup<PebblixFailedPopup>("PebblixFailedPopup");
    RegisterPopup<PebblixGoBackPopup>("PebblixGoBackPopup");
    RegisterPopup<Tile3DPopup>("Tile3DPopup");
    RegisterPopup<Tile3DTimeupPopup>("Tile3DTimeupPopup");
    RegisterPopup<GoBack3DPopup>("GoBack3DPopup");

    engine::ScriptDriver::AddCommand("tileresult", TileResultCommand);
}

}  // namespace lexora
