// Turns a level's answers into a letter grid: replays a stored layout (build steps, then manual
// moves) or lays the answers at random, then trims the board to the columns in use.
// Every write is bounds-checked: a step or move that would leave the board, leave a hole or land on
// a laid letter makes the build bad (isBad) instead of touching anything outside the grid.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word/LevelMapBuildManualMove.h"
#include "word/LevelMapBuildStep.h"
#include "word/LevelMapConfigInfos.h"

namespace lexora {

enum class GraphicType { Left = 0, Middle = 1, Right = 2, Concave = 3, Rect = 4, Max = 5 };
enum class BuildStage { Release = 0, Line = 1, Free = 2 };
enum class LevelMapBuilder_WordStatus { InFreeStage = 0, Continuous = 1, Interrupted = 2 };

// One letter on the board; row and column are kept equal to its slot.
struct LevelMapBuilder_Letter {
    int row = 0;
    int column = 0;
    char16_t letter = 0;
    int letterIndex = 0;
    int belongWord = -1;  // index of its word in the builder's word store
};

// One answer being laid.
class LevelMapBuilder_Word {
public:
    std::u16string word;
    int wordIndex = 0;
    bool isReverse = false;
    bool isHorizontal = false;
    int placedBottomRow = 0;  // for a divide: 1 = divided to the left, 0 = to the right
    int placedLeftColumn = 0;
    LayoutMode placedMode = LayoutMode::HorizontalDrop;
    std::vector<int> letters;  // indexes into the builder's letter store, in letter order
    LevelMapBuilder_WordStatus status = LevelMapBuilder_WordStatus::InFreeStage;
    int continuousWordLeftColumn = 0;
    int continuousWordBottomRow = 0;

    int Length() const { return static_cast<int>(word.size()); }
    int continuousWordRightColumn() const {
        return isHorizontal ? continuousWordLeftColumn + Length() - 1 : continuousWordLeftColumn;
    }
    int continuousWordTopRow() const {
        return isHorizontal ? continuousWordBottomRow : continuousWordBottomRow + Length() - 1;
    }
};

// The tuning row used for a board laid after manual shuffles.
struct LevelShuffleTuning {
    int ReverseMulti = 1;
    int AddAnswerCount = 0;
};

class LevelMapBuilder {
public:
    static constexpr int kMaxWidth = 10;
    static constexpr int kMaxHeight = 13;
    static constexpr int kMaxAttempts = 301;
    static constexpr int ReleaseStageWordsCount = 2;
    static constexpr int RowColumnMaxDifference = 3;
    static constexpr int FreeStageHorizontalInsertMaxLength = 4;
    // Splits a layout text into its build steps and its manual moves.
    static constexpr char kLayoutSeparator = '&';

    // remainWords: the answers still to lay (null = all). tuning: the shuffle row found for the
    // shuffle count (used only when the count is 1 or more).
    LevelMapBuilder(std::shared_ptr<const LevelMapConfigInfos> infos, const std::vector<std::string>* remainWords,
                    int shuffleCount, std::optional<LevelShuffleTuning> tuning = std::nullopt);

    // Replays a layout on a board MaxCols wide and 13 high. A malformed layout leaves isBad set
    // and says why in BadReason().
    void GenerateByBuildSteps(const std::vector<LevelMapBuildStep>& steps,
                              const std::vector<LevelMapBuildManualMove>* moves);
    // Replays a layout text, "steps&moves"; true when it replayed well. False leaves the board as it was
    // when the text is not two parts (isBad unset), else isBad set with BadReason().
    bool GenerateByLayout(std::string_view layout);
    // Lays the remaining answers at random: up to 301 attempts; the shape argument is not used.
    void GenerateRandomMap(int width, int height, int shape);
    // shape -1 draws a shape from 0 to 4.
    void Reset(int width, int height, int shape);

    // Makes a word record of an answer (for tests and the replay); returns its index in the store.
    int AddWord(int wordIndex, bool isReverse, LevelMapBuilder_WordStatus status);
    void PlaceWordHorizontalDrop(int word, int leftColumn);
    void PlaceWordHorizontalInsert(int word, int row, int leftColumn);
    void PlaceWordVerticalInsert(int word, int bottomRow, int column);
    void PlaceWordVerticalDivide(int word, int column, bool divideToLeft);
    void ManualMove(const std::vector<LevelMapBuildManualMove>* moves);
    void UpdateWordsStatus();
    void UpdateColumnHeights();
    void RemoveLeftEmptyColumns();
    // Appends a laid word to placedWords (the replay and the generator do this after laying).
    void AddPlacedWord(int word) { placedWords.push_back(word); }

    // The letter in a slot of the board (within chessboardWidth x chessboardHeight), or null.
    const LevelMapBuilder_Letter* Letter(int column, int row) const;
    const LevelMapBuilder_Word& Word(int word) const { return mWords[static_cast<size_t>(word)]; }
    int ColumnHeight(int column) const;
    int MinColumnIndex() const;
    int MaxColumnIndex() const;
    int ColumnsCount() const { return MaxColumnIndex() - MinColumnIndex() + 1; }
    int LetterCount() const { return static_cast<int>(mLetters.size()); }

    // The board as text, top row first, one row a line, "." for an empty place.
    std::vector<std::string> GridRows() const;
    // The layout that replays the laid words: steps in laying order, "&", no moves.
    std::string ToLayoutString() const;

    const std::string& BadReason() const { return mBadReason; }
    // Attempts the last GenerateRandomMap used (1 to 301).
    int Attempts() const { return mAttempts; }
    GraphicType Graphic() const { return mGraphicType; }
    BuildStage Stage() const { return mBuildStage; }
    int NotFreeStageContinuousWordCount() const { return mNotFreeStageContinuousWordCount; }
    int LineStageReverseWordCount() const { return mLineStageReverseWordCount; }
    int FreeStageReverseWordCount() const { return mFreeStageReverseWordCount; }
    int FreeStageBeginWordCount() const { return mFreeStageBeginWordCount; }
    const LevelMapConfigInfos& ConfigInfos() const { return *configInfos; }

    // Generation steps, public so that their rules can be checked one by one.
    std::vector<int> GetWordPlaceSequence();
    std::array<bool, LevelMapConfigInfos::kMaxAnswers> GetReverseWordsIndexes(const std::vector<int>& sequence);
    // (column, bottom row) for a vertical answer of n letters; nothing (and isBad) when no column fits.
    std::optional<std::pair<int, int>> GetVerticalInsertPosition(int n);

    bool isBad = false;
    int chessboardWidth = 0;
    int chessboardHeight = 0;
    std::vector<int> placedWords;
    std::vector<int> mNotFreeStageContinuousWords;
    std::vector<int> mFreeStageWords;

private:
    struct Run {
        int x, r, z;
    };
    struct Candidate {
        int left, row;
    };

    int16_t& Slot(int column, int row) { return mBoard[static_cast<size_t>(column * kMaxHeight + row)]; }
    int16_t SlotAt(int column, int row) const { return mBoard[static_cast<size_t>(column * kMaxHeight + row)]; }
    bool InBoard(int column, int row) const {
        return column >= 0 && column < chessboardWidth && row >= 0 && row < chessboardHeight;
    }
    // Marks the build bad; in a replay the first reason is kept and logged.
    void Fail(const std::string& reason);
    bool LayLetter(int word, int letterIndex, int column, int row);
    bool MoveLetter(int fromColumn, int fromRow, int toColumn, int toRow);
    bool MoveColumn(int from, int to);
    void FinishPlacement(int word, bool horizontal, int bottomRow, int leftColumn, LayoutMode mode);
    void UpdateStatus(LevelMapBuilder_Word& w);
    void ParseSteps(const std::vector<LevelMapBuildStep>& steps);
    bool EveryAnswerLaidOnce();
    bool HasHoles() const;

    std::vector<int> GenerateWordsToPlace();
    void PlaceWords(const std::vector<int>& words);
    LayoutMode GetWordPlaceMode(int n);
    void PlaceWord(int word, LayoutMode mode);
    GraphicType GetGraphic();
    bool CanHorizontalInsert(int n) const;
    bool CanVerticalInsert(int n) const;
    int GetNotFreeStageVerticalContinuousOutNumber() const;
    Candidate GetHorizontalInsertPosition(int n);
    int GetDivideColumn(int n);
    const LevelMapBuilder_Word* FirstContinuousHorizontal() const;

    std::shared_ptr<const LevelMapConfigInfos> configInfos;
    int mNotFreeStageContinuousWordCount = 0;
    int mLineStageReverseWordCount = 0;
    int mFreeStageReverseWordCount = 0;
    int mFreeStageBeginWordCount = 0;
    std::array<int, kMaxWidth> mColumnsHeights{};
    GraphicType mGraphicType = GraphicType::Middle;
    BuildStage mBuildStage = BuildStage::Release;
    std::vector<std::string> mRemainWords;
    int mRemainCount = 0;
    std::array<bool, LevelMapConfigInfos::kMaxAnswers> mRemainFlags{};

    std::array<int16_t, kMaxWidth * kMaxHeight> mBoard{};
    std::vector<LevelMapBuilder_Letter> mLetters;
    std::vector<LevelMapBuilder_Word> mWords;
    bool mReplaying = false;
    std::string mBadReason;
    int mAttempts = 0;
};

}  // namespace lexora
