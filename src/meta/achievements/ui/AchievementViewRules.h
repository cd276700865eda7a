// The small decisions of the medal mission views, kept apart from their widgets: how many stage bars a
// task shows, which stages may be doubled, where a claim was made from, when the entry button shows, the
// entry's percent, and the list page's layout around the advert banner.
#pragma once

#include <string>
#include <vector>

#include "meta/achievements/AchivimentManager.h"

namespace lexora::achievement_view {

// Only three stage slots exist: a task of more stages shows (and claims) its first three; an endless
// task shows one.
constexpr int kStageSlots = 3;
int ShownStageCount(bool endless, int totalStage);
// One widened bar without a stage marker: an endless task or a task of exactly one stage.
bool WidenedBar(bool endless, int totalStage);

// Stages 0 and 1 offer doubling by a video when the advert row allows it; later stages never do.
bool CanDouble(int stage, bool rewardsDoubleAllowed);

// The report's claim source "Achievement_<id>_<stage + 1>".
std::string ClaimSourceText(int taskId, int stage);

// Where the list was opened from: the home page is "login", anything else "Inter_level", the play page
// "GameMenu", and the level-complete view "Inter_level" over any page (the last rule that applies wins).
AchivClaimAddress ClaimSource(const std::string& currentFullPage, bool inGameSucceed);
const char* ClaimAddressName(AchivClaimAddress address);

// The entry button shows a mission only while the feature may show, the guide has been seen (2) and the
// newest timed mission is a real one (not 0, none, nor 1, the login task).
bool EntryShows(bool showAchiviment, int guideValue, int newestMissionId);
// A progress ratio as the entry's percent: cut to an integer, at most 100.
int EntryPercent(float ratio);

// The list page's layout for the banner: the offset below the content (180 with a banner, 30 without,
// 212 more on a notched screen), and the heights the mission view and the play button take in the room
// left.
float BannerOffset(bool canShowBanner, bool notchedScreen);
struct ListLayout {
    float viewHeight = 0;  // the scroll view's and the viewport's height
    float buttonY = 0;     // the play button's anchored y
};
// room = page height - offset - top - banner - play button; a content taller than the room is cut to the
// room less 40 with the button at -10, a shorter one keeps its height and the button is centred in the
// space left below it, 30 units higher.
ListLayout LayoutFor(float pageHeight, float offset, float topHeight, float bannerHeight, float buttonHeight, float contentHeight);

// The list pages' one-second tick, on the frame time once the manager has started: true when a second has
// gathered (and the count restarts).
bool GatherSecond(float& interval, float deltaTime);

// The older achievement list page's rebuild: the tasks to show in order (login and invisible tasks left
// out), which of them reuse a cell, and the cells whose tasks left.
struct ListTask {
    int id = 0;
    bool login = false;
    bool visible = true;
};
struct ListPlan {
    std::vector<int> order;       // the task ids shown, in the manager's order
    std::vector<int> reused;      // of those, the ones that already had a cell
    std::vector<int> created;     // the ones that get a new cell
    std::vector<int> removed;     // cells whose task is no longer listed
};
ListPlan PlanList(const std::vector<ListTask>& tasks, const std::vector<int>& cellTasks);
// The ids a guide-mode check appends, in order: not expired, not already shown, visible.
struct NewTask {
    int id = 0;
    bool expired = false;  // its countdown is exactly zero while unfinished
    bool visible = true;
};
std::vector<int> PlanGuideAppends(const std::vector<NewTask>& opened, const std::vector<int>& cellTasks);

}  // namespace lexora::achievement_view
