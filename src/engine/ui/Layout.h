// Automatic layout: layout elements report sizes, layout controllers place and size rectangles.
//
// A rebuild runs on a layout root (the outermost rectangle with a controller, walking up through parents
// that are layout groups) in four passes: horizontal sizes are computed bottom-up (children first), then
// set top-down (a node's self-controller such as a ContentSizeFitter before its layout group), then the
// same vertically, so heights can depend on widths (wrapped text).
//
// Rebuilds are requested by SetDirty / MarkLayoutForRebuild and run in the frame's PostLateUpdate phase
// (or at once with ForceRebuildLayoutImmediate). A layout group also rebuilds when its set of active
// children or their order changed since its last pass.
//
// A layout group drives the anchors, anchored position and size of its children: it anchors each child
// at its top-left corner (anchors (0, 1)) on the axes it sets.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/assets/BoundFields.h"

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Negative values mean "no opinion".
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// A controller of its children.
class ILayoutGroup : public ILayoutController {};
// A controller of its own rectangle.
class ILayoutSelfController : public ILayoutController {};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
};

class LayoutRebuilder {
public:
    // Requests a rebuild of the layout root around the rectangle (nothing when it has no layout).
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layout below (and of) this rectangle now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void Rebuild(RectTransform* root);
};

// Overrides of a node's layout sizes, and removal from its parent's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
    void SetDirty();
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    LEXORA_FIELDS(LayoutElement, ignoreLayout);
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    // Templates: [left, right, top, bottom] or {"left": l, "right": r, "top": t, "bottom": b}.
    static bool FromJson(const nlohmann::ordered_json& j, RectOffset* out, std::string* error);
    nlohmann::ordered_json ToJson() const;
};

// Base of the layout groups: padding, alignment, the children it lays out and the size it needs.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void CalculateLayoutInputHorizontal() override;

    // Requests a layout rebuild (call after changing settings).
    void SetDirty();
    // Whether the active children differ from those of the last pass.
    bool ChildrenChanged() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

protected:
    // Active children with a RectTransform that do not ignore layout, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0, 0.5 or 1 along the axis from childAlignment (vertical: 0 upper, 1 lower).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of that size (padding excluded) starts along the axis, from padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Anchors the child at the top-left along the axis and places it pos from the start edge with the
    // given size (negative size: keep the child's size).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
    void CollectChildren();

private:
    std::vector<RectTransform*> rectChildren_;
    std::vector<int64_t> laidOut_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};

    LEXORA_FIELDS(LayoutGroup, padding, childAlignment);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float* min, float* preferred,
                    float* flexible) const;

    LEXORA_FIELDS(HorizontalOrVerticalLayoutGroup, spacing, childForceExpandWidth, childForceExpandHeight,
                  childControlWidth, childControlHeight);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Horizontal pass: anchors every child at the top-left and gives it the cell size.
    void SetLayoutHorizontal() override;
    // Vertical pass: places every child in its cell.
    void SetLayoutVertical() override;

protected:
    // Cells per row and per column for n children in the current rectangle.
    void CellCounts(int n, int* columns, int* rows) const;

    LEXORA_FIELDS(GridLayoutGroup, startCorner, startAxis, cellSize, spacing, constraint, constraintCount);
};

// Sizes its own rectangle to the layout sizes of its content.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void Fit(int axis);

    LEXORA_FIELDS(ContentSizeFitter, horizontalFit, verticalFit);
};

}  // namespace engine
