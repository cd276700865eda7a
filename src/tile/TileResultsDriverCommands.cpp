/*
 * Answers the "tileresult" driver command by looking up the open pages afresh on each call, so
 * nothing is remembered between calls. A press goes to the host page and returns an empty string;
 * the returned text is used for usage and refusal messages. The state is printed to standard
 * output instead, and it works without a host page too, which is then reported as "host" false.
 */
#include "tile/TileResultsDriverCommands.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/driver/ScriptDriver.h"
#include "tile/TilePopup.h"
#include "tile/UITileSlotFull.h"
#include "tile/engine2d/UITileGame.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Gives null without a page manager, without a page of that name, or when the named page is of
// another type, since dynamic_cast then yields null.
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
        // The ordered JSON type keeps insertion order, so the assignments below fix the order of
        // the printed keys.
        nlohmann::ordered_json state;
        state["host"] = host != nullptr;
        if (host) {
            state["mode"] = SlotFullPageModeName(host->Mode());
            state["secondPopup"] = host->Param() ? host->Param()->secondPopup : false;
            if (PopupBase* popup = host->Popup()) {
                for (auto [name, button] : {std::pair{"left", popup->LeftButton()}, std::pair{"right", popup->RightButton()}}) {
                    // A button the pop-up lacks leaves its key out of the line altogether.
                    if (!button) continue;
                    state[name] = {{"color", static_cast<int>(button->Color())}, {"icon", button->IconIndex()}, {"count", button->Count()}};
                }
            }
        }
        PageManager* pages = PageManager::CurrentInstance();
        if (auto* game = pages ? dynamic_cast<UITileGame*>(pages->GetCurrentFullPage()) : nullptr) {
            nlohmann::json columns = nlohmann::json::array();
            // One tile count per column: columns holding 2, 0 and 1 tiles print as [2,0,1].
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

void AddTileResultsDriverCommands() {
    engine::ScriptDriver::AddCommand("tileresult", TileResultCommand);
}

}  // namespace lexora
