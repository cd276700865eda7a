// The rules the championship and season pages draw by, kept apart from the views: where the ranking
// scrolls when it opens, when the own row is pinned, which badge a place shows, when the home entry
// shows, what the crown slider shows, how a crown gain steps up the crown track, and when a crown cell
// announces that it reached the middle.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexora::champpages {

// The ranking's vertical scroll position (1 = top) that brings the own row into view: with H the
// content's height, h the scroll view's and y the row's vertical position in the content,
// clamp((H - |y| - 0.75 h) / (H - h), 0, 1). Content that fits the view stays at the top.
float ScrollPerfectPos(float contentHeight, float viewHeight, float rowY);

// Where a pinned copy of the own row rests: at the top edge (upPosY) or the bottom edge (downPosY) of
// the viewport, in the viewport's space (its top at 0, y up).
struct HoverParams {
    float upPosY = 0;
    float downPosY = 0;
};
HoverParams InitHoverParam(float rowHeight, float rowPivotY, float viewHeight);

enum class PinSide { None, Top, Bottom };
// Below downPosY the copy is pinned at the bottom, above upPosY at the top, otherwise not at all; a
// chosen index of 0 (no own row) pins nothing.
PinSide PinOf(int chosenIndex, float rowY, const HoverParams& params);

// The badge child a place shows (place - 1), or -1: only places 1 to the number of badge children.
int BadgeChild(int rank, int badgeChildren);

// What the championship entry shows.
struct EntryInputs {
    bool systemOpened = false;
    bool onProgressing = false;
    bool showChampion = false;
    bool inRoom = false;
    bool rewardUnclaimed = false;
    bool rewardClaimed = false;
    long long holdSeconds = 0;  // seconds until the entry's hold after the end runs out
};
struct EntryLook {
    bool shown = false;
    bool countDown = false;
    bool rank = false;
};
EntryLook EntryLookOf(const EntryInputs& in);

// The state text of a season: 70222 coming soon, 70223 running, 70224 ended or completed.
int SeasonStateText(int state);

// The season list's vertical position that shows the current season's cell: 1 - (|y| - h/2) / (H - V),
// clamped to 0..1 (y the cell's position, h its height, H the list's height, V the viewport's); a list
// that fits the viewport stays at the top.
float SeasonListPos(float cellY, float cellHeight, float listHeight, float viewHeight);

// The crown slider in percent while the crown track moves: the points between the shown level's
// threshold and the next one's, grown towards full on the way to lower crowns and emptied on the way
// to higher ones (position - shownLevel). At the top level (no next threshold above the current one)
// the slider is full.
int CrownSliderPercent(int points, int curThreshold, int nextThreshold, float position, int shownLevel);

// One slider fill of a crown gain: the slider runs to value out of total at the level; filled moves the
// track one level up (to level + 1); hideSlider ends at the top level.
struct CrownGainStep {
    int level = 0;
    int value = 0;
    int total = 0;
    bool filled = false;
    bool moveUp = false;
    bool hideSlider = false;
};
// The steps from the old level upwards, for the season's points: one per filled slider, stopping at the
// first slider that does not fill or at the top level. thresholdOf gives a level's points.
std::vector<CrownGainStep> CrownGainSteps(int points, int oldLevel, int maxLevel, const std::function<int(int)>& thresholdOf);

// The point number's count-up time of a crown gain (see the crown show component).
float CrownGainCountTime(int points, int newLevel, int maxLevel, int levelDiff, bool oldLevelIsTop, float sliderTime,
                         int newLevelThreshold);

// A crown cell reaching the middle of the track: from below (last in (0.3, 0.5), now at least 0.5) or
// from above (last above 0.5, now in (0.3, 0.5]).
bool CrossesMiddle(float last, float now);
// The announcement rule: a crossing of a cell whose index differs from the last one announced; the
// last announced index is updated when it announces.
bool ShouldAnnounce(float last, float now, int index, int& lastAnnounced);

// The name a ranking row draws for another player: "Player" for an empty name or one equal to the
// player's id (the id is never shown), else the name.
std::string OtherRowName(const std::string& uuid, const std::string& name);
// The own row's name: "YOU" while the player has no name of their own (empty, or the id), else the name.
std::string OwnRowName(const std::string& uuid, const std::string& localName);

}  // namespace lexora::champpages
