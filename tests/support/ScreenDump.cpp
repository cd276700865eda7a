/*
 * Turns the line-by-line JSON output of a run into maps of nodes keyed by path, then checks a
 * page's layout from those maps and reports what it finds as text. DumpsOf and AllNodes build the
 * maps; the checks read them without changing them. They share small tests: Below picks a part of
 * the tree, Visible and RectOf tell whether a node can show, ScrolledAway drops what a scroll view
 * cuts, and Drawn joins these for the later checks. The maps are sorted, so each walk meets the
 * nodes in path order.
 */
#include "support/ScreenDump.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace lexora::testing {
namespace {

constexpr double kScreenWidth = 720, kScreenHeight = 1280;
// Rounding of the dump and anti-aliased edges: what a player would not see as cut or overlapping.
constexpr double kSlack = 1.0, kOverlap = 4.0;

// The character after the root must be a slash, so "Page/Shop" is below "Page" but "Page2" is not.
// The size test comes first and keeps that index within the path.
bool Below(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// A node without "active" counts as inactive, while one without "alpha" counts as fully opaque.
bool Visible(const nlohmann::json& node) { return node.value("active", false) && node.value("alpha", 1.0) > 0; }

bool IsLabel(const nlohmann::json& node) {
    return node["text"].is_string() && node["text"].get<std::string>().find_first_not_of(" \t\r\n") != std::string::npos;
}

// A node inside a scroll view shows only where it lies within the view's viewport; one not wholly inside
// is scrolled away or cut by the scroll view on purpose, which says nothing about the page's layout.
bool ScrolledAway(const DumpNodes& nodes, const std::string& path, const DumpRect& r) {
    // Climbs from the parent upwards, and the nearest viewport alone decides. The test for at > 0
    // keeps at - 1 from wrapping round to npos, which would start the search again from the end.
    for (size_t at = path.rfind('/'); at != std::string::npos && at > 0; at = path.rfind('/', at - 1)) {
        const std::string ancestor = path.substr(0, at);
        // The length test must come first: for an ancestor shorter than the nine characters of
        // "/Viewport" the subtraction would wrap.
        if (ancestor.size() < 9 || ancestor.compare(ancestor.size() - 9, 9, "/Viewport") != 0) continue;
        auto it = nodes.find(ancestor);
        DumpRect view;
        if (it == nodes.end() || !RectOf(it->second, &view)) return false;
        // With a viewport from y 200 to 1000, a label at y 990 of height 40 ends at 1030, past
        // 1001, and counts as scrolled away.
        return r.x < view.x - kSlack || r.y < view.y - kSlack || r.Right() > view.Right() + kSlack || r.Bottom() > view.Bottom() + kSlack;
    }
    return false;
}

std::string Describe(const std::string& path, const DumpRect& r) {
    std::ostringstream s;
    s << path << " [" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
    return s.str();
}

}  // namespace

// A line for the root itself opens a new dump, so it must come before the lines of its children.
// Lines met before the first root line are dropped.
std::vector<DumpNodes> DumpsOf(const std::string& out, const std::string& root) {
    std::vector<DumpNodes> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON parses to a discarded value, which is no
        // object, so other output between the node lines is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) continue;
        const std::string path = j["path"];
        if (path == root) dumps.emplace_back();
        if (!dumps.empty() && Below(path, root)) dumps.back()[path] = std::move(j);
    }
    return dumps;
}

std::vector<std::vector<std::string>> PlaceholderLists(const std::string& out) {
    std::vector<std::vector<std::string>> lists;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("placeholders") || !j["placeholders"].is_array()) continue;
        // Added before the entries are read, so a line with an empty array still gives an empty
        // list and the lists stay in step with the lines.
        std::vector<std::string>& list = lists.emplace_back();
        for (const auto& p : j["placeholders"]) {
            // dump() writes the rectangle in compact form, as [1,2,3,4], and a missing one as [].
            std::string text = p.value("path", "") + " " + p.value("rect", nlohmann::json::array()).dump() + " " + p.value("color", "");
            if (!p.value("sprite", "").empty()) text += " no picture '" + p.value("sprite", "") + "'";
            list.push_back(std::move(text));
        }
    }
    return lists;
}

// Unlike DumpsOf, this merges all dumps into one map, so a node that was missing from the last
// dump may still be here from an earlier one.
DumpNodes AllNodes(const std::string& out) {
    DumpNodes nodes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) continue;
        // The key first: json's assignment takes its value by copy, made (and j moved out) before the key.
        const std::string path = j["path"].get<std::string>();
        nodes[path] = std::move(j);
    }
    return nodes;
}

bool ActiveNode(const DumpNodes& nodes, const std::string& path) {
    auto it = nodes.find(path);
    return it != nodes.end() && it->second.value("active", false);
}

bool VisibleNode(const DumpNodes& nodes, const std::string& path) {
    auto it = nodes.find(path);
    return it != nodes.end() && Visible(it->second);
}

// On false *out keeps its former value, so callers must test the result before they use the
// rectangle.
bool RectOf(const nlohmann::json& node, DumpRect* out) {
    const auto it = node.find("rect");
    if (it == node.end() || !it->is_array() || it->size() != 4) return false;
    *out = {(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(), (*it)[3].get<double>()};
    return true;
}

std::vector<std::string> OffScreen(const DumpNodes& nodes, const std::string& root) {
    std::vector<std::string> cut;
    for (const auto& [path, node] : nodes) {
        if (!Below(path, root) || !Visible(node)) continue;
        // Plain pictures are left out here, so a background may reach past the screen's edge.
        if (!IsLabel(node) && !node["interactable"].is_boolean()) continue;
        DumpRect r;
        // RectOf has to run first, since the tests after it read the rectangle it fills.
        if (!RectOf(node, &r) || r.width <= 0 || r.height <= 0 || ScrolledAway(nodes, path, r)) continue;
        // With the slack the right limit is 721: a label at x 700 of width 30 ends at 730 and is
        // reported, one ending at 720.5 is not.
        if (r.x < -kSlack || r.y < -kSlack || r.Right() > kScreenWidth + kSlack || r.Bottom() > kScreenHeight + kSlack) {
            cut.push_back(Describe(path, r));
        }
    }
    return cut;
}

std::vector<std::string> OverlappingLabels(const DumpNodes& nodes, const std::string& root) {
    std::vector<std::pair<std::string, DumpRect>> labels;
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        if (Below(path, root) && Visible(node) && IsLabel(node) && RectOf(node, &r) && r.width > 0 && r.height > 0 &&
            !ScrolledAway(nodes, path, r)) {
            labels.emplace_back(path, r);
        }
    }
    std::vector<std::string> pairs;
    for (size_t i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 names each pair once and never compares a label with itself.
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const DumpRect& a = labels[i].second;
            const DumpRect& b = labels[j].second;
            // The smaller right edge less the larger left edge, negative when the two are apart.
            // Spans 10 to 110 and 105 to 200 share 5, which is over kOverlap, but the pair counts
            // only if the height passes too.
            const double w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
            const double h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
            if (w > kOverlap && h > kOverlap) pairs.push_back(labels[i].first + " / " + labels[j].first);
        }
    }
    return pairs;
}

namespace {

// The value itself is not read: a button that is switched off has false here and is still a
// button.
bool IsButton(const nlohmann::json& node) { return node.contains("interactable") && node["interactable"].is_boolean(); }

// A visible node the screen draws: a label, a picture or a button, with a rectangle.
bool Drawn(const DumpNodes& nodes, const std::string& path, const nlohmann::json& node, DumpRect* r) {
    // Fills *r on the way, so the caller may use the rectangle once this returns true.
    if (!Visible(node) || !RectOf(node, r) || r->width <= 0 || r->height <= 0 || ScrolledAway(nodes, path, *r)) return false;
    const bool picture = node.contains("sprite") && node["sprite"].is_string() && !node["sprite"].get<std::string>().empty();
    return IsLabel(node) || picture || IsButton(node);
}

// Both directions must pass kOverlap, so nodes that merely touch, or share a long thin edge, do
// not overlap.
bool Overlap(const DumpRect& a, const DumpRect& b) {
    const double w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const double h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    return w > kOverlap && h > kOverlap;
}

}  // namespace

// The groups should not contain each other: a node below two of them is gathered in both and then
// overlaps itself.
std::vector<std::string> OverlappingGroups(const DumpNodes& nodes, const std::vector<std::string>& groups) {
    std::vector<std::vector<std::pair<std::string, DumpRect>>> drawn(groups.size());
    for (const auto& [path, node] : nodes) {
        for (size_t g = 0; g < groups.size(); ++g) {
            DumpRect r;
            if (Below(path, groups[g]) && Drawn(nodes, path, node, &r)) drawn[g].emplace_back(path, r);
        }
    }
    std::vector<std::string> pairs;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t h = g + 1; h < groups.size(); ++h) {
            for (const auto& [a, ra] : drawn[g]) {
                for (const auto& [b, rb] : drawn[h]) {
                    if (Overlap(ra, rb)) pairs.push_back(a + " / " + b);
                }
            }
        }
    }
    return pairs;
}

// The drawing order is not looked at; what lies below the cover is taken to be on top. The cover
// may sit inside the root, as its own buttons are left out of the second walk.
std::vector<std::string> CoveredControls(const DumpNodes& nodes, const std::string& root, const std::string& cover) {
    std::vector<std::pair<std::string, DumpRect>> over;
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        if (Below(path, cover) && Drawn(nodes, path, node, &r)) over.emplace_back(path, r);
    }
    std::vector<std::string> covered;
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        if (!Below(path, root) || Below(path, cover) || !IsButton(node) || !Drawn(nodes, path, node, &r)) continue;
        for (const auto& [top, rt] : over) {
            if (Overlap(r, rt)) {
                covered.push_back(path + " under " + top);
                // One line for each button is enough, so the first covering node in path order is
                // the one named.
                break;
            }
        }
    }
    return covered;
}

namespace {

// A letter that is not the unit of a number before it ("1d 10h", "5m"): a number or a time left says
// nothing of what a button does.
bool SaysAWord(const nlohmann::json& node) {
    if (!IsLabel(node)) return false;
    const std::string text = node["text"].get<std::string>();
    for (size_t i = 0; i < text.size(); ++i) {
        // In "1d 10h" both letters follow a digit, so the text says no word; in "5m left" the l
        // follows a space and does. The cast is needed because isalpha and isdigit are undefined
        // for negative char values.
        if (std::isalpha(static_cast<unsigned char>(text[i])) && (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1])))) {
            return true;
        }
    }
    return false;
}

bool ShowsAPicture(const nlohmann::json& node) {
    if (!node.contains("sprite") || !node["sprite"].is_string()) return false;
    const std::string sprite = node["sprite"].get<std::string>();
    // Eleven is the length of "Art/Common/". A shorter name cannot equal it and so counts as a
    // picture.
    return !sprite.empty() && sprite.compare(0, 11, "Art/Common/") != 0;
}

// Whether a drawn node at or below the path says a word or shows a picture.
bool Labelled(const DumpNodes& nodes, const std::string& path, bool words) {
    for (const auto& [below, node] : nodes) {
        DumpRect r;
        if (!Below(below, path) || !Drawn(nodes, below, node, &r)) continue;
        // With words false a text does not help and a picture is required, which is how
        // EntrancesWithoutPicture asks.
        if (ShowsAPicture(node) || (words && SaysAWord(node))) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> UnlabelledButtons(const DumpNodes& nodes, const std::string& root) {
    std::vector<std::string> unlabelled;
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        if (!Below(path, root) || !IsButton(node) || !Drawn(nodes, path, node, &r)) continue;
        // A full-screen catcher of taps (a page's veil) is no control of its own.
        if (r.width >= kScreenWidth - kSlack && r.height >= kScreenHeight - kSlack) continue;
        // A part of a control that says what it does (the bar inside an entrance) says it with it.
        bool insideLabelled = false;
        // Looks at the ancestors strictly below the root, nearest first, and stops at the first
        // that explains the button. As at stays above root.size(), at - 1 cannot wrap.
        for (size_t at = path.rfind('/'); !insideLabelled && at != std::string::npos && at > root.size(); at = path.rfind('/', at - 1)) {
            const std::string up = path.substr(0, at);
            auto it = nodes.find(up);
            DumpRect ur;
            // The ancestor must be a drawn button itself; a word on a plain panel around the
            // button does not excuse it.
            insideLabelled = it != nodes.end() && IsButton(it->second) && Drawn(nodes, up, it->second, &ur) && Labelled(nodes, up, true);
        }
        if (!insideLabelled && !Labelled(nodes, path, true)) unlabelled.push_back(Describe(path, r));
    }
    return unlabelled;
}

std::vector<std::string> EntrancesWithoutPicture(const DumpNodes& nodes, const std::vector<std::string>& parents) {
    std::vector<std::string> bare;
    for (const std::string& parent : parents) {
        const std::string prefix = parent + "/";
        for (const auto& [path, node] : nodes) {
            DumpRect r;
            // Keeps direct children only: for the parent "Page/Bar" it takes "Page/Bar/Shop" but
            // not "Page/Bar/Shop/Icon", whose picture Labelled finds through the child.
            if (path.compare(0, prefix.size(), prefix) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
            if (!Drawn(nodes, path, node, &r)) continue;
            if (!Labelled(nodes, path, false)) bare.push_back(Describe(path, r));
        }
    }
    return bare;
}

namespace {

bool Inside(double x, double y, const DumpRect& r) { return x >= r.x && x <= r.Right() && y >= r.y && y <= r.Bottom(); }

double OverlapArea(const DumpRect& a, const DumpRect& b) {
    const double w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const double h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    // Both sides must be positive, or two rectangles apart in both directions would give a
    // positive product of two negatives.
    return w > 0 && h > 0 ? w * h : 0;
}

// The opacity of a "#RRGGBBAA" colour and whether it is dark (a veil rather than a picture's tint).
bool DarkVeil(const nlohmann::json& node) {
    if (!node.contains("color") || !node["color"].is_string()) return false;
    const std::string c = node["color"].get<std::string>();
    if (c.size() != 9 || c[0] != '#') return false;
    // Reads two hex digits; offsets 1, 3 and 5 are red, green and blue, and 7 is the opacity.
    const auto channel = [&c](size_t at) { return std::stoi(c.substr(at, 2), nullptr, 16); };
    const double alpha = channel(7) / 255.0 * node.value("alpha", 1.0);
    // Dark means that the three channels average below 80. "#00000099" has opacity 153 / 255 = 0.6
    // and passes, but on a node with alpha 0.4 it falls to 0.24 and does not.
    return alpha >= 0.3 && channel(1) + channel(3) + channel(5) < 3 * 80;
}

}  // namespace

std::vector<std::string> GuideFaults(const DumpNodes& nodes, const GuideParts& guide) {
    std::vector<std::string> faults;
    // Stricter than RectOf: the part must also be visible and have a size, so a hidden part counts
    // as not drawn.
    const auto rectOf = [&nodes](const std::string& path, DumpRect* r) {
        auto it = nodes.find(path);
        return it != nodes.end() && Visible(it->second) && RectOf(it->second, r) && r->width > 0 && r->height > 0;
    };
    for (const auto& [path, node] : nodes) {
        if (!guide.hand.empty() && Below(path, guide.hand) && Visible(node) && IsLabel(node)) {
            faults.push_back("the hand carries the word '" + node["text"].get<std::string>() + "' (" + path + ")");
        }
    }
    if (guide.target.empty()) return faults;
    DumpRect target, highlight, message;
    // Without the target or the highlight there is nothing to measure, so this single line is
    // returned in place of the list, hand faults included.
    if (!rectOf(guide.target, &target)) return {"the control " + guide.target + " is not drawn"};
    if (!rectOf(guide.highlight, &highlight)) return {"the highlight " + guide.highlight + " is not drawn"};
    if (rectOf(guide.message, &message) && Overlap(message, target)) {
        faults.push_back("the message " + Describe(guide.message, message) + " lies over " + Describe(guide.target, target));
    }
    // Tested both ways, since a large highlight can hold the target's centre while sitting
    // elsewhere: for a target from x 0 to 100 and a highlight from 40 to 400, centre 50 is inside
    // the highlight but centre 220 is off the target.
    const bool centred = Inside(target.x + target.width / 2, target.y + target.height / 2, highlight) &&
                         Inside(highlight.x + highlight.width / 2, highlight.y + highlight.height / 2, target);
    if (!centred) faults.push_back("the highlight " + Describe(guide.highlight, highlight) + " is not on " + Describe(guide.target, target));
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        // Leaves out the guide's own nodes, the target with its parts, and the target's ancestors,
        // which the highlight covers by necessity.
        if (!Below(path, guide.page) || Below(path, guide.root) || Below(path, guide.target) || Below(guide.target, path)) continue;
        if (!guide.alone || !IsButton(node) || !Drawn(nodes, path, node, &r) || r.width >= kScreenWidth - kSlack) continue;
        // Measured against the control's own area: on a 100 x 100 button the highlight may cover
        // up to 2500.
        if (OverlapArea(r, highlight) > 0.25 * r.width * r.height) {
            faults.push_back("the highlight " + Describe(guide.highlight, highlight) + " covers " + Describe(path, r));
        }
        if (rectOf(guide.message, &message) && OverlapArea(r, message) > 0.25 * r.width * r.height) {
            faults.push_back("the message " + Describe(guide.message, message) + " covers " + Describe(path, r));
        }
    }
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        // Each node is judged alone, so partial veils are not added up. The highlight's nodes are
        // exempt because they are meant to lie on the target.
        if (guide.lit && Below(path, guide.root) && !Below(path, guide.highlight) && Visible(node) && DarkVeil(node) && RectOf(node, &r) &&
            OverlapArea(r, target) > 0.5 * target.width * target.height) {
            faults.push_back("the veil " + Describe(path, r) + " dims " + guide.target);
        }
    }
    return faults;
}

bool RewardIconRects::FillsHolder() const {
    if (holder.width <= 0 || holder.height <= 0) return false;
    const double w = icon.width / holder.width, h = icon.height / holder.height;
    // One side must reach 0.9 and neither may pass 1.02: in a holder of 100 x 80 an icon of 76 x
    // 76 gives 0.76 and 0.95 and fills it. Sizes alone are compared, not positions.
    return std::max(w, h) >= 0.9 && w <= 1.02 && h <= 1.02;
}

// Here the position counts too, with kSlack at each edge. An icon of 60 x 60 inside a cell of 110
// x 120 reaches 0.54 of the width, which is enough.
bool RewardIconRects::FillsCell() const {
    if (cell.width <= 0 || cell.height <= 0) return false;
    const bool inside = icon.x >= cell.x - kSlack && icon.y >= cell.y - kSlack && icon.Right() <= cell.Right() + kSlack &&
                        icon.Bottom() <= cell.Bottom() + kSlack;
    return inside && std::max(icon.width / cell.width, icon.height / cell.height) >= 0.5;
}

std::string RewardIconRects::Describe() const {
    std::ostringstream s;
    s << path << " drawn " << icon.width << " x " << icon.height << " in a holder of " << holder.width << " x " << holder.height
      << " in a cell of " << cell.width << " x " << cell.height;
    return s.str();
}

std::vector<RewardIconRects> RewardIcons(const DumpNodes& nodes, const std::string& root) {
    std::vector<RewardIconRects> icons;
    for (const auto& [path, node] : nodes) {
        const size_t at = path.rfind("/Icon/");
        // Nothing may follow the name after "/Icon/", so deeper parts of a picture are skipped.
        // The picture needs to be active but may be faded out.
        if (!Below(path, root) || at == std::string::npos || path.find('/', at + 6) != std::string::npos || !node.value("active", false)) continue;
        // For "Row/Cell/Icon/Gem" the match is at 8, which gives the holder "Row/Cell/Icon" and
        // the cell "Row/Cell".
        const std::string holderPath = path.substr(0, at + 5), cellPath = path.substr(0, at);
        const auto holder = nodes.find(holderPath), cell = nodes.find(cellPath);
        if (holder == nodes.end() || cell == nodes.end() || !Visible(holder->second)) continue;
        RewardIconRects r;
        r.path = path;
        if (RectOf(node, &r.icon) && RectOf(holder->second, &r.holder) && RectOf(cell->second, &r.cell)) icons.push_back(r);
    }
    return icons;
}

}  // namespace lexora::testing
