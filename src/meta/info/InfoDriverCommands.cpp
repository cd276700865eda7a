/*
 * Reports the state of the info pages as JSON and switches tabs, both through one console command.
 * A state request goes to the function that builds the JSON; it asks for each page in turn, reads
 * the page's fields and scene objects, and leaves out the keys of a page that is not open. The
 * small lookup helpers accept a missing object, so a half-built view gives empty values instead of
 * a crash. A tab request goes straight to the open info page.
 */
#include "meta/info/InfoDriverCommands.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/info/BadgeCasePage.h"
#include "meta/info/BadgeCasePages.h"
#include "meta/info/InfoRegistration.h"
#include "meta/info/InfoViews.h"
#include "meta/info/UIInfo.h"
#include "meta/info/UIInfoNew.h"
#include "ui/framework/widgets/ToggleExtend.h"

namespace lexora {

using namespace infoviews;

namespace {

// Tests the object's own active flag, not its parents', and counts a scale of 0 on x as hidden. A
// null root or an unknown path gives false, so callers need no check of their own.
bool Shown(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return go && go->ActiveSelf() && go->LocalScale().x > 0;
}

std::string TextAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

// The shelves of a badge case view: counters and each cell's marks as drawn.
nlohmann::ordered_json ShelvesJson(const BadgeCaseBuilder& builder, const std::string& counterPath) {
    nlohmann::ordered_json shelves = nlohmann::ordered_json::array();
    for (const BadgeCaseBuilder::Shelf& shelf : builder.shelves()) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (size_t k = 0; k < shelf.cells.size(); ++k) {
            // An empty handle is skipped, so a cell's place in the output can differ from k; ids
            // and cells share the index k, which is why the id is read with k and not with the
            // output position.
            engine::GameObject* cell = shelf.cells[k].Get();
            if (!cell) continue;
            nlohmann::ordered_json c;
            c["id"] = shelf.ids[k];
            // Ownership is read from the view: both the state node and the medal icon must show.
            // The marks below are reported only for an owned cell, so a mark left active on an
            // unowned one does not count.
            c["owned"] = Shown(cell, "State") && Shown(cell, "HD_Madel_Icon");
            c["new"] = c["owned"].get<bool>() && Shown(cell, "State/New");
            c["favourite"] = c["owned"].get<bool>() && Shown(cell, "State/Favourite");
            // The && binds tighter than the ?:, so the gem's text is read only when the cell is
            // owned and the gemstone shows; otherwise the value is an empty string.
            c["gem"] = c["owned"].get<bool>() && Shown(cell, "State/Gemstone") ? TextAt(cell, "State/Gemstone/Gemstonetext") : "";
            std::string ring;
            // The ring is the name of the sprite on the "Bg" child of the icon holder's first
            // child. It stays empty when any link of that chain is missing.
            if (engine::GameObject* holder = cell->FindChild("HD_Madel_Icon"); holder && holder->ChildCount() > 0) {
                if (auto* bg = holder->GetChild(0)->FindChild("Bg"); bg && bg->GetComponent<engine::Image>() && bg->GetComponent<engine::Image>()->sprite()) {
                    ring = bg->GetComponent<engine::Image>()->sprite()->Name();
                }
            }
            c["ring"] = ring;
            cells.push_back(c);
        }
        shelves.push_back({{"id", shelf.subGroupId}, {"counter", TextAt(shelf.subGroup.Get(), counterPath)}, {"cells", cells}});
    }
    return shelves;
}

}  // namespace

std::string InfoStateText() {
    nlohmann::ordered_json state;
    UIInfoNew* info = OpenPage<UIInfoNew>();
    state["infoOpen"] = info != nullptr;
    if (info) {
        nlohmann::ordered_json tabs = nlohmann::ordered_json::array();
        for (const UIInfoNew::Subtub& s : info->subtubs()) {
            // Entries without a toggle are left out, so this list can be shorter than the page's
            // own.
            if (!s.tab) continue;
            engine::GameObject* label = s.tab->gameObject()->FindChild("Label");
            tabs.push_back({{"event", s.data->config->EventID},
                            {"label", label && label->GetComponent<engine::Text>() ? label->GetComponent<engine::Text>()->text() : ""},
                            {"on", s.tab->isOn()},
                            {"sibling", s.tab->gameObject()->SiblingIndex()},
                            {"loaded", s.data->page() != nullptr},
                            {"visible", s.data->page() && s.data->page()->PageIsOpen}});
        }
        state["tabs"] = tabs;
        // 0 means that no sub-page shows.
        state["showing"] = info->showingPage() ? info->showingPage()->config->EventID : 0;
        state["pagesLoaded"] = info->activityPages().size();
        int separators = 0;
        // Counts the separators that are active, not those that exist; null entries add 0.
        for (engine::Image* clap : info->clapBoards()) separators += clap && clap->gameObject()->ActiveSelf() ? 1 : 0;
        state["separators"] = separators;
        for (const UIInfoNew::Subtub& s : info->subtubs()) {
            // A tab whose sub-page is not loaded gives a null page, and the cast of null is null,
            // so it is passed over like a sub-page of another type.
            auto* badge = s.data ? dynamic_cast<BadgeCasePage*>(s.data->page()) : nullptr;
            if (!badge) continue;
            nlohmann::ordered_json b;
            b["case"] = badge->SelectedCase();
            nlohmann::ordered_json built = nlohmann::ordered_json::array();
            for (int i = 0; i < BadgeCasePage::kCaseToggles; ++i) built.push_back(badge->CaseBuilt(i));
            b["built"] = built;
            b["refreshes"] = badge->refreshCount;
            b["locked"] = badge->lockMask && badge->lockMask->gameObject()->ActiveSelf();
            b["shelves"] = ShelvesJson(badge->builder(), "SubTitleBg/Text_number");
            state["badge"] = b;
        }
    }
    if (UIBadgeCase* page = OpenPage<UIBadgeCase>()) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (const auto& cell : page->cells()) {
            engine::GameObject* go = cell->ui.Get();
            // The cell's object may be gone while its entry remains: the marks then read false and
            // the sibling index is -1, which no real child has.
            cells.push_back({{"id", cell->achiveId}, {"new", Shown(go, "New")}, {"favourite", Shown(go, "Favourite")}, {"sibling", go ? go->SiblingIndex() : -1}});
        }
        state["badgeCase"] = {{"cells", cells}, {"no", page->noShown()}};
    }
    if (UIInfo* page = OpenPage<UIInfo>()) state["old"] = page->DriverState();
    if (UIBadgeCaseNew* page = OpenPage<UIBadgeCaseNew>()) {
        state["badgeCaseNew"] = {{"cases", page->builtCases()}, {"case", page->SelectedCase()},
                                 {"shelves", ShelvesJson(page->builder(), "SubTitleBg/Text_describe/Text_number")}};
    }
    // Without an indent argument the dump has no line breaks, so the whole state fits on one
    // output line; the ordered JSON type keeps the keys in the order set above.
    return state.dump();
}

namespace {

const char* const kUsage = "usage: info state | info tab EVENTID";

// Returns an empty text when the request was carried out, else the message. Words after "state"
// are ignored, but "tab" needs exactly one argument: "info tab 10" arrives as {"tab", "10"} and
// selects the tab of function 10, while "info tab" alone gives the usage text.
std::string InfoCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << InfoStateText() << std::endl;
        return "";
    }
    if (args[0] == "tab" && args.size() == 2) {
        UIInfoNew* info = OpenPage<UIInfoNew>();
        if (!info) return "info tab: the info page is not open";
        if (!info->SelectTab(CommonMethod::TryParseInt(args[1]))) return "info tab: no tab " + args[1];
        return "";
    }
    return kUsage;
}

}  // namespace

void AddInfoDriverCommands() { engine::ScriptDriver::AddCommand("info", InfoCommand); }

}  // namespace lexora
