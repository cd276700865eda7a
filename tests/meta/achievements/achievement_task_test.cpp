// The achievement rows, records, conditions and tasks: the task kind of a row, reward texts, the stage
// machine and its claims, the threshold ladders, timed deadlines on the server clock, the records'
// counters and legacy flags, and every counting rule.
#include <gtest/gtest.h>

#include "meta/achievements/AchievementFixture.h"

namespace lexora::testing {
namespace {

using Kind = AchivimentConditionType;

// Each later case also sets ladders of lower rank, which proves the order: with all three ladders
// present loginDays wins, and MasterLevel wins over MasterTimes. A start time beats the
// MasterLevel ladder.
TEST_F(AchievementTest, TaskTypeFollowsTheWindowThenLoginDaysThenTheLadders) {
    struct Case {
        std::string start, login, masterLevel, masterTimes;
        TaskType type;
    };
    for (const Case& c : {Case{"-1", "-1", "-1", "-1", TaskType::Task_Unknow},
                          Case{"2026-01-12 00:00:00", "-1", "[1,1,3]", "-1", TaskType::Task_LimitTime},
                          Case{"-1", "[1,1,7]", "[1,1,3]", "[1,1,3]", TaskType::Task_Login},
                          Case{"-1", "-1", "[1,1,3]", "[1,1,3]", TaskType::Task_MasterLevel},
                          Case{"-1", "-1", "-1", "[1,1,3]", TaskType::Task_MasterTimes}}) {
        auto row = Row(5);
        row->startTime = c.start;
        row->loginDays = c.login;
        row->MasterLevel = c.masterLevel;
        row->MasterTimes = c.masterTimes;
        row->valideWord = "5";  // word columns do not make a task
        EXPECT_EQ(AchivimentTaskBase::GetTaskType(*row), c.type) << c.start << c.login << c.masterLevel << c.masterTimes;
    }
    // rfind with position 0 matches only at the start, so this fixes the order and the spelling of
    // the leading columns. The next check fixes MasterTimes before MasterLevel.
    EXPECT_EQ(Row(7)->ToString().rfind("AchievementConfig : Id = 7, startTime = -1, endTime = -1, duration = -1, missionType = 0", 0), 0u);
    EXPECT_NE(Row(7)->ToString().find(", MasterTimes = -1, MasterLevel = -1"), std::string::npos);
}

TEST_F(AchievementTest, RewardTextsGiveOneListPerStage) {
    RecordingHost host;
    auto row = TimedRow(5);
    // Stages are split by ";" and the items within a stage by brackets: stage 0 gets two items,
    // stage 1 none for "-1", and stage 2 five of item 10010.
    row->PropReward = "[10010,50][10002,1];-1;[10010,5]";
    // Medal amounts are read leniently: "1" gives 1, the unreadable "x" is logged and gives 0, and
    // the negative "-3" also gives 0.
    row->BadgeAmount = "1;x;-3";
    LogCapture log;
    AchivimentLimitTimeTask task(NewRecord(5), row, &host);
    ASSERT_EQ(task.GetRewardListInStage(0).size(), 2u);
    EXPECT_EQ(task.GetRewardListInStage(0)[1].Id, 10002);
    EXPECT_TRUE(task.GetRewardListInStage(1).empty());
    EXPECT_EQ(task.GetRewardListInStage(2)[0].Count, 5);
    // A stage past the last one gives an empty list instead of failing.
    EXPECT_TRUE(task.GetRewardListInStage(3).empty());
    EXPECT_EQ(task.GetMedalCountInStage(0), 1);
    EXPECT_EQ(task.GetMedalCountInStage(1), 0);
    EXPECT_EQ(task.GetMedalCountInStage(2), 0);
    EXPECT_EQ(log.Count("TryParseInt failed! string: x"), 1u);

    // A malformed number fails the task's building.
    row->PropReward = "[10010,5x];-1;[10010,5]";
    // Prop numbers are strict where medal amounts are lenient: the trailing letter in "5x" makes
    // the constructor throw.
    EXPECT_THROW(AchivimentLimitTimeTask(NewRecord(6), row, &host), achievement::ConfigError);
    // Stage counts: 3 durations with 3 prop stages and 2 medal counts builds; 2 and 2 is refused.
    row->PropReward = "[10010,5];[10010,5];[10010,5]";
    row->BadgeAmount = "1;1";
    EXPECT_NO_THROW(AchivimentLimitTimeTask(NewRecord(7), row, &host));
    // BadgeAmount still has the two entries accepted just above, so it is the two prop stages
    // against three durations that cause the refusal.
    row->PropReward = "[10010,5];[10010,5]";
    EXPECT_THROW(AchivimentLimitTimeTask(NewRecord(8), row, &host), achievement::ConfigError);
    // A condition of 3 entries on a task of 2 stages is refused when it is created.
    row->duration = "1:00:00;1:00:00";
    // With two durations, two prop stages and two medal counts the constructor accepts the row.
    // The condition's own stage count is checked later, in OnCreateSuccess, so building a task
    // does not yet prove that its row is consistent.
    AchivimentLimitTimeTask two(NewRecord(9), row, &host);
    EXPECT_THROW(two.OnCreateSuccess(), achievement::ConfigError);
}

// Nine words pass all three stages: two finish stage 0, then the loops of three and four finish
// the others. Counting raises CompleteNum and claiming raises RewardedNum, so the claims can wait
// until all stages are complete.
TEST_F(AchievementTest, ThreeStagesCompleteAndAreClaimedInOrder) {
    RecordingHost host;
    auto record = NewRecord(5);
    auto row = TimedRow(5);
    row->ProcessScales = "25,50";
    AchivimentLimitTimeTask task(record, row, &host);
    task.OnCreateSuccess();
    std::vector<int> firstDoing;
    EventDispatcher::AddEventListener(EventKey::E_AchivimentFirstDoing,
                                      Callback<int32_t, std::string, float>::Make([&](int32_t id, std::string, float) { firstDoing.push_back(id); }));
    task.CheckCondition(Kind::condition_valideWord, Word("CAT"));
    EXPECT_EQ(firstDoing, std::vector<int>{5}) << "the first counted event";
    // The notice holds the task id, the new progress and whether a toast shows. One word of two
    // moves the progress from 0 to 0.50, which reaches the thresholds 25 and 50, hence the final
    // 1.
    EXPECT_EQ(host.notices.back(), "progress 5 0.50 1");
    task.CheckCondition(Kind::condition_valideWord, Word("DOG"));
    EXPECT_EQ(record->CurPhase, 1);
    EXPECT_EQ(record->CompleteNum, 1);
    // The finished stage keeps its count of 2 and the next stage gets an entry of its own starting
    // at 0.
    EXPECT_EQ(record->ValideWordCount, "2;0");
    EXPECT_EQ(task.GetProgressInStage(0).front().Cur, 2) << "a passed stage shows full";
    for (int i = 0; i < 3; ++i) task.CheckCondition(Kind::condition_valideWord, Word("W"));
    for (int i = 0; i < 4; ++i) task.CheckCondition(Kind::condition_valideWord, Word("W"));
    // CurPhase stops at the last index, 2, while CompleteNum goes on to 3. CurPhase alone
    // therefore cannot tell a finished task from one still working on its last stage.
    EXPECT_EQ(record->CurPhase, 2) << "the last stage stays current";
    EXPECT_EQ(record->CompleteNum, 3);
    EXPECT_TRUE(task.IsFinished());
    EXPECT_EQ(std::count(host.notices.begin(), host.notices.end(), "complete 5"), 3);

    // Claims: lower stage first; nothing due gives -1.
    AchivimentStageReward first = task.TakeReward(1);
    EXPECT_EQ(first.stage, 0);
    ASSERT_TRUE(first.medal);
    EXPECT_EQ(first.medal->Count, 1);
    EXPECT_EQ(first.props.size(), 1u);
    EXPECT_EQ(first.from, PropFrom::BadgeMission);
    EXPECT_EQ(first.customFrom, "BadgeMission-5-1");
    AchivimentStageReward second = task.TakeReward(2);
    EXPECT_EQ(second.stage, 1);
    EXPECT_TRUE(second.props.empty()) << "a stage of -1 pays only its medal";
    AchivimentStageReward third = task.TakeReward(2);
    EXPECT_EQ(third.stage, 2);
    EXPECT_EQ(third.from, PropFrom::DoubleBadge);
    EXPECT_EQ(third.props[0].Count, 10) << "doubled";
    // All three completed stages are claimed, so this call returns stage -1 and leaves RewardedNum
    // at 3.
    EXPECT_EQ(task.TakeReward(1).stage, -1);
    EXPECT_EQ(record->RewardedNum, 3);

    // With a chest the source is the achievement's, unless doubled.
    auto chest = TimedRow(6);
    chest->keyReward = 2;
    auto done = NewRecord(6);
    // The completions are written straight into the record, because a claim depends on the
    // record's counts and not on events seen by this task object.
    done->CompleteNum = 2;
    AchivimentLimitTimeTask chested(done, chest, &host);
    EXPECT_EQ(chested.TakeReward(1).from, PropFrom::Achievement);
    // Two completions allow claims for stages 0 and 1 only; the third is needed for the doubled
    // claim of stage 2 below.
    done->CompleteNum = 3;
    EXPECT_TRUE(chested.TakeReward(1).props.empty()) << "stage 1 pays no props";
    EXPECT_EQ(chested.TakeReward(2).from, PropFrom::DoubleBadge) << "doubled, though the row has a chest";
}

TEST_F(AchievementTest, ProgressToastsAndNoticesFollowTheFirstCondition) {
    RecordingHost host;
    auto row = TimedRow(5);
    row->valideWord = "10;10;10";
    row->ProcessScales = "25,50";
    AchivimentLimitTimeTask task(NewRecord(5), row, &host);
    // From 20 to 60 percent both 25 and 50 are crossed, yet a single notice is raised.
    task.FireProgress(0.2f, 0.6f, "");
    EXPECT_EQ(host.notices.back(), "progress 5 0.60 1") << "one toast, decided by 50";
    // A threshold must lie strictly above the old progress: 50 is equal to the old 50 and 25 is
    // below it, so the notice is raised without a toast.
    task.FireProgress(0.5f, 0.6f, "");
    EXPECT_EQ(host.notices.back(), "progress 5 0.60 0") << "50 is not above 0.5 x 100";
    row->ProcessScales = "120";
    AchivimentLimitTimeTask high(NewRecord(6), row, &host);
    high.FireProgress(0.f, 1.f, "");
    EXPECT_EQ(host.notices.back(), "progress 5 1.00 0") << "a threshold above 100 never toasts";
    // A word that counts nothing raises nothing and uploads nothing.
    row->valideWord = "-1";
    // Each stage asks for ten words of five letters, so the three letters of CAT do not count.
    // Setting valideWord to "-1" takes the word condition out, which would otherwise have counted
    // CAT.
    row->lenthWord = "5,10;5,10;5,10";
    AchivimentLimitTimeTask length(NewRecord(7), row, &host);
    // The host is shared with the tasks above and already holds their notices, so the size is
    // compared with its value before the event. The uploads need no such start value, since the
    // FireProgress calls upload nothing either.
    const size_t before = host.notices.size();
    length.CheckCondition(Kind::condition_lenthWord, Word("CAT"));
    EXPECT_EQ(host.notices.size(), before);
    EXPECT_EQ(host.uploads, 0);
}

TEST_F(AchievementTest, LaddersGivePositionsAndRefuseBadRuns) {
    // A run is start, step and end: "[1,1,3]" gives 1, 2, 3 and "[5,5,15]" gives 5, 10, 15. Runs
    // are joined in order into one list of six positions.
    AchivimentEndlessTaskLogic two("[1,1,3][5,5,15]");
    // Gives the positions up to and including the progress: at 7 those are 1, 2, 3 and 5, as 10 is
    // not reached.
    EXPECT_EQ(two.GetAllRawardPos(7), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(two.GetAllRawardPos(100), (std::vector<int>{1, 2, 3, 5, 10, 15}));
    EXPECT_EQ(two.GetNextRewardPos(0), 1);
    // The next position is strictly above the progress, so 3 leads to 5 and not to 3 itself. Past
    // the last position the result is 0, which callers must read as "none" and not as a target.
    EXPECT_EQ(two.GetNextRewardPos(3), 5);
    EXPECT_EQ(two.GetNextRewardPos(10), 15);
    EXPECT_EQ(two.GetNextRewardPos(15), 0);
    // Indexes count from zero over the joined runs, so index 4 is the fifth position, 10. The
    // valid indexes are 0 to 5; others give 0.
    EXPECT_EQ(two.RewardIndex2TargetProgress(4), 10);
    EXPECT_EQ(two.RewardIndex2TargetProgress(6), 0);
    EXPECT_EQ(two.RewardIndex2TargetProgress(-1), 0);
    // Steps of 2 from 1 give 1 and 3, and the next would be 5, past the end. The end itself is
    // still a position, so 4 closes the ladder.
    AchivimentEndlessTaskLogic odd("[1,2,4]");
    EXPECT_EQ(odd.GetAllRawardPos(10), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(odd.GetNextRewardPos(3), 4);
    // No run at all, stray brackets, a run of two numbers and a run with a letter must each throw.
    // An empty ladder is thus refused and not treated as a task without positions.
    for (const char* bad : {"", "]]", "[1,2]", "[1,x,3]"}) {
        try {
            AchivimentEndlessTaskLogic logic(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const achievement::ConfigError& e) {
            // For the unreadable number only the type of the exception is fixed, not its text.
            if (std::string(bad) != "[1,x,3]") {
                EXPECT_STREQ(e.what(), "AchivimentEndlessTaskLogic parse excption! check config...") << bad;
            }
        }
    }
}

TEST_F(AchievementTest, EndlessTasksCountPositionsAndPayOneMedalEach) {
    RecordingHost host;
    auto row = Row(1);
    row->loginDays = "[1,1,3][5,5,15]";
    row->BadgeReward = 1;
    auto record = NewRecord(1);
    // Five login days reach the positions 1, 2, 3 and 5 of this ladder, so the constructor must
    // raise the stored completion count from 1 to 4.
    record->LoginDays = 5;
    record->CompleteNum = 1;
    AchivimentEndlessTask login(record, row, &host, TaskType::Task_Login);
    EXPECT_EQ(record->CompleteNum, 4) << "the count that ran ahead is repaired";
    login.OnCreateSuccess();
    // The target shown is the next position above the current five days, not the end of the run.
    EXPECT_EQ(login.GetProgress().front().Total, 10);
    record->RewardedNum = 2;
    // Two claims are already made, so the next one is for the third position, whose value is 3
    // days.
    EXPECT_EQ(login.GetFirstCanRewardPosAtNow(), 3);
    AchivimentStageReward paid = login.TakeReward(1);
    ASSERT_TRUE(paid.medal);
    EXPECT_EQ(paid.medal->Count, 1);
    EXPECT_EQ(paid.medal->Extral, "3") << "the position this claim pays for";
    // The medal's Count depends on what the host reports as owned: the claim before this line gave
    // 1, and with this medal set the next one gives 2.
    host.owned = MedalOwned(1, 1, "t", "3");
    EXPECT_EQ(login.TakeReward(1).medal->Count, 2);
    // The two claims above raise the claimed count from 2 to 4, equal to the completed positions,
    // so nothing is due.
    EXPECT_EQ(login.TakeReward(1).stage, -1) << "four positions, four claims";
    // Counting up to the next threshold completes one more position.
    for (int day = 6; day <= 10; ++day) login.CheckCondition(Kind::condition_loginDays, {});
    EXPECT_EQ(record->LoginDays, 10);
    EXPECT_EQ(record->CompleteNum, 5);
    EXPECT_EQ(login.GetProgress().front().Total, 15);
    EXPECT_FALSE(login.IsFinished());
    // An endless task has no total number of medals and answers with the largest 32-bit int, so
    // adding to this value would overflow.
    EXPECT_EQ(login.GetMedalCountAllStage(), 2147483647);
    // Past the last position it completes no more.
    record->LoginDays = 15;
    login.LoadNextStage();
    login.CheckCondition(Kind::condition_loginDays, {});
    EXPECT_EQ(record->CompleteNum, 5);
}

TEST_F(AchievementTest, TimedDeadlinesRunFromTheOpeningAndEachCompletion) {
    RecordingHost host;
    auto row = TimedRow(5);
    row->duration = "1:00:00;2:00:00";
    row->PropReward = "[10010,5];[10010,5]";
    row->BadgeAmount = "1;1";
    row->valideWord = "1;1";
    auto record = NewRecord(5);
    AchivimentLimitTimeTask task(record, row, &host);
    // The clock stands at 10:00 when the task opens, and the first duration of one hour gives
    // 11:00.
    EXPECT_EQ(task.CachedEndTick(), engine::DateTime(2026, 1, 12, 11));
    Advance(40 * 60);
    task.CheckCondition(Kind::condition_valideWord, Word("CAT"));
    // The word arrives at 10:40 and completes stage 0. The next two hours are added to that moment
    // and not to the old deadline of 11:00, which would have given 13:00.
    EXPECT_EQ(task.CachedEndTick(), engine::DateTime(2026, 1, 12, 12, 40)) << "stage 1 runs 2 h from stage 0's completion";
    EXPECT_FALSE(task.CheckOutDate());
    task.CheckCondition(Kind::condition_valideWord, Word("DOG"));
    EXPECT_TRUE(task.IsFinished());
    EXPECT_EQ(task.GetCountDown(false).ticks, 0) << "finished";
    // The clock is now at 13:40, an hour past the deadline of 12:40.
    Advance(3 * 3600);
    // Passing true gives the time left even for a finished task, where false gave 0 above. A
    // negative value means the deadline has passed.
    EXPECT_LT(task.GetCountDown(true).ticks, 0) << "past the deadline";
    EXPECT_TRUE(task.CheckOutDate());
    // CheckOutDate does more than answer: once the deadline has passed it also marks the record.
    EXPECT_EQ(record->IsOutDate, 1);

    // A first duration of -1: the row's end time in every stage.
    row->duration = "-1;-1";
    AchivimentLimitTimeTask fixed(NewRecord(6), row, &host);
    EXPECT_EQ(fixed.CachedEndTick(), engine::DateTime(2026, 1, 19));
}

TEST(AchievementTextTest, TimeSpansOfTheOpeningCheckAndStrictStageDurations) {
    struct Case {
        const char* text;
        bool reads;
        int64_t seconds;
    };
    // Two parts are hours and minutes, so "2:30" is 9000 seconds; a lone number is days, so "3" is
    // 259200; and "1.02:00:00" is a day and two hours, 93600. Hours stop at 23, which is why
    // "24:00:00" does not read, and an empty part is refused.
    for (const Case& c : {Case{"02:00:00", true, 7200}, Case{"2:30", true, 9000}, Case{"1.02:00:00", true, 93600}, Case{"3", true, 259200},
                          Case{"24:00:00", false, 0}, Case{"1::2", false, 0}, Case{"", false, 0}, Case{"x", false, 0}}) {
        engine::TimeSpan span(0);
        EXPECT_EQ(achievement::ParseTimeSpan(c.text, span), c.reads) << c.text;
        // The span is compared only for texts that read; nothing is promised about its value after
        // a failure.
        if (c.reads) { EXPECT_EQ(static_cast<int64_t>(span.TotalSeconds()), c.seconds) << c.text; }
    }
    EXPECT_EQ(static_cast<int64_t>(achievement::StrictHms("1:00:00").TotalSeconds()), 3600);
    // The opening check reads "1.00:00:00" as a day; the stage deadline refuses it.
    EXPECT_THROW(achievement::StrictHms("1.00:00:00"), achievement::ConfigError);
    engine::DateTime t;
    // Config times are read loosely: slashes, a month of one digit and missing seconds are all
    // accepted, but an impossible month or day is not.
    EXPECT_TRUE(achievement::ParseConfigTime("2026/1/12 10:00", t));
    EXPECT_EQ(t, engine::DateTime(2026, 1, 12, 10));
    EXPECT_FALSE(achievement::ParseConfigTime("2026-13-40 00:00:00", t));
    EXPECT_FALSE(achievement::ParseRecordTime("2026-1-12 10:00:00", t)) << "the record form is exact";
}

TEST_F(AchievementTest, ARestoredRecordWithoutCreationTimeStartsNow) {
    RecordingHost host;
    // This constructor leaves the creation time empty, unlike the one taking only an id, which
    // stamps the current time. The assertion below makes sure that the case is really tested.
    auto record = std::make_shared<PlayerAchivimentData>(5, "", "", 0, 0, 0, 0);
    ASSERT_TRUE(record->CreateTick.empty());
    AchivimentLimitTimeTask task(record, TimedRow(5), &host);
    EXPECT_FALSE(task.CheckOutDate()) << "the first stage runs from the restore, not from year 1";
    // The missing time is written back to the record, so later deadlines have a fixed start
    // instead of moving with the clock.
    EXPECT_EQ(record->CreateTick, "2026-01-12 10:00:00");
}

TEST_F(AchievementTest, RecordsKeepOneCounterPerStage) {
    PlayerAchivimentData fresh(5);
    EXPECT_EQ(fresh.CurPhase, 0);
    EXPECT_EQ(fresh.CreateTick, "2026-01-12 10:00:00");
    EXPECT_TRUE(fresh.CompleteTime.empty());
    EXPECT_EQ(fresh.ConditionToString(), "0&0&0&0&0&0&0&0&0&0&0&0&0&0");

    PlayerAchivimentData r(5);
    r.CurPhase = 1;
    r.BounsWordCount = "2;7";
    // The counter columns were assigned as text, so they must be parsed before counting goes on
    // from them.
    r.ParseData();
    // Counting touches only the entry of the current stage: with CurPhase 1, "2;7" becomes "2;8".
    r.AddToCounter(PlayerAchivimentData::BounsWord);
    EXPECT_EQ(r.BounsWordCount, "2;8");
    // Moving to the next stage appends a zero and raises CurPhase, and the counts of earlier
    // stages stay.
    r.UpdateStage();
    EXPECT_EQ(r.BounsWordCount, "2;8;0");
    EXPECT_EQ(r.CurPhase, 2);
    r.UpdateTournamentRankCount(3);
    // The rank goes into the entry of the current stage, the third one, while the two stages
    // before it keep their zeros.
    EXPECT_EQ(r.TournamentRank, "0;0;3");

    // Written and read back.
    SQLite3Operate& db = *Archive().LocalSQLite3Operate;
    // No save is called here: the changed counts reach the database through the calls above. The
    // row read back carries its counters as text, hence the ParseData before CounterList.
    auto back = db.SelectTbyId<PlayerAchivimentData>(Value(5));
    ASSERT_TRUE(back);
    back->ParseData();
    EXPECT_EQ(back->CounterList(PlayerAchivimentData::BounsWord), (std::vector<int>{2, 8, 0}));

    // Short or unreadable counters are padded with zeros and count at the current stage.
    PlayerAchivimentData restored(6);
    // Stage 2 is the third stage, so each list needs three entries and "3" becomes "3;0;0".
    restored.CurPhase = 2;
    restored.ValideWordCount = "3";
    restored.LenthWordCount = "x;;1";
    restored.ParseData();
    EXPECT_EQ(restored.ValideWordCount, "3;0;0");
    // In "x;;1" the unreadable "x" becomes 0 and the empty part is dropped, so the 1 moves up to
    // the second place before a zero fills the third.
    EXPECT_EQ(restored.LenthWordCount, "0;1;0");
    restored.AddToCounter(PlayerAchivimentData::ValideWord);
    EXPECT_EQ(restored.ValideWordCount, "3;0;1");

    // The cloud form: short lists fill zeros, and the counters count at once on the restored values.
    PlayerAchivimentData cloud(7, "", "", 0, 1, 1, 0);
    // The lists are assigned by position, and the seventh, "4;5", is the bonus word counter. Ten
    // lists are given; NewLevelCount and BounsLevelCount are not among them and get one zero for
    // each of the two stages.
    cloud.SetConditionString({"1;2", "0;1", "0;0", "0;0", "0;0", "0;0", "4;5", "0;0", "0;0", "0;0"});
    EXPECT_EQ(cloud.NewLevelCount, "0;0");
    EXPECT_EQ(cloud.BounsLevelCount, "0;0");
    // No ParseData is called: SetConditionString already leaves the counters ready. The count goes
    // to the second stage, from 5 to 6.
    cloud.AddToCounter(PlayerAchivimentData::BounsWord);
    EXPECT_EQ(cloud.BounsWordCount, "4;6");
}

TEST_F(AchievementTest, LegacyFlagsConvertToCompletionsAndClaims) {
    struct Case {
        std::string flags;
        int complete, rewarded;
    };
    // Each digit stands for a stage: 0 is open, 1 complete, and 2 complete and claimed. "2210"
    // therefore gives three completions, two of them claimed.
    for (const Case& c : {Case{"1110", 3, 0}, Case{"2210", 3, 2}, Case{"2", 1, 1}, Case{"0", 0, 0}, Case{"", 4, 4}}) {
        PlayerAchivimentData r(9);
        // Both counts start at 4, a value that no converted case expects, so the empty flags prove
        // that the counts are left alone when there is nothing to convert.
        r.CompleteNum = 4;
        r.RewardedNum = 4;
        r.FinishedFlag = c.flags;
        r.CheckUpdate();
        EXPECT_EQ(r.CompleteNum, c.complete) << c.flags;
        EXPECT_EQ(r.RewardedNum, c.rewarded) << c.flags;
        // The flags are cleared after the conversion, so a later CheckUpdate does not overwrite
        // newer counts with the old state.
        EXPECT_TRUE(r.FinishedFlag.empty());
    }
}

TEST_F(AchievementTest, CountingRulesOfEveryKind) {
    RecordingHost host;
    struct Case {
        const char* name;
        Kind kind;
        std::string column;
        // With -1 a bonus word is not counted as a valid word, with 0 it is. The bonus word
        // condition counts regardless, as its case with -1 shows.
        int bonusValid;
        std::vector<AchivimentCheckArgument> events;
        // Compared only in the cases that do not finish; for the others CompleteNum is checked
        // instead.
        int expectedValue;
        bool finished;
    };
    auto daily = [](int d) {
        AchivimentCheckArgument a;
        a.CompleteDaily = engine::DateTime(2026, 3, d);
        return a;
    };
    auto level = [](AchivimentLevelType t, int bonus) {
        AchivimentCheckArgument a;
        a.CompleteLevelType = t;
        a.BounsCountOnFinishLevel = bonus;
        return a;
    };
    auto rank = [](int r) {
        AchivimentCheckArgument a;
        a.TournamentRank = r;
        return a;
    };
    // Most columns with two parts give a rule and then a count: "4,2" needs two words of four
    // letters, "ABC,5" five words starting with A, B or C in capitals, and "3,1" one level with at
    // least three bonus words. The daily interval holds two dates instead: of its seven events the
    // one on the 8th lies outside, which leaves 6 of 7.
    const std::vector<Case> cases = {
        {"valid word skips a bonus word when bonus words do not count", Kind::condition_valideWord, "5", -1, {Word("CAT", true)}, 0, false},
        {"valid word counts a bonus word otherwise", Kind::condition_valideWord, "5", 0, {Word("CAT", true)}, 1, false},
        {"bonus word counts every bonus word", Kind::condition_bonusWord, "2", -1, {Word("A", true), Word("B", true)}, 2, true},
        {"initial letter is exact", Kind::condition_initialLetter, "ABC,5", 0, {Word("BAT"), Word("bat"), Word("DOG")}, 1, false},
        {"include letter anywhere", Kind::condition_includeLetter, "XYZ,1", 0, {Word("FIZ")}, 1, true},
        {"word length", Kind::condition_lenthWord, "4,2", 0, {Word("CAT"), Word("CATS"), Word("DOGS")}, 2, true},
        {"daily interval counts its ends, not the day after", Kind::condition_specificDaily, "2026-03-01,2026-03-07", 0,
         {daily(1), daily(7), daily(8), daily(2), daily(3), daily(4), daily(5)}, 6, false},
        {"zero fault", Kind::condition_zeroFault, "2", 0, {{}, {}}, 2, true},
        {"new level of the stage's type", Kind::condition_newLevel, "2,1", 0,
         {level(AchivimentLevelType::MainLevel, 0), level(AchivimentLevelType::DailyLevel, 0)}, 1, true},
        {"rank above the limit", Kind::condition_tournamentRank, "10", 0, {rank(11)}, 0, false},
        {"rank at the limit", Kind::condition_tournamentRank, "10", 0, {rank(10)}, 1, true},
        {"bonus level needs the bonus words", Kind::condition_bonusLevel, "3,1", 0,
         {level(AchivimentLevelType::MainLevel, 2), level(AchivimentLevelType::MainLevel, 3)}, 1, true},
    };
    int id = 100;
    for (const Case& c : cases) {
        // Every case has an id and a record of its own, so no counts carry over from the case
        // before.
        auto row = Row(++id);
        row->startTime = "2026-01-12 00:00:00";
        row->endTime = "2026-01-19 00:00:00";
        // One duration and one prop stage make a task of a single stage, so one completion
        // finishes it.
        row->duration = "23:00:00";
        row->PropReward = "[10010,5]";
        row->bonusValid = c.bonusValid;
        // Only the column of the tested kind is filled, so GetProgress().front() below is the
        // progress of that condition.
        switch (c.kind) {
            case Kind::condition_valideWord: row->valideWord = c.column; break;
            case Kind::condition_bonusWord: row->bonusWord = c.column; break;
            case Kind::condition_initialLetter: row->initialLetter = c.column; break;
            case Kind::condition_includeLetter: row->includeLetter = c.column; break;
            case Kind::condition_lenthWord: row->lenthWord = c.column; break;
            case Kind::condition_specificDaily: row->dailyInterval = c.column; break;
            case Kind::condition_zeroFault: row->zeroFault = c.column; break;
            case Kind::condition_newLevel: row->newLevel = c.column; break;
            case Kind::condition_tournamentRank: row->tournamentRank = c.column; break;
            case Kind::condition_bonusLevel: row->BonusLevel = c.column; break;
            default: break;
        }
        auto record = NewRecord(id);
        AchivimentLimitTimeTask task(record, row, &host);
        for (const auto& e : c.events) task.CheckCondition(c.kind, e);
        if (c.finished) {
            EXPECT_EQ(record->CompleteNum, 1) << c.name;
        } else {
            EXPECT_EQ(record->CompleteNum, 0) << c.name;
            EXPECT_EQ(task.GetProgress().front().Cur, c.expectedValue) << c.name;
        }
    }
    // The daily interval needs one puzzle a day: it finishes at the 7th and shows 7 as its target.
    auto row = Row(200);
    row->startTime = "2026-01-12 00:00:00";
    row->endTime = "2026-01-19 00:00:00";
    row->duration = "23:00:00";
    row->PropReward = "[10010,5]";
    row->dailyInterval = "2026-03-01,2026-03-07";
    AchivimentLimitTimeTask days(NewRecord(200), row, &host);
    // The target comes from the dates, both ends included: 1 to 7 March is 7 days.
    EXPECT_EQ(days.GetProgress().front().Total, 7);
    for (int d = 1; d <= 7; ++d) days.CheckCondition(Kind::condition_specificDaily, daily(d));
    EXPECT_TRUE(days.IsFinished());
    // A multi-stage flawless row needs 5, then 10, then 20, each counted afresh.
    auto flawless = TimedRow(201);
    // Takes out the word condition that TimedRow brings, leaving the flawless count as the task's
    // condition.
    flawless->valideWord = "-1";
    flawless->zeroFault = "5;10;20";
    auto record = NewRecord(201);
    AchivimentLimitTimeTask zero(record, flawless, &host);
    for (int i = 0; i < 5; ++i) zero.CheckCondition(Kind::condition_zeroFault, {});
    EXPECT_EQ(record->CurPhase, 1);
    // Nine more make 14 events in all, yet stage 1 is not complete because its own count stands at
    // 9 of 10. A count running on from stage 0 would have passed 10 here.
    for (int i = 0; i < 9; ++i) zero.CheckCondition(Kind::condition_zeroFault, {});
    EXPECT_EQ(record->CurPhase, 1);
    zero.CheckCondition(Kind::condition_zeroFault, {});
    EXPECT_EQ(record->CurPhase, 2);
    // The tenth event completes stage 1 and opens stage 2 at zero, with the full counts of both
    // passed stages kept.
    EXPECT_EQ(record->ZeroFaultCount, "5;10;0");
}

TEST_F(AchievementTest, DescriptionsFillTheFirstConditionsDetails) {
    RecordingHost host;
    AchivimentLimitTimeTask task(NewRecord(5), TimedRow(5), &host);
    // A stage of -1 means the record's current stage, here the first with its target of 2 words.
    EXPECT_EQ(task.GetTaskDesc("", -1), "Find 2 words (bonus words included)");
    EXPECT_EQ(task.GetTaskDesc("", 2), "Find 4 words (bonus words included)");
    EXPECT_EQ(task.GetTaskDesc("", 9), "Find 4 words (bonus words included)") << "clamped to the last stage";
    // A placeholder without an argument or an unmatched brace gives nullopt and not a half-filled
    // text, so callers must handle the missing result.
    EXPECT_EQ(FillPlaceholders("a {0} {2}", {"x"}), std::nullopt);
    EXPECT_EQ(FillPlaceholders("a {0}}", {"x"}), std::nullopt);
    EXPECT_EQ(FillPlaceholders("{1}-{0}", {"x", "y"}), "y-x");
    // "{s}" adds the plural ending for every count here but "1", so zero reads "0 bonus words".
    for (const auto& [count, text] : std::vector<std::pair<std::string, std::string>>{
             {"1", "Find 1 bonus word"}, {"2", "Find 2 bonus words"}, {"0", "Find 0 bonus words"}}) {
        EXPECT_EQ(FillPlaceholders("Find {0} bonus word{s}", {count}), text);
    }
}

}  // namespace
}  // namespace lexora::testing
