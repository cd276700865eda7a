// The generator's code, included by the two files that build it for each simulator.
#pragma once

#include <algorithm>
#include <chrono>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/generator/PuzzleGeneratorD.h"

namespace lexora::block {

namespace generator_detail {

inline std::string Format(std::string text, std::initializer_list<std::string> args) {
    int i = 0;
    for (const std::string& arg : args) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        const size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), arg);
    }
    return text;
}

// Cell (x, y) becomes bit x + 8 * y, so each row is one byte: x 2, y 3 is bit 26. BitSim splits a
// cell index the same way, with cell & 7 and cell >> 3, so the two must change together.
inline uint64_t BoardBits(const ChessboardData& board) {
    const auto grid = board.GetDataArray();
    uint64_t bits = 0;
    for (int x = 0; x < ChessboardData::CHESSBOARD_SIZE; ++x) {
        for (int y = 0; y < ChessboardData::CHESSBOARD_SIZE; ++y) {
            if (grid[static_cast<size_t>(x)][static_cast<size_t>(y)]) bits |= 1ULL << (x + 8 * y);
        }
    }
    return bits;
}

inline bool Contains(const std::vector<int32_t>& list, int32_t value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Heap-up never offers these as quiet pieces.
inline bool SkippedQuiet(const PuzzleData& shape, const std::vector<int32_t>& cull) {
    // The fixed list looks at shape and rotation, while cull, taken from the current rule row,
    // drops a shape in every rotation. Shape 9 is skipped in rotations 0 and 3; in rotation 1 it
    // passes unless cull holds 9.
    const int id = shape.ID;
    const int r = shape.RotateTimes;
    if (id == 1 || id == 6) return true;
    if ((id == 9 || id == 16) && (r == 0 || r == 3)) return true;
    if (id == 11 && r >= 1 && r <= 3) return true;
    if (id == 13 && (r == 1 || r == 2)) return true;
    if (id == 24 && (r == 2 || r == 3)) return true;
    return Contains(cull, id);
}

// Times the strategies for the debug lines. When switched off it never reads the clock and Ms
// gives "0".
class Stopwatch {
public:
    explicit Stopwatch(bool on) : mOn(on), mStart(on ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{}) {}
    std::string Ms() const {
        if (!mOn) return "0";
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mStart).count());
    }

private:
    bool mOn;
    std::chrono::steady_clock::time_point mStart;
};

}  // namespace generator_detail

// A draw from the round's generator. Callers pass a list's size as max and use the result as an
// index, so max itself must never come back. The number and order of draws are part of the deal:
// an added, dropped or moved call changes the pieces that a given seed produces.
template <class Sim>
int PuzzleGeneratorD<Sim>::Range(int min, int max) {
    return engine::Random::Range(*mRandom, min, max);
}

template <class Sim>
float PuzzleGeneratorD<Sim>::Value() {
    return engine::Random::Value(*mRandom);
}

// An empty pool gives -1 without using up a draw; GetNextRoundPuzzles turns a negative index into
// a null piece.
template <class Sim>
int32_t PuzzleGeneratorD<Sim>::PoolDraw() {
    return mPool.empty() ? -1 : Range(0, static_cast<int>(mPool.size()));
}

template <class Sim>
void PuzzleGeneratorD<Sim>::Line(const std::string& text) const {
    if (mDebugLines) engine::Debug::LogDebug(text);
}

// A resumed game keeps its series counter and combo flag, so a fill-up series can carry on across
// the start.
template <class Sim>
void PuzzleGeneratorD<Sim>::OnStartGame(bool isNewGame) {
    if (isNewGame) {
        mResidueFillUpRound = 0;
        IsComboMode = false;
    }
    SetDefaultConfig();
}

template <class Sim>
void PuzzleGeneratorD<Sim>::SetDefaultConfig() {
    mListMode = BlockGenerateRules::kNormalMode;
    mList = &mRules.ByMode(mListMode);
    // Forgets the row chosen under the earlier list until GetGenerateTypeNew picks another. The
    // strategies accept null here: it means no culled shapes, an empty weight list and no clearing
    // replacement.
    mCurrentLogicConfig = nullptr;
    Line("must-die score of this game: " + std::to_string(MustDieScore) + "/True ");
    Line("riddle death score: 0/True ");
}

// Sets up the state that the steps of a round share. It keeps the address of input, so the object
// must stay alive until the last step has run. Without a board the bits and the filled count are
// zero and the simulator is not loaded, because LoadSimulator dereferences the board.
template <class Sim>
void PuzzleGeneratorD<Sim>::BeginRound(const GenerateRoundInput& input) {
    mInput = &input;
    mRandom = input.random ? input.random : &engine::Random::Generator();
    mRealBits = input.board ? generator_detail::BoardBits(*input.board) : 0;
    mFilledCells = input.board ? input.board->FilledCellsCount() : 0;
    mReport = GenerateRoundReport{};
    if (input.board) LoadSimulator();
}

template <class Sim>
std::vector<PuzzlePtr> PuzzleGeneratorD<Sim>::GetNextRoundPuzzles(const GenerateRoundInput& input) {
    if (!input.board || mPool.empty()) {
        engine::Debug::LogError("Generate: no board or an empty pool, no pieces dealt");
        return {};
    }
    BeginRound(input);
    // Runs before the type is chosen, because GetGenerateTypeNew reads both the flag and the list.
    // A score of 3000 with a best streak of 11 switches over; 2999 or 10 does not. The flag keeps
    // the switch from repeating, and from here on it turns the types that reach GetGenerateTypeNew
    // into heap-up.
    if (!IsComboMode && input.currentScore >= kComboScore && input.streakMaxTimes >= kComboStreakMax) {
        mListMode = BlockGenerateRules::kComboMode;
        mList = &mRules.ByMode(mListMode);
        IsComboMode = true;
        Line("Generate: whole clear mode ==> combo mode");
    }
    Slots slots;
    // A rebirth round deals by fill-up whatever type GetGenerateTypeNew returns. The call is still
    // needed: it picks the rule row that supplies the culled shapes and weights, and it ends a
    // running series.
    if (input.isRebirthRound) {
        mReport.startType = GenerateBType::FillUp;
        mReport.endType = GetGenerateTypeNew(GenerateBType::FillUp, true);
        slots = GetFillUpPuzzles();
    } else {
        const GenerateBType type = GetGenerateType();
        mReport.startType = mReport.endType = type;
        slots = Dispatch(type);
    }
    // Row and room change only in rounds that go through GetGenerateTypeNew. A riddle, must-die or
    // cannot-erase round that never calls it reports the values left by an earlier round.
    mReport.ruleRowId = mCurrentLogicConfig ? mCurrentLogicConfig->ID : 0;
    mReport.maxPlace3x3Count = mMaxPlace3x3Count;
    std::vector<PuzzlePtr> pieces;
    for (int32_t index : slots) pieces.push_back(index >= 0 ? mPool[static_cast<size_t>(index)] : nullptr);
    return pieces;
}

// Runs the strategy of the chosen type and records how it ended. A fall-back writes endType before
// its strategy runs, since that strategy may overwrite it with Random when it has to draw from the
// pool. The outcome text reads hostileSet, so it is built after the search.
template <class Sim>
typename PuzzleGeneratorD<Sim>::Slots PuzzleGeneratorD<Sim>::Dispatch(GenerateBType type) {
    const std::string round = std::to_string(mInput->round);
    auto outcome = [this] { return std::string(mReport.hostileSet ? "succeeded" : "failed"); };
    Slots slots{};
    switch (type) {
        case GenerateBType::Riddle:
        case GenerateBType::RiddleDiff: {
            if (auto set = RiddleGetPuzzlesHard()) {
                mReport.hostileSet = true;
                slots = *set;
                mReport.sources = {SlotSource::Riddle, SlotSource::Riddle, SlotSource::Riddle};
            } else {
                // GetGenerateType returns the riddle types without choosing a rule row or
                // measuring the room, and heap-up depends on both. This call fills them in and
                // ends any series.
                mReport.endType = GetGenerateTypeNew(GenerateBType::HeapUp, true);
                slots = GetHeapUpPuzzles();
            }
            const char* name = type == GenerateBType::Riddle ? "riddle" : "riddle death";
            Line("Generate: Round " + round + " — " + name + " draw " + outcome());
            break;
        }
        case GenerateBType::MustDie:
            if (auto set = MustDieGetPuzzles()) {
                mReport.hostileSet = true;
                slots = *set;
                mReport.sources = {SlotSource::MustDie, SlotSource::MustDie, SlotSource::MustDie};
            } else {
                // Cannot-erase reads neither the rule row nor the room, so this fall-back needs no
                // GetGenerateTypeNew and a series counter survives it.
                mReport.endType = GenerateBType::CannotErase;
                slots = GetCannotErasePuzzles();
            }
            Line("Generate: Round " + round + " — must-die draw " + outcome());
            break;
        case GenerateBType::CannotErase:
            Line("nothing can be cleared");
            slots = GetCannotErasePuzzles();
            break;
        case GenerateBType::HeapUp:
            slots = GetHeapUpPuzzles();
            Line("Generate: Round " + round + " — pile");
            break;
        case GenerateBType::FillUp:
            slots = GetFillUpPuzzles();
            Line("Generate: Round " + round + " — fill");
            break;
        case GenerateBType::ContinuousFillUp:
            slots = GetFillUpPuzzles();
            // The counter holds the rounds still to come, so 2, 1 and 0 print as rounds 1, 2 and
            // 3.
            Line("Generate: Round " + round + " — series fill of " + std::to_string(kSeriesRounds) + ", round " +
                 std::to_string(kSeriesRounds - mResidueFillUpRound));
            break;
        default:
            slots = GetRandomPuzzles();
            break;
    }
    return slots;
}

// Splits the game in two phases. Up to a score of 29999, and with a last rebirth below 3000, only
// the hardness trigger can make a round hostile; after that a board of 30 or more filled cells
// always gets must-die. At score 30000, 30 filled cells give MustDie, while 29 stay Normal and go
// on to the rule rows.
template <class Sim>
GenerateBType PuzzleGeneratorD<Sim>::GetGenerateType() {
    GenerateBType type = GenerateBType::Normal;
    if (mInput->currentScore <= kEarlyPhaseLastScore && mInput->rebirthScore < kLateRebirthScore) {
        type = GetGenerateTypeDie(*mInput);
        // The riddle generator's own type choice is always Normal.
    } else if (mFilledCells >= kMustDieFilledCells) {
        return GenerateBType::MustDie;
    }
    // Types outside this group skip GetGenerateTypeNew, so they neither consume nor end a fill-up
    // series; it resumes in a later round.
    switch (type) {
        case GenerateBType::Normal:
        case GenerateBType::HeapUp:
        case GenerateBType::FillUp:
        case GenerateBType::ContinuousFillUp:
            return GetGenerateTypeNew(type, false);
        default:
            return type;
    }
}

// Settles the type between heap-up, fill-up and a series round, and picks the rule row on the way.
// Combo mode and an empty board force heap-up, which ends a series, as does pIsStopFillUp.
// Otherwise a running series takes precedence over the type passed in and uses up one of its
// rounds.
template <class Sim>
GenerateBType PuzzleGeneratorD<Sim>::GetGenerateTypeNew(GenerateBType type, bool pIsStopFillUp) {
    if (IsComboMode) type = GenerateBType::HeapUp;
    if (mFilledCells < 1) {
        type = GenerateBType::HeapUp;
        mResidueFillUpRound = 0;
    } else if (type == GenerateBType::HeapUp || pIsStopFillUp) {
        mResidueFillUpRound = 0;
    } else if (mResidueFillUpRound > 0) {
        --mResidueFillUpRound;
        type = GenerateBType::ContinuousFillUp;
    }
    // Must stay ahead of the early return below: heap-up and fill-up read this row even when no
    // probability is drawn. When no row matches, the first of the list serves.
    mCurrentLogicConfig = GetCurrentLogicConfig();
    if (!mCurrentLogicConfig && !mList->empty()) mCurrentLogicConfig = &mList->front();
    if (type == GenerateBType::HeapUp || type == GenerateBType::FillUp || type == GenerateBType::ContinuousFillUp) return type;
    const float fillUp = mCurrentLogicConfig ? mCurrentLogicConfig->fillUpProbability : 0.f;
    const float continuous = mCurrentLogicConfig ? mCurrentLogicConfig->continuousFillUpProbability : 0.f;
    // The second draw happens only when the first one lets fill-up through. With fillUp 0.4 and
    // continuous 0.5, a draw of 0.7 gives heap-up at once; 0.3 followed by 0.2 starts a series,
    // and 0.3 followed by 0.8 gives a single fill-up. A fillUp of 0 can never pass.
    if (Value() >= fillUp) return GenerateBType::HeapUp;
    if (Value() < continuous) {
        // This round is the first of the three, so two remain.
        mResidueFillUpRound = kSeriesRounds - 1;
        return GenerateBType::ContinuousFillUp;
    }
    return GenerateBType::FillUp;
}

// Measures the room on the real board and returns the first row that matches it, or null. The
// squares of the count stay on the simulator, so each strategy loads the board again before it
// works. The pointer leads into the rule list and is valid only as long as that list is.
template <class Sim>
const BlockGenerateLogic* PuzzleGeneratorD<Sim>::GetCurrentLogicConfig() {
    LoadSimulator();
    const int room = mSim.MaxPlace3x3Count();
    mMaxPlace3x3Count = room;
    // FitsId is asked only when no square was placed, so it still sees the real board.
    const bool pieceFive = room == 0 && (mSim.FitsId(51) || mSim.FitsId(50));
    const float score = static_cast<float>(mInput->currentScore);
    for (const BlockGenerateLogic& row : *mList) {
        // Both ranges include their minimum and exclude their maximum: cell counts 0 to 3 match a
        // room of 0, 1 or 2. Rows may overlap, and then the earlier one wins. A row with
        // isCanPlace set can match only at room 0.
        if (row.scoreMin <= score && score < row.scoreMax && row.cellsCountMin <= room && room < row.cellsCountMax &&
            row.isCanPlace == pieceFive) {
            return &row;
        }
    }
    return nullptr;
}

template <class Sim>
GenerateBType PuzzleGeneratorD<Sim>::GetGenerateTypeDie(const GenerateRoundInput& input) {
    // Only a collect or score level of the tile activity with a threshold turns hard.
    if (input.mode != GameModeType::Journey_CollectProp && input.mode != GameModeType::Journey_AchieveScore) return GenerateBType::Normal;
    if (!input.hardness || input.hardness->RewardTime.empty()) return GenerateBType::Normal;
    // The cast drops the fraction of the percentage, so 62.9 becomes a threshold of 0.62.
    const float threshold = static_cast<float>(static_cast<int64_t>(input.hardness->RewardTime.front())) / 100.f;
    float progress = 0;
    if (input.mode == GameModeType::Journey_CollectProp) {
        int64_t current = 0, target = 0;
        // Lists of different length are compared over their common part. The kinds are summed, not
        // judged one by one: 4 of 10 and 6 of 10 make a progress of 0.5.
        const size_t kinds = std::min(input.collectCurrent.size(), input.collectTarget.size());
        for (size_t i = 0; i < kinds; ++i) {
            current += input.collectCurrent[i];
            target += input.collectTarget[i];
        }
        // No kinds or a zero target would mean a division by zero, so the round stays Normal; the
        // score branch guards its target likewise.
        if (kinds == 0 || target == 0) return GenerateBType::Normal;
        progress = static_cast<float>(current) / static_cast<float>(target);
    } else {
        if (input.scoreTarget == 0) return GenerateBType::Normal;
        progress = static_cast<float>(input.currentScore) / static_cast<float>(input.scoreTarget);
    }
    // Reaching the threshold is not enough: at a threshold of 0.5, 50 of 100 stays Normal and 51
    // of 100 goes on.
    if (!(progress > threshold)) return GenerateBType::Normal;
    // Counted from the input because this method is static and cannot see what BeginRound stored.
    const int filled = input.board ? input.board->FilledCellsCount() : 0;
    // 32 filled cells give RiddleDiff. At 31 or fewer the streak decides: 0 or 1 gives
    // CannotErase, 2 or more gives HeapUp.
    if (filled > kRiddleDiffFilledCells) return GenerateBType::RiddleDiff;
    return input.streakTimes < 2 ? GenerateBType::CannotErase : GenerateBType::HeapUp;
}

// Puts each pool index into exactly one of the two lists, in pool order. It judges the simulator
// as it stands, so the callers load the real board first.
template <class Sim>
void PuzzleGeneratorD<Sim>::Classify(List& fit, List& noFit) {
    fit.clear();
    noFit.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(mPool.size()); ++i) (mSim.Fits(Piece(i)) ? fit : noFit).push_back(i);
}

// Deals pieces that fit but complete no line, choosing their size by the room for 3 by 3 squares.
// It relies on the rule row and the room set by GetGenerateTypeNew. Too few such pieces are topped
// up with clearing ones, then from the pool, and a final draw may put a clearing piece in the
// middle slot.
template <class Sim>
typename PuzzleGeneratorD<Sim>::Slots PuzzleGeneratorD<Sim>::GetHeapUpPuzzles() {
    Line("Generate: ===========pile");
    const generator_detail::Stopwatch watch(mDebugLines);
    LoadSimulator();
    List placeable, unused;
    Classify(placeable, unused);
    if (placeable.empty()) {
        Line("no uncleared piece fits, a random one instead");
        mReport.endType = GenerateBType::Random;
        return GetRandomPuzzles();
    }
    std::vector<std::pair<int32_t, int>> counts;
    for (int32_t index : placeable) counts.emplace_back(index, mSim.MaxEraseCount(Piece(index), true));
    // Stable, so pieces with equal counts keep pool order; an unstable sort could change which
    // piece an index drawn later refers to. The same holds for the area sorts.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const std::vector<int32_t> cull = mCurrentLogicConfig ? mCurrentLogicConfig->CullHeapUp() : std::vector<int32_t>{};
    List quiet, erasing, singleErase;
    for (auto [index, count] : counts) {
        // A piece that completes no line but is on the skip list lands in no list at all, so the
        // three lists together can be shorter than placeable.
        if (count == 0) {
            if (!generator_detail::SkippedQuiet(Piece(index), cull)) quiet.push_back(index);
        } else {
            erasing.push_back(index);
            if (count == 1) singleErase.push_back(index);
        }
    }
    auto byArea = [this](bool largestFirst) {
        return [this, largestFirst](int32_t a, int32_t b) {
            return largestFirst ? Piece(a).Area > Piece(b).Area : Piece(a).Area < Piece(b).Area;
        };
    };
    Slots slots{};
    if (quiet.size() > 3) {
        const int n = static_cast<int>(quiet.size());
        // Much room: slot 0 comes from the larger half, the others from everything but the
        // largest. With 6 pieces slot 0 draws from indices 0 to 2 and the others from 1 to 5.
        // Those two differ from each other, yet either may repeat slot 0.
        if (mMaxPlace3x3Count >= 3) {
            std::stable_sort(quiet.begin(), quiet.end(), byArea(true));
            slots[0] = quiet[static_cast<size_t>(Range(0, n / 2))];
            const std::vector<int32_t> picks = CommonMethod::NoRepeatRandom(1, n - 1, 2, *mRandom);
            slots[1] = quiet[static_cast<size_t>(picks[0])];
            slots[2] = quiet[static_cast<size_t>(picks[1])];
        } else if (mMaxPlace3x3Count == 2) {
            std::stable_sort(quiet.begin(), quiet.end(), byArea(true));
            // Drops the largest piece, which leaves n - 1 entries and n - 2 as the last index. The
            // list had at least 4, so three distinct picks exist.
            quiet.erase(quiet.begin());
            const std::vector<int32_t> picks = CommonMethod::NoRepeatRandom(0, n - 2, 3, *mRandom);
            for (size_t k = 0; k < 3; ++k) slots[k] = quiet[static_cast<size_t>(picks[k])];
        } else {
            // Room for one square or none: the three smallest pieces, without a draw.
            std::stable_sort(quiet.begin(), quiet.end(), byArea(false));
            for (size_t k = 0; k < 3; ++k) slots[k] = quiet[k];
        }
        mReport.sources = {SlotSource::Quiet, SlotSource::Quiet, SlotSource::Quiet};
    } else {
        // With three or fewer quiet pieces all of them are dealt, and the remaining slots draw
        // with possible repeats. The pool is the last resort, when no clearing piece exists
        // either, and its pieces need not fit.
        for (size_t k = 0; k < 3; ++k) {
            if (k < quiet.size()) {
                slots[k] = quiet[k];
                mReport.sources[k] = SlotSource::Quiet;
            } else if (!erasing.empty()) {
                slots[k] = erasing[static_cast<size_t>(Range(0, static_cast<int>(erasing.size())))];
                mReport.sources[k] = SlotSource::Erasing;
            } else {
                slots[k] = PoolDraw();
                mReport.sources[k] = SlotSource::Pool;
                mReport.endType = GenerateBType::Random;
            }
        }
    }
    // The order of the conditions matters: the value is drawn only when there is a piece to swap
    // in and a row to ask.
    if (!singleErase.empty() && mCurrentLogicConfig && Value() < mCurrentLogicConfig->replaceProbability) {
        slots[1] = singleErase[static_cast<size_t>(Range(0, static_cast<int>(singleErase.size())))];
        mReport.sources[1] = SlotSource::SingleErase;
        Line("Generate: pile, a clearing piece replaced");
    } else {
        // Without a replacement the first two slots trade places, so with much room the piece from
        // the larger half ends up in the middle. The sources move along to keep matching their
        // slots.
        std::swap(slots[0], slots[1]);
        std::swap(mReport.sources[0], mReport.sources[1]);
    }
    Line("Generate: pile took: " + watch.Ms());
    return slots;
}

// Picks three pieces greedily, each the best-scoring placement on the board that the earlier picks
// leave behind. A pick that finds nothing draws from the pool and does not touch the simulated
// board.
template <class Sim>
typename PuzzleGeneratorD<Sim>::Slots PuzzleGeneratorD<Sim>::GetFillUpPuzzles() {
    Line("Generate: ===========fill");
    const generator_detail::Stopwatch watch(mDebugLines);
    LoadSimulator();
    const std::vector<int32_t> cull = mCurrentLogicConfig ? mCurrentLogicConfig->CullFillUp() : std::vector<int32_t>{};
    List candidates;
    for (int32_t i = 0; i < static_cast<int32_t>(mPool.size()); ++i) {
        if (!generator_detail::Contains(cull, Piece(i).ID)) candidates.push_back(i);
    }
    auto firstPickOnly = [this](int32_t index) { return Piece(index).ID == 4 || Piece(index).ID == 5; };
    const WeightParam weights =
        WeightParam::FromList(mCurrentLogicConfig ? mCurrentLogicConfig->FillUpWeight() : std::vector<int32_t>{});
    std::array<std::optional<FillPick<Pos>>, 3> picks;
    Slots slots{};
    for (size_t k = 0; k < 3; ++k) {
        if (k == 1) std::erase_if(candidates, firstPickOnly);
        // Two equal picks bar that piece from the third. The comparison is by UniqueID, so the
        // same shape in another rotation remains available.
        if (k == 2 && picks[0] && picks[1] && picks[0]->uniqueId == picks[1]->uniqueId) {
            const int64_t repeated = picks[0]->uniqueId;
            std::erase_if(candidates, [this, repeated](int32_t index) { return Piece(index).UniqueID == repeated; });
        }
        std::vector<int64_t> ids;
        for (int32_t index : candidates) {
            if (HasBitBlock(Piece(index))) ids.push_back(Piece(index).UniqueID);
        }
        picks[k] = mSim.BestFill(ids, weights);
        if (picks[k]) {
            const int64_t id = picks[k]->uniqueId;
            // The ids were gathered from candidates, so the search finds an entry and its result
            // can be dereferenced; among duplicates the first in pool order is taken.
            slots[k] = *std::find_if(candidates.begin(), candidates.end(), [this, id](int32_t index) { return Piece(index).UniqueID == id; });
            mReport.sources[k] = SlotSource::FillUp;
            // The piece is placed without clearing, so lines it completes stay filled while the
            // next pick is scored. The third needs no placing, as nothing is scored after it.
            if (k < 2) mSim.Place(Piece(slots[k]), picks[k]->pos, false, LineScope::WholeBoard);
        } else {
            // Nothing fits: a piece of the pool, keeping shapes 4 and 5 to the first pick.
            List pool;
            for (int32_t i = 0; i < static_cast<int32_t>(mPool.size()); ++i) {
                if (k == 0 || !firstPickOnly(i)) pool.push_back(i);
            }
            // The filtered list is empty only when the pool holds nothing but shapes 4 and 5; then
            // any pool piece will do.
            slots[k] = pool.empty() ? PoolDraw() : pool[static_cast<size_t>(Range(0, static_cast<int>(pool.size())))];
            mReport.sources[k] = SlotSource::Pool;
            mReport.endType = GenerateBType::Random;
        }
    }
    // The best pick goes to the middle slot. The debug text below still runs in pick order, which
    // is why it reads slots 1, 0, 2.
    std::swap(slots[0], slots[1]);
    std::swap(mReport.sources[0], mReport.sources[1]);
    if (mDebugLines) {
        std::string text;
        for (size_t k = 0; k < 3; ++k) {
            if (k) text += ", ";
            const Vector2Int at = picks[k] ? picks[k]->position : Vector2Int{-1, -1};
            text += std::to_string(picks[k] ? Piece(k == 0 ? slots[1] : k == 1 ? slots[0] : slots[2]).ID : -1) + "_" +
                    std::to_string(at.x) + "," + std::to_string(at.y);
        }
        Line("Generate: fill took: " + watch.Ms() + "    " + text);
    }
    return slots;
}

// Deals pieces that fit somewhere but complete a line at no free position. If there are none,
// three random pieces are dealt and endType becomes Random.
template <class Sim>
typename PuzzleGeneratorD<Sim>::Slots PuzzleGeneratorD<Sim>::GetCannotErasePuzzles() {
    LoadSimulator();
    List placeable, unused;
    Classify(placeable, unused);
    if (placeable.empty()) {
        Line("no piece that clears nothing fits, a random one instead");
        mReport.endType = GenerateBType::Random;
        return GetRandomPuzzles();
    }
    List dead;
    for (int32_t index : placeable) {
        if (mSim.MaxEraseCount(Piece(index), false) == 0) dead.push_back(index);
    }
    if (dead.empty()) {
        Line("no clearing piece fits, a random one instead");
        mReport.endType = GenerateBType::Random;
        return GetRandomPuzzles();
    }
    Slots slots{};
    // Up to three dead ends are all dealt in pool order, and pool draws fill the gaps; those may
    // fit nowhere or clear a line.
    if (dead.size() <= 3) {
        for (size_t k = 0; k < 3; ++k) {
            if (k < dead.size()) {
                slots[k] = dead[k];
                mReport.sources[k] = SlotSource::DeadEnd;
            } else {
                slots[k] = PoolDraw();
                mReport.sources[k] = SlotSource::Pool;
                mReport.endType = GenerateBType::Random;
            }
        }
        return slots;
    }
    std::stable_sort(dead.begin(), dead.end(), [this](int32_t a, int32_t b) { return Piece(a).Area > Piece(b).Area; });
    // Starting at 1 keeps the largest piece, already in the set, from being drawn twice. With 5
    // dead ends the draw covers indices 1 to 4; picks 3 and 1 give the slots dead[1], dead[3],
    // dead[0] after the reversal, so the largest comes last.
    const std::vector<int32_t> picks = CommonMethod::NoRepeatRandom(1, static_cast<int32_t>(dead.size()) - 1, 2, *mRandom);
    slots = {dead[0], dead[static_cast<size_t>(picks[0])], dead[static_cast<size_t>(picks[1])]};
    std::reverse(slots.begin(), slots.end());
    mReport.sources = {SlotSource::DeadEnd, SlotSource::DeadEnd, SlotSource::DeadEnd};
    return slots;
}

// Draws by pool index alone and does not ask whether the pieces fit the board.
template <class Sim>
typename PuzzleGeneratorD<Sim>::Slots PuzzleGeneratorD<Sim>::GetRandomPuzzles() {
    // A pool of fewer than three pieces draws no distinct set: each slot then takes a pool piece.
    const std::vector<int32_t> picks = CommonMethod::NoRepeatRandom(0, static_cast<int32_t>(mPool.size()) - 1, 3, *mRandom);
    Slots slots{};
    for (size_t k = 0; k < 3; ++k) {
        const bool distinct = k < picks.size();
        slots[k] = distinct ? picks[k] : PoolDraw();
        mReport.sources[k] = distinct ? SlotSource::Random : SlotSource::Pool;
    }
    return slots;
}

// --- Must-die -----------------------------------------------------------------------------------------

template <class Sim>
std::optional<typename PuzzleGeneratorD<Sim>::Slots> PuzzleGeneratorD<Sim>::MustDieGetPuzzles() {
    LoadSimulator();
    List fit, noFit;
    Classify(fit, noFit);
    // Every search below builds on a piece that has no place now; without one there is no must-die
    // set.
    if (noFit.empty()) return std::nullopt;
    if (mInput->heldPiece) {
        const int64_t held = mInput->heldPiece->UniqueID;
        auto it = std::find_if(noFit.begin(), noFit.end(), [this, held](int32_t index) { return Piece(index).UniqueID == held; });
        // Keeps the held piece from serving as a blocked one. Only its first entry is removed, and
        // the list may become empty, hence the second check.
        if (it != noFit.end()) noFit.erase(it);
        if (noFit.empty()) return std::nullopt;
    }
    auto nine = std::find_if(noFit.begin(), noFit.end(), [this](int32_t index) { return Piece(index).Area == 9; });
    // Moves the first blocked piece of area 9 to the end, so that the search below tries it last.
    // The piece that was last takes its position.
    if (nine != noFit.end()) std::iter_swap(nine, noFit.end() - 1);
    // The searches run from two placeable pieces down to none. The first two draw only once they
    // have found a set, so a failed one leaves the random sequence unchanged. The last cannot
    // fail, because noFit is not empty here.
    if (auto set = GetMustDiePuzzlesWith2CanPlace(fit, noFit)) return set;
    if (auto set = GetMustDiePuzzlesWith1CanPlace(fit, noFit)) return set;
    return GetMustDiePuzzlesWithNoCanPlace(noFit);
}

// Keeps the candidates that cannot make room for the blocked piece. Only line-completing
// placements are tried: the piece does not fit beforehand, and a placement that clears nothing can
// only take cells away. A candidate without such a placement is therefore kept untested. The
// caller must ensure that the blocked piece has no place on the current board.
template <class Sim>
typename PuzzleGeneratorD<Sim>::List PuzzleGeneratorD<Sim>::SelectValidPuzzles(int32_t cannotPlace, const List& candidates) {
    List valid;
    const PuzzleData& c = Piece(cannotPlace);
    for (int32_t candidate : candidates) {
        const PuzzleData& p = Piece(candidate);
        const bool kept = mSim.ForEachEraseFit(p, LineScope::PieceBox, [&](Pos pos) {
            const auto undo = mSim.Place(p, pos, true, LineScope::PieceBox);
            ++mReport.trials;
            const bool fits = mSim.Fits(c);
            // The answer is stored first and the board restored before returning, since the next
            // position must be tried on the same board.
            mSim.Restore(undo);
            return !fits;
        });
        if (kept) valid.push_back(candidate);
    }
    return valid;
}

// Looks for a blocked piece c and two pieces f and g such that c stays blocked however f is placed
// and g after it. Both come from the pieces that cannot free c on their own, and g may be the same
// piece as f.
template <class Sim>
std::optional<typename PuzzleGeneratorD<Sim>::Slots> PuzzleGeneratorD<Sim>::GetMustDiePuzzlesWith2CanPlace(const List& canPlace,
                                                                                                         const List& cannotPlace) {
    for (int32_t c : cannotPlace) {
        const List valid = SelectValidPuzzles(c, canPlace);
        if (valid.empty()) continue;
        for (int32_t f : valid) {
            const PuzzleData& first = Piece(f);
            // Starts as the whole valid list and shrinks with each position of f, so what is left
            // holds for all of them. The walk stops once it is empty, which also means that a
            // passed walk has something to draw from.
            List second = valid;
            const bool passed = mSim.ForEachFit(first, [&](Pos pos) {
                const auto undo = mSim.Place(first, pos, true, LineScope::PieceBox);
                ++mReport.trials;
                second = SelectValidPuzzles(c, second);
                mSim.Restore(undo);
                return !second.empty();
            });
            if (passed) return Slots{f, second[static_cast<size_t>(Range(0, static_cast<int>(second.size())))], c};
        }
    }
    return std::nullopt;
}

// Looks for one placeable piece that leaves at least one blocked piece blocked after each of its
// line-completing placements. The other two slots are drawn from those blocked pieces and may be
// equal.
template <class Sim>
std::optional<typename PuzzleGeneratorD<Sim>::Slots> PuzzleGeneratorD<Sim>::GetMustDiePuzzlesWith1CanPlace(const List& canPlace,
                                                                                                         const List& cannotPlace) {
    auto pick = [this](const List& list) { return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))]; };
    for (int32_t p : canPlace) {
        const PuzzleData& piece = Piece(p);
        bool erases = false;
        List left = cannotPlace;
        mSim.ForEachEraseFit(piece, LineScope::PieceBox, [&](Pos pos) {
            erases = true;
            const auto undo = mSim.Place(piece, pos, true, LineScope::PieceBox);
            ++mReport.trials;
            std::erase_if(left, [this](int32_t index) { return mSim.Fits(Piece(index)); });
            mSim.Restore(undo);
            return !left.empty();
        });
        // A piece that completes no line frees nothing, so the whole blocked list qualifies.
        if (!erases) {
            const int32_t x = pick(cannotPlace);
            return Slots{p, x, pick(cannotPlace)};
        }
        if (!left.empty()) {
            const int32_t x = pick(left);
            return Slots{p, x, pick(left)};
        }
    }
    return std::nullopt;
}

// Three independent draws, repeats allowed, from pieces that have no place on the board. The list
// must not be empty.
template <class Sim>
typename PuzzleGeneratorD<Sim>::Slots PuzzleGeneratorD<Sim>::GetMustDiePuzzlesWithNoCanPlace(const List& cannotPlace) {
    Slots slots{};
    for (size_t k = 0; k < 3; ++k) slots[k] = cannotPlace[static_cast<size_t>(Range(0, static_cast<int>(cannotPlace.size())))];
    return slots;
}

// --- Riddle -------------------------------------------------------------------------------------------

template <class Sim>
std::optional<typename PuzzleGeneratorD<Sim>::Slots> PuzzleGeneratorD<Sim>::RiddleGetPuzzlesHard() {
    LoadSimulator();
    List fit, noFit;
    Classify(fit, noFit);
    if (noFit.empty()) return std::nullopt;
    return RiddleHard(noFit, std::move(fit));
}

// Returns the first set found: c has no place now, neither f nor g frees it alone, but f followed
// by g can. The shuffle is the only random step, and the first match wins, so it decides which set
// is dealt. It uses up draws even when the search fails. canPlace is a copy because it gets
// reordered.
template <class Sim>
std::optional<typename PuzzleGeneratorD<Sim>::Slots> PuzzleGeneratorD<Sim>::RiddleHard(const List& cannotPlace, List canPlace) {
    CommonMethod::Shuffle(canPlace, *mRandom);
    LoadSimulator();
    for (int32_t c : cannotPlace) {
        const List valid = SelectValidPuzzlesHard(c, canPlace);
        for (int32_t f : valid) {
            if (auto g = GetSecondPuzzleHard(c, f, valid)) return Slots{c, f, *g};
        }
    }
    return std::nullopt;
}

template <class Sim>
typename PuzzleGeneratorD<Sim>::List PuzzleGeneratorD<Sim>::SelectValidPuzzlesHard(int32_t cannotPlace, const List& pieces) {
    List valid;
    for (int32_t candidate : pieces) {
        const PuzzleData& p = Piece(candidate);
        // Shape 1 is kept without a trial; GetSecondPuzzleHard then passes over it both as first
        // and as second piece. Lines are judged over the whole board here, unlike in
        // SelectValidPuzzles.
        const bool kept = !HasBitBlock(p) || mSim.ForEachEraseFit(p, LineScope::WholeBoard, [&](Pos pos) {
            const auto undo = mSim.Place(p, pos, true, LineScope::WholeBoard);
            ++mReport.trials;
            const bool fits = BitFits(cannotPlace);
            mSim.Restore(undo);
            return !fits;
        });
        if (kept) valid.push_back(candidate);
    }
    return valid;
}

// Searches two moves deep for a second piece that opens a place for the blocked one. The first
// piece is tried at every free position, clearing or not, the second only where it completes a
// line. The first success ends all three loops, so the result proves that one solution exists, not
// that it is the only one.
template <class Sim>
std::optional<int32_t> PuzzleGeneratorD<Sim>::GetSecondPuzzleHard(int32_t cannotPlace, int32_t first, const List& second) {
    const PuzzleData& f = Piece(first);
    if (!HasBitBlock(f)) return std::nullopt;
    std::optional<int32_t> found;
    mSim.ForEachFit(f, [&](Pos pf) {
        const auto level1 = mSim.Place(f, pf, true, LineScope::WholeBoard);
        ++mReport.trials;
        for (int32_t g : second) {
            const PuzzleData& gp = Piece(g);
            if (!HasBitBlock(gp)) continue;
            mSim.ForEachEraseFit(gp, LineScope::WholeBoard, [&](Pos pg) {
                const auto level2 = mSim.Place(gp, pg, true, LineScope::WholeBoard);
                ++mReport.trials;
                const bool fits = BitFits(cannotPlace);
                // The second placement is undone before the first, also on success; CellSim's undo
                // takes back one piece and its lines, so the order must mirror the placements.
                // After the search the board is as it was before.
                mSim.Restore(level2);
                if (fits) found = g;
                return !fits;
            });
            if (found) break;
        }
        mSim.Restore(level1);
        return !found;
    });
    return found;
}

}  // namespace lexora::block
