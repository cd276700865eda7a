// The piece generator's state and strategies: each round it picks a generation type from the game's
// state and the rule rows, runs that type's strategy on a simulator loaded from the real board, and
// falls back to a simpler strategy when the chosen one finds nothing. The real board and the pool are
// only read.
//
// Written once over the simulator interface of BoardSims.h: PuzzleGeneratorD<BitSim> is the game's
// generator, PuzzleGeneratorD<CellSim> the plain reference it is checked against. Every loop runs in
// the order of the pool (or of the shuffled fit list of the riddle search), and every draw comes from
// the round's random source in a fixed order, so both deal the same pieces from the same seed.
//
// Lines: heap-up, cannot-erase and the must-die search judge the rows and columns of the piece's box
// (the cell board's rules), the riddle search and the scoring the whole board (the bit board's); the
// real board never holds a full line between two moves, where both agree. Catalogue shape 1 is left
// out of the riddle search and of the fill-up scoring: it has no block on the bit board.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "minigames/block/PuzzleData.h"
#include "minigames/block/generator/BlockGenerateLogic.h"
#include "minigames/block/generator/BoardSims.h"
#include "minigames/block/generator/GenerateBType.h"

namespace lexora::block {

// What one round did (tests and the benchmark read it).
struct GenerateRoundReport {
    GenerateBType startType = GenerateBType::Normal;  // the type chosen for the round
    GenerateBType endType = GenerateBType::Normal;    // the type whose strategy dealt, after fall-backs
    bool hostileSet = false;                          // a riddle or must-die set was found
    int32_t ruleRowId = 0;                            // the current rule row (0: none)
    int32_t maxPlace3x3Count = 0;
    int64_t trials = 0;                               // tentative placements of the must-die and riddle searches
    std::array<SlotSource, 3> sources{};
};

template <class Sim>
class PuzzleGeneratorD {
public:
    using Slots = std::array<int32_t, 3>;  // pool indices

    static constexpr int32_t kComboScore = 3000;
    static constexpr int32_t kComboStreakMax = 11;
    static constexpr int32_t kEarlyPhaseLastScore = 29999;
    static constexpr int32_t kLateRebirthScore = 3000;
    static constexpr int32_t kMustDieFilledCells = 30;
    static constexpr int32_t kRiddleDiffFilledCells = 31;  // more than this
    static constexpr int32_t MustDieScore = 30000;
    static constexpr int32_t kSeriesRounds = 3;

    // The simulator over every shape of the catalogue, in catalogue order.
    explicit PuzzleGeneratorD(const std::vector<PuzzlePtr>& catalogue) : mSim(catalogue) { mSim.SetDebugLines(mDebugLines); }

    // The pieces a round may offer (every shape that is not alien, in each rotation), in pool order.
    void SetPool(std::vector<PuzzlePtr> pool) { mPool = std::move(pool); }
    const std::vector<PuzzlePtr>& CurrPuzzles() const { return mPool; }
    // The rule rows of both modes, read again at every game start by the caller.
    void SetRules(BlockGenerateRules rules) {
        mRules = std::move(rules);
        mList = &mRules.ByMode(mListMode);
    }

    // A new game ends any fill-up series and leaves combo mode; every start returns to the normal rows.
    void OnStartGame(bool isNewGame);
    void SetDefaultConfig();

    // One round: the three pieces in slot order (the same piece may repeat); none when the pool is empty.
    std::vector<PuzzlePtr> GetNextRoundPuzzles(const GenerateRoundInput& input);

    // --- The steps of a round, for tests: BeginRound first -------------------------------------------
    void BeginRound(const GenerateRoundInput& input);
    GenerateBType GetGenerateType();
    GenerateBType GetGenerateTypeNew(GenerateBType type, bool pIsStopFillUp);
    const BlockGenerateLogic* GetCurrentLogicConfig();
    // The hardness trigger of the early phase.
    static GenerateBType GetGenerateTypeDie(const GenerateRoundInput& input);
    Slots GetHeapUpPuzzles();
    Slots GetFillUpPuzzles();
    Slots GetCannotErasePuzzles();
    Slots GetRandomPuzzles();
    // The hostile rounds: [F, G, C], [P, X, Y] or [X, Y, Z] (must-die), [C, F, G] (riddle); none when
    // no set exists.
    std::optional<Slots> MustDieGetPuzzles();
    std::optional<Slots> RiddleGetPuzzlesHard();

    Sim& Simulator() { return mSim; }
    const GenerateRoundReport& LastRound() const { return mReport; }
    bool IsComboMode = false;
    int ResidueFillUpRound() const { return mResidueFillUpRound; }
    int MaxPlace3x3Count() const { return mMaxPlace3x3Count; }
    const BlockGenerateLogic* CurrentLogicConfig() const { return mCurrentLogicConfig; }
    const std::vector<BlockGenerateLogic>& GenerateLogicConfigList() const { return *mList; }
    // The development debug lines of the strategies (on by default).
    void SetDebugLines(bool on) {
        mDebugLines = on;
        mSim.SetDebugLines(on);
    }

private:
    using Pos = typename Sim::Pos;
    using List = std::vector<int32_t>;

    const PuzzleData& Piece(int32_t index) const { return *mPool[static_cast<size_t>(index)]; }
    int32_t PoolDraw();
    int Range(int min, int max);
    float Value();
    void Line(const std::string& text) const;
    void LoadSimulator() { mSim.Load(*mInput->board, mRealBits); }
    void Classify(List& fit, List& noFit);
    Slots Dispatch(GenerateBType type);

    // Must-die.
    List SelectValidPuzzles(int32_t cannotPlace, const List& candidates);
    std::optional<Slots> GetMustDiePuzzlesWith2CanPlace(const List& canPlace, const List& cannotPlace);
    std::optional<Slots> GetMustDiePuzzlesWith1CanPlace(const List& canPlace, const List& cannotPlace);
    Slots GetMustDiePuzzlesWithNoCanPlace(const List& cannotPlace);
    // Riddle.
    std::optional<Slots> RiddleHard(const List& cannotPlace, List canPlace);
    List SelectValidPuzzlesHard(int32_t cannotPlace, const List& pieces);
    std::optional<int32_t> GetSecondPuzzleHard(int32_t cannotPlace, int32_t first, const List& second);
    // On the bit board a shape has a block unless it is catalogue shape 1.
    static bool HasBitBlock(const PuzzleData& shape) { return shape.ID != 1; }
    bool BitFits(int32_t index) const { return HasBitBlock(Piece(index)) && mSim.Fits(Piece(index)); }

    Sim mSim;
    std::vector<PuzzlePtr> mPool;
    BlockGenerateRules mRules;
    const std::vector<BlockGenerateLogic>* mList = &mRules.normal;
    int mListMode = BlockGenerateRules::kNormalMode;
    const BlockGenerateLogic* mCurrentLogicConfig = nullptr;
    int mMaxPlace3x3Count = 0;
    int mResidueFillUpRound = 0;
    bool mDebugLines = true;

    const GenerateRoundInput* mInput = nullptr;
    std::mt19937* mRandom = nullptr;
    uint64_t mRealBits = 0;
    int32_t mFilledCells = 0;
    GenerateRoundReport mReport;
};

extern template class PuzzleGeneratorD<BitSim>;
extern template class PuzzleGeneratorD<CellSim>;

}  // namespace lexora::block
