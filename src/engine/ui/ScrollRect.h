// Scroll views: a content rectangle moved inside a viewport by dragging or the scroll wheel.
//
// Dragging moves the content with the pointer along the enabled axes. With movementType Clamped (and
// Elastic, which behaves the same here) the content never leaves the viewport; Unrestricted moves it
// freely. There is no inertia: the content stops when the pointer is released. onValueChanged fires in
// LateUpdate of a frame in which the content moved, with the normalised position.
#pragma once

#include "engine/assets/BoundFields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // the scroll view's own rectangle when not set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = false;  // kept for templates; no inertia is simulated
    float scrollSensitivity = 1;
    UIEvent<Vec2> onValueChanged;

    // 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool IsDragging() const { return dragging_; }
    void StopMovement() {}

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;

private:
    RectTransform* ViewRect() const;
    // Content and view bounds in the view's local space.
    bool Bounds(Rect* contentBounds, Rect* viewBounds) const;
    Vec2 ClampOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalized(float v, int axis);

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    bool havePrevious_ = false;
    Vec2 prevPosition_;
    Rect prevContent_, prevView_;

    LEXORA_FIELDS(ScrollRect, content, viewport, horizontal, vertical, movementType, inertia, scrollSensitivity);
};

}  // namespace engine
