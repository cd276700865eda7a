// The butterfly model: seasons activating and deactivating scenes, hatch costs and the hatchable count,
// the hatch order, a hatch as one write, merges, scene levels, the butterflies a scene shows, the
// butterfly records and the resource paths.
#include <gtest/gtest.h>

#include "data/archive/UPlayerPrefs.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflyFixture.h"
#include "support/EngineOnlyFixture.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

// Puts one butterfly scene into a known state, applies a single rule to it and compares the
// results in every place the rule leaves a trace. SetRecord sets eggs, hatch count, level and
// butterflies; tests that edit the configuration call Rebuild before they ask the scene anything.
// Active() shows the scene in memory and Stored() the saved row, while events, cloud and rows
// collect what was raised, mirrored and reported, so they are cleared just before the step under
// test. The record writer and the cloud sink are static hooks shared by whatever runs next. The
// last test repeats hatches and a merge under kills and checks that eggs, counts and butterflies
// still agree.
class ButterflyRulesTest : public ButterflyTest {};

TEST_F(ButterflyRulesTest, TheSeasonTableKeepsOrDropsTheEggsAndRaisesItsEvents) {
    struct Case {
        int stored, season, eggsAfter;
        bool reset;
    };
    // A record with no season yet (0 -> 5) keeps its 9 eggs but still counts as a new season, so
    // progress is reset. The same season again (5 -> 5) changes nothing, and a real change (5 ->
    // 6) drops the eggs as well.
    for (const Case& c : {Case{0, 5, 9, true}, Case{5, 5, 9, false}, Case{5, 6, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.season));
        // The season opened by the previous case has to close before its record is edited,
        // otherwise the activation below would not start from a closed scene.
        Scenes().OnInActiveScene(kScene);
        ButterflyScene* scene = Scenes().GetScene(kScene);
        scene->LocalData.ActivityId = c.stored;
        scene->LocalData.Egg = 9;
        // Progress, the first-cocoon flag and the clear flag are all set to the opposite of what a
        // reset leaves, so a reset that skips one of them shows up.
        Scenes().LevelProgressData.level = 40030;
        Scenes().CompleteFirstGenerateCocoon();
        ButterFlyManager::Instance()->SetIsNeedClearCocoon(false);
        events.clear();
        cloud.clear();
        Scenes().OnActiveScene(Season(c.season));
        EXPECT_EQ(Scenes().GetActiveScene(), scene);
        EXPECT_EQ(scene->LocalData.Egg, c.eggsAfter);
        EXPECT_EQ(Stored()->Egg, c.eggsAfter);
        EXPECT_EQ(Stored()->ActivityId, c.season);
        EXPECT_EQ(Scenes().LevelProgressData.level == 0, c.reset) << "the level's progress is reset for a new season";
        // The default passed here is true, so after a reset the key must hold a stored false; a
        // key that was merely missing would read true and fail.
        EXPECT_EQ(UPlayerPrefs::GetBool("completeFirstGenerateCocoon", true), !c.reset);
        EXPECT_EQ(ButterFlyManager::Instance()->IsNeedClearCocoon(), c.reset);
        EXPECT_EQ(events, (std::vector<std::string>{"84(101)", "151(113)"}));
        // A record the season changed goes to the cloud whole, so a restore keeps the season's eggs.
        EXPECT_EQ(cloud.size(), c.stored != c.season ? 1u : 0u);
    }
    // The festival's butterfly tasks ask the hours to the season's end (2026-01-19 from 01-12 10:00).
    EXPECT_DOUBLE_EQ(ButterflyApi::Current().ActiveSceneHoursLeft(), 158);
    events.clear();
    Scenes().OnInActiveScene(kScene);
    // Before the close 158 hours were left: 14 hours of the 12th and six full days up to the 19th.
    // Closing makes it 0 at once, whatever the calendar says.
    EXPECT_EQ(ButterflyApi::Current().ActiveSceneHoursLeft(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"85(101)", "152(113)"}));
    EXPECT_FALSE(Scenes().IsActivityRunning());
    // The 0 comes from the last case, 5 -> 6, which had already dropped the eggs.
    EXPECT_EQ(Stored()->Egg, 0) << "closing keeps the record";
    // A season on a scene that is not configured opens nothing.
    Scenes().OnActiveScene(Season(7, 999));
    EXPECT_FALSE(Scenes().IsValid());
}

TEST_F(ButterflyRulesTest, HatchCostsWalkTheRoundsAndABadCostEndsTheCount) {
    ChangeConfig("DELETE FROM ButterflyHatchConfig; INSERT INTO ButterflyHatchConfig VALUES (1,1,3),(2,2,5),(3,3,10),(4,4,12),(5,5,15);");
    Rebuild();
    EXPECT_EQ(Scenes().GetHatchConsumeEgg(4), 12);
    EXPECT_EQ(Scenes().GetHatchConsumeEgg(40), 15) << "past the table, the last row";
    // Before any hatch anywhere: one hatch of every egg held.
    for (auto [eggs, count] : {std::pair{0, 0}, {1, 1}, {100, 1}}) {
        // With no hatch made the table is not consulted: a single egg is enough although round 1
        // costs 3, and 100 eggs still give one hatch because that hatch takes them all.
        SetRecord(eggs, 0);
        EXPECT_EQ(Scenes().GetHatchableCount(), count) << eggs;
    }
    SetRecord(25, 2);
    EXPECT_EQ(Scenes().GetHatchableCount(), 2) << "10 + 12 <= 25 < 10 + 12 + 15";
    SetRecord(1000000, 2);
    // Hatches 3 and 4 cost 10 and 12, and every later one costs 15, so 999978 eggs buy 66665 more
    // and the total is 66667.
    EXPECT_EQ(Scenes().GetHatchableCount(), 2 + (1000000 - 10 - 12) / 15);

    // The capture opens before the rebuild, so the message is counted whether it comes from
    // loading the table or from using it.
    LogCapture log;
    ChangeConfig("UPDATE ButterflyHatchConfig SET needNum = 0 WHERE round = 4;");
    Rebuild();
    SetRecord(100, 2);
    EXPECT_EQ(Scenes().GetHatchableCount(), 1) << "the count stops at the bad round";
    // Three hatches made puts the bad round 4 next. The scene must refuse the hatch despite 100
    // eggs, since a cost of 0 would make hatches free and the count endless.
    SetRecord(100, 3);
    EXPECT_FALSE(Scenes().CanHatch());
    EXPECT_FALSE(Scenes().HatchOne());
    EXPECT_EQ(Scenes().GetHatchableCount(), 0);
    EXPECT_EQ(log.Count("is not above 0"), 1u) << "logged once";
    EXPECT_EQ(Stored()->Egg, 100);
}

TEST_F(ButterflyRulesTest, TheHatchOrderFollowsItsQuotasThenDrawsFromTheLastRow) {
    // Hatch n -> kind, the packaged order of scene 101: 1-3 (201 x2, 202), 4-10 (203 x5, 201 x2).
    const std::vector<int> expected = {201, 201, 202, 203, 203, 203, 203, 203, 201, 201};
    std::vector<ButterflyData> list;
    for (size_t n = 0; n < expected.size(); ++n) {
        // Each step stores both the hatch count and the butterflies so far, as the count picks the
        // row and the butterflies tell how much of its quotas is used. At hatch 9 the five 203s
        // are done; the two 201s already held belong to the first row, so two more are due.
        SetRecord(0, static_cast<int>(n), 1, ButterfliesToJson(list));
        EXPECT_EQ(Active().GetHatchableType(), expected[n]) << "hatch " << n + 1;
        list.emplace_back(kScene, 1, expected[n], "");
    }
    // Two level-1 203s merged into a level-2 one keep their worth: the same kind comes next.
    std::vector<ButterflyData> merged(list.begin(), list.begin() + 5);
    // The two 203s at places 3 and 4 leave and one of level 2 replaces them. It still stands for
    // two of the five 203s wanted, so hatch 6 is again a 203.
    merged.erase(merged.begin() + 3, merged.begin() + 5);
    merged.emplace_back(kScene, 2, 203, "");
    SetRecord(0, 5, 1, ButterfliesToJson(merged));
    EXPECT_EQ(Active().GetHatchableType(), 203);
    {
        LogCapture log;
        // Hatch 11 lies past the last row, so the kind is drawn from that row's kinds, and the
        // test can accept either one.
        SetRecord(0, 10, 1, ButterfliesToJson(list));
        const int kind = Active().GetHatchableType();
        EXPECT_TRUE(kind == 203 || kind == 201) << kind;
        EXPECT_EQ(log.Count("GetHatchableType error, nextHatch = 11, totalhatch = 3"), 1u);
    }
    LogCapture log;
    // The first row covers three hatches, 1 to 3, but its quotas now add up to four. Kind 0 is the
    // answer for such a row, and it must block the hatch before any egg is spent.
    ChangeConfig("UPDATE ButterflyHatchOrderConfig SET butterflyNum = '2,2' WHERE id = 1;"
                 "INSERT INTO ButterflyHatchOrderConfig VALUES (9, 11, 20, '201', '10', 101);");
    Rebuild();
    SetRecord(5, 0);
    EXPECT_EQ(Active().GetHatchableType(), 0);
    EXPECT_EQ(log.Count("HatchOrderConfigs error lineNo = 1"), 1u);
    EXPECT_FALSE(Scenes().CanHatch());
    EXPECT_FALSE(Scenes().HatchOne());
    EXPECT_EQ(Stored()->Egg, 5);
    // The first row is valid again, while the second now has one number for its two kinds. Three
    // hatches made moves the lookup on to that row.
    ChangeConfig("UPDATE ButterflyHatchOrderConfig SET butterflyNum = '2,1' WHERE id = 1;"
                 "UPDATE ButterflyHatchOrderConfig SET butterflyNum = '5' WHERE id = 2;");
    Rebuild();
    SetRecord(5, 3);
    EXPECT_EQ(Active().GetHatchableType(), 0) << "the fourth hatch reads the second row";
    EXPECT_EQ(log.Count("HatchOrderConfigs error lineNo = 2"), 1u);
}

TEST_F(ButterflyRulesTest, AHatchPaysCountsAndUpgradesInOneWriteOrChangesNothing) {
    // The first hatch of a life takes every egg held.
    SetRecord(7, 0);
    int writes = 0;
    // The replacement counts the calls and still saves, so one hatch can be shown to be one write.
    // It refers to a local variable and must be replaced before the test ends.
    ButterflySceneManager::SetRecordWriter([&](const ButterflySceneLocalData& r) {
        ++writes;
        return Db().UpdateOrInsert(r);
    });
    cloud.clear();
    std::optional<ButterflyData> first = Scenes().HatchOne();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Type, 201);
    EXPECT_EQ(first->Level, 1);
    EXPECT_EQ(first->Guid.size(), 36u);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Stored()->Egg, 0);
    EXPECT_EQ(Stored()->HatchCount, 1);
    EXPECT_EQ(ButterfliesFromJson(Stored()->Butterflies)->size(), 1u);
    EXPECT_EQ(rows->rows, (std::vector<std::string>{"Hatch 201 1 7 0 level 1 worth 1"}));
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].path, "Butterflies/101");

    // A failed write leaves eggs, count and butterflies as they were.
    SetRecord(20, 1, 1, Stored()->Butterflies);
    const auto before = *Stored();
    ButterflySceneManager::SetRecordWriter([](const ButterflySceneLocalData&) { return false; });
    EXPECT_FALSE(Scenes().HatchOne());
    // Memory is checked as well as the row: if the scene changed before a failed write, the player
    // would see a hatch that a restart takes back.
    EXPECT_EQ(Active().LocalData.Egg, 20);
    EXPECT_EQ(Active().LocalData.HatchCount, 1);
    EXPECT_EQ(Active().ButterflyList.size(), 1u);
    EXPECT_EQ(Stored()->Butterflies, before.Butterflies);
    // Passing null brings back the normal writer, which the next hatch needs in order to be
    // stored.
    ButterflySceneManager::SetRecordWriter(nullptr);

    // Passing two levels at once (the next one needs no hatch) raises the level by two with one row.
    ChangeConfig("UPDATE ButterflySceneConfig SET unlockNeed_02 = 2, unlockNeed_03 = 0 WHERE id = 101;");
    Rebuild();
    rows->rows.clear();
    SetRecord(20, 1, 1, before.Butterflies);
    ASSERT_TRUE(Scenes().HatchOne());
    EXPECT_EQ(Stored()->Level, 3);
    EXPECT_EQ(Stored()->Egg, 20 - 4);
    EXPECT_EQ(rows->rows, (std::vector<std::string>{"Hatch 201 1 4 16 level 1 worth 2", "Upgrade 1 3"}));
}

TEST_F(ButterflyRulesTest, MergesTakeTheFirstPairAndAppendTheNewButterfly) {
    // The constructor takes level before kind, the reverse of this helper. Each call also makes a
    // new Guid, which is how the tests tell equal butterflies apart.
    auto b = [](int kind, int level) { return ButterflyData(kScene, level, kind, ""); };
    std::vector<ButterflyData> four = {b(201, 1), b(201, 1), b(201, 1), b(201, 1)};
    SetRecord(3, 4, 2, ButterfliesToJson(four));
    cloud.clear();
    std::optional<ButterflyData> merged = Scenes().MergeOneTimes();
    ASSERT_TRUE(merged);
    ASSERT_EQ(Active().ButterflyList.size(), 3u);
    EXPECT_EQ(Active().ButterflyList[0].Guid, four[2].Guid) << "the first two were taken";
    EXPECT_EQ(Active().ButterflyList.back().Level, 2);
    // A merge must not change the worth: two of level 1 plus one of level 2, which counts as two,
    // is still the 4 hatches made.
    EXPECT_EQ(Active().LevelOneButterflyTotalCount(201), 4);
    EXPECT_EQ(Stored()->Egg, 3);
    EXPECT_EQ(Stored()->HatchCount, 4);
    EXPECT_EQ(Stored()->Level, 2);
    EXPECT_EQ(rows->rows, (std::vector<std::string>{"Merge 201 1 2 count 3"}));
    EXPECT_EQ(cloud.size(), 1u);

    SetRecord(0, 8, 1, ButterfliesToJson({b(202, 3), b(202, 3)}));
    // Starting from -1 shows that a refusal writes 0 to the kind instead of leaving the caller's
    // value.
    int type = -1, level = -1;
    EXPECT_FALSE(Scenes().CanMerge(type, level)) << "level 3 does not merge";
    EXPECT_EQ(type, 0);
    // The 202 pair is complete at the third place and the 203 pair only at the fourth, yet 203
    // wins because its first butterfly stands earlier.
    SetRecord(0, 4, 1, ButterfliesToJson({b(203, 1), b(202, 1), b(202, 1), b(203, 1)}));
    ASSERT_TRUE(Scenes().CanMerge(type, level));
    EXPECT_EQ(type, 203) << "the kind first in the list merges first";
}

TEST_F(ButterflyRulesTest, LevelsWithoutNeedPointsOrResourcesVanishAndKeepTheirNumbers) {
    ChangeConfig("UPDATE ButterflySceneConfig SET unlockNeed_03 = 0, unlockPoint_03 = '', unlockRes_03 = '' WHERE id = 101;");
    Rebuild();
    const auto& entries = Active().SceneCfgData.SceneUpgradeDatas;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].Level, 4);
    // The scene level counts entries by place, the progress bar sums by their numbers.
    EXPECT_EQ(Active().ReachedLevel(10), 2);
    // Eleven hatches, 3 and then 8 more, reach the third entry, so the scene level is 3 although
    // that entry is numbered 4. Asked by number, level 3 has no entry and adds nothing to the 3
    // hatches of level 2.
    EXPECT_EQ(Active().ReachedLevel(11), 3);
    EXPECT_EQ(Active().GetLevelUpgradeNeedHatch(3), 3);
    EXPECT_EQ(Active().GetLevelUpgradeNeedHatch(4), 11);
    SetRecord(0, 0, 2);
    EXPECT_EQ(Scenes().GetSceneCurAllUnlockPoints(kScene), (std::vector<int>{10101, 10102, 10103, 10104, 10105}));
    EXPECT_EQ(Scenes().GetSceneCurAllUnlockRes(kScene), (std::vector<std::string>{"bg1", "bg2"}));
    LogCapture log;
    // A view 500 wide reaches from -250 up to but not including 250, which leaves two of the five
    // open points.
    EXPECT_EQ(Scenes().GetSceneCurAllUnlockPoints(kScene, engine::Vec2(500, 2000)), (std::vector<int>{10101, 10102}))
        << "a point at x = -250 is kept, at 250 dropped";
    EXPECT_EQ(log.Count("Slot 10103:"), 1u);
}

TEST_F(ButterflyRulesTest, TheSceneShowsEveryKindsBestBeforeAnySecond) {
    // Three points open: A level 1, A level 3, B level 2, A level 1, B level 2.
    auto b = [](int kind, int level) { return ButterflyData(kScene, level, kind, ""); };
    std::vector<ButterflyData> list = {b(201, 1), b(201, 3), b(202, 2), b(201, 1), b(202, 2)};
    SetRecord(0, 0, 1, ButterfliesToJson(list));
    const std::vector<ButterflyData> shown = Active().GetButterfliesShowInScene();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Guid, list[1].Guid);
    EXPECT_EQ(shown[1].Guid, list[2].Guid);
    // The third place goes to the second 201, of level 1, although another 202 of level 2 is
    // waiting: the second round goes by kind, not by level. Of the two equal 201s the earlier one
    // is taken.
    EXPECT_EQ(shown[2].Guid, list[0].Guid);
}

TEST_F(ButterflyRulesTest, RecordsReadBackAndNamesAndPathsFollowTheirRules) {
    ButterflyData named;
    EXPECT_EQ(named.Guid.size(), 36u);
    EXPECT_EQ(named.Guid[8], '-');
    named.SetName(std::string(40, 'a'));
    EXPECT_EQ(named.Name, std::string(35, 'a'));
    named.SetName(std::string(35, 'b'));
    EXPECT_EQ(named.Name, std::string(35, 'b'));
    // An emoji (two UTF-16 units) across the limit is left out whole.
    named.SetName(std::string(34, 'c') + "\xF0\x9F\xA6\x8B" + "d");
    EXPECT_EQ(named.Name, std::string(34, 'c'));
    named.SetName(std::string(33, 'c') + "\xF0\x9F\xA6\x8B" + "d");
    EXPECT_EQ(named.Name, std::string(33, 'c') + "\xF0\x9F\xA6\x8B");

    const std::string text = ButterfliesToJson({named});
    EXPECT_EQ(text, "[{\"Guid\":\"" + named.Guid + "\",\"SceneId\":0,\"Level\":1,\"Type\":0,\"Name\":\"" + named.Name + "\"}]");
    // Names with quotes, escapes and other scripts are written as the JSON library writes them.
    ButterflyData odd(kScene, 3, 203, "");
    odd.SetName("Ly\"ra\\ \xC3\xA9t\xC3\xA9 \xF0\x9F\xA6\x8B\n");
    // The ordered type keeps the keys as inserted; the plain one would sort them, and the texts
    // could not match.
    nlohmann::ordered_json expected = nlohmann::ordered_json::array();
    expected.push_back({{"Guid", odd.Guid}, {"SceneId", kScene}, {"Level", 3}, {"Type", 203}, {"Name", odd.Name}});
    EXPECT_EQ(ButterfliesToJson({odd}), expected.dump());
    EXPECT_EQ((*ButterfliesFromJson(ButterfliesToJson({odd})))[0].Name, odd.Name);
    auto back = ButterfliesFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].Guid, named.Guid);
    auto fresh = ButterfliesFromJson("[{\"SceneId\":1,\"Level\":2,\"Type\":3,\"Name\":\"x\"}]");
    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)[0].Guid.size(), 36u) << "an object without a Guid gets a new one";
    EXPECT_FALSE(ButterfliesFromJson("{\"Guid\":1}"));
    EXPECT_TRUE(ButterfliesFromJson("")->empty());

    ButterFlyManager& flags = *ButterFlyManager::Instance();
    EXPECT_EQ(flags.GetButterflyLevelPath2D(201, 2), "UI/Butterfly/2D_Butterfly/k201/2d_x_k201_l2");
    // The two path getters fall back to level 1 for a level outside 1 to 3, whereas
    // GetButterflyRes answers with an empty text for such a level or an unknown kind.
    EXPECT_EQ(flags.GetButterflyLevelPath2D(201, 0), "UI/Butterfly/2D_Butterfly/k201/2d_x_k201_l1");
    EXPECT_EQ(flags.GetButterflyLevelPath3D(201, 4), "UI/Butterfly/3D_Butterfly/k201/bf_k201_l1");
    EXPECT_EQ(Scenes().GetButterflyRes(201, 3), "k201/bf_k201_l3");
    EXPECT_EQ(Scenes().GetButterflyRes(201, 4), "");
    EXPECT_EQ(Scenes().GetButterflyRes(999, 1), "");
    EXPECT_EQ(flags.GetButterflyName(202), "Skyglass");
    // Every saved key reads its default on a fresh archive, but the opened season's scene and season ids,
    // which its activation stores.
    EXPECT_EQ(flags.ButterflyActiveId(), -1);
    EXPECT_EQ(flags.ButterflySceneId(), 101);
    EXPECT_EQ(flags.ButterflyConfigId(), 1);
    EXPECT_FALSE(flags.GuideButterflyStart());
}

// Hatches, a merge and the level they reach, killed at every kind of moment: every egg spent bought a
// stored butterfly, and the butterflies are worth exactly the hatches counted.
class ButterflyKillTest : public KillSweepTest<ButterflyTest> {
protected:
    // Used for the first start and again after each kill, so it has to set up everything a fresh
    // process needs. Level, clock and registration come before the Init calls, which then start
    // with them in place.
    void Start() {
        ButterflySceneManager::SetCloudSink([](const ButterflyCloudWrite&) {});
        Player().CurrentLevel = 40030;
        Player().PlayLevel = 40030;
        SetServerTime(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc));
        RegisterButterfly();
        Scenes().Init();
        ActivityManager::Instance()->Init();
    }
};

TEST_F(ButterflyKillTest, HatchesAndAMergeKeepEggsCountsAndButterfliesTogether) {
    // The first hatch is made outside the sweep because its price is every egg held, not a table
    // cost. The sum in the check can then start at hatch 2.
    SetRecord(7, 0);
    ASSERT_TRUE(Scenes().HatchOne());
    SetRecord(1000, 1, Active().LocalData.Level, Stored()->Butterflies);
    const int eggs = 1000, level = Active().LocalData.Level;
    Sweep({"butterfly-hatch-merge", [this] { Start(); },
           [this] {
               for (int i = 0; i < 3; ++i) EXPECT_TRUE(Scenes().HatchOne());
               EXPECT_TRUE(Scenes().MergeOneTimes());
           },
           [this] { Start(); },
           [&] {
               const ButterflySceneLocalData& r = Active().LocalData;
               int spent = 0;
               for (int n = 2; n <= r.HatchCount; ++n) spent += Scenes().GetHatchConsumeEgg(n);
               EXPECT_EQ(r.Egg, eggs - spent) << "every egg spent bought a hatch";
               // The level before the sweep is the floor, as a kill before any hatch leaves it
               // unchanged.
               EXPECT_EQ(r.Level, std::max(level, Active().ReachedLevel(r.HatchCount))) << "the level reached is stored with the hatch";
               // Both numbers must match at every kill. After a full run four hatches are counted,
               // and the merged 201 worth two, a 202 and a 203 are worth four.
               return KillTally{r.HatchCount, Active().LevelOneButterflyTotalCount()};
           }});
}

}  // namespace
}  // namespace lexora::testing
