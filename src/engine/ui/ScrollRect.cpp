/*
 * Moves a content rectangle in response to drags, the wheel or a normalised position, and reports
 * the movement once per frame. Bounds brings content and view into the view's local space, and
 * both ClampOffset and the normalised position work on its result. Drag and wheel input is limited
 * by ClampOffset and written by SetContentAnchoredPosition. No setter fires onValueChanged itself;
 * LateUpdate finds changes by comparing with the state of the last frame.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

bool ScrollRect::Bounds(Rect* contentBounds, Rect* viewBounds) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    *viewBounds = view->GetRect();
    // Takes content-local points to world space and then into the view, so the objects between the
    // two may be nested in any way.
    Mat4 toView = view->gameObject()->LocalToWorldMatrix().Inverse() * c->gameObject()->LocalToWorldMatrix();
    Rect b = RectTransformUtility::TransformedBounds(toView, c->GetRect());
    // Content smaller than the view counts as view-sized around its pivot.
    Vec2 pivot = c->Pivot();
    // Growing small content to the view's size pins it in place by its pivot. In a view 300 wide,
    // content 100 wide grows by 200: all to the right with pivot 0, 100 to each side with pivot
    // 0.5.
    if (b.width < viewBounds->width) {
        float grow = viewBounds->width - b.width;
        b.x -= grow * pivot.x;
        b.width = viewBounds->width;
    }
    if (b.height < viewBounds->height) {
        float grow = viewBounds->height - b.height;
        b.y -= grow * pivot.y;
        b.height = viewBounds->height;
    }
    *contentBounds = b;
    return true;
}

// Returns the correction to add to delta so that the content still covers the view. For a view
// from 0 to 300 and content from -50 to 550, a delta of 80 puts the left edge at 30, so the
// correction is -30 and the content moves by 50. One edge per axis is enough, since Bounds never
// returns content smaller than the view.
Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    if (!Bounds(&cb, &vb)) return offset;
    float minX = cb.xMin() + delta.x, maxX = cb.xMax() + delta.x;
    float minY = cb.yMin() + delta.y, maxY = cb.yMax() + delta.y;
    if (horizontal) {
        if (minX > vb.xMin()) {
            offset.x = vb.xMin() - minX;
        } else if (maxX < vb.xMax()) {
            offset.x = vb.xMax() - maxX;
        }
    }
    if (vertical) {
        if (maxY < vb.yMax()) {
            offset.y = vb.yMax() - maxY;
        } else if (minY > vb.yMin()) {
            offset.y = vb.yMin() - minY;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 now = c->AnchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c || !IsActiveAndEnabled()) return;
    Vec2 local;
    // Uses the press position, not the current one, so the distance covered before the drag began
    // is not lost. The point is taken in the view's space because the content itself moves during
    // the drag.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.pressPosition, e.pressEventCamera(), &local)) return;
    pointerStart_ = local;
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, e.pressEventCamera(), &local)) return;
    // Worked out from the start of the drag instead of adding up steps. A pointer that overshot
    // the limit by 40 therefore has to come back 40 before the content moves again.
    Vec2 target = contentStart_ + (local - pointerStart_);
    Vec2 now = c->AnchoredPosition();
    Vec2 delta = target - now;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 offset = ClampOffset(delta);
    SetContentAnchoredPosition(now + delta + offset);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    Vec2 delta = e.scrollDelta;
    // Positive wheel y moves the content down, towards showing its top.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // A view with a single axis takes the stronger of the two wheel directions: with only
        // vertical enabled, a delta of (3, -1) scrolls by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    delta = delta * scrollSensitivity;
    Vec2 now = c->AnchoredPosition();
    SetContentAnchoredPosition(now + delta + ClampOffset(delta));
}

Vec2 ScrollRect::normalizedPosition() {
    Rect cb, vb;
    if (!Bounds(&cb, &vb)) return {0, 0};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        float hidden = cSize - vSize;
        // Nothing is hidden here, so the division is avoided and the answer is one of the two
        // ends. Otherwise, content 1000 wide starting at -350 in a view of 300 starting at 0 gives
        // 350 / 700 = 0.5.
        if (std::fabs(hidden) < 0.001f) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / hidden;
    };
    return {axis(cb.xMin(), cb.width, vb.xMin(), vb.width), axis(cb.yMin(), cb.height, vb.yMin(), vb.height)};
}

// The inverse of normalizedPosition: with 700 hidden and v = 0.25 the content's minimum goes to
// 175 before the view's. It writes the position directly, so v is not clamped and a disabled axis
// moves too.
void ScrollRect::SetNormalized(float v, int axisIndex) {
    RectTransform* c = content.Get();
    Rect cb, vb;
    if (!c || !Bounds(&cb, &vb)) return;
    float hidden = axisIndex == 0 ? cb.width - vb.width : cb.height - vb.height;
    float wantedMin = (axisIndex == 0 ? vb.xMin() : vb.yMin()) - v * hidden;
    float delta = wantedMin - (axisIndex == 0 ? cb.xMin() : cb.yMin());
    Vec2 p = c->AnchoredPosition();
    if (axisIndex == 0) {
        p.x += delta;
    } else {
        p.y += delta;
    }
    c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

// Makes the next LateUpdate record a baseline without reporting a change.
void ScrollRect::OnEnable() { havePrevious_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cb, vb;
    if (!Bounds(&cb, &vb)) return;
    Vec2 pos = c->AnchoredPosition();
    bool changed = !havePrevious_ || !(pos == prevPosition_) || !(cb == prevContent_) || !(vb == prevView_);
    bool first = !havePrevious_;
    havePrevious_ = true;
    // The snapshot is stored before the listeners run, so content moved by a listener is noticed
    // in the next frame. The bounds are compared too, so a resize also counts as a change.
    prevPosition_ = pos;
    prevContent_ = cb;
    prevView_ = vb;
    if (changed && !first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
