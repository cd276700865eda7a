// The play page "UIGameMenu", on which a word level is played; it stays open from level to level. The
// scene controller prepares it for every level and the board calls into it for every swipe and answer.
// It owns the level's top bar (level number or collect counter, theme line), the answer list, the
// bonus-word button, the prop bar's place, the combo pictures and glow, the flights of letters, collect
// items and tournament stars, and the host of the level-complete view.
//
// After every found answer the page raises E_AnswerFlyAndShowFinish (the answer, whether all answers
// are found) 1.4 s after the erase, 1.6 s when the answer carried bee coins; the scene controller's
// win waits for it. Flights are timed by the page's own timing objects, so the events come at their
// times also when a flight has no art.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/Template.h"
#include "engine/tween/Ease.h"
#include "ui/framework/pages/PageBase.h"
#include "word/WordAnswer.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace lexora {

class Cell;
class ComboBGEffect;
class ExtraWordButton;
class GameController;
class LevelData;
class LevelConfig;
class TextBgAdapter;
class TimerTrigger;
class UIComboEffects;
class UiAnswerNew;
class UiGameSucceed;

class UiGameMenu : public PageBase {
public:
    static constexpr const char* kPageName = "UIGameMenu";
    static constexpr const char* InterJectionPath = "UI/Game/Interjection";
    static constexpr const char* kSucceedTemplate = "UI/Game/UIGameSucceed";
    static constexpr const char* kInterjectionNames[6] = {"Good", "Wonderful", "Awesome", "Perfect", "Amazing", "Incredible"};
    static constexpr float START_MOVE_END_TIME = 0.3f;
    static constexpr float START_MOVE_END_DISY = 80;
    // The level-start title stays this long, counted from the start of its entrance.
    static constexpr float kTitleTime = 2;
    static constexpr float kTitleEnterTime = 0.3f;
    // A wrong swipe's bubble stays this long after the finger is lifted.
    static constexpr float kBubbleHideTime = 0.7f;
    static constexpr float kInterjectionTime = 2;
    // From the letters' landing to the end of the answer's display.
    static constexpr float kAnswerShowAfterLanding = 0.9f;
    // Bee coins fly off first and hold the rest back this long.
    static constexpr float kBeeCoinDelay = 0.2f;
    static constexpr float kTourAfterLanding = 0.2f;
    static constexpr float kTourStartDelay = 0.05f;
    static constexpr float kTourStarLife = 5;
    static constexpr int kTourWaitFrames = 60;
    static constexpr int kAnswerLetterFont = 99;
    static constexpr int kBonusLetterFont = 53;
    static constexpr float kCollectFlyTime = 0.8f;
    static constexpr int kCollectSortOrder = 17;
    static constexpr float kCollectPanelHidden = 143;
    static constexpr float kCollectPanelShown = -64;
    static constexpr float kPropBarFadeTime = 0.167f;
    static constexpr float kBeeCoinPayDelay = 0.55f;
    static constexpr float kBeeJumpTime = 0.5f;
    static constexpr float kBeeJumpHeight = 3;

    // --- Page hooks ---
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    // Decides the top bar's buttons and the level text; the argument is not used.
    void SetMainUIButtons(const std::string& InParams) override;

    // --- The level ---
    // Prepares the page for the level: the board's listeners, the bonus-word button, the answer list.
    void InitLevel(GameController* InController, LevelData* InLevelData);
    // Clears everything of the previous level.
    void Reset();
    // The level-start title: shown, held 2 s, then sent off (the routine ends as it leaves).
    engine::Routine PlayStartThemeAnim();
    // The theme line of the top bar.
    void ShowTheme();
    void LoadInterjection();
    // Shows once where the endless gift lives.
    engine::Routine EndlessGiftGuide();
    // The stock bees, the board-hint answers and the time-limited hint of the level start (the props
    // are not on this page yet).
    void PlaceHintAnswer() {}
    engine::Routine UseBeeProp() { co_return; }
    engine::Routine TryUseTimeLimitProp() { co_return; }
    // The win sequence: the page's won state, then the level-complete view, whose next-level button
    // starts the next level.
    engine::Routine GameSucceed(bool pIsNewMainLevel);
    static constexpr float kWithoutViewDelay = 0.1f;

    // Reminders and props (the prop buttons are not on this page yet).
    // Shakes the prop bar and marks the reminder on the board.
    void ShakeProp();
    // The prop button of the id uses the prop; false when the page has no button for it.
    bool UsePropItem(int InPropId, bool pIsFree, bool pIsAdFlyIcon) { return false; }
    bool CanUseHint3() const { return false; }
    bool Hint2AfterEffect() const { return true; }
    void RefreshLastOperationTime();
    engine::DateTime LastOperationTime() const { return mLastOperationTime; }
    // The prop bar fades in at level start.
    void PlayShowPropAnim();

    // --- Called by the board ---
    void OnAnswerFind(const std::string& InAnswer, const std::vector<Cell*>& InWordCells, int pComboTime);
    void PlaceAnswer(const std::string& InAnswer, int level);
    void ShakeAnswer(const std::string& InAnswer);
    void PlayExtralWordFlyAnim(const std::vector<Cell*>& InWordCells, bool isHorizontal, const std::string& answer);
    void ShowExtraRepeatAnim();
    void OnSelectChar(const std::string& InChs, bool InIsMouseUp, bool InIsAnswer);
    void ShowInterjection(int InContinueTime, double InUseTime);
    // A bee answer restored from the level's save shows its bee coins at once.
    void PlaceBeeAnswer(const std::string& beeAnswer);
    // The board hint's highlight, the shuffle's end and the restored hint letters belong to the props.
    void SetPromptState(const std::optional<std::string>& InAnswer) {}
    void OnShuffle() {}
    void PlaceHintLetter() {}

    // --- The answer list at level start and the white frame ---
    void PlayAnswerAni();
    void TryMoveWhiteFrame();
    void HideWhiteFrame();
    void ShowWhiteFrame();
    void GetBreathWhiteFrameCurSpace(engine::Vec2& startSpace, bool& isEnlarge) const;

    // --- Bees that do not come from the stock ---
    void SetExtraWordConfig(int num, std::optional<std::vector<WordAnswer>> wordAnswers);
    void ClearExtraWordConfig();
    // Free bees to answers: they wait for the bee tutorial when it was not shown yet.
    void UseFreeBeeProp(engine::Vec3 beeBornPos, int targetNum, std::optional<std::vector<WordAnswer>> tWordAnswers);
    // The coins of a found bee answer.
    void CollectBeeCoin(const std::string& InAnswer);
    // A bee earned by the bonus words jumps from the position to the bee counter.
    void JumpBeeToCounter(engine::Vec3 from);

    // --- Collect counter, collect flights, tournament stars ---
    bool CollectCounterApplies() const;
    void PlayCollectItemFlyToTop(const std::vector<Cell*>& pCells, float waitTime);
    void SetCollectItemText();
    void CollectItemStateChange(int pCount);
    void TopCollectItemShow();
    void TopCollectItemHideImmediately();
    void RefreshCollectComponent();
    void OnCollectItemBtnClicked();
    void CheckButterflyLeveltips();
    void FlyTour();
    engine::Routine WaitFlyTour(float t, engine::Handle<TextBgAdapter> textBgAdapter);
    engine::Routine WaitChampFlyAni();
    void OnSoloRewardBarShowOrHide(bool pShow);
    void OnChampionshipStateChanged();

    // --- Event handlers of the open page ---
    void OnPageBeginOpen(const std::string& pageName, PageBase* page);
    void OnPageClosed(const std::string& pageName, PageBase* page);
    void ApplicationFocus(bool pFocus);
    void OnLevelStartAni();
    void OnOpenScene(int value);
    void OnClosedScene(int value);
    void OnSwipeWrongWord(int wrongInRow);

    // --- Parts other pages and tests reach ---
    engine::GameObject* collectItemTarget() const { return mCollectItemTarget.Get(); }
    engine::GameObject* PanelObject() const { return panelTransform.Get(); }
    UiAnswerNew* AnswerList() const { return uiAnswer.Get(); }
    ExtraWordButton* ExtraWord() const { return extraWordButton.Get(); }
    UiGameSucceed* SucceedView() const { return uiGameSucceed.Get(); }
    GameController* Controller() const { return gameController.Get(); }
    const std::vector<engine::Handle<engine::GameObject>>& Interjections() const { return interjection; }

    // Tuning, set when the page object is made; the template may override them.
    float WORD_FLY_ANIM_TIME = 0.5f;
    engine::Ease flyTopAnswerEase = engine::Ease::InSine;
    engine::Ease flyExtralWordEase = engine::Ease::InCubic;
    float controlStartX = -540;
    float controlStartX1 = -540;
    float hBounsLetterDelayTime = 0.05f;
    float vBounsLetterDelayTime = 0.05f;
    float hBounsLetterFlyTime = 0.1f;
    float vBounsLetterFlyTime = 0.1f;
    float hBounsLetterDelta = 0;
    float vBounsLetterDelta = 0;
    float Hint3WhiteFrameMoveAfterFindAnswer = 0.5f;
    engine::Vec3 midPoint{-180, -900, 0};
    float extralDurTime = 0.65f;
    float heiDurTime = 0.5f;
    int fillTargetWordsCount = 0;
    int fillBulletLetterCount = 0;

    // The swipe bubble and its text.
    engine::Handle<engine::GameObject> selectRectTrans;
    engine::Handle<engine::Text> selectText;

    // Set on the template.
    engine::Handle<engine::GameObject> uiSucceedRoot;
    engine::Handle<UIComboEffects> comboEffects;
    engine::Handle<ComboBGEffect> comboBgEffect;
    std::shared_ptr<engine::Template> beePrefab;

    // Tournament stars flown in this level and the score due.
    int flyCount = 0;
    int champFlyTotal = 0;
    // Free bees waiting for the bee tutorial, and their answers.
    int extarWordRewardBeeNum = -1;
    std::optional<std::vector<WordAnswer>> extarWoradWordAnswers;

private:
    struct AnswerFlight;
    struct BonusFlight;

    void BindViews();
    void RegisterListeners(bool add);
    void HideBubble();
    void SetLevelText(bool shown);
    std::string CurrentLevelLabel() const;
    bool ChampionshipRunning() const;
    bool ChampionshipShown() const;
    int ChampionshipLocalScore() const;
    bool ButterflyCollectable() const;
    engine::Vec3 ToPanel(engine::GameObject* go) const;
    engine::Vec3 ToPanel(engine::GameObject* space, engine::Vec3 local) const;
    // A pooled flying letter under "Panel" showing the letter; none without a pool.
    engine::GameObject* ObtainFlyLetter(const std::string& letter, int fontSize);
    // Moves the target (or nothing) along the curve in the panel's space; the completion always runs.
    void doBezier(engine::GameObject* target, engine::Vec3 startPoint, engine::Vec3 endPoint, engine::Vec3 controlPoint,
                  engine::Ease ease, float time, std::function<void()> complete);
    void PlayWordFlyAnimToTopAnswer(const std::string& InAnswer, const std::vector<Cell*>& InWordCells,
                                    TextBgAdapter* textBgAdapter, float InAnimTime);
    void OnAnswerLettersLanded(const std::shared_ptr<AnswerFlight>& flight);
    engine::Routine ShowAnswer(engine::Handle<TextBgAdapter> item, std::string InAnswer, float time);
    engine::Routine Wait(float t, std::string InAnswer);
    engine::Routine MoveWhiteFrameAfterFindAnswerTask();
    engine::Routine AddCoinNum(std::string InAnswer, float time);
    void RaiseAnswerShown(const std::string& answer);
    bool WhiteFrameInUse() const;
    void FlyTourStar(engine::GameObject* from, float scale, std::vector<engine::Vec3> middle, float duration, engine::Ease ease);
    void StartIfActive(engine::Routine routine, const std::function<void()>& otherwise);

    // Views bound at creation.
    engine::Handle<engine::GameObject> panelTransform;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> startThemeTrans;
    engine::Handle<engine::CanvasGroup> startThemeCanvas;
    engine::Handle<engine::Text> startThemeText;
    engine::Handle<engine::GameObject> startDailyIcon;
    engine::Handle<engine::Text> startDailyMonth;
    engine::Handle<engine::Text> topLevelText;
    engine::Handle<engine::Text> topThemeText;
    engine::Handle<engine::GameObject> topDailyIcon;
    engine::Handle<engine::GameObject> wordCocoonCollect;
    engine::Handle<engine::GameObject> topcocooncount;
    engine::Handle<engine::GameObject> gameAnswerContent;
    engine::Handle<UiAnswerNew> uiAnswer;
    engine::Handle<engine::Animator> selectAnim;
    engine::Handle<engine::CanvasGroup> propsCanvas;
    engine::Handle<ExtraWordButton> extraWordButton;
    engine::Handle<engine::GameObject> ADVideoTVButton;
    engine::Handle<engine::GameObject> ButtonSkip;
    engine::Handle<engine::GameObject> threePropsBG;
    engine::Handle<engine::GameObject> twoPropsBG;
    engine::Handle<engine::GameObject> exchangeGiftRoot;
    engine::Handle<engine::GameObject> timeLimitProp;
    engine::Handle<engine::GameObject> mCollectItemTarget;
    engine::Handle<engine::Text> collectItemText;
    engine::Handle<engine::GameObject> collectItemDouble;
    engine::Handle<engine::GameObject> collectBtn;
    engine::Handle<engine::GameObject> beeIconBg;
    std::vector<engine::Handle<engine::GameObject>> interjection;
    engine::Handle<UiGameSucceed> uiGameSucceed;

    // State of the level.
    engine::Handle<GameController> gameController;
    LevelData* levelData = nullptr;
    std::vector<engine::Handle<TextBgAdapter>> foundAnswer;
    engine::DateTime mLastOperationTime;
    std::shared_ptr<TimerTrigger> selectedRectTimer;
    bool mListening = false;
    bool mBoardListening = false;
    // Grows at every reset: flights of an earlier level land without effect.
    int mLevelSerial = 0;
};

}  // namespace lexora
