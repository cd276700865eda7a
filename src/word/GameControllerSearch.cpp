// The board's answer search: which remaining answers can be read now, from which cell and in which
// direction; the answer offered next; and the shuffle that re-lays a board on which none can be read.
#include <algorithm>
#include <cmath>

#include "app/audio/AudioManager.h"
#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/ArchiveUtility.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "ui/framework/pages/InputLockManager.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/WordGameConfigs.h"
#include "app/helpers/WordText.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

// Steps of Right, Up, Left and Down (rows grow upwards).
constexpr int kDx[] = {1, 0, -1, 0};
// Both tables are indexed by the value of WordOrientation: ReadAt casts the index to the enum and
// IsCellInCurrentAnswers casts it back. The order here must therefore match the enum's.
constexpr int kDy[] = {0, 1, 0, -1};

}  // namespace

// Converts the remaining answers to UTF-16 once per search, so that one letter can be compared
// with one cell. Each candidate also points at its string inside remainAnswers, so the list must
// not be used after remainAnswers changes.
std::vector<GameController::Candidate> GameController::RemainCandidates() const {
    std::vector<Candidate> candidates;
    if (!levelData) return candidates;
    const auto& remain = Map().remainAnswers;
    candidates.reserve(remain.size());
    for (const std::string& answer : remain) candidates.push_back({wordtext::ToU16(answer), &answer});
    return candidates;
}

// Takes a snapshot of the letters, stored column by column at x * kRows + y, so that a search does
// not go through the cells again for each comparison.
GameController::LetterGrid GameController::Letters() const {
    LetterGrid grid;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            if (const Cell* cell = At(x, y)) grid.letters[static_cast<size_t>(x * kRows + y)] = cell->Character;
        }
    }
    return grid;
}

// Reads at most one answer starting at the cell. Directions are tried in the order of the step
// tables, and within a direction the candidates in list order, so the first match hides any other
// answer starting here.
std::optional<WordAnswer> GameController::ReadAt(const LetterGrid& grid, int x, int y, const std::vector<Candidate>& candidates) {
    const char16_t first = grid.At(x, y);
    if (!first) return std::nullopt;
    // Narrows the candidates to those with the right first letter before any direction is walked.
    // The array holds 32 pointers, and further candidates are not considered.
    std::array<const Candidate*, 32> starting{};
    size_t count = 0;
    for (const Candidate& c : candidates) {
        if (!c.letters.empty() && c.letters[0] == first && count < starting.size()) starting[count++] = &c;
    }
    for (int dir = 0; dir < 4 && count > 0; ++dir) {
        for (size_t k = 0; k < count; ++k) {
            const std::u16string& letters = starting[k]->letters;
            bool match = true;
            // Starts at 1 because the first letter has already matched. Going Left from (5, 3),
            // letter 2 is looked up at (3, 3). A one-letter answer matches at once, as Right.
            for (size_t i = 1; i < letters.size() && match; ++i) {
                match = grid.At(x + kDx[dir] * static_cast<int>(i), y + kDy[dir] * static_cast<int>(i)) == letters[i];
            }
            if (match) return WordAnswer(x, y, static_cast<WordOrientation>(dir), *starting[k]->text);
        }
    }
    return std::nullopt;
}

std::optional<WordAnswer> GameController::GetNextAnswer(int InX, int InY) const {
    if (!OnGrid(InX, InY)) return std::nullopt;
    return ReadAt(Letters(), InX, InY, RemainCandidates());
}

// Searches the whole board and refreshes answerKnowCount and reverseAnswerKnowCount as a side
// effect, so each search replaces the counts of the one before. With firstOfEachText set, a find
// equal to an earlier one is neither returned nor counted.
std::vector<WordAnswer> GameController::ScanBoard(bool firstOfEachText) {
    std::vector<WordAnswer> answers;
    const std::vector<Candidate> candidates = RemainCandidates();
    const LetterGrid grid = Letters();
    reverseAnswerKnowCount = 0;
    for (int x = 0; x < kColumns && !candidates.empty(); ++x) {
        // A column is read from row 0 up to its first empty slot; letters above a gap would not be
        // used as starting cells.
        for (int y = 0; y < kRows && grid.At(x, y); ++y) {
            std::optional<WordAnswer> found = ReadAt(grid, x, y, candidates);
            if (!found) continue;
            if (firstOfEachText && std::any_of(answers.begin(), answers.end(), [&](const WordAnswer& a) { return a.Equal(*found); })) {
                continue;
            }
            if (found->Orientation == WordOrientation::Up || found->Orientation == WordOrientation::Left) ++reverseAnswerKnowCount;
            answers.push_back(std::move(*found));
        }
    }
    answerKnowCount = static_cast<int>(answers.size());
    return answers;
}

std::vector<WordAnswer> GameController::FindAllAnswer() { return ScanBoard(false); }
std::vector<WordAnswer> GameController::FindAllAnswerNew() { return ScanBoard(true); }

// Runs a full search on each call rather than trusting the count left by an earlier one.
int GameController::AnswerKnowCount() {
    FindAllAnswer();
    return answerKnowCount;
}

bool GameController::IsCellInCurrentAnswers(const Cell* pCell, const std::vector<WordAnswer>& pCurrentAnswers) const {
    if (!pCell) return false;
    const int cx = pCell->PosX, cy = pCell->PosY;
    for (const WordAnswer& a : pCurrentAnswers) {
        const int length = wordtext::U16Length(a.Answer);
        const int dir = static_cast<int>(a.Orientation);
        // The cell's distance from the answer's first letter, measured in reading direction. For
        // an answer of 3 letters going Left from column 5, column 3 gives (3 - 5) * -1 = 2 and is
        // inside, while column 2 gives 3 and is outside.
        const int along = kDx[dir] != 0 ? (cx - a.PosX) * kDx[dir] : (cy - a.PosY) * kDy[dir];
        const bool onLine = kDx[dir] != 0 ? cy == a.PosY : cx == a.PosX;
        if (onLine && along >= 0 && along < length) return true;
    }
    return false;
}

// The answer must still be listed as remaining and must also be absent from foundAnswerList.
bool GameController::InNotFoundAnswer(const std::string& pAnswer) const {
    if (!levelData) return false;
    const auto& remain = Map().remainAnswers;
    return std::find(remain.begin(), remain.end(), pAnswer) != remain.end() &&
           std::find(foundAnswerList.begin(), foundAnswerList.end(), pAnswer) == foundAnswerList.end();
}

// Splits positions into three adjoining bands. With n = 10, d is 3 and r is 1: difficulty 0 covers
// 1 to 4, difficulty 1 covers 5 to 8, and difficulty 2 starts at 9. An unknown difficulty matches
// nothing.
bool GameController::InDifficultyBand(int difficulty, int p, int n) {
    const int d = (n - 1) / 3;
    const int r = n % 3;
    switch (difficulty) {
        case 0: return p >= 1 && p <= d + 1;
        case 1: return p >= d + 2 && p <= 2 * d + 1 + r;
        case 2: return p > 2 * d + 1 + r;
        default: return false;
    }
}

int GameController::HintDifficulty() {
    // The rows are read once and kept, even when there are none, so later changes to the config
    // are not seen by this board.
    if (!mHintRows) {
        mHintRows.emplace();
        for (const auto& row : DataManager::Instance()->SelectConfigArrayT<LevelHintConfig>({"Id"}, {">"}, {Value(0)}, {})) {
            if (row) mHintRows->emplace_back(row->HintUseTimes, row->Difficulty);
        }
    }
    if (mHintRows->empty()) return 0;
    // The coming hint is the used count plus one, capped at the last row. If the last row is for 5
    // uses, the eighth hint still takes row 5. This relies on the last row having the highest use
    // count.
    const int wanted = std::min(LevelAnalyData::Instance()->UseHint1Count() + 1, mHintRows->back().first);
    for (const auto& [times, difficulty] : *mHintRows) {
        if (times == wanted) return difficulty;
    }
    return 0;
}

std::optional<WordAnswer> GameController::FindNextBestAnswer() {
    std::vector<WordAnswer> answers = FindAllAnswer();
    if (answers.empty()) return std::nullopt;
    if (answers.size() == 1) return answers.front();
    const auto& all = Map().allAnswers();
    const int n = static_cast<int>(all.size());
    const int difficulty = HintDifficulty();
    // Takes the first readable answer whose place in the level's full list falls in the wanted
    // band. If none does, the first one found is offered, so a readable board always yields an
    // answer.
    for (const WordAnswer& a : answers) {
        const int p = static_cast<int>(std::find(all.begin(), all.end(), a.Answer) - all.begin());
        if (InDifficultyBand(difficulty, p, n)) return a;
    }
    return answers.front();
}

void GameController::FindNextAnswer() {
    NextAnswer = levelData ? FindNextBestAnswer() : std::nullopt;
    // Counted on every call, also when the search finds nothing, so the serial changes even if the
    // answer stays the same.
    ++nextAnswerSerial;
    // A board with no answer left has nothing to shuffle for.
    if (NextAnswer || !levelData || Map().remainAnswers.empty()) return;
    Log::Error("Can not find next answer!");
    ++AutoShuffleTimes;
    StartRoutine(Shuffle(true));
}

engine::Routine GameController::Shuffle(bool isAuto) {
    // Held until the shuffle ends, also when the routine is stopped early.
    std::optional<InputLockGuard> lock;
    lock.emplace();
    AudioManager::Instance()->PlaySound(AudioName::shuffle);
    // Spyglasses, selection and offered answer all refer to the present cell positions, so they
    // are dropped before the cells move.
    StopDailySpyglasses();
    ClearSelection();
    NextAnswer.reset();
    IsMouseDown = false;
    if (!levelData || !mapSizeConfig) co_return;
    const size_t cellCount = Map().cellsData.size();
    levelData->ShuffleMap(isAuto ? 0 : LevelAnalyData::Instance()->UseShuffleCount());
    MapData& map = Map();
    // The cells on screen can be reused only if the new layout has as many entries as before.
    // Otherwise the saved progress is cleared and the level is set up again below.
    if (map.cellsData.size() == cellCount) {
        std::array<std::array<Cell*, kRows>, kColumns> grid{};
        // Each new place is removed from this copy once it is given away, so two cells with the
        // same letter get different places.
        std::vector<MapCellData> unused = map.cellsData;
        const MapSizeConfig& size = *mapSizeConfig;
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                Cell* cell = At(c, r);
                if (!cell) continue;
                auto it = std::find_if(unused.begin(), unused.end(), [&](const MapCellData& d) { return d.letter == cell->Character; });
                if (it == unused.end() || !OnGrid(it->column, it->row) ||
                    it->column >= static_cast<int>(size.ColumnPosArray.size()) ||
                    it->row >= static_cast<int>(size.RowPosArray.size())) {
                    Log::Error("GameController.Shuffle: the new board of level " + std::to_string(levelData->LevelID()) +
                               " has no place for the letter " + wordtext::ToUtf8(cell->Character));
                    AnalyticsApi::Current().PutLevelError();
                    At(c, r) = nullptr;
                    RecycleCell(cell);
                    continue;
                }
                const MapCellData data = *it;
                unused.erase(it);
                // The cocoon is read before Init and set again afterwards, so it travels with the
                // cell instead of following the new map entry.
                const int cocoon = cell->Cocoon;
                cell->Init(this, data, CollectTypeOf(map, data));
                cell->SetCocoon(cocoon);
                grid[static_cast<size_t>(data.column)][static_cast<size_t>(data.row)] = cell;
                StartRoutine(PlayCellShuffleAnim(cell->gameObject(), PlaceOf(data.column, data.row)));
            }
        }
        // The new layout is gathered in a separate grid and swapped in only here. Writing into
        // cellArray during the loop would overwrite cells that had not been visited yet.
        cellArray = grid;
        SetCellsSiblingIndex();
        SaveCurrentMapData();
        HideShadows();
        co_await engine::WaitSeconds(SHUFFLE_LOCK_TIME);
        UpdateCellShadows();
        // Runs after the wait, when the cells have had time to settle. If the new board is still
        // unreadable, this call starts another automatic shuffle.
        FindNextAnswer();
        if (UiGameMenu* page = uiGame.Get()) page->OnShuffle();
        lock.reset();
        co_return;
    }
    if (CommonMethod::IsPlayDailyLevel()) {
        ArchiveUtility::ClearDailyArchive();
    } else {
        Log::Info("Clearing the saved progress of the level");
        ArchiveUtility::ClearNormalArchive();
    }
    // Set the level up again from its row; this stops the board's routines, this one included.
    const LevelConfig row = levelData->LevelConfig;
    GameSceneController::Instance()->InitLevel(row, false, GameSceneController::kTriggerNever);
    lock.reset();
}

engine::Routine GameController::PlayCellShuffleAnim(engine::Handle<engine::GameObject> pCellTransform, engine::Vec3 pTargetPosition) {
    engine::GameObject* go = pCellTransform.Get();
    engine::GameObject* root = cellRoot.Get();
    if (!go || !root) co_return;
    // Running tweens and moves are ended first, since they would set the position in competition
    // with this loop.
    engine::Tweens::Kill(go);
    if (Cell* cell = go->GetComponent<Cell>()) cell->KillMoves();
    const engine::Vec3 start = go->Position();
    // The target is a local position, so the midpoint is formed in local space and then turned
    // into a world point for the rotation.
    const engine::Vec3 middle = root->TransformPoint((go->LocalPosition() + pTargetPosition) * 0.5f);
    // The carry turns about the axis from the world origin through the midpoint.
    const float length = std::sqrt(middle.x * middle.x + middle.y * middle.y + middle.z * middle.z);
    const engine::Vec3 axis = length > 1e-6f ? middle * (1.0f / length) : engine::Vec3(0, 0, 1);
    double clock = 0;
    // The small margin keeps rounding in the summed frame times from adding one more frame at the
    // very end.
    while (clock + 1e-6 < SHUFFLE_TIME_F) {
        const float t = static_cast<float>(clock / SHUFFLE_TIME_F);
        // The curve maps elapsed time to a share of a half turn: a value of 0.5 gives 90 degrees,
        // and 1 the full 180.
        const float angle = 180.0f * GameSceneController::Instance()->CellShuffleAnimCurve.Evaluate(t);
        go->SetPosition(engine::Quat::AngleAxis(angle, axis) * start);
        co_await engine::NextFrame();
        // The cell may have been destroyed during the frame, so the pointer is fetched again
        // before use.
        if (!(go = pCellTransform.Get())) co_return;
        clock += engine::Time::DeltaTime();
    }
    // Sets the exact place at the end. A half turn about that axis meets the target only when
    // start and target are equally far from the world origin, and the last frame may also stop
    // short of the full turn.
    go->SetLocalPosition(pTargetPosition);
}

}  // namespace lexora
