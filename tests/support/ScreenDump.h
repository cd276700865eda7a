// The automation driver's dumps read as the player's screen: the nodes of each "dump PATH" by path, and
// the layout checks the end-to-end tests make of a page (what a player would see cut by the screen's
// edge, or two labels drawn over each other). Rectangles are [x, y, width, height] in the 720 x 1280
// reference space, origin at the top-left.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexora::testing {

using DumpNodes = std::map<std::string, nlohmann::json>;

// One entry per "dump ROOT" of the output, in order, each with the nodes below ROOT.
std::vector<DumpNodes> DumpsOf(const std::string& out, const std::string& root);
// Every node line of the output by path (a later dump of a path replaces an earlier one).
DumpNodes AllNodes(const std::string& out);

// The node is in the dump and active in the hierarchy.
bool ActiveNode(const DumpNodes& nodes, const std::string& path);
// Active and not faded out by its canvas groups: drawn for the player to see.
bool VisibleNode(const DumpNodes& nodes, const std::string& path);

struct DumpRect {
    double x = 0, y = 0, width = 0, height = 0;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};
// The node's rectangle; false when it has none.
bool RectOf(const nlohmann::json& node, DumpRect* out);

// Visible labels (text not empty) and buttons below the root (the root included) whose rectangle lies
// partly outside the screen, each as "path [x, y, w, h]". Nodes with a zero-sized rectangle, and nodes of
// a scroll view's content not wholly inside its "Viewport", are skipped (here and below).
std::vector<std::string> OffScreen(const DumpNodes& nodes, const std::string& root);
// Pairs of visible, non-empty labels below the root whose rectangles overlap by more than a few pixels
// each way, as "a / b".
std::vector<std::string> OverlappingLabels(const DumpNodes& nodes, const std::string& root);

// Pairs of drawn nodes (visible labels, pictures and buttons with a rectangle) of two different groups
// (each group a root path and what lies below it) that overlap by more than a few pixels each way, as
// "a / b": one entrance drawn over another.
std::vector<std::string> OverlappingGroups(const DumpNodes& nodes, const std::vector<std::string>& groups);
// The buttons below `root` (not below `cover`) that a drawn node below `cover` lies over, as "button under
// node": a control that a carried bar or overlay hides from the player.
std::vector<std::string> CoveredControls(const DumpNodes& nodes, const std::string& root, const std::string& cover);

// The drawn buttons below the root that show the player nothing of what they do, as "path [x, y, w, h]":
// neither they nor what is drawn inside them holds a word (a number or a time left is no word) or a
// picture other than the plain shapes of Art/Common (panels, badges, bars) that only carry it.
std::vector<std::string> UnlabelledButtons(const DumpNodes& nodes, const std::string& root);
// The entrances (the drawn children of each parent) that draw no picture of their own beyond the plain
// shapes of Art/Common, as "path [x, y, w, h]".
std::vector<std::string> EntrancesWithoutPicture(const DumpNodes& nodes, const std::vector<std::string>& parents);

// A guide over a control of the page under it, as the dump names its parts: the guide's root, the
// highlight it draws on the control, its message box, the hand (or arrow) it points with (empty for
// none) and the control it means. The page root is where the other controls are looked for.
struct GuideParts {
    std::string page, root, highlight, message, hand, target;
    // The control is drawn clear of the guide's veil (a guide that dims the page whole says false).
    bool lit = true;
    // No other control lies a quarter under the highlight or the message (a circle round a tile of a
    // stack takes its neighbours in with it, so guides over tiles say false).
    bool alone = true;
};
// What a player would find wrong with the guide: the message box over the control, the highlight
// not centred on the control (or the control not centred in it), another control of the page under
// the highlight or the message, a word carried by the hand, and a dark veil of the guide drawn over the control.
// A guide step that means no control (an empty target, a message over the whole screen) is judged for
// its hand alone. Each as a line naming the parts; an empty list when the guide sits on its control.
std::vector<std::string> GuideFaults(const DumpNodes& nodes, const GuideParts& guide);

// A reward icon as drawn: the picture directly under an icon holder (a node named "Icon"), the holder,
// and the reward's cell (the holder's parent).
struct RewardIconRects {
    std::string path;
    DumpRect icon, holder, cell;
    // Kept in proportion, it reaches the holder's width or height (within a tenth) without leaving it.
    bool FillsHolder() const;
    // Kept in proportion, it takes at least half the cell's width or height without leaving the cell.
    bool FillsCell() const;
    std::string Describe() const;
};
// The active reward icons below the root, in path order.
std::vector<RewardIconRects> RewardIcons(const DumpNodes& nodes, const std::string& root);

// Each "placeholders" line of the output, in order: the unfinished pictures the screen drew then, each
// as "path [x, y, w, h] #RRGGBBAA" with " no picture 'NAME'" for a picture that is not packaged.
std::vector<std::vector<std::string>> PlaceholderLists(const std::string& out);

}  // namespace lexora::testing
