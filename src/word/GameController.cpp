// The board's creation, level set-up, cell pool, start animation, page and pause reactions and cell access.
#include "word/GameController.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicsInChildren.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameSceneController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "events/butterfly/ButterflyApi.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

// The preference that remembers the one-time "TestData" row of this installation.
constexpr const char* kTestDataSent = "BQOnlyOne";

using PageHandler = Callback<std::string, PageBase*>;

}  // namespace

void GameController::Awake() {
    raycaster = GetComponent<engine::CanvasGroup>();
    if (engine::RectTransform* top = engine::RectTransform::Of(gameObject()->FindChild("Anchor/Top"))) {
        // Twice the height of the top anchor is the distance above their places at which InitMap
        // sets the cells, ready to drop in.
        oriPosY = 2 * top->Height();
    }
    // Each registration here has its counterpart in OnDestroy. One left out there would keep a
    // handler that points to a destroyed board.
    PageManager::RegisterUiBeginOpeneEvent(PageHandler(this, &GameController::OnUIOpen));
    PageManager::RegisterUiBeginCloseEvent(PageHandler(this, &GameController::OnUIClose));
    EventDispatcher::AddEventListener(EventKey::E_UseProp, this, &GameController::OnUseProp);
    EventDispatcher::AddEventListener(EventKey::E_BackHomeFromNormalLevel, this, &GameController::addRecordComboInfo);
}

// The page handlers are built again from the same object and methods as in Awake, since no copy of
// them is kept.
void GameController::OnDestroy() {
    PageManager::UnRegisterUiBeginOpenEvent(PageHandler(this, &GameController::OnUIOpen));
    PageManager::UnRegisterUiBeginCloseEvent(PageHandler(this, &GameController::OnUIClose));
    EventDispatcher::RemoveEventListener(EventKey::E_UseProp, this, &GameController::OnUseProp);
    EventDispatcher::RemoveEventListener(EventKey::E_BackHomeFromNormalLevel, this, &GameController::addRecordComboInfo);
}

// Needs a level with a map; Init checks for both before it calls this.
MapData& GameController::Map() const { return *levelData->MapData; }

// --- Level set-up ----------------------------------------------------------------------------------------

void GameController::Init(UiGameMenu* InUiGame, const std::optional<NormalArchiveCache>& normalArchiveMapData) {
    // Lives until Init returns, so the preference writes of the whole set-up fall within one
    // batch.
    UPlayerPrefs::SaveBatch batch;
    // Comes before the new level is read: it returns the old cells to the pool, from which InitMap
    // then takes them.
    Reset();
    const int savedAnswers = UPlayerPrefs::GetInt("answerCount");
    PlayerData* player = DataManager::Player.get();
    const int currentLevel = player ? player->CurrentLevel : 0;
    // Only a tutorial level without a stored answer starts these counters afresh; one resumed
    // after an answer keeps them.
    if (CommonMethod::IsPlayNewMainLevel() && currentLevel >= kFirstLevel && currentLevel <= kLastTutorialLevel &&
        savedAnswers < 1) {
        UPlayerPrefs::SetInt("step", 0);
        UPlayerPrefs::SetInt("wrongNum", 0);
    }
    // Wider than the check above: it covers main levels of any number and master levels. With an
    // answer already stored, the combo record goes on.
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel() && savedAnswers < 1) {
        UPlayerPrefs::SetInt("maxCombo", 0);
        UPlayerPrefs::SetString("lastComboInfo", "");
        UPlayerPrefs::SetInt("lastPlayLevel", player ? player->PlayLevel : 0);
    }
    GameSceneController* scene = GameSceneController::Instance();
    scene->isPlayNewMainLevel = false;
    ButterflyApi::Current().SetLevelGotCocoon(false);
    levelData = scene->CurrentLevelData;
    uiGame = InUiGame;
    _hint2FindWordsList.clear();
    topWordHintInfoDic.clear();
    // Reset has already run, so a missing level leaves an empty board instead of the previous one.
    if (!levelData || !levelData->MapData) {
        Log::Error("GameController.Init: no level to set up");
        return;
    }

    // Null means a level started from the beginning; each saved part is optional and checked on
    // its own.
    const NormalArchiveCache* saved = normalArchiveMapData ? &*normalArchiveMapData : nullptr;
    if (saved) {
        if (saved->foundAnswer) {
            for (const std::string& answer : *saved->foundAnswer) {
                // The listeners are called from a copy, so one that registers or removes a
                // listener during its call can't upset the loop. At this point the grid has no
                // cells yet.
                for (const auto& listener : std::vector<PlaceAnswer>(PlaceAnswerEliminated)) listener(answer, levelData->LevelID());
            }
        }
        if (saved->beeAnswers) {
            for (const std::string& answer : *saved->beeAnswers) {
                for (const auto& listener : std::vector<PlaceBee>(PlaceBeeAnswer)) listener(answer);
            }
        }
        if (saved->FindAnswerTimes) {
            // In finding order: the saved found answers first, then any other saved time.
            const auto& all = levelData->MapData->allAnswers();
            if (saved->foundAnswer) {
                for (const std::string& answer : *saved->foundAnswer) {
                    const auto at = std::find(all.begin(), all.end(), answer);
                    // The times are keyed by the answer's index in allAnswers, written as text:
                    // the third answer has key "2". An unknown word gives the list's size as its
                    // index, and the check against the end keeps it out.
                    auto time = saved->FindAnswerTimes->find(std::to_string(at - all.begin()));
                    if (at != all.end() && time != saved->FindAnswerTimes->end()) {
                        mFindAnswerCostTimes.TryAdd(static_cast<int>(at - all.begin()), time->second);
                    }
                }
            }
            // TryAdd leaves the times entered above alone, so this only appends the rest and the
            // finding order holds.
            for (const auto& [key, seconds] : *saved->FindAnswerTimes) mFindAnswerCostTimes.TryAdd(CommonMethod::TryParseInt(key), seconds);
        }
        if (saved->topWordHintInfoList) {
            topWordHintInfoDic = *saved->topWordHintInfoList;
            isHint3UsedInThisLevel = saved->IsHint3UsedInLevel;
        }
        if (saved->hint2FindWordsList) {
            _hint2FindWordsList = *saved->hint2FindWordsList;
            for (const Hint2FindWord& hint : _hint2FindWordsList) {
                auto it = topWordHintInfoDic.find(hint.wordStr);
                // A word hinted only through this list has no entry yet, so one is made before its
                // flags are set.
                if (it == topWordHintInfoDic.end()) it = topWordHintInfoDic.emplace(hint.wordStr, TopWordHintInfo(hint.wordStr)).first;
                // The index is inclusive: a showLetterIndex of 2 sets the flags of letters 0, 1
                // and 2.
                for (int i = 0; i <= hint.showLetterIndex; ++i) it->second.SetHintFlag(i);
            }
        }
        // Called after both saved hint sources have been merged, so the page is told once, with
        // the full set in place.
        if (UiGameMenu* page = uiGame.Get()) page->PlaceHintLetter();
    }
    bonusTip = false;
    foundAnswerList.clear();
    beeAnswerList.clear();
    // The saved lists are in place before the grid is built: a board that shuffles itself at once
    // saves its progress with them.
    if (saved) {
        // Keeps the saved order and takes a repeated word once.
        auto addOnce = [](std::vector<std::string>& list, const std::vector<std::string>& from) {
            for (const std::string& word : from) {
                if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
            }
        };
        if (saved->foundAnswer) addOnce(foundAnswerList, *saved->foundAnswer);
        if (saved->beeAnswers) addOnce(beeAnswerList, *saved->beeAnswers);
    }
    InitMap(Map());
    GenerateCocoon();
    EnableStrictArea(false);
    LoadMaxLevelWrongTimes();
    LoadFoundWordsInMaxNormalLevel();
}

// Null means either that no object could be made or that it has no Cell. In the second case the
// object is destroyed at once, so it doesn't stay behind under cellRoot.
engine::GameObject* GameController::NewCell() {
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(kCellTemplate, cellRoot.Get(), true);
    if (go && !go->GetComponent<Cell>()) {
        Log::Error("GameController: the template " + std::string(kCellTemplate) + " has no Cell");
        engine::DestroyImmediate(go);
        return nullptr;
    }
    return go;
}

void GameController::InitMap(MapData& mapData) {
    AutoShuffleTimes = 0;
    // Has to be set before the loop, because PlaceOf answers with the zero position while there is
    // no size.
    mapSizeConfig.emplace(mapData.mapColumnCount, mapData.mapRowCount);
    const MapSizeConfig& size = *mapSizeConfig;
    for (const MapCellData& data : mapData.cellsData) {
        // The grid check comes first because At may only be asked for places on the grid. If two
        // entries name the same place, the first keeps it.
        if (!OnGrid(data.column, data.row) || data.column >= static_cast<int>(size.ColumnPosArray.size()) ||
            data.row >= static_cast<int>(size.RowPosArray.size()) || At(data.column, data.row)) {
            Log::Error("GameController.InitMap: cell (" + std::to_string(data.column) + "," + std::to_string(data.row) +
                       ") of level " + std::to_string(mapData.configID()) + " is off the grid or taken");
            continue;
        }
        Cell* cell = nullptr;
        // Parked cells are reused from the front, the longest parked first; a new one is made only
        // when none is left.
        if (!cellPool.empty()) {
            cell = cellPool.front();
            cellPool.erase(cellPool.begin());
        } else if (engine::GameObject* made = NewCell()) {
            cell = made->GetComponent<Cell>();
        }
        if (!cell) continue;
        engine::GameObject* go = cell->gameObject();
        // Above its place: the start animation drops it in.
        go->SetLocalPosition(PlaceOf(data.column, data.row) + engine::Vec3(0, oriPosY, 0));
        go->SetLocalRotation(engine::Quat::Identity());
        go->SetLocalScale(engine::Vec3(size.CellScale, size.CellScale, size.CellScale));
        cell->Init(this, data, CollectTypeOf(mapData, data));
        At(data.column, data.row) = cell;
        // A cell from the pool was parked with its images switched off, so they have to be
        // switched on again.
        SetCellImageEnable(cell, true);
        PlaceCocoon(data, cell);
    }
    SetCellsSiblingIndex();
    // Integer division: 5 columns give 2, and 6 columns also give 2, the lower of the two middle
    // columns.
    middleX = (mapData.mapColumnCount - 1) / 2;
    FindNextAnswer();
}

// A level without output data has nothing laid on its cells.
CellCollectType GameController::CollectTypeOf(const MapData& mapData, const MapCellData& data) {
    return mapData.LevelOutputData ? mapData.LevelOutputData->GetOutputItemType(data) : CellCollectType::None;
}

void GameController::Reset() {
    // A start animation still waiting from the last level would otherwise go on and move cells of
    // the next one.
    StopAllRoutines();
    mShakeTask = {};
    mGifttipTask = {};
    StopDailySpyglasses();
    answerThisTime = 0;
    mFindAnswerCostTimes.Clear();
    HideShadows();
    mapSizeConfig.reset();
    ClearCell();
    ClearSelection();
    topWordHintInfoDic.clear();
    NextAnswer.reset();
    IsMouseDown = false;
    MaxContinueTime = EliminateTime = ExtraWordCount = isHint3UsedInThisLevel = 0;
    continueTime = continueWrongTimes = wrongTimesTotal = usePropTimesTotal = 0;
    // The last level's "all answers found" ends with its set-up of the next one.
    isAnswerCLear = false;
    mHintRows.reset();
}

// Goes over the whole grid and not the level's own size, which Reset has already dropped by now.
void GameController::ClearCell() {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (Cell* cell = At(c, r)) RecycleCell(cell);
            At(c, r) = nullptr;
        }
    }
}

void GameController::RecycleCell(Cell* cell) {
    // A cell parked twice would later be handed out for two places of the same grid.
    if (!cell || std::find(cellPool.begin(), cellPool.end(), cell) != cellPool.end()) return;
    engine::GameObject* go = cell->gameObject();
    engine::GameObject* parent = go->Parent();
    // The separator is looked up once per parent, not among every cell at every recycle.
    engine::GameObject* separator = poolSeparator.Get();
    // The remembered separator counts only while it still has this parent and this name; otherwise
    // it is looked up, and created if there is none.
    if (!separator || separator->Parent() != parent || separator->Name() != split) {
        separator = parent ? parent->FindChild(split) : nullptr;
        if (!separator) separator = engine::GameObject::Create(split, parent);
        poolSeparator = engine::Handle<engine::GameObject>(separator);
    }
    cellPool.push_back(cell);
    // Drops and slides still running would move the parked cell, and later its next use.
    engine::Tweens::Kill(go);
    cell->KillMoves();
    cell->ResetAni();
    const int at = separator->SiblingIndex();
    // Puts the cell directly behind the separator. Taking out a cell that stood before it moves
    // the separator down by one: with the separator at 5, a cell from 2 goes to 5 and the
    // separator ends at 4, while a cell from 8 goes to 6.
    go->SetSiblingIndex(go->SiblingIndex() < at ? at : at + 1);
    SetCellImageEnable(cell, false);
}

// Cells are hidden by switching off their images; the objects themselves stay active.
void GameController::SetCellImageEnable(Cell* cell, bool enable) {
    if (!cell) return;
    for (engine::Image* image : engine::GraphicsInChildren<engine::Image>(cell->gameObject(), true)) image->SetEnabled(enable);
}

// In a column filled from row 0 the cells line up from the bottom row upwards, and each later
// column is put in before the earlier ones.
void GameController::SetCellsSiblingIndex() {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (Cell* cell = At(c, r)) cell->gameObject()->SetSiblingIndex(r);
        }
    }
}

// --- Start animation -------------------------------------------------------------------------------------

engine::Routine GameController::PlayStartAnim() {
    // Input stays off through the whole drop; this routine switches it on again only in its last
    // line.
    SetRaycasterEnabled(false);
    // Row by row from the bottom; rows without a cell are passed over, also under a cell of a restored
    // board (the drop once ended at the first empty row and left the cells above it in the air).
    if (NextRowWithCell(0) == -1) co_await engine::WaitSeconds(ANIM_TIME_F + COLUMN_TIME_F);
    for (int row = NextRowWithCell(0); row != -1;) {
        while (GameSceneController::Instance()->GamePause) co_await engine::NextFrame();
        // The row is started but not awaited, so rows overlap; the waits below only set the
        // distance between their starts.
        StartRoutine(PlayStartRowAnim(row));
        const int first = GetFirstCellIndexInRow(row);
        const int nextRow = NextRowWithCell(row + 1);
        if (nextRow == -1) {
            // The wait grows with the column of the row's first cell: at column 4 it is 4 / 2 + 1
            // = 3 column steps on top of one drop.
            co_await engine::WaitSeconds(ANIM_TIME_F + static_cast<float>(std::max(first, 0) / 2 + 1) * COLUMN_TIME_F);
            break;
        }
        // A next row that begins further along waits longer: a gap of 3 gives 3 / 2 + 1 = 2 column
        // steps plus the row step. With no gap or a negative one, the row step alone is enough.
        const int gap = GetFirstCellIndexInRow(nextRow) - first;
        co_await engine::WaitSeconds(gap < 1 ? ROW_TIME_F : static_cast<float>(gap / 2 + 1) * COLUMN_TIME_F + ROW_TIME_F);
        row = nextRow;
    }
    if (UiGameMenu* page = uiGame.Get()) page->ShowTheme();
    LevelAnalyData::Instance()->EntryLevel();
    const engine::DateTime now = GameManager::ServerTime();
    // The three clocks start together once the drop is over. Until they are first set they hold
    // MinValue, which other methods read as "no level started".
    findAnswerBeginTime = shakeTimerBeginTime = giftTimerBeginTime = now;
    RefreshShakeTime();
    RefreshGifttipTime();
    while (GameSceneController::Instance()->GamePause) co_await engine::NextFrame();
    SetRaycasterEnabled(true);
}

// Drops one row, column by column. The count is of cells, not columns, so gaps in the row cost no
// time.
engine::Routine GameController::PlayStartRowAnim(int InRowIndex) {
    int count = 0;
    for (int c = 0; c < kColumns; ++c) {
        Cell* cell = At(c, InRowIndex);
        if (!cell) continue;
        ++count;
        // To the cell's place, not by the offset it was set up with: a shuffle or a move may have
        // placed it since.
        cell->MoveTo(PlaceOf(c, InRowIndex), ANIM_TIME_F)
            .SetEase(ANIM_EASE, EASE_AMPLITUDE_F, EASE_PERIOD_F)
            .OnComplete([] { AudioManager::Instance()->PlaySound(AudioName::word_down); });
        // Only the bottom row has shadows, and each appears as its cell starts to fall.
        if (InRowIndex == 0) ShowCellShadow(c, true);
        // Waits after cells 1, 2, 4, 6 and so on: the first two fall singly, then the third with
        // the fourth and the fifth with the sixth.
        if (count < 3 || count % 2 == 0) co_await engine::WaitSeconds(COLUMN_TIME_F);
    }
}

// -1 stands for an empty row and for a row off the grid alike.
int GameController::GetFirstCellIndexInRow(int InRowIndex) const {
    if (InRowIndex < 0 || InRowIndex >= kRows) return -1;
    for (int c = 0; c < kColumns; ++c) {
        if (At(c, InRowIndex)) return c;
    }
    return -1;
}

// The given row itself is included, so callers pass row + 1 to move on. A negative row counts as
// 0.
int GameController::NextRowWithCell(int InRowIndex) const {
    for (int r = std::max(InRowIndex, 0); r < kRows; ++r) {
        if (GetFirstCellIndexInRow(r) != -1) return r;
    }
    return -1;
}

// --- Pages, pause, input ---------------------------------------------------------------------------------

void GameController::OnUIOpen(const std::string& InUiName, PageBase*) {
    if (InUiName == UiGameMenu::kPageName) {
        if (engine::Animator* a = animator.Get()) a->SetBool("On", true);
        // Lets a start animation that is waiting on the pause continue on a following frame.
        GameSceneController::Instance()->GamePause = false;
        for (auto& column : cellArray) {
            for (Cell* cell : column) {
                if (cell && cell->HasPromptEffect()) cell->ShowPromptEffect(true);
            }
        }
    } else if (InUiName == PageManager::DEFAULT_PAGE_NAME && findAnswerBeginTime != engine::DateTime::MinValue()) {
        // Notes the seconds spent on the current answer when the default page opens; skipped while
        // no level has started, as there is no begin time to measure from.
        findAnswerUsedTim = (GameManager::ServerTime() - findAnswerBeginTime).TotalSeconds();
    }
}

// The counterpart of OnUIOpen for the game page: it pauses the game and hides the prompt effects,
// which stay set on their cells and return when the page opens.
void GameController::OnUIClose(const std::string& InUiName, PageBase*) {
    if (InUiName != UiGameMenu::kPageName) return;
    if (engine::Animator* a = animator.Get()) a->SetBool("On", false);
    GameSceneController::Instance()->GamePause = true;
    for (auto& column : cellArray) {
        for (Cell* cell : column) {
            if (cell && cell->HasPromptEffect()) cell->ShowPromptEffect(false);
        }
    }
}

// Moving the begin times forward leaves the pause out of the elapsed time: a begin at 10:00 with a
// pause of 5 minutes becomes 10:05. Clocks not yet started keep MinValue, so they still read as
// not started.
void GameController::StepTimesForward(engine::TimeSpan by) {
    for (engine::DateTime* t : {&findAnswerBeginTime, &shakeTimerBeginTime, &giftTimerBeginTime}) {
        if (*t != engine::DateTime::MinValue()) *t = t->AddClamped(by);
    }
}

void GameController::OnApplicationPause(bool paused) {
    Log::Info(std::string("GameController.OnApplicationPause: ") + (paused ? "true" : "false"));
    const engine::DateTime now = GameManager::ServerTime();
    if (paused) {
        if (CommonMethod::IsPlayNewMainLevelOrMasterLevel() || CommonMethod::IsPlayDailyLevel()) AnalyticsApi::Current().PutWordSwipe();
        // Kept for the return, where the difference from the current time is the length of the
        // pause.
        pauseTime = now;
        // The counters since the app started, once per installation.
        if (!UPlayerPrefs::GetBool(kTestDataSent)) {
            AnalyticsApi::Current().PutTestData(DetermineNum, correctNum, clickShopNum, continuousLevelNum);
            UPlayerPrefs::SetBool(kTestDataSent, true);
        }
    } else {
        // The clocks are moved before the reminders are refreshed, so the refresh finds begin
        // times that already leave out the pause.
        StepTimesForward(now - pauseTime);
        // The reminders run once a level has started.
        if (findAnswerBeginTime != engine::DateTime::MinValue()) {
            RefreshShakeTime();
            RefreshGifttipTime();
        }
    }
}

// Covers leaving by closing the app; going home from a level reaches the same method through the
// event registered in Awake.
void GameController::OnApplicationQuit() {
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) addRecordComboInfo();
}

// Seconds until the reminder. If two hours from now falls in hours 6 to 17, it waits for 18:00
// today; otherwise it waits two hours. At 09:30 that is 30600, at 16:10 and at 23:00 it is 7200.
// The 18:00 case applies only before 16:00, so its result is above 7200.
int GameController::AnswerNotificationDelay(engine::DateTime localNow) {
    const int hourLater = (localNow.Hour() + 2) % 24;
    if (hourLater < 6 || hourLater > 17) return 7200;
    const engine::DateTime evening = localNow.Date().AddHours(18);
    return static_cast<int>((evening - localNow).TotalSeconds());
}

// No value means no reminder: there is no next answer on the board, or a daily level is being
// played.
std::optional<int> GameController::NotifyAnswerDelay() const {
    if (!NextAnswer || CommonMethod::IsPlayDailyLevel()) return std::nullopt;
    return AnswerNotificationDelay(GameManager::Instance()->LocalTimeConvertFromServerTime());
}

void GameController::SetGameAnimSuccess(bool InSuccess) {
    if (engine::Animator* a = animator.Get()) a->SetBool("Success", InSuccess);
}

void GameController::SetRaycasterEnabled(bool enabled) {
    if (engine::CanvasGroup* group = raycaster.Get()) group->blocksRaycasts = enabled;
}

void GameController::SetClickEnable(bool enable) { SetRaycasterEnabled(enable); }

// Without a canvas group nothing can block the board, so input counts as enabled.
bool GameController::IsInputEnabled() const {
    const engine::CanvasGroup* group = raycaster.Get();
    return !group || group->blocksRaycasts;
}

// A place off the grid gives null just like an empty one, so callers need a single check.
Cell* GameController::GetCell(int InX, int InY) const { return OnGrid(InX, InY) ? At(InX, InY) : nullptr; }

// The local place of a grid position, whether or not a cell is there. Without a level set up, or
// beyond the level's own columns and rows, it is the zero position.
engine::Vec3 GameController::PlaceOf(int column, int row) const {
    if (!mapSizeConfig || column < 0 || row < 0 || column >= static_cast<int>(mapSizeConfig->ColumnPosArray.size()) ||
        row >= static_cast<int>(mapSizeConfig->RowPosArray.size())) {
        return engine::Vec3();
    }
    return engine::Vec3(mapSizeConfig->ColumnPosArray[static_cast<size_t>(column)], mapSizeConfig->RowPosArray[static_cast<size_t>(row)], 0);
}

// Where the cell is right now, which during a drop or a move differs from its place. An empty
// position gives the zero vector.
engine::Vec3 GameController::GetCellPosition(int InX, int InY) const {
    Cell* cell = GetCell(InX, InY);
    return cell ? cell->gameObject()->Position() : engine::Vec3();
}

bool GameController::HasCellHintActive(int InX, int InY) const {
    Cell* cell = GetCell(InX, InY);
    return cell && cell->HintFind;
}

// Returns the cell whether the prompt was switched on or off, and null when there is none.
Cell* GameController::SetPromptActive(int InX, int InY, bool InActive) {
    Cell* cell = GetCell(InX, InY);
    if (cell) cell->SetPromptActive(InActive);
    return cell;
}

}  // namespace lexora
