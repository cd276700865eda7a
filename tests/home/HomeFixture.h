// The home page on the packaged data: a fresh engine over the built assets, the data manager started,
// the packaged UI root (page manager and top bar) and stub pages for the features' pop-ups, which the
// test adds with their priorities. Fake features answer the home page's questions through their
// interfaces (installed by the test); a page that begins to open runs the marker the test gave it (as the
// feature's page records that it was shown).
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "support/PackagedDataFixture.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/activities/ActivityManager.h"
#include "events/butterfly/ButterflyOpenConfig.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "events/luckyclimb/LuckyClimbApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/passes/PassesApi.h"
#include "meta/profile/ProfileApi.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "word/WordGameApi.h"
#include "home/UIHomePage.h"
#include "home/UiMain.h"
#include "platform/Reachability.h"
#include "support/EngineFixture.h"
#include "support/PageStubs.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/WidgetComponents.h"
#include "main/FeatureRegistration.h"

namespace lexora::testing {

// A queued request as the tests compare it.
struct Queued {
    std::string page;
    int priority;
    // Both fields take part, so a queue compared with an expected list has to match in page names,
    // priorities and order.
    bool operator==(const Queued&) const = default;
};

// GoogleTest finds this operator by argument lookup and prints a failed queue comparison with it:
// page "UIShop" with priority 5 reads UIShop@5 instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Queued& q) { return os << q.page << "@" << q.priority; }

// The constructor leaves the page manager started but no page asked for, so a test can install
// fakes, add stub pages and fill onOpen before it calls OpenHome() or OpenedHome().
class HomeTest : public EngineTest {
protected:
    HomeTest() {
        // Set before Restart(), so that the engine started there already uses the built assets.
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        // The one reset and the features wired again over the new engine.
        RegisterFeatures();
        // The component classes are registered before the UI root is instantiated, since the
        // lookup of PageManager on that root below depends on them.
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        DataManager::Instance()->Init();
        stubs = std::make_unique<PageStubs>(false);
        root = ResourcesManager::Instance()->Instantiate("UI/Root/UIRoot", nullptr, false);
        manager = root->GetComponent<PageManager>();
        manager->Init();
        // Asked for only after Init(). The cast gives null when the top bar is of another class,
        // so a test that uses bar relies on the packaged root having a UiMain.
        bar = dynamic_cast<UiMain*>(manager->GetUiMain());
        // Kept in a member because the destructor must hand the same callback to
        // RemoveEventListener. It captures this, so it must not stay registered longer than the
        // fixture lives.
        markers = Callback<std::string, PageBase*>::Make([this](const std::string& name, PageBase*) {
            // The map is searched at each event, so a test may add or replace a marker at any time
            // before the page opens. Using find() rather than operator[] keeps pages without a
            // marker from gaining an empty function, whose call would throw.
            if (auto it = onOpen.find(name); it != onOpen.end()) it->second();
        });
        EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, markers);
    }
    ~HomeTest() override {
        // The order matters: first the listener that points into this fixture goes, then the stub
        // pages, and the engine last, because the steps before it still work with objects that
        // live in it.
        EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, markers);
        stubs.reset();
        engine_.reset();
    }

    PlayerData& Player() { return *DataManager::Player; }
    DataManager& Archive() { return *DataManager::Instance(); }

    // Only asks for the page; it need not have finished opening on return. The result is null if
    // no page comes back or if it is not a UIHomePage.
    UIHomePage* OpenHome(PageParam param = {}) {
        return dynamic_cast<UIHomePage*>(manager->OpenUI("UIHomePage", std::move(param)));
    }
    // Opens the home page and runs frames until it has opened.
    UIHomePage* OpenedHome(PageParam param = {}) {
        UIHomePage* home = OpenHome(std::move(param));
        // Waits at most 120 frames, and not at all for a null page, so a page that never opens
        // fails the check below instead of hanging the test.
        for (int i = 0; i < 120 && home && !home->isOpened; ++i) Frames(1);
        // This check does not stop the test, so the pointer returned may still be null or belong
        // to a page that has not opened.
        EXPECT_TRUE(home && home->isOpened);
        return home;
    }
    // The requests queued for the home page, in queue order.
    std::vector<Queued> Queue() const {
        std::vector<Queued> out;
        // Requests are grouped under the page they wait for. With no group for the home page the
        // result is an empty list, the same as for a group whose list is empty.
        if (const PageManager::Task* task = manager->QueuedTasks().Find("UIHomePage")) {
            for (const auto& t : task->list) out.push_back({t.pageName, t.priority});
        }
        return out;
    }
    // Gives the first request for the page, or null if none waits. The pointer leads into the
    // manager's own queue, so read it before running frames or opening pages that may change that
    // queue.
    const PageManager::OpenTask* QueuedTask(const std::string& page) const {
        if (const PageManager::Task* task = manager->QueuedTasks().Find("UIHomePage")) {
            for (const auto& t : task->list) {
                if (t.pageName == page) return &t;
            }
        }
        return nullptr;
    }
    // How many times the page began to open.
    int OpenedCount(const std::string& page) const {
        int n = 0;
        // Counts what the stubs recorded, so repeated openings add up: a page recorded twice gives
        // 2, and a page the stubs did not record gives 0.
        for (const auto& o : stubs->OpenedPages()) n += o.name == page ? 1 : 0;
        return n;
    }
    // Stub pop-ups for the features' pages, with their configured priorities.
    void Pages(const std::vector<std::pair<std::string, int>>& pages) {
        for (const auto& [name, priority] : pages) stubs->Add(name, false, priority);
    }
    // The server clock synchronised to the virtual clock's time.
    void SyncServerTime() { TimeUtils::UpdateTimeStamp(engine::Clock::UtcNow().ToUnixMilliseconds()); }
    // The scheduler's current butterfly activity: the shipped row (1 or 2) live on the server clock.
    void OpenButterflyRow(int row) {
        // A butterfly kind that is already registered is kept. Only when there is none does this
        // add one that makes a plain IActivity from each row.
        if (!ActivityKinds::Find(ActivityName::Butterfly)) {
            ActivityKinds::Register(ActivityName::Butterfly, ActivityKind::FromRow<ButterflyOpenConfig>(
                                                                 [](const ButterflyOpenConfig&) { return std::make_shared<IActivity>(); }));
        }
        // Row 1 gives noon UTC on 10 January 2026, and any other value gives noon on 25 January.
        // The shipped rows run from 5 to 19 January and from 19 January to 2 February, so each
        // time lies well inside its own row's window.
        const engine::DateTime inside(2026, 1, row == 1 ? 10 : 25, 12, 0, 0, 0, engine::DateTimeKind::Utc);
        // The clock must be set before the scheduler's Init(), which opens the rows that are live
        // at the server time it finds.
        TimeUtils::UpdateTimeStamp(inside.ToUnixMilliseconds());
        ActivityManager::Instance()->Init();
    }

    std::unique_ptr<PageStubs> stubs;
    // The three pointers below are borrowed from the engine's objects and must not be used once
    // the destructor has released the engine.
    engine::GameObject* root = nullptr;
    PageManager* manager = nullptr;
    UiMain* bar = nullptr;
    // Keyed by page name. The function runs while the page begins to open, thus before isOpened is
    // set.
    std::map<std::string, std::function<void()>> onOpen;
    Callback<std::string, PageBase*> markers;
};

// --- Fake features -------------------------------------------------------------------------------------------

struct FakePasses : PassesApi::Absent {
    // Every answer starts as no, so a test switches on just the offers it is about. Questions not
    // overridden here are answered by PassesApi::Absent.
    bool wheelBegin = false, wheelBuy = false;
    bool passInit = false, passBegin = false;
    bool miniOpening = false, miniInSettle = false, miniCanSettle = false;
    int miniActivity = 0;
    int wheelRefreshes = 0, chestRefreshes = 0;
    // Holds the page's countdown callback so that a test can end the countdown by calling it,
    // without letting time pass. It is empty until the entrance has been refreshed once.
    std::function<void()> wheelCountdownEnd;
    void RefreshWheelEntrance(engine::GameObject*, std::function<void()> onEnd) override {
        ++wheelRefreshes;
        // Each refresh replaces the callback, so calling it runs the one from the latest refresh.
        wheelCountdownEnd = std::move(onEnd);
    }
    bool AutoShowBeginPage() override { return wheelBegin; }
    bool AutoShowBuyPage() override { return wheelBuy; }
    bool IsInitSucess() override { return passInit; }
    bool IsShowBeginPage() override { return passBegin; }
    void RefreshTreasureChest(engine::GameObject*, bool, bool, bool) override { ++chestRefreshes; }
    bool MiniPassIsOpening() override { return miniOpening; }
    bool MiniPassIsInSettle() override { return miniInSettle; }
    bool MiniPassIsCanSettle() override { return miniCanSettle; }
    int MiniPassActivityID() override { return miniActivity; }
    // Hands the requested type straight back as the page's parameter: 2 gives {"openType": 2},
    // which lets a test see which type the home page asked for.
    PageParam MiniPassParams(int openType) override { return nlohmann::json{{"openType", openType}}; }
};

struct FakeCompetitions : CompetitionApi::Absent {
    bool showChampion = false, progressing = false, opened = false, unclaimed = false, propTask = false;
    bool weeklyAvailable = false, newWeek = false, finished = false;
    // Answers yes once: the exchange returns the flag and clears it in the same step, so a second
    // question gets no until the test sets propTask again. The other answers here stay as they
    // were set.
    bool CanUIHomeShowUIPropTask() override { return std::exchange(propTask, false); }
    bool IsShowChampion() override { return showChampion; }
    bool IsOnProgressing() override { return progressing; }
    bool IsSystemOpened() override { return opened; }
    bool HaveUnClaimedReward() override { return unclaimed; }
    bool IsWeeklyContestAvailable() override { return weeklyAvailable; }
    bool IsNewWeek() override { return newWeek; }
    bool IsFinished() override { return finished; }
};

struct FakeButterflies : ButterflyApi::Absent {
    bool activeScene = true, available = true, sceneActive = true;
    // Written by SetButterflyActiveId() and read back by ButterflyActiveId(), so an id stored by
    // the home page is what its next question sees.
    int activeId = -1;
    bool HasActiveScene() override { return activeScene; }
    bool IsSystemAvailibleAndUnlock() override { return available; }
    bool ActiveSceneIsActive() override { return sceneActive; }
    int ButterflyActiveId() override { return activeId; }
    void SetButterflyActiveId(int id) override { activeId = id; }
};

struct FakeTile : TileApi::Absent {
    bool canJoin = true, canShow = true, guide = false, newActivity = false, allFinished = false, unclaimed = false;
    // By default the current level, 0, lies below the guide's closing level, 10. A test of that
    // limit sets one or both.
    int mode = 0, level = 0, closeGuide = 10;
    bool CanJoinActivity() override { return canJoin; }
    bool CanShowEntrance() override { return canShow; }
    bool CanGuideClickEntrance() override { return guide; }
    int CurLevelIndex() override { return level; }
    int CloseGuideLevelIndex() override { return closeGuide; }
    bool IsAnotherNewActivity() override { return newActivity; }
    bool AllLevelFinished() override { return allFinished; }
    bool HasUnclaimReward() override { return unclaimed; }
    int PlayMode() override { return mode; }
};

struct FakeFestival : FestivalApi::Absent {
    bool joined = false, canJoin = true;
    // Joining and settling are only counted. JoinGame() does not set joined, so
    // IsJoinedAndNotEnd() keeps its answer until the test changes it.
    int accomplished = 0, joins = 0, settles = 0;
    bool IsJoinedAndNotEnd() override { return joined; }
    bool CanJoin() override { return canJoin; }
    int GetAccomplishLevel() override { return accomplished; }
    void JoinGame() override { ++joins; }
    void SettleAccount() override { ++settles; }
};

struct FakeMining : MiningApi::Absent {
    bool running = true, firstOpen = true;
    // The -1 shows that SetLollipopCount() was not called, which a start value of 0 could not tell
    // from a call with 0.
    int lollipops = -1;
    bool ActivityIsRunning() override { return running; }
    bool FirstOpenActivity() override { return firstOpen; }
    void SetLollipopCount(int count) override { lollipops = count; }
};

struct FakeCards : CardCollectionApi::Absent {
    bool opening = true;
    bool IsOpening() override { return opening; }
};

struct FakeLuckyClimb : LuckyClimbApi::Absent {
    // The four answers are independent; for instance, started may be true while cache is false, so
    // a test sets each one its case needs.
    bool cache = false, started = false, props = false, chips = false;
    bool CheckHasGameStateCache() override { return cache; }
    bool CachedGameStarted() override { return started; }
    bool HasUnclaimedPropRewards() override { return props; }
    bool HasUnclaimedChipsRewards() override { return chips; }
};

struct FakeAchievements : AchievementsApi::Absent {
    bool started = true;
    bool IsSuccessStartUp() override { return started; }
};

struct FakeOnline : AccountApi::Absent {
    bool fbBound = false;
    // Writes are kept in call order and not merged, so two writes to one path leave two entries.
    std::vector<std::pair<std::string, std::string>> userFields;
    bool IsFbHadLogin() override { return fbBound; }
    void UpdateUserRecordField(const std::string& path, const std::string& value) override {
        userFields.emplace_back(path, value);
    }
};

struct FakeShop : ShopApi::Absent {
    int tag = 999;
    bool gift = false, freeTips = false;
    int purchases = 0;
    int GetUserTag() override { return tag; }
    bool IsExistGiftData() override { return gift; }
    bool CanShowFreeTips() override { return freeTips; }
    void PrepareCoinPurchase() override { ++purchases; }
};

struct FakeProfile : ProfileApi::Absent {
    // Empty means there is no progress to report. The id asked for is ignored, so every theme gets
    // the same answer.
    std::optional<ThemeProgress> theme;
    std::optional<ThemeProgress> GetThemeProgress(int) override { return theme; }
};

struct FakeWordGame : WordGameApi::Absent {
    // All calls share one list, so a test can check the order between different kinds of call as
    // well as their number.
    std::vector<std::string> calls;
    void PlayCurrentLevel(bool needOpenMenu, bool needShowRate) override {
        // The text shows both flags: true and false give "play menu", false and true give "play -
        // rate", and both true give "play menu rate".
        calls.push_back(std::string("play ") + (needOpenMenu ? "menu" : "-") + (needShowRate ? " rate" : ""));
    }
    void ResetContinuousLevels() override { calls.push_back("reset levels"); }
    void CountShopClick() override { calls.push_back("shop click"); }
    void ClearInShop() override { calls.push_back("clear in shop"); }
    void ShowInter(int trigger) override { calls.push_back("inter " + std::to_string(trigger)); }
};

}  // namespace lexora::testing
