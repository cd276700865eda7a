#include "ui/framework/widgets/SnapScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

int SnapScroller::Clamp(int index) const { return count_ < 1 ? 0 : std::clamp(index, 0, count_ - 1); }

void SnapScroller::SetTotalCount(int count) {
    count_ = std::max(0, count);
    if (Clamp(target_) != target_ || Clamp(selected_) != selected_) JumpTo(Clamp(target_));
}

void SnapScroller::SetPosition(float position) {
    position_ = position;
    if (onPositionChanged) onPositionChanged(position_);
    const int nearest = Clamp(static_cast<int>(std::lround(position_)));
    if (nearest != selected_) {
        selected_ = nearest;
        if (onSelectionChanged) onSelectionChanged(selected_);
    }
}

void SnapScroller::JumpTo(int index) {
    duration_ = 0;
    target_ = Clamp(index);
    SetPosition(static_cast<float>(target_));
}

void SnapScroller::ScrollTo(int index, float duration) {
    if (duration <= 0) {
        JumpTo(index);
        return;
    }
    target_ = Clamp(index);
    from_ = position_;
    elapsed_ = 0;
    duration_ = duration;
}

void SnapScroller::Step(float seconds) {
    if (duration_ <= 0) return;
    elapsed_ += seconds;
    const float t = std::min(1.0f, elapsed_ / duration_);
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    if (t >= 1) duration_ = 0;
    SetPosition(from_ + (static_cast<float>(target_) - from_) * eased);
}

void SnapScroller::Update() { Step(engine::Time::DeltaTime()); }

float SnapScroller::ItemSize() const {
    if (itemSize > 0) return itemSize;
    const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    return rect && rect->Width() > 0 ? rect->Width() : 1;
}

float SnapScroller::LocalX(engine::Vec2 screen, const engine::PointerEventData& e) const {
    engine::Vec2 local;
    const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, e.pressEventCamera(), &local)) return screen.x;
    return local.x;
}

void SnapScroller::OnBeginDrag(engine::PointerEventData&) {
    if (count_ < 1) return;
    // The finger takes over from a running scroll.
    duration_ = 0;
    dragging_ = true;
    if (onDragChanged) onDragChanged(true);
}

void SnapScroller::OnDrag(engine::PointerEventData& e) {
    if (!dragging_) return;
    DragBy(LocalX(e.position, e) - LocalX(e.position - e.delta, e));
}

void SnapScroller::DragBy(float localDistance) {
    if (count_ < 1) return;
    duration_ = 0;  // the finger wins over a scroll asked meanwhile
    const float last = static_cast<float>(count_ - 1);
    SetPosition(std::clamp(position_ - localDistance / ItemSize(), 0.0f, last));
}

void SnapScroller::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    ScrollTo(static_cast<int>(std::lround(position_)), snapDuration);
    if (onDragChanged) onDragChanged(false);
}

}  // namespace lexora
