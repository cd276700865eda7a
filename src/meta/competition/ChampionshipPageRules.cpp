/*
 * Turns measurements and state passed in by the caller into scroll positions, pin sides, slider
 * values and display names. The functions keep no state of their own; ShouldAnnounce updates a
 * variable the caller owns. List positions run downward as negative y, and scroll position 1 is
 * the top of a list, 0 the bottom.
 */
#include "meta/competition/ChampionshipPageRules.h"

#include <algorithm>
#include <cmath>

namespace lexora::champpages {

float ScrollPerfectPos(float contentHeight, float viewHeight, float rowY) {
    const float hidden = contentHeight - viewHeight;
    if (hidden <= 0) return 1;
    // Puts the row a quarter of the view below its top. Content 2000, view 800 and rowY -600 give
    // 800 / 1200 = 0.67, which scrolls 400 and leaves the row at 200.
    return std::clamp((contentHeight - std::fabs(rowY) - 0.75f * viewHeight) / hidden, 0.0f, 1.0f);
}

// The limits are the row positions that just touch the view's edges: height 100, pivot 0.5 and
// view 800 give -50 and -750.
HoverParams InitHoverParam(float rowHeight, float rowPivotY, float viewHeight) {
    return {-(rowHeight * (1 - rowPivotY)), rowHeight * rowPivotY - viewHeight};
}

PinSide PinOf(int chosenIndex, float rowY, const HoverParams& params) {
    // The first row, index 0, is never pinned, nor is a negative index.
    if (chosenIndex <= 0) return PinSide::None;
    if (rowY < params.downPosY) return PinSide::Bottom;
    if (rowY > params.upPosY) return PinSide::Top;
    return PinSide::None;
}

int BadgeChild(int rank, int badgeChildren) { return rank >= 1 && rank <= badgeChildren ? rank - 1 : -1; }

EntryLook EntryLookOf(const EntryInputs& in) {
    EntryLook look;
    if (!in.systemOpened) return look;
    if (in.onProgressing) {
        if (!in.showChampion) return look;
        look.shown = look.countDown = true;
        look.rank = in.inRoom;
        return look;
    }
    // After the running phase the entry needs both a reward, claimed or not, and at least one
    // second of hold time.
    if ((in.rewardUnclaimed || in.rewardClaimed) && in.holdSeconds >= 1) look.shown = look.countDown = look.rank = true;
    return look;
}

int SeasonStateText(int state) { return 70222 + std::clamp(state, 0, 2); }

float SeasonListPos(float cellY, float cellHeight, float listHeight, float viewHeight) {
    const float hidden = listHeight - viewHeight;
    if (hidden <= 0) return 1;
    // Subtracting half the height assumes a centred pivot and aligns the cell's top edge with the
    // view's.
    return std::clamp(1 - (std::fabs(cellY) - cellHeight / 2) / hidden, 0.0f, 1.0f);
}

int CrownSliderPercent(int points, int curThreshold, int nextThreshold, float position, int shownLevel) {
    // The top level has no next threshold above the current one: the slider is full there.
    int p = nextThreshold > curThreshold
                ? static_cast<int>(static_cast<double>(points - curThreshold) / (nextThreshold - curThreshold) * 100)
                : 100;
    p = std::clamp(p, 0, 100);
    // The distance from the shown level shifts the fill: at 50 percent, half a level below gives
    // 75 and half a level above gives 25; a full level away gives 100 or 0.
    const float d = position - static_cast<float>(shownLevel);
    if (d < 0) {
        p += static_cast<int>(std::min(std::fabs(d), 1.0f) * static_cast<float>(100 - p));
    } else {
        p = static_cast<int>((1 - std::min(d, 1.0f)) * static_cast<float>(p));
    }
    return std::clamp(p, 0, 100);
}

// One step per level touched. With thresholds 0, 100, 300, maxLevel 2 and 150 points from level 0,
// the steps are 100 of 100, then 50 of 200. Starting at the top level gives no steps.
std::vector<CrownGainStep> CrownGainSteps(int points, int oldLevel, int maxLevel, const std::function<int(int)>& thresholdOf) {
    std::vector<CrownGainStep> steps;
    for (int level = std::max(oldLevel, 0); level < maxLevel; ++level) {
        CrownGainStep step;
        step.level = level;
        const int cur = thresholdOf(level);
        step.total = thresholdOf(level + 1) - cur;
        step.value = std::min(points - cur, step.total);
        step.filled = step.value >= step.total;
        if (step.filled) {
            step.moveUp = true;
            step.hideSlider = level + 1 >= maxLevel;
        }
        steps.push_back(step);
        if (!step.filled || step.hideSlider) break;
    }
    return steps;
}

float CrownGainCountTime(int points, int newLevel, int maxLevel, int levelDiff, bool oldLevelIsTop, float sliderTime,
                         int newLevelThreshold) {
    if (oldLevelIsTop) return 1;
    const float diff = static_cast<float>(levelDiff);
    if (newLevel >= maxLevel) return (sliderTime + 0.1f) * diff;
    // f adds one partial fill on the new level. With sliderTime 0.5 and one level gained, that
    // makes 1.1 s instead of 0.5, counting a 0.1 s gap between fills.
    const float f = points > newLevelThreshold ? 1.0f : 0.0f;
    return sliderTime * (diff + f) + 0.1f * (diff - 1 + f);
}

// A last value of exactly 0.5 matches neither side, so resting on the middle does not count again.
// Jumping from 0.6 to 0.2 does not count either.
bool CrossesMiddle(float last, float now) {
    const bool fromBelow = last > 0.3f && last < 0.5f && now >= 0.5f;
    const bool fromAbove = last > 0.5f && now > 0.3f && now <= 0.5f;
    return fromBelow || fromAbove;
}

bool ShouldAnnounce(float last, float now, int index, int& lastAnnounced) {
    if (!CrossesMiddle(last, now) || index == lastAnnounced) return false;
    // Stored only on an announcement, so swinging back and forth over the same index stays silent.
    lastAnnounced = index;
    return true;
}

std::string OtherRowName(const std::string& uuid, const std::string& name) {
    // A name equal to the uuid counts as unset, which keeps the raw id off the list.
    if (name.empty() || name == uuid) return "Player";
    return name;
}

std::string OwnRowName(const std::string& uuid, const std::string& localName) {
    if (localName.empty() || localName == uuid) return "YOU";
    return localName;
}

}  // namespace lexora::champpages
