// The activity scheduler over the shipped open-configuration tables, with activity kinds made here: the
// notifications a walk of the server clock gives, the settle phases, the tile activity's weekly window,
// re-initialisation on new configuration, and the listener lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PackagedDataFixture.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "app/startup/StartupTasks.h"
#include "engine/DateTimeFormat.h"
#include "framework/activities/ActivityManager.h"
#include "events/butterfly/ButterflyOpenConfig.h"
#include "events/cards/CollectionEventOpenConfig.h"
#include "events/festival/FestivalOpenConfig.h"
#include "events/luckyclimb/MtLuckOpenConfig.h"
#include "events/mining/MiningOpenConfig.h"
#include "events/portrait/PortraitOpenConfig.h"
#include "meta/passes/minipass/MiniBPOpenConfig.h"

namespace lexora::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The game's kinds, by number.
const std::vector<ActivityName> kKinds = {
    ActivityName::Butterfly,  ActivityName::TileGame, ActivityName::Festival,        ActivityName::MiniBP,
    ActivityName::MiningGame, ActivityName::Portrait, ActivityName::CollectionEvent, ActivityName::MtLuckEvent,
};

DateTime At(int month, int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2026, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

// An activity object of a kind made by the test: the id of the row it was made from (the tile
// activity's: its weekly number).
class TestActivity : public IActivity {
public:
    explicit TestActivity(int32_t id) : id(id) {}
    int32_t id;
};

const char* StateName(ActiveType type) {
    switch (type) {
        case ActiveType::Opening: return "Opening";
        case ActiveType::Settle: return "Settle";
        case ActiveType::OpenByReActive: return "OpenByReActive";
        default: return "None";
    }
}

class SchedulerTest : public PackagedDataTest {
protected:
    SchedulerTest() {
        RegisterKinds();
        for (ActivityName name : kKinds) Listen(name);
    }

    ActivityManager& Scheduler() { return *ActivityManager::Instance(); }

    // Every kind, each from its own row class and with its feature's rule; the tile activity numbers its
    // weeks.
    void RegisterKinds() {
        auto kind = [](auto rowType, auto idOf) {
            using Row = decltype(rowType);
            return ActivityKind::FromRow<Row>([idOf](const Row& row) { return std::make_shared<TestActivity>(idOf(row)); });
        };
        ActivityKinds::Register(ActivityName::Butterfly, kind(ButterflyOpenConfig(), [](auto& r) { return r.id; }));
        ActivityKind pass = kind(MiniBPOpenConfig(), [](auto& r) { return r.id; });
        pass.rule = ActivityRule::SettleToGiftLimit;
        ActivityKinds::Register(ActivityName::MiniBP, pass);
        ActivityKind mining = kind(MiningOpenConfig(), [](auto& r) { return r.id; });
        mining.openState = ActiveType::None;
        ActivityKinds::Register(ActivityName::MiningGame, mining);
        ActivityKind portrait = kind(PortraitOpenConfig(), [](auto& r) { return r.id; });
        portrait.rule = ActivityRule::SettleTenMinutes;
        ActivityKinds::Register(ActivityName::Portrait, portrait);
        ActivityKinds::Register(ActivityName::CollectionEvent, kind(CollectionEventOpenConfig(), [](auto& r) { return r.Id; }));
        ActivityKinds::Register(ActivityName::MtLuckEvent, kind(MtLuckOpenConfig(), [](auto& r) { return r.Id; }));
        ActivityKind festival = kind(FestivalOpenConfig(), [](auto& r) { return r.Id; });
        festival.available = [this] { return festivalAvailable; };
        ActivityKinds::Register(ActivityName::Festival, festival);
        ActivityKind tile;
        tile.rule = ActivityRule::Weekly;
        tile.create = [this](const SyncBase* row) {
            EXPECT_EQ(row, nullptr);
            return std::make_shared<TestActivity>(++weeks);
        };
        tile.closeId = [](const IActivity& a) { return dynamic_cast<const TestActivity&>(a).id; };
        ActivityKinds::Register(ActivityName::TileGame, tile);
    }

    // Records "MM/dd HH:mm open Kind id State" and "MM/dd HH:mm close Kind id" on the server clock.
    void Listen(ActivityName name) {
        Scheduler().AddOpenActivityEvents(name, ActivityManager::OpenListener::Make([this, name](const std::shared_ptr<IActivity>& a) {
            // The object is stored and set up before its listeners hear of it.
            EXPECT_EQ(Scheduler().Activity(name), a);
            auto* test = dynamic_cast<TestActivity*>(a.get());
            ASSERT_NE(test, nullptr);
            opened.push_back(a);
            events.push_back(Now() + " open " + ActivityNameText(name) + " " + std::to_string(test->id) + " " + StateName(a->ActiveType));
        }));
        Scheduler().AddCloseActivityEvents(name, ActivityManager::CloseListener::Make([this, name](int32_t id) {
            // A close listener still finds the object.
            EXPECT_NE(Scheduler().Activity(name), nullptr);
            events.push_back(Now() + " close " + ActivityNameText(name) + " " + std::to_string(id));
        }));
    }

    static std::string Now() { return engine::DateTimeFormat::Format(GameManager::ServerTime(), "MM/dd HH:mm"); }

    // The checks every step seconds from the current server time up to the time given.
    void WalkTo(const DateTime& end, double step) {
        while (GameManager::ServerTime() < end) {
            Advance(step);
            Scheduler().OnTimer();
        }
    }

    // The scheduler starts afresh at the time (a new app start).
    void StartAt(const DateTime& utc) {
        if (ActivityManager* old = ActivityManager::CurrentInstance()) old->Dispose();
        SetServerTime(utc);
        for (ActivityName name : kKinds) Listen(name);
        Scheduler().Init();
    }

    // Constant 24, none for an empty text.
    static void SetTileWindow(const std::string& text) {
        auto& constants = ConstantData::Instance()->mConstantConfigs;
        std::erase_if(constants, [](const auto& row) { return row.Id == 24; });
        if (!text.empty()) constants.push_back({24, text});
    }

    bool festivalAvailable = true;
    int weeks = 0;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<IActivity>> opened;
    LogCapture log;
};

TEST_F(SchedulerTest, AWalkThroughTheShippedTablesGivesEachNotificationOnceInOrder) {
    SetServerTime(At(1, 4, 0));
    Scheduler().Init();
    EXPECT_TRUE(events.empty());
    WalkTo(At(2, 3, 0), 300);
    // Starts are inclusive; a kind closes on the first check after its end, before its next row opens;
    // within a check the kinds go in their fixed order.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "01/05 00:00 open Butterfly 1 Opening",
                          "01/05 00:00 open MiniBP 1 Opening",
                          "01/05 00:00 open Portrait 1 Opening",
                          "01/05 10:00 open TileGame 1 Opening",
                          "01/07 00:00 open MiningGame 1 None",
                          "01/09 00:00 open Festival 1 Opening",
                          "01/09 05:05 close TileGame 1",
                          "01/10 00:00 open CollectionEvent 1 Opening",
                          "01/12 00:00 open MtLuckEvent 1 Opening",
                          "01/12 10:00 open TileGame 2 Opening",
                          "01/12 12:05 close MiniBP 1",
                          "01/12 12:05 open MiniBP 1 Settle",
                          "01/12 13:00 close MiniBP 1",
                          "01/14 00:05 close MiningGame 1",
                          "01/15 00:00 open MiniBP 2 Opening",
                          "01/16 00:05 close Festival 1",
                          "01/16 05:05 close TileGame 2",
                          "01/19 00:05 close Butterfly 101",
                          "01/19 00:05 open Butterfly 2 Opening",
                          "01/19 00:05 close MtLuckEvent 1",
                          "01/19 10:00 open TileGame 3 Opening",
                          "01/19 12:05 close MiniBP 2",
                          "01/19 12:05 open MiniBP 2 Settle",
                          "01/19 12:05 close Portrait 1",
                          "01/19 12:05 open Portrait 1 Settle",
                          "01/19 12:15 close Portrait 1",
                          "01/19 13:00 close MiniBP 2",
                          "01/23 00:00 open Festival 2 Opening",
                          "01/23 05:05 close TileGame 3",
                          "01/24 00:05 close CollectionEvent 1",
                          "01/26 10:00 open TileGame 4 Opening",
                          "01/30 00:05 close Festival 2",
                          "01/30 05:05 close TileGame 4",
                          "02/02 00:05 close Butterfly 102",
                          "02/02 10:00 open TileGame 5 Opening",
                      }));
    // Every opening made a new object, with the live row's window.
    for (size_t i = 1; i < opened.size(); ++i) EXPECT_NE(opened[i], opened[i - 1]);
    EXPECT_EQ(opened.front()->Time.startTime, DateTime(2026, 1, 5));
    EXPECT_EQ(opened.front()->Time.endTime, DateTime(2026, 1, 19));
    EXPECT_EQ(opened.front()->Time.minOpenTime, 86400);
    EXPECT_FALSE(log.Contains("Doesnnot"));
}

TEST_F(SchedulerTest, TheEndIsNeitherLiveNorEndedAndAnEndedObjectStaysEnded) {
    SetServerTime(At(1, 9, 0));
    Scheduler().Init();
    std::shared_ptr<IActivity> festival = Scheduler().FestivalActivity();
    ASSERT_NE(festival, nullptr);
    EXPECT_TRUE(festival->Time.IsInTime(At(1, 9, 0)));
    EXPECT_TRUE(festival->Time.IsInStartupTime(At(1, 14, 23, 59)));
    EXPECT_FALSE(festival->Time.IsInStartupTime(At(1, 15, 0)));  // a day before the end joining stops
    EXPECT_FALSE(festival->Time.IsInTime(At(1, 16, 0)));
    EXPECT_FALSE(festival->Time.IsEnd(At(1, 16, 0)));
    SetServerTime(At(1, 16, 0));
    Scheduler().OnTimer();
    EXPECT_EQ(Scheduler().FestivalActivity(), festival);
    EXPECT_FALSE(festival->CheckEnd());
    Advance(1);
    EXPECT_TRUE(festival->CheckEnd());
    // Latched: a clock put back does not reopen it.
    SetServerTime(At(1, 10, 0));
    EXPECT_TRUE(festival->CheckEnd());
}

TEST_F(SchedulerTest, TheFestivalOpensOnlyWhileItIsAvailable) {
    festivalAvailable = false;
    SetServerTime(At(1, 9, 0));
    Scheduler().Init();
    EXPECT_EQ(Scheduler().FestivalActivity(), nullptr);
    Advance(3600);
    Scheduler().OnTimer();
    EXPECT_EQ(Scheduler().FestivalActivity(), nullptr);
    festivalAvailable = true;
    Advance(5);
    Scheduler().OnTimer();
    ASSERT_NE(Scheduler().FestivalActivity(), nullptr);
    EXPECT_EQ(events.back(), "01/09 01:00 open Festival 1 Opening");
}

TEST_F(SchedulerTest, TheMiniPassSettlesByItsGiftLimitAndAStartAfterTheEndSettlesAtOnce) {
    // A start at 12:30 after the row ended at 12:00 (gift end 17:00) opens the row settling.
    StartAt(At(1, 12, 12, 30));
    ASSERT_NE(Scheduler().MiniBPActivity(), nullptr);
    EXPECT_EQ(Scheduler().MiniBPActivity()->ActiveType, ActiveType::Settle);
    EXPECT_EQ(Scheduler().ActivityRowId(ActivityName::MiniBP), 1);
    // At 13:30 nothing opens for it.
    StartAt(At(1, 12, 13, 30));
    EXPECT_EQ(Scheduler().MiniBPActivity(), nullptr);

    // giftLimitTime 0 on a row that is not the last: no settle phase.
    ChangeConfig("UPDATE MiniBPOpenConfig SET giftLimitTime = 0 WHERE id = 1");
    StartAt(At(1, 12, 11, 55));
    events.clear();
    WalkTo(At(1, 15, 0, 0), 300);
    EXPECT_EQ(events, (std::vector<std::string>{"01/12 12:05 close MiniBP 1", "01/14 00:05 close MiningGame 1", "01/15 00:00 open MiniBP 2 Opening"}));

    // -1: the gift ends when the next row starts, so a start at 12:59 still settles and 13:00 closes.
    ChangeConfig("UPDATE MiniBPOpenConfig SET giftLimitTime = -1 WHERE id = 1");
    StartAt(At(1, 12, 12, 59));
    EXPECT_EQ(Scheduler().MiniBPActivity()->ActiveType, ActiveType::Settle);
    events.clear();
    WalkTo(At(1, 12, 13, 0), 60);
    EXPECT_EQ(events, (std::vector<std::string>{"01/12 13:00 close MiniBP 1"}));
}

TEST_F(SchedulerTest, TheTileWindowOpensInsideItsWeekdaysAndHours) {
    struct Case {
        DateTime at;
        std::string window;  // constant 24, "" for none
        bool reachable, synced, opens;
    };
    const std::vector<Case> cases = {
        {At(1, 5, 9, 59), "", true, true, false},    // Monday before 10:00
        {At(1, 5, 10, 0), "", true, true, true},     // Monday 10:00
        {At(1, 7, 3, 0), "", true, true, true},      // Wednesday
        {At(1, 9, 4, 59), "", true, true, true},     // Friday before 05:00
        {At(1, 9, 5, 0), "", true, true, false},     // Friday 05:00
        {At(1, 10, 12, 0), "", true, true, false},   // Saturday
        {At(1, 7, 12, 0), "", false, true, false},   // no network
        {At(1, 7, 12, 0), "", true, false, false},   // the server clock not synchronised
        {At(1, 10, 10, 0), "5&8,6&22", true, true, true},   // Saturday 08:00 to Sunday 22:00
        {At(1, 11, 22, 0), "5&8,6&22", true, true, false},
        {At(1, 11, 12, 0), "5&10,1&5", true, true, false},  // a start after the end never opens
        {At(1, 6, 12, 0), "5&10,1&5", true, true, false},
        {At(1, 7, 12, 0), "0&10", true, true, false},       // malformed: stays closed
        {At(1, 7, 12, 0), "0&x,4&5", true, true, false},
        {At(1, 7, 12, 0), "0&10,9&5", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.ToString() + " window " + c.window);
        SetTileWindow(c.window);
        platform::Reachability::notReachable = !c.reachable;
        if (ActivityManager* old = ActivityManager::CurrentInstance()) old->Dispose();
        if (c.synced) {
            SetServerTime(c.at);
        } else {
            TimeUtils::Reset();
            Eng().Virtual()->SetUtcNow(c.at);
        }
        Scheduler().Init();
        EXPECT_EQ(Scheduler().TileGameActivity() != nullptr, c.opens);
    }
    EXPECT_EQ(log.Count("E_TileGameStartEndTime is invalid"), 3u);
    EXPECT_TRUE(log.Contains("CurrentDayOfWeek:0, CurrentHour:10"));
}

TEST_F(SchedulerTest, TheTileWindowRunsFromItsStartHourToItsEndHour) {
    SetServerTime(At(1, 7, 15, 20));
    Scheduler().Init();
    ASSERT_NE(Scheduler().TileGameActivity(), nullptr);
    const TimeComponent& window = Scheduler().TileGameActivity()->Time;
    EXPECT_EQ(window.startTime, At(1, 5, 10));
    EXPECT_EQ(window.endTime, At(1, 9, 5));
    EXPECT_EQ(window.minOpenTime, 60);
    EXPECT_TRUE(log.Contains("OpenTime: 2026/01/05 10:00:00, EndTime: 2026/01/09 05:00:00"));
}

TEST_F(SchedulerTest, NewConfigurationClosesEveryActivityAndReopensTheLiveOnesAsNewObjects) {
    SetServerTime(At(1, 12, 12, 30));
    Scheduler().Init();
    std::vector<std::shared_ptr<IActivity>> before;
    for (ActivityName name : kKinds) before.push_back(Scheduler().Activity(name));
    events.clear();
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    EXPECT_EQ(events, (std::vector<std::string>{
                          "01/12 12:30 close Butterfly 101",
                          "01/12 12:30 close TileGame 1",
                          "01/12 12:30 close Festival 1",
                          "01/12 12:30 close MiniBP 1",
                          "01/12 12:30 close MiningGame 1",
                          "01/12 12:30 close Portrait 1",
                          "01/12 12:30 close CollectionEvent 1",
                          "01/12 12:30 close MtLuckEvent 1",
                          "01/12 12:30 open Butterfly 1 Opening",
                          "01/12 12:30 open TileGame 2 Opening",
                          "01/12 12:30 open Festival 1 Opening",
                          "01/12 12:30 open MiniBP 1 Settle",
                          "01/12 12:30 open MiningGame 1 None",
                          "01/12 12:30 open Portrait 1 Opening",
                          "01/12 12:30 open CollectionEvent 1 Opening",
                          "01/12 12:30 open MtLuckEvent 1 Opening",
                      }));
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_NE(before[i], nullptr);
        EXPECT_NE(Scheduler().Activity(kKinds[i]), before[i]);
    }

    // Rows changed by the new configuration are read again: a festival row moved away closes it.
    ChangeConfig("UPDATE FestivalOpenConfig SET startTime = '2026/02/09 00:00:00', endTime = '2026/02/16 00:00:00' WHERE Id = 1");
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    EXPECT_EQ(Scheduler().FestivalActivity(), nullptr);
}

TEST_F(SchedulerTest, ARowWhoseTimesDoNotParseIsNeverLive) {
    ChangeConfig("UPDATE CollectionEventOpenConfig SET OpenTime = '10 January 2026' WHERE Id = 1");
    ChangeConfig("UPDATE MtLuckOpenConfig SET StartTime = '2026-1-12 0:00:00', EndTime = '2026-1-19 0:00:00' WHERE Id = 1");
    SetServerTime(At(1, 15, 0));
    Scheduler().Init();
    EXPECT_EQ(Scheduler().CollectionEventActivity(), nullptr);
    EXPECT_TRUE(log.Contains("TimeComponent ctor exception: start = 10 January 2026  end = 2026/01/24 00:00:00"));
    // Dashes and one-digit fields are read too.
    EXPECT_NE(Scheduler().MtLuckEventActivity(), nullptr);
}

TEST_F(SchedulerTest, ListenersAreCalledInOrderAndMissingListsAreLogged) {
    ActivityManager& scheduler = Scheduler();
    std::vector<std::string> calls;
    auto second = ActivityManager::OpenListener::Make([&](const std::shared_ptr<IActivity>&) { calls.push_back("second"); });
    // The first listener takes itself out while the kind is notified; the second still hears of it.
    ActivityManager::OpenListener first;
    first = ActivityManager::OpenListener::Make([&](const std::shared_ptr<IActivity>&) {
        calls.push_back("first");
        scheduler.RemoveOpenActivityEvents(ActivityName::Festival, first);
    });
    scheduler.AddOpenActivityEvents(ActivityName::Festival, first);
    scheduler.AddOpenActivityEvents(ActivityName::Festival, second);
    scheduler.AddOpenActivityEvents(ActivityName::Festival, second);  // kept twice
    SetServerTime(At(1, 9, 0));
    scheduler.Init();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));

    // A kind that never had a list is logged when a listener is removed or a notification is due; the
    // object is stored all the same.
    ActivityManager::Instance()->Dispose();
    ActivityManager& fresh = *ActivityManager::Instance();
    fresh.RemoveCloseActivityEvents(ActivityName::MtLuckEvent, ActivityManager::CloseListener::Make([](int32_t) {}));
    EXPECT_TRUE(log.Contains("ActivityManager RemoveCloseActivityEvents Doesnnot ContainsKeyMtLuckEvent"));
    fresh.AddOpenActivityEvents(ActivityName::Festival, second);
    fresh.RemoveOpenActivityEvents(ActivityName::Festival, second);
    fresh.Init();
    EXPECT_TRUE(log.Contains("ActivityManager TriggerOpenActivityEvents Doesnnot ContainsKeyButterfly"));
    EXPECT_TRUE(log.Contains("ActivityManager TriggerOpenActivityEvents List:Festival Count <=0"));
    EXPECT_NE(fresh.ButterflyActivity(), nullptr);
    EXPECT_TRUE(fresh.IsButterflyActivityActive());
    EXPECT_TRUE(fresh.IsShowCocoon());
}

TEST_F(SchedulerTest, AKindNobodyRegisteredNeverOpens) {
    ActivityKinds::Clear();
    SetServerTime(At(1, 12, 0));
    Scheduler().Init();
    for (ActivityName name : kKinds) EXPECT_EQ(Scheduler().Activity(name), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(SchedulerTest, TheFiveSecondTickRunsTheCheck) {
    SetServerTime(At(1, 4, 23, 59, 58));
    Scheduler().Init();
    Advance(5);
    // The game's 5-second ticks, as the application timer runs them.
    for (const auto& tick : StartupTasks::FiveSecondTicks()) tick();
    ASSERT_NE(Scheduler().ButterflyActivity(), nullptr);
    EXPECT_EQ(Scheduler().ActivityRowId(ActivityName::Butterfly), 1);
}

}  // namespace
}  // namespace lexora::testing
