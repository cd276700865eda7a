// The word board: the letter grid of the level in play (10 columns by 13 rows, row 0 at the bottom), its
// swipe input and word check, erasing with gravity and column closing, the answer search with the
// automatic shuffle, and the in-level save; around it the butterfly cocoons, the answers reserved for
// bees, the daily spyglass, the two reminders and the level's play statistics. One board lives on the
// game scene; the scene controller sets it up for every level and the play page listens to it.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "data/archive/ArchiveUtility.h"
#include "data/records/OrderedMap.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventSystem.h"
#include "word/Cell.h"
#include "data/records/Hint2FindWord.h"
#include "word/MapSizeConfig.h"
#include "data/records/TopWordHintInfo.h"
#include "word/WordAnswer.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace lexora {

class LevelData;
class MapData;
class PageBase;
class UiGameMenu;

class GameController : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 13;
    static constexpr const char* kCellTemplate = "UI/Game/Cell";
    static constexpr const char* split = "-----";
    static constexpr const char* pattern = "&";
    // Start animation.
    static constexpr float ANIM_TIME_F = 0.5f;
    static constexpr engine::Ease ANIM_EASE = engine::Ease::Linear;
    static constexpr float COLUMN_TIME_F = 0.02f;
    static constexpr float ROW_TIME_F = 0.05f;
    static constexpr float EASE_AMPLITUDE_F = 0.02f;
    static constexpr float EASE_PERIOD_F = 1.1f;
    // An erased cell goes back to the pool this long after its erase animation starts.
    static constexpr float RECYCLE_DELAY = 1.2f;
    // A shuffle carries the cells for SHUFFLE_TIME_F and holds the input lock 0.2 s longer.
    static constexpr float SHUFFLE_TIME_F = 0.5f;
    static constexpr float SHUFFLE_LOCK_TIME = SHUFFLE_TIME_F + 0.2f;
    static constexpr float SHADOW_FADE_TIME = 0.5f;
    static constexpr float SHADOW_MOVE_TIME = 0.2f;
    // Answers are booked with at least 1 s and at most this many seconds; a slower one is booked as
    // kSlowAnswerSeconds.
    static constexpr int kMaxAnswerSeconds = 10000;
    static constexpr int kSlowAnswerSeconds = 3;
    static constexpr int kFirstLevel = 40000;
    static constexpr int kLastTutorialLevel = 40039;
    static constexpr int kRepeatedBonusWordToast = 20009;
    static constexpr int kHintBusyToast = 50001;
    // Reminders: the prop bar shakes after this long without progress, the top bar's gift icon this often.
    static constexpr int SHAKE_PROP_TIEM = 35;
    static constexpr int GIFT_TIP_TIME = 40;
    static constexpr const char* DAILY_SPYGLASS_EFFECT = "Effect/DailySpyglass";
    static constexpr float DAILY_SPYGLASS_SHOW_ANIM_TIME = 0.5f;
    static constexpr float DAILY_MOVE_ONE_CELL_TIME = 0.2f;
    static constexpr float DAILY_SPYGLASS_RESULT_TIME = 1.0f;

    using CellList = std::vector<Cell*>;
    using AnswerEliminated = Callback<std::string, CellList, int>;
    using PlaceAnswer = Callback<std::string, int>;
    using PlaceBee = Callback<std::string>;
    using PlaceHint2Letters = Callback<std::string, int>;

    // --- Creation, level set-up and cell access ---
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Sets the board up for the scene controller's current level; the save is the level's saved progress.
    void Init(UiGameMenu* InUiGame, const std::optional<NormalArchiveCache>& normalArchiveMapData);
    void InitMap(MapData& mapData);
    // Stops the board's routines and returns it to the empty state.
    void Reset();
    void ClearCell();
    void RecycleCell(Cell* cell);
    // Every image of the cell and its children, inactive ones included.
    void SetCellImageEnable(Cell* cell, bool enable);
    // Cells in drawing order: per column, each cell's sibling index becomes its row.
    void SetCellsSiblingIndex();
    engine::Routine PlayStartAnim();
    engine::Routine PlayStartRowAnim(int InRowIndex);
    // The lowest column holding a cell in the row, or -1.
    int GetFirstCellIndexInRow(int InRowIndex) const;
    // The lowest row from this one up that holds a cell, or -1.
    int NextRowWithCell(int InRowIndex) const;
    void OnUIOpen(const std::string& InUiName, PageBase* InUiBase);
    void OnUIClose(const std::string& InUiName, PageBase* InUiBase);
    void SetGameAnimSuccess(bool InSuccess);
    void SetClickEnable(bool enable);
    void EnableStrictArea(bool enable) { isStrict = enable; }
    Cell* GetCell(int InX, int InY) const;
    // World position of the cell, the zero vector for an empty place.
    engine::Vec3 GetCellPosition(int InX, int InY) const;
    // A grid place's centre in the cells' local space (the zero vector before a level is set up or
    // off the grid): where a cell at that place stands once its moves have ended.
    engine::Vec3 PlaceOf(int column, int row) const;
    bool HasCellHintActive(int InX, int InY) const;
    Cell* SetPromptActive(int InX, int InY, bool InActive);
    bool isCLear() const { return isAnswerCLear; }

    void RegisterAnswerEliminatedAction(const AnswerEliminated& a) { onAnswerEliminated.push_back(a); }
    void UnRegisterAnswerEliminatedAction(const AnswerEliminated& a) { Remove(onAnswerEliminated, a); }
    void RegisterPlaceAnswerEliminatedAction(const PlaceAnswer& a) { PlaceAnswerEliminated.push_back(a); }
    void UnRegisterPlaceAnswerEliminatedAction(const PlaceAnswer& a) { Remove(PlaceAnswerEliminated, a); }
    void RegisterPlaceBeeAnswer(const PlaceBee& a) { PlaceBeeAnswer.push_back(a); }
    void UnRegisterPlaceBeeAnswer(const PlaceBee& a) { Remove(PlaceBeeAnswer, a); }
    void RegisterPlaceHint2LettersEliminatedAction(const PlaceHint2Letters& a) { PlaceHint2LettersEliminated.push_back(a); }
    void UnRegisterPlaceHint2LettersEliminatedAction(const PlaceHint2Letters& a) { Remove(PlaceHint2LettersEliminated, a); }

    // --- Swipe and word check ---
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // The grid column and row under a point of the cells' local space, clamped to the grid.
    void TransformPointRelativeToMap2Pos(engine::Vec2 pointRelativeToMap, int& targetX, int& targetY) const;
    void AddHoverCell(Cell* cell);
    // Whether the list holds a word whose letters equal the cells' letters in swipe order; the first
    // such word is given back (and taken out of the list when asked).
    static bool CheckStrContainInList(const CellList& InCellList, std::vector<std::string>* InStringList,
                                      std::string& InOutString, bool InIsRemoveFromList);
    void OnSlideWrongWord();

    // --- Erasing, gravity, column closing and the save ---
    void HandleAnswer(bool InIsHorizontal, bool InIsReverse, const CellList& InAnswerCells, const std::string& InAnswerStr);
    void EraseHorizontalCells(const CellList& InAnswerCells);
    void EraseVerticalCells(const CellList& InAnswerCells);
    void UpdateCellShadows();
    void ShowCellShadow(int InColumnIndex, bool InIsPlayAnimation);
    void HideShadows();
    void MoveShadowLeft(engine::GameObject* InShadow, float InDistance);
    void MoveShadowRight(engine::GameObject* InShadow, float InDistance);
    // Closes empty columns towards the middle column.
    void RemoveEmptyColumn();
    void SaveCurrentMapData();
    void GameSucceed();
    void Button_Success();
    // Whole seconds booked for an answer that took the given time.
    static int BookedAnswerSeconds(double seconds);

    // --- Answer search, next answer and shuffle ---
    std::optional<WordAnswer> GetNextAnswer(int InX, int InY) const;
    std::vector<WordAnswer> FindAllAnswer();
    std::vector<WordAnswer> FindAllAnswerNew();
    int AnswerKnowCount();
    int ReverseAnswerKnowCount() const { return reverseAnswerKnowCount; }
    bool IsCellInCurrentAnswers(const Cell* pCell, const std::vector<WordAnswer>& pCurrentAnswers) const;
    bool InNotFoundAnswer(const std::string& pAnswer) const;
    std::optional<WordAnswer> FindNextBestAnswer();
    void FindNextAnswer();
    engine::Routine Shuffle(bool isAuto);
    engine::Routine PlayCellShuffleAnim(engine::Handle<engine::GameObject> pCellTransform, engine::Vec3 pTargetPosition);
    // The answer-list band a hint difficulty offers: the answer at position p of n answers.
    static bool InDifficultyBand(int difficulty, int p, int n);

    // --- Kept records and the combo ---
    void addRecordComboInfo();
    // A prop was used (event E_UseProp): counted, and the wait for the next answer starts again.
    void OnUseProp(int pPropID, int costCoins);
    void LoadMaxLevelWrongTimes();
    // The daily level's wrong words, stored with the day they belong to.
    void SaveDailyWrongTimes();
    void ClearWrongTimesPersistent();
    void LoadFoundWordsInMaxNormalLevel();
    void SaveFoundWordsInMaxNormalLevel(const std::string& word);
    void ClearFoundWordsCache();
    bool IsAlreadyFoundWordInMaxNormalLevel(const std::string& word) const;
    static int CheckHitCocoon(const CellList& InAnswerCells);

    // --- Cocoons ---
    // Lays the butterfly event's cocoons on a new main or endless level before its first answer.
    void GenerateCocoon();
    // The cell's cocoon: the map's while the butterfly event collects in a new main or endless level.
    void PlaceCocoon(const MapCellData& mapCellData, Cell* cell);

    // --- Bees ---
    // Readable answers reserved for bees: with -1 (a bee prop use) as many as the player's bees, the
    // level's size and the bee item allow, the bee list starting afresh; else at most targetNum. Answers
    // already reserved are not given again, so fewer may come back.
    std::vector<WordAnswer> GetBeeAnswers(int targetNum);
    // Answers of 4 or 5 letters first, then 6 or at most 3, then 7 or more; scan order within each.
    static void SortAnswerForBee(std::vector<WordAnswer>& answers);
    bool IsBeeCoinAnswer(const std::string& InAnswer) const;
    // A watched bee advert: two free bees for readable answers.
    void BeeAdCallBack();

    // --- Daily spyglass ---
    // Starts the spyglass over a copy of the swiped cells (a routine on the page manager).
    void ShowDailySpyglass(const CellList& pCells);
    engine::Routine DailySpyglass(CellList cells, engine::Handle<engine::GameObject> effect);
    // Stops the running spyglasses and destroys their effects (a shuffle).
    void StopDailySpyglasses();

    // --- Reminders ---
    void RefreshShakeTime();
    void RefreshGifttipTime();
    engine::Routine ShakePropTask();
    engine::Routine GifttipTask();

    // --- Statistics ---
    // Seconds of all found answers.
    int PassLevelTimes() const;
    // The three slowest answers, slowest first: (answer indexes, seconds), 0 in empty slots.
    std::pair<std::vector<int>, std::vector<int>> GetTop3AnswerCostTime() const;

    // --- Props ---
    // A prop use handed in by an advert reward: the play page's button for the prop uses it.
    void UseProp(int pPropID, bool pIsFree, bool pIsAdFlyIcon);
    // Whether the answer-list hint may be used now: refused with a toast when no answer has a hidden
    // letter left, silently while one is playing.
    bool CanUseHint2();
    // Grows every time the board chooses its next answer, so that the board hint can tell whether it
    // still works on the same one (the answer may have moved with the grid).
    int nextAnswerSerial = 0;

    // --- The answer notification ---
    // Seconds until the notification naming the next answer, for a pause at that local time: until 18:00
    // when two hours later it is 06:00 to 17:59, else two hours.
    static int AnswerNotificationDelay(engine::DateTime localNow);
    // The delay for a pause now: none without a next answer or in a daily level.
    std::optional<int> NotifyAnswerDelay() const;

    // --- State read by other parts of the game ---
    const std::vector<std::string>& FoundAnswerList() const { return foundAnswerList; }
    const std::vector<std::string>& BeeAnswerList() const { return beeAnswerList; }
    const MapSizeConfig* GetMapSizeConfig() const { return mapSizeConfig ? &*mapSizeConfig : nullptr; }
    LevelData* GameLevelData() const { return levelData.get(); }
    int AnswerThisTime() const { return answerThisTime; }
    int BlackSpotPage() const { return m_blackSpotPage; }
    void SetBlackSpotPage(int page) { m_blackSpotPage = page; }
    // Seconds per found answer (answer index), in finding order.
    const OrderedMap<int, int>& FindAnswerCostTimes() const { return mFindAnswerCostTimes; }
    const std::string& SelectedText() const { return selectChar; }
    bool IsInputEnabled() const;

    // Set on the template.
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> cellRoot;
    engine::Handle<engine::GameObject> poolSeparator;  // the "-----" child that parks recycled cells
    std::vector<engine::Handle<engine::Image>> CellShadows;

    // Swipe.
    Cell* firstSelectCell = nullptr;
    Cell* LastSelectCell = nullptr;
    Cell* originSelectCell = nullptr;
    bool isStrict = true;
    bool isHorizontal = false;
    bool IsMouseDown = false;
    int CurPointerId = 0;
    bool bonusTip = false;

    // The level.
    std::optional<WordAnswer> NextAnswer;
    int AutoShuffleTimes = 0;
    int Guideanswer = 0;
    int middleX = 0;
    int answerKnowCount = 0;
    int reverseAnswerKnowCount = 0;
    int continueTime = 0;
    int continueWrongTimes = 0;
    int wrongTimesTotal = 0;
    int usePropTimesTotal = 0;
    int MaxContinueTime = 0;
    int EliminateTime = 0;
    int ExtraWordCount = 0;
    int isHint3UsedInThisLevel = 0;
    int persistentWrongTimes = 0;
    bool isAnswerCLear = false;
    bool isOnSucceed = false;
    std::vector<Hint2FindWord> _hint2FindWordsList;
    std::map<std::string, TopWordHintInfo> topWordHintInfoDic;
    std::set<std::string> maxLevelfoundWordsUntilGotoPrevousLevel;
    engine::DateTime findAnswerBeginTime = engine::DateTime::MinValue();
    engine::DateTime shakeTimerBeginTime;
    engine::DateTime giftTimerBeginTime;
    engine::DateTime pauseTime;
    engine::DateTime mShakeTime;
    engine::DateTime mGifttipTime;
    double findAnswerUsedTim = 0;
    float oriPosY = 0;

    // Counters of the whole run of the app.
    static inline int DetermineNum = 0;
    static inline int correctNum = 0;
    static inline int clickShopNum = 0;
    static inline int continuousLevelNum = 0;

private:
    template <class L>
    static void Remove(std::vector<L>& list, const L& a) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == a) {
                list.erase(it);
                return;
            }
        }
    }
    Cell*& At(int column, int row) { return cellArray[static_cast<size_t>(column)][static_cast<size_t>(row)]; }
    Cell* At(int column, int row) const { return cellArray[static_cast<size_t>(column)][static_cast<size_t>(row)]; }
    static bool OnGrid(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
    MapData& Map() const;
    // The collectible the map's event lays on the cell's letter.
    static CellCollectType CollectTypeOf(const MapData& mapData, const MapCellData& data);
    engine::GameObject* NewCell();
    // The cell carrying the object under the pointer (the object itself or one of its parents).
    static Cell* CellUnder(engine::GameObject* go);
    // The same, when that cell stands on the board.
    Cell* BoardCellUnder(engine::GameObject* go) const;
    bool LocalPointOnBoard(const engine::PointerEventData& e, engine::Vec2* local) const;
    void BeginSwipe(Cell* cell);
    void HoverTo(Cell* target);
    void ClearSelection();
    // The swipe's trail: a rounded band behind the selected cells, in the selected cells' colour.
    void UpdateSwipeTrail();
    void CheckWord();
    bool IsInLexicon(const std::string& word);
    // Books the answer's time and gives the seconds it took.
    double BookAnswerTime(const std::string& answer);
    void MoveColumn(int from, int to);
    // Plays the cell's erase animation, takes it off the grid and gives it back to the pool once the
    // animation is over.
    void EraseCell(Cell* cell);
    struct Candidate {
        std::u16string letters;
        const std::string* text;
    };
    // The letters of the grid at one moment (0 for an empty place), read once for a scan.
    struct LetterGrid {
        std::array<char16_t, kColumns * kRows> letters{};
        char16_t At(int column, int row) const {
            return OnGrid(column, row) ? letters[static_cast<size_t>(column * kRows + row)] : u'\0';
        }
    };
    std::vector<Candidate> RemainCandidates() const;
    LetterGrid Letters() const;
    static std::optional<WordAnswer> ReadAt(const LetterGrid& grid, int x, int y, const std::vector<Candidate>& candidates);
    std::vector<WordAnswer> ScanBoard(bool firstOfEachText);
    int HintDifficulty();
    void StepTimesForward(engine::TimeSpan by);
    void SetRaycasterEnabled(bool enabled);

    std::array<std::array<Cell*, kRows>, kColumns> cellArray{};
    std::vector<Cell*> cellPool;
    CellList selectedList;
    engine::Handle<engine::GameObject> swipeTrail;
    std::string selectChar;
    std::vector<std::string> foundAnswerList;
    std::vector<std::string> beeAnswerList;
    OrderedMap<int, int> mFindAnswerCostTimes;
    int answerThisTime = 0;
    int m_blackSpotPage = 1;
    std::optional<MapSizeConfig> mapSizeConfig;
    std::shared_ptr<LevelData> levelData;
    engine::Handle<UiGameMenu> uiGame;
    engine::Handle<engine::CanvasGroup> raycaster;

    std::vector<AnswerEliminated> onAnswerEliminated;
    std::vector<PlaceAnswer> PlaceAnswerEliminated;
    std::vector<PlaceHint2Letters> PlaceHint2LettersEliminated;
    std::vector<PlaceBee> PlaceBeeAnswer;

    engine::RoutineHandle mShakeTask;
    engine::RoutineHandle mGifttipTask;
    // The running spyglasses (on the page manager) and their effects.
    std::vector<engine::RoutineHandle> mDailySpyglassRoutines;
    std::vector<engine::Handle<engine::GameObject>> mDailySpyglassEffects;

    // The word list's lookup, prepared once per connection.
    std::shared_ptr<SQLite3Operate> mLexiconDb;
    SQLite3Query mLexiconQuery;
    // LevelHintConfig rows (HintUseTimes, Difficulty) with Id above 0, read once per level.
    std::optional<std::vector<std::pair<int, int>>> mHintRows;

    LEXORA_FIELDS(GameController, animator, cellRoot, CellShadows);
};

}  // namespace lexora
