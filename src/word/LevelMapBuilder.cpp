/*
 * Lays a level's answers on a board whose columns stack letters from row 0 upwards, either by
 * replaying a stored layout or by random attempts. Both ways use the same four placing operations,
 * which change mBoard (indexes into mLetters), the letters' own coordinates and mColumnsHeights
 * together. An impossible placement calls Fail, which sets isBad; a replay stops there, while
 * random generation resets the board and tries again. In random generation the status of the laid
 * words, refreshed after each placement, steers where the next one goes. Both ways end by trimming
 * the board to its used columns and rows.
 */
#include "word/LevelMapBuilder.h"

#include <algorithm>
#include <cstdlib>

#include "app/core/Log.h"
#include "engine/Split.h"
#include "app/helpers/WordText.h"
#include "word/LevelMapRandom.h"

namespace lexora {

using LevelMapRandom::Draw;

namespace {

// Percent count with a multiplier, taken up (ceil) or down (floor) to a whole number, in integers so
// that no rounding of a float can change the count.
int PercentCount(long long n, long long percent, long long multi, bool up) {
    // With 7 answers, 30 percent and multiplier 1 this is 210: q is 2 and r is 10, so the count is
    // 3 taken up and 2 taken down.
    long long num = n * percent * multi;
    long long q = num / 100;
    long long r = num % 100;
    // Integer division cuts towards zero, so only a positive quotient needs raising and only a
    // negative one lowering.
    if (r != 0 && up && num > 0) ++q;
    if (r != 0 && !up && num < 0) --q;
    // Keeps the result within int. A count of zero or less later means that no answer is drawn.
    return static_cast<int>(std::clamp<long long>(q, -1000, 1000));
}

// Limits configured numbers so that the product of three of them, at most about 10 to the power of
// 15, fits into 64 bits.
long long Bounded(long long v) { return std::clamp<long long>(v, -100000, 100000); }

}  // namespace

// Turns the configuration into the counts that random generation works with. A null infos becomes
// an empty configuration, so configInfos can be read without a check; a null remainWords means
// that the whole answer list is still to be laid.
LevelMapBuilder::LevelMapBuilder(std::shared_ptr<const LevelMapConfigInfos> infos,
                                 const std::vector<std::string>* remainWords, int shuffleCount,
                                 std::optional<LevelShuffleTuning> tuning)
    : configInfos(infos ? std::move(infos) : std::make_shared<LevelMapConfigInfos>()) {
    const LevelMapConfigInfos& ci = *configInfos;
    const LevelMapRow& row = ci.levelConfig;
    mRemainWords = remainWords ? *remainWords : ci.allWords;
    mRemainCount = static_cast<int>(mRemainWords.size());
    // Matched by text, so equal answers share the same flag. PlaceWords skips answers whose flag
    // is false.
    for (int i = 0; i < ci.wordsCount; ++i)
        mRemainFlags[static_cast<size_t>(i)] =
            std::find(mRemainWords.begin(), mRemainWords.end(), ci.allWords[static_cast<size_t>(i)]) !=
            mRemainWords.end();

    // Only the difference between 0 and 1 or more counts here: from the first shuffle on, a given
    // tuning adds free answers and multiplies the reverse rates.
    int t = std::clamp(shuffleCount, 0, 10);
    long long f = Bounded(row.FreeNum);
    long long multi = 1;
    if (t >= 1 && tuning) {
        multi = Bounded(tuning->ReverseMulti);
        f = Bounded(f + tuning->AddAnswerCount);
    }
    long long n = ci.wordsCount;
    mNotFreeStageContinuousWordCount = row.AnswerNum;
    // With 10 answers, FreeNum 4, ReverseRate 25 and FreeReverseRate 40, the line stage has 6
    // answers and 150 / 100 taken up gives 2 reversed; the free stage has 4, and 160 / 100 taken
    // down gives 1.
    mLineStageReverseWordCount = PercentCount(n - f, Bounded(row.ReverseRate), multi, true);
    mFreeStageReverseWordCount = PercentCount(f, Bounded(row.FreeReverseRate), multi, false);
    // The first place in the laying order that belongs to the free stage, 6 in the same example.
    // The clamp makes a FreeNum above the answer count free from place 0, and a negative one
    // leaves no free stage.
    mFreeStageBeginWordCount = static_cast<int>(std::clamp<long long>(n - f, 0, n));
}

// ---------------------------------------------------------------------------------------------
// Board state

void LevelMapBuilder::Reset(int width, int height, int shape) {
    isBad = false;
    mBadReason.clear();
    chessboardWidth = std::clamp(width, 0, kMaxWidth);
    chessboardHeight = std::clamp(height, 0, kMaxHeight);
    // -1 marks an empty slot; any other value is an index into mLetters.
    mBoard.fill(-1);
    mColumnsHeights.fill(0);
    // Both generators pass -1, so the shape is drawn anew on each reset. The upper end of Draw is
    // exclusive.
    mGraphicType = shape == -1 ? static_cast<GraphicType>(Draw(0, 5))
                               : static_cast<GraphicType>(std::clamp(shape, 0, static_cast<int>(GraphicType::Rect)));
    mBuildStage = BuildStage::Release;
    placedWords.clear();
    mNotFreeStageContinuousWords.clear();
    mFreeStageWords.clear();
    // Slots, words and the placed lists refer to letters and words by index, so they have to be
    // emptied together.
    mLetters.clear();
    mWords.clear();
}

// Null for an empty slot or a place outside the board. The pointer goes into mLetters and may
// dangle once another letter is laid, because the vector can move its elements.
const LevelMapBuilder_Letter* LevelMapBuilder::Letter(int column, int row) const {
    if (!InBoard(column, row)) return nullptr;
    int16_t s = SlotAt(column, row);
    return s < 0 ? nullptr : &mLetters[static_cast<size_t>(s)];
}

// Checked against the largest width rather than the present one; a column outside it has height 0.
int LevelMapBuilder::ColumnHeight(int column) const {
    return column >= 0 && column < kMaxWidth ? mColumnsHeights[static_cast<size_t>(column)] : 0;
}

// An empty board also gives 0, so the result alone does not tell whether column 0 holds letters.
int LevelMapBuilder::MinColumnIndex() const {
    for (int c = 0; c < chessboardWidth; ++c)
        if (mColumnsHeights[static_cast<size_t>(c)] > 0) return c;
    return 0;
}

// The counterpart from the right, again with 0 for an empty board.
int LevelMapBuilder::MaxColumnIndex() const {
    for (int c = chessboardWidth - 1; c >= 0; --c)
        if (mColumnsHeights[static_cast<size_t>(c)] > 0) return c;
    return 0;
}

void LevelMapBuilder::Fail(const std::string& reason) {
    // In a replay the first reason is kept and logged, later ones being mere consequences. In
    // random generation a failure is ordinary and only sets the flag that leads to the next
    // attempt.
    if (mReplaying && !isBad && mBadReason.empty()) {
        mBadReason = reason;
        Log::Error("LevelMapBuilder: bad layout of level " + std::to_string(configInfos->levelNumber) + ": " + reason);
    }
    isBad = true;
}

// Returns the index into mWords, not the answer number. Callers pass that index on instead of a
// pointer, since a later AddWord can move the words. An answer number out of range gives a word
// without letters.
int LevelMapBuilder::AddWord(int wordIndex, bool isReverse, LevelMapBuilder_WordStatus status) {
    LevelMapBuilder_Word w;
    if (wordIndex >= 0 && wordIndex < configInfos->wordsCount) w.word = configInfos->allWords16[static_cast<size_t>(wordIndex)];
    w.wordIndex = wordIndex;
    w.isReverse = isReverse;
    w.status = status;
    w.letters.reserve(w.word.size());
    mWords.push_back(std::move(w));
    return static_cast<int>(mWords.size()) - 1;
}

// Puts one letter of a word into an empty slot. Both refusals come before any change, and the
// column height is left to the caller, because the placing operations raise it by different
// amounts.
bool LevelMapBuilder::LayLetter(int word, int letterIndex, int column, int row) {
    if (!InBoard(column, row)) {
        Fail("letter outside the board at column " + std::to_string(column) + ", row " + std::to_string(row));
        return false;
    }
    if (SlotAt(column, row) >= 0) {
        Fail("letter over a laid letter at column " + std::to_string(column) + ", row " + std::to_string(row));
        return false;
    }
    LevelMapBuilder_Word& w = mWords[static_cast<size_t>(word)];
    LevelMapBuilder_Letter l;
    l.row = row;
    l.column = column;
    l.letter = w.word[static_cast<size_t>(letterIndex)];
    l.letterIndex = letterIndex;
    l.belongWord = word;
    // The letter is stored first, because the slot and the word both keep its index, which is the
    // last one after the push.
    mLetters.push_back(l);
    Slot(column, row) = static_cast<int16_t>(mLetters.size() - 1);
    w.letters.push_back(static_cast<int>(mLetters.size()) - 1);
    return true;
}

// Moves what stands in one slot to an empty one. Heights and word statuses are not touched; the
// caller brings them up to date.
bool LevelMapBuilder::MoveLetter(int fromColumn, int fromRow, int toColumn, int toRow) {
    if (!InBoard(fromColumn, fromRow) || !InBoard(toColumn, toRow)) {
        Fail("move outside the board to column " + std::to_string(toColumn) + ", row " + std::to_string(toRow));
        return false;
    }
    int16_t s = SlotAt(fromColumn, fromRow);
    // Nothing to move counts as success.
    if (s < 0) return true;
    if (SlotAt(toColumn, toRow) >= 0) {
        Fail("move over a laid letter at column " + std::to_string(toColumn) + ", row " + std::to_string(toRow));
        return false;
    }
    // A letter's place is held twice, in the board and in the letter itself, and the two must
    // change together.
    Slot(toColumn, toRow) = s;
    Slot(fromColumn, fromRow) = -1;
    mLetters[static_cast<size_t>(s)].column = toColumn;
    mLetters[static_cast<size_t>(s)].row = toRow;
    return true;
}

// Carries a column's letters from row 0 up to its first empty slot, and its height.
bool LevelMapBuilder::MoveColumn(int from, int to) {
    if (from == to) return true;
    if (from < 0 || from >= chessboardWidth) {
        Fail("column " + std::to_string(from) + " outside the board");
        return false;
    }
    if (to < 0 || to >= chessboardWidth) {
        // An empty column may be pushed past the edge; letters may not.
        if (mColumnsHeights[static_cast<size_t>(from)] == 0 && SlotAt(from, 0) < 0) return true;
        Fail("column " + std::to_string(from) + " pushed off the board");
        return false;
    }
    // The target column must already be empty, or the first letter fails, so callers move
    // neighbouring columns starting with the one furthest along the direction of the push.
    for (int r = 0; r < chessboardHeight && SlotAt(from, r) >= 0; ++r)
        if (!MoveLetter(from, r, to, r)) return false;
    // The target's height is overwritten, not added to, which again relies on the target having
    // been empty.
    mColumnsHeights[static_cast<size_t>(to)] = mColumnsHeights[static_cast<size_t>(from)];
    mColumnsHeights[static_cast<size_t>(from)] = 0;
    return true;
}

// Records how and where the word was laid. Later placements may move the letters, but these values
// stay, and ToLayoutString writes them out for a replay.
void LevelMapBuilder::FinishPlacement(int word, bool horizontal, int bottomRow, int leftColumn, LayoutMode mode) {
    LevelMapBuilder_Word& w = mWords[static_cast<size_t>(word)];
    w.isHorizontal = horizontal;
    w.placedBottomRow = bottomRow;
    w.placedLeftColumn = leftColumn;
    w.placedMode = mode;
    if (mReplaying && static_cast<int>(w.letters.size()) != w.Length()) Log::Error("cells.Count != word.Length");
}

// ---------------------------------------------------------------------------------------------
// Placing operations

namespace {
// The column of a horizontal word's letter i, in 64 bits: a layout's column may be any int.
int64_t LetterColumn(int leftColumn, int length, int i, bool reverse) {
    // For left column 2 and length 4 the letters 0 to 3 go to columns 2, 3, 4, 5, or to 5, 4, 3, 2
    // when reversed.
    return reverse ? int64_t(leftColumn) + length - 1 - i : int64_t(leftColumn) + i;
}
}  // namespace

// Each letter lands on top of its own column, so over heights 2, 0, 1 the letters stand in rows 2,
// 0, 1 and the word is not in one line. When a letter fails, those already laid stay, and the
// board is marked bad.
void LevelMapBuilder::PlaceWordHorizontalDrop(int word, int leftColumn) {
    const int n = mWords[static_cast<size_t>(word)].Length();
    const bool rev = mWords[static_cast<size_t>(word)].isReverse;
    for (int i = 0; i < n; ++i) {
        const int64_t wide = LetterColumn(leftColumn, n, i, rev);
        // Tested in 64 bits before the narrowing below, so that an extreme column from a layout
        // cannot wrap into the board.
        if (wide < 0 || wide >= chessboardWidth) {
            Fail("drop outside the board at column " + std::to_string(wide));
            break;
        }
        const int c = static_cast<int>(wide);
        int r = mColumnsHeights[static_cast<size_t>(c)];
        if (r >= chessboardHeight) {
            Fail("drop onto the full column " + std::to_string(c));
            break;
        }
        if (!LayLetter(word, i, c, r)) break;
        ++mColumnsHeights[static_cast<size_t>(c)];
    }
    // Row 0 is a mere filler: a replayed drop reads the column alone and takes the rows from the
    // heights.
    FinishPlacement(word, true, 0, leftColumn, LayoutMode::HorizontalDrop);
}

// Puts the word into one row: in each of its columns the letters from that row upwards move up by
// one, and the new letter takes the gap.
void LevelMapBuilder::PlaceWordHorizontalInsert(int word, int row, int leftColumn) {
    const int n = mWords[static_cast<size_t>(word)].Length();
    const bool rev = mWords[static_cast<size_t>(word)].isReverse;
    for (int i = 0; i < n; ++i) {
        const int64_t wide = LetterColumn(leftColumn, n, i, rev);
        if (wide < 0 || wide >= chessboardWidth) {
            if (mReplaying) Log::Error("PlaceWordHorizontalInsert error ,level is :" + std::to_string(configInfos->levelNumber));
            Fail("insert outside the board at column " + std::to_string(wide));
            break;
        }
        const int c = static_cast<int>(wide);
        int h = mColumnsHeights[static_cast<size_t>(c)];
        if (h >= chessboardHeight) {
            Fail("insert into the full column " + std::to_string(c));
            break;
        }
        // A row equal to the height puts the letter on top; a higher one would leave it above an
        // empty place.
        if (row < 0 || row > h) {
            Fail("insert at row " + std::to_string(row) + " above the height " + std::to_string(h) + " of column " +
                 std::to_string(c));
            break;
        }
        bool ok = true;
        // From the top down, so that each target slot has just been emptied. With height 3 and row
        // 1, row 2 goes to 3 and row 1 to 2; the new letter then takes row 1 and the height
        // becomes 4.
        for (int r = h - 1; r >= row && ok; --r) ok = MoveLetter(c, r, c, r + 1);
        if (!ok || !LayLetter(word, i, c, row)) break;
        ++mColumnsHeights[static_cast<size_t>(c)];
    }
    FinishPlacement(word, true, row, leftColumn, LayoutMode::HorizontalInsert);
}

// Puts the whole word into one column at bottomRow and lifts what stood from there upwards by the
// word's length. The checks come before the first move, so a refusal leaves the column as it was.
void LevelMapBuilder::PlaceWordVerticalInsert(int word, int bottomRow, int column) {
    const int n = mWords[static_cast<size_t>(word)].Length();
    const bool rev = mWords[static_cast<size_t>(word)].isReverse;
    if (column < 0 || column >= chessboardWidth) {
        Fail("vertical insert outside the board at column " + std::to_string(column));
    } else {
        int h = mColumnsHeights[static_cast<size_t>(column)];
        if (bottomRow < 0 || bottomRow > h) {
            Fail("vertical insert at row " + std::to_string(bottomRow) + " above the height " + std::to_string(h) +
                 " of column " + std::to_string(column));
        } else if (h + n > chessboardHeight) {
            Fail("vertical insert overfills column " + std::to_string(column));
        } else {
            bool ok = true;
            // Top letter first again, since for a short word the targets overlap the rows still to
            // be moved.
            for (int r = h - 1; r >= bottomRow && ok; --r) ok = MoveLetter(column, r, column, r + n);
            // For 3 letters at bottom row 1, the letters 0, 1, 2 go to rows 3, 2, 1, so the word
            // reads downwards; reversed they go to rows 1, 2, 3.
            for (int i = 0; i < n && ok; ++i) ok = LayLetter(word, i, column, rev ? bottomRow + i : bottomRow + n - 1 - i);
            if (ok) mColumnsHeights[static_cast<size_t>(column)] += n;
        }
    }
    FinishPlacement(word, false, bottomRow, column, LayoutMode::VerticalInsert);
}

// Frees a column by pushing it and the columns on one side of it outwards by one, then stands the
// word in it from row 0. Other than the inserts, this widens the filled part of the board and can
// tear a horizontal word apart.
void LevelMapBuilder::PlaceWordVerticalDivide(int word, int column, bool divideToLeft) {
    const int n = mWords[static_cast<size_t>(word)].Length();
    const bool rev = mWords[static_cast<size_t>(word)].isReverse;
    if (n > chessboardHeight) {
        if (mReplaying) Log::Error("isBad: a word is longer than the rows or the columns!");
        Fail("divided answer longer than the board is high");
        return;
    }
    if (column < 0 || column >= chessboardWidth) {
        Fail("divide outside the board at column " + std::to_string(column));
        return;
    }
    const int mn = MinColumnIndex();
    const int mx = MaxColumnIndex();
    // A division that would push letters off the board is refused: it would otherwise leave the
    // answer laid over the letters of the divided column.
    bool offBoard = false;
    if (divideToLeft) {
        // Looked at before anything moves. Empty columns do not count, so to the left the division
        // is refused just when column 0 holds letters, and to the right when the last column does.
        for (int c = mn; c <= column; ++c)
            if (mColumnsHeights[static_cast<size_t>(c)] > 0 && c - 1 < 0) offBoard = true;
    } else {
        for (int c = mx; c >= column; --c)
            if (mColumnsHeights[static_cast<size_t>(c)] > 0 && c + 1 >= chessboardWidth) offBoard = true;
    }
    if (offBoard) {
        Log::Error("The level at fault is: " + std::to_string(configInfos->levelNumber));
        Fail("divide pushes letters off the board at column " + std::to_string(column));
        return;
    }
    bool ok = true;
    if (divideToLeft) {
        // Outermost column first, so that each target has been vacated. With columns 2 to 4 filled
        // and a division of column 3, 2 goes to 1 and 3 to 2, and 4 stays.
        for (int c = mn; c <= column && ok; ++c) ok = MoveColumn(c, c - 1);
    } else {
        // In the same example to the right, 4 goes to 5 and 3 to 4, and 2 stays.
        for (int c = mx; c >= column && ok; --c) ok = MoveColumn(c, c + 1);
    }
    if (!ok) return;
    mColumnsHeights[static_cast<size_t>(column)] = 0;
    for (int i = 0; i < n && ok; ++i) ok = LayLetter(word, i, column, rev ? i : n - 1 - i);
    if (ok) mColumnsHeights[static_cast<size_t>(column)] = n;
    // The row argument carries the direction, 1 for left and 0 for right, which ParseSteps reads
    // back; the word itself starts at row 0.
    FinishPlacement(word, false, divideToLeft ? 1 : 0, column, LayoutMode::VerticalDivide);
}

// Applies the moves in their order. A place outside the board makes the layout bad, whereas an
// occupied target or an empty origin is logged and ends the moves, keeping those already made.
void LevelMapBuilder::ManualMove(const std::vector<LevelMapBuildManualMove>* moves) {
    if (!moves) return;
    for (const auto& m : *moves) {
        if (!InBoard(m.originColumn, m.originRow) || !InBoard(m.targetColumn, m.targetRow)) {
            Fail("manual move " + m.ToString() + " outside the board");
            return;
        }
        if (SlotAt(m.targetColumn, m.targetRow) >= 0) {
            Log::Error("ManualMove: target position already has cell!");
            break;
        }
        if (SlotAt(m.originColumn, m.originRow) < 0) {
            Log::Error("ManualMove: oringin position is empty!");
            break;
        }
        MoveLetter(m.originColumn, m.originRow, m.targetColumn, m.targetRow);
    }
    // Heights are recomputed also after a dropped move, so that they always match the letters.
    UpdateColumnHeights();
}

// The height is the first empty row, so a letter above a gap does not count; the replay finds such
// a gap with HasHoles.
void LevelMapBuilder::UpdateColumnHeights() {
    for (int c = 0; c < chessboardWidth; ++c) {
        for (int r = 0; r < chessboardHeight; ++r) {
            if (SlotAt(c, r) < 0) {
                mColumnsHeights[static_cast<size_t>(c)] = r;
                break;
            }
        }
    }
}

// Shifts the filled columns to column 0 and shrinks the board to the used width and height. The
// sizes are measured before the shift and set after it, because the moves are checked against the
// old board.
void LevelMapBuilder::RemoveLeftEmptyColumns() {
    const int mn = MinColumnIndex();
    const int count = ColumnsCount();
    int maxHeight = 0;
    for (int c = 0; c < chessboardWidth; ++c) maxHeight = std::max(maxHeight, mColumnsHeights[static_cast<size_t>(c)]);
    if (mn > 0) {
        const int mx = MaxColumnIndex();
        // Leftmost first, so that the target is free: with mn 2, column 2 goes to 0, 3 to 1, 4 to
        // 2.
        for (int c = mn; c <= mx; ++c)
            if (!MoveColumn(c, c - mn)) break;
    }
    chessboardWidth = std::min(count, chessboardWidth);
    chessboardHeight = std::min(maxHeight, chessboardHeight);
    // The shift makes the words' recorded left columns stale, so they are worked out again.
    if (mn > 0) UpdateWordsStatus();
}

// ---------------------------------------------------------------------------------------------
// Word status

void LevelMapBuilder::UpdateWordsStatus() {
    // Both lists are rebuilt from placedWords and so follow the laying order. An interrupted word
    // is in neither.
    mFreeStageWords.clear();
    mNotFreeStageContinuousWords.clear();
    for (int wi : placedWords) {
        LevelMapBuilder_Word& w = mWords[static_cast<size_t>(wi)];
        UpdateStatus(w);
        if (w.status == LevelMapBuilder_WordStatus::InFreeStage) mFreeStageWords.push_back(wi);
        else if (w.status == LevelMapBuilder_WordStatus::Continuous) mNotFreeStageContinuousWords.push_back(wi);
    }
}

// Works out where the word's letters stand now and whether they still form an unbroken line. An
// intact free-stage word keeps its status; an interrupted one whose letters line up again becomes
// Continuous, whichever stage it came from.
void LevelMapBuilder::UpdateStatus(LevelMapBuilder_Word& w) {
    const int k = static_cast<int>(w.letters.size());
    if (k == 0) return;
    auto letter = [&](int i) -> const LevelMapBuilder_Letter& { return mLetters[static_cast<size_t>(w.letters[static_cast<size_t>(i)])]; };
    // The sum 0 + 1 + ... + (k - 1). Four letters from column 2 must have the column sum 4 * 2 + 6
    // = 14, which is 2 + 3 + 4 + 5. The placing operations keep the letters' order along the word,
    // so a gap can only raise the sum.
    const long long expectedOffset = static_cast<long long>(k) * (k - 1) / 2;
    bool sameLine = true;
    long long sum = 0;
    if (w.isHorizontal) {
        w.continuousWordBottomRow = letter(0).row;
        // The leftmost letter is the last one in a reversed word and the first one otherwise.
        w.continuousWordLeftColumn = w.isReverse ? letter(k - 1).column : letter(0).column;
        for (int i = 0; i < k; ++i) {
            if (letter(i).row != w.continuousWordBottomRow) sameLine = false;
            sum += letter(i).column;
        }
        if (sameLine && sum == static_cast<long long>(k) * w.continuousWordLeftColumn + expectedOffset) {
            if (w.status == LevelMapBuilder_WordStatus::Interrupted) w.status = LevelMapBuilder_WordStatus::Continuous;
        } else {
            w.status = LevelMapBuilder_WordStatus::Interrupted;
        }
    } else {
        // Upright it is the other way round: the first letter of a reversed word is the lowest
        // one.
        w.continuousWordBottomRow = w.isReverse ? letter(0).row : letter(k - 1).row;
        w.continuousWordLeftColumn = letter(0).column;
        for (int i = 0; i < k; ++i) {
            if (letter(i).column != w.continuousWordLeftColumn) sameLine = false;
            sum += letter(i).row;
        }
        if (sameLine && sum == static_cast<long long>(k) * w.continuousWordBottomRow + expectedOffset) {
            if (w.status == LevelMapBuilder_WordStatus::Interrupted) w.status = LevelMapBuilder_WordStatus::Continuous;
        } else {
            w.status = LevelMapBuilder_WordStatus::Interrupted;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Replay

void LevelMapBuilder::GenerateByBuildSteps(const std::vector<LevelMapBuildStep>& steps,
                                           const std::vector<LevelMapBuildManualMove>* moves) {
    // Makes Fail keep and log its reason while the stored layout is replayed.
    mReplaying = true;
    // A replay takes the width from the level's row but the full possible height; the trimming at
    // the end brings it down to what is used.
    Reset(configInfos->levelConfig.MaxCols, kMaxHeight, -1);
    ParseSteps(steps);
    if (!isBad && moves) {
        // The whole list is checked before the first move is applied, so a malformed move leaves
        // the letters where the steps put them.
        for (const auto& m : *moves) {
            if (!m.valid) Fail("malformed manual move " + m.ToString());
        }
    }
    if (!isBad) ManualMove(moves);
    // Checked after the manual moves, since these can take a letter out from under others.
    if (!isBad && HasHoles()) Fail("a letter stands above an empty place");
    if (!isBad) EveryAnswerLaidOnce();
    // Runs for a bad layout too; isBad, not the board's size, tells whether the result may be
    // used.
    RemoveLeftEmptyColumns();
    mReplaying = false;
}

bool LevelMapBuilder::GenerateByLayout(std::string_view layout) {
    auto parts = engine::Split(layout, kLayoutSeparator);
    // The separator must be there even without manual moves, as ToLayoutString writes it. A text
    // of another form returns before the reset, so the board and isBad keep their earlier values.
    if (parts.size() != 2) return false;
    auto steps = LevelMapBuildStep::StringToList(parts[0]);
    auto moves = LevelMapBuildManualMove::StringToList(parts[1]);
    GenerateByBuildSteps(steps, &moves);
    return !isBad;
}

// Lays the answers in the order of the steps, which matters because each step's row and column
// refer to the board the earlier ones left. Rows and columns are checked by the placing operations
// themselves.
void LevelMapBuilder::ParseSteps(const std::vector<LevelMapBuildStep>& steps) {
    for (const auto& step : steps) {
        if (!step.valid) {
            Fail("malformed build step");
            return;
        }
        if (step.wordIndex < 0 || step.wordIndex >= configInfos->wordsCount) {
            Fail("build step " + step.ToString() + " names no answer");
            return;
        }
        if (step.placedMode < 0 || step.placedMode > static_cast<int>(LayoutMode::VerticalDivide)) {
            Fail("build step " + step.ToString() + " has no placing mode");
            return;
        }
        // The text does not tell the stages apart, so a replayed word starts as a free-stage word.
        int w = AddWord(step.wordIndex, step.isReverse, LevelMapBuilder_WordStatus::InFreeStage);
        switch (static_cast<LayoutMode>(step.placedMode)) {
            case LayoutMode::HorizontalDrop: PlaceWordHorizontalDrop(w, step.placedMinColumn); break;
            case LayoutMode::HorizontalInsert: PlaceWordHorizontalInsert(w, step.placedMinRow, step.placedMinColumn); break;
            case LayoutMode::VerticalInsert: PlaceWordVerticalInsert(w, step.placedMinRow, step.placedMinColumn); break;
            // For a divide the row field is the direction, 1 meaning to the left.
            case LayoutMode::VerticalDivide: PlaceWordVerticalDivide(w, step.placedMinColumn, step.placedMinRow == 1); break;
        }
        AddPlacedWord(w);
        if (isBad) return;
    }
    UpdateWordsStatus();
}

bool LevelMapBuilder::EveryAnswerLaidOnce() {
    std::array<int, LevelMapConfigInfos::kMaxAnswers> laid{};
    // Indexing by answer number relies on ParseSteps having refused numbers outside the list.
    for (int wi : placedWords) ++laid[static_cast<size_t>(mWords[static_cast<size_t>(wi)].wordIndex)];
    for (int i = 0; i < configInfos->wordsCount; ++i) {
        // 0 means that the answer is missing, 2 or more that several steps lay it.
        if (laid[static_cast<size_t>(i)] != 1) {
            Fail("answer " + std::to_string(i) + " is laid " + std::to_string(laid[static_cast<size_t>(i)]) + " times");
            return false;
        }
    }
    return true;
}

// Goes up each column and reports a letter met after an empty slot.
bool LevelMapBuilder::HasHoles() const {
    for (int c = 0; c < chessboardWidth; ++c) {
        bool gap = false;
        for (int r = 0; r < chessboardHeight; ++r) {
            if (SlotAt(c, r) < 0) gap = true;
            else if (gap) return true;
        }
    }
    return false;
}

std::vector<std::string> LevelMapBuilder::GridRows() const {
    std::vector<std::string> rows;
    // The highest row comes first, so the lines read as the board looks, with '.' for an empty
    // slot.
    for (int r = chessboardHeight - 1; r >= 0; --r) {
        std::u16string line;
        for (int c = 0; c < chessboardWidth; ++c) {
            const LevelMapBuilder_Letter* l = Letter(c, r);
            line += l ? l->letter : u'.';
        }
        rows.push_back(wordtext::ToUtf8(line));
    }
    return rows;
}

std::string LevelMapBuilder::ToLayoutString() const {
    std::vector<LevelMapBuildStep> steps;
    steps.reserve(placedWords.size());
    // Uses the values recorded at laying time in laying order, so replaying the steps makes the
    // same placements.
    for (int wi : placedWords) steps.emplace_back(mWords[static_cast<size_t>(wi)], mWords[static_cast<size_t>(wi)].placedMode);
    // The part for manual moves stays empty: moves applied during a replay are not written.
    return LevelMapBuildStep::ListToString(steps) + kLayoutSeparator;
}

// ---------------------------------------------------------------------------------------------
// Random generation

void LevelMapBuilder::GenerateRandomMap(int width, int height, int shape) {
    (void)shape;
    mReplaying = false;
    // Each attempt starts from an empty board with a new order, new reversals and a new shape, and
    // the first one without a failure is kept.
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        Reset(width, height, -1);
        // The words are made after the reset, which clears mWords.
        PlaceWords(GenerateWordsToPlace());
        if (!isBad) {
            mAttempts = attempt + 1;
            RemoveLeftEmptyColumns();
            return;
        }
    }
    mAttempts = kMaxAttempts;
    Log::Error("The column limit is too small to build the map: " + std::to_string(configInfos->levelNumber));
    // The last failed attempt remains as the board with isBad still set, so a caller has to look
    // at isBad.
    RemoveLeftEmptyColumns();
}

// Gives the answer numbers in the order in which they are laid: longer answers tend to come first,
// while they find room more easily, and answer 0 has a fixed place.
std::vector<int> LevelMapBuilder::GetWordPlaceSequence() {
    const LevelMapConfigInfos& ci = *configInfos;
    const int n = ci.wordsCount;
    std::vector<int> sorted;
    sorted.reserve(static_cast<size_t>(std::max(0, n - 1)));
    for (int i = 1; i < n; ++i) sorted.push_back(i);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return ci.allWords16[static_cast<size_t>(a)].size() < ci.allWords16[static_cast<size_t>(b)].size();
    });
    // Answer 0 takes the last place before the free stage. With 5 answers and the free stage from
    // place 3 it stands at place 2, and the others fill 0, 1, 3 and 4.
    const int keyPlace = std::max(mFreeStageBeginWordCount - 1, 0);
    std::vector<int> sequence(static_cast<size_t>(n), 0);
    for (int p = 0; p < n; ++p) {
        if (p == keyPlace || sorted.empty()) {
            sequence[static_cast<size_t>(p)] = 0;
            continue;
        }
        int count = static_cast<int>(sorted.size());
        // Chooses between the two longest answers left, which sit at the end of the sorted list:
        // of lengths 3, 4, 5, 6 the first draw takes 5 or 6. With one left the range is 0 to 1 and
        // gives index 0.
        int j = Draw(std::max(0, count - 2), count);
        int idx = sorted[static_cast<size_t>(j)];
        sorted.erase(sorted.begin() + j);
        auto first = std::find(ci.allWords.begin(), ci.allWords.end(), ci.allWords[static_cast<size_t>(idx)]);
        sequence[static_cast<size_t>(p)] = static_cast<int>(first - ci.allWords.begin());
    }
    return sequence;
}

// Marks, by answer number, which answers are laid reversed. The two stages are drawn separately
// with the counts from the constructor, and a wordsReverseInfo of 1 keeps an answer out.
std::array<bool, LevelMapConfigInfos::kMaxAnswers> LevelMapBuilder::GetReverseWordsIndexes(
    const std::vector<int>& sequence) {
    const LevelMapConfigInfos& ci = *configInfos;
    std::array<bool, LevelMapConfigInfos::kMaxAnswers> reversed{};
    auto flag = [&](int i) { return ci.wordsReverseInfo[static_cast<size_t>(i)]; };
    // Answer 0 is not drawn: it is reversed unless its flag is 1, and it comes on top of the
    // counts.
    if (ci.wordsCount > 0 && flag(0) != 1) reversed[0] = true;
    std::vector<int> line, free;
    for (size_t p = 0; p < sequence.size(); ++p) {
        int idx = sequence[p];
        if (idx == 0 || flag(idx) == 1) continue;
        (static_cast<int>(p) < mFreeStageBeginWordCount ? line : free).push_back(idx);
    }
    auto drawWithout = [&](std::vector<int>& candidates, int count) {
        if (count <= 0) return;
        // With no more candidates than wanted, the whole list is taken and no random number is
        // used.
        if (static_cast<int>(candidates.size()) <= count) {
            for (int idx : candidates) reversed[static_cast<size_t>(idx)] = true;
            return;
        }
        for (int k = 0; k < count; ++k) {
            int j = Draw(0, static_cast<int>(candidates.size()));
            reversed[static_cast<size_t>(candidates[static_cast<size_t>(j)])] = true;
            // A drawn answer leaves the list, so that count draws give count different answers.
            candidates.erase(candidates.begin() + j);
        }
    };
    drawWithout(line, mLineStageReverseWordCount);
    drawWithout(free, mFreeStageReverseWordCount);
    return reversed;
}

// Makes a word for each place of the sequence and returns the mWords indexes in laying order.
// Answers the player has already found are included and are skipped in PlaceWords.
std::vector<int> LevelMapBuilder::GenerateWordsToPlace() {
    std::vector<int> sequence = GetWordPlaceSequence();
    auto reversed = GetReverseWordsIndexes(sequence);
    std::vector<int> words;
    words.reserve(sequence.size());
    for (size_t p = 0; p < sequence.size(); ++p) {
        int idx = sequence[p];
        words.push_back(AddWord(idx, reversed[static_cast<size_t>(idx)],
                                static_cast<int>(p) < mFreeStageBeginWordCount ? LevelMapBuilder_WordStatus::Continuous
                                                                               : LevelMapBuilder_WordStatus::InFreeStage));
    }
    return words;
}

void LevelMapBuilder::PlaceWords(const std::vector<int>& words) {
    const int n = configInfos->wordsCount;
    int laid = 0;
    for (int wi : words) {
        if (!mRemainFlags[static_cast<size_t>(mWords[static_cast<size_t>(wi)].wordIndex)]) continue;
        // Found answers count as laid before the rest. With 10 answers, 6 remaining and the free
        // stage from place 6, the first word gets place 4, so two words are laid in the line stage
        // and four in the free stage.
        int p = laid + (n - mRemainCount);
        // Places 0 and 1 are the release stage, and the following ones up to the free stage are
        // the line stage.
        if (p < mFreeStageBeginWordCount) mBuildStage = p > 1 ? BuildStage::Line : BuildStage::Release;
        else mBuildStage = BuildStage::Free;
        // The mode is chosen after the stage is set, because GetWordPlaceMode reads it together
        // with the board as it is now.
        PlaceWord(wi, GetWordPlaceMode(mWords[static_cast<size_t>(wi)].Length()));
        if (isBad) return;
        ++laid;
    }
}

// Turns the board's shape into the side the next word is drawn to. Concave picks a side anew on
// each call, so successive words pile up at both ends; Rect counts as Middle.
GraphicType LevelMapBuilder::GetGraphic() {
    switch (mGraphicType) {
        case GraphicType::Rect: return GraphicType::Middle;
        case GraphicType::Concave: return Draw(0, 2) == 0 ? GraphicType::Right : GraphicType::Left;
        default: return mGraphicType;
    }
}

// Looks for n neighbouring columns that each have room for one more letter; a full column breaks
// the run. With board height 8 and heights 3, 8, 2, 2 a word of 2 fits and one of 3 does not.
bool LevelMapBuilder::CanHorizontalInsert(int n) const {
    int run = 0;
    for (int c = 0; c < chessboardWidth; ++c) {
        run = mColumnsHeights[static_cast<size_t>(c)] < chessboardHeight ? run + 1 : 0;
        if (run >= n) return true;
    }
    return false;
}

bool LevelMapBuilder::CanVerticalInsert(int n) const {
    // One column with n free rows is enough, wherever the word is put into it.
    for (int c = 0; c < chessboardWidth; ++c)
        if (mColumnsHeights[static_cast<size_t>(c)] + n <= chessboardHeight) return true;
    return false;
}

// Intact vertical words minus intact horizontal ones. The line stage uses it to lay the next word
// across those that prevail.
int LevelMapBuilder::GetNotFreeStageVerticalContinuousOutNumber() const {
    int balance = 0;
    for (int wi : mNotFreeStageContinuousWords) balance += mWords[static_cast<size_t>(wi)].isHorizontal ? -1 : 1;
    return balance;
}

// Chooses how the next word is laid from the stage, its length and the room left. A mode does not
// promise a place: the position is sought afterwards and may fail, which spoils the attempt.
LayoutMode LevelMapBuilder::GetWordPlaceMode(int n) {
    const int W = chessboardWidth;
    const bool nothingLaid = placedWords.empty();
    switch (mBuildStage) {
        case BuildStage::Release: {
            if (nothingLaid) return n > W ? LayoutMode::VerticalInsert : LayoutMode::HorizontalDrop;
            // While columns are free, the second word mostly divides the board; once the width is
            // used up it is inserted instead.
            if (ColumnsCount() < W)
                return LevelMapRandom::Chance(4, 5) ? LayoutMode::VerticalDivide : LayoutMode::VerticalInsert;
            return n > W ? LayoutMode::VerticalInsert : LayoutMode::HorizontalInsert;
        }
        case BuildStage::Line: {
            const int balance = GetNotFreeStageVerticalContinuousOutNumber();
            const bool narrower = ColumnsCount() < W;
            // Vertical words prevail, so a horizontal one is preferred, as it can cut through
            // them.
            if (balance >= 1) {
                if (CanHorizontalInsert(n)) return LayoutMode::HorizontalInsert;
                return narrower ? LayoutMode::VerticalDivide : LayoutMode::VerticalInsert;
            }
            // The opposite case: an upright word can split a horizontal one. With a balance of 0
            // the choice is left to chance.
            if (balance <= -1 && CanVerticalInsert(n))
                return narrower ? LayoutMode::VerticalDivide : LayoutMode::VerticalInsert;
            if (LevelMapRandom::Chance(1, 2)) return LayoutMode::VerticalInsert;
            return CanHorizontalInsert(n) ? LayoutMode::HorizontalInsert : LayoutMode::VerticalInsert;
        }
        case BuildStage::Free: {
            // Also needed in the free stage, which may lay the first word of a board when few
            // answers remain.
            if (nothingLaid) return n > W ? LayoutMode::VerticalInsert : LayoutMode::HorizontalDrop;
            if (n > FreeStageHorizontalInsertMaxLength) return LayoutMode::VerticalInsert;
            if (LevelMapRandom::Chance(2, 3)) return LayoutMode::VerticalInsert;
            return CanHorizontalInsert(n) ? LayoutMode::HorizontalInsert : LayoutMode::VerticalInsert;
        }
    }
    return LayoutMode::VerticalInsert;
}

void LevelMapBuilder::PlaceWord(int word, LayoutMode mode) {
    const int n = mWords[static_cast<size_t>(word)].Length();
    const int W = chessboardWidth;
    switch (mode) {
        case LayoutMode::HorizontalDrop: {
            int diff = W - n;
            // Centres the word: width 8 and length 5 give 3 / 2 = 1. The second form rounds down
            // for negative differences too, so -3 gives -2.
            PlaceWordHorizontalDrop(word, diff >= 0 ? diff / 2 : (diff - 1) / 2);
            break;
        }
        case LayoutMode::HorizontalInsert: {
            Candidate at = GetHorizontalInsertPosition(n);
            PlaceWordHorizontalInsert(word, at.row, at.left);
            break;
        }
        case LayoutMode::VerticalInsert: {
            auto at = GetVerticalInsertPosition(n);
            // Fail has already been called, so the word is simply left without letters.
            if (!at) return;
            // The position is a pair of column and row, while the placing operation takes the row
            // first.
            PlaceWordVerticalInsert(word, at->second, at->first);
            break;
        }
        case LayoutMode::VerticalDivide: {
            int c = GetDivideColumn(n);
            // To the left only if column 0 is free, and not when the column lies in the right half
            // with room at the right edge. With width 8, a filled range of 1 to 6 and column 5 the
            // push goes right; with column 3 it goes left.
            bool toLeft = MinColumnIndex() > 0 && !(c > W / 2 && MaxColumnIndex() < W - 1);
            PlaceWordVerticalDivide(word, c, toLeft);
            break;
        }
    }
    if (!isBad) {
        AddPlacedWord(word);
        // Laying this word may have moved letters of earlier ones, so the statuses of the whole
        // list are worked out again before the next choice.
        UpdateWordsStatus();
    }
}

const LevelMapBuilder_Word* LevelMapBuilder::FirstContinuousHorizontal() const {
    // Below the configured number of intact words none is offered, so those still standing are not
    // cut on purpose.
    if (static_cast<int>(mNotFreeStageContinuousWords.size()) < mNotFreeStageContinuousWordCount) return nullptr;
    for (int wi : mNotFreeStageContinuousWords)
        if (mWords[static_cast<size_t>(wi)].isHorizontal) return &mWords[static_cast<size_t>(wi)];
    return nullptr;
}

// First collects the places where a horizontal word of n letters can rest, then narrows them by
// stage, and lastly lets the shape choose. Free-stage words avoid cutting upright free-stage
// words, while earlier stages seek to cut an intact upright word.
LevelMapBuilder::Candidate LevelMapBuilder::GetHorizontalInsertPosition(int n) {
    const int W = chessboardWidth;
    const int H = chessboardHeight;
    const int mn = MinColumnIndex();
    const int mx = MaxColumnIndex();
    std::vector<Run> runs;
    for (int r = 1; r < H; ++r) {
        bool found = false;
        int start = -1;
        for (int c = mn; c <= mx; ++c) {
            int h = mColumnsHeights[static_cast<size_t>(c)];
            // The letter needs a filled column up to row r beneath it, and the column needs room
            // for one more.
            bool q = h >= r && h < H;
            if (q && start < 0) start = c;
            // A run ends before a column that does not qualify, or at the last column itself. With
            // heights 2, 3, 0, 1 and n 2, row 1 gives the run 0 to 1, and column 3 alone is too
            // short.
            if ((!q || c == mx) && start >= 0) {
                int end = q ? c : c - 1;
                if (end - start + 1 >= n) {
                    runs.push_back({start, r, end});
                    found = true;
                }
                start = -1;
            }
        }
        // A higher row can only have fewer qualifying columns, so the search ends at the first row
        // without a run.
        if (!found) break;
    }
    // No row carries the word, so it goes to row 0, starting as far left as still reaches under
    // the first filled column, or at column 0.
    if (runs.empty()) runs.push_back({std::max(0, mn - n + 1), 0, std::min(W - 1, mx)});

    std::vector<Candidate> candidates;
    if (mBuildStage == BuildStage::Free) {
        // A copy is narrowed here, so that the whole runs are still there for the fallback below.
        for (Run run : runs) {
            bool dropped = false;
            for (int wi : mFreeStageWords) {
                const LevelMapBuilder_Word& fw = mWords[static_cast<size_t>(wi)];
                // Inserting at a row above the word's lowest and up to its top would split it; at
                // its lowest row the word is lifted whole.
                if (fw.isHorizontal || !(fw.continuousWordBottomRow < run.r && run.r <= fw.continuousWordTopRow()))
                    continue;
                int c = fw.continuousWordLeftColumn;
                // Keeps the larger usable part clear of column c: left of it if n columns fit
                // there, else right of it, else the run is dropped. With n 3, run 0 to 7 and c 4
                // the run becomes 0 to 3.
                if (c >= run.x + n) run.z = std::min(c - 1, run.z);
                else if (run.z - n < c) {
                    dropped = true;
                    break;
                } else run.x = std::max(c + 1, run.x);
            }
            // The end is exclusive, so run 0 to 3 with n 3 gives left column 0 or 1.
            if (!dropped) candidates.push_back({Draw(run.x, run.z - n + 2), run.r});
        }
    } else if (static_cast<int>(mNotFreeStageContinuousWords.size()) >= mNotFreeStageContinuousWordCount) {
        for (int wi : mNotFreeStageContinuousWords) {
            const LevelMapBuilder_Word& vw = mWords[static_cast<size_t>(wi)];
            if (vw.isHorizontal) continue;
            int c = vw.continuousWordLeftColumn;
            for (const Run& run : runs) {
                // The left column is drawn so that the word covers column c and stays in the run.
                // Run 1 to 6, c 3 and n 4 give 1 to 3. The row lies above the upright word's
                // lowest, so that word is split.
                if (vw.continuousWordBottomRow < run.r && run.r <= vw.continuousWordTopRow() && run.x <= c && c <= run.z)
                    candidates.push_back({Draw(std::max(run.x, c - n + 1), std::min(c, run.z - n + 1) + 1), run.r});
            }
        }
    }
    // Nothing met the stage's wish: the start of each run is taken, whatever it cuts.
    if (candidates.empty())
        for (const Run& run : runs) candidates.push_back({run.x, run.r});

    switch (GetGraphic()) {
        case GraphicType::Right: {
            size_t best = 0;
            // On equal columns the earlier candidate stays.
            for (size_t i = 1; i < candidates.size(); ++i)
                if (candidates[i].left > candidates[best].left) best = i;
            return candidates[best];
        }
        case GraphicType::Left: {
            size_t best = 0;
            for (size_t i = 1; i < candidates.size(); ++i)
                if (candidates[i].left < candidates[best].left) best = i;
            return candidates[best];
        }
        default: return candidates[static_cast<size_t>(Draw(0, static_cast<int>(candidates.size())))];
    }
}

// Returns column and bottom row for an upright word of n letters, or nothing after a Fail. Before
// the free stage it tries to split an intact horizontal word; otherwise, or if no column of that
// word has room, it takes a fitting column near the side the shape asks for.
std::optional<std::pair<int, int>> LevelMapBuilder::GetVerticalInsertPosition(int n) {
    const int W = chessboardWidth;
    const int H = chessboardHeight;
    auto fits = [&](int c) { return c >= 0 && c < W && mColumnsHeights[static_cast<size_t>(c)] + n <= H; };
    if (mBuildStage != BuildStage::Free) {
        if (const LevelMapBuilder_Word* hw = FirstContinuousHorizontal()) {
            const int r = hw->continuousWordBottomRow;
            const int L = hw->continuousWordLeftColumn;
            const int R = hw->continuousWordRightColumn();
            // The new word covers row r and pushes the old letter up from there, which breaks the
            // horizontal word. With r 2, n 3 and height 10 the bottom row is 0, 1 or 2.
            const int bottom = Draw(std::max(0, r - n + 1), std::min(H - n + 1, r) + 1);
            switch (GetGraphic()) {
                case GraphicType::Right:
                    // Starts near the right end of the horizontal word and goes left until a
                    // column has room.
                    for (int c = Draw(R, R - 3); c >= L; --c)
                        if (fits(c)) return std::make_pair(c, bottom);
                    break;
                case GraphicType::Left:
                    for (int c = Draw(L, L + 3); c <= R; ++c)
                        if (fits(c)) return std::make_pair(c, bottom);
                    break;
                default: {
                    // middle, middle + 1, middle - 1, middle + 2, ...: a right column is tried before
                    // its left partner, so the last one (R for an even length) is not skipped.
                    const int mid = (L + R) / 2;
                    if (fits(mid)) return std::make_pair(mid, bottom);
                    // For L 2 and R 5 the middle is 3 and the order is 3, 4, 2, 5. The loop ends
                    // once the left partner falls before L, by which time the right side has been
                    // tried to its end.
                    for (int d = 1;; ++d) {
                        if (mid + d <= R && fits(mid + d)) return std::make_pair(mid + d, bottom);
                        if (mid - d < L) break;
                        if (fits(mid - d)) return std::make_pair(mid - d, bottom);
                    }
                    break;
                }
            }
        }
    }
    const int mn = MinColumnIndex();
    const int mx = MaxColumnIndex();
    // The row is drawn below the column's height, so in a filled column the word goes under at
    // least the top letter instead of onto it.
    auto result = [&](int c) { return std::make_pair(c, Draw(0, mColumnsHeights[static_cast<size_t>(c)])); };
    switch (GetGraphic()) {
        case GraphicType::Right:
            // Starts one column beyond the filled part, so that the board grows to its full width
            // first, and then goes inwards; the left shape does the same from the other end.
            for (int c = std::min(W - 1, mx + 1); c >= 0; --c)
                if (fits(c)) return result(c);
            break;
        case GraphicType::Left:
            for (int c = std::max(0, mn - 1); c < W; ++c)
                if (fits(c)) return result(c);
            break;
        default: {
            const int mid = std::max((mn + mx) / 2, 0);
            // Goes outwards from the middle, right before left, until both sides have left the
            // board.
            for (int d = 0; mid + d < W || mid - d >= 0; ++d) {
                if (mid + d < W && fits(mid + d)) return result(mid + d);
                if (d > 0 && mid - d >= 0 && fits(mid - d)) return result(mid - d);
            }
            break;
        }
    }
    Fail("no column fits a vertical answer of " + std::to_string(n) + " letters");
    return std::nullopt;
}

// Picks the column a divide pushes aside, by the shape and, if one is offered, by the ends of an
// intact horizontal word.
int LevelMapBuilder::GetDivideColumn(int n) {
    const LevelMapBuilder_Word* hw = FirstContinuousHorizontal();
    const int mn = MinColumnIndex();
    const int mx = MaxColumnIndex();
    const int mid = (mn + mx) / 2;
    switch (GetGraphic()) {
        // Without such a word, answers of 5 letters or more stay in the right half: filled columns
        // 1 to 6 give 4 to 6, shorter ones 1 to 6. The left shape mirrors this with 1 to 2 for
        // long answers.
        case GraphicType::Right: return hw ? hw->continuousWordRightColumn() : Draw(n < 5 ? mn : mid + 1, mx + 1);
        case GraphicType::Left: return hw ? hw->continuousWordLeftColumn : Draw(mn, n <= 4 ? mx + 1 : mid);
        default: {
            // The bounds leave out the outer columns: a range of 1 to 6 gives 2 to 4.
            const int lo = (hw ? hw->continuousWordLeftColumn : mn) + 1;
            const int hi = (hw ? hw->continuousWordRightColumn() : mx) - 2;
            int best = 0;
            int bestDiff = -1;
            for (int c = std::max(lo, 0); c <= hi && c < chessboardWidth; ++c) {
                // The column whose height is nearest to n wins, the leftmost on a tie. Heights 3,
                // 5, 4 in columns 2 to 4 with n 4 give column 4. An empty range leaves column 0.
                int d = std::abs(mColumnsHeights[static_cast<size_t>(c)] - n);
                if (bestDiff < 0 || d < bestDiff) {
                    best = c;
                    bestDiff = d;
                }
            }
            return best;
        }
    }
}

}  // namespace lexora
