// The piece generator: the type choice, the rule rows, the hardness trigger, the strategies'
// post-conditions over bot games, the must-die and riddle sets checked by brute force, the mended
// fall-backs, the same deals on both simulators and from the entry point with the same seed.
#include <algorithm>
#include <map>

#include "GeneratorFixture.h"
#include "minigames/block/generator/PuzzleGenerator.h"

namespace lexora::block::testing {
namespace {

using Generator = GeneratorTest;

// A board of n filled cells that leaves the diagonal x + y = 7 empty (so no line is full).
uint64_t OffDiagonal(int n) {
    // Bits are taken in ascending order, with bit i at column i % 8 and row i / 8. For n = 10, row
    // 0 gives its first seven cells and row 1 gives three. The skipped diagonal leaves one gap in
    // each row and column and caps the board at 56 cells, however large n is.
    uint64_t b = 0;
    for (int i = 0; i < 64 && std::popcount(b) < n; ++i) {
        if (i % 8 + i / 8 != 7) b |= 1ULL << i;
    }
    return b;
}

TEST_F(Generator, ComboRulesFromScore3000WithAStreakRecordAbove10) {
    // Both conditions must hold: 3000 is inside the score range, while a streak record of 10 is
    // still outside. Each failing case misses just one of them.
    const struct {
        int score, streakMax;
        bool combo;
    } cases[] = {{2999, 11, false}, {3000, 11, true}, {3000, 10, false}};
    for (const auto& c : cases) {
        // Starting a new game clears the combo flag that an earlier case may have set.
        gen->OnStartGame(true);
        // The board must not be empty, because an empty board leads to heap-up by itself and would
        // hide what the combo rows do.
        DrawBits(OffDiagonal(10));
        input.currentScore = c.score;
        input.streakMaxTimes = c.streakMax;
        gen->GetNextRoundPuzzles(input);
        EXPECT_EQ(gen->IsComboMode, c.combo) << c.score << "/" << c.streakMax;
        if (c.combo) {
            EXPECT_EQ(gen->GenerateLogicConfigList().front().mode, 1);
            // Every refined type is heap-up from now on.
            for (int i = 0; i < 5; ++i) {
                // The call asks for FillUp and must get HeapUp back. Several tries make it
                // unlikely that a chance result passes.
                gen->BeginRound(input);
                EXPECT_EQ(gen->GetGenerateTypeNew(GenerateBType::FillUp, false), GenerateBType::HeapUp);
            }
        }
    }
    // A continued game starts on the normal rows and keeps the flag, so the switch does not run again;
    // a new game clears it.
    input.currentScore = 3000;
    input.streakMaxTimes = 11;
    gen->GetNextRoundPuzzles(input);
    ASSERT_TRUE(gen->IsComboMode);
    gen->OnStartGame(false);
    EXPECT_TRUE(gen->IsComboMode);
    // The flag and the active rows part ways here: IsComboMode stays true while the list is back
    // on mode 0.
    EXPECT_EQ(gen->GenerateLogicConfigList().front().mode, 0);
    gen->GetNextRoundPuzzles(input);
    EXPECT_TRUE(gen->IsComboMode);
    EXPECT_EQ(gen->GenerateLogicConfigList().front().mode, 0);
    gen->OnStartGame(true);
    EXPECT_FALSE(gen->IsComboMode);
}

TEST_F(Generator, TypeChoiceByPhaseAndFilledCells) {
    // Must-die has two ways in, a score from 30000 or a rebirth score from 3000, and both also
    // need at least 30 filled cells. The rows sit on either side of these limits, such as 30000
    // with 30 cells against 30000 with 29.
    const struct {
        int score, rebirthScore, filled;
        bool mustDie;
    } cases[] = {
        {29999, 0, 30, false}, {30000, 0, 30, true}, {30000, 0, 29, false}, {100, 3000, 30, true}, {100, 2999, 30, false},
    };
    for (const auto& c : cases) {
        gen->OnStartGame(true);
        DrawBits(OffDiagonal(c.filled));
        // Guards the premise: a drawing with a different count would test the wrong side of the
        // 30-cell limit.
        ASSERT_EQ(board.FilledCellsCount(), c.filled);
        input.currentScore = c.score;
        input.rebirthScore = c.rebirthScore;
        gen->BeginRound(input);
        const GenerateBType type = gen->GetGenerateType();
        if (c.mustDie) {
            EXPECT_EQ(type, GenerateBType::MustDie) << c.score << "/" << c.rebirthScore << "/" << c.filled;
        } else {
            // Below the limits the choice among the ordinary types is left open, so the test
            // accepts the three of them and rules out the rest.
            EXPECT_TRUE(type == GenerateBType::HeapUp || type == GenerateBType::FillUp || type == GenerateBType::ContinuousFillUp)
                << c.score << "/" << c.rebirthScore << "/" << c.filled << ": " << GenerateBTypeName(type);
        }
    }
}

TEST_F(Generator, AnEmptyBoardGivesHeapUpAndEndsAFillUpSeries) {
    // Rows that always start a series of three fill-up rounds.
    gen->SetRules(BlockGenerateRules::FromRows({BlockGenerateLogic(1, 0, 0, 1e7f, 0, 5, false, 1.f, 1.f, 0.f, "0", "0", "-3&-3&-5&-10&20"),
                                                BlockGenerateLogic(2, 1, 0, 1e7f, 0, 5, false, 1.f, 1.f, 0.f, "0", "0", "-3&-3&-5&-10&20")}));
    // The series lines checked below are debug output, and the fixture's generator starts with
    // that output off.
    gen->SetDebugLines(true);
    gen->OnStartGame(true);
    // The dealt pieces are never placed, so the board keeps its 12 cells and the type changes only
    // with the series state and the input.
    DrawBits(OffDiagonal(12));
    std::vector<int> residues;
    for (int round = 1; round <= 4; ++round) {
        input.round = round;
        gen->GetNextRoundPuzzles(input);
        EXPECT_EQ(gen->LastRound().startType, GenerateBType::ContinuousFillUp) << round;
        residues.push_back(gen->ResidueFillUpRound());
    }
    // The counter holds the rounds still owed after the current one. Rounds 1 to 3 leave 2, 1 and
    // 0, and round 4 opens a new series, which leaves 2 again.
    EXPECT_EQ(residues, (std::vector<int>{2, 1, 0, 2}));
    EXPECT_TRUE(log.Contains("series fill of 3, round 1"));
    EXPECT_TRUE(log.Contains("series fill of 3, round 2"));
    EXPECT_TRUE(log.Contains("series fill of 3, round 3"));
    // Two rounds of the second series are still owed here, so the drop to 0 shows that an empty
    // board cuts a series short.
    DrawBits(0);
    gen->GetNextRoundPuzzles(input);
    EXPECT_EQ(gen->LastRound().startType, GenerateBType::HeapUp);
    EXPECT_EQ(gen->ResidueFillUpRound(), 0);
    // A rebirth round ends a running series and deals fill-up pieces.
    DrawBits(OffDiagonal(12));
    gen->GetNextRoundPuzzles(input);
    // Without a running series the rebirth check below would prove nothing, as the counter would
    // already be 0.
    ASSERT_EQ(gen->ResidueFillUpRound(), 2);
    input.isRebirthRound = true;
    gen->GetNextRoundPuzzles(input);
    // The type is the single fill-up, not the continuous one, although these rows would otherwise
    // start a series.
    EXPECT_EQ(gen->LastRound().startType, GenerateBType::FillUp);
    EXPECT_EQ(gen->ResidueFillUpRound(), 0);
}

TEST_F(Generator, RuleRowsBoundsAreExclusiveAtTheMaximumAndTheFirstRowIsTheFallback) {
    const std::string w = "0&0&0&0&0";
    // Rows 1 and 2 share the rooms 1 to 3 and split the score at 100; row 3 takes room 4; rows 4
    // and 5 take room 0 and differ in isCanPlace alone; row 6 supplies the combo mode. At room 2,
    // score 99 picks row 1, while score 100 fails row 1's exclusive maximum and picks row 2.
    gen->SetRules(BlockGenerateRules::FromRows({
        BlockGenerateLogic(1, 0, 0, 100, 1, 4, false, 0, 0, 0, "0", "0", w),
        BlockGenerateLogic(2, 0, 100, 200, 1, 4, false, 0, 0, 0, "0", "0", w),
        BlockGenerateLogic(3, 0, 0, 200, 4, 5, false, 0, 0, 0, "0", "0", w),
        BlockGenerateLogic(4, 0, 0, 200, 0, 1, true, 0, 0, 0, "0", "0", w),
        BlockGenerateLogic(5, 0, 0, 200, 0, 1, false, 0, 0, 0, "0", "0", w),
        BlockGenerateLogic(6, 1, 0, 200, 0, 5, false, 0, 0, 0, "0", "0", w),
    }));
    gen->OnStartGame(true);
    // A board whose first-fit scan puts no square and where the bar of five fits; and one where it does not.
    const uint64_t noRoomBarFits = bits::Cell(2, 2) | bits::Cell(5, 2) | bits::Cell(2, 5) | bits::Cell(5, 5);
    // Every cell with x + y = 3 (mod 4): no run of four empty cells and no empty 3 by 3 square.
    uint64_t noRoomNoBar = 0;
    // Inside a 3 by 3 square x + y runs through five consecutive values, so one of them is 3
    // modulo 4 and the square is blocked. Along a row or column the filled cells come every fourth
    // step, so empty runs are at most three long.
    for (int i = 0; i < 64; ++i) noRoomNoBar |= (i % 8 + i / 8) % 4 == 3 ? 1ULL << i : 0;
    const struct {
        const char* name;
        uint64_t board;
        int score;
        int row;
    } cases[] = {
        {"room 4, score 99", 0, 99, 3},
        {"room 2, score 99", bits::Cell(2, 2) | bits::Cell(5, 5), 99, 1},
        {"room 2, score 100", bits::Cell(2, 2) | bits::Cell(5, 5), 100, 2},
        {"room 2, score 200: no row, the first", bits::Cell(2, 2) | bits::Cell(5, 5), 200, 1},
        {"room 0, piece 5 fits", noRoomBarFits, 50, 4},
    };
    for (const auto& c : cases) {
        DrawBits(c.board);
        input.currentScore = c.score;
        gen->BeginRound(input);
        // Called for its side effect: refining the type is what selects the row that
        // CurrentLogicConfig() returns. The type itself is not checked here.
        gen->GetGenerateTypeNew(GenerateBType::HeapUp, false);
        // The pointer is dereferenced next, so a null must stop the test. The score of 200 shows
        // that even input outside the row ranges gets a row.
        ASSERT_NE(gen->CurrentLogicConfig(), nullptr) << c.name;
        EXPECT_EQ(gen->CurrentLogicConfig()->ID, c.row) << c.name;
    }
    // With no room and the bar of five fitting in neither orientation, only rows with isCanPlace false match.
    DrawBits(noRoomNoBar);
    input.currentScore = 50;
    gen->BeginRound(input);
    // Confirms the drawing: 50 and 51 are the two orientations of the bar of five, and neither may
    // fit for this case to mean anything.
    ASSERT_FALSE(gen->Simulator().FitsId(50) || gen->Simulator().FitsId(51));
    gen->GetGenerateTypeNew(GenerateBType::HeapUp, false);
    EXPECT_EQ(gen->MaxPlace3x3Count(), 0);
    // Row 4 stands earlier and matches on score and room, so reaching row 5 shows that isCanPlace
    // was compared. It is not the fallback either, which would be row 1.
    EXPECT_EQ(gen->CurrentLogicConfig()->ID, 5);
}

TEST_F(Generator, CullListsReadIntegersUntilAPartDoesNot) {
    // After the first unreadable part the remaining entries stay 0 but the length is kept, so
    // "3&x&7" gives three values and not one. An empty text and "0" both give a single 0; the log
    // line is what tells them apart.
    const struct {
        const char* text;
        std::vector<int32_t> values;
        bool logged;
    } cases[] = {{"3&7", {3, 7}, false}, {"3&x&7", {3, 0, 0}, true}, {"", {0}, true}, {"0", {0}, false}};
    for (const auto& c : cases) {
        log.Clear();
        BlockGenerateLogic row;
        row.cullHeapUp = c.text;
        EXPECT_EQ(row.CullHeapUp(), c.values) << c.text;
        EXPECT_EQ(log.Contains("==="), c.logged) << c.text;
    }
}

TEST_F(Generator, RuleRowChecksRefuseAMissingModeAndAListThatDoesNotRead) {
    const std::string w = "-3&-3&-5&-10&20";
    const BlockGenerateLogic good0(1, 0, 0, 1e7f, 0, 5, false, 0.3f, 0.2f, 0.3f, "0", "0", w);
    const BlockGenerateLogic good1(2, 1, 0, 1e7f, 0, 5, false, 0.3f, 0.2f, 0.3f, "0", "0", w);
    // The accepted pair is the baseline: an empty error list means the rows pass, so the refusals
    // below come from the one thing each case changes.
    EXPECT_TRUE(ValidateBlockGenerateLogic({good0, good1}, "t").empty());
    // The cases with a bad text still hold a row of both modes. Otherwise a missing mode could be
    // the first error, and the first is the one compared.
    const struct {
        const char* name;
        std::vector<BlockGenerateLogic> rows;
        const char* fragment;
    } cases[] = {
        {"no combo row", {good0}, "no row of mode 1"},
        {"no normal row", {good1}, "no row of mode 0"},
        {"cull text", {good0, BlockGenerateLogic(3, 1, 0, 1, 0, 5, false, 0, 0, 0, "4&x", "0", w)}, "cullHeapUp \"4&x\""},
        {"empty cull text", {good0, BlockGenerateLogic(3, 1, 0, 1, 0, 5, false, 0, 0, 0, "0", "", w)}, "cullFillUp"},
        {"four weights", {good0, BlockGenerateLogic(3, 1, 0, 1, 0, 5, false, 0, 0, 0, "0", "0", "1&2&3&4")}, "fillUpWeight"},
    };
    for (const auto& c : cases) {
        const auto errors = ValidateBlockGenerateLogic(c.rows, "t");
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_NE(errors.front().find(c.fragment), std::string::npos) << c.name << ": " << errors.front();
    }
}

TEST_F(Generator, HardnessTriggerOnlyForATileLevelsCollectOrScoreProgress) {
    // Progress is a percentage that must exceed the reward time: 800 of 1000 is 80 and stays
    // Normal, 801 gives 80.1 and triggers. The reward time loses its fraction first, or 80.1 would
    // not pass 80.9. Once triggered, 32 filled cells give RiddleDiff; below that, a streak of 2
    // gives HeapUp and a streak of 1 gives CannotErase.
    const struct {
        const char* name;
        GameModeType mode;
        int score, target, filled, streak;
        // Two kinds of absence are kept apart: no value means the level is not a tile level, and
        // an empty list means a tile level without a reward time. Both end in Normal.
        std::optional<std::vector<float>> rewardTime;
        GenerateBType expected;
    } cases[] = {
        {"800 of 1000", GameModeType::Journey_AchieveScore, 800, 1000, 20, 1, std::vector<float>{80}, GenerateBType::Normal},
        {"801 of 1000", GameModeType::Journey_AchieveScore, 801, 1000, 20, 1, std::vector<float>{80}, GenerateBType::CannotErase},
        {"80.9 reads as 80", GameModeType::Journey_AchieveScore, 801, 1000, 20, 1, std::vector<float>{80.9f}, GenerateBType::CannotErase},
        {"32 filled", GameModeType::Journey_AchieveScore, 801, 1000, 32, 1, std::vector<float>{80}, GenerateBType::RiddleDiff},
        {"31 filled, streak 1", GameModeType::Journey_AchieveScore, 801, 1000, 31, 1, std::vector<float>{80}, GenerateBType::CannotErase},
        {"31 filled, streak 2", GameModeType::Journey_AchieveScore, 801, 1000, 31, 2, std::vector<float>{80}, GenerateBType::HeapUp},
        {"target 0", GameModeType::Journey_AchieveScore, 801, 0, 20, 1, std::vector<float>{80}, GenerateBType::Normal},
        {"normal mode", GameModeType::Normal, 801, 1000, 20, 1, std::vector<float>{80}, GenerateBType::Normal},
        {"not a tile level", GameModeType::Journey_AchieveScore, 801, 1000, 20, 1, std::nullopt, GenerateBType::Normal},
        {"no reward time", GameModeType::Journey_AchieveScore, 801, 1000, 20, 1, std::vector<float>{}, GenerateBType::Normal},
    };
    for (const auto& c : cases) {
        DrawBits(OffDiagonal(c.filled));
        // Working on a copy keeps one case's mode, score and hardness from leaking into the next.
        GenerateRoundInput in = input;
        in.mode = c.mode;
        in.currentScore = c.score;
        in.scoreTarget = c.target;
        in.streakTimes = c.streak;
        if (c.rewardTime) in.hardness = BlockLevelHardness{*c.rewardTime};
        // The trigger is static and reads nothing but the round input, so no BeginRound() is
        // needed.
        EXPECT_EQ(PuzzleGeneratorD<BitSim>::GetGenerateTypeDie(in), c.expected) << c.name;
    }
    // The collect mode sums its kinds; a target list shorter than the collected one counts its kinds only.
    GenerateRoundInput in = input;
    in.mode = GameModeType::Journey_CollectProp;
    in.hardness = BlockLevelHardness{{50}};
    in.collectTarget = {10, 10};
    in.collectCurrent = {6, 4};
    // The kinds are added before comparing: 6 + 4 of 20 is exactly 50 percent and does not
    // trigger, though the first kind alone stands at 60.
    EXPECT_EQ(PuzzleGeneratorD<BitSim>::GetGenerateTypeDie(in), GenerateBType::Normal);
    in.collectCurrent = {6, 5};
    // 11 of 20 is 55 percent. Which type follows depends on the filled cells and the streak, so
    // the test asks just that it is no longer Normal.
    EXPECT_NE(PuzzleGeneratorD<BitSim>::GetGenerateTypeDie(in), GenerateBType::Normal);
    in.collectTarget = {};
    // With no target kinds the total is 0, which counts as no progress, as the score target of 0
    // does above.
    EXPECT_EQ(PuzzleGeneratorD<BitSim>::GetGenerateTypeDie(in), GenerateBType::Normal);
}

// Plays seeded bot games and checks every round's pieces against what its strategy promises.
TEST_F(Generator, StrategiesKeepTheirPromisesOverBotGames) {
    // Counts the rounds by final type, so the closing checks can tell that the strategies were
    // really reached.
    std::map<GenerateBType, int> seen;
    for (GameModeType mode : {GameModeType::Normal, GameModeType::Journey_AchieveScore, GameModeType::Journey_CollectProp}) {
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            gen->OnStartGame(true);
            BotGame game(seed, mode);
            std::mt19937 dealRandom(seed * 7919u);
            // The generator draws from its own engine, seeded apart from the bot. Both are fixed
            // by the seed, so a failing game can be replayed from the seed and round in the
            // message.
            game.input.random = &dealRandom;
            while (!game.over && game.input.round < 150) {
                // Taken before Play() changes the board, because the promises refer to the board
                // the generator dealt for.
                const uint64_t before = game.board.Bits();
                const std::vector<PuzzlePtr> pieces = gen->GetNextRoundPuzzles(game.input);
                ASSERT_EQ(pieces.size(), 3u);
                for (const PuzzlePtr& p : pieces) ASSERT_TRUE(p);
                const GenerateRoundReport& r = gen->LastRound();
                ++seen[r.endType];
                const std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(game.input.round);
                for (size_t k = 0; k < 3; ++k) {
                    const PuzzleData& p = *pieces[k];
                    if (r.sources[k] == SlotSource::Quiet) {
                        // Heap-up quiet pieces fit and complete no line anywhere.
                        EXPECT_TRUE(FitsAnywhere(p, before)) << where;
                        // Afters() with true yields the boards left by line-completing placements,
                        // so an empty result means that no position of the piece clears anything.
                        // The pieces are judged one by one on the starting board, not in sequence.
                        EXPECT_TRUE(Afters(p, before, true).empty()) << where << ": a quiet piece completes a line";
                    }
                    if (r.sources[k] == SlotSource::DeadEnd) {
                        EXPECT_TRUE(FitsAnywhere(p, before)) << where;
                        EXPECT_TRUE(Afters(p, before, true).empty()) << where << ": a cannot-erase piece erases";
                    }
                }
                // The start type is tested because a fill-up round that falls back ends with
                // another type, and the ban on shapes 4 and 5 has to hold there too. The middle
                // slot is exempt.
                if (r.startType == GenerateBType::FillUp || r.startType == GenerateBType::ContinuousFillUp) {
                    for (size_t k : {size_t{0}, size_t{2}}) {
                        EXPECT_TRUE(pieces[k]->ID != 4 && pieces[k]->ID != 5) << where << ": shape " << pieces[k]->ID << " in slot " << k;
                    }
                }
                game.Play(pieces);
            }
        }
    }
    EXPECT_GT(seen[GenerateBType::HeapUp], 0);
    EXPECT_GT(seen[GenerateBType::FillUp] + seen[GenerateBType::ContinuousFillUp], 0);
}

TEST_F(Generator, MustDieAndRiddleSetsHoldUnderBruteForce) {
    int mustDie = 0, twoPlaceable = 0, riddles = 0;
    for (uint64_t b : AdversarialBoards(5, 60)) {
        DrawBits(b);
        input.currentScore = 30000;
        gen->BeginRound(input);
        // An empty result is allowed, since not every board offers a set. The totals at the end
        // make sure that enough boards did.
        if (auto set = gen->MustDieGetPuzzles()) {
            ++mustDie;
            const PuzzleData& s0 = *Slot((*set)[0]);
            const PuzzleData& s1 = *Slot((*set)[1]);
            const PuzzleData& s2 = *Slot((*set)[2]);
            // The set doesn't say which of its three forms it has, so the form is read from which
            // pieces fit on the board as it stands.
            if (FitsAnywhere(s0, b) && FitsAnywhere(s1, b)) {
                // [F, G, C]: C fits nowhere; no erasing placement of F frees it; wherever F goes, no
                // erasing placement of G frees it.
                ++twoPlaceable;
                EXPECT_FALSE(FitsAnywhere(s2, b));
                EXPECT_FALSE(FreesAlone(s0, s2, b));
                // This must hold for all placements of F, erasing or not, so a single board on
                // which C becomes placeable fails the test.
                for (Flags afterF : Afters(s0, b, false)) {
                    EXPECT_FALSE(FitsAnywhere(s2, afterF));
                    EXPECT_FALSE(FreesAlone(s1, s2, afterF)) << std::hex << b;
                }
            } else if (FitsAnywhere(s0, b)) {
                // [P, X, Y]: X and Y fit nowhere, and no erasing placement of P frees either.
                EXPECT_FALSE(FitsAnywhere(s1, b));
                EXPECT_FALSE(FitsAnywhere(s2, b));
                EXPECT_FALSE(FreesAlone(s0, s1, b));
                EXPECT_FALSE(FreesAlone(s0, s2, b));
            } else {
                // In the last form none of the three pieces fits, so the round is lost before a
                // move is made.
                for (const PuzzleData* s : {&s0, &s1, &s2}) EXPECT_FALSE(FitsAnywhere(*s, b));
            }
        }
        // The riddle search starts from a newly begun round on the same board, not from whatever
        // the must-die search left.
        gen->BeginRound(input);
        if (auto set = gen->RiddleGetPuzzlesHard()) {
            ++riddles;
            // [C, F, G]: C fits nowhere, neither F nor G frees it alone, and some placement of F
            // followed by an erasing placement of G does.
            const PuzzleData& c = *Slot((*set)[0]);
            const PuzzleData& f = *Slot((*set)[1]);
            const PuzzleData& g = *Slot((*set)[2]);
            EXPECT_FALSE(FitsAnywhere(c, b));
            EXPECT_FALSE(FreesAlone(f, c, b));
            EXPECT_FALSE(FreesAlone(g, c, b));
            bool solved = false;
            // One working order is enough here, unlike the must-die check, where no placement may
            // help. Once solved is true the remaining boards skip the search.
            for (Flags afterF : Afters(f, b, false)) solved = solved || FreesAlone(g, c, afterF);
            EXPECT_TRUE(solved) << std::hex << b;
        }
    }
    // Without these counts the loop would pass even if no board ever produced a set.
    EXPECT_GT(mustDie, 10);
    EXPECT_GT(twoPlaceable, 0);
    EXPECT_GT(riddles, 0);
}

TEST_F(Generator, NoMustDieSetWhenTheOnlyPieceThatFitsNowhereIsHeld) {
    // Column 4 filled but for its last cell, and row 7 broken into short runs: only the bar of five
    // lying flat fits nowhere.
    Draw({"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "..#...#."});
    gen->BeginRound(input);
    std::vector<int64_t> noFit;
    for (const PuzzlePtr& p : pool) {
        if (!FitsAnywhere(*p, board.Bits())) noFit.push_back(p->UniqueID);
    }
    // Proves the premise by brute force: the flat bar is the sole piece without a place, while its
    // upright form still fits in the open columns.
    ASSERT_EQ(noFit, std::vector<int64_t>{50});
    EXPECT_TRUE(gen->MustDieGetPuzzles());
    input.heldPiece = Shape(50);
    // The round is begun again so that the generator takes in the held piece. With the flat bar
    // held, no unplaceable piece is left to build a set on, and the result is empty.
    gen->BeginRound(input);
    EXPECT_FALSE(gen->MustDieGetPuzzles());
}

TEST_F(Generator, FillUpWithNothingFreeAndASmallPoolStillDealThreePieces) {
    // Only the single cell fits, and the scoring leaves it out.
    DrawBits(~bits::Cell(0, 0));
    gen->OnStartGame(true);
    input.currentScore = 10;
    gen->BeginRound(input);
    // Runs ahead of GetFillUpPuzzles() so that a rule row is selected for the round; the returned
    // type is not used.
    gen->GetGenerateTypeNew(GenerateBType::FillUp, false);
    const auto slots = gen->GetFillUpPuzzles();
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_GE(slots[k], 0);
        // No slot could be filled by scoring, so all three report the pool as their source. The
        // ban on shapes 4 and 5 in the outer slots survives this fallback.
        EXPECT_EQ(gen->LastRound().sources[k], SlotSource::Pool);
        if (k != 1) { EXPECT_TRUE(Slot(slots[k])->ID != 4 && Slot(slots[k])->ID != 5); }
    }
    // The end type records the fallback, although fill-up pieces were asked for.
    EXPECT_EQ(gen->LastRound().endType, GenerateBType::Random);
    // A pool of two: the random round fills its third slot from the pool.
    gen->SetPool({Shape(10), Shape(20)});
    gen->BeginRound(input);
    const auto random = gen->GetRandomPuzzles();
    // Slots are indices into the pool, so 0 and 1 are the valid ones. With three slots and two
    // pieces at least one piece repeats.
    for (int32_t index : random) EXPECT_TRUE(index == 0 || index == 1);
}

TEST_F(Generator, BothSimulatorsDealTheSameRoundsFromTheSameSeed) {
    PuzzleGeneratorD<CellSim> plain(PuzzleDataManager::AllPuzzles());
    // Pool and rules must equal those of the fixture's generator, or the deals would differ for
    // reasons other than the simulator.
    plain.SetPool(pool);
    plain.SetRules(PackagedLikeRules());
    plain.SetDebugLines(false);
    int rounds = 0;
    for (GameModeType mode : {GameModeType::Normal, GameModeType::Journey_AchieveScore}) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            gen->OnStartGame(true);
            plain.OnStartGame(true);
            BotGame game(seed, mode);
            // Two engines with one seed give both generators the same numbers without sharing
            // draws. If one generator drew more often than the other, their later rounds would
            // drift apart and show it.
            std::mt19937 a(seed), b(seed);
            while (!game.over && game.input.round < 80) {
                GenerateRoundInput in = game.input;
                in.random = &a;
                const auto fast = gen->GetNextRoundPuzzles(in);
                in.random = &b;
                const auto slow = plain.GetNextRoundPuzzles(in);
                ASSERT_EQ(fast, slow) << "seed " << seed << " round " << game.input.round << " "
                                      << GenerateBTypeName(gen->LastRound().startType);
                // Equal pieces could still come from different routes, such as a fallback on one
                // side, so the final type is compared as well.
                ASSERT_EQ(gen->LastRound().endType, plain.LastRound().endType);
                ++rounds;
                // One game is advanced with the common deal, so both generators see the same board
                // in the next round.
                game.Play(fast);
            }
        }
    }
    EXPECT_GT(rounds, 50);
}

TEST_F(Generator, EntryPointDealsTheSameGameFromTheSameSeedAndCachesTheLevelPerGame) {
    // Each call builds its own entry point, so nothing but the seed can make two deals differ.
    auto play = [this](uint32_t seed, std::vector<int64_t>& dealt) {
        PuzzleGenerator entry;
        entry.Init(PuzzleDataManager::AllPuzzles(), pool, PackagedLikeRules());
        entry.Core().SetDebugLines(false);
        entry.Seed(seed);
        // The level has to be set before the start event, because that event is when it is cached
        // for the game.
        entry.SetPlayingLevel(BlockLevelHardness{{80}});
        entry.RegisterEvents();
        EventDispatcher::TriggerEvent<EventKey::E_StartGame>(GameModeType::Journey_AchieveScore, true, int32_t{1});
        // A level changed after the start does not reach this game.
        entry.SetPlayingLevel(std::nullopt);
        // The bot's seed is fixed at 3, so different deals come from the generator's seed and not
        // from different play.
        BotGame game(3, GameModeType::Journey_AchieveScore);
        while (!game.over && game.input.round < 40) {
            const auto pieces = entry.GetNextRoundPuzzles(game.input);
            for (const PuzzlePtr& p : pieces) dealt.push_back(p->UniqueID);
            game.Play(pieces);
        }
        // Clears the registrations while entry is still alive; the next call registers its own
        // generator.
        EventDispatcher::Cleanup();
    };
    std::vector<int64_t> first, second, other;
    play(42, first);
    play(42, second);
    play(43, other);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    PuzzleGenerator idle;
    // A generator that was never initialised deals an empty list, not three null pieces.
    EXPECT_TRUE(idle.GetNextRoundPuzzles(input).empty());
}

}  // namespace
}  // namespace lexora::block::testing
