// The new-user tracker: loading the configured milestones, the install windows, and the milestones of
// levels, props, purchases, adverts, return days and launches, with their records across restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "analytics/AnalyticsFixture.h"
#include "analytics/UserEvent.h"
#include "app/core/EventDispatcher.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/Process.h"
#include "ui/framework/pages/PageBase.h"
#include "app/core/FindWordParam.h"

namespace lexora {
namespace {

using nlohmann::json;

// The install moment. At() counts its hours from here, so At(30) is 14:00 UTC on 2 April.
const engine::DateTime kInstall(2026, 4, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc);

// A test fills the configuration table with Rows(), starts a tracker with Launch(), moves the
// clocks with At(), fires game events and reads what arrived through Sent() or Count(). Rows() has
// to come before Launch(), or be followed by E_LOADED_ONLINE_DB, because the tracker works from
// the rows it has loaded. Saved preferences outlive a Launch() within a test, which is how
// restarts are simulated.
class NewUserTrackerTest : public testing::AnalyticsTest {
protected:
    NewUserTrackerTest() {
        // A new player who launches under this version is expected to get the tag 292.
        options_.version = "2.9.2";
        options_.virtualUtc = kInstall;
        OpenShippedData();
        TimeUtils::UpdateTimeStamp(kInstall.ToUnixMilliseconds());
        host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
        // With the shipped rows removed, an event in the sink comes either from a test's own row
        // or from a milestone built into the tracker.
        Rows({});
        // Level ids start at 40000 for level 1, so 40018 is level 19. A launch on this first level
        // gives the player a tag; a first launch on a later level leaves the tag at 0.
        SetLevel(40000);
    }
    ~NewUserTrackerTest() override { CloseShippedData(); }
    // The limit is in hours after install, with 0 for no limit. The meaning of target and property
    // depends on the type: a coin total, a level id, a day number or a kind of advert. The
    // platforms text holds switches separated by "&", in the order Firebase, Appsflyer, Facebook.
    // A row applies only to players whose tag is at least minTag.
    struct Row {
        int id, type;
        std::string name;
        int limit, target;
        std::string property, platforms;
        int minTag = 1;
    };
    // The configuration table holds exactly these rows.
    void Rows(const std::vector<Row>& rows) {
        SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        // A failed assertion here leaves only this helper, and the calling test goes on with
        // whatever the table then holds.
        ASSERT_TRUE(writer.Exec("DELETE FROM UserTrackConfig"));
        for (const Row& r : rows) {
            // The values follow the column order of the table. The platform switches and the
            // lowest tag are written twice, once for Android and once for iOS, so a row behaves
            // the same on both.
            ASSERT_TRUE(writer.Insert("UserTrackConfig", {Value(r.id), Value(r.type), Value(r.name), Value(r.limit),
                                                          Value(r.target), Value(r.property), Value(r.platforms),
                                                          Value(r.platforms), Value(r.minTag), Value(r.minTag)}));
        }
    }
    // The player plays their current main level.
    static void SetLevel(int level) {
        DataManager::Player->CurrentLevel = level;
        DataManager::Player->PlayLevel = level;
    }
    // Hours after install on every clock.
    void At(double hours) {
        const engine::DateTime now = kInstall.AddHours(hours);
        // The engine's virtual clock and the TimeUtils stamp are separate, so both have to move or
        // the tracker would see two different times. Going back is allowed too, and some loops
        // return to hour 0 this way.
        Eng().Virtual()->SetUtcNow(now);
        TimeUtils::UpdateTimeStamp(now.ToUnixMilliseconds());
    }
    // A launch of the app: a fresh tracker through its two start-up tasks.
    StatisticsUtils& Launch() {
        // Disposing the old tracker drops what it holds in memory, so the new one has to rebuild
        // its state from the saved records. Init must run before StartTrack.
        if (StatisticsUtils* old = StatisticsUtils::CurrentInstance()) old->Dispose();
        StatisticsUtils& s = *StatisticsUtils::Instance();
        s.Init(host);
        s.StartTrack();
        return s;
    }
    // The new-user events that reached Firebase, in order.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        // The mask is compared for equality, so a call addressed to another service under a
        // different mask is left out.
        for (const json& call : sink->Of("event"))
            if (call["mask"] == StatisticsUtils::kMaskFirebase) out.push_back(call["name"]);
        return out;
    }
    size_t Count(const std::string& name) {
        // Sent() builds a new vector on each call, so the result is held in a local: begin and end
        // must belong to the same vector.
        const auto sent = Sent();
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), name));
    }
    engine::Component* host = nullptr;
    testing::LogCapture log;
};

TEST_F(NewUserTrackerTest, LoadingKeepsRowsThatSelectAServiceForTheTagAndLogsRepeatsAndBadRows) {
    // Only rows 1 and 7 survive. Row 2 has every service switched off and row 3 names none, row 4
    // repeats the name of row 1, row 5 asks for a tag above 292, and the property of row 6 is not
    // the number its type needs.
    Rows({{1, 0, "both", 0, 0, "", "1&0&1"},
          {2, 0, "none", 0, 0, "", "0&0&0"},
          {3, 0, "empty", 0, 0, "", ""},
          {4, 0, "both", 0, 0, "", "0&1"},
          {5, 0, "later_tag", 0, 0, "", "1", 9999},
          {6, 3, "bad_prop", 0, 5, "coins", "1"},
          {7, 7, "AR002", 0, 500, "", "0&1&0"}});
    UPlayerPrefs::SetDouble("AR002", 120.5);  // an older version's running sum
    StatisticsUtils& s = Launch();
    EXPECT_EQ(s.userTag, 292);
    ASSERT_EQ(s.eventOutPutConfigFromDb.size(), 2u);
    // "1&0&1" switches on the first and third service. The repeated row's "0&1" adds no Appsflyer,
    // so the first row with a name wins.
    EXPECT_EQ(s.eventOutPutConfigFromDb.at("both").logPlatform,
              static_cast<int>(LogPlatform::Firebase) | static_cast<int>(LogPlatform::Facebook));
    EXPECT_EQ(s.eventOutPutConfigFromDb.at("AR002").logPlatform, static_cast<int>(LogPlatform::Appsflyer));
    EXPECT_TRUE(log.Contains("StatisticsUtils ParseConfig: both is a repeated eventName"));
    EXPECT_TRUE(log.Contains("StatisticsUtils HandleInputEvent Exception = "));
    EXPECT_TRUE(log.Contains("Config error = UserTrackConfig : Id = 6, EventType = 3, EventName = bad_prop, LimitTime = 0, "
                             "TargetValue = 5, Property = coins, AndPlatform = 1, IosPlatform = 1, AndUserTag = 1, IosUserTag = 1"));
    // The eCPM row's old sum moved to its running-sum key.
    ASSERT_EQ(s.ecpmOutputEvents.size(), 1u);
    // The key ends in the row's target value, 500, and no longer contains the event name.
    EXPECT_EQ(s.ecpmOutputEvents[0].first, "DoubleEcpmLoopSum500");
    EXPECT_TRUE(s.ecpmOutputEvents[0].second[0].LoopTrack);
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("DoubleEcpmLoopSum500"), 120.5);
    EXPECT_FALSE(UPlayerPrefs::HasKey("AR002"));

    // A new configuration database: loaded again from scratch; only the table's own repeat is reported.
    log.Clear();
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    EXPECT_EQ(s.eventOutPutConfigFromDb.size(), 2u);
    // If entries of the first load had stayed, rows 1 and 7 would be reported as repeats as well.
    EXPECT_EQ(log.Count("is a repeated eventName"), 1u);
}

TEST_F(NewUserTrackerTest, APlayerWithoutATagGetsNoMilestoneAndAnUpdateKeepsTheStartingTag) {
    SetLevel(40010);  // started before tagging, on a later level
    Launch();
    Launch();
    EXPECT_EQ(StatisticsUtils::Instance()->userTag, 0);
    EXPECT_TRUE(Sent().empty());  // not even the second launch

    // The stored 281 is kept although the running version would give a new player 292.
    UPlayerPrefs::SetInt("NewUserTag", 281);
    EXPECT_EQ(Launch().userTag, 281);
    // This flag outranks the stored tag: the launch sets the tag to 1 and removes the flag, so it
    // takes effect once.
    UPlayerPrefs::SetBool("NewUserForThisVersion", true);
    EXPECT_EQ(Launch().userTag, 1);
    EXPECT_FALSE(UPlayerPrefs::HasKey("NewUserForThisVersion"));
}

TEST_F(NewUserTrackerTest, LimitTimeBoundsAConfiguredMilestone) {
    Rows({{1, 6, "bonus_any_age", 0, 1, "", "1"}, {2, 6, "bonus_first_day", 24, 1, "", "1"}});
    struct Case {
        double hours;
        std::vector<std::string> sent;
    };
    // The limit is exclusive: at 23.9 hours the 24-hour row still sends, at exactly 24.0 it does
    // not. The row with limit 0 still sends after 400 days.
    for (const Case& c : {Case{23.9, {"bonus_any_age", "bonus_first_day"}}, Case{24.0, {"bonus_any_age"}},
                          Case{24 * 400, {"bonus_any_age"}}}) {
        // Without this the bonus word count of the previous case would remain, and a target of 1
        // could not be reached anew.
        UPlayerPrefs::DeleteKey("BounsWords");
        UPlayerPrefs::DeleteKey("StartUpTimes");
        At(0);
        Launch();
        At(c.hours);
        // Events sent by the launch itself are dropped, because the whole list is compared below.
        sink->Clear();
        EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("WORD", WordType::Answer, false, true));
        EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("BONUS", WordType::Bonus, false, true));
        EXPECT_EQ(Sent(), c.sent) << c.hours;
    }
}

TEST_F(NewUserTrackerTest, CoinsSpentOnPropsCrossTheTargetOnTheSecondPayment) {
    // The target is a sum of coins paid, not a number of uses.
    Rows({{1, 3, "coins_100", 0, 100, "10010", "1"}});
    Launch();
    DataManager::Player->AddProp(kCoinItemId, 500);
    // The arguments are the prop and the coins paid for it. The first payment leaves the sum at
    // 60, and the second takes it to 110, past the target of 100.
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(int32_t{10011}, int32_t{60});
    EXPECT_EQ(Count("coins_100"), 0u);
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(int32_t{10011}, int32_t{50});
    EXPECT_EQ(Count("coins_100"), 1u);
    // The record survives a restart: crossing it again is impossible.
    Launch();
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(int32_t{10011}, int32_t{60});
    EXPECT_EQ(Count("coins_100"), 1u);
    // The sum goes on growing after the milestone was sent: 60 + 50 + 60.
    EXPECT_EQ(StatisticsUtils::Instance()->GetUserEventData(UserEventType::UseProp)->paidPropCoinTotal, 170);
}

TEST_F(NewUserTrackerTest, TheFifthFreePropSendsOnceAndAnUnreadableRecordStartsAfresh) {
    Launch();
    // A price of 0 marks a free use. The third and the fifth use each reach a milestone, and the
    // sixth shows that neither is sent again.
    for (int i = 0; i < 6; ++i) EventDispatcher::TriggerEvent<EventKey::E_UseProp>(int32_t{10002}, int32_t{0});
    EXPECT_EQ(Count("ads_total_useProp5"), 1u);
    EXPECT_EQ(Count("ads_first24h_useItem3"), 1u);
    UPlayerPrefs::SetString("UseProps", "{not json");
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(int32_t{10002}, int32_t{0});
    // The unreadable record is treated as missing, so this use counts as the first and not as the
    // seventh.
    EXPECT_EQ(StatisticsUtils::Instance()->GetUserEventData(UserEventType::UseProp)->useFreePropTimes, 1);
}

TEST_F(NewUserTrackerTest, OnlyTheFirstRetainRowOfTheDaySendsAndOnlyOnce) {
    // The target is the day number, with the day of install as day 1. Two rows ask for day 2, and
    // the one that comes first in the table wins.
    Rows({{1, 8, "retain_day2_a", 0, 2, "", "1"}, {2, 8, "retain_day2_b", 0, 2, "", "1"}, {3, 8, "retain_day3", 0, 3, "", "1"}});
    Launch();
    EXPECT_TRUE(Sent().empty());  // day 1
    At(30);
    Launch();
    EXPECT_EQ(Count("retain_day2_a"), 1u);
    EXPECT_EQ(Count("retain_day2_b"), 0u);
    // The record that blocks a second send is kept under "Retain" followed by the event name.
    EXPECT_TRUE(DataManager::Instance()->GetBool("Retainretain_day2_a", false));
    At(40);
    Launch();
    // Loading the table again must not send the event again either, so both the launch and the
    // reload are tried.
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    EXPECT_EQ(Count("retain_day2_a"), 1u);
}

TEST_F(NewUserTrackerTest, ALevelEnteredTwiceGetsNoLevelMilestoneButItsConfiguredRows) {
    Rows({{1, 2, "finish_19", 0, 40018, "", "1"}, {2, 1, "enter_19", 0, 40018, "", "1"}});
    UPlayerPrefs::SetInt("NewUserTag", 292);  // tagged at the first level
    // Level 19 has 18 levels before it, so this total fits a player who completed all of them on
    // this install. A level too far ahead of the total would not be counted.
    UPlayerPrefs::SetInt("CompleteNormalTotal", 18);
    struct Case {
        int entries;
        size_t timeLess60;
    };
    for (const Case& c : {Case{1, 1u}, Case{2, 0u}}) {
        // Both cases finish the same level, so the records of the highest level entered and
        // finished have to go, or the second case would send nothing.
        UPlayerPrefs::DeleteKey("FinisHighestNormalLevelTick");
        UPlayerPrefs::DeleteKey("EnterHighestNormalLevelTick");
        At(1);
        SetLevel(40018);
        StatisticsUtils& s = Launch();
        s.OnApplicationFocus(true);
        At(1.01);
        sink->Clear();
        for (int i = 0; i < c.entries; ++i) EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
        At(1.02);  // 36 s later
        s.OnFinshedLevel(40018, 0, 0);
        // The level took 36 s, which is under the 60 s of the milestone. A second entry withholds
        // this timed milestone, while the configured rows below are sent once in both cases.
        EXPECT_EQ(Count("ads_level19_timeLess60"), c.timeLess60) << c.entries;
        EXPECT_EQ(Count("enter_19"), 1u) << c.entries;
        EXPECT_EQ(Count("finish_19"), 1u) << c.entries;
        // The same level finished again sends nothing more.
        s.OnFinshedLevel(40018, 0, 0);
        EXPECT_EQ(Count("finish_19"), 1u) << c.entries;
    }
}

TEST_F(NewUserTrackerTest, LevelCompletionsFarAheadOfThisInstallAreNotCounted) {
    Rows({{1, 2, "finish_22", 0, 40021, "", "1"}});
    UPlayerPrefs::SetInt("CompleteNormalTotal", 3);  // level 22 is 18 levels ahead of what was played here
    SetLevel(40021);
    StatisticsUtils& s = Launch();
    s.OnFinshedLevel(40021, 0, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(NewUserTrackerTest, PaymentTotalsAndCounts) {
    // The tag is stored in advance because a first launch on level 40060 would leave the player
    // without one, and then no milestone would be sent.
    UPlayerPrefs::SetInt("NewUserTag", 292);
    SetLevel(40060);
    struct Case {
        std::vector<float> prices;
        std::vector<size_t> payment999After;  // "ads_total_payment999" sent so far after each purchase
    };
    // The sums decide: 4.99 + 5.01 is 10.00 and sends at once, while 4.99 twice is 9.98, just
    // short, so only the third purchase sends.
    for (const Case& c : {Case{{4.99f, 5.01f}, {0, 1}}, Case{{4.99f, 4.99f, 4.99f}, {0, 0, 1}}}) {
        // The saved record holds the total and the number of purchases, so each case has to start
        // without it.
        UPlayerPrefs::DeleteKey("Purchase");
        StatisticsUtils& s = Launch();
        sink->Clear();
        for (size_t i = 0; i < c.prices.size(); ++i) {
            s.OnBuy(false, false, false, c.prices[i], 4, "com.lexora.coins_1200");
            EXPECT_EQ(Count("ads_total_payment999"), c.payment999After[i]) << i;
        }
    }
    StatisticsUtils& s = *StatisticsUtils::Instance();
    // Three purchases of the last case are on record here, and the milestone is still not sent: it
    // takes more than three.
    EXPECT_EQ(Count("ads_total_payment3"), 0u);
    s.OnBuy(false, false, true, 0.99f, 2, "com.lexora.ice");
    EXPECT_EQ(Count("ads_total_payment3"), 1u);  // the 4th purchase
    EXPECT_EQ(Count("ads_buy_timelimitpack099"), 1u);
}

TEST_F(NewUserTrackerTest, TheSecondLaunchAtThirtyHours) {
    Launch();
    At(30);
    sink->Clear();
    Launch();
    // Thirty hours after install the first day is over, so the launch counts as a return. The
    // milestone for a second session within the first 24 hours stays unsent, although this is the
    // second launch.
    EXPECT_EQ(Count("ads_install24_login"), 1u);
    EXPECT_EQ(Count("D1_Ret"), 1u);
    EXPECT_EQ(Count("ads_first24h_session2"), 0u);
    Launch();
    // The sink is not cleared before the third launch, so a count of 1 means that launch added
    // nothing.
    EXPECT_EQ(Count("ads_install24_login"), 1u);
    EXPECT_EQ(Count("D1_Ret"), 1u);
}

TEST_F(NewUserTrackerTest, WatchedAdvertsCountByTypeAndSendTheirMilestones) {
    // The property selects the kind of advert, "0" for interstitials and "1" for reward videos,
    // and each row waits for two of its own kind.
    Rows({{1, 4, "inter_2", 0, 2, "0", "1"}, {2, 4, "video_2", 0, 2, "1", "1"}});
    StatisticsUtils& s = Launch();
    s.FinishedWatchInterVideo();
    s.FinishedWatchRewardVideo();
    EXPECT_EQ(Count("ads_first24h_watchVideo"), 1u);
    // Two adverts have been watched, but only one of them is an interstitial: the kinds are
    // counted apart.
    EXPECT_EQ(Count("inter_2"), 0u);
    s.FinishedWatchInterVideo();
    EXPECT_EQ(Count("inter_2"), 1u);
    EXPECT_EQ(Count("video_2"), 0u);
    // A video started from the watch-advert page sends no gameplay event but still counts.
    UPlayerPrefs::SetInt("WatchRewardAdFrom", 1);
    s.FinishedWatchRewardVideo();
    EXPECT_EQ(Count("video_2"), 1u);
    const auto record = s.GetUserEventData(UserEventType::WatchAd);
    EXPECT_EQ(record->watchInterAdTimes, 2);
    EXPECT_EQ(record->watchRewardAdTimes, 2);
}

TEST_F(NewUserTrackerTest, PlayTimeOfTheFirstLaunchAndTheShopOpenedByThePlayer) {
    StatisticsUtils& s = Launch();
    for (int i = 0; i < 120; ++i) s.OnTimer(5);  // 600 s in the foreground
    // 120 ticks of 5 s make 600 s, the ten minutes of this milestone.
    EXPECT_EQ(Count("ads_first24h_lifeTimer10"), 1u);
    EXPECT_EQ(UPlayerPrefs::GetInt("EnterForegroundTotal"), 600);
    int buyFrom = 0;
    // The fake shop reads the variable through a reference, so changing buyFrom later changes its
    // answer for the next page event.
    testing::InstallFake<testing::ScriptedShop>()->buyFrom = [&] { return buyFrom; };
    EventDispatcher::TriggerEvent<EventKey::E_PageOpened>(std::string("LexoraShop"), static_cast<PageBase*>(nullptr));
    buyFrom = 1;  // opened for the player by a prop without coins
    EventDispatcher::TriggerEvent<EventKey::E_PageOpened>(std::string("LexoraShop"), static_cast<PageBase*>(nullptr));
    buyFrom = 0;
    EventDispatcher::TriggerEvent<EventKey::E_PageOpened>(std::string("LexoraShop"), static_cast<PageBase*>(nullptr));
    EXPECT_EQ(Count("ads_first24h_openShop2"), 1u);
    // Three openings were reported, but the middle one was not the player's own and is left out of
    // the count.
    EXPECT_EQ(s.GetUserEventData(UserEventType::OpenShop)->times, 2);

    // A later launch goes on from the stored total: crossing 8400 s sends the 140-minute milestone.
    UPlayerPrefs::SetInt("EnterForegroundTotal", 8395);
    StatisticsUtils& again = Launch();
    again.OnTimer(5);
    EXPECT_EQ(UPlayerPrefs::GetInt("EnterForegroundTotal"), 8400);
    // 8395 + 5 is 8400 s, or 140 minutes. The next tick starts from above that mark, so it crosses
    // nothing and sends nothing.
    EXPECT_EQ(Count("ads_total_lifeTimer140"), 1u);
    again.OnTimer(5);
    EXPECT_EQ(Count("ads_total_lifeTimer140"), 1u);
    EXPECT_EQ(Count("ads_first24h_lifeTimer10"), 1u);  // not the first launch any more
}

TEST_F(NewUserTrackerTest, RecordsOfAnotherKindOrOutsideTheKindsCountAsMissing) {
    StatisticsUtils& s = Launch();
    // The text is a valid record, but of a purchase, stored under the key for adverts. The kind
    // inside the record has to match the kind asked for.
    UPlayerPrefs::SetString("WatchAds", UserEvent::Make(UserEventType::Purchase).ToJson());
    EXPECT_FALSE(s.GetUserEventData(UserEventType::WatchAd));
    EXPECT_FALSE(s.GetUserEventData(UserEventType::UnKnowType));
    UserEvent unknown = UserEvent::Make(UserEventType::UnKnowType);
    s.SaveUserEventData(unknown);  // not written anywhere
    At(2);
    UserEvent daily = UserEvent::Make(UserEventType::Daily);
    daily.BuyDailyDate = "2026/4/1";
    s.SaveUserEventData(daily);
    const auto read = s.GetUserEventData(UserEventType::Daily);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->BuyDailyDate, "2026/4/1");
    // Virtual time stands still between saving and reading, so the times can be compared exactly.
    EXPECT_EQ(read->occurTime, UserEvent::LocalSeconds());
    s.OnBuyDaily("2026/4/2");  // a day was already bought: nothing changes
    EXPECT_EQ(s.GetUserEventData(UserEventType::Daily)->BuyDailyDate, "2026/4/1");
    EXPECT_EQ(Count("ads_first_buyDaily"), 0u);
}

}  // namespace
}  // namespace lexora

namespace lexora::testing {
namespace {

// The events of the analytics file of a data folder, as the stand-in services wrote them.
std::vector<nlohmann::json> EventsOf(const TempDir& dir) {
    // The file holds one JSON object per line. A missing file gives an empty list, while a line
    // that is not JSON makes the parser throw.
    std::vector<nlohmann::json> out;
    std::ifstream in(dir.Path() / platform::FileAnalyticsSink::FileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(NewUserTrackerScriptTest, TheSecondLaunchOfTheFirstDayIsReportedOnceWithThePackagedConfiguration) {
    // All three launches share this folder, so each process finds the records of the one before
    // it.
    TempDir dir;
    // A child process inherits the environment, so a variable left set here would replace the
    // packaged settings under test.
    unsetenv(FixedSettings::EnvironmentVariable);
    auto launch = [&] {
        ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, "frames 400\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The packaged table loads without repeated or unreadable rows.
        EXPECT_EQ(r.err.find("StatisticsUtils ParseConfig"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("StatisticsUtils HandleInputEvent"), std::string::npos) << r.err;
    };
    auto sessions = [&] {
        size_t n = 0;
        for (const nlohmann::json& e : EventsOf(dir))
            n += e["channel"] == "event" && e["name"] == "ads_first24h_session2" && e["mask"] == StatisticsUtils::kMaskFirebase;
        return n;
    };
    launch();
    EXPECT_EQ(sessions(), 0u);
    launch();
    EXPECT_EQ(sessions(), 1u);
    launch();
    // A third launch on the same day adds no second report, because the record of the first one is
    // in the shared folder.
    EXPECT_EQ(sessions(), 1u);
}

}  // namespace
}  // namespace lexora::testing
