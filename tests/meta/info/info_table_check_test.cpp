// The content validator's rules for the info page: a sound small set passes, and each broken change
// is named.
#include <gtest/gtest.h>

#include <algorithm>

#include "meta/info/InfoTableCheck.h"

namespace lexora::testing {
namespace {

using Row = std::map<std::string, std::string>;

// Builds one tab row with every value as text, the form the checker is given. The label defaults
// to "1", the one text id that Sound declares, so only a row that changes it can fail the label
// check.
Row Tab(const std::string& id, const std::string& event, const std::string& always, const std::string& path, const std::string& label = "1") {
    return {{"ID", id}, {"EventID", event}, {"AlwaysShow", always}, {"ShowToggle", "1"}, {"PrivateShow", "1"}, {"ToggleNameID", label}, {"PrefabPath", path}};
}
// The name is text id 1 as well. A badge of "-1" means the node lists no medals; the cases, the
// groups and two of the shelves in Sound keep it.
Row Node(int id, int parent, const std::string& badge = "-1") {
    return {{"id", std::to_string(id)}, {"parent", std::to_string(parent)}, {"name", "1"}, {"badge", badge}};
}

// Builds a template from slash-separated node paths, merging shared prefixes: "Panel/Title/Close"
// and "Panel/No" give one Panel with two children. The root carries a single component, with the
// given fields added to it; without fields the default is a null value, which loops zero times.
nlohmann::ordered_json Tree(const std::vector<std::string>& paths, const std::string& rootComponent, nlohmann::ordered_json fields = {}) {
    nlohmann::ordered_json root = {{"name", "Root"}, {"components", nlohmann::ordered_json::array()}, {"children", nlohmann::ordered_json::array()}};
    nlohmann::ordered_json component = {{"type", rootComponent}};
    for (auto& [k, v] : fields.items()) component[k] = v;
    root["components"].push_back(component);
    for (const std::string& path : paths) {
        // Walks down from the root for each path. Every node is created with a children array, so
        // the lookup below finds one at any depth.
        nlohmann::ordered_json* at = &root;
        size_t start = 0;
        while (true) {
            const size_t slash = path.find('/', start);
            // For "Panel/No" the first slash is at 5, giving "Panel"; then start is 6, no slash is
            // left, and the rest, "No", ends the path.
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            nlohmann::ordered_json* next = nullptr;
            for (auto& child : (*at)["children"]) {
                if (child["name"] == name) next = &child;
            }
            if (!next) {
                (*at)["children"].push_back({{"name", name}, {"children", nlohmann::ordered_json::array()}});
                // The address is taken after the push, since growing the array can move its
                // elements.
                next = &(*at)["children"].back();
            }
            at = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
    return root;
}

// A sound set: four cases with a group and a shelf each, every medal listed, the shipped templates.
infocheck::Tables Sound() {
    infocheck::Tables t;
    t.subtubRows = {Tab("1", "10", "1", "UI/Info/BadgeCasePage"), Tab("2", "14", "0", "UI/Info/SeasonPage")};
    for (int c = 1; c <= 4; ++c) {
        // Each round adds a case, its group and its shelf in that order, with ids such as 2, 20
        // and 200. The broken changes pick rows by this order: index 2 is shelf 100, index 5 is
        // shelf 200, and the first nine rows are three whole cases.
        t.caseRows.push_back(Node(c, 0));
        t.caseRows.push_back(Node(c * 10, c));
        t.caseRows.push_back(Node(c * 100, c * 10, c == 1 ? "1,2" : (c == 2 ? "86" : "-1")));
    }
    // 10010 has another type than the three medals, so it is a known item that a shelf must still
    // not list. Each medal has to be on some shelf: 1 and 2 are on shelf 100, 86 on shelf 200.
    t.itemTypes = {{1, 7}, {2, 7}, {86, 7}, {10010, 1}};
    t.textIds = {1};
    t.pages = {"UIInfoNew", "UIBadgeCase", "UIBadgeCaseNew"};
    // Stands in for reading template files. A path it does not know gives nullopt, as for
    // "UI/Info/Missing". The second tab's SeasonPage gives nullopt too, and the sound set is still
    // expected to pass.
    t.readTemplate = [](const std::string& path) -> std::optional<nlohmann::ordered_json> {
        const std::string group = "Panel/ScrollView/Viewport/Content/Group1/Group2/";
        // Nodes shared by BadgeCasePage and UIBadgeCaseNew. The list is rebuilt on every call, so
        // what a branch appends does not reach the next one.
        std::vector<std::string> caseNodes = {"Panel/ScrollView/Viewport/Content/Group1", group + "TitleBg/Text", group + "Group3/SubTitleBg/Text_describe",
                                              group + "Group3/Madel/Image", group + "Group3/Madel/HD_Madel_default"};
        for (const char* p : {"HD_Madel_Icon", "State/New", "State/Favourite", "State/Gemstone/Gemstonetext", "State/ExtralText"}) {
            caseNodes.push_back(group + "Group3/Madel/HD_Madel_cell/" + p);
        }
        for (int i = 1; i <= 4; ++i) caseNodes.push_back("Panel/CaseToggle/Case" + std::to_string(i) + "/ClickState/TextUnclick");
        // One empty object is enough to make a look list count as filled.
        const nlohmann::ordered_json looks = nlohmann::ordered_json::array({nlohmann::ordered_json::object()});
        if (path == "UI/Info/BadgeCasePage") {
            caseNodes.push_back(group + "Group3/SubTitleBg/Text_number");
            for (int i = 1; i <= 3; ++i) caseNodes.push_back("Panel/CaseToggle/Clap" + std::to_string(i));
            return Tree(caseNodes, "BadgeCasePage", {{"imagePairs", looks}, {"listColor", looks}});
        }
        if (path == "UI/Info/UIBadgeCaseNew") {
            // Here the counter text sits under Text_describe, while in BadgeCasePage it is its
            // sibling.
            caseNodes.push_back(group + "Group3/SubTitleBg/Text_describe/Text_number");
            caseNodes.push_back("Panel/Title/Close");
            return Tree(caseNodes, "UIBadgeCaseNew", {{"listColor", looks}});
        }
        if (path == "UI/Info/UIBadgeCase") {
            std::vector<std::string> nodes = {"Panel/Title/Close", "Panel/Text_describe", "Panel/No"};
            for (const char* p : {"Text_quantity", "ExtralText", "Favourite", "New", "Gemstone/Gemstonetext"}) {
                nodes.push_back(std::string("Panel/ScrollView/Viewport/Content/HD_Madel_cell/") + p);
            }
            for (int i = 1; i <= 4; ++i) nodes.push_back("Panel/CaseToggle/Case" + std::to_string(i) + "/ClickState/TextUnclick");
            return Tree(nodes, "UIBadgeCase");
        }
        if (path == "UI/Info/UIInfoNew") {
            return Tree({"Panel/Top/Head", "Panel/Top/Name/0", "Panel/Top/BackBtn", "Panel/Top/ModifyIconBtn", "Panel/Top/ModifyNameBtn",
                         "Panel/Bottom/Toggles/ToggleTemp/Label", "Panel/Bottom/Toggles/ClapBoard", "Panel/Bottom/SubPageRoot"},
                        "UIInfoNew");
        }
        return std::nullopt;
    };
    return t;
}

// True when any message contains the fragment, so a broken change may raise further errors as
// well.
bool Names(const std::vector<std::string>& errors, const std::string& fragment) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(fragment) != std::string::npos; });
}

// The sound set must give no errors at all first; otherwise a message found later could come from
// the base set and not from the change.
TEST(InfoTableCheckTest, ASoundSetPassesAndEachBrokenChangeIsNamed) {
    EXPECT_EQ(infocheck::CheckInfoTables(Sound()), std::vector<std::string>{});
    struct Case {
        std::function<void(infocheck::Tables&)> breakIt;
        std::string named;
    };
    // Each entry makes one change to a sound set and gives a part of the message it must cause.
    // Erasing index 5 takes shelf 200 away and leaves group 20 childless; cutting the shelf list
    // to "1" leaves medal 2 unlisted.
    const Case cases[] = {
        {[](auto& t) { t.subtubRows[1]["PrefabPath"] = "../UI/Info/SeasonPage"; }, "is not a plain relative path"},
        {[](auto& t) { t.subtubRows[0]["PrefabPath"] = "UI/Info/Missing"; }, "the template \"UI/Info/Missing\" does not exist"},
        {[](auto& t) { t.subtubRows[0]["AlwaysShow"] = "0"; }, "the badge tab is not always shown"},
        {[](auto& t) { t.subtubRows.erase(t.subtubRows.begin()); }, "no row of the badge tab"},
        {[](auto& t) { t.subtubRows[1]["ID"] = "1"; }, "InfoSubtubConfig 1: two rows"},
        {[](auto& t) { t.subtubRows[1]["ToggleNameID"] = "5"; }, "the label text 5 does not exist"},
        {[](auto& t) { t.caseRows.resize(9); }, "3 cases, the tab shows four"},
        {[](auto& t) { t.caseRows.erase(t.caseRows.begin() + 5); }, "BadgeCaseStructure 20: a group without a sub-group"},
        {[](auto& t) { t.caseRows[2]["badge"] = "1,x"; }, "\"x\" is not a medal item"},
        {[](auto& t) { t.caseRows[2]["badge"] = "1,10010"; }, "\"10010\" is not a medal item"},
        {[](auto& t) { t.caseRows[2]["badge"] = "1"; }, "the medal 2 is on no shelf"},
        {[](auto& t) { t.pages.erase("UIBadgeCase"); }, "no row of UIBadgeCase"},
        {[](auto& t) {
             // The old reader is copied and captured by value, because the next statement replaces
             // the member it came from.
             auto read = t.readTemplate;
             t.readTemplate = [read](const std::string& p) -> std::optional<nlohmann::ordered_json> {
                 auto j = read(p);
                 // Index 0 is the only component Tree makes. The check on j comes first because
                 // the wrapped reader can return nullopt.
                 if (j && p == "UI/Info/BadgeCasePage") (*j)["components"][0]["listColor"] = nlohmann::ordered_json::array();
                 return j;
             };
         },
         "BadgeCasePage.listColor is empty"},
        {[](auto& t) {
             auto read = t.readTemplate;
             t.readTemplate = [read](const std::string& p) -> std::optional<nlohmann::ordered_json> {
                 auto j = read(p);
                 // Emptying the root's children removes every required node at once; the test
                 // looks only for the message about Panel/Top/Head.
                 if (j && p == "UI/Info/UIInfoNew") (*j)["children"] = nlohmann::ordered_json::array();
                 return j;
             };
         },
         "UI/Info/UIInfoNew: no node Panel/Top/Head"},
    };
    for (const Case& c : cases) {
        // A fresh set for each case keeps one change from hiding or causing the errors of the
        // next.
        infocheck::Tables t = Sound();
        c.breakIt(t);
        const std::vector<std::string> errors = infocheck::CheckInfoTables(t);
        EXPECT_TRUE(Names(errors, c.named)) << c.named << "\n got: " << (errors.empty() ? "nothing" : errors.front());
    }
}

}  // namespace
}  // namespace lexora::testing
