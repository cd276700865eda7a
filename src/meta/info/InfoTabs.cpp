/*
 * Works out, on plain values and without shared state, the index of the tab to open and the
 * positions of the separators between tabs.
 */
#include "meta/info/InfoTabs.h"

namespace lexora::infotabs {

int ChooseFirstTab(const std::vector<Candidate>& offered) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(offered.size()); ++i) {
        // Strictly lower only: among equal priorities the earlier row stays chosen.
        if (offered[i].running && (best < 0 || offered[i].privateShow < offered[best].privateShow)) best = i;
    }
    if (best >= 0) return best;
    for (int i = 0; i < static_cast<int>(offered.size()); ++i) {
        if (offered[i].alwaysOpen) return i;
    }
    return -1;
}

Separators LayOutSeparators(const std::vector<TabRect>& tabs, float spacing) {
    Separators out;
    const int n = static_cast<int>(tabs.size());
    out.left.assign(n, -1);
    out.right.assign(n, -1);
    if (n <= 1) return out;
    // With x 100, width 80 and spacing 10 the separator stands at 100 + 5 + 40 = 145, half a gap
    // past the right edge of a tab centred on x.
    for (int i = 0; i + 1 < n; ++i) out.x.push_back(tabs[i].x + spacing / 2 + tabs[i].width / 2);
    for (int k = 0; k < n; ++k) {
        if (k > 0) out.left[k] = k - 1;
        if (k < n - 1) out.right[k] = k;
    }
    return out;
}

}  // namespace lexora::infotabs
