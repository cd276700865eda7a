/*
 * Computes and applies automatic UI layout for trees of RectTransforms. A change enters through a
 * SetDirty method or MarkLayoutForRebuild, which finds the layout root and queues it with
 * UISystem; Rebuild then runs the passes. The calculate passes leave per-axis minimum, preferred
 * and flexible totals in each LayoutGroup, and the set passes read those totals back to place
 * children, so a set pass is meaningful only after the calculate pass of the same axis. The child
 * list is gathered once, in the horizontal calculate pass, and reused by the later ones.
 * LayoutUtility is how a group or fitter reads sizes, merging the ILayoutElement components on a
 * node into one value.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

template <class I>
std::vector<I*> ActiveComponentsOf(const GameObject* go) {
    std::vector<I*> out;
    go->ForEachComponent([&](Component* c) {
        if (auto* i = dynamic_cast<I*>(c); i && c->IsActiveAndEnabled()) out.push_back(i);
    });
    return out;
}

bool HasLayoutGroup(const GameObject* go) { return !ActiveComponentsOf<ILayoutGroup>(go).empty(); }
// Broader than HasLayoutGroup: ILayoutGroup and ILayoutSelfController both derive from
// ILayoutController, so a node with only a ContentSizeFitter passes here but not there.
bool HasController(const GameObject* go) { return !ActiveComponentsOf<ILayoutController>(go).empty(); }

// Merges one size property over the elements of a node. The highest layoutPriority wins, equal
// priorities take the larger value, and the fallback remains if no element has an opinion. For
// example, a LayoutElement (priority 1) with preferred width 50 beats a layout group (priority 0)
// reporting 200, giving 50; if its value is left at -1 it is skipped and the result is 200.
float LayoutProperty(const RectTransform* rect, float (ILayoutElement::*prop)() const, float fallback) {
    if (!rect) return 0;
    float result = fallback;
    int best = INT_MIN;
    for (ILayoutElement* e : ActiveComponentsOf<ILayoutElement>(rect->gameObject())) {
        float v = (e->*prop)();
        // Skipped before the priority is looked at, so an element without an opinion cannot hide a
        // lower-priority one that has a value.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > best) {
            result = v;
            best = p;
        } else if (p == best && v > result) {
            result = v;
        }
    }
    return result;
}

// Runs one calculate pass. It descends only through nodes with an active layout group, since those
// are the ones that add up their children's sizes.
void CalculateInputs(RectTransform* rect, bool horizontal) {
    GameObject* go = rect->gameObject();
    if (HasLayoutGroup(go)) {
        for (size_t i = 0; i < go->ChildCount(); ++i) {
            GameObject* child = go->GetChild(i);
            if (!child->IsAlive() || !child->ActiveSelf()) continue;
            if (auto* crt = child->GetComponent<RectTransform>()) CalculateInputs(crt, horizontal);
        }
    }
    // Comes after the recursion because a group on this node reads the totals its children have
    // just stored.
    for (ILayoutElement* e : ActiveComponentsOf<ILayoutElement>(go)) {
        if (horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

// Runs one set pass from this node down. A node without an active controller ends the descent, so
// nothing below it is touched.
void Control(RectTransform* rect, bool horizontal) {
    GameObject* go = rect->gameObject();
    auto controllers = ActiveComponentsOf<ILayoutController>(go);
    if (controllers.empty()) return;
    auto run = [&](ILayoutController* c) {
        if (horizontal) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    };
    // Self-controllers run first because they may resize this rectangle, and the groups in the
    // second loop read its size to share out the space.
    for (auto* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
    }
    for (auto* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    }
    // Children follow their parent's controllers, so a nested group sees the size its parent has
    // just given it.
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        if (auto* crt = child->GetComponent<RectTransform>()) Control(crt, horizontal);
    }
}

float Axis2(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, &ILayoutElement::minWidth, 0)
                     : LayoutProperty(rect, &ILayoutElement::minHeight, 0);
}

// The preferred size is never reported below the minimum: with a minimum of 80 and a preferred
// size of 50 the result is 80. The interpolation in SetChildrenAlongAxis therefore never shrinks a
// controlled child below its minimum.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? LayoutProperty(rect, &ILayoutElement::preferredWidth, 0)
                           : LayoutProperty(rect, &ILayoutElement::preferredHeight, 0);
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, &ILayoutElement::flexibleWidth, 0)
                     : LayoutProperty(rect, &ILayoutElement::flexibleHeight, 0);
}

// --- Rebuilder ------------------------------------------------------------------------------------------

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->IsAlive()) return;
    GameObject* go = rect->gameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    RectTransform* root = rect;
    // Climbs while the direct parent has an active layout group, because a size change here can
    // move siblings and alter the parent's own size. With groups on A and B in the chain A > B >
    // C, marking C queues A. A parent without a group stops the climb, even if there is another
    // group further up.
    for (;;) {
        GameObject* parent = root->gameObject()->Parent();
        if (!parent || !HasLayoutGroup(parent)) break;
        auto* prt = parent->GetComponent<RectTransform>();
        if (!prt) break;
        root = prt;
    }
    // With no group above and no controller here there is nothing to lay out. If the climb moved
    // at all, the root is known to hold a layout group and needs no check.
    if (root == rect && !HasController(go)) return;
    UISystem::Get().QueueLayoutRebuild(root);
}

// Starts at the given rectangle and does not climb to an enclosing group, unlike
// MarkLayoutForRebuild, so siblings and parents keep their current layout.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && rect->IsAlive()) Rebuild(rect);
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
    CalculateInputs(root, true);
    Control(root, true);
    // Must wait until widths are set: a flexible grid, for instance, derives its row count from
    // the width of its rectangle.
    CalculateInputs(root, false);
    Control(root, false);
}

void LayoutElement::SetDirty() {
    if (!IsActiveAndEnabled()) {
        // Leaving the layout: the parent's group still has to know.
        GameObject* go = gameObject();
        GameObject* parent = go ? go->Parent() : nullptr;
        // The request starts from the parent because MarkLayoutForRebuild returns early for an
        // object that is not active in the hierarchy, which this one may be by now.
        if (parent && parent->ActiveInHierarchy()) {
            if (auto* prt = parent->GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(prt);
        }
        return;
    }
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

nlohmann::ordered_json RectOffset::ToJson() const { return nlohmann::ordered_json::array({left, right, top, bottom}); }

bool RectOffset::FromJson(const nlohmann::ordered_json& j, RectOffset* out, std::string* error) {
    // Accepts any JSON number. A fractional value is converted to int and loses its fraction, so
    // 2.7 becomes 2.
    auto num = [](const nlohmann::ordered_json& v, int* o) {
        if (!v.is_number()) return false;
        *o = v.get<int>();
        return true;
    };
    if (j.is_array() && j.size() == 4) {
        if (num(j[0], &out->left) && num(j[1], &out->right) && num(j[2], &out->top) && num(j[3], &out->bottom)) return true;
    } else if (j.is_object()) {
        // Works on a copy so that absent keys keep their current values and a bad entry leaves the
        // output unchanged. Starting from 1, 2, 3, 4, the object {"left": 5} gives 5, 2, 3, 4. An
        // unknown key or a value that is not a number rejects the whole object.
        RectOffset r = *out;
        bool ok = true;
        for (auto& [k, v] : j.items()) {
            if (k == "left") ok = ok && num(v, &r.left);
            else if (k == "right") ok = ok && num(v, &r.right);
            else if (k == "top") ok = ok && num(v, &r.top);
            else if (k == "bottom") ok = ok && num(v, &r.bottom);
            else ok = false;
        }
        if (ok) {
            *out = r;
            return true;
        }
    }
    *error = "padding is [left, right, top, bottom]";
    return false;
}

// --- LayoutGroup ----------------------------------------------------------------------------------------

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    GameObject* go = gameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        bool ignore = false;
        for (auto* le : child->GetComponents<LayoutElement>()) {
            // Only an enabled LayoutElement can take its node out of the layout; one is enough if
            // there are several.
            if (le->Enabled() && le->ignoreLayout) ignore = true;
        }
        if (!ignore) rectChildren_.push_back(rt);
    }
    // Ids are kept beside the pointers so that a later comparison never has to dereference a child
    // from an earlier pass.
    laidOut_.clear();
    for (auto* rt : rectChildren_) laidOut_.push_back(rt->gameObject()->GetInstanceID());
}

// Walks the current children in step with the recorded ids and stops at the first difference. The
// filter has to match the one in CollectChildren; if they drifted apart, an unchanged group could
// keep reporting a change.
bool LayoutGroup::ChildrenChanged() const {
    GameObject* go = gameObject();
    size_t k = 0;
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->IsAlive() || !child->ActiveSelf() || !child->GetComponent<RectTransform>()) continue;
        bool ignore = false;
        for (auto* le : child->GetComponents<LayoutElement>()) {
            if (le->Enabled() && le->ignoreLayout) ignore = true;
        }
        if (ignore) continue;
        // Catches additions and reordering: with 7, 9 recorded and 9, 7 present, the first
        // comparison already differs.
        if (k >= laidOut_.size() || laidOut_[k] != child->GetInstanceID()) return true;
        ++k;
    }
    // Catches removals at the end: with 7, 9 recorded and only 7 present, the walk ends with k at
    // 1 against a size of 2.
    return k != laidOut_.size();
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    UISystem::Get().RegisterLayoutController(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->UnregisterLayoutController(this);
    // Calls the rebuilder directly because SetDirty does nothing unless the component is active
    // and enabled. An enclosing group or a remaining controller can then lay the node out without
    // this one.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Treats the anchor value as a cell in a three by three table, column by remainder and row by
// integer division. Value 5 is column 2 and row 1, giving 1 horizontally and 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    Rect r = rectTransform()->GetRect();
    float available = axis == 0 ? r.width : r.height;
    // With width 200, padding 10 on both sides and content 100, the surplus is 80, so centred
    // content starts at 10 + 40 = 50. The surplus is negative when content does not fit, and
    // centred content then spills over both edges.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    Vec2 amin = child->AnchorMin(), amax = child->AnchorMax(), sd = child->SizeDelta();
    Vec2 ap = child->AnchoredPosition();
    Vec2 pv = child->Pivot();
    if (axis == 0) {
        // With both anchors on the same edge the size delta is the child's actual size,
        // independent of the parent's.
        amin.x = amax.x = 0;
        if (size >= 0) sd.x = size;
        // The anchored position refers to the pivot, not the edge: pos 10, size 100 and pivot 0.5
        // give 60.
        ap.x = pos + sd.x * pv.x;
    } else {
        amin.y = amax.y = 1;
        if (size >= 0) sd.y = size;
        // Layout positions grow downwards from the top while y grows upwards, hence the negation
        // and the distance from the pivot to the top edge. For pos 10, size 40 and pivot 0.5 the
        // result is -30.
        ap.y = -pos - sd.y * (1 - pv.y);
    }
    child->Set(amin, amax, pv, ap, sd);
}

// --- Horizontal and vertical groups ---------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                 float* min, float* preferred, float* flexible) const {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred, and its layout elements are not consulted.
    if (!controlSize) {
        *min = Axis2(child->SizeDelta(), axis);
        *preferred = *min;
        *flexible = 0;
    } else {
        *min = LayoutUtility::GetMinSize(child, axis);
        *preferred = LayoutUtility::GetPreferredSize(child, axis);
        *flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: they get a larger cell, while their own size stays as
    // it is.
    if (forceExpand) *flexible = std::max(*flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction, as with height in a horizontal group.
    // Across, the largest child decides; along, the children add up. With preferred sizes 50 and
    // 70, spacing 10 and padding 20 in total, the preferred size is 150 along and 90 across.
    bool alongOther = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, pref, flex;
        ChildSizes(child, axis, control, expand, &min, &pref, &flex);
        if (alongOther) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(pref + combinedPadding, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += pref + spacing;
            totalFlexible += flex;
        }
    }
    // The loop added a gap after each child, but n children have only n - 1 gaps. An empty group
    // added none, so nothing is taken off.
    if (!alongOther && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the preferred total at or above the minimum, so the divisor in SetChildrenAlongAxis is
    // never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children on one axis from the totals CalcAlongAxis stored for it. Across the stacking
// direction each child is handled alone; along it, space is shared out and a running position
// advances.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->GetRect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    float paddingSum = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    if (alongOther) {
        float inner = size - paddingSum;
        for (RectTransform* child : rectChildren()) {
            float min, pref, flex;
            ChildSizes(child, axis, control, expand, &min, &pref, &flex);
            float required = std::clamp(inner, min, flex > 0 ? size : pref);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its cell: a child of 40 in a cell
                // of 100 with alignment 0.5 is shifted by 30.
                float offsetInCell = (required - Axis2(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // Nobody can take up the surplus, so the whole row or column is moved by the
            // alignment. The stored total includes padding and GetStartOffset adds it again, so it
            // is subtracted here.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - paddingSum);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Space per unit of flexibility: a size of 400 with a preferred total of 300 and a
            // flexible total of 2 gives 50, so a child with flexible 1 grows by 50.
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Between the two totals, each child gets the same fraction of its way from minimum to
    // preferred. Size 150 with totals 100 and 200 gives 0.5. Below the minimum total the fraction
    // is 0 and the children overflow. Equal totals skip the division by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    }
    for (RectTransform* child : rectChildren()) {
        float min, pref, flex;
        ChildSizes(child, axis, control, expand, &min, &pref, &flex);
        float childSize = min + (pref - min) * minMaxLerp + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis2(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children stay evenly
        // arranged within their cells.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first, since it gathers the children that CalcAlongAxis adds up. The vertical
    // calculation relies on the same list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

// --- Grid -----------------------------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding error from adding a column to an exact division: 6
        // children in 3 rows give 2 columns, while 7 give 3.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 7 children ask for 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float h = static_cast<float>(padding.horizontal());
    // Each column brings one gap and the surplus one is removed: 3 columns of 100 with spacing 10
    // need 320 plus padding. The flexible size of -1 means no opinion, so LayoutProperty passes
    // over it.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          h + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Reads the width already settled by the horizontal set pass. One spacing is added because
        // the last column has no gap after it: width 320 without padding, cells of 100 and spacing
        // 10 give 330 / 110 = 3 per row.
        float width = rectTransform()->GetRect().width;
        int perRow = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(perRow)));
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* child : rectChildren()) {
        Vec2 ap = child->AnchoredPosition();
        // Keeps the old position on purpose of order: the final cell depends on the height too, so
        // SetLayoutVertical places the children on both axes.
        child->Set({0, 1}, {0, 1}, child->Pivot(), ap, cellSize);
    }
}

void GridLayoutGroup::CellCounts(int n, int* columns, int* rows) const {
    Rect r = rectTransform()->GetRect();
    int cx = 1, cy = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cx = constraintCount;
        cy = n > cx ? static_cast<int>(std::ceil(n / static_cast<float>(cx) - 0.001f)) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cy = constraintCount;
        cx = n > cy ? static_cast<int>(std::ceil(n / static_cast<float>(cy) - 0.001f)) : 1;
    } else {
        // A step of zero or less cannot be divided into the width, so the count is treated as
        // unlimited; SetLayoutVertical clamps it to the number of children.
        cx = cellSize.x + spacing.x <= 0
                 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                           (cellSize.x + spacing.x))));
        cy = cellSize.y + spacing.y <= 0
                 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                           (cellSize.y + spacing.y))));
    }
    *columns = std::max(1, cx);
    *rows = std::max(1, cy);
}

void GridLayoutGroup::SetLayoutVertical() {
    int n = static_cast<int>(rectChildren().size());
    if (n == 0) return;
    int columns, rows;
    CellCounts(n, &columns, &rows);
    // The corner value splits into two flags, right by remainder and lower by division, so
    // LowerRight (3) sets both.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perLine, usedX, usedY;
    if (startAxis == StartAxis::Horizontal) {
        perLine = columns;
        // Counts only occupied cells, so alignment works on the visible block: 2 children in a
        // grid with room for 5 columns are aligned as a block 2 cells wide.
        usedX = std::clamp(columns, 1, n);
        usedY = std::clamp(rows, 1, static_cast<int>(std::ceil(n / static_cast<float>(perLine))));
    } else {
        perLine = rows;
        usedY = std::clamp(rows, 1, n);
        usedX = std::clamp(columns, 1, static_cast<int>(std::ceil(n / static_cast<float>(perLine))));
    }
    float reqX = usedX * cellSize.x + (usedX - 1) * spacing.x;
    float reqY = usedY * cellSize.y + (usedY - 1) * spacing.y;
    float startX = GetStartOffset(0, reqX), startY = GetStartOffset(1, reqY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == StartAxis::Horizontal) {
            px = i % perLine;
            py = i / perLine;
        } else {
            px = i / perLine;
            py = i % perLine;
        }
        // Mirrors the index within the used cells. With 5 children in 3 columns, index 4 lands at
        // column 1, row 1; starting from the lower right it becomes column 1, row 0.
        if (cornerX == 1) px = usedX - 1 - px;
        if (cornerY == 1) py = usedY - 1 - py;
        SetChildAlongAxis(rectChildren()[static_cast<size_t>(i)], 0, startX + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rectChildren()[static_cast<size_t>(i)], 1, startY + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// --- Content size fitter --------------------------------------------------------------------------------

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnEnable() {
    UISystem::Get().RegisterLayoutController(this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    // No rebuild is requested here, so the rectangle keeps the size it was last given.
    if (UISystem* ui = UISystem::Find()) ui->UnregisterLayoutController(this);
}

}  // namespace engine
