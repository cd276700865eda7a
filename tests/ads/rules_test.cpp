/*
 * Checks the rules that decide whether an interstitial may be shown for a trigger. ADSession
 * filters triggers by rule set and by what happened in the run, InterADLogic applies configured
 * unlock levels, caps, waits and level intervals, and InterADLogicNew works from a level window
 * held in a constant. The InterADLogic tests follow one order: Init, RefreshConfig with a row of
 * strings, then CanShowInter to ask and RecordShowData to note a show. Time and level come from
 * the fixture through Advance and SetLevel, so each answer depends on the steps before it in the
 * same test.
 */
#include <gtest/gtest.h>

#include "ads/ADSession.h"
#include "ads/InterADLogic.h"
#include "AdsFixture.h"
#include "platform/NativeBridge.h"

namespace lexora::testing {
namespace {

// A row naming every trigger 0 to 6 with the given values.
ADConfig Row(const std::string& begin, const std::string& first, const std::string& wait, const std::string& complete,
             const std::string& max) {
    ADConfig row;
    row.InterstitialBeginLevel = begin;
    row.InterstitialFirstWaitTime = first;
    row.InterstitialWaitTime = wait;
    row.InterstitialCompleteLevel = complete;
    row.InterstitialMaxCount = max;
    return row;
}

// Builds the "trigger&value" list the config fields use: Every("20") gives "0&20;1&20;" and so on
// up to "6&20", with no separator at either end.
std::string Every(const std::string& value) {
    std::string s;
    for (int t = 0; t <= 6; ++t) s += (t ? ";" : "") + std::to_string(t) + "&" + value;
    return s;
}

// Without Start even the All trigger is refused. After it, All passes whatever the counters say,
// QuitGame passes while no advert has played in the run, and EnterLevel needs a second level
// entry. The new rule set refuses the old LevelPass and EnterLevel triggers even after five
// entries.
TEST_F(AdsTest, TheSessionFiltersTriggersByRuleSetAndRunHistory) {
    ADSession s;
    EXPECT_FALSE(s.CanTriggerInter(AdTrigger::All, false));  // not started
    s.Start();
    struct Case {
        int trigger;
        bool newRules;
        int entered, played;
        bool expected;
    } cases[] = {
        {AdTrigger::Never, false, 5, 0, false},        {AdTrigger::All, false, 0, 9, true},
        {AdTrigger::LevelPass, true, 5, 0, false},     {AdTrigger::EnterLevel, true, 5, 0, false},
        {AdTrigger::QuitGame, true, 0, 0, true},       {AdTrigger::QuitGame, true, 0, 1, false},
        {AdTrigger::QuitGame, false, 0, 0, true},      {AdTrigger::QuitGame, false, 0, 1, false},
        {AdTrigger::EnterLevel, false, 1, 0, false},   {AdTrigger::EnterLevel, false, 2, 0, true},
        {AdTrigger::EnterLevel_New, true, 1, 0, false}, {AdTrigger::EnterLevel_New, true, 2, 0, true},
        {AdTrigger::EnterLevel_New, false, 1, 0, false}, {AdTrigger::Focus, true, 0, 3, true},
        {AdTrigger::LevelPass, false, 0, 0, true},
    };
    // The counters are overwritten for each case, so the cases do not depend on each other's
    // history.
    for (const Case& c : cases) {
        s.enterLevelTimes = c.entered;
        s.adPlayTimes = c.played;
        EXPECT_EQ(s.CanTriggerInter(c.trigger, c.newRules), c.expected)
            << c.trigger << " new=" << c.newRules << " entered=" << c.entered << " played=" << c.played;
    }
}

// An entry is either one value for all levels or a list of lower bounds with a list of values of
// equal length. A bound belongs to its own band: with "10,30" and "120,60", level 29 gives 120 and
// level 30 gives 60. Level 1 lies below the first bound and still gets the first value. Lists of
// unequal length and non-numeric text return false.
TEST_F(AdsTest, BandedValuesPickTheBandThatHoldsTheLevel) {
    struct Case {
        std::vector<std::string> entry;
        int level;
        bool ok;
        int value;
    } cases[] = {
        {{"120"}, 3, true, 120},          {{"10,30", "120,60"}, 29, true, 120}, {{"10,30", "120,60"}, 30, true, 60},
        {{"10,30", "120,60"}, 1, true, 120}, {{"1,10,20", "90,60,30"}, 5, true, 90}, {{"1,10,20", "90,60,30"}, 15, true, 60},
        {{"1,10,20", "90,60,30"}, 25, true, 30}, {{"10,30", "120"}, 5, false, 0}, {{"x"}, 5, false, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(InterADLogic::BandValue(c.entry, c.level, value), c.ok) << c.level;
        // On failure the content of value is not checked, so callers should look at the result
        // first.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.level;
        }
    }
}

TEST_F(AdsTest, OldRulesUnlockCapFirstWaitAndIntervals) {
    ADManager::Instance();
    SetLevel(21);  // level number 20 for the word triggers
    InterADLogic logic;
    logic.Init();
    // Trigger 1 unlocks at level 20 with cap 0: the unlocking check answers true anyway.
    logic.RefreshConfig(Row(Every("20"), Every("60"), Every("300"), Every("5"), Every("0")));
    // Reaching the level does not unlock the trigger by itself; RefreshConfig leaves it locked.
    // The next CanShowInter call does the unlocking, so that call changes state and asking twice
    // gives two different answers.
    EXPECT_FALSE(logic.trigerIsUnlocked[AdTrigger::LevelPass]);
    EXPECT_TRUE(logic.CanShowInter(AdTrigger::LevelPass));
    EXPECT_EQ(logic.showInterReason, ShowInterReason::Level);
    // Unlocked, cap 0, but no show today: the first wait decides (counted from the first check).
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::LevelPass));
    // One second over the first wait of 60, so the reason changes from Level to Time.
    Advance(61);
    EXPECT_TRUE(logic.CanShowInter(AdTrigger::LevelPass));
    EXPECT_EQ(logic.showInterReason, ShowInterReason::Time);
    logic.RecordShowData(AdTrigger::LevelPass);
    // Shown today and the cap reached.
    Advance(400);
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::LevelPass));

    // A generous cap: after the first show the time or the level interval, whichever comes first.
    logic.RefreshConfig(Row(Every("0"), Every("60"), Every("300"), Every("5"), Every("20")));
    // Restarts both intervals from this moment and level: the next show is due after 300 seconds
    // or 5 levels.
    logic.RecordShowData(AdTrigger::LevelPass);
    Advance(100);
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::LevelPass));
    // 21 to 26 is exactly the interval of 5 levels, which is enough although just 100 seconds have
    // passed.
    SetLevel(26);
    EXPECT_TRUE(logic.CanShowInter(AdTrigger::LevelPass));
    EXPECT_EQ(logic.showInterReason, ShowInterReason::Level);
    // Going back to the old level takes the level interval out of play. The 201 seconds then make
    // 301 since the recorded show, over the 300 needed. The positive answer above did not restart
    // that clock; RecordShowData does that, not CanShowInter.
    SetLevel(21);
    Advance(201);
    EXPECT_TRUE(logic.CanShowInter(AdTrigger::LevelPass));
    EXPECT_EQ(logic.showInterReason, ShowInterReason::Time);
}

TEST_F(AdsTest, FirstWaitCountsFromTheFirstEntryAndALevelPassPushesTheResumeTriggerBack) {
    ADManager::Instance();
    InterADLogic logic;
    logic.Init();
    // The level interval of 50 is out of reach because the level never changes here, which leaves
    // the waits to decide.
    logic.RefreshConfig(Row(Every("0"), Every("60"), Every("120"), Every("50"), Every("20")));
    // Starts the first wait now instead of at the first check. The check at 30 seconds fails and
    // the one at 61 passes; counted from the first check, just 31 seconds would have gone by.
    logic.SetFirstEnterTime();
    Advance(30);
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::Focus));
    Advance(31);
    EXPECT_TRUE(logic.CanShowInter(AdTrigger::Focus));
    logic.RecordShowData(AdTrigger::Focus);
    Advance(100);
    // A level-pass show pushes trigger 3's last show to now: its full 120 s again.
    logic.RecordShowData(AdTrigger::LevelPass);
    // 130 seconds have passed since the trigger's own show, more than its 120, but 30 since the
    // level-pass show. The refusal proves the later time counts; 91 more make 121.
    Advance(30);
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::Focus));
    Advance(91);
    EXPECT_TRUE(logic.CanShowInter(AdTrigger::Focus));
}

TEST_F(AdsTest, ShowRecordsSurviveARestartAndTheDayTestComparesCalendarDates) {
    ADManager::Instance();
    {
        InterADLogic logic;
        logic.Init();
        // Every wait and interval is 0, so nothing but the cap of 1 can refuse a show.
        logic.RefreshConfig(Row(Every("0"), Every("0"), Every("0"), Every("0"), Every("1")));
        logic.RecordShowData(AdTrigger::All);
        // RecordShowData does not enforce the cap: the second show is still counted and stored as
        // 2.
        logic.RecordShowData(AdTrigger::All);
    }
    EXPECT_EQ(InterShowRecord::StoredCount(AdTrigger::All), 2);
    Restart();
    StartData();
    EXPECT_EQ(InterShowRecord::StoredCount(AdTrigger::All), 2);
    // A fresh object has to pick up the stored records, since the first one is gone and the
    // fixture has restarted.
    InterADLogic logic;
    logic.Init();
    logic.RefreshConfig(Row(Every("0"), Every("0"), Every("0"), Every("0"), Every("1")));
    // Unlocked by hand so that the answer below comes from the cap and not from the unlocking
    // step.
    logic.trigerIsUnlocked[AdTrigger::All] = true;
    Advance(5);
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::All));  // the cap of 1 was reached today, before the restart

    struct Case {
        engine::DateTime stored;
        bool today;
    } cases[] = {{engine::DateTime(2026, 1, 1, 8, 0, 0), true}, {engine::DateTime(2025, 12, 1, 8, 0, 0), false},
                 {engine::DateTime(2025, 11, 2, 8, 0, 0), false},
                 {engine::DateTime(1970, 1, 1), false}};  // never shown is not shown today, also on the 1st
    // Today is the 1st of January. The stored 1 December 2025 and 1 January 1970 share its day
    // number, so comparing the day alone would wrongly accept them; month and year must match too.
    Eng().Virtual()->SetUtcNow(engine::DateTime(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    for (const Case& c : cases) EXPECT_EQ(InterShowRecord::IsToday(c.stored), c.today);
}

TEST_F(AdsTest, NewRulesUnlockAtTheWindowStartAlternateAndAlwaysShowAtItsEnd) {
    // "12_60" is the level window, and the number before the & takes part in choosing the rule
    // set: with 0 the new rules are used here, with 1 at the end they are not.
    SetConstant(38, "0&12_60");
    EXPECT_FALSE(platform::NativeBridge::GetUserId().empty());
    EXPECT_TRUE(InterADLogicNew::isUseNewConfig());
    InterADLogicNew logic;
    SetLevel(11);
    logic.Init();
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::LevelPass_New));
    SetLevel(12);
    // The unlocking call answers true even though 12 is an even level, where the cases below
    // refuse this trigger. It must come before them, as they expect an unlocked window.
    EXPECT_TRUE(logic.CanShowInter(AdTrigger::EnterLevel_New));  // the unlock
    // Inside the window the two triggers take turns by level: even levels such as 14 allow
    // LevelPass_New, odd ones such as 15 and 59 allow EnterLevel_New. Focus is refused at level
    // 13.
    struct Case {
        int level, trigger;
        bool expected;
    } cases[] = {{14, AdTrigger::LevelPass_New, true},  {14, AdTrigger::EnterLevel_New, false},
                 {15, AdTrigger::LevelPass_New, false}, {15, AdTrigger::EnterLevel_New, true},
                 {59, AdTrigger::EnterLevel_New, true}, {58, AdTrigger::EnterLevel_New, false},
                 {60, AdTrigger::LevelPass_New, true},  {61, AdTrigger::EnterLevel_New, true},
                 {13, AdTrigger::Focus, false}};
    for (const Case& c : cases) {
        SetLevel(c.level);
        EXPECT_EQ(logic.CanShowInter(c.trigger), c.expected) << c.level << " " << c.trigger;
    }
    SetConstant(38, "1&12_60");
    EXPECT_FALSE(InterADLogicNew::isUseNewConfig());
}

TEST_F(AdsTest, AMissingTriggerOrMalformedBandRefusesTheInterstitial) {
    ADManager::Instance();
    InterADLogic logic;
    logic.Init();
    // Capturing has to begin before RefreshConfig, which is where the repeated trigger 0 in the
    // unlock list gets logged. The bad row does not stop the refresh.
    LogCapture log;
    logic.RefreshConfig(Row("0&0;0&5", "0&0", "0&10,30&120", "0&1", "0&5"));
    EXPECT_TRUE(log.Contains("adconfig is wrong: InterstitialBeginLevel has repeated values"));
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::Focus));  // not configured
    // Skips the unlocking step, so the check gets as far as the wait "10,30&120", which has two
    // bounds but one value. An unreadable band means no show, not a wait of 0.
    logic.trigerIsUnlocked[AdTrigger::All] = true;
    EXPECT_FALSE(logic.CanShowInter(AdTrigger::All));  // bounds and values differ in length
}

}  // namespace
}  // namespace lexora::testing
