// A found answer on the board: the found-word event, the answer's time, erasing with gravity, the
// column shadows, closing empty columns towards the middle, the in-level save and the level's finish.
#include <algorithm>
#include <cmath>

#include "app/audio/AudioManager.h"
#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/ArchiveUtility.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "word/WordGameData.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

// The fraction is dropped before either limit is tested: 0.9 becomes 1, 7.8 becomes 7, 10000.5 is
// still 10000, and 10001 becomes 3.
int GameController::BookedAnswerSeconds(double seconds) {
    const double whole = std::trunc(seconds);
    if (whole < 1) return 1;
    // An answer slower than the cap (a level left open for hours) is booked as a short one.
    return whole > kMaxAnswerSeconds ? kSlowAnswerSeconds : static_cast<int>(whole);
}

// The time is the span since findAnswerBeginTime plus the seconds carried in findAnswerUsedTim,
// which is zeroed here so that it counts for one answer only. The unrounded seconds go back to the
// caller; only the stored value passes through BookedAnswerSeconds.
double GameController::BookAnswerTime(const std::string& answer) {
    const engine::DateTime now = GameManager::ServerTime();
    const double seconds = (now - findAnswerBeginTime).TotalSeconds() + findAnswerUsedTim;
    findAnswerUsedTim = 0;
    findAnswerBeginTime = shakeTimerBeginTime = now;
    RefreshShakeTime();
    const auto& all = Map().allAnswers();
    const auto at = std::find(all.begin(), all.end(), answer);
    // The key is the answer's position in allAnswers, not in the shrinking remainAnswers, so it
    // stays the same as answers are found. SaveCurrentMapData writes the same index.
    const int index = static_cast<int>(at - all.begin());
    mFindAnswerCostTimes.TryAdd(index, BookedAnswerSeconds(seconds));
    ++answerThisTime;
    return seconds;
}

// Runs one found answer from event to save. The order matters: the event and the cocoon check come
// while the cells still stand on the grid, then gravity, then column closing, which relies on
// columns without gaps. Only after the answer has left remainAnswers is it decided whether the
// level goes on or is finished.
void GameController::HandleAnswer(bool InIsHorizontal, bool InIsReverse, const CellList& InAnswerCells,
                                  const std::string& InAnswerStr) {
    if (!levelData) return;
    UPlayerPrefs::SaveBatch batch;
    ++continueTime;
    UPlayerPrefs::SetInt("step", UPlayerPrefs::GetInt("step") + 1);

    FindWordParam param(InAnswerStr, WordType::Answer, InIsReverse, InIsHorizontal);
    param.continuousFindAnswerTimes = continueTime;
    param.hitCocoon = CheckHitCocoon(InAnswerCells);
    param.flyCocoonFromCells = InAnswerCells;
    EventDispatcher::TriggerEvent<EventKey::FindWord>(param);

    SaveFoundWordsInMaxNormalLevel(InAnswerStr);
    LevelAnalyData::Instance()->SlideRightWord();
    Guideanswer = 0;
    const double seconds = BookAnswerTime(InAnswerStr);

    if (InIsHorizontal) {
        EraseHorizontalCells(InAnswerCells);
    } else {
        EraseVerticalCells(InAnswerCells);
    }
    std::vector<std::string>& remain = Map().remainAnswers;
    // Takes out a single entry, so a word listed twice would still have to be found once more.
    if (auto it = std::find(remain.begin(), remain.end(), InAnswerStr); it != remain.end()) remain.erase(it);
    foundAnswerList.push_back(InAnswerStr);
    UpdateCellShadows();
    RemoveEmptyColumn();

    // Loops over a copy, so a listener may register or unregister during its call without
    // invalidating the iteration.
    for (const auto& listener : std::vector<AnswerEliminated>(onAnswerEliminated)) listener(InAnswerStr, InAnswerCells, continueTime);
    if (const auto& collectibles = Map().LevelOutputData) collectibles->AfterFindAnswer(InAnswerCells);

    beeAnswerList.erase(std::remove(beeAnswerList.begin(), beeAnswerList.end(), InAnswerStr), beeAnswerList.end());
    if (UiGameMenu* page = uiGame.Get()) {
        page->ShowInterjection(continueTime, seconds);
        page->SetPromptState(InAnswerStr);
    }
    if (!Map().remainAnswers.empty()) {
        // The save comes after erasing, column closing and the list updates, so it holds the
        // settled grid together with the matching found and bee lists. The last answer skips it
        // and goes to GameSucceed.
        SaveCurrentMapData();
        FindNextAnswer();
        return;
    }
    // Set before GameSucceed so that whatever the finish triggers already reads isCLear() as true.
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) isAnswerCLear = true;
    GameSucceed();
}

// The grid place is freed at once while the object lives on for RECYCLE_DELAY to play its
// animation. PosX and PosY are left as they were, and both erase methods read them afterwards. The
// timer holds a handle and checks it, as the cell may be gone by then.
void GameController::EraseCell(Cell* cell) {
    cell->PlayAnim(Cell::CellAnim::Erase);
    engine::Handle<Cell> erased(cell);
    std::make_shared<TimerTrigger>(RECYCLE_DELAY, [this, erased] {
        if (Cell* c = erased.Get()) RecycleCell(c);
    }, this)->Run();
    // Cleared only if the place still holds this very cell, so another cell that has taken it is
    // not lost.
    if (OnGrid(cell->PosX, cell->PosY) && At(cell->PosX, cell->PosY) == cell) At(cell->PosX, cell->PosY) = nullptr;
}

// Expects at most one cell per column, so each column above drops by one row. With rows 0 to 4
// filled and row 2 erased, row 3 moves to 2, row 4 to 3, and row 4 ends up empty. Going upwards,
// each target was vacated one step earlier.
void GameController::EraseHorizontalCells(const CellList& InAnswerCells) {
    for (Cell* cell : InAnswerCells) {
        EraseCell(cell);
        const int c = cell->PosX;
        const int r = cell->PosY;
        if (!OnGrid(c, r)) continue;
        for (int k = r + 1; k < kRows && At(c, k); ++k) {
            Cell* above = At(c, k);
            above->PosY = k - 1;
            above->MoveTo(PlaceOf(c, k - 1), Cell::MOVE_TIME);
            At(c, k - 1) = above;
            At(c, k) = nullptr;
        }
    }
}

// Takes the whole answer off first, then packs the column in one pass; count is the next free row.
// With rows 0 to 5 filled and 1 to 3 erased, row 0 stays, 4 goes to 1 and 5 to 2. As count never
// exceeds r, no unread cell is overwritten.
void GameController::EraseVerticalCells(const CellList& InAnswerCells) {
    if (InAnswerCells.empty()) return;
    for (Cell* cell : InAnswerCells) EraseCell(cell);
    const int c = InAnswerCells.front()->PosX;
    if (c < 0 || c >= kColumns) return;
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        Cell* cell = At(c, r);
        if (!cell) continue;
        if (r != count) {
            cell->PosY = count;
            cell->MoveTo(PlaceOf(c, count), Cell::MOVE_TIME);
            At(c, count) = cell;
            At(c, r) = nullptr;
        }
        ++count;
    }
}

// --- Column shadows --------------------------------------------------------------------------------------

void GameController::HideShadows() {
    for (auto& handle : CellShadows) {
        if (engine::Image* shadow = handle.Get()) {
            // A fade still running would otherwise write its own alpha over the 0.
            engine::Tweens::Kill(shadow);
            shadow->SetAlpha(0);
        }
    }
}

void GameController::UpdateCellShadows() {
    // ShowCellShadow leaves the shadow of an empty column untouched, so all are hidden first.
    HideShadows();
    const int count = std::min(kColumns, static_cast<int>(CellShadows.size()));
    for (int c = 0; c < count; ++c) ShowCellShadow(c, false);
}

void GameController::ShowCellShadow(int InColumnIndex, bool InIsPlayAnimation) {
    if (InColumnIndex < 0 || InColumnIndex >= kColumns || InColumnIndex >= static_cast<int>(CellShadows.size())) {
        Log::Error("InColumnIndex < 0 || InColumnIndex >= cellArray.Length || InColumnIndex >= CellShadows.Length");
        return;
    }
    engine::Image* shadow = CellShadows[static_cast<size_t>(InColumnIndex)].Get();
    Cell* bottom = At(InColumnIndex, 0);
    // With gravity applied, an empty row 0 means an empty column, which gets no shadow.
    if (!shadow || !bottom) return;
    engine::GameObject* go = shadow->gameObject();
    // Follows the bottom cell in x and scale but keeps the shadow's own height.
    go->SetLocalPosition(engine::Vec3(bottom->gameObject()->LocalPosition().x, go->LocalPosition().y, 0));
    const float scale = bottom->gameObject()->LocalScale().x;
    go->SetLocalScale(engine::Vec3(scale, scale, 1));
    engine::Tweens::Kill(shadow);
    if (InIsPlayAnimation) {
        engine::Tweens::Fade(shadow, 1, SHADOW_FADE_TIME).SetEase(engine::Ease::InQuart);
    } else {
        shadow->SetAlpha(1);
    }
}

void GameController::MoveShadowLeft(engine::GameObject* InShadow, float InDistance) {
    if (InShadow) engine::Tweens::LocalMoveX(InShadow, InShadow->LocalPosition().x - InDistance, SHADOW_MOVE_TIME);
}

void GameController::MoveShadowRight(engine::GameObject* InShadow, float InDistance) {
    if (InShadow) engine::Tweens::LocalMoveX(InShadow, InShadow->LocalPosition().x + InDistance, SHADOW_MOVE_TIME);
}

// --- Closing empty columns -------------------------------------------------------------------------------

void GameController::MoveColumn(int from, int to) {
    // A length without sign; the branch below picks the direction. From column 2 to 4 it is two
    // cell widths.
    const float distance = static_cast<float>(std::abs(to - from)) * (mapSizeConfig ? mapSizeConfig->CellWidth : 0);
    // Stops at the first empty row, so the column must be free of gaps. The target column must be
    // empty, as its places are overwritten.
    for (int r = 0; r < kRows && At(from, r); ++r) {
        Cell* cell = At(from, r);
        cell->PosX = to;
        // From wherever the cell's fall has brought it, to its new place.
        cell->MoveTo(PlaceOf(to, r), Cell::MOVE_TIME);
        At(to, r) = cell;
        At(from, r) = nullptr;
    }
    // The shadow slides along but keeps its index in CellShadows; the next UpdateCellShadows
    // places each one again by its own column.
    if (from < static_cast<int>(CellShadows.size())) {
        if (engine::Image* shadow = CellShadows[static_cast<size_t>(from)].Get()) {
            if (to > from) {
                MoveShadowRight(shadow->gameObject(), distance);
            } else {
                MoveShadowLeft(shadow->gameObject(), distance);
            }
        }
    }
}

void GameController::RemoveEmptyColumn() {
    int empty = 0;
    // Works outwards from the middle, so each target column is already empty or moved away. With
    // middleX 4 and columns 4 and 2 empty, 3 goes to 4, then 1 to 3 and 0 to 2.
    for (int c = std::min(middleX, kColumns - 1); c >= 0; --c) {
        if (!At(c, 0)) {
            ++empty;
        } else if (empty > 0) {
            MoveColumn(c, c + empty);
        }
    }
    empty = 0;
    // The right side closes on its own up to middleX + 1; its columns never cross into the middle
    // one, which belongs to the first pass.
    for (int c = std::max(middleX + 1, 0); c < kColumns; ++c) {
        if (!At(c, 0)) {
            ++empty;
        } else if (empty > 0) {
            MoveColumn(c, c - empty);
        }
    }
}

// --- Save and finish -------------------------------------------------------------------------------------

void GameController::SaveCurrentMapData() {
    if (!levelData) return;
    MapData& map = Map();
    map.UpdateMapByCells([this](int column, int row) -> std::optional<MapCellData> {
        const Cell* cell = At(column, row);
        if (!cell) return std::nullopt;
        // PosX and PosY are the logical place, updated when a move starts, so saving during a fall
        // or slide stores the final position.
        MapCellData data(cell->PosX, cell->PosY, cell->Character, cell->AnswerIndex, cell->LetterIndex);
        data.hintFind = cell->HintFind;
        data.dailyHintFind = cell->DailyHintFind;
        data.cocoon = cell->Cocoon;
        return data;
    });
    // Text keys sort as text, "10" before "2", so the finding order of mFindAnswerCostTimes is not
    // carried over.
    std::map<std::string, int> times;
    for (const auto& [index, seconds] : mFindAnswerCostTimes) times.emplace(std::to_string(index), seconds);
    std::vector<std::string> beeAnswers = beeAnswerList;
    ArchiveUtility::SaveArchiveMapData(WordGameData::LevelState(map), foundAnswerList, _hint2FindWordsList, times,
                                       topWordHintInfoDic, isHint3UsedInThisLevel != 0, beeAnswers);
}

void GameController::GameSucceed() {
    isOnSucceed = true;
    ++continuousLevelNum;
    const bool newMainOrEndless = CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    if (newMainOrEndless) {
        // The combo is recorded and reported before its two stored values are reset below.
        addRecordComboInfo();
        AnalyticsApi::Current().PutGameSucceed();
        UPlayerPrefs::SetString("lastComboInfo", "");
        UPlayerPrefs::SetInt("maxCombo", 0);
    }
    FinishLevelParam param;
    param.levelMode = CommonMethod::GetCurrentPlayLevelMode();
    param.swipWrongTimes = persistentWrongTimes;
    param.findBounsCount = ExtraWordCount;
    // Sent before the found answers and wrong-word records are cleared, so listeners can still
    // read them from the board.
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(param);
    AudioManager::Instance()->PlaySound(AudioName::game_succeed);
    foundAnswerList.clear();
    ClearFoundWordsCache();
    ClearWrongTimesPersistent();
    PlayerData* player = DataManager::Player.get();
    // Both ends count: levels 40000 to 40039 set the flag, and it is set before Succeed() runs.
    if (CommonMethod::IsPlayNewMainLevel() && player && player->CurrentLevel >= kFirstLevel &&
        player->CurrentLevel <= kLastTutorialLevel) {
        GameSceneController::Instance()->isPlayNewMainLevel = true;
    }
    GameSceneController::Instance()->Succeed();
    AnalyticsApi::Current().OnFinishedLevel(levelData ? levelData->LevelID() : 0, wrongTimesTotal, usePropTimesTotal);
}

// Finishes the level without a swipe: cells, next answer and remaining answers are emptied first,
// so the finish starts from a board with nothing left to find.
void GameController::Button_Success() {
    ClearCell();
    NextAnswer.reset();
    if (levelData) Map().remainAnswers.clear();
    GameSucceed();
    GameSceneController::Instance()->AnswerShowIsFinished();
}

}  // namespace lexora
