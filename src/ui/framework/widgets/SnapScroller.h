// A horizontal list scroller that rests on whole indexes: its position counts items (0 = the first item
// centred), it jumps to an index or scrolls there over a duration with an out-cubic ease, and it tells
// its owner when the position or the selected index changes. The owner lays out only the items near the
// position (a recycling list).
#pragma once

#include <functional>

#include "engine/Component.h"

namespace lexora {

class SnapScroller : public engine::Component {
public:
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

    std::function<void(float)> onPositionChanged;
    std::function<void(int)> onSelectionChanged;

private:
    void SetPosition(float position);
    int Clamp(int index) const;

    int count_ = 0;
    float position_ = 0;
    float from_ = 0;
    int target_ = 0;
    int selected_ = 0;
    float elapsed_ = 0;
    float duration_ = 0;
};

}  // namespace lexora
