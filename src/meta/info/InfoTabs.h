// The info page's tab rules apart from its widgets: which tab opens first and where the separators
// between the tabs stand.
#pragma once

#include <vector>

namespace lexora::infotabs {

// One offered tab as the first-tab rule sees it, in row order.
struct Candidate {
    bool alwaysOpen = false;
    bool running = false;  // unlocked and its feature runs
    int privateShow = 0;
};
// The running tab with the lowest PrivateShow (row order among equal values); else the first always
// shown tab; else -1.
int ChooseFirstTab(const std::vector<Candidate>& offered);

// A tab of the row, sorted by index: its local x and its width.
struct TabRect {
    float x = 0;
    float width = 0;
};
struct Separators {
    std::vector<float> x;  // separator i sits right of tab i
    // For each tab, the separator on its left and on its right (-1: none).
    std::vector<int> left, right;
};
// n tabs: n - 1 separators (none for one tab or none), separator i at tab i's x plus half the row's
// spacing plus half tab i's width; the first tab has none on its left, the last none on its right.
Separators LayOutSeparators(const std::vector<TabRect>& tabs, float spacing);

}  // namespace lexora::infotabs
