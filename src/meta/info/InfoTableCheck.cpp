/*
 * Turns the rules for the info page's tables into a list of error lines, going on after a failure
 * so that one run reports as much as it can. Rows arrive as text cells, which small helpers
 * convert or look up. The tab rows are checked first, then the badge case tree, then the page
 * names and templates. The tree is read in two passes, because depths and child counts need the
 * complete parent map. Template trees are walked by child name against a fixed set of required
 * components, lists and nodes.
 */
#include "meta/info/InfoTableCheck.h"

#include <cstdlib>

namespace lexora::infocheck {

namespace {

// Compared with ItemConfig's Type in both directions: a shelf entry must have it, and an item that
// has it must be on a shelf.
constexpr int kMedalItemType = 7;
constexpr int kBadgeFunction = 10;
// The function ids whose tabs are part of the game: their rows must name a template that exists.
const std::set<int> kBuiltTabs = {kBadgeFunction};

// None for a missing column, an empty cell or trailing characters, so "12" gives 12 while "12a"
// and "" give none. Callers handle all of these as one "not a number" case.
std::optional<int> Number(const std::map<std::string, std::string>& row, const std::string& column) {
    auto it = row.find(column);
    if (it == row.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return static_cast<int>(v);
}

// A missing column reads as an empty string, which lets error lines quote a cell without testing
// for it first.
std::string Text(const std::map<std::string, std::string>& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

// The node at a path below a template's root (children by name), or null.
const nlohmann::ordered_json* NodeAt(const nlohmann::ordered_json& root, const std::string& path) {
    // Goes down one name per round. For "Panel/No" the slash at 5 gives "Panel" and start 6, then
    // no slash is left, "No" is the last name and the loop breaks. An empty path skips the loop
    // and returns the root itself.
    const nlohmann::ordered_json* at = &root;
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const nlohmann::ordered_json* next = nullptr;
        if (at->contains("children") && (*at)["children"].is_array()) {
            for (const auto& child : (*at)["children"]) {
                // There is no break here, so among children with the same name the last one is
                // followed.
                if (child.is_object() && child.value("name", "") == name) next = &child;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// The first component of that type on this node itself; children are not searched.
const nlohmann::ordered_json* ComponentOf(const nlohmann::ordered_json& node, const std::string& type) {
    if (!node.contains("components") || !node["components"].is_array()) return nullptr;
    for (const auto& c : node["components"]) {
        if (c.is_object() && c.value("type", "") == type) return &c;
    }
    return nullptr;
}

// What one template must carry for the view that uses it; CheckInfoTables reports each missing
// part on its own line.
struct TemplateRule {
    std::string path;
    std::string rootComponent;
    std::vector<std::string> lists;  // fields of the root component that need an entry
    // Paths below the root, in the form NodeAt takes, so the root's own name is not part of them.
    std::vector<std::string> nodes;
};

// The nodes shared by the two page templates with nested shelves. They differ in where the counter
// text hangs, passed as a path below Group3, and in the three Clap nodes that just one of them
// needs.
std::vector<std::string> CaseNodes(const std::string& counter, bool claps) {
    std::vector<std::string> nodes = {"Panel/CaseToggle", "Panel/ScrollView", "Panel/ScrollView/Viewport/Content/Group1",
                                      "Panel/ScrollView/Viewport/Content/Group1/Group2/TitleBg/Text",
                                      "Panel/ScrollView/Viewport/Content/Group1/Group2/Group3/SubTitleBg/Text_describe",
                                      "Panel/ScrollView/Viewport/Content/Group1/Group2/Group3/" + counter,
                                      "Panel/ScrollView/Viewport/Content/Group1/Group2/Group3/Madel/Image",
                                      "Panel/ScrollView/Viewport/Content/Group1/Group2/Group3/Madel/HD_Madel_default"};
    const std::string cell = "Panel/ScrollView/Viewport/Content/Group1/Group2/Group3/Madel/HD_Madel_cell/";
    for (const char* part : {"HD_Madel_Icon", "State/New", "State/Favourite", "State/Gemstone/Gemstonetext", "State/ExtralText"}) {
        nodes.push_back(cell + part);
    }
    // Case1 to Case4, the same four that the minimum number of cases in BadgeCaseStructure has to
    // fill.
    for (int i = 1; i <= 4; ++i) nodes.push_back("Panel/CaseToggle/Case" + std::to_string(i) + "/ClickState/TextUnclick");
    if (claps) {
        for (int i = 1; i <= 3; ++i) nodes.push_back("Panel/CaseToggle/Clap" + std::to_string(i));
    }
    return nodes;
}

std::vector<TemplateRule> TemplateRules() {
    std::vector<TemplateRule> rules;
    rules.push_back({"UI/Info/BadgeCasePage", "BadgeCasePage", {"imagePairs", "listColor"}, CaseNodes("SubTitleBg/Text_number", true)});
    // Here the counter sits one level deeper, under Text_describe, and there are no Clap nodes,
    // but a close button is required.
    std::vector<std::string> fresh = CaseNodes("SubTitleBg/Text_describe/Text_number", false);
    fresh.push_back("Panel/Title/Close");
    rules.push_back({"UI/Info/UIBadgeCaseNew", "UIBadgeCaseNew", {"listColor"}, fresh});
    std::vector<std::string> list = {"Panel/Title/Close", "Panel/Text_describe", "Panel/No", "Panel/ScrollView",
                                     "Panel/ScrollView/Viewport/Content/HD_Madel_cell/Text_quantity",
                                     "Panel/ScrollView/Viewport/Content/HD_Madel_cell/ExtralText",
                                     "Panel/ScrollView/Viewport/Content/HD_Madel_cell/Favourite",
                                     "Panel/ScrollView/Viewport/Content/HD_Madel_cell/New",
                                     "Panel/ScrollView/Viewport/Content/HD_Madel_cell/Gemstone/Gemstonetext"};
    for (int i = 1; i <= 4; ++i) list.push_back("Panel/CaseToggle/Case" + std::to_string(i) + "/ClickState/TextUnclick");
    // No look lists are required here, so just the root component and the nodes are checked.
    rules.push_back({"UI/Info/UIBadgeCase", "UIBadgeCase", {}, list});
    rules.push_back({"UI/Info/UIInfoNew", "UIInfoNew", {},
                     {"Panel/Top/Head", "Panel/Top/Name/0", "Panel/Top/BackBtn", "Panel/Top/ModifyIconBtn", "Panel/Top/ModifyNameBtn",
                      "Panel/Bottom/Toggles/ToggleTemp/Label", "Panel/Bottom/Toggles/ClapBoard", "Panel/Bottom/SubPageRoot"}});
    return rules;
}

}  // namespace

bool IsPlainTemplatePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // True while the current segment has no character yet. In "UI//Info" the second slash finds it
    // true and the path is refused. Dots are not plain characters, so "UI/../Info" fails at the
    // first dot.
    bool segmentEmpty = true;
    for (char c : path) {
        if (c == '/') {
            if (segmentEmpty) return false;
            segmentEmpty = true;
            continue;
        }
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
        segmentEmpty = false;
    }
    return true;
}

// Errors come back in the order the checks run, and an empty result means no rule was broken.
std::vector<std::string> CheckInfoTables(const Tables& t) {
    std::vector<std::string> errors;
    // The tabs.
    std::set<int> ids;
    bool badgeTab = false;
    for (const auto& row : t.subtubRows) {
        const std::optional<int> id = Number(row, "ID");
        const std::string where = "InfoSubtubConfig " + Text(row, "ID");
        // Such a row is left out of the remaining checks. If it was the badge tab, the "no row of
        // the badge tab" error follows as well.
        if (!id || *id <= 0) {
            errors.push_back(where + ": ID is not a number above 0");
            continue;
        }
        // A repeated ID is reported, yet the row's other columns are still checked.
        if (!ids.insert(*id).second) errors.push_back(where + ": two rows");
        const std::optional<int> label = Number(row, "ToggleNameID");
        if (!label || !t.textIds.count(*label)) errors.push_back(where + ": the label text " + Text(row, "ToggleNameID") + " does not exist");
        const std::string path = Text(row, "PrefabPath");
        if (!IsPlainTemplatePath(path)) errors.push_back(where + ": the template path \"" + path + "\" is not a plain relative path");
        const std::optional<int> event = Number(row, "EventID");
        // The template is read only when the path is plain, so no other path reaches readTemplate
        // from here. Rows of functions outside kBuiltTabs may name a template that does not exist
        // without an error.
        if (event && kBuiltTabs.count(*event) && IsPlainTemplatePath(path) && t.readTemplate && !t.readTemplate(path)) {
            errors.push_back(where + ": the template \"" + path + "\" does not exist");
        }
        if (event && *event == kBadgeFunction) {
            badgeTab = true;
            // A missing or unreadable AlwaysShow counts as 0 and is therefore reported too.
            if (Number(row, "AlwaysShow").value_or(0) != 1) errors.push_back(where + ": the badge tab is not always shown");
        }
    }
    if (!badgeTab) errors.push_back("InfoSubtubConfig: no row of the badge tab (EventID 10)");

    // The badge case tree.
    std::map<int, int> parentOf;
    std::vector<int> caseIds;
    for (const auto& row : t.caseRows) {
        const std::optional<int> id = Number(row, "id");
        const std::optional<int> parent = Number(row, "parent");
        if (!id || !parent) {
            errors.push_back("BadgeCaseStructure " + Text(row, "id") + ": id or parent is not a number");
            continue;
        }
        // The first row of an id defines its parent and title; a later one must not overwrite the
        // map.
        if (parentOf.count(*id)) {
            errors.push_back("BadgeCaseStructure " + Text(row, "id") + ": two rows");
            continue;
        }
        parentOf[*id] = *parent;
        // Parent 0 marks the top of the tree, which is a case.
        if (*parent == 0) caseIds.push_back(*id);
        const std::optional<int> name = Number(row, "name");
        if (!name || !t.textIds.count(*name)) errors.push_back("BadgeCaseStructure " + Text(row, "id") + ": the title text " + Text(row, "name") + " does not exist");
    }
    // Counts the steps up to parent 0: a case takes 1, its group 2, a sub-group 3. A broken chain
    // gives -1. The limit of 8 ends a loop of parents, and the 8 it returns matches none of the
    // levels tested below.
    auto depth = [&](int id) {
        int d = 0;
        for (int at = id; at != 0 && d < 8; ++d) {
            auto it = parentOf.find(at);
            if (it == parentOf.end()) return -1;
            at = it->second;
        }
        return d;  // 1 case, 2 group, 3 sub-group
    };
    // Holds a key just for ids that some row names as parent, so a missing key means no children.
    std::map<int, int> children;
    for (auto [id, parent] : parentOf) {
        if (parent != 0 && !parentOf.count(parent)) errors.push_back("BadgeCaseStructure " + std::to_string(id) + ": the parent " + std::to_string(parent) + " does not exist");
        ++children[parent];
    }
    if (caseIds.size() < 4) errors.push_back("BadgeCaseStructure: " + std::to_string(caseIds.size()) + " cases, the tab shows four");
    // Medals found on valid shelf entries; as a set it accepts a medal that stands on more than
    // one shelf.
    std::set<int> listed;
    for (const auto& row : t.caseRows) {
        const std::optional<int> id = Number(row, "id");
        if (!id || !parentOf.count(*id)) continue;
        const int d = depth(*id);
        const std::string where = "BadgeCaseStructure " + std::to_string(*id);
        if ((d == 1 || d == 2) && !children.count(*id)) errors.push_back(where + (d == 1 ? ": a case without a group" : ": a group without a sub-group"));
        // Badge lists are read from sub-groups alone; a list in a case or group row does not put a
        // medal on a shelf.
        if (d != 3) continue;
        const std::string badges = Text(row, "badge");
        // Both values stand for a shelf without badges, which is allowed.
        if (badges.empty() || badges == "-1") continue;
        size_t start = 0;
        // Splits at commas: "101,102" gives "101", start 4, then "102" and the break. Empty
        // entries are skipped, so "101,,102" or a trailing comma raises no error.
        while (start <= badges.size()) {
            const size_t comma = badges.find(',', start);
            const std::string entry = badges.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!entry.empty()) {
                char* end = nullptr;
                const long medal = std::strtol(entry.c_str(), &end, 10);
                auto type = t.itemTypes.find(static_cast<int>(medal));
                // Refuses trailing characters such as "101x", ids missing from the item table and
                // items of another type. The test for a missing item must come before type->second
                // is read.
                if (*end != '\0' || type == t.itemTypes.end() || type->second != kMedalItemType) {
                    errors.push_back(where + ": \"" + entry + "\" is not a medal item");
                } else {
                    listed.insert(static_cast<int>(medal));
                }
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // The reverse check, possible only now that all shelves have been read into listed.
    for (auto [item, type] : t.itemTypes) {
        if (type == kMedalItemType && !listed.count(item)) errors.push_back("BadgeCaseStructure: the medal " + std::to_string(item) + " is on no shelf");
    }

    // The pages and the templates of the views.
    for (const char* page : {"UIInfoNew", "UIBadgeCase", "UIBadgeCaseNew"}) {
        if (!t.pages.count(page)) errors.push_back(std::string("UISystemConfig: no row of ") + page);
    }
    // Without a reader the table errors are still returned and the template rules are skipped.
    if (!t.readTemplate) return errors;
    for (const TemplateRule& rule : TemplateRules()) {
        const std::optional<nlohmann::ordered_json> tpl = t.readTemplate(rule.path);
        if (!tpl) {
            errors.push_back(rule.path + ": missing");
            continue;
        }
        const nlohmann::ordered_json* root = ComponentOf(*tpl, rule.rootComponent);
        if (!root) errors.push_back(rule.path + ": its root has no " + rule.rootComponent);
        for (const std::string& list : rule.lists) {
            // If the root component is missing, each required list is reported as empty too, after
            // the error about the component itself.
            if (!root || !root->contains(list) || !(*root)[list].is_array() || (*root)[list].empty()) {
                errors.push_back(rule.path + ": " + rule.rootComponent + "." + list + " is empty");
            }
        }
        // Needs just the template tree, so the nodes are checked even when the root component was
        // not found.
        for (const std::string& path : rule.nodes) {
            if (!NodeAt(*tpl, path)) errors.push_back(rule.path + ": no node " + path);
        }
    }
    return errors;
}

}  // namespace lexora::infocheck
