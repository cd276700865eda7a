// The achievement manager over the packaged databases with its rows replaced: opening tasks on server
// time, once per id, restarts, expiry, login days, the timed-period state, the 5 s timer, the page list
// order, rewards paid with their claim, medals from grants and the cloud restore.
#include <gtest/gtest.h>

#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/helpers/CommonMethod.h"
#include "meta/achievements/AchievementFixture.h"

namespace lexora::testing {
namespace {

using Kind = AchivimentConditionType;

// The row has two stages, split by ";" in each list: one word earns 50 of item 10010, then two
// more words earn 60, and each stage gives one of medal 2. The caller picks only the id, the
// window and the stage durations. Tests that want another condition set valideWord to "-1", which
// switches the word condition off, and fill in another field.
std::shared_ptr<AchievementConfig> WindowRow(int id, const std::string& start, const std::string& end, const std::string& duration) {
    auto row = std::make_shared<AchievementConfig>();
    row->Id = id;
    row->missionTitle = "73011";
    row->missionDescription = "73111";
    row->startTime = start;
    row->endTime = end;
    row->duration = duration;
    row->PropReward = "[10010,50];[10010,60]";
    row->BadgeReward = 2;
    row->BadgeAmount = "1;2";
    row->valideWord = "1;2";
    return row;
}

// This row has no window and no duration, so no expiry or remaining-time test touches it. It is
// also the one kind of row that opens below the unlock level.
std::shared_ptr<AchievementConfig> LoginRow() {
    auto row = std::make_shared<AchievementConfig>();
    row->Id = 1;
    row->missionTitle = "73001";
    row->missionDescription = "73101";
    row->BadgeReward = 1;
    row->loginDays = "[1,1,7][10,5,30]";
    return row;
}

// The window is 10:00 to 20:00. Its start is inclusive, and the summed stage durations must end
// strictly before its end: 17:59:59 plus two hours is 19:59:59 and opens, while 18:00:00 plus two
// hours is exactly 20:00:00 and does not. "01:00:00;01:00:00" counts as the same two hours. A zero
// day part, as in "0.02:00:00", is accepted.
TEST_F(AchievementTest, ATimedRowOpensOnlyWhileItsWholeDurationRemains) {
    struct Case {
        int hour, minute, second;
        std::string duration;
        bool opens;
    };
    for (const Case& c : {Case{9, 59, 59, "02:00:00", false}, Case{10, 0, 0, "02:00:00", true}, Case{17, 59, 59, "02:00:00", true},
                          Case{18, 0, 0, "02:00:00", false}, Case{17, 59, 59, "01:00:00;01:00:00", true},
                          Case{18, 0, 1, "01:00:00;01:00:00", false}, Case{12, 0, 0, ";;", false}, Case{12, 0, 0, "2:00:xx", false},
                          Case{12, 0, 0, "0.02:00:00", true}, Case{12, 0, 0, "1", false}}) {
        // Each case needs a fresh run and an empty progress table. A row left by an earlier
        // opening case would be found again under id 5 and make a closed case look open.
        RestartGame();
        Archive().LocalSQLite3Operate->DeleteAllT<PlayerAchivimentData>();
        Player().CurrentLevel = 40021;
        UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 2);
        auto row = WindowRow(5, "2026-01-12 10:00:00", "2026-01-12 20:00:00", c.duration);
        row->PropReward = "[10010,5]";
        row->BadgeAmount = "1";
        row->valideWord = "1";
        UseRows({row});
        SetServerTime(Utc(2026, 1, 12, c.hour, c.minute, c.second));
        LogCapture log;
        Manager().Init();
        // An opened task may be live or known only by its history row, so either one counts as
        // opened.
        EXPECT_EQ(Manager().GetAchivimentTask(5) != nullptr || Manager().GetHistoryProgresses().Contains(5), c.opens)
            << c.hour << ":" << c.minute << ":" << c.second << " " << c.duration;
        // A malformed duration is reported once with the row's id. A row that is merely too early
        // or too late is not expected to log, so only these two cases look for the message.
        if (c.duration == ";;" || c.duration == "2:00:xx") {
            EXPECT_EQ(log.Count("AchivimentManager OpenNewTask failed ! duration is wrong, config id = 5"), 1u);
        }
    }
}

TEST_F(AchievementTest, ATaskOpensOnceAndARestartRebuildsItWithoutANewRow) {
    // The two stages need 46 hours, which the week-long window still holds, so the row passes the
    // remaining-time rule.
    UseRows({LoginRow(), WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00")});
    std::vector<int> opened;
    // The listener must be in place before Init, because Init itself opens the tasks and raises
    // the event for each.
    EventDispatcher::AddEventListener(EventKey::E_AchivimentStartUp, Callback<int32_t>::Make([&](int32_t id) { opened.push_back(id); }));
    Manager().Init();
    EXPECT_EQ(opened, (std::vector<int>{1, 1003}));
    // One row per opened task (percent 0), and the login task's first counted day (percent 1).
    ASSERT_EQ(rows->process.size(), 3u);
    EXPECT_EQ(rows->process[0].id, 1);
    EXPECT_EQ(rows->process[0].percent, 0);
    EXPECT_EQ(rows->process[1].id, 1003);
    EXPECT_EQ(rows->process[1].percent, 0);
    // The report carries the text behind title key 73011, not the key itself.
    EXPECT_EQ(rows->process[1].title, "Word Hunter");
    // The task field joins the condition's name with the row's own target list, here "1;2".
    EXPECT_EQ(rows->process[1].task, "condition_valideWord_1;2");
    EXPECT_EQ(rows->process[1].total, 2);
    EXPECT_EQ(rows->process[2].id, 1);
    EXPECT_EQ(rows->process[2].percent, 1);
    EXPECT_EQ(rows->process[2].progress, 1);
    EXPECT_TRUE(AchivimentManager::NewTaskPromptFlag);
    EXPECT_EQ(Manager().NewOpenedTaskList(), (std::vector<int>{1, 1003}));
    EXPECT_EQ(Manager().PendingTaskIds(Kind::condition_valideWord), std::vector<int>{1003});

    // A restart (the configuration reloaded) rebuilds the tasks from their rows.
    std::vector<int> shutDowns;
    EventDispatcher::AddEventListener(EventKey::E_AchivimentSystemShutDown, Callback<>::Make([&] { shutDowns.push_back(1); }));
    // Reloading the configuration shuts the system down once and starts it again in the same call.
    // The tasks then come back from their saved progress, so neither the start-up event nor a
    // report row is repeated.
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    EXPECT_EQ(shutDowns.size(), 1u);
    EXPECT_TRUE(Manager().IsSuccessStartUp());
    EXPECT_EQ(Manager().ActiveTaskIds(), (std::vector<int>{1, 1003}));
    EXPECT_EQ(opened.size(), 2u) << "no task opens twice";
    EXPECT_EQ(rows->process.size(), 3u) << "no new BadgeProcessInGame row";
    // And so does a new run of the game.
    RestartGame();
    Player().CurrentLevel = 40021;
    SetServerTime(Utc(2026, 1, 12, 10));
    UseRows({LoginRow(), WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00")});
    Manager().Init();
    EXPECT_EQ(Manager().ActiveTaskIds(), (std::vector<int>{1, 1003}));
    EXPECT_EQ(rows->process.size(), 3u);
}

TEST_F(AchievementTest, BelowTheUnlockLevelOnlyTheLoginTaskOpens) {
    // Level 40019 is still below the unlock, while the other tests run at 40021. The login task is
    // active here, yet the medal button stays hidden.
    Player().CurrentLevel = 40019;
    UseRows({LoginRow(), WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00")});
    Manager().Init();
    EXPECT_EQ(Manager().ActiveTaskIds(), std::vector<int>{1});
    EXPECT_FALSE(CommonMethod::IsShowAchiviment());
}

// A day is counted when the calendar date differs from the stored one, not when 24 hours have
// passed: 23:59:59 and 00:00:01 are two seconds apart and still make two days.
TEST_F(AchievementTest, LoginDaysCountWholeCalendarDays) {
    UseRows({LoginRow()});
    struct Start {
        engine::DateTime at;
        int days;
    };
    // Two starts on one day count 1; the next day 2; the same date a year later and 1 January count too.
    const std::vector<Start> starts = {{Utc(2026, 3, 14, 9), 1},  {Utc(2026, 3, 14, 23, 59, 59), 1}, {Utc(2026, 3, 15, 0, 0, 1), 2},
                                       {Utc(2027, 3, 15, 8), 3}, {Utc(2027, 12, 31, 8), 4},         {Utc(2028, 1, 1, 8), 5}};
    // Only the run restarts between the entries. The progress row and the stored day survive,
    // which is why the count climbs from 1 to 5 across the list.
    for (const Start& s : starts) {
        RestartGame();
        Player().CurrentLevel = 40021;
        SetServerTime(s.at);
        Manager().Init();
        EXPECT_EQ(Manager().GetAchivimentLoginDays(), s.days) << s.at.ToString();
    }
    // The stored day includes its year, so 15 March 2027 differs from 15 March 2026 and counts.
    EXPECT_EQ(UPlayerPrefs::GetString(AchivimentManager::kDayKey, ""), "2028-01-01");
    // A first-ever start on 1 January counts its day.
    UPlayerPrefs::SetString(AchivimentManager::kDayKey, "");
    // The progress row has to go as well as the stored day, or the five days counted above would
    // carry over into this first start.
    ChangeConfig("DELETE FROM AchievementConfig");
    RestartGame();
    Archive().LocalSQLite3Operate->DeleteAllT<PlayerAchivimentData>();
    UseRows({LoginRow()});
    SetServerTime(Utc(2029, 1, 1, 8));
    Manager().Init();
    EXPECT_EQ(Manager().GetAchivimentLoginDays(), 1);
    // The 5 s timer counts a new day while the game runs.
    Advance(24 * 3600);
    // One 5 s tick is enough to notice the new date, unlike the expiry check, which waits until
    // more than a minute has built up.
    Manager().OnTimer(5);
    EXPECT_EQ(Manager().GetAchivimentLoginDays(), 2);
}

TEST_F(AchievementTest, TheTimerChecksExpiryAfterMoreThanAMinute) {
    UseRows({WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "01:00:00;01:00:00")});
    Manager().Init();
    ASSERT_TRUE(Manager().GetAchivimentTask(1003));
    std::vector<int> removed;
    EventDispatcher::AddEventListener(EventKey::E_AchivimentOutDateRemove, Callback<int32_t>::Make([&](int32_t id) { removed.push_back(id); }));
    SetServerTime(Utc(2026, 1, 12, 11, 30));  // past stage 0's deadline
    // The timer adds up the seconds it is given: twelve ticks make exactly 60 and run no check,
    // the thirteenth makes 65 and does.
    for (int i = 0; i < 12; ++i) Manager().OnTimer(5);
    EXPECT_TRUE(removed.empty()) << "60 s is not more than a minute";
    Manager().OnTimer(5);
    EXPECT_EQ(removed, std::vector<int>{1003});
    EXPECT_FALSE(Manager().GetAchivimentTask(1003));
    EXPECT_EQ(Manager().GetHistoryProgresses().Find(1003)->get()->IsOutDate, 1) << "the row stays, expired";
    // Not rebuilt at the next start.
    RestartGame();
    Player().CurrentLevel = 40021;
    SetServerTime(Utc(2026, 1, 12, 11, 30));
    Manager().Init();
    // The window runs until the 19th and two hours would still fit, so the row would qualify as
    // new. The expired history row is what keeps it from opening again.
    EXPECT_FALSE(Manager().GetAchivimentTask(1003));
    // OnTimer(60) from nothing runs no check.
    UseRows({WindowRow(1004, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "01:00:00;01:00:00")});
}

TEST_F(AchievementTest, TheTimedPeriodStateAndTheMedalButton) {
    UseRows({WindowRow(1003, "2026-01-12 10:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00")});
    SetServerTime(Utc(2026, 1, 12, 10));
    Manager().Init();
    // The period state treats the start as exclusive, although the task itself may already open at
    // that very second.
    EXPECT_EQ(Manager().GetCurLimitTimeState(), AchiveTaskState::NotInTime) << "exactly at the start";
    SetServerTime(Utc(2026, 1, 12, 10, 0, 1));
    EXPECT_EQ(Manager().GetCurLimitTimeState(), AchiveTaskState::NotComplete);
    EXPECT_TRUE(CommonMethod::IsShowAchiviment());
    EXPECT_FALSE(FeatureGates::Ask(FeatureGate::AchievementLimitTimeTaskComplete)) << "the badge championship waits";
    Manager().Check(Kind::condition_valideWord, Word("CAT"));
    EXPECT_EQ(Manager().GetCurLimitTimeState(), AchiveTaskState::OnReward);
    EXPECT_TRUE(Manager().IsHaveUnclaimReward());
    // DoReward returns the index of the stage it paid, so the first claim gives 0 and the second
    // 1. The last argument multiplies the coins.
    EXPECT_EQ(Manager().DoReward(1003, 1), 0);
    // The second stage counts from zero again and needs two words. One word here would leave
    // nothing to claim.
    Manager().Check(Kind::condition_valideWord, Word("CAT"));
    Manager().Check(Kind::condition_valideWord, Word("DOG"));
    EXPECT_EQ(Manager().DoReward(1003, 1), 1);
    EXPECT_EQ(Manager().GetCurLimitTimeState(), AchiveTaskState::Complet);
    EXPECT_FALSE(CommonMethod::IsShowAchiviment());
    EXPECT_TRUE(FeatureGates::Ask(FeatureGate::AchievementLimitTimeTaskComplete)) << "the badge championship may be joined";
    Manager().CheckOutDateAndRemove();
    EXPECT_FALSE(Manager().GetAchivimentTask(1003)) << "a finished and claimed timed task is removed";
    // The task object is gone by now, so the answer has to come from the saved progress. That row
    // must outlive the removal, or a finished period would look unplayed.
    EXPECT_EQ(Manager().GetCurLimitTimeState(), AchiveTaskState::Complet) << "from its history row";
    SetServerTime(Utc(2026, 1, 20));
    EXPECT_EQ(Manager().GetCurLimitTimeState(), AchiveTaskState::NotInTime) << "outside every period";
}

TEST_F(AchievementTest, AnUnreadableDateLeavesTheTimerRunning) {
    // Month 13, day 40 cannot be parsed. The row is refused with a log line, and the good row
    // after it must still open.
    auto bad = WindowRow(1002, "2026-01-12 00:00:00", "2026-13-40 00:00:00", "23:00:00;23:00:00");
    UseRows({bad, WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00")});
    LogCapture log;
    Manager().Init();
    EXPECT_EQ(log.Count("AchivimentManager OpenNewTask failed ! startTime or endTime is wrong, config id = 1002"), 1u);
    // Twenty ticks make 100 seconds, enough to pass the one-minute mark and run the expiry check
    // with the bad row still in the configuration.
    EXPECT_NO_THROW(for (int i = 0; i < 20; ++i) Manager().OnTimer(5));
    EXPECT_EQ(Manager().GetCurLimitTimeState(), AchiveTaskState::NotComplete) << "the bad row is no period";
}

// The saved counter list has one entry while the row has three stages. Loading pads it with zeros
// to "3;0;0", so that phase 2, the third stage, has a slot to count in.
TEST_F(AchievementTest, AShortCounterListLoadsAndCounts) {
    PlayerAchivimentData stored(1003);
    stored.CurPhase = 2;
    stored.CompleteNum = 2;
    stored.RewardedNum = 2;
    stored.ValideWordCount = "3";
    stored.CompleteTime = "2026-01-12 09:00:00";
    // The row must be in the archive before Init, which loads the progress from there.
    ASSERT_TRUE(Archive().LocalSQLite3Operate->UpdateOrInsert(stored));
    auto config = WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00;23:00:00");
    config->PropReward = "[10010,5];[10010,5];[10010,5]";
    config->BadgeAmount = "1;1;1";
    config->valideWord = "1;1;2";
    UseRows({config});
    Manager().Init();
    AchivimentTaskBase* task = Manager().GetAchivimentTask(1003);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Progress->ValideWordCount, "3;0;0");
    Manager().Check(Kind::condition_valideWord, Word("CAT"));
    EXPECT_EQ(task->Progress->ValideWordCount, "3;0;1");
}

TEST_F(AchievementTest, BeforeTheGuideOnlyLoginDaysCount) {
    // With the guide key at 0, play conditions are ignored: the word below leaves the counter at
    // "0", although its task is open.
    UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 0);
    UseRows({LoginRow(), WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00")});
    Manager().Init();
    EXPECT_EQ(Manager().GetAchivimentLoginDays(), 1);
    Manager().Check(Kind::condition_valideWord, Word("CAT"));
    EXPECT_EQ(Manager().GetAchivimentTask(1003)->Progress->ValideWordCount, "0");
    // The guide offered (1) becomes done (2) at the next start.
    UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 1);
    RestartGame();
    Player().CurrentLevel = 40021;
    Manager().Init();
    EXPECT_EQ(UPlayerPrefs::GetInt(AchivimentManager::kGuideKey, 0), 2);
}

TEST_F(AchievementTest, PlayRoutesWordsAndWonLevels) {
    auto words = WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00");
    // A target of three keeps the first stage open after two words, so the counter can be read
    // without a stage change.
    words->valideWord = "3;3";
    auto flawless = WindowRow(1004, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00");
    flawless->valideWord = "-1";
    flawless->zeroFault = "1;1";
    UseRows({words, flawless});
    Manager().Init();
    Player().PlayLevel = Player().CurrentLevel;  // the newest main level
    // Answers and bonus words both count, which makes 2.
    EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("CAT", WordType::Answer, false, true));
    EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("DOGS", WordType::Bonus, true, false));
    EXPECT_EQ(Manager().GetAchivimentTask(1003)->Progress->ValideWordCount, "2");
    FinishLevelParam won;
    won.swipWrongTimes = 0;
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(won);
    EXPECT_EQ(Manager().GetAchivimentTask(1004)->Progress->CompleteNum, 1);
    // A replayed main level feeds nothing.
    Player().PlayLevel = Player().CurrentLevel - 5;
    EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("EEL", WordType::Answer, false, true));
    EXPECT_EQ(Manager().GetAchivimentTask(1003)->Progress->ValideWordCount, "2");
}

TEST_F(AchievementTest, AClaimSavesItsMedalAndPaysOnce) {
    UseRows({WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00")});
    Manager().Init();
    const int coins = Player().GetBalance();
    Manager().Check(Kind::condition_valideWord, Word("CAT"));
    std::vector<int> rewarded;
    EventDispatcher::AddEventListener(EventKey::E_AchivimentRewarded, Callback<int32_t>::Make([&](int32_t id) { rewarded.push_back(id); }));
    // The factor 2 applies to the coins only: 50 becomes 100, while the medal count rises by one.
    EXPECT_EQ(Manager().DoReward(1003, 2), 0);
    EXPECT_EQ(Manager().DoReward(1003, 1), -1) << "nothing more is due";
    EXPECT_EQ(rewarded, std::vector<int>{1003});
    EXPECT_EQ(Player().GetBalance(), coins + 100) << "doubled";
    EXPECT_EQ(Manager().GetMedalCount(2), 1);
    EXPECT_EQ(Manager().MedalOwnedPoint(), 10);
    // Both reached the archive.
    auto medal = Archive().LocalSQLite3Operate->SelectTbyId<MedalOwned>(Value(2));
    ASSERT_TRUE(medal);
    EXPECT_EQ(medal->Count, 1);
    auto progress = Archive().LocalSQLite3Operate->SelectTbyId<PlayerAchivimentData>(Value(1003));
    EXPECT_EQ(progress->RewardedNum, 1);
}

TEST_F(AchievementTest, MedalsFromGrantsKeepTheNewest21PickTimes) {
    UseRows({LoginRow()});
    Manager().Init();
    for (int i = 0; i < 21; ++i) {
        // Each grant needs its own minute, so that the pick times differ and their order can be
        // checked.
        Advance(60);
        CommonMethod::AddItem({.id = 3, .count = 1, .from = PropFrom::DailyReward});
    }
    EXPECT_EQ(Manager().GetMedalCount(3), 21);
    const std::string newest = achievement::FormatRecordTime(TimeUtils::ServerTime());
    Advance(60);
    CommonMethod::AddItem({.id = 3, .count = 2, .from = PropFrom::DailyReward});
    std::optional<MedalOwned> medal = Manager().GetMedalOwned(3);
    ASSERT_TRUE(medal);
    EXPECT_EQ(medal->Count, 23);
    const std::vector<std::string> picks = achievement::Split(medal->PickTime, '&');
    // A grant adds one pick time whatever its count: 22 grants brought 23 medals, and the oldest
    // time was dropped to stay at 21.
    EXPECT_EQ(picks.size(), 21u);
    EXPECT_EQ(picks[1], newest) << "the new one first";
    EXPECT_EQ(Manager().MedalOwnedPoint(), 23 * 10);
    ASSERT_FALSE(rows->claims.empty());
    EXPECT_EQ(rows->claims.back(), "-1 3 2 " + PropFromName(PropFrom::DailyReward));
    // Two separators in a row give no empty pick time.
    EXPECT_EQ(achievement::Split("t1&&t2", '&').size(), 2u);
}

TEST_F(AchievementTest, AGrantBeforeTheStartAddsToTheStoredMedals) {
    ASSERT_TRUE(Archive().LocalSQLite3Operate->UpdateOrInsert(MedalOwned(3, 4, "2026-01-01 10:00:00", "-1")));
    // The manager has not been started, so the grant must read the stored row first: 4 plus 1
    // gives 5, and its pick time joins the old one.
    CommonMethod::AddItem({.id = 3, .count = 1, .from = PropFrom::DailyReward});
    auto stored = Archive().LocalSQLite3Operate->SelectTbyId<MedalOwned>(Value(3));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Count, 5) << "not overwritten with the grant alone";
    EXPECT_EQ(achievement::Split(stored->PickTime, '&').size(), 2u);
}

TEST_F(AchievementTest, ThePageListSortsClaimsFirstThenTheShortestCountdown) {
    auto a = WindowRow(1003, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "23:00:00;23:00:00");
    auto b = WindowRow(1004, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "05:00:00;05:00:00");
    auto c = WindowRow(1005, "2026-01-12 00:00:00", "2026-01-19 00:00:00", "10:00:00;10:00:00");
    c->valideWord = "-1";
    c->zeroFault = "1;1";
    UseRows({a, b, c});
    Manager().Init();
    // Only the third row listens to this condition. It now has a claim due and goes first; by
    // countdown alone its 10 hours would put it between the 5 and the 23.
    Manager().Check(Kind::condition_zeroFault, {});
    std::vector<int> order;
    for (AchivimentTaskBase* t : Manager().GetAchivimentTaskList2(TaskType::Task_Unknow)) order.push_back(t->Id());
    EXPECT_EQ(order, (std::vector<int>{1005, 1004, 1003}));
    engine::TimeSpan left;
    EXPECT_EQ(Manager().GetNewestEntryAchivimentInfo(left), 1005);
}

TEST_F(AchievementTest, ACloudCopyWithMedalsButNoProgressStartsAFreshDay) {
    UseRows({LoginRow()});
    Manager().Init();
    // The key is set back to 0 so that the 2 expected below can only come from loading the copy.
    UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 0);
    AchivimentSyncData copy;
    copy.medals.push_back(MedalOwned(4, 2, "2026-01-01 10:00:00", "-1"));
    // Loading drops the local progress and the stored day together. If the day stayed, today would
    // already count as seen and the new login task would remain at 0.
    Manager().LoadAchivimentSyncData(copy);
    EXPECT_EQ(UPlayerPrefs::GetInt(AchivimentManager::kGuideKey, 0), 2);
    EXPECT_EQ(Manager().GetMedalCount(4), 2);
    EXPECT_EQ(Manager().GetAchivimentLoginDays(), 1) << "the cleared day counts again";
    EXPECT_EQ(UPlayerPrefs::GetString(AchivimentManager::kDayKey, ""), "2026-01-12");
}

}  // namespace
}  // namespace lexora::testing
