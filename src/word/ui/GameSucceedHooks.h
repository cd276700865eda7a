// What the level-complete view asks of the features whose results it settles after a won level: the
// championship and its crowns, the prop-consume task, the treasure chest, achievements, butterflies,
// the portrait event, the mini pass, mining, the tile activity, the festival, the card collection and
// the adverts. Each feature fills its slots from its Register function; an empty slot is a feature that
// is not part of the game: its checks answer no, its counts are 0, its actions do nothing and its
// routines end at once, so the view always runs to its end. Questions the play page asks as well
// (championship running, the level's collectibles, the daily day, the butterfly's state) are asked
// through PlayPageHooks and WordGameHooks.
//
// Entries are nodes of the view's template, handed to the feature, which puts its own component on its
// node and finds it there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace lexora {

class UiGameSucceed;

struct GameSucceedHooks {
    using Check = std::function<bool()>;
    using EntryAction = std::function<void(engine::GameObject* entry)>;

    // Features whose own views read the view's settle state (the cocoon counters, the treasure chest)
    // link them to it when it is made.
    std::vector<std::function<void(UiGameSucceed& view)>> viewCreated;

    struct Championship {
        // The championship exists and its unlock level is reached; the player joined the running one;
        // an ended one has a reward to claim.
        Check systemOpened;
        Check joined;
        Check unclaimedReward;
        // The score shown for the level just played becomes 0.
        std::function<void()> resetCurrentLevelScore;
        EntryAction refreshEntry;
        // The server allows the rank list for this app version.
        Check canOpenRankList;
        // The crown season: its id and the player's crown level; the small crown picture; a new
        // instance of the large crown (its child "Image" holds the picture).
        struct SeasonCrown {
            int seasonId = 0;
            int crownLevel = 0;
        };
        std::function<std::optional<SeasonCrown>()> seasonCrown;
        std::function<std::shared_ptr<engine::Sprite>(int season, int crownLevel)> smallCrownIcon;
        std::function<engine::GameObject*(int season, int crownLevel)> crownIcon;
    } championship;

    struct PropTask {
        // The current goal is reached; the task's button shows.
        Check taskComplete;
        Check buttonShown;
        // The task's page is handing out its award through the reward page (read and write).
        Check receivingAward;
        std::function<void(bool)> setReceivingAward;
    } propTask;

    struct TreasureChest {
        // The won level brought the chest a reward, or a new chest waits for its description window.
        Check rewardDue;
        // The chest is in its open state.
        Check open;
        // Refreshes the chest's entry as seen from the level-complete view (the state first when asked).
        std::function<void(engine::GameObject* chest, bool needRefreshConfig)> refresh;
        // The chest's own settlement after a new main level, and the flight of a new reward into its
        // slider; the skip button's end state.
        std::function<engine::Routine()> settle;
        std::function<engine::Routine()> flyNewRewardToSlider;
        std::function<void()> settleAtOnce;
    } treasureChest;

    struct Achievements {
        Check successStartUp;
        // A new task prompt is pending; a reward waits to be claimed.
        Check newTaskPrompt;
        Check unclaimedReward;
        // Opens the tasks that became due.
        std::function<void()> openNewTasks;
        // The master achievements of level counts and of levels have rewards to pay; pays them over the
        // page, each with its badge page, and ends when they are paid.
        Check masterTimesRewardDue;
        Check masterLevelRewardDue;
        std::function<engine::Routine(const std::string& page)> payMasterRewards;
        // The achievement entry of the view: refreshed; its completion mark.
        EntryAction refreshEntry;
        std::function<void(engine::GameObject* entry, bool shown)> completeFlag;
        // A task completed since the list was last cleared has a time-limited reward to claim; clears it.
        Check newTimeLimitedTaskDone;
        std::function<void()> clearNewTasks;
        // The medal list that refreshes its cell and closes itself, calling back when it has.
        std::function<PageParam(std::function<void(bool)> onRefreshed)> medalListParams;
        // Ten medals flying from one object to another; begin and complete run at the flight's ends.
        std::function<void(engine::GameObject* from, engine::GameObject* to, std::function<void()> begin,
                           std::function<void()> complete)>
            flyMedals;
    } achievements;

    struct Butterfly {
        // An active butterfly scene exists and is active; it can hatch; it has hatched already.
        Check activeScene;
        Check canHatch;
        Check alreadyHatched;
        // The activity last announced, and the scheduler's current one (none without one).
        std::function<int()> announcedActivityId;
        std::function<void(int)> setAnnouncedActivityId;
        std::function<std::optional<int>()> currentActivityId;
        // Whether the butterfly's own pop-up shows instead of the view's announcement.
        std::function<void(bool)> setShowPop;
        // The level earned cocoons; the cocoon counters' flight has ended (cleared before it starts).
        Check gotCocoon;
        Check cocoonFlightDone;
        std::function<void()> clearCocoonFlightDone;
        // Shows the entry with its counts (animated or not; isRefresh as the butterfly event says).
        std::function<void(engine::GameObject* entry, bool animated, bool isRefresh)> refreshEntry;
    } butterfly;

    struct Portrait {
        Check unlocked;
        // The event's pop-ups are due; clears the flag and saves the event's archive.
        Check needPopups;
        std::function<void()> clearPopups;
        // The level's acorns are to fly into the entry (open, unlocked, the level carries acorns, no
        // wait running, the case not complete).
        Check flyCollectItems;
        // The collect-finish tutorial is due (it opens on E_CollectItemAnimFinish).
        Check collectFinishGuideDue;
        std::function<int()> acorns;
        // Adds acorns once per archive.
        std::function<void(int)> addAcornsOnce;
        std::function<void(engine::GameObject* entry, bool immediately)> refreshEntry;
        EntryAction beginRefreshEntry;
        std::function<void(engine::GameObject* entry, bool shown)> showEntryEffect;
    } portrait;

    struct MiniPass {
        Check opening;
        std::function<int()> activityId;
        // Rewards of the tokens held are still to collect.
        Check uncollectedRewards;
        // The level's shells are to fly into the entry; the paid track is bought.
        Check flyCollectItems;
        Check paid;
        std::function<void(engine::GameObject* entry, bool immediately, bool showOldData)> refreshEntry;
        // The pass's token picture for shells while it is open or settling and its pictures are loaded.
        std::function<std::shared_ptr<engine::Sprite>()> collectItemSprite;
        // The parameter of "UIMiniBP" opened for the first time.
        std::function<PageParam()> firstOpenParams;
    } miniPass;

    struct Mining {
        Check running;
        // The start pop-up is due for the first time; gives the start lollipops (count and report).
        Check firstOpening;
        std::function<void(int count)> giveStartLollipops;
        EntryAction settleEntry;
        EntryAction refreshEntry;
    } mining;

    struct Tile {
        Check canJoin;
        Check canShowEntrance;
        Check canGuideClickEntrance;
        Check anotherNewActivity;
        std::function<int()> curLevelIndex;
        std::function<int()> closeGuideLevelIndex;
        // 3 the 3D tile game, 4 the block puzzle, 5 the jam puzzle; others the plain tile game.
        std::function<int()> playMode;
        // The entrance's count-down and red point.
        EntryAction refreshEntrance;
        // The parameter of the entrance tutorial, highlighting the entrance.
        std::function<PageParam(engine::GameObject* entrance)> guideParams;
    } tile;

    struct Festival {
        Check joinedAndNotEnd;
        Check canJoin;
        Check joinedAndNotSettled;
        // Word levels won during the festival: count one more; how many.
        std::function<void()> recordAccomplishedLevel;
        std::function<int()> accomplishedLevels;
        std::function<void()> join;
        EntryAction refreshEntrance;
        std::function<engine::Routine(engine::GameObject* entrance)> animSlider;
        std::function<PageParam(engine::GameObject* entrance)> guideParams;
        EntryAction guideStepOne;
    } festival;

    struct CollectionEvent {
        Check opening;
        EntryAction refreshEntry;
    } collectionEvent;

    struct Adverts {
        // The level-complete video may be offered; the coins it grants; one display counted.
        Check levelFinishVideo;
        std::function<int()> levelFinishVideoGold;
        std::function<void()> countLevelFinishVideoButton;
        std::function<void(AdAddress)> showRewardVideo;
        EntryAction refreshTVIcon;
    } adverts;

    // The player's head; the wheel's entry.
    EntryAction refreshHead;
    EntryAction refreshWheel;

    static GameSucceedHooks& Current();
};

}  // namespace lexora
