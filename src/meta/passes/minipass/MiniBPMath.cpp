/*
 * Pure functions turn stage thresholds, token totals and claim flags into row stretches, bar fills
 * and states. Row data comes first: its start, mid and end feed the row bar, and those bars add up
 * to the ladder's fill, from which the page bar follows. No state is kept between calls.
 */
#include "meta/passes/minipass/MiniBPMath.h"

#include <algorithm>
#include <cmath>

namespace lexora {

std::vector<MiniBP_ProgressItemData> MiniBPRowData(const std::vector<MiniBPStageReward>& stages) {
    std::vector<MiniBP_ProgressItemData> rows;
    const size_t n = stages.size();
    for (size_t k = 0; k < n; ++k) {
        const int t = stages[k].TokenNeed;
        // Neighbours compute the same halved difference, so integer rounding leaves no gap:
        // thresholds 10, 20, 35 give rows 0-10-15, 15-20-27 and 27-35-35.
        const int start = k == 0 ? 0 : stages[k - 1].TokenNeed + (t - stages[k - 1].TokenNeed) / 2;
        const int end = k + 1 < n ? t + (stages[k + 1].TokenNeed - t) / 2 : t;
        rows.emplace_back(start, t, end, stages[k].BasicReward, stages[k].PayReward, stages[k].StageId);
    }
    return rows;
}

float MiniBPRowBar(const MiniBP_ProgressItemData& row, int t) {
    const int s = row.startCount, m = row.midCount, e = row.endCount;
    // Tested first because the final row has end equal to mid; the second-half division by e - m
    // is then never reached with zero.
    if (t >= e && t >= m) return 1.0f;
    if (s <= t && t < m) return static_cast<float>(t - s) * 0.5f / static_cast<float>(m - s);
    if (m <= t && t < e) return 0.5f + static_cast<float>(t - m) * 0.5f / static_cast<float>(e - m);
    return 0.0f;
}

MiniBP_ProgressItemState MiniBPRowState(int tokens, int midCount, bool freeClaimed, bool paidClaimed) {
    if (tokens < midCount) return MiniBP_ProgressItemState::InProgress;
    if (paidClaimed) return MiniBP_ProgressItemState::AllCollected;
    if (freeClaimed) return MiniBP_ProgressItemState::Collected;
    return MiniBP_ProgressItemState::Complete;
}

float MiniBPPageBar(float h, float p, float H, float V, float rate) {
    if (V <= 0) return 0.0f;
    return std::clamp((h - (H - V) * p) / V * rate, 0.0f, 1.0f);
}

float MiniBPMeasureFill(const std::vector<float>& rowBars, float finalBar, float rowHeight) {
    float sum = 0;
    for (float bar : rowBars) {
        sum += bar;
        if (bar < 1.0f) break;
    }
    float fill = rowHeight * sum;
    if (finalBar > 0) fill += rowHeight * finalBar;
    return fill;
}

int MiniBPFocusRow(const std::vector<MiniBP_ProgressItemState>& states, bool payed) {
    using S = MiniBP_ProgressItemState;
    const int n = static_cast<int>(states.size());
    for (int i = 0; i < n; ++i) {
        if (states[i] == S::Complete || (payed && states[i] == S::Collected)) return i;
    }
    // With nothing left to claim, the page rests on the last row this player has finished, which
    // without the paid track means the free reward alone.
    const S last = payed ? S::AllCollected : S::Collected;
    for (int i = n - 1; i >= 0; --i) {
        if (states[i] == last) return i;
    }
    return -1;
}

int MiniBPFirstCheckpoint(float S, float h) {
    const int half = static_cast<int>(h / 2);
    if (S < h / 2) return half;
    // The result lies above S, at a row's middle: with h 100, S 30 gives 50, S 50 gives 150 and S
    // 170 gives 250.
    return half + static_cast<int>((S - h / 2) / h + 1) * static_cast<int>(h);
}

float MiniBPEntryBar(int n, int maxTokens, int rangeStart, int rangeEnd) {
    if (n >= maxTokens) return 1.0f;
    if (rangeEnd == rangeStart) return 0.11f;
    // Halfway through a range, such as 15 in 10 to 20, gives 0.5 * 0.78 + 0.11 = 0.5.
    return static_cast<float>(n - rangeStart) / static_cast<float>(rangeEnd - rangeStart) * 0.78f + 0.11f;
}

}  // namespace lexora
