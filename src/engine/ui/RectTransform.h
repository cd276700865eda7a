// Rectangle transforms: the placement of a UI node inside its parent's rectangle.
//
// A node's rectangle is set by its anchors (fractions of the parent's rectangle), its pivot (the
// rectangle's own reference point, as fractions of its size), its size delta (the size beyond the
// anchors' span) and its anchored position (the pivot's offset from the anchors' reference point):
//     size          = parentSize * (anchorMax - anchorMin) + sizeDelta
//     rect          = (-pivot * size, size)              in the node's local space
//     localPosition = parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// The anchored position is the stored value: when a parent's rectangle changes, the children keep their
// anchored positions and their local positions follow at once. Writing the scene object's local position
// directly (tweens, re-parenting helpers) is honoured too: the anchored position is derived from it on the
// next read or change. A parent without a RectTransform counts as an empty rectangle at its origin.
//
// World space of a root canvas is screen pixels with the origin at the bottom-left corner (y up).
#pragma once

#include <array>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform final : public Component {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kRectTransform; }
    // The object's RectTransform, or nullptr (cheap: no dynamic_cast).
    static RectTransform* Of(const GameObject* go) { return go ? FindUIComponent<RectTransform>(go, uiflags::kRectTransform) : nullptr; }
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const;
    Vec3 AnchoredPosition3D() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    // Changing the pivot keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPosition3D(Vec3 v);
    // All placement values at once (one update of the children).
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the rectangle this size along the axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent at the given inset with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (relative to the pivot).
    Rect GetRect() const;
    // The rectangle this node has inside a parent rectangle (for walks that know it already).
    Rect RectIn(const Rect& parentRect) const { return ComputeRect(parentRect, anchorMin_, anchorMax_, pivot_, sizeDelta_); }
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    RectTransform* ParentRect() const;
    // Re-parents the scene object (see GameObject::SetParent); the anchored position is recomputed.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    void OnTransformParentChanged() override;

    // Local position the node would have for its anchored position in the current parent rectangle.
    // Called by the layout and the canvas after they moved things; ordinary code never needs it.
    void SyncLocalPosition();

private:
    friend class Canvas;
    template <class F>
    void Modify(F&& change);
    void Reconcile() const;
    void Apply();
    Vec2 AnchorReference(const Rect& parentRect) const;
    Rect CurrentParentRect() const;
    void DimensionsChanged();
    static Rect ComputeRect(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_;
    // What the last synchronisation wrote, to notice direct writes of the local position and re-parenting.
    mutable Vec2 lastLocal_;
    mutable Rect syncedParentRect_;
    mutable int64_t syncedParentId_ = -1;
};

// Conversions between screen points (pixels, origin bottom-left), world space and rectangles.
// A null camera means a screen-space overlay canvas, whose world space is screen pixels.
class RectTransformUtility {
public:
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
    // Point in the rectangle's local space under the screen point; false when the screen point does not
    // project onto the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2* localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec3* worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint, const Camera* camera = nullptr);
    // Axis-aligned bounds (x, y) of the rectangle's corners taken through the matrix and, when given, the
    // camera's projection.
    static Rect TransformedBounds(const Mat4& matrix, const Rect& rect, const Camera* camera = nullptr);
};

// A new active UI node with a RectTransform under the parent (a root of the active scene when null).
GameObject* CreateUINode(std::string name, GameObject* parent = nullptr);

}  // namespace engine
