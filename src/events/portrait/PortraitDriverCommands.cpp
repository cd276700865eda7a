/*
 * Lets an automation script drive the portrait event and read its state as JSON. The command
 * handler calls the same PortraitManager methods that serve the pages, so a box opened here draws,
 * pays and saves like one opened by a player. The state text gathers the manager's record and
 * counters, then walks the active pages for what they show. AddPortraitDriverCommands has to run
 * before a script can use the command.
 */
#include "events/portrait/PortraitDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "events/portrait/BasicOutputManager.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitPages.h"
#include "events/portrait/PortraitRegistration.h"
#include "events/portrait/PortraitViews.h"
#include "events/portrait/UIPortraitEntry.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/OpenPage.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

const char* const kUsage = "usage: portrait state | portrait box | portrait special | portrait acorns N";

// The driver's "portrait": "state" prints PortraitStateText; "box" and "special" open a box of 10
// acorns or of 10 excess chips (as the gift page does); "acorns N" lays acorns as a won level's board
// does. The draws are seeded with the driver's "random".
std::string PortraitCommand(const std::vector<std::string>& args) {
    PortraitManager& m = *PortraitManager::Instance();
    // An empty result means the command succeeded; other text tells the script why nothing was
    // done. A missing argument ends in the usage line.
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << PortraitStateText() << std::endl;
        return "";
    }
    if (args[0] == "box") return m.GetChipNormal() ? "" : "portrait box: no box of acorns can be opened";
    if (args[0] == "acorns" && args.size() >= 2) {
        if (!m.IsOpen()) return "portrait acorns: the event is not open";
        m.AddAcorns(CommonMethod::TryParseInt(args[1]));
        return "";
    }
    if (args[0] == "special") return m.GetChipSpecial() ? "" : "portrait special: no box of excess chips can be opened";
    return kUsage;
}

}  // namespace

// Builds one JSON object from the live model and pages. The ordered type keeps the keys in the
// order they are set here, which keeps successive outputs comparable.
std::string PortraitStateText() {
    PortraitManager& m = *PortraitManager::Instance();
    const PortraitArchiveCache& r = m.Record();
    nlohmann::ordered_json s;
    s["open"] = m.IsOpen();
    s["timesUp"] = m.IsTimesUp();
    s["openId"] = m.CurOpenID();
    s["case"] = m.CurStageIndex();
    s["acorns"] = r.AcornCount;
    s["excessChips"] = r.ExcessChip;
    s["cdCounter"] = m.cdCounter;
    s["safety"] = m.safety;
    s["caseComplete"] = m.IsCurCaseComplete;
    s["showInPlay"] = m.IsShowInGamePlay();
    s["collecting"] = BasicOutputManager::Instance()->IsOpened();
    s["lastDraw"] = m.ResultChips();
    nlohmann::ordered_json portraits = nlohmann::ordered_json::array();
    // The false argument keeps the special portrait in the list, so its unlocking shows up as
    // chips equal to need.
    for (const PortraitItemData& e : m.GetItemDatasByCaseID(m.CurStageIndex(), false)) {
        portraits.push_back({{"id", e.PortraitID}, {"chips", e.existChip}, {"need", e.chipSynthetiseNum}, {"rarity", e.classRate}, {"inUse", e.inUse}});
    }
    s["portraits"] = portraits;
    // Excess chips plus the chips on the case's portraits. An acorn box raises this total by 2
    // whether its chips are new or repeats, and a special box adds 1 and takes its price in excess
    // chips. Unlocking the special portrait adds its full chip number on top.
    int chips = r.ExcessChip;
    for (const PortraitItemData& e : m.GetItemDatasByCaseID(m.CurStageIndex(), false)) chips += e.existChip;
    s["chipTotal"] = chips;
    s["saves"] = m.SaveCount();
    s["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    UIPortraitEventPage* page = ActivePageOf<UIPortraitEventPage>();
    s["pageOpen"] = page != nullptr;
    // The page key is absent while the event page is closed, so scripts should test pageOpen
    // first.
    if (page) s["page"] = page->StateJson();
    // The entrances on the open pages (the home page's, the level-complete view's) and the box pages.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    if (PageManager* pages = PageManager::CurrentInstance()) {
        for (const auto& open : pages->ActivePages()) {
            PageBase* p = open.Get();
            // An active page handle can yield null, and such a page is skipped.
            if (!p) continue;
            // One entrance is reported per page, the one this search returns.
            if (auto* entry = p->gameObject()->GetComponentInChildren<UIPortraitEntry>(true)) {
                entries.push_back({{"page", p->PageName()},
                                   {"shown", entry->gameObject()->ActiveInHierarchy()},
                                   {"fill", entry->BarFill()},
                                   {"state", static_cast<int>(entry->CurState())},
                                   {"badge", entry->BadgeText()},
                                   {"countingUp", entry->CountUpRunning()}});
            }
            // These keys appear only while a page of that type is active. With two of the same
            // type, the later one in the list overwrites the earlier.
            if (auto* gift = dynamic_cast<UIPortraitGift*>(p)) s["gift"] = gift->StateJson();
            if (auto* spotted = dynamic_cast<UIPortraitSpotted*>(p)) s["spotted"] = spotted->CellCount();
            if (auto* fresh = dynamic_cast<UIPortraitNew*>(p)) s["newPortrait"] = fresh->StateJson();
            if (auto* special = dynamic_cast<UIPortraitSpecial*>(p)) s["special"] = special->TargetUsed();
        }
    }
    s["entries"] = entries;
    return s.dump();
}

void AddPortraitDriverCommands() { engine::ScriptDriver::AddCommand("portrait", PortraitCommand); }

}  // namespace lexora
