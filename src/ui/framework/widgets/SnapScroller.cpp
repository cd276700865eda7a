#include "ui/framework/widgets/SnapScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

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

}  // namespace lexora
