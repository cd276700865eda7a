/*
 * Adds a jam command to the script driver, for reading the game's state and tapping figures from a
 * script. JamCommand picks the action by its first argument and works on the JamManager singleton
 * and, if one is open, the current play page. A command that worked returns an empty string, and
 * any other result is a message saying what was wrong. The state itself goes to standard output,
 * not into the return value.
 */
#include "minigames/jam/JamDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "minigames/jam/JamGameGuide.h"
#include "minigames/jam/JamItems.h"
#include "minigames/jam/JamManager.h"
#include "minigames/jam/TileItem.h"
#include "minigames/jam/UIJam3DGameLevel.h"
#include "tile/TileApi.h"

namespace lexora::jam {

namespace {

// The driver's "jam state" (the game as one JSON line) and "jam tap CELL" (a tap on the figure there).
std::string JamCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: jam state | jam tap CELL";
    JamManager* manager = JamManager::GetSingleton();
    if (args[0] == "tap") {
        if (args.size() < 2) return "usage: jam tap CELL";
        VirusItem* figure = manager->FigureAt(CommonMethod::TryParseInt(args[1]));
        if (!figure) return "no figure stands on cell " + args[1];
        figure->OnItemClick();
        return "";
    }
    if (args[0] == "state") {
        // Indexed by the manager's state value, so the names must stay in the order of that enum.
        static const char* const states[] = {"Start", "Playing", "InTween", "End"};
        nlohmann::ordered_json state;
        state["state"] = states[static_cast<int>(manager->State())];
        state["map"] = manager->LevelIndex();
        state["maps"] = manager->LevelMaps();
        // Starts as an array so that a missing or empty grid prints as [] and not null.
        nlohmann::ordered_json items = nlohmann::json::array();
        if (JamGrid* grid = manager->JamGridMono()) {
            for (TileItem* item : grid->TileItems()) {
                nlohmann::ordered_json entry = {{"cell", item->index}, {"state", VirusStateName(item->State())}, {"colour", item->virusColor}};
                // Only spawners have this key, so a reader must not expect it on every item.
                if (auto* spawner = dynamic_cast<SpawnItem*>(item)) entry["counter"] = spawner->Counter();
                items.push_back(entry);
            }
        }
        state["items"] = items;
        state["tray"] = manager->BoardPlaceColorInfo();
        state["holding"] = manager->GetReplaceCount();
        // The play page: its map nodes (1 marked, 0 not) and the tutorial step shown (-1 for none).
        if (UIJam3DGameLevel* page = UIJam3DGameLevel::Current()) {
            nlohmann::ordered_json nodes = nlohmann::json::array();
            if (LevelNodeControl* row = page->levelNode.Get()) {
                for (int i = 0; i < row->NodeCount(); ++i) nodes.push_back(row->Marked(i) ? 1 : 0);
            }
            state["nodes"] = nodes;
            JamGameGuide* guide = page->gameObject()->GetComponentInChildren<JamGameGuide>();
            // A finished guide gives -1 too, just like a page without one.
            state["guideStep"] = guide && !guide->Finished() ? guide->CurStep() : -1;
            nlohmann::ordered_json asked = nlohmann::json::array();
            for (const auto& a : page->AskedPages()) {
                // With exceptions turned off, a param that isn't valid JSON gives a discarded
                // value and doesn't abort the command.
                asked.push_back({{"page", a.page}, {"param", nlohmann::json::parse(a.param, nullptr, false)}});
            }
            state["asked"] = asked;
            // An array by position: shuffle, replace, revert. Like nodes, guideStep and asked, it
            // is present only while a play page is open.
            state["props"] = {TileApi::Current().PropCount(UIJam3DGameLevel::kShuffle), TileApi::Current().PropCount(UIJam3DGameLevel::kReplace),
                              TileApi::Current().PropCount(UIJam3DGameLevel::kRevert)};
        }
        // dump without an indent keeps the state on one line, and endl flushes it so that a
        // waiting reader gets it at once.
        std::cout << state.dump() << std::endl;
        return "";
    }
    return "unknown jam command: " + args[0];
}

}  // namespace

void AddJamDriverCommands() {
    engine::ScriptDriver::AddCommand("jam", JamCommand);
}

}  // namespace lexora::jam
