// The mining manager over the packaged stages: lollipops by level mode and event state, the join rule of
// the event's last seconds, new events, digging with its events and saves, the boxes and damaged records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/FinishLevelParam.h"
#include "events/mining/MiningApi.h"
#include "events/mining/MiningFixture.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

// The win reaches the manager through its FinishLevel listener, not by a direct call, and only
// levelMode is set, so the mode alone tells one win from another.
void Win(LevelMode mode) {
    FinishLevelParam param;
    param.levelMode = mode;
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(param);
}

TEST_F(MiningTest, WonLevelsEarnALollipopOnlyInMainAndEndlessLevelsOfARunningUnfinishedEvent) {
    struct Case {
        const char* state;
        LevelMode mode;
        int earned;
    };
    // The "complete" rows stay last. All rows open event id 1 and stored progress outlives
    // RestartGame, so a running case placed after them would find every box already claimed and
    // earn nothing.
    const std::vector<Case> cases = {
        {"running", LevelMode::Main, 1},        {"running", LevelMode::Master, 1},     {"running", LevelMode::Daily, 0},
        {"running", LevelMode::MainOld, 0},     {"not running", LevelMode::Main, 0},   {"not running", LevelMode::Master, 0},
        {"complete", LevelMode::Main, 0},       {"complete", LevelMode::Master, 0},    {"complete", LevelMode::Daily, 0},
    };
    for (const Case& c : cases) {
        RestartGame();
        // The level is set again after each restart because below the unlock level the event does
        // not run, and every case would then earn 0.
        Player().CurrentLevel = 40040;
        SetServerTime(Utc(2026, 1, 12, 10));
        MiningGameManager::Instance()->Init();
        rows->lollipops.clear();
        if (std::string(c.state) != "not running") Open(Row(1));
        if (std::string(c.state) == "complete") {
            for (int stage = 1; stage <= MiningGameManager::MaxStage; ++stage) ClearStage();
            for (int box = 1; box <= 5; ++box) Manager().ClaimRewardBox(box);
            ASSERT_TRUE(Manager().Complete());
        }
        // The count is set after the event has opened and any stages were cleared, so it is exact
        // when the level is won: a running Main win goes from 3 to 4, a Daily one stays at 3.
        Manager().SetLollipopCount(3);
        Win(c.mode);
        EXPECT_EQ(Manager().LollipopCount(), 3 + c.earned) << c.state << " mode " << static_cast<int>(c.mode);
        EXPECT_EQ(rows->lollipops.size(), c.earned ? 1u : 0u) << c.state;
        // The first number tells where the lollipop came from, 1 for a won level against 2 for a
        // newly opened event; the second is the amount.
        if (c.earned) { EXPECT_EQ(rows->lollipops.back(), "1 1"); }
    }
}

TEST_F(MiningTest, PlayersWithoutDigsCannotJoinInTheLastSecondsWhilePlayersWhoDugPlayToTheEnd) {
    // The 3600 is the closing stretch in seconds: the event ends on the 14th at 00:00, so joining
    // stops on the 13th at 23:00, and 23:30 is too late for a player without a dig.
    Open(Row(1, "2026/01/07 00:00:00", "2026/01/14 00:00:00", 3600));
    SetServerTime(Utc(2026, 1, 13, 23, 30));
    EXPECT_FALSE(Manager().ActivityIsRunning()) << "no dig yet, inside the last hour";
    MiningCellData* cell = Manager().GetCurrentLayout()->Cell(3, 0);
    // The caller marks the cell broken before handing it to BreakOneCell, as the other digging
    // test also does.
    cell->broken = true;
    Manager().BreakOneCell(cell);
    EXPECT_TRUE(Manager().HasBrokenProgress());
    EXPECT_TRUE(Manager().ActivityIsRunning()) << "a player who dug plays to the end";
    // One second past the end, the earlier dig no longer keeps the event running.
    SetServerTime(Utc(2026, 1, 14, 0, 0, 1));
    EXPECT_FALSE(Manager().ActivityIsRunning());
    // Below the unlock level nothing runs.
    SetServerTime(Utc(2026, 1, 12, 10));
    // The clock is back inside the window and the player has dug, so the level is the one thing
    // left that can turn the event off.
    Player().CurrentLevel = 40010;
    EXPECT_FALSE(Manager().ActivityIsRunning());
}

TEST_F(MiningTest, ALargerEventIdResetsEverythingWhileAnEqualOneCarriesOver) {
    Open(Row(3));
    EXPECT_EQ(Manager().Activity_Id(), 3);
    EXPECT_EQ(rows->lollipops, (std::vector<std::string>{"2 1"})) << "a new event is reported once";
    ClearStage();
    Manager().SetLollipopCount(7);
    // These flags and the count of 7 differ from what a new event starts with, so the checks below
    // can tell kept progress from reset progress.
    Archive().SetBool(MiningGameManager::kStartPopup, true);
    Archive().SetBool(MiningGameManager::kBoardGuide, true);
    Archive().SetInt(MiningGameManager::kGuideStep, 1);
    ASSERT_EQ(Manager().Stage(), 2);
    // The same id again (a restart, or the scheduler re-opening it): the progress stays.
    Manager().ActivityCloseEvent(3);
    Open(Row(3));
    EXPECT_EQ(Manager().Stage(), 2);
    EXPECT_EQ(Manager().LollipopCount(), 7);
    EXPECT_EQ(Manager().FinishedStageNum(), 1);
    // A newer event: stage 1, one lollipop, no boxes, the start pop-up and (step <= 1) the guide again.
    Manager().ActivityCloseEvent(3);
    Open(Row(4));
    EXPECT_EQ(Manager().Activity_Id(), 4);
    EXPECT_EQ(Manager().Stage(), 1);
    EXPECT_EQ(Manager().LollipopCount(), 1);
    EXPECT_EQ(Manager().FinishedStageNum(), 0);
    // The fallback is true, so a missing key would fail here: the reset has to leave an explicit
    // false in the archive.
    EXPECT_FALSE(Archive().GetBool(MiningGameManager::kStartPopup, true));
    EXPECT_FALSE(Archive().GetBool(MiningGameManager::kBoardGuide, true));
    EXPECT_EQ(Manager().GetCurrentLayout()->stage, 1);
    EXPECT_EQ(Manager().GetCurrentLayout()->GetBrokenCellCount(), 0);
    EXPECT_TRUE(Manager().FirstOpenActivity());
}

TEST_F(MiningTest, ADigRaisesBrokenThenFoundThenFinishedAndTheNextBoardComesAtTheNextRequest) {
    Open(Row(1));
    std::vector<std::string> events;
    auto crushed = Callback<>::Make([&] { events.push_back("223"); });
    auto found = Callback<MiningCandyData>::Make([&](const MiningCandyData& c) { events.push_back("221 " + std::to_string(c.Id)); });
    // Stage() is read inside the handler to pin the order: listeners of the finish event still see
    // the old stage 1, and the manager moves to 2 only afterwards.
    auto finished = Callback<int32_t>::Make([&](int32_t s) { events.push_back("222 " + std::to_string(s) + " stage now " + std::to_string(Manager().Stage())); });
    EventDispatcher::AddEventListener(EventKey::E_Mining_CrushedCell, crushed);
    EventDispatcher::AddEventListener(EventKey::E_Mining_FindCandy, found);
    EventDispatcher::AddEventListener(EventKey::E_Mining_FinishStage, finished);
    auto layout = Manager().GetCurrentLayout();
    ASSERT_EQ(layout->TotalCandysCount(), 3) << "stage 1's fixed board while the guide was not seen";
    // Each dig costs one lollipop, so four pay for exactly the four cells below and leave 0.
    Manager().SetLollipopCount(4);
    // The guide's cells [2,2] then [1,2]: the second completes candy 1.
    for (auto [r, c] : {std::pair{2, 2}, std::pair{1, 2}, std::pair{0, 0}, std::pair{3, 3}}) {
        MiningCellData* cell = layout->Cell(r, c);
        cell->broken = true;
        Manager().BreakOneCell(cell);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"223", "223", "221 1", "223", "221 2", "223", "221 3", "222 1 stage now 1"}));
    // The fourth number is 1 when the dig completes a candy (the second, third and fourth digs);
    // the last is 1 only on the dig that clears the stage.
    EXPECT_EQ(rows->digs, (std::vector<std::string>{"1 1 1 0 0", "1 1 1 1 0", "1 1 1 1 0", "1 1 1 1 1"}));
    EXPECT_EQ(Manager().LollipopCount(), 0);
    EXPECT_EQ(Manager().Stage(), 2);
    // Each pair is (unlocked, claimed), with box 1 at index 0: finishing a stage unlocks its box
    // but leaves the claim to the player.
    EXPECT_EQ(Manager().RewardClaimDetails()[0], (std::pair<bool, bool>{true, false}));
    // The saved board still names stage 1; the next request replaces it.
    const auto saved = MiningLayout::FromJson(Archive().GetString(MiningGameManager::kLayout, ""));
    // The archive has to be read before GetCurrentLayout is called again, since that call swaps
    // the stage 1 board for stage 2's.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->stage, 1);
    EXPECT_EQ(saved->GetBrokenCellCount(), 4);
    EXPECT_EQ(Manager().GetCurrentLayout()->stage, 2);
    EXPECT_EQ(Manager().GetCurrentLayout()->Size(), 5);
    // The callbacks capture locals of this test by reference, so they must be off the dispatcher
    // before it returns, or a later event would reach dead variables.
    EventDispatcher::RemoveEventListener(EventKey::E_Mining_CrushedCell, crushed);
    EventDispatcher::RemoveEventListener(EventKey::E_Mining_FindCandy, found);
    EventDispatcher::RemoveEventListener(EventKey::E_Mining_FinishStage, finished);
}

TEST_F(MiningTest, TheFifthStageStaysAtFiveAndTheEventCompletesOnlyWhenEveryBoxIsClaimed) {
    Open(Row(1));
    // Clearing the fifth stage does not advance to a sixth: Stage() is clamped at MaxStage, so
    // FoundAllStageCandy and the finished count are what show that the last board is done.
    for (int stage = 1; stage <= MiningGameManager::MaxStage; ++stage) ClearStage();
    EXPECT_EQ(Manager().Stage(), 5);
    EXPECT_TRUE(Manager().FoundAllStageCandy());
    EXPECT_EQ(Manager().FinishedStageNum(), 5);
    EXPECT_EQ(Manager().UnClaimRewardCount(), 5);
    EXPECT_FALSE(Manager().Complete());
    EXPECT_EQ(Manager().GetCurrentLayout()->stage, 5) << "the finished last board stays";
    EXPECT_EQ(rows->digs.back().substr(0, 2), "5 ");
    // The closing 1 is the cleared-stage flag, here on the last dig of stage 5.
    EXPECT_EQ(rows->digs.back().back(), '1');
    for (int box = 1; box <= 5; ++box) Manager().ClaimRewardBox(box);
    EXPECT_TRUE(Manager().Complete());
    EXPECT_FALSE(Manager().CanSettleInSucceed());
}

TEST_F(MiningTest, ADamagedStoredBoardIsBackedUpAndReplacedByAFreshOneWithOneLogLine) {
    Open(Row(1));
    auto layout = Manager().GetCurrentLayout();
    nlohmann::json j = nlohmann::json::parse(layout->ToJson());
    j["cellLayout"][0].erase(0);  // a short row: indexing it by the stage's size would read past it
    // Three kinds of damage: text cut off in the middle, valid JSON whose first row has 3 cells
    // instead of 4, and valid JSON that is an array where an object is expected.
    const std::vector<std::string> damaged = {"{\"stage\":1,\"candys\":[", j.dump(), "[]"};
    for (const std::string& text : damaged) {
        Archive().SetString(MiningGameManager::kLayout, text);
        // The restart drops the board held in memory, so the next request has to read the damaged
        // text just stored.
        RestartGame();
        Player().CurrentLevel = 40040;
        MiningGameManager::Instance()->Init();
        LogCapture log;
        auto fresh = Manager().GetCurrentLayout();
        ASSERT_TRUE(fresh) << text;
        EXPECT_TRUE(fresh->IsWellFormed(4, nullptr));
        EXPECT_EQ(fresh->GetBrokenCellCount(), 0);
        EXPECT_EQ(log.Count("the stored board is damaged"), 1u) << text;
        EXPECT_EQ(Archive().GetString(MiningGameManager::kLayoutBackup, ""), text);
        // The fresh board is saved at once, which is why the second request below finds a good
        // board and logs nothing more.
        EXPECT_EQ(Archive().GetString(MiningGameManager::kLayout, ""), fresh->ToJson());
        Manager().GetCurrentLayout();
        EXPECT_EQ(log.Count("the stored board is damaged"), 1u) << "logged once";
    }
    // A box record that is not five pairs.
    Archive().SetString(MiningGameManager::kClaims, "[{\"Key\":true,\"Value\":false}]");
    LogCapture log;
    EXPECT_EQ(Manager().RewardClaimDetails(), MiningBoxes::Empty());
    Manager().UnlockRewardBox(5);
    EXPECT_EQ(Manager().RewardClaimDetails()[4], (std::pair<bool, bool>{true, false}));
    EXPECT_EQ(Archive().GetString(MiningGameManager::kClaimsBackup, ""), "[{\"Key\":true,\"Value\":false}]");
    // Two reads and an unlock touched the record, yet there is one log line: the bad text is
    // backed up and reported once.
    EXPECT_EQ(log.Count("reward boxes do not read"), 1u);
}

TEST_F(MiningTest, AfterCloudSyncOrNewConfigurationTheBoardIsReadAgainAndTheViewsRefresh) {
    Open(Row(1));
    auto before = Manager().GetCurrentLayout();
    // The change is made on a copy and written only to the archive, so the manager's own board
    // still has [3, 3] whole until it reads the archive again.
    MiningLayout other = *before;
    other.cellLayout[3][3].broken = true;
    Archive().SetString(MiningGameManager::kLayout, other.ToJson());
    int refreshed = 0;
    auto refresh = Callback<>::Make([&] { ++refreshed; });
    EventDispatcher::AddEventListener(EventKey::E_Mining_RefreshUI, refresh);
    // Step 2 is past the point where the guide would start over (step 1 or less), so the sync
    // marks the board guide as seen.
    Archive().SetInt(MiningGameManager::kGuideStep, 2);
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_SYNC_SUCCESS>();
    EXPECT_TRUE(Archive().GetBool(MiningGameManager::kBoardGuide, false));
    EXPECT_TRUE(Manager().GetCurrentLayout()->cellLayout[3][3].broken);
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    // One refresh for the sync and one for the new configuration; requesting the board in between
    // adds none.
    EXPECT_EQ(refreshed, 2);
    EventDispatcher::RemoveEventListener(EventKey::E_Mining_RefreshUI, refresh);
}

}  // namespace
}  // namespace lexora::testing
