// The hub of the weekly tile activity: the week's object from the constants, the window, who may
// join, the reset of a new week, the level entry with its checks and seeded boards, the hand-over to
// fake engines of modes 3 to 7, the settlement of results and the continue prices.
#include <gtest/gtest.h>

#include <set>

#include "framework/activities/ActivityKinds.h"
#include "framework/activities/ActivityManager.h"
#include "engine/Split.h"
#include "platform/NativeBridge.h"
#include "tile/TileFixture.h"

namespace lexora::testing {
namespace {

using engine::DateTime;

// Checks the path from constants to a played level: the server time picks the week and its mode,
// opening the week resets or keeps the progress, and entering a level passes the checks before a
// board goes to an engine. Most tests set constants and level rows first and then call OpenWeek,
// since opening is when they are read. JoinActivity comes after that and decides whether a
// reopening keeps the progress. State lives in UPlayerPrefs and DataManager, so tests plant values
// there and later read them back. The neighbours object records adverts and supplies the user tag.
class TileWeekTest : public TileHubTest {};

TEST_F(TileWeekTest, TheWeekAndItsModeComeFromTheBaseDateAndTheRotation) {
    SetConstant(22, "100");
    SetConstant(23, "2026/3/02 00:00:00");  // a Monday
    const DateTime base(2026, 3, 2, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    struct Case {
        std::string rotation;
        double days;
        int id, mode;
    };
    // Whole weeks since the base date are added to the first id and also index the rotation,
    // wrapping at its end. With four entries, day 29 is week 4: id 100 + 4 = 104, and 4 % 4 = 0
    // picks the first mode, 0. Day 15.5 is still week 2, so id 102 and mode 5. A one-entry
    // rotation repeats its mode every week, and an empty one still yields modes, 2 for week 1 and
    // 4 for week 3.
    const Case cases[] = {
        {"0&2&5&4", 6, 100, 0}, {"0&2&5&4", 7, 101, 2}, {"0&2&5&4", 29, 104, 0}, {"0&2&5&4", 15.5, 102, 5},
        {"3", 7, 101, 3},       {"3", 70, 110, 3},      {"", 7, 101, 2},         {"", 21, 103, 4},
    };
    for (const Case& c : cases) {
        SetConstant(21, c.rotation);
        auto week = TileGameActivity::FromConstants(base.AddDays(c.days));
        EXPECT_TRUE(week->Valid()) << week->invalidReason;
        EXPECT_EQ(week->Id(), c.id) << c.rotation << " +" << c.days;
        EXPECT_EQ(week->PlayMode(), c.mode) << c.rotation << " +" << c.days;
    }
    // No base date, an unreadable one, or a server time before it: the week stays closed, logged.
    for (const char* bad : {"", "next monday", "2026/13/40 00:00:00"}) {
        SetConstant(23, bad);
        EXPECT_FALSE(TileGameActivity::FromConstants(base.AddDays(3))->Valid()) << bad;
    }
    // The good date is restored first, so that the refusal below comes from the server time alone,
    // one day before the base.
    SetConstant(23, "2026/3/02 00:00:00");
    EXPECT_FALSE(TileGameActivity::FromConstants(base.AddDays(-1))->Valid());
    LogCapture log;
    SetConstant(23, "");
    OpenWeek();
    EXPECT_FALSE(Hub().IsActivityInitialize());
    EXPECT_TRUE(log.Contains("the tile activity stays closed: the base date (constant 23) is missing"));
}

TEST_F(TileWeekTest, PropsNeedBothTheSegmentAndTheMode) {
    SetConstant(21, "0");
    // The mode is 0 throughout. The first row has the tag 1002 and the mode in their lists; each
    // later row lacks at least one of the two. An empty list allows nobody rather than everybody,
    // as the third and fourth rows show.
    for (auto [tags, modes, tag, allowed] : std::vector<std::tuple<std::string, std::string, int, bool>>{
             {"1001&1002", "0&2", 1002, true}, {"1001&1002", "2", 1002, false}, {"", "0&2", 1002, false},
             {"1001", "", 1001, false}, {"1001", "0", 999, false}}) {
        SetConstant(20, tags);
        SetConstant(25, modes);
        neighbours->userTag = tag;
        SetLevels({{1, 0, "1001"}});
        OpenWeek();
        EXPECT_EQ(Hub().UseProp(), allowed) << tags << " / " << modes << " / " << tag;
    }
}

// The scheduler opens the week at Monday 10:00 and not at Friday 05:00; the last minute before the end
// admits no new player, while one who joined still sees the entrance.
TEST_F(TileWeekTest, TheWindowOnTheServerClock) {
    ActivityKind kind;
    kind.rule = ActivityRule::Weekly;
    // The scheduler calls this when it opens the week, so the id and mode follow the server clock
    // of that moment and not of the registration.
    kind.create = [](const SyncBase*) -> std::shared_ptr<IActivity> { return TileGameActivity::FromConstants(TimeUtils::ServerTime()); };
    kind.closeId = [](const IActivity& a) { return dynamic_cast<const TileGameActivity&>(a).Id(); };
    ActivityKinds::Register(ActivityName::TileGame, kind);
    SetLevels({{1, 0, "1001"}, {2, 0, "1002"}});
    SetServerTime(Monday(10));
    Hub().Init();
    ActivityManager::Instance()->Init();
    ActivityManager::Instance()->OnTimer();
    ASSERT_TRUE(Hub().IsActivityInitialize());
    EXPECT_EQ(Hub().EventId(), 160);
    EXPECT_EQ(Hub().PlayMode(), 0);
    EXPECT_TRUE(Hub().CanJoinActivity());
    EXPECT_TRUE(Hub().CanShowEntrance());
    Hub().JoinActivity();
    // Monday(4, 4) is 04:00 four days after Monday, so this is 30 seconds before the end. Joining
    // had to happen before this point, as the next check refuses new players.
    SetServerTime(Monday(4, 4).AddMinutes(59).AddSeconds(30));  // Friday 04:59:30
    EXPECT_FALSE(Hub().CanJoinActivity());
    EXPECT_TRUE(Hub().JoinedAndActivityIsOpen());
    EXPECT_TRUE(Hub().CanShowEntrance());
    bool closed = false;
    EventDispatcher::AddEventListener(EventKey::E_TileGameClose, Callback<>::Make([&] { closed = true; }));
    SetServerTime(Monday(5, 4).AddSeconds(1));  // just after Friday 05:00
    ActivityManager::Instance()->OnTimer();
    ActivityManager::Instance()->OnTimer();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Hub().IsDuringOpenTime());
    EXPECT_FALSE(Hub().CanShowEntrance());
    // A fresh start at Friday 05:00 opens nothing.
    RestartGame();
    InstallNeighbours(neighbours);
    Player().CurrentLevel = 40031;
    ActivityKinds::Register(ActivityName::TileGame, kind);
    // Exactly the closing moment, which shows that the end of the window is exclusive. The kind is
    // registered again above, before the managers start, because this is a new run.
    SetServerTime(Monday(5, 4));
    Hub().Init();
    ActivityManager::Instance()->Init();
    ActivityManager::Instance()->OnTimer();
    EXPECT_FALSE(Hub().IsActivityInitialize());
}

TEST_F(TileWeekTest, EligibilityByDeviceAndWhitelist) {
    const std::string me = platform::NativeBridge::GetUserId();
    struct Case {
        int row;  // the 1-based row holding this device's id (0: none)
        bool whitelist;
        bool inWhitelist;
        bool eligible;
    };
    // Being listed in testDeviceId excludes a device only from row 31 on: row 30 still joins, row
    // 31 does not. With the whitelist on, the rule turns round and only ids found in
    // CompensateConfig may join, so an unlisted device is refused.
    for (const Case& c : {Case{0, false, false, true}, Case{30, false, false, true}, Case{31, false, false, false},
                          Case{0, true, false, false}, Case{0, true, true, true}}) {
        RestartGame();
        InstallNeighbours(neighbours);
        Player().CurrentLevel = 40031;
        ChangeConfig("DELETE FROM testDeviceId");
        for (int i = 1; i <= 32; ++i) {
            // Fills rows 1 to 32 with foreign ids except the one under test, so the position of
            // this device's id is the only thing that varies between the cases.
            ChangeConfig("INSERT INTO testDeviceId VALUES (" + std::to_string(i) + ", '" + (i == c.row ? me : "other" + std::to_string(i)) + "')");
        }
        ChangeConfig("DELETE FROM CompensateConfig");
        if (c.inWhitelist) ChangeConfig("INSERT INTO CompensateConfig VALUES (1, '" + me + "')");
        SetConstant(18, c.whitelist ? "1" : "0");
        SetLevels({{1, 0, "1001"}});
        OpenWeek();
        EXPECT_EQ(Hub().AdditionalCondition(), c.eligible) << "row " << c.row << " whitelist " << c.whitelist;
        EXPECT_EQ(Hub().CanJoinActivity(), c.eligible);
    }
    // Below the unlock level nobody joins.
    Player().CurrentLevel = 40029;
    // The last case above left the device eligible, so only the lowered level can cause this
    // refusal.
    EXPECT_FALSE(Hub().CanJoinActivity());
}

TEST_F(TileWeekTest, ANewWeekResetsTheProgressUntilThePlayerJoins) {
    SetLevels({{1, 0, "1001"}, {2, 0, "1002"}, {3, 0, "1003"}});
    // The player joined week 159 while the open week is 160. A non-empty list without the current
    // id is what marks the week as new and starts the reset.
    UPlayerPrefs::SetString(TileGameManager::kJoinedIds, "[159]");
    for (const char* key : {TileGameManager::kCurLevel, TileGameManager::kMaxLevel, TileGameManager::kCheckLevel}) {
        UPlayerPrefs::SetInt(key, 3);
    }
    UPlayerPrefs::SetString(TileGameManager::kOpenedGifts, "[5]");
    UPlayerPrefs::SetInt("TowerTop_currentFloor", 4);
    UPlayerPrefs::SetBool("TowerTop_First", false);
    UPlayerPrefs::SetBool("TileGameGuideRules", false);
    UPlayerPrefs::SetInt(TileGameManager::kProgressCache, 4);
    TileGameArchive::SetLevelInfo(1002);
    DataManager::Instance()->SetInt(HeartManager::kCountKey, 2);
    OpenWeek();
    ASSERT_TRUE(Hub().IsActivityInitialize());
    EXPECT_TRUE(Hub().IsAnotherNewActivity());
    EXPECT_EQ(Hub().CurLevelIndex(), 1);
    EXPECT_FALSE(UPlayerPrefs::HasKey(TileGameManager::kMaxLevel));
    EXPECT_FALSE(UPlayerPrefs::HasKey(TileGameManager::kOpenedGifts));
    EXPECT_FALSE(UPlayerPrefs::HasKey("TowerTop_currentFloor"));
    // Two flags outlive the reset, unlike the tower floor. Reading with a default of true makes a
    // removed key fail here, so the check proves that a stored false is still present.
    EXPECT_FALSE(UPlayerPrefs::GetBool("TowerTop_First", true));
    EXPECT_FALSE(UPlayerPrefs::GetBool("TileGameGuideRules", true));
    // The reset carries the cached progress of 4 over into kProgress, although the current level
    // itself goes back to 1.
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kProgress), 4);
    EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), -1);
    // Opening a new week also fills the hearts, here from the 2 stored above to 5.
    EXPECT_EQ(HeartManager::Instance()->Count(), 5);
    // Reopened before joining: the reset and the top-up again; after joining neither.
    TilePropManager::Instance()->UseProp(19001, 1);
    // Progress and a spent heart are planted again, so the second opening has something to undo.
    // The same two steps follow after JoinActivity, where level 2 and 4 hearts must survive
    // because 160 is now in the joined list.
    UPlayerPrefs::SetInt(TileGameManager::kCurLevel, 2);
    OpenWeek();
    EXPECT_EQ(Hub().CurLevelIndex(), 1);
    EXPECT_EQ(HeartManager::Instance()->Count(), 5);
    Hub().JoinActivity();
    EXPECT_EQ(UPlayerPrefs::GetString(TileGameManager::kJoinedIds), "[159,160]");
    TilePropManager::Instance()->UseProp(19001, 1);
    UPlayerPrefs::SetInt(TileGameManager::kCurLevel, 2);
    OpenWeek();
    EXPECT_EQ(Hub().CurLevelIndex(), 2);
    EXPECT_EQ(HeartManager::Instance()->Count(), 4);
}

TEST_F(TileWeekTest, TheFirstWeekAndAnUnreadableJoinedListKeepTheProgress) {
    SetLevels({{1, 0, "1001"}, {2, 0, "1002"}, {3, 0, "1003"}});
    // An empty text is a player who never joined and is not logged. The others are logged: broken
    // JSON, an object, and a list with an entry that is not a number. In none of these cases is
    // the week taken for a new one, so level 3 stays.
    for (const char* joined : {"", "not json", "{\"a\":1}", "[1,\"x\"]"}) {
        UPlayerPrefs::SetString(TileGameManager::kJoinedIds, joined);
        UPlayerPrefs::SetInt(TileGameManager::kCurLevel, 3);
        LogCapture log;
        OpenWeek();
        ASSERT_TRUE(Hub().IsActivityInitialize()) << joined;
        EXPECT_EQ(Hub().CurLevelIndex(), 3) << joined;
        EXPECT_EQ(log.Contains("TileGameJoinedActivityIds is not a JSON list"), std::string(joined) != "") << joined;
    }
}

// Six levels in an open, joined week of mode 0. Level 1 has three boards to draw from, level 5 is
// the checkpoint, and a current or reached level of 7 would mean that all are finished. Tests that
// raise the reached level rely on this size.
class TileEntryTest : public TileHubTest {
protected:
    TileEntryTest() {
        SetLevels({{1, 0, "1001,1002,1003"}, {2, 0, "1004"}, {3, 0, "1005,1006"}, {4, 0, "1007"}, {5, 1, "1008"},
                   {6, 0, "1009"}});
        OpenWeek();
        Hub().JoinActivity();
    }
};

TEST_F(TileEntryTest, TheBoardIsTheSameForTheSameLevelWeekModeAndMonth) {
    const int first = Hub().GetLevelChessboard(1);
    EXPECT_EQ(Hub().PlayingChessboardID, std::to_string(first));
    EXPECT_TRUE(first == 1001 || first == 1002 || first == 1003);
    // The seed is the sum of level, week id, mode and month: 1 + 160 + 0 + 1 = 162 in January. No
    // random or per-run part enters it, which is what lets a killed level come back with the same
    // board.
    EXPECT_EQ(Hub().BoardSeed(1), 1 + 160 + 0 + 1);
    // Another run over the same data picks the same board.
    RestartGame();
    InstallNeighbours(neighbours);
    Player().CurrentLevel = 40031;
    // The hour is not part of the seed, so the run may start at any time of the same month and
    // still get the same board.
    SetServerTime(Monday(15));
    SetLevels({{1, 0, "1001,1002,1003"}, {2, 0, "1004"}, {3, 0, "1005,1006"}});
    OpenWeek();
    EXPECT_EQ(Hub().GetLevelChessboard(1), first);
    EXPECT_EQ(Hub().GetLevelChessboard(2), 1004);  // one entry always gives that board
    // The month is part of the seed.
    std::set<int> boards;
    for (int level : {1, 3}) boards.insert(Hub().GetLevelChessboard(level));
    EXPECT_EQ(Hub().BoardSeed(3), 3 + 160 + 1);
}

TEST_F(TileEntryTest, EntryChecksComeInTheirOrderAndChangeNoProgress) {
    LogCapture log;
    // No heart: the refill page, nothing else.
    DataManager::Instance()->SetInt(HeartManager::kCountKey, 0);
    HeartManager::Instance()->SetCount(0);
    Hub().EnterLevel();
    EXPECT_TRUE(log.Contains("no heart left for level 1; opening UITileStamina"));
    EXPECT_FALSE(log.Contains("opens UITileGameMain"));
    // A paid replay does not check hearts.
    Hub().EnterLevel(1, false);
    EXPECT_TRUE(log.Contains("level 1 (board"));
    EXPECT_EQ(Hub().TileScene, "Tile_Level");
    // Every level finished: the journey notice comes before the heart check.
    UPlayerPrefs::SetInt(TileGameManager::kMaxLevel, 7);
    log.Clear();
    Hub().EnterLevel();
    EXPECT_TRUE(log.Contains("UITileGameAllLevelFinish: Journey Finished!"));
    EXPECT_FALSE(log.Contains("UITileStamina"));
    // The ended week: the time-up notice first.
    SetServerTime(Monday(6, 4));
    log.Clear();
    Hub().EnterLevel();
    EXPECT_TRUE(log.Contains("UITileGameAllLevelFinish: Time's up!"));
    EXPECT_FALSE(log.Contains("Journey Finished!"));
    EXPECT_EQ(Hub().CurLevelIndex(), 1);
    // Still the 7 planted above; the refused entries and the replay that was never finished wrote
    // nothing.
    EXPECT_EQ(Hub().MaxReachLevelIndex(), 7);
}

TEST_F(TileEntryTest, WinsAdvanceOnlyTheCurrentLevelAndCheckpointsStick) {
    // Checkpoints count in a week without a tower (the packaged mode 0 has one).
    Hub().towerTop->Init(nullptr);
    HeartManager::Instance()->SetCount(5);
    for (int i = 1; i <= 5; ++i) {
        Hub().EnterLevel();
        EXPECT_EQ(Hub().PlayingLevelIndex(), i);
        Hub().LevelFinish();
    }
    EXPECT_EQ(Hub().CurLevelIndex(), 6);
    EXPECT_EQ(Hub().MaxReachLevelIndex(), 6);
    EXPECT_EQ(Hub().ContinuousNum(), 5);
    EXPECT_EQ(Hub().CurCheckLevelIndex(), 5);
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kProgressCache), 6);
    // Level 5 was won and its gift not yet opened, so it is offered. Listing it under kOpenedGifts
    // below removes it from the offer.
    EXPECT_EQ(Hub().CheckPointGifts(), std::vector<int>{5});
    UPlayerPrefs::SetString(TileGameManager::kOpenedGifts, "[5]");
    EXPECT_TRUE(Hub().CheckPointGifts().empty());
    // A replay changes neither the current level nor the streak; a replayed checkpoint still sets itself.
    UPlayerPrefs::SetInt(TileGameManager::kCheckLevel, 1);
    Hub().EnterLevel(5, false);
    EXPECT_TRUE(Hub().IsRepeatPlay());
    Hub().LevelFinish();
    EXPECT_EQ(Hub().CurLevelIndex(), 6);
    EXPECT_EQ(Hub().ContinuousNum(), 5);
    EXPECT_EQ(Hub().CurCheckLevelIndex(), 5);
    // A loss of the current level rolls back to the checkpoint.
    Hub().EnterLevel();
    // The current level is 6 and the checkpoint 5, so the loss goes back one level. The streak of
    // 5 drops to 0, which a replay could not have done.
    Hub().LevelFail();
    EXPECT_EQ(Hub().CurLevelIndex(), 5);
    EXPECT_EQ(Hub().ContinuousNum(), 0);
}

TEST_F(TileEntryTest, ContinuePricesAndTheContinueCheck) {
    // The four prices of the level are taken in turn, and the last one repeats from the fourth
    // continue on: index 3, 4 and 5 all cost 80.
    const int expected[] = {10, 20, 40, 80, 80, 80};
    for (int n = 0; n < 6; ++n) EXPECT_EQ(Hub().GetLevelReplayCoin(n), expected[n]) << n;
    EXPECT_EQ(Hub().GetSelectedLevelReplayCoin(2), 50);
    // A triple guide still due stops the direct continue; with them shown a won level goes straight on.
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::Props));
    EXPECT_FALSE(Hub().CheckCanContinue());
    Hub().Guides().Set(TileGuide::Props, false);
    EXPECT_TRUE(Hub().CheckCanContinue());
}

TEST_F(TileEntryTest, AWinClearsTheOwedHeartAndShowsTheInterstitialWhenAllowed) {
    UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
    Hub().EnterLevel();
    Hub().SettleLevelWin();
    // The default is 1, so a 0 here means that the win stored the cleared flag. Left at 1, the
    // next start would spend a heart for a level that was won.
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 1), 0);
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kInterCount), 1);
    EXPECT_EQ(neighbours->intersShown, 0);
    // The first win was not allowed an advert and only raised the counter to 1. Once allowed, the
    // second win shows one, puts the counter back to 0 and stores the server time.
    neighbours->interAllowed = true;
    Hub().EnterLevel();
    Hub().SettleLevelWin();
    EXPECT_EQ(neighbours->intersShown, 1);
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kInterCount), 0);
    EXPECT_EQ(UPlayerPrefs::GetString(TileGameManager::kInterTime), "2027/1/18 12:00:00");
    EXPECT_EQ(Hub().CurLevelIndex(), 3);
}

class TileEnginesTest : public TileHubTest {
protected:
    // The mode and its level table must be in place before OpenWeek, which reads both. The suffix
    // names the table of the mode, so it has to match the one its engine is registered with; the
    // engine must be registered by then too, or the week stays closed.
    void Week(int mode, const std::string& suffix, const std::vector<Row>& rows) {
        SetConstant(21, std::to_string(mode));
        SetLevels(rows, suffix);
        OpenWeek();
        Hub().JoinActivity();
    }
};

TEST_F(TileEnginesTest, ModesWithoutAnEngineStayClosed) {
    SetLevels({{1, 0, "1001"}}, "_3d");
    // Mode 3 is refused here only because nothing has registered for it; the test of the engines
    // below opens the same mode with a fake.
    for (int mode : {1, 3, 9}) {
        LogCapture log;
        SetConstant(21, std::to_string(mode));
        OpenWeek();
        EXPECT_FALSE(Hub().IsActivityInitialize()) << mode;
        EXPECT_TRUE(log.Contains("which has no engine in this game")) << mode;
        // Opens the same week again to show that the refusal is logged once and not at each
        // attempt.
        OpenWeek();
        EXPECT_EQ(log.Count("which has no engine"), 1u) << "one line a week";
    }
}

TEST_F(TileEnginesTest, AJamMapRowReadsEveryColumnInOrderAndWritesItsTextForm) {
    // The values differ from column to column, so two columns read in the wrong order would show
    // up in the text form below.
    ChangeConfig("INSERT OR REPLACE INTO LevelGroup VALUES (15, 'wide', 3, 2, 1, '3,4;2,3', 7, 'a', 'b', 'c', 'd')");
    auto row = DataManager::Instance()->SelectConfigById<LevelGroup>(15);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->prefab, 3);
    EXPECT_EQ(row->stepsExchange, "3,4;2,3");
    EXPECT_EQ(row->threshold, 7);
    EXPECT_EQ(row->ToString(), "LevelGroup : id = 15, note = wide, prefab = 3, levelType = 2, markCulling = 1, "
                               "stepsExchange = 3,4;2,3, threshold = 7, outset1 = a, direction1 = b, outset2 = c, direction2 = d");
    EXPECT_EQ(LevelGroup().ToString(), "LevelGroup : id = 0, note = , prefab = 0, levelType = 0, markCulling = 0, "
                                       "stepsExchange = , threshold = 0, outset1 = , direction1 = , outset2 = , direction2 = ");
    EXPECT_EQ(LevelGroup(9, "", 4, 0, 0, "1,1", 2, "", "", "", "").ToString(),
              "LevelGroup : id = 9, note = , prefab = 4, levelType = 0, markCulling = 0, stepsExchange = 1,1, threshold = 2, "
              "outset1 = , direction1 = , outset2 = , direction2 = ");
}

TEST_F(TileEnginesTest, EachModeHandsItsLevelToItsEngine) {
    FakeEngine tile3d, block, jam, pebblix, screw;
    // Each fake counts its starts, inits and bundle registrations separately, so a level handed to
    // the wrong engine leaves the expected one without a start.
    TileEngines::Register(3, tile3d.Make("_3d"));
    TileEngines::Register(4, block.Make("_Block"));
    TileEngines::Register(5, jam.Make("_Jam3d"));
    TileEngines::Register(6, pebblix.Make("_Pebblix"));
    TileEngines::Register(7, screw.Make("_Screw"));
    ChangeConfig("INSERT OR REPLACE INTO LevelGroup (Id, prefab, stepsExchange, threshold) VALUES (15, 3, 'steps', 7)");

    Week(3, "_3d", {{1, 0, "2001"}});
    Hub().EnterLevel();
    ASSERT_EQ(tile3d.starts.size(), 1u);
    EXPECT_EQ(tile3d.starts[0].boards, std::vector<int>{2001});

    Week(4, "_Block", {{1, 0, "3001"}});
    Hub().EnterLevel();
    Hub().EnterLevel();
    EXPECT_EQ(block.starts.size(), 2u);
    EXPECT_EQ(block.inits, 1) << "the block engine starts once a run";

    // The last number asks for a chain of three boards. The mark in 15&1 pins board 15 to the
    // first place, and the other two places are drawn from 12, 18 and 20 without repeating one.
    // The level number 3 also reaches the engine, and the threshold of 7 comes from LevelGroup row
    // 15, the first board of the chain.
    Week(5, "_Jam3d", {{1, 0, "12,15&1,18,20", 3}});
    EXPECT_EQ(jam.bundles, 1);
    Hub().EnterLevel();
    ASSERT_EQ(jam.starts.size(), 1u);
    const std::vector<int> chain = jam.starts[0].boards;
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], 15);
    EXPECT_NE(chain[1], chain[2]);
    for (int b : {chain[1], chain[2]}) EXPECT_TRUE(b == 12 || b == 18 || b == 20) << b;
    EXPECT_EQ(jam.starts[0].param.levelNumber, 3);
    EXPECT_EQ(jam.starts[0].threshold, 7);
    EXPECT_EQ(Hub().PlayingChessboardID, "15," + std::to_string(chain[1]) + "," + std::to_string(chain[2]) + ",");
    // Asking again gives the same chain, in the same order, so the draw depends on the seed and
    // not on how often it is made.
    EXPECT_EQ(Hub().GetLevelChessboards(1, 3), chain);
    OpenWeek();
    EXPECT_EQ(jam.bundles, 2) << "the jam bundle is registered at every opening";

    // The fourth value, 3&9, is split into the seed group 3 and the seed order 9. Level 1 is a
    // plain name that becomes a path under the Pebblix folder; the other three try a parent
    // folder, a slash and a backslash.
    Week(6, "_Pebblix", {{1, 0, "level_07", 0, "3&9"}, {2, 0, "../secret"}, {3, 0, "a/b"}, {4, 0, "a\\b"}});
    OpenWeek();
    EXPECT_EQ(pebblix.bundles, 1) << "the Pebblix bundle once a run";
    Hub().EnterLevel();
    ASSERT_EQ(pebblix.starts.size(), 1u);
    EXPECT_EQ(pebblix.starts[0].pebblixLevel, "Assets/Bundles/Pebblix/Datas/level_07.txt");
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kSeedGroup), 3);
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kSeedOrder), 9);
    LogCapture log;
    for (int level : {2, 3, 4}) {
        // Entered as replays, so each level is tried directly although level 1 was never won. The
        // engine's start count must stay at 1.
        Hub().EnterLevel(level, false);
        EXPECT_EQ(Hub().GetPebblixLevel(level), "") << level;
    }
    EXPECT_EQ(pebblix.starts.size(), 1u) << "a name with .. or a separator loads nothing";
    EXPECT_TRUE(log.Contains("is not a plain file name"));

    Week(7, "_Screw", {{1, 0, "4001"}});
    OpenWeek();
    // Week opens it once and the line above again. Like the jam bundle and unlike the Pebblix one,
    // it is registered at every opening.
    EXPECT_EQ(screw.bundles, 2);
    Hub().EnterLevel();
    ASSERT_EQ(screw.starts.size(), 1u);
    EXPECT_EQ(screw.starts[0].boards, std::vector<int>{4001});

    // The journey notice of a mode takes its engine's text.
    UPlayerPrefs::SetInt(TileGameManager::kMaxLevel, 9);
    log.Clear();
    Hub().EnterLevel();
    EXPECT_TRUE(log.Contains("Journey Finished!"));
}

TEST_F(TileEnginesTest, TheJamCallbacksRaiseTheirEventsAndStayInsideThePackage) {
    auto events = Hub().MakeJamTriggerEvents();
    int succeeded = -1;
    EventDispatcher::AddEventListener(EventKey::E_JamLevelSuccess, Callback<int32_t>::Make([&](int32_t level) { succeeded = level; }));
    // Called the way the jam engine would. The listener takes the level from the event, so 4
    // arriving there proves that the number passes through unchanged.
    events->JamLevelSuccessEvent(4);
    EXPECT_EQ(succeeded, 4);
    EXPECT_EQ(TileGameManager::JamPackagePath("BundleResources/Data/a.json"), "Jam3dPackage/BundleResources/Data/a.json");
    // The path is normalised before the package folder is put in front: the leading dot and the
    // doubled slash vanish.
    EXPECT_EQ(TileGameManager::JamPackagePath("./x//y"), "Jam3dPackage/x/y");
    LogCapture log;
    // Covers a parent folder, a climb that only leaves after entering a folder, an absolute path,
    // a backslash, an empty name and a colon. Each gives an empty text, from the path function and
    // from the engine's callback alike.
    for (const char* bad : {"../Settings.json", "a/../../b", "/etc/passwd", "a\\b", "", "c:x"}) {
        EXPECT_EQ(TileGameManager::JamPackagePath(bad), "") << bad;
        EXPECT_EQ(events->JamLoadResourceByRelativePathInJamPackage(bad), "") << bad;
    }
    EXPECT_TRUE(log.Contains("leaves the jam package"));
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

// The level table the build generates from content/tiles: 30 levels, Id the position, a checkpoint every
// fifth, the four continue prices, two or three distinct boards a level; the week opens on it.
TEST_F(TileWeekTest, TheShippedLevelTableIsPlayable) {
    // No SetLevels here, unlike in the other tests, so the week opens on the table that ships with
    // the game.
    OpenWeek();
    ASSERT_TRUE(Hub().IsActivityInitialize());
    ASSERT_EQ(Hub().EndLevelIndex(), 30);
    for (int i = 1; i <= 30; ++i) {
        const TileLevelConfig* level = Hub().GetLevelConfig(i);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Id(), i);
        EXPECT_EQ(level->IsCheckPoint(), i % 5 == 0) << i;
        EXPECT_EQ(level->PlayonCoin, (std::array<int, 4>{100, 200, 300, 400}));
        EXPECT_EQ(level->ReplayCoin(), 100);
        const std::vector<std::string_view> boards = engine::Split(level->RawChessboard(), ',');
        EXPECT_TRUE(boards.size() == 2 || boards.size() == 3) << level->RawChessboard();
        // A set drops duplicates, so equal sizes mean that no board is listed twice within a
        // level.
        EXPECT_EQ(std::set<std::string_view>(boards.begin(), boards.end()).size(), boards.size());
        EXPECT_NE(level->Chessboard(), 0);
    }
    // The reward text of the first checkpoint must parse into at least one reward, or reaching
    // level 5 would offer an empty gift.
    EXPECT_FALSE(ParseTileRewards(Hub().GetLevelConfig(5)->CheckpointReward()).empty());
}

}  // namespace
}  // namespace lexora::testing
