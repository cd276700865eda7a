/*
 * Gives the automation driver one command, "butterfly", whose first argument picks what to do.
 * ButterflyCommand hands view, touch and name to their own functions, which work on the current
 * scene view and its pop-up; hatch, merge and eggs change the active scene through
 * ButterflySceneManager and then share the state print with "state". Reports go to standard output
 * as one line of JSON, while the returned text is empty on success and otherwise says what was
 * wrong.
 */
#include "events/butterfly/ButterflyDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflyPanels.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/UIButterScene.h"

namespace lexora {

namespace {

// The automation driver's "butterfly state": the season, the scenes' records, the level's progress.
// "butterfly hatch" and "butterfly merge" act on the active scene and print the state after.
// "butterfly view" prints the scene view: its scene, whether it is shown, its slots with the butterfly
// on each and where it stands, and the panel shown. "butterfly touch SLOT" touches the butterfly on a
// slot as a finger would (the ray cast of a held touch at its picture); "butterfly name TEXT" types the
// name into the open naming pop-up and confirms it.
std::string ViewCommand() {
    ButterflySceneController* view = ButterflySceneController::CurrentInstance();
    // ordered_json keeps the keys in the order they are set, so the printed line has a stable
    // layout.
    nlohmann::ordered_json state;
    state["view"] = view != nullptr;
    // Without a view the report still comes out, with "view" false and only the page's keys after
    // it.
    if (view) {
        state["scene"] = view->curSceneId;
        state["shown"] = view->shown;
        state["sceneLevel"] = view->sceneLevel;
        state["released"] = view->releasedCount;
        UIButterFlyHatch* hatch = view->butterflyHatchUI.Get();
        UIButterFlyMerge* merge = view->butterflyMergeUI.Get();
        // The null test comes first because the panel may not exist; a missing panel and a hidden
        // one both print false.
        state["hatchPanel"] = hatch && hatch->gameObject()->ActiveSelf();
        state["mergePanel"] = merge && merge->gameObject()->ActiveSelf();
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        for (const auto& [slot, handle] : view->allUnlockSlots) {
            nlohmann::ordered_json s;
            s["slot"] = slot;
            // A slot whose handle gives no butterfly is still listed, with its number alone, so
            // the slots array shows empty unlocked slots too.
            if (ButterflyEntity* b = handle.Get()) {
                const engine::Vec3 p = b->ViewPosition();
                s["butterfly"] = b->gameObject()->Name();
                s["state"] = b->state == ButterflyState::Idle ? "Idle" : "Fly";
                s["at"] = {p.x, p.y};
            }
            slots.push_back(s);
        }
        state["slots"] = slots;
        // Counted from the view's own list and not from the slots above, so the two can be
        // compared.
        state["butterflies"] = view->Butterflies().size();
    }
    UIButterScene* page = UIButterScene::Current();
    state["page"] = page && page->isOpen;
    if (page && page->isOpen) {
        state["labels"] = page->LabelCount();
        // "playArea" is left out when the page has no level button, which differs from false, a
        // button that is not active in the hierarchy.
        if (auto* lvl = page->levelBtn.Get()) state["playArea"] = lvl->ActiveInHierarchy();
    }
    std::cout << state.dump() << std::endl;
    return "";
}

std::string TouchCommand(const std::vector<std::string>& args) {
    ButterflySceneController* view = ButterflySceneController::CurrentInstance();
    if (!view || args.size() < 2) return "usage: butterfly touch SLOT";
    int slot = 0;
    try {
        // std::stoi throws both for text that does not start with a number and for one out of
        // range; the catch turns either into a message so that the driver's script goes on.
        slot = std::stoi(args[1]);
    } catch (...) {
        return "butterfly touch: not a slot: " + args[1];
    }
    for (const auto& [id, handle] : view->allUnlockSlots) {
        ButterflyEntity* b = handle.Get();
        // The wanted slot is also passed over when its butterfly, its mesh or the camera is
        // missing; the loop then runs out and the answer is "no butterfly on slot".
        if (id != slot || !b || !b->mesh.Get() || !view->camera.Get()) continue;
        // The ray goes through the point of the screen where the mesh stands, so the touch takes
        // the same path as a finger's and can miss, for instance when that point cannot be hit.
        // Success means that the ray hit an object.
        const engine::Vec3 screen = view->camera->WorldToScreenPoint(b->mesh->Position());
        const engine::GameObject* hit = Clicker3dBroadcaster::CastAt(view->camera.Get(), {screen.x, screen.y});
        return hit ? "" : "butterfly touch: nothing hit on slot " + args[1];
    }
    return "butterfly touch: no butterfly on slot " + args[1];
}

std::string NameCommand(const std::vector<std::string>& args) {
    ButterflySceneController* view = ButterflySceneController::CurrentInstance();
    UIButterflyChangeName* pop = view ? view->changeNameUI.Get() : nullptr;
    // One usage text answers all three cases: no pop-up, a pop-up not active in the hierarchy, and
    // no name given.
    if (!pop || !pop->gameObject()->ActiveInHierarchy() || args.size() < 2) return "usage: butterfly name TEXT (with the naming pop-up open)";
    std::string text = args[1];
    // The driver passes words separately, so they are joined again with single spaces: the
    // arguments name, Blue, Wing give "Blue Wing".
    for (size_t i = 2; i < args.size(); ++i) text += " " + args[i];
    // The text has to be in the field before Confirm is called, as a player types before
    // confirming.
    if (engine::Text* field = pop->enterText.Get()) field->SetText(text);
    pop->Confirm();
    return "";
}

std::string ButterflyCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: butterfly state|hatch|merge|eggs N|view|touch SLOT|name TEXT";
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    // These three return at once and never reach the state print at the end.
    if (args[0] == "view") return ViewCommand();
    if (args[0] == "touch") return TouchCommand(args);
    if (args[0] == "name") return NameCommand(args);
    if (args[0] == "hatch") {
        // A failed action returns its message without printing the state, so a printed line means
        // that the action was done.
        if (!scenes->HatchOne()) return "butterfly: nothing to hatch";
    } else if (args[0] == "merge") {
        if (!scenes->MergeOneTimes()) return "butterfly: nothing to merge";
    } else if (args[0] == "eggs" && args.size() >= 2) {
        // Cocoons handed to the active scene, as a won level's cocoons are.
        ButterflyScene* scene = scenes->GetActiveScene();
        if (!scene || !scene->DoRewardEgg(CommonMethod::TryParseInt(args[1]))) return "butterfly eggs: no active scene took them";
    } else if (args[0] != "state") {
        return "usage: butterfly state|hatch|merge|eggs N|view|touch SLOT|name TEXT";
    }
    nlohmann::ordered_json state;
    // Fetched after the action, so the figures below are those it left behind. With no active
    // scene they are all printed as 0 and no key is missing.
    ButterflyScene* active = scenes->GetActiveScene();
    state["activityId"] = scenes->ActiveActivityId;
    state["activeScene"] = active ? active->Id : 0;
    state["hatches"] = active ? active->LocalData.HatchCount : 0;
    state["eggs"] = active ? active->LocalData.Egg : 0;
    state["worth"] = active ? active->LevelOneButterflyTotalCount() : 0;
    state["butterflies"] = active ? static_cast<int>(active->ButterflyList.size()) : 0;
    state["level"] = active ? active->LocalData.Level : 0;
    state["collectable"] = scenes->IsActivityRunningAndCollectable();
    state["hatchable"] = scenes->GetHatchableCount();
    // Parsed back from its text so that it nests as an object; set directly, it would appear as
    // one quoted string.
    state["progress"] = nlohmann::ordered_json::parse(scenes->LevelProgressData.ToJson());
    state["getCocoon"] = ButterFlyManager::Instance()->GetCocoon;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Covers every scene the manager holds, while the figures above are for the active one only.
    for (const auto& scene : scenes->Scenes()) list.push_back(ButterflySceneManager::RecordJson(scene->LocalData));
    state["scenes"] = list;
    std::cout << state.dump() << std::endl;
    return "";
}

}  // namespace

// Must run before a script uses the command. The handler sees the words after "butterfly", so
// args[0] is the action.
void AddButterflyDriverCommands() { engine::ScriptDriver::AddCommand("butterfly", ButterflyCommand); }

}  // namespace lexora
