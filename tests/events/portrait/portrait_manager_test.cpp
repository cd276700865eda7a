// The portrait manager over the packaged tables: the record made and merged at start, the window (a
// reopened id keeps everything, a new id clears what belongs to a window), the lock time, the acorns of
// won levels, the one-time top-up, the acorn table, a damaged stored record, and a box broken half-way.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "events/portrait/PortraitFixture.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

// Checks the manager from both sides: the live record it changes in memory and the JSON it stores
// under its archive key. Most tests open a window from a calendar row, set balances straight on
// the record, call the manager or fire the level-won event, then compare balances, stored text and
// the rows reported. The row id decides what survives an opening: the same id keeps the balances,
// a different id clears them, so balances are set after the opening they belong to. Tests about
// lost progress restart the portrait code, so what they read back comes from storage.
class PortraitManagerTest : public PortraitTest {};

// No window is opened here, so the checks see the record exactly as start-up builds it.
TEST_F(PortraitManagerTest, AFirstStartMakesARecordInCatalogueOrderWithTheCaseIdsAndWritesNothing) {
    EXPECT_FALSE(UPlayerPrefs::HasKey(PortraitManager::kArchiveKey)) << "the new record waits for the first change";
    const auto& list = Manager().Record().PortraitList;
    ASSERT_EQ(list.size(), 39u) << "the avatar rows of kind 1: the cases 7, 8 and 9";
    for (size_t i = 0; i < list.size(); ++i) {
        // Each case holds 13 portraits in a row, so the index gives both numbers. For i = 14 the
        // case is 7 + 1 = 8 and the id is 100001 + 800 + 1 = 100802; the last, i = 38, is case 9
        // and 100913.
        const int caseId = 7 + static_cast<int>(i / 13);
        EXPECT_EQ(list[i].PortraitID, 100001 + caseId * 100 + static_cast<int>(i % 13));
        EXPECT_EQ(list[i].caseID, caseId);
        EXPECT_EQ(list[i].existChip, 0);
    }
    EXPECT_EQ(list[0].chipSynthetiseNum, 3);
    // Index 12 is the thirteenth and last portrait of case 7, the special one.
    EXPECT_TRUE(list[12].IsSpecial());
    EXPECT_TRUE(Manager().Record().NeedPopups);
    EXPECT_EQ(Manager().Record().RemainOpenID, -1);
    EXPECT_TRUE(cloud.empty());
}

TEST_F(PortraitManagerTest, AMergeAppendsNewPortraitsKeepsOldValuesAndTakesTheLaterCaseRow) {
    // A stored record whose first entry has other stored values and no entry for 100713.
    PortraitArchiveCache stored;
    // The third, fifth and last values are the ones checked below: 5 chips needed where a fresh
    // record has 3, 4 chips owned, and the worn mark.
    stored.PortraitList = {{100701, 1, 5, 2, 4, 0, true}};
    for (int id = 100702; id <= 100712; ++id) stored.PortraitList.push_back({id, id + 300000, 3, 1, 0, 0, false});
    stored.PortraitList.push_back({999999, 1, 3, 1, 2, 0, false});  // no longer in the catalogue: kept
    UPlayerPrefs::SetString(PortraitManager::kArchiveKey, stored.ToJson());
    // Case 40 claims 100702, which case 7 lists too, so the two rows compete for one portrait.
    // 123456 is in no catalogue row and must not create an entry; the count of 40 below would show
    // it.
    ChangeConfig("INSERT INTO PortraitCaseConfig (Id, AvatarID, PatternType) VALUES (40, '{100702,123456}', 'Pattern7');");
    Manager().InitData();
    const auto& list = Manager().Record().PortraitList;
    // The stored 13 are 100701 to 100712 plus 999999. Missing are 100713 and the 13 portraits each
    // of cases 8 and 9, which makes 27.
    ASSERT_EQ(list.size(), 40u) << "the stored 13 and the catalogue's 27 it lacked";
    EXPECT_EQ(list[13].PortraitID, 100713) << "appended at the end, in catalogue order";
    EXPECT_EQ(list.back().PortraitID, 100913);
    EXPECT_EQ(list[0].chipSynthetiseNum, 5) << "an existing entry keeps its stored chips needed";
    EXPECT_EQ(list[0].existChip, 4);
    EXPECT_EQ(Manager().LastPortraitID(), 100701) << "the worn portrait is remembered";
    EXPECT_EQ(list[1].caseID, 40) << "a later row wins";
    // Index 12 is 999999, the entry that left the catalogue. It stays in the list, but its case is
    // worked out again from the tables and comes to 0.
    EXPECT_EQ(list[12].caseID, 0) << "listed by no case";
}

TEST_F(PortraitManagerTest, AReopenedWindowKeepsEverythingAndANewOneClearsAllButTheChips) {
    Open(Row(1));
    SetChips({2, 3});
    Record().AcornCount = 13;
    Record().ExcessChip = 4;
    // The two counters exist both on the manager and in the record. Both copies get values, so
    // that a new window which reset one copy and left the other would be noticed.
    Manager().cdCounter = 1;
    Manager().safety = 2;
    Record().CdCounter = 1;
    Record().Safety = 2;
    Manager().SavePortraitArchiveCache();
    Manager().OnCloseActivity(1);
    EXPECT_FALSE(Manager().IsOpen());

    Open(Row(1));
    EXPECT_EQ(Record().AcornCount, 13);
    EXPECT_EQ(Record().ExcessChip, 4);
    EXPECT_EQ(Manager().safety, 2);
    EXPECT_EQ(Record().CdCounter, 1);

    Open(Row(2));
    // CaseCache holds the id of the window's row, not the case: it becomes 2 while the chips of
    // case 7 stay in play. Comparing it with the next row's id is how a reopened window differs
    // from a new one.
    EXPECT_EQ(Record().CaseCache, 2);
    EXPECT_EQ(Record().AcornCount, 0);
    EXPECT_EQ(Record().ExcessChip, 0);
    EXPECT_EQ(Record().CdCounter, 0);
    EXPECT_EQ(Record().Safety, 0);
    EXPECT_EQ(Manager().safety, 0);
    // Chips belong to the album rather than to the window, so they outlive the clearing that sets
    // acorns, excess chips and both counters to zero.
    EXPECT_EQ(Chips(100701), 2);
    EXPECT_EQ(Chips(100702), 3);
    EXPECT_FALSE(Record().EntryShowPopups) << "the case already owns chips";
    EXPECT_TRUE(Record().NeedPopups);
    auto saved = PortraitArchiveCache::FromJson(UPlayerPrefs::GetString(PortraitManager::kArchiveKey));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CaseCache, 2) << "the new window is saved";
}

TEST_F(PortraitManagerTest, APlayerWithoutAnAcornLosesTheEventAtTheLockTimeAndOneWithAnAcornKeepsIt) {
    Open(Row(1));
    ASSERT_TRUE(Manager().IsOpen());
    SetServerTime(Utc(2026, 1, 19, 11, 0, 1));  // 3599 s before the end
    EXPECT_TRUE(Manager().CloseByLockTime());
    EXPECT_FALSE(Manager().IsOpen());
    // The lock is worked out from the present balance and not remembered: ten acorns credited
    // after the event was lost bring it back at the same clock time.
    Manager().SetAcornCount(10);
    EXPECT_FALSE(Manager().CloseByLockTime());
    EXPECT_TRUE(Manager().IsOpen());
    // The end is exclusive. At exactly 12:00:00 the event is closed, even for a player who holds
    // acorns.
    SetServerTime(Utc(2026, 1, 19, 12, 0, 0));
    EXPECT_FALSE(Manager().IsOpen()) << "the window has ended";
}

TEST_F(PortraitManagerTest, TheWindowsCaseAndTheUnlockLevelGateTheEvent) {
    Open(Row(1, 0));
    EXPECT_FALSE(Manager().IsOpen()) << "sceneId 0 keeps the event closed";
    Open(Row(2));
    EXPECT_TRUE(Manager().IsOpen());
    // The unlock level itself counts as unlocked: 40027 is closed and 40028 is open, with the same
    // window running.
    Player().CurrentLevel = 40027;
    EXPECT_FALSE(Manager().IsUnLock());
    EXPECT_FALSE(Manager().IsOpen());
    Player().CurrentLevel = 40028;
    EXPECT_TRUE(Manager().IsOpen());
    // A window in its settle state is no longer open but does report that its time is up, so the
    // two answers are not simple opposites of the calendar having a row.
    Open(Row(2), ActiveType::Settle);
    EXPECT_FALSE(Manager().IsOpen());
    EXPECT_TRUE(Manager().IsTimesUp());
}

TEST_F(PortraitManagerTest, AWonNewLevelCreditsItsAcornsAndRecordsTheLevelLock) {
    Open(Row(1));
    board->output = WordGameApi::CollectOutput{2, 4, 4};
    // The current level has already advanced when the event fires, so the manager must take the
    // level from the one played. RemainLevel is therefore 40040 below, not 40041.
    Player().CurrentLevel = 40041;  // moved on
    EventDispatcher::TriggerEvent<EventKey::E_GameSuccessAndClearArchive>(true);
    EXPECT_EQ(Record().AcornCount, 4);
    EXPECT_EQ(Record().RemainLevel, 40040);
    EXPECT_EQ(Record().RemainOpenID, 1);
    EXPECT_FALSE(Record().EntryShowPopups);
    ASSERT_EQ(rows->basic.size(), 1u);
    EXPECT_EQ(rows->basic[0], "4 0");
    auto saved = PortraitArchiveCache::FromJson(UPlayerPrefs::GetString(PortraitManager::kArchiveKey));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->AcornCount, 4);

    struct Case {
        const char* what;
        bool newMainOrEndless;
        std::optional<WordGameApi::CollectOutput> output;
    };
    const Case nothing[] = {
        {"an old or daily level", false, WordGameApi::CollectOutput{2, 3, 3}},
        {"no collect output", true, std::nullopt},
        {"the mini pass's shells", true, WordGameApi::CollectOutput{3, 3, 3}},
    };
    // The balance carries over from one case to the next, so a wrong credit in any of them would
    // move it off 4.
    for (const Case& c : nothing) {
        board->output = c.output;
        EventDispatcher::TriggerEvent<EventKey::E_GameSuccessAndClearArchive>(c.newMainOrEndless);
        EXPECT_EQ(Record().AcornCount, 4) << c.what;
    }
    // Still the one row of the first win: a level that credits nothing reports nothing either.
    EXPECT_EQ(rows->basic.size(), 1u);
}

TEST_F(PortraitManagerTest, TheLevelOfThePreviousWindowCarriesNoAcorns) {
    Open(Row(1));
    // The lock needs both parts: the level being played equals RemainLevel, and RemainOpenID
    // differs from the open window's id. After the second opening the ids are 1 and 2, so level
    // 40040 is locked until the player moves to 40041.
    Record().RemainLevel = 40040;
    Record().RemainOpenID = 1;
    Open(Row(2));
    EXPECT_TRUE(Manager().CheckIsRemainLevel());
    EXPECT_FALSE(BasicOutputManager::Instance()->IsOpened());
    board->output = WordGameApi::CollectOutput{2, 2, 2};
    EventDispatcher::TriggerEvent<EventKey::E_GameSuccessAndClearArchive>(true);
    EXPECT_EQ(Record().AcornCount, 0);
    Player().PlayLevel = Player().CurrentLevel = 40041;
    EXPECT_FALSE(Manager().CheckIsRemainLevel());
    EXPECT_TRUE(BasicOutputManager::Instance()->IsOpened());
}

TEST_F(PortraitManagerTest, TheTopUpFillsOneBoxOnceAndTipsCountWholeBoxes) {
    Open(Row(1));
    Record().AcornCount = 3;
    // SetAcornCount adds its argument to the balance. With 3 acorns the argument is 10 - 3 = 7,
    // giving 10. On a balance that is already a multiple of ten the same sum gives a whole further
    // box, which is why the FreeAcorn mark has to block a second call.
    Manager().SetAcornCount(10 - Manager().GetAcornNum() % 10);
    EXPECT_EQ(Record().AcornCount, 10);
    EXPECT_TRUE(Record().FreeAcorn);
    Manager().SetAcornCount(10);
    EXPECT_EQ(Record().AcornCount, 10) << "never twice";
    Record().AcornCount = 25;
    // 25 acorns are two whole boxes and a half: the tip count drops the remainder, the progress
    // keeps it.
    EXPECT_EQ(Manager().GetTipsNum(), 2);
    EXPECT_FLOAT_EQ(Manager().GetAcornProgress(), 2.5f);
    EXPECT_TRUE(Manager().CanOpenGift());
}

TEST_F(PortraitManagerTest, AcornCountsComeFromTheFirstRangeHoldingTheLevelAndItsAnswers) {
    auto row = [](int id, int start, int end, int base) {
        auto r = std::make_shared<BasicOutputConfig>();
        r->Id = id;
        r->LevelNumStart = start;
        r->LevelNumEnd = end;
        // Column i stands for i + 1 answers, so the first row pays as many acorns as there are
        // answers and the second pays 100 more. The result thus tells which row was picked.
        for (int i = 0; i < BasicOutputConfig::kAnswerColumns; ++i) r->answerNum[static_cast<size_t>(i)] = base + i + 1;
        return r;
    };
    BasicOutputManager& out = *BasicOutputManager::Instance();
    // The ranges overlap on levels 50 to 100, where the order of the rows decides.
    out.SetRows({row(1, 1, 100, 0), row(2, 50, 200, 100)});
    struct Case {
        int level, answers, acorns;
    };
    // Level 50 with 1 answer lies in both rows and gives 1, not 101. Level 150 is in the second
    // alone: 100 + 3 = 103. Levels 0 and 201 are outside both, and 0 or 21 answers have no column,
    // so these give 0.
    for (const Case& c : {Case{100, 7, 7}, Case{1, 20, 20}, Case{50, 1, 1}, Case{150, 3, 103}, Case{201, 3, 0}, Case{100, 0, 0},
                          Case{100, 21, 0}, Case{0, 5, 0}}) {
        EXPECT_EQ(out.GetBasicOutputCount(c.level, c.answers), c.acorns) << c.level << " " << c.answers;
    }
    // Puts the packaged rows back in place of the two made above; the checks after it rely on
    // them.
    out.Init();
    EXPECT_EQ(out.GetBasicOutputCount(40040, 7), 3) << "the packaged row";
    EXPECT_EQ(out.GetBasicOutputCount(9000005, 20), 6) << "endless ids are covered";
}

TEST_F(PortraitManagerTest, TheAcornOutputIsOnlyForNewMainAndEndlessLevelsOfAnIncompleteCase) {
    Open(Row(1));
    EXPECT_TRUE(BasicOutputManager::Instance()->IsOpened());
    Player().PlayLevel = 40010;  // an old main level
    EXPECT_FALSE(BasicOutputManager::Instance()->IsOpened());
    Player().PlayLevel = 100005;  // a daily level
    EXPECT_FALSE(BasicOutputManager::Instance()->IsOpened());
    Player().PlayLevel = 9000003;  // endless
    EXPECT_TRUE(BasicOutputManager::Instance()->IsOpened());
    // Set while an endless level is being played, which was just shown to be open, so the
    // completed case alone accounts for the change.
    Manager().IsCurCaseComplete = true;
    EXPECT_FALSE(BasicOutputManager::Instance()->IsOpened());
    EXPECT_FALSE(Manager().IsShowInGamePlay());
}

TEST_F(PortraitManagerTest, ADamagedStoredRecordIsBackedUpAndTheGameStartsWithAFreshOne) {
    // The first text parses as JSON but holds a negative chip count, the second does not parse.
    // Either way the whole record is refused, not patched up, and the raw text moves to the
    // damaged key. The second round replaces the first one's backup.
    for (const char* text : {"{\"PortraitList\":[{\"PortraitID\":100701,\"existChip\":-5}]}", "garbage"}) {
        UPlayerPrefs::SetString(PortraitManager::kArchiveKey, text);
        RestartPortrait();
        EXPECT_EQ(UPlayerPrefs::GetString(PortraitManager::kDamagedKey), text);
        EXPECT_FALSE(UPlayerPrefs::HasKey(PortraitManager::kArchiveKey));
        EXPECT_EQ(Manager().Record().PortraitList.size(), 39u) << "a fresh record of the three cases";
        EXPECT_EQ(Chips(100701), 0);
        EXPECT_TRUE(Manager().Record().NeedPopups);
    }
}

TEST_F(PortraitManagerTest, ABoxBrokenHalfWayLeavesChipsAndAcornsAsBeforeItAfterARestart) {
    Open(Row(1));
    Record().AcornCount = 20;
    SetChips({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    const int before = ChipTotal();
    // A box draws two chips, so failing on the second stops it when one has already been given in
    // memory. Nothing may have been stored by then, or the restart would bring back a half-paid
    // box.
    rows->throwOnPiece = 2;  // the second chip's row fails
    EXPECT_THROW(Manager().GetChipNormal(), std::runtime_error);
    RestartPortrait();
    // The same row id as before the restart; another id would clear the acorns and hide what was
    // stored.
    Open(Row(1));
    EXPECT_EQ(Record().AcornCount, 20);
    EXPECT_EQ(ChipTotal(), before);

    // A box that runs through is one save, with the acorns it spent.
    const int saves = Manager().SaveCount();
    ASSERT_TRUE(Manager().GetChipNormal());
    // One write carries both the spent acorns and the new chips, leaving no moment between two
    // writes at which they could disagree.
    EXPECT_EQ(Manager().SaveCount(), saves + 1);
    RestartPortrait();
    EXPECT_EQ(Manager().Record().AcornCount, 10);
    EXPECT_EQ(ChipTotal(), before + 2);
}

// A window on a case of the tile activity's collection (none of its portraits is the word game's): the
// boxes stay shut and keep their price, where they used to take it and draw nothing.
TEST_F(PortraitManagerTest, ABoxOfACaseWithoutTheCollectionsPortraitsKeepsItsPrice) {
    for (int other : {16, 17}) {
        SCOPED_TRACE(other);
        // Gives the ids 19 and 20, so each round is a new window that starts with cleared
        // balances.
        Open(Row(3 + other, other));
        ASSERT_EQ(Manager().CurStageIndex(), other);
        EXPECT_FALSE(Manager().CaseHasPortraits());
        Record().AcornCount = 10;
        // Both balances are filled so that a price taken by either kind of box would show.
        Record().ExcessChip = 10;
        // Counted after the opening, because opening a new window saves by itself.
        const int saves = Manager().SaveCount();
        EXPECT_FALSE(Manager().GetChipNormal());
        EXPECT_FALSE(Manager().GetChipSpecial());
        EXPECT_EQ(Record().AcornCount, 10);
        EXPECT_EQ(Record().ExcessChip, 10);
        EXPECT_EQ(Manager().SaveCount(), saves) << "nothing written";
    }
    Open(Row(30, 7));
    EXPECT_TRUE(Manager().CaseHasPortraits());
    Record().AcornCount = 10;
    EXPECT_TRUE(Manager().GetChipNormal());
    EXPECT_EQ(Manager().ResultChips().size(), 2u);
}

TEST_F(PortraitManagerTest, WearingAPortraitMovesTheMarkAndReportsThePagesScene) {
    Open(Row(1));
    SetChips({3, 3});
    Manager().ApplyPortrait(100701, 2, false);
    EXPECT_TRUE(Manager().GetItemDataByAvatarID(100701)->inUse);
    Manager().ApplyPortrait(100702, 0, false);
    EXPECT_FALSE(Manager().GetItemDataByAvatarID(100701)->inUse);
    EXPECT_TRUE(Manager().GetItemDataByAvatarID(100702)->inUse);
    // 555 is no portrait of this record. Applying it takes the mark from the last worn portrait
    // and sets it on none.
    Manager().ApplyPortrait(555, 1, false);
    EXPECT_FALSE(Manager().GetItemDataByAvatarID(100702)->inUse) << "another collection's avatar clears the mark here";
    // Three calls leave one row: the call with scene 2. Neither scene 0 nor the foreign avatar
    // with scene 1 adds one.
    EXPECT_EQ(rows->uses, (std::vector<std::string>{"100701 2 0"}));
}

// Two acorn boxes killed at every kind of moment: the acorns a box spends and the chips it draws are
// kept together, so every ten acorns gone bought two chips.
class PortraitBoxKillTest : public KillSweepTest<PortraitTest> {};

TEST_F(PortraitBoxKillTest, AnAcornBoxKeepsItsAcornsAndChipsTogetherWhereverTheGameIsKilled) {
    Open(Row(1));
    Record().AcornCount = 20;
    SetChips({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The baseline that the tally subtracts, taken before any box is opened.
    const int chips = ChipTotal();
    Sweep({"portrait-boxes",
           [this] {
               Start();
               // Reopening id 1 keeps the acorns. A new id would set them to 0, and the tally
               // would then read that as two boxes bought.
               Open(Row(1));
           },
           [] {
               EXPECT_TRUE(Manager().GetChipNormal());
               // The 20 acorns pay for exactly these two boxes, so a run that is not cut short
               // ends with 0 acorns and 4 more chips.
               EXPECT_TRUE(Manager().GetChipNormal());
           },
           [this] {
               Start();
               Open(Row(1));
           },
           [&] { return KillTally{(20 - Record().AcornCount) / 10 * 2, ChipTotal() - chips}; }});
}

}  // namespace
}  // namespace lexora::testing
