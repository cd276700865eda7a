// The 3D tile game's rules on the stand-in physics: the bar and its runs of three, when a level is won
// or lost, the prop timers, the magnet's choice, the revert and the freeze, the rules-guide board, and
// the page counter that pauses the game under pop-ups; the failure pop-up's revert continue, which
// spends its prop only once the game can take the tiles back.
#include <gtest/gtest.h>

#include "Tile3dFixture.h"
#include "tile/TileApi.h"
#include "tile/TileEnginesApi.h"
#include "tile/modes/tile3d/Tile3dRegistration.h"

namespace lexora::testing {
namespace {

using tile3d::GameState;
using Bars = std::vector<std::string>;

TEST_F(Tile3dTest, ATileGoesRightAfterTheLastOfItsCardAndThreeSideBySideLeaveTheBarAtOnce) {
    const struct {
        Bars before;
        std::string added;
        Bars after;
        int runAt;  // where the removed run began, -1 for none
    } cases[] = {
        {{"A", "B", "B", "C"}, "B", {"A", "C"}, 1},
        {{"A", "A", "B"}, "A", {"B"}, 0},
        {{"A", "B"}, "A", {"A", "A", "B"}, -1},
        {{"C", "A", "B"}, "D", {"C", "A", "B", "D"}, -1},
    };
    for (const auto& c : cases) {
        Start(Level({{"A", 3}, {"B", 3}, {"C", 3}, {"D", 3}}, {{"D", 3}}));
        Collect(c.before);
        ASSERT_EQ(Bar(), c.before);
        Collect({c.added});
        EXPECT_EQ(Bar(), c.after) << c.added;
        EXPECT_EQ(game->gameState, GameState::Ongoing);
        Frames(60);
        EXPECT_EQ(Bar(), c.after) << "the bar keeps its other tiles after the removal";
    }
}

TEST_F(Tile3dTest, TheSeventhTileFailsTheLevelAtOnceUnlessItCompletesARun) {
    Start(Level({{"A", 3}, {"B", 3}, {"C", 3}, {"D", 3}}, {{"D", 3}}));
    Collect({"A", "A", "B", "B", "C", "C"});
    Collect({"A"});
    EXPECT_EQ(game->gameState, GameState::Ongoing) << "the seventh tile made a run";
    EXPECT_EQ(Bar(), (Bars{"B", "B", "C", "C"}));
    Frames(60);
    Collect({"D", "D", "B"});
    EXPECT_EQ(game->gameState, GameState::Ongoing);
    // A, B, B, C, C, D, D: no run of three.
    Start(Level({{"A", 3}, {"B", 3}, {"C", 3}, {"D", 3}}, {{"D", 3}}));
    Collect({"A", "B", "B", "C", "C", "D"});
    EXPECT_EQ(game->gameState, GameState::Ongoing);
    Collect({"D"});
    EXPECT_EQ(game->gameState, GameState::Failed) << "a full bar without a run fails at once";
}

TEST_F(Tile3dTest, TheLevelIsWonOnlyWhenARemovalEndsWithTheGoalsMet) {
    int won = 0;
    tile3d::Tile3dController::Instance()->levelSuccessEvent.Add(this, [&](int) { ++won; });
    Start(Level({{"A", 3}, {"B", 3}}, {{"A", 3}}));
    Collect({"A", "A", "A"});
    EXPECT_EQ(game->RemainGoalCount(), 0);
    EXPECT_EQ(game->gameState, GameState::Ongoing) << "the win waits for the removal's end";
    Frames(20);
    EXPECT_EQ(game->gameState, GameState::Ongoing);
    Frames(30);
    EXPECT_EQ(game->gameState, GameState::Success);
    EXPECT_EQ(won, 1);
    // Goals met without a run: play goes on (and the bar can still fill).
    Start(Level({{"A", 3}, {"B", 3}}, {{"A", 1}}));
    Collect({"A"});
    Frames(120);
    EXPECT_EQ(game->RemainGoalCount(), 0);
    EXPECT_EQ(game->gameState, GameState::Ongoing);
    tile3d::Tile3dController::Instance()->levelSuccessEvent.Remove(this);
}

TEST_F(Tile3dTest, RunningOutOfTimeFailsOnlyWhileAGoalIsUnmet) {
    int lost = 0;
    tile3d::Tile3dController::Instance()->levelFailedEvent.Add(this, [&](int) { ++lost; });
    Start(Level({{"A", 3}, {"B", 3}}, {{"A", 1}}));
    Collect({"A"});
    game->RemainTime = 0.5f;
    Frames(60);
    EXPECT_LE(game->RemainTime, 0.001f);
    EXPECT_EQ(game->gameState, GameState::Ongoing) << "the goals are met";
    Start(Level({{"A", 3}, {"B", 3}}, {{"A", 3}}));
    game->RemainTime = 0.5f;
    Frames(60);
    EXPECT_EQ(game->gameState, GameState::Failed);
    EXPECT_EQ(lost, 1);
    Frames(10);
    EXPECT_EQ(lost, 1) << "a failure is told once";
    tile3d::Tile3dController::Instance()->levelFailedEvent.Remove(this);
}

TEST_F(Tile3dTest, OverCollectingOneGoalPaysForNoOther) {
    Start(Level({{"A", 6}, {"B", 3}}, {{"A", 3}, {"B", 3}}));
    Collect({"A", "A", "A"});
    Frames(60);
    Collect({"A", "A", "A"});
    Frames(60);
    EXPECT_EQ(game->GoalCount("A"), -3) << "collecting beyond the count drives it below zero";
    EXPECT_EQ(game->RemainGoalCount(), 3) << "B still lacks three";
    EXPECT_EQ(game->gameState, GameState::Ongoing) << "the unmet goal keeps the level going";
}

TEST_F(Tile3dTest, ThePropTimersExcludeEachOtherForTheirTimes) {
    // After each prop, at each moment: which props can be used and whether taps are dropped.
    const struct {
        int used;  // 0 magnet, 1 revert, 2 shuffle
        float at;
        bool magnet, revert, shuffle, tapsDropped;
    } cases[] = {
        {0, 0.25f, false, false, false, true},  {0, 0.35f, true, false, false, true},  {0, 0.45f, true, true, true, false},
        {1, 0.05f, false, false, false, true},  {1, 0.15f, false, true, false, false},  {1, 1.9f, false, true, false, false},
        {1, 2.05f, true, true, true, false},    {2, 1.4f, false, false, false, true},   {2, 1.6f, false, false, false, false},
        {2, 1.95f, false, false, false, false}, {2, 2.05f, true, true, true, false},
    };
    Start(Level({{"A", 3}}, {{"A", 3}}));
    tile3d::Tile3dProp* props[] = {&game->propMagnet, &game->propRevert, &game->propShuffle};
    for (const auto& c : cases) {
        props[c.used]->Use();
        for (tile3d::Tile3dProp* p : props) p->Advance(c.at);
        const std::string where = "prop " + std::to_string(c.used) + " at " + std::to_string(c.at);
        EXPECT_EQ(game->propMagnet.CanUse(), c.magnet) << where;
        EXPECT_EQ(game->propRevert.CanUse(), c.revert) << where;
        EXPECT_EQ(game->propShuffle.CanUse(), c.shuffle) << where;
        EXPECT_EQ(game->IsPropPost(), c.tapsDropped) << where;
        for (tile3d::Tile3dProp* p : props) p->Advance(10);
    }
    // The magnet, revert and shuffle also wait 0.4 s after a tile entered the bar.
    Collect({"A"});
    EXPECT_FALSE(game->EntityMoveDownEnd());
    EXPECT_FALSE(game->CanUseShuffle());
    Frames(20);
    EXPECT_FALSE(game->EntityMoveDownEnd());
    Frames(6);
    EXPECT_TRUE(game->EntityMoveDownEnd());
    EXPECT_TRUE(game->CanUseShuffle());
}

TEST_F(Tile3dTest, TheBoardOfTheRulesGuideIsNotPushedAndStaysFrozenWithoutATapBlock) {
    levels[20001] = Level({{"A", 3}, {"B", 3}}, {{"B", 3}});
    ASSERT_TRUE(game->Init(20001));
    std::vector<engine::Vec3> laid;
    for (auto* t : game->chessboradItems) laid.push_back(t->gameObject()->Position());
    EXPECT_FALSE(game->IsPropPost()) << "no push, so no 1.5 s tap block";
    EXPECT_TRUE(game->CanUseMagnet());
    Frames(120);
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(game->chessboradItems[i]->gameObject()->Position(), laid[i]) << i;
    // Any other board is pushed: taps are dropped for 1.5 s and the tiles move.
    levels[20002] = levels[20001];
    ASSERT_TRUE(game->Init(20002));
    EXPECT_TRUE(game->IsPropPost());
    EXPECT_FALSE(game->CanUseMagnet());
    Frames(30);
    EXPECT_NE(game->chessboradItems[0]->gameObject()->Position(), laid[0]);
    Frames(70);
    EXPECT_FALSE(game->IsPropPost());
}

TEST_F(Tile3dTest, TheMagnetPullsTheGreatestLackThatFitsAndSucceedsOnlyWhenATileMoved) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, int>> cards;
        std::vector<tile3d::CardGroup> goals;
        Bars bar;
        bool pulled;
        Bars after;
    } cases[] = {
        // A and B goals, B lacks 1 and A 2: two A.
        {"greatest lack", {{"A", 3}, {"B", 3}, {"C", 3}}, {{"A", 3}, {"B", 3}}, {"A", "B", "B"}, true, {"B", "B"}},
        // Both lack 2: the first in the bar.
        {"first on a tie", {{"A", 3}, {"B", 3}, {"C", 3}}, {{"A", 3}, {"B", 3}}, {"A", "B"}, true, {"B"}},
        // No goal in the bar, room for 3: the first goal with 3 or more left, three times.
        {"first goal with three left", {{"A", 3}, {"B", 6}, {"C", 3}}, {{"A", 2}, {"B", 3}}, {"C"}, true, {"C"}},
        // No goal in the bar and none with 3 left: false, although C could be completed.
        {"nothing to pull", {{"A", 3}, {"B", 3}, {"C", 3}}, {{"A", 2}}, {"C", "C"}, false, {"C", "C"}},
        // Five non-goal tiles, two free: A lacks 1, C lacks 2: C.
        {"other ids", {{"A", 3}, {"C", 3}, {"D", 3}, {"E", 3}, {"G", 3}}, {{"G", 3}}, {"A", "A", "C", "D", "E"}, true, {"A", "A", "D", "E"}},
    };
    for (const auto& c : cases) {
        Start(Level(c.cards, c.goals));
        Collect(c.bar);
        Frames(30);
        EXPECT_EQ(game->Magnet(), c.pulled) << c.name;
        EXPECT_EQ(Bar(), c.after) << c.name;
    }
    // A kind the pile holds fewer of than its lack pulls what there is; none left pulls nothing and
    // reports so, though the magnet's timers started.
    Start(Level({{"A", 2}, {"B", 3}}, {{"A", 3}}));
    Collect({"A"});
    Frames(30);
    EXPECT_TRUE(game->Magnet());
    EXPECT_EQ(Bar(), (Bars{"A", "A"}));
    Frames(30);
    EXPECT_FALSE(game->Magnet()) << "no A is left in the pile";
    EXPECT_FALSE(game->CanUseMagnet()) << "the timers started all the same";
}

TEST_F(Tile3dTest, ARevertSendsTheLastBarTileBackAndGivesItsGoalBack) {
    int told = 0;
    tile3d::Tile3dController::Instance()->goalCollectEvent.Add(this, [&](int, std::string) { ++told; });
    Start(Level({{"A", 3}, {"B", 3}}, {{"B", 3}}));
    Collect({"A", "B"});
    EXPECT_EQ(game->GoalCount("B"), 2);
    Frames(30);
    ASSERT_TRUE(game->CanUseRevert());
    game->RevertOne();
    EXPECT_EQ(Bar(), (Bars{"A"}));
    EXPECT_EQ(game->GoalCount("B"), 3);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(game->chessboradItems.back()->Id, "B");
    EXPECT_EQ(game->revertings.size(), 1u) << "a tile flying back cannot be tapped";
    Frames(100);
    EXPECT_TRUE(game->revertings.empty());
    // All of them, one every 0.05 s, the last first.
    Collect({"A", "B"});
    Frames(30);
    const size_t pile = game->chessboradItems.size();
    game->RevertAll();
    Frames(30);
    EXPECT_TRUE(Bar().empty());
    ASSERT_EQ(game->chessboradItems.size(), pile + 3);
    EXPECT_EQ(game->chessboradItems[pile]->Id, "B");
    tile3d::Tile3dController::Instance()->goalCollectEvent.Remove(this);
}

TEST_F(Tile3dTest, TheFreezeStopsTheClockWhichRunsDownOnlyWhilePlaying) {
    Start(Level({{"A", 3}}, {{"A", 3}}));
    const float before = game->RemainTime;
    game->Frozen();
    game->Frozen();
    EXPECT_FLOAT_EQ(game->pauseTime, 20);
    Frames(60);
    EXPECT_FLOAT_EQ(game->RemainTime, before);
    EXPECT_NEAR(game->pauseTime, 19, 0.01);
    game->SetGameState(GameState::Pause);
    Frames(60);
    EXPECT_NEAR(game->pauseTime, 19, 0.01) << "the pause runs down only while playing";
}

TEST_F(Tile3dTest, PagesOverTheGamePauseItUntilTheLastOneClosedHalfASecondAgo) {
    Start(Level({{"A", 3}}, {{"A", 3}}));
    // A close with no counted open (the page that showed while the scene loaded) leaves the counter at 0.
    game->PopupClose("UITileGameStart_3D", nullptr);
    EXPECT_EQ(game->openPages, 0);
    Frames(40);
    EXPECT_TRUE(game->clickable);
    // One pop-up: paused while it shows, back 0.5 s after it closed.
    game->PopupOpen("UITileSlotFull", nullptr);
    EXPECT_FALSE(game->clickable);
    EXPECT_EQ(game->gameState, GameState::Pause);
    const float clock = game->RemainTime;
    Frames(60);
    EXPECT_FLOAT_EQ(game->RemainTime, clock);
    game->PopupClose("UITileSlotFull", nullptr);
    Frames(20);
    EXPECT_FALSE(game->clickable);
    Frames(15);
    EXPECT_TRUE(game->clickable);
    EXPECT_EQ(game->gameState, GameState::Ongoing);
    // Two overlapping: the first close does not resume, the second does.
    game->PopupOpen("A", nullptr);
    game->PopupOpen("B", nullptr);
    game->PopupClose("A", nullptr);
    Frames(40);
    EXPECT_FALSE(game->clickable);
    EXPECT_EQ(game->gameState, GameState::Pause);
    game->PopupClose("B", nullptr);
    Frames(40);
    EXPECT_TRUE(game->clickable);
    EXPECT_EQ(game->gameState, GameState::Ongoing);
    // The play page itself counts for nothing.
    game->PopupOpen("UITile3DGameLevel", nullptr);
    EXPECT_TRUE(game->clickable);
}

TEST_F(Tile3dTest, ALevelWhoseMapOrTemplatesAreMissingIsNotBuilt) {
    std::string why;
    EXPECT_FALSE(game->Init(31337, &why));
    EXPECT_EQ(why, "no such level");
    EXPECT_TRUE(game->chessboradItems.empty());
    tile3d::Tile3DGame::templateSource = [](const std::string& id) -> std::optional<tile3d::TileTemplate> {
        if (id == "B") return std::nullopt;
        return tile3d::TileTemplate{};
    };
    levels[20002] = Level({{"A", 3}, {"B", 3}}, {{"A", 3}});
    EXPECT_FALSE(game->Init(20002, &why));
    EXPECT_EQ(why, "the card B has no tile template");
    EXPECT_TRUE(game->chessboradItems.empty());
}

// The hub's prop store as the continue sees it: one revert prop, spent at most once.
class OneRevert : public TileApi::Absent {
public:
    int reverts = 1;
    bool UseProp(int id, int count) override {
        if (id != 19021 || reverts < count) return false;
        reverts -= count;
        return true;
    }
};

TEST_F(Tile3dTest, ARevertContinueWaitsUntilTheGameCanTakeTilesBackAndOnlyThenSpendsItsProp) {
    // The engine's continue as registered, with this test's level source kept.
    auto levelSource = tile3d::Tile3DGame::levelSource;
    auto templateSource = tile3d::Tile3DGame::templateSource;
    tile3d::RegisterTile3d();
    tile3d::Tile3DGame::levelSource = levelSource;
    tile3d::Tile3DGame::templateSource = templateSource;
    const TileEngine* engine = TileEngines::Find(3);
    ASSERT_NE(engine, nullptr);
    auto store = std::make_shared<OneRevert>();
    TileApi::Install(store);
    Start(Level({{"A", 3}, {"B", 3}, {"C", 3}, {"D", 3}}, {{"D", 3}}));
    Collect({"A", "B", "B", "C", "C", "D", "D"});
    ASSERT_EQ(game->gameState, GameState::Failed);
    ASSERT_FALSE(game->CanUseRevert()) << "the last tile is still moving into the bar";
    engine->Continue(true);
    EXPECT_EQ(store->reverts, 1) << "nothing is spent while the game cannot take a tile back";
    EXPECT_EQ(Bar().size(), 7u);
    Frames(40);
    EXPECT_EQ(store->reverts, 0) << "spent once the revert went";
    EXPECT_EQ(Bar().size(), 6u);
    EXPECT_EQ(game->gameState, GameState::Ongoing);
}

}  // namespace
}  // namespace lexora::testing
