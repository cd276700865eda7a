/*
 * Adds a "profile" script command that reports the profile's state and works its pages as a player
 * would. The action verbs find the open page and go through its own handlers and buttons, so the
 * pages' logic runs as it does in play. The command returns a message when it cannot act and an
 * empty string otherwise, while the state itself is printed to standard output as one JSON line.
 */
#include "meta/profile/ProfileDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "meta/profile/ProfileAccount.h"
#include "meta/profile/ProfileRegistration.h"
#include "meta/profile/UIHeadFrameShop.h"
#include "meta/profile/UIProfile.h"
#include "ui/framework/pages/OpenPage.h"

namespace lexora {

namespace {

const char* const kUsage = "usage: profile state | profile type TEXT | profile ok | profile pane 0|1 | profile buy FRAME";

std::string ProfileCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    const std::string& verb = args[0];
    if (verb == "state") {
        std::cout << ProfileStateText() << std::endl;
        return "";
    }
    // Handled before the profile page is looked up, because buying needs the frame shop open and
    // not the profile page.
    if (verb == "buy" && args.size() == 2) {
        UIHeadFrameShop* shop = OpenPageOf<UIHeadFrameShop>();
        if (!shop) return "profile buy: the frame shop is not open";
        for (UIHeadFrameShopCell* cell : shop->SaleCells()) {
            // The ids are compared as text: "07" does not find frame "7".
            if (cell->frameId != args[1]) continue;
            // A disabled button is reported here, so a script can tell a refused purchase from a
            // pressed one.
            if (!cell->theme || !cell->theme->interactable()) return "profile buy: the buy button is disabled";
            cell->theme->Press();
            return "";
        }
        return "profile buy: frame " + args[1] + " is not on sale";
    }
    // The verbs below all need the profile page. While it is closed, an unknown verb also gets
    // this message and not the usage text.
    UIProfile* page = OpenPageOf<UIProfile>();
    if (!page) return "profile: the profile page is not open";
    if (verb == "type" && args.size() == 2) {
        if (UINameInput* input = page->NameInput()) input->Type(args[1]);
        return "";
    }
    if (verb == "ok") {
        page->OnOKClicked();
        return "";
    }
    if (verb == "pane" && args.size() == 2) {
        // Any text other than "1" selects pane 0, so "2" does too.
        page->OnSelectPage(args[1] == "1" ? 1 : 0);
        return "";
    }
    return kUsage;
}

}  // namespace

// The ordered JSON keeps the keys in the order they are set here. The page and shop keys are
// present only while that page is open, so a reader should test profileOpen or shopOpen first.
std::string ProfileStateText() {
    nlohmann::ordered_json state;
    HeadIconManager* icons = HeadIconManager::Instance();
    HeadFrameManager* frames = HeadFrameManager::Instance();
    state["name"] = ProfileAccount::LocalName();
    // This is not a pure read: without a chosen icon, the call can draw a random one and store it
    // in the archive.
    state["wornIcon"] = ProfileAccount::EquipedHeadIconId();
    state["wornFrame"] = DataManager::Instance()->GetString(HeadFrameManager::kWornKey, "");
    state["frameCoins"] = DataManager::Player ? DataManager::Player->GetFrameGold() : 0;
    nlohmann::ordered_json iconStates = nlohmann::ordered_json::object();
    // A locked avatar with 2 stored chips is listed and one with 0 is left out. The default avatar
    // is listed only while worn, even though it may be unlocked.
    for (const HeadIconInfo& icon : icons->AllHeadIconInfos()) {
        // The avatars the player has or collects: the worn default, every other one past locked or with chips.
        if (icon.isDefault ? icon.state != HeadIconState::Equiped : icon.state == HeadIconState::Locked && icon.storedChips == 0) continue;
        iconStates[std::to_string(icon.PortraitID)] = {{"state", static_cast<int>(icon.state)}, {"chips", icon.currentChipCount()}};
    }
    state["icons"] = iconStates;
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    for (const TaskInfoCell& t : frames->Tasks()) {
        tasks.push_back({{"frame", t.taskFrameId}, {"type", static_cast<int>(t.taskType)}, {"state", static_cast<int>(t.taskState)},
                         {"complete", t.completeXnum}, {"target", t.targetXNum}});
    }
    state["frames"] = tasks;
    UIProfile* page = OpenPageOf<UIProfile>();
    state["profileOpen"] = page != nullptr;
    if (page) {
        state["pane"] = page->CurSelected();
        // The page can be open without a name input, which reads as an empty text.
        state["input"] = page->NameInput() ? page->NameInput()->text() : "";
        state["avatarOrder"] = page->AvatarOrder();
        state["frameOrder"] = page->FrameOrder();
    }
    UIHeadFrameShop* shop = OpenPageOf<UIHeadFrameShop>();
    state["shopOpen"] = shop != nullptr;
    if (shop) {
        state["onSale"] = shop->OnSale();
        state["owned"] = shop->Owned();
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (UIHeadFrameShopCell* cell : shop->SaleCells()) {
            // The same test as "profile buy" makes before pressing, so a cell shown as enabled
            // here is one that the command would press.
            cells.push_back({{"frame", cell->frameId}, {"cost", cell->mCost}, {"chips", cell->mBuyCount},
                             {"enabled", cell->theme && cell->theme->interactable()}});
        }
        state["sale"] = cells;
    }
    return state.dump();
}

void AddProfileDriverCommands() { engine::ScriptDriver::AddCommand("profile", ProfileCommand); }

}  // namespace lexora
