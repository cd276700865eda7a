/*
 * Lets an automation script look at and play the running screw level. ScrewCommand picks the
 * subcommand; output goes to standard output, while the returned string is empty on success and
 * otherwise holds the message. The level is reached anew through View for every command, because
 * the scene may have come or gone since the last one. Taps go through the view's own press
 * handling, so they obey the same conditions as a press on the screen.
 */
#include "tile/modes/screw/ScrewDriverCommands.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "tile/modes/screw/GameModel.h"
#include "tile/modes/screw/GameView.h"
#include "tile/modes/screw/ScrewGuide.h"
#include "tile/modes/screw/UIScrewGameLevel.h"

namespace lexora::screw {

namespace {

// Uses Existing rather than Instance, since asking without a loaded scene is normal here and
// Instance would assert. The view is looked up on the model's own object; the result is null when
// either is absent.
GameView* View() {
    GameModel* model = GameModel::Existing();
    return model ? model->gameObject()->GetComponent<GameView>() : nullptr;
}

const char* StateName(GameView::BoardState s) {
    switch (s) {
        case GameView::BoardState::Fixed: return "fixed";
        case GameView::BoardState::Hanging: return "hanging";
        case GameView::BoardState::Falling: return "falling";
        case GameView::BoardState::Broken: return "broken";
        case GameView::BoardState::Gone: return "gone";
    }
    // Reached only for a value outside the enumerators; the switch has no default, so compilers
    // can warn when a new state is not named.
    return "";
}

std::string StateLine() {
    GameModel* model = GameModel::Existing();
    GameView* view = View();
    nlohmann::ordered_json state;
    state["running"] = model && view;
    // The page's record is class-wide and is written before the early return, so a script can
    // still read how the level ended after the scene has gone.
    const UIScrewGameLevel::Record& heard = UIScrewGameLevel::Heard();
    state["page"] = {{"ready", heard.readyToSuccess}, {"success", heard.success}, {"failed", heard.failed}, {"opened", heard.lastPage},
                     {"param", heard.lastParam}};
    if (!model || !view) return state.dump();
    const GameRules& rules = model->Rules();
    state["curBox"] = rules.curBoxIndex;
    state["boxes"] = nlohmann::json::array();
    // One box becomes an array of three numbers in this order: colour, screws held, holes. A box
    // of colour 2 with 1 of 3 holes filled reads [2,1,3].
    for (const BoxInfo& b : rules.boxInfos) state["boxes"].push_back({b.colorIndex, b.curNum, b.holeNum});
    state["slots"] = nlohmann::json::array();
    // A slot that is not open reads -2, whatever colour its entry holds; an open one shows the
    // colour index of its entry.
    for (const HoleInfo& h : rules.holeSlotInfos) state["slots"].push_back(h.isEnabled ? h.colorIndex : -2);
    state["success"] = rules.isSuccess;
    state["failed"] = rules.isFailed;
    state["extraBox"] = rules.extraBoxEnabled;
    state["hammer"] = view->usingHammer;
    state["taps"] = view->enableRaycast;
    state["rulesRun"] = rules.updateEnable;
    state["boxAnimationDone"] = rules.boxAnimationDone;
    state["boxEntryDone"] = rules.boxEntryAnimationDone;
    // Where the current and the waiting box are drawn (world units; the screen spans -4.5 to 4.5).
    state["boxSpans"] = nlohmann::json::array();
    // Rounded to two decimals to keep the line short and steady: 1.2345 becomes 123.45, then 123,
    // then 1.23.
    for (auto [left, right] : view->BoxSpans()) state["boxSpans"].push_back({std::round(left * 100) / 100, std::round(right * 100) / 100});
    nlohmann::ordered_json boards = nlohmann::json::array();
    for (int i = 0; i < view->BoardCount(); ++i) {
        const BodyPose pose = view->BoardPose(i);
        // The view's board number also indexes the rules' boardInfos, so both must keep the
        // level's board order. The same holds for the screws below.
        boards.push_back({{"state", StateName(view->StateOf(i))}, {"remain", rules.boardInfos[static_cast<size_t>(i)].remain},
                          {"y", std::round(pose.position.y * 100) / 100}, {"angle", std::round(pose.angleDegrees)}});
    }
    state["boards"] = boards;
    nlohmann::ordered_json screws = nlohmann::json::array();
    for (int i = 0; i < view->ScrewCount(); ++i) {
        // A screw counts as free only while it is shown; the uncovered test is not run for a
        // hidden one.
        screws.push_back({{"shown", view->ScrewShown(i)}, {"free", view->ScrewShown(i) && view->ScrewUncovered(i)},
                          {"colour", rules.screwInfos[static_cast<size_t>(i)].colorIndex}});
    }
    state["screws"] = screws;
    return state.dump();
}

// A tap on the screen point over screw i of the world (wherever its board has swung to).
std::string TapScrew(int i) {
    GameView* view = View();
    if (!view) return "screw tap: no screw level runs";
    // Checked here because the index comes straight from the script and is used to look up the
    // screw's position.
    if (i < 0 || i >= view->ScrewCount()) return "screw tap: there is no screw " + std::to_string(i);
    const engine::Vec2 p = view->ScrewWorld(i);
    // The world point is turned into a screen point for the press. The empty answer only says that
    // the press was delivered, not that a screw was taken; the state command shows the outcome.
    view->OnPress(view->WorldToScreen(p));
    return "";
}

constexpr const char* kUsage = "usage: screw state | screw tap SCREW | screw point SCREW | screw guide";

// The driver's screw commands: "state" (the level as one JSON line), "tap SCREW" (a press over the
// screw where it is now, as a finger would), "point SCREW" (the screen point of the screw, for "tap"),
// "guide" (a tap on the open tutorial's overlay).
std::string ScrewCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << StateLine() << std::endl;
        return "";
    }
    // Without a screw number neither this test nor the next one matches, so a bare "tap" or
    // "point" ends in the last line's message with the usage.
    if (args[0] == "tap" && args.size() >= 2) return TapScrew(CommonMethod::TryParseInt(args[1]));
    if (args[0] == "point" && args.size() >= 2) {
        GameView* view = View();
        const int i = CommonMethod::TryParseInt(args[1]);
        if (!view || i < 0 || i >= view->ScrewCount()) return "screw point: no such screw";
        const engine::Vec2 p = view->ScrewWorld(i);
        // The origin of the world lies at the centre of the 720 x 1280 screen, and y is turned
        // over because it grows upwards in the world and downwards on the screen: (0, 0) gives
        // 360, 640, and a screw one unit higher gives a smaller y.
        std::cout << nlohmann::json{{"screw", i}, {"x", 360 + p.x * GameView::kPixelsPerUnit}, {"y", 640 - p.y * GameView::kPixelsPerUnit}}.dump()
                  << std::endl;
        return "";
    }
    if (args[0] == "guide") {
        UIScrewGameLevel* page = UIScrewGameLevel::Current();
        ScrewGuide* guide = page ? page->Guide() : nullptr;
        if (!guide) return "screw guide: no tutorial is open";
        // Calls the same method as the overlay's button, so the step's action runs as it does
        // after a tap. Without a page or an open guide the command answers with a message instead.
        guide->Next();
        return "";
    }
    return "unknown screw command: " + args[0] + " (" + kUsage + ")";
}

}  // namespace

void AddScrewDriverCommands() {
    // The handler's arguments begin after the word "screw", so args[0] is the subcommand.
    engine::ScriptDriver::AddCommand("screw", ScrewCommand);
}

}  // namespace lexora::screw
