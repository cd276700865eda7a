// A horizontal list scroller that rests on whole indexes: its position counts items (0 = the first item
// centred), it jumps to an index or scrolls there over a duration with an out-cubic ease, and it tells
// its owner when the position or the selected index changes. The owner lays out only the items near the
// position (a recycling list). A finger dragged across it moves the position with the finger (one item
// per `itemSize` local units) and, on release, it snaps to the nearest index.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

namespace lexora {

class SnapScroller : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Local units a drag moves per item; 0 takes the scroller's own width.
    float itemSize = 0;
    // Seconds of the snap to the nearest index after a drag.
    float snapDuration = 0.3f;

    void SetTotalCount(int count);
    int TotalCount() const { return count_; }
    float Position() const { return position_; }
    int SelectedIndex() const { return selected_; }
    bool Scrolling() const { return duration_ > 0; }
    // Rests on the index at once; scrolls to it over the duration (seconds). Indexes are clamped.
    void JumpTo(int index);
    void ScrollTo(int index, float duration);
    // Advances a running scroll by the seconds (the frame's Update does it with the frame time).
    void Step(float seconds);
    void Update() override;

    bool Dragging() const { return dragging_; }
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // A drag of the local distance (positive to the right, which brings earlier items in).
    void DragBy(float localDistance);

    std::function<void(float)> onPositionChanged;
    std::function<void(int)> onSelectionChanged;
    // Told true when a drag begins and false when it ends.
    std::function<void(bool)> onDragChanged;

private:
    void SetPosition(float position);
    int Clamp(int index) const;
    float ItemSize() const;
    float LocalX(engine::Vec2 screen, const engine::PointerEventData& e) const;

    int count_ = 0;
    float position_ = 0;
    float from_ = 0;
    int target_ = 0;
    int selected_ = 0;
    float elapsed_ = 0;
    float duration_ = 0;
    bool dragging_ = false;
};

}  // namespace lexora
