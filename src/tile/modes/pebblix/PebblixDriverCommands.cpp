/*
 * Registers the "pebblix" driver command and carries out its three forms: state, tap and guide.
 * The state form gathers the board, the page, the prop counts and the toast into one JSON line on
 * standard output, while tap and guide act on the live board and page. An empty return means the
 * command was carried out; a text says why it was not. The objects are looked up anew on each
 * call, so a command may come before the scene or the page exists.
 */
#include "tile/modes/pebblix/PebblixDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "tile/TileApi.h"
#include "tile/guide/UITileGameGuide.h"
#include "tile/modes/pebblix/PebblixBoard.h"
#include "tile/modes/pebblix/PebblixToast.h"
#include "tile/modes/pebblix/UIPebblixLevel.h"

namespace lexora::pebblix {

namespace {

std::string StateLine() {
    PebblixBoard* board = PebblixBoard::Current();
    nlohmann::ordered_json state;
    state["running"] = board != nullptr && board->Visible();
    nlohmann::ordered_json tiles = nlohmann::json::array();
    // Without a board the keys slots, used and armed are left out, while "tiles" is still written,
    // as an empty array.
    if (board) {
        for (const auto& [id, t] : board->Tiles()) {
            tiles.push_back({{"id", id}, {"kind", t.kind}, {"x", t.x}, {"y", t.y}, {"free", t.free}, {"ice", t.ice}, {"bar", t.inBar}});
        }
        state["slots"] = board->Slots();
        state["used"] = board->UsedSlots();
        state["armed"] = board->Armed();
    }
    state["tiles"] = tiles;
    const UIPebblixLevel::Record& heard = UIPebblixLevel::Heard();
    state["heard"] = {{"success", heard.success}, {"failed", heard.failed}, {"opened", heard.lastPage}, {"param", heard.lastParam}};
    // The page stays current from OnAwake to OnDestroy, so one that exists but is inactive shows
    // here with "open" false.
    if (UIPebblixLevel* page = UIPebblixLevel::Current()) {
        state["page"] = {{"open", page->gameObject()->ActiveInHierarchy()}, {"usingProp", page->usingProp}, {"isMask", page->isMask},
                         {"isFreeWithDraw", page->isFreeWithDraw}, {"locks", page->HeldLocks()}};
    }
    TileApi& tile = TileApi::Current();
    state["props"] = {{"withdraw", tile.PropCount(UIPebblixLevel::kWithDraw)}, {"magnet", tile.PropCount(UIPebblixLevel::kMagnet)},
                      {"shuffle", tile.PropCount(UIPebblixLevel::kShuffle)}};
    if (Toast* toast = Toast::CurrentInstance()) {
        // The message on screen has already left the queue, so "waiting" does not count it.
        state["toast"] = {{"showing", toast->Showing() ? toast->Showing()->message : ""}, {"waiting", toast->Waiting().size()}};
    }
    return state.dump();
}

constexpr const char* kUsage = "usage: pebblix state | pebblix tap TILE | pebblix guide";

// The driver's Pebblix commands: "state" (the board, the page's flags, the prop counts and the toast as
// one JSON line), "tap TILE" (the tile's tap as its button gets it), "guide" (a tap on the open guide).
std::string PebblixCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << StateLine() << std::endl;
        return "";
    }
    // A tap without its tile number fails this test and ends in the unknown command text with the
    // usage.
    if (args[0] == "tap" && args.size() >= 2) {
        PebblixBoard* board = PebblixBoard::Current();
        const int id = CommonMethod::TryParseInt(args[1]);
        if (!board || !board->Node(id)) return "pebblix tap: there is no tile " + args[1];
        board->TapTile(id);
        return "";
    }
    if (args[0] == "guide") {
        UIPebblixLevel* page = UIPebblixLevel::Current();
        // The page hands its own object to UITileGameGuide::Create, hence the search below that
        // object.
        UITileGameGuide* guide = page ? page->gameObject()->GetComponentInChildren<UITileGameGuide>() : nullptr;
        if (!guide) return "pebblix guide: no guide is open";
        guide->OnClickMask();
        return "";
    }
    return "unknown pebblix command: " + args[0] + " (" + kUsage + ")";
}

}  // namespace

void AddPebblixDriverCommands() {
    engine::ScriptDriver::AddCommand("pebblix", PebblixCommand);
}

}  // namespace lexora::pebblix
