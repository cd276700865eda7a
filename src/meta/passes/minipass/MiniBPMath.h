// The arithmetic of the mini pass's views, apart from their tweens: the stretch of the ladder each stage
// row draws, a row's bar and state, the page's bar over the scroll position, the fill the ladder measures,
// the row the page rests on, the checkpoints of its progress climb, and the entry's bar.
#pragma once

#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "meta/passes/minipass/MiniBPConfigs.h"

namespace lexora {

// One row's data: its stretch of the bar (start and end token counts), the threshold in its middle, its
// rewards and its stage.
struct MiniBP_ProgressItemData {
    MiniBP_ProgressItemData() = default;
    MiniBP_ProgressItemData(int start, int mid, int end, PropLocalData free, PropLocalData buy, int stageId)
        : startCount(start), midCount(mid), endCount(end), freeReward(free), buyReward(buy), stage(stageId) {}
    int startCount = 0;
    int midCount = 0;
    int endCount = 0;
    PropLocalData freeReward;
    PropLocalData buyReward;
    int stage = 0;
};

enum class MiniBP_ProgressItemState { InProgress = 0, Complete = 1, Collected = 2, AllCollected = 3 };

// The rows of the stages: stages 1 to n-1 in the ladder, then the final row (stage n, ending at its
// threshold). Adjacent rows meet halfway between two thresholds.
std::vector<MiniBP_ProgressItemData> MiniBPRowData(const std::vector<MiniBPStageReward>& stages);

// A row's bar at t tokens: 0 to 0.5 up to its threshold, 0.5 to 1 after it.
float MiniBPRowBar(const MiniBP_ProgressItemData& row, int tokens);
MiniBP_ProgressItemState MiniBPRowState(int tokens, int midCount, bool freeClaimed, bool paidClaimed);

// The page's bar for a fill height h at scroll position p (0 bottom, 1 top), with content height H,
// view height V and the view-to-bar rate: (h - (H - V) p) / V * rate, clamped to [0, 1].
float MiniBPPageBar(float h, float p, float H, float V, float rate);

// The fill the ladder reaches: rowHeight times the rows' bars in stage order up to and including the first
// below 1, plus the final row's bar when it is above 0.
float MiniBPMeasureFill(const std::vector<float>& rowBars, float finalBar, float rowHeight);

// The index of the row the page rests on; -1 for none (the bottom).
int MiniBPFocusRow(const std::vector<MiniBP_ProgressItemState>& states, bool payed);

// The first checkpoint of the climb from the shown fill S (rows of height h).
int MiniBPFirstCheckpoint(float S, float h);

// The entry's bar at n tokens: 1 at the maximum, else 0.11 at the range's start up to 0.89 before its end.
float MiniBPEntryBar(int n, int maxTokens, int rangeStart, int rangeEnd);

}  // namespace lexora
