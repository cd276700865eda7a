// The play page "UIGameMenu", on which a word level is played; it stays open from level to level. The
// scene controller prepares it for every level and the board calls into it for every swipe and answer.
// It owns the level's top bar (level number or collect counter, theme line), the answer list, the
// bonus-word button, the prop bar with its hints, shuffle, bees and exchange gift, the combo pictures
// and glow, the flights of letters, collect items and tournament stars, and the host of the
// level-complete view.
//
// After every found answer the page raises E_AnswerFlyAndShowFinish (the answer, whether all answers
// are found) 1.4 s after the erase, 1.6 s when the answer carried bee coins; the scene controller's
// win waits for it. Flights are timed by the page's own timing objects, so the events come at their
// times also when a flight has no art.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/OrderedMap.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"
#include "engine/assets/Template.h"
#include "engine/tween/Ease.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "word/WordAnswer.h"
#include "word/ui/UiPropItem.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace lexora {

class ProgressEvent;

class Cell;
class ComboBGEffect;
class ExtraWordButton;
class GameController;
class LevelData;
class LevelConfig;
class TextBgAdapter;
class TimerTrigger;
class UIBeeIcon;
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
    // The cocoon counter's place at the row's right end while the collect counter shows: its top-right
    // corner this far from the panel's, level with the collect counter's middle.
    static constexpr float kCocoonBesideX = -12;
    static constexpr float kCocoonBesideY = -126;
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
    // The level start's props: the board-hint letters marked already, the stock bees, and one free
    // board-hint letter of the time-limited hint (its trail starts at the object, or at the page's
    // time-limited hint view when none is given).
    void PlaceHintAnswer();
    engine::Routine UseBeeProp();
    engine::Routine TryUseTimeLimitProp(engine::GameObject* limitPropGo = nullptr);

    // --- Win sequence ---
    // The won level's sequence, run to its end by the scene controller's success task, which holds the
    // input lock around it: the prop counts, the top bar, the tournament stars' landing, the won state
    // (kept until the next Reset), then the level-complete view, whose next-level button starts the next
    // level. The lock is let go once for the tracking-permission check and taken back, on every path.
    engine::Routine GameSucceed(bool pIsNewMainLevel);
    // Without the view nothing could start the next level: it follows by itself after this.
    static constexpr float kWithoutViewDelay = 0.1f;

    // Grants rewards handed out while the page is up (the endless gift, the exchange gift, the
    // prop-consume task) and shows them on "GameReward", or "GameRewardNew" when asked; a purchase's
    // callback (items granted by the purchase) opens no page. Bee rewards go to the board's answers at
    // once; only the bees left over are kept. When the reward page closes, copies of its icons fly into
    // the prop bar and the callback runs once the last has landed. A new claim replaces an unfinished one.
    void GetGameRewards(GameRewardParam pParam, std::function<void()> callBack, bool isFromPayCallback,
                        bool isNeedGameRewardNew);
    // The page-closed listener of an open claim.
    void OnUIClosed(const std::string& pUIName, PageBase* pUIBase);
    // The closed reward page's icons copied, coins dropped, and the flights started.
    engine::Routine ClaimRewardDone(engine::Handle<PageBase> pUIBase);
    // Copies the closed page's item row under this page; the copied icon of each item id but coins.
    std::map<int, engine::GameObject*> CloneRewards(PageBase* pUIBase);
    // Each reward flight reports its landing here; the last one ends the claim.
    void RewardMoveToTargetPositonEnd();
    // The claim's flights, by item id: from the start point (in the page's local space) with the copied
    // icon (or none); each calls RewardMoveToTargetPositonEnd when it has landed. The prop bar fills
    // them; a record without one counts as landed at once (bees still land on their answers).
    using RewardFlight = std::function<void(const PropLocalData& record, engine::GameObject* icon, engine::Vec3 start)>;
    std::map<int, RewardFlight> rewardFlights;
    // Flights not landed by then end the claim all the same (logged), so the input lock never stays.
    static constexpr float kClaimFlightLimit = 10;
    static constexpr float kClaimCopyWait = 0.2f;
    static constexpr float kClaimRowSpacing = 180;
    const std::vector<PropLocalData>& OldRewardData() const { return oldRewardData; }
    const std::vector<WordAnswer>& BeeWordAnswer() const { return beeWordAnswer; }
    int AniCompletedCount() const { return aniCompletedCount; }
    engine::GameObject* CloneContentRewards() const { return cloneContentRewards.Get(); }

    // The idle interstitial: tried once the player has done nothing on the page for 3 minutes, then
    // every 180 s; started when the page has opened and at every regained focus, stopped when it closes.
    engine::Routine TryShowInterstitial();
    void StartIdleInterstitial();
    void StopIdleInterstitial();
    static constexpr double kIdleInterstitialSeconds = 180;

private:
    void FinishClaim();
    void ListenForRewardPage(bool listen);

    std::vector<PropLocalData> oldRewardData;
    std::function<void()> getRewardsCallBack;
    int aniCompletedCount = 0;
    engine::Handle<engine::GameObject> cloneContentRewards;
    // Held while the claim's flights run.
    std::optional<InputLockGuard> mClaimLock;
    int mClaimSerial = 0;
    Callback<std::string, PageBase*> mRewardPageClosed;
    bool mListeningForRewardPage = false;
    engine::RoutineHandle mIdleInterstitial;

public:

    // Reminders and props.
    // Shakes a prop button and marks the reminder on the board.
    void ShakeProp();
    // The prop button of the id; null for an id without a button.
    UiPropItem* GetPropItem(int InPropId) const;
    // Whether some answer not found yet still has a letter the answer-list hint can open.
    bool CanUseHint3() const;
    // False while an answer-list hint is playing.
    bool Hint2AfterEffect() const { return hint2AfterEffect; }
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
    // After every swipe and taken answer (the answer's text, or none): the board-hint marks stay on their
    // letters, or go with the hinted answer.
    void SetPromptState(const std::optional<std::string>& InAnswer);
    // The end of every shuffle.
    void OnShuffle();
    // A restored level shows every letter the answer-list hint had opened.
    void PlaceHintLetter();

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

    // --- Props ---
    // The hint buttons' use actions: each answers whether it did something.
    bool OnPromptBtnClicked();
    bool OnHint3Clicked();
    bool OnShuffleBtnClicked();
    // Reveals one letter of the board's next answer (the trail starts at the object); the last letter
    // takes the answer 0.2 s later.
    engine::Routine PromptTask(engine::GameObject* pEffectPosition);
    // Drops the board-hint marks of the hinted answer's listed cells (a manual shuffle).
    void ClearPromptState();
    // Chooses the letters one answer-list hint opens: answer text to letter indexes, in the order the
    // answers were chosen; false when nothing was chosen.
    bool PickHint3Word(OrderedMap<std::string, std::vector<int>>& wordHintTargetLetters);
    engine::Routine Hint3Task(OrderedMap<std::string, std::vector<int>> dic);
    // Opens the answer's letters up to the index at once.
    void PlaceHint2Letters(const std::string& hint2Word, int needShowLetterIndex);
    // Stock bees may fly now: the level is fresh and the bee tutorial was shown.
    bool CanUseBee() const;
    // One bee per answer from the start point (world space) to the answer's row in the list.
    void BeeFlyToAnswer(const std::vector<WordAnswer>& targetFreeAnswers, engine::Vec3 beeBornPos);
    void OnBeeFlyOver();
    // The bees of a reward claimed during the level: the bees the board found answers for fly there at
    // once (beeWordAnswer), the others fly to the counter. The claim is told when the entry is done.
    void HanldeBeeProp(PropLocalData data, engine::GameObject* beePropGo, engine::Vec3 bornPos, std::function<void()> done = {});
    void BeeCollect(engine::GameObject* prop, bool dontDestroy, std::function<void()> done = {});
    // A time-limited hint claimed as a reward: 0.5 s later its letter, the trail starting at the
    // reward's object; then the claim is told (a routine of the page).
    void UseTimeLimitProp(engine::GameObject* limitPropGo, std::function<void()> done = {});
    // The exchange-gift button and its countdown; its entrance when a prop use has just opened an offer.
    void SetExchangeGift();
    engine::Routine PlayExchangeAni();
    // Which prop buttons show (tutorial levels hide the props not introduced yet) and their frame.
    void SetPropsActive();
    void ShowProp(const std::vector<int>& InPropId);
    void HideProp(const std::vector<int>& InPropId);
    void SetPropBackground();
    // The counts of every button after a won level.
    void RefreshPropCountObj();
    // The endless gift's entrance on the prop bar.
    void SetRewardVideoIcon();
    // Rewarded props flying to their buttons: the counts before the grant, the flight of the reward's
    // object (the claim is told when the entry is done), and its landing.
    void GetOldPropCount();
    void PropMoveToPropIconPos(engine::Vec3 bornPos, int propId, engine::GameObject* propGo, std::function<void()> done = {});
    engine::Vec3 GetMoveTargetPos(int propId) const;
    void PlayPropCollectAnimation(int propId);
    void RefreshPropCount(int propId, int oldCount);
    UIBeeIcon* BeeIcon() const { return beeIcon.Get(); }
    engine::GameObject* TimeLimitPropView() const { return timeLimitProp.Get(); }
    engine::GameObject* ExchangeGiftRoot() const { return exchangeGiftRoot.Get(); }
    // The prop-consume task's slider (the competitions set it up at every level start).
    engine::GameObject* ConsumePropSlider() const { return consumePropSlider.Get(); }
    const std::vector<engine::Handle<Cell>>& PromptList() const { return promptList; }
    int CurAnswerIndex() const { return curAnswerIndex; }

    // Set on the template.
    engine::Handle<UIBeeIcon> beeIcon;
    std::shared_ptr<engine::Template> beeBurstPrefab;
    std::shared_ptr<engine::Template> beeCoinPrefab;
    // Tuning.
    float Hint3TrailEffectFlyTime = 0.3f;
    float Hint3ExposedParticleWait = 0.3f;
    float Hint3LetterWait = 0.3f;
    float Hint3WhiteFrameWait = 0.1f;
    float BEE_FLY_TO_ANSWER = 0.5f;
    engine::Ease beeFlyToAnswerEase = engine::Ease::InCubic;
    float BEE_FLY_OUT = 0.5f;
    static constexpr float BEE_STAY_TIME = 0.5f;
    static constexpr float BEE_COIN_JUMP_TIME = 0.3f;
    static constexpr float BEE_COIN_FLY_TIME = 0.25f;
    float propMoveTime = 0.3f;
    engine::Vec3 propTargetScale{0.5f, 0.5f, 1};
    // The answers taken by the bees of the last reward claimed during the level.
    std::vector<WordAnswer> beeWordAnswer;

private:
    // Created with the page, bound to the level, given back at its reset; the page's listeners of the
    // props; the board hint brought in line with the board's next answer.
    void CreateProps();
    void InitLevelProps();
    void ResetProps();
    void RegisterPropListeners(bool add);
    void OnRefershCfg();
    void SyncHintedAnswer();
    // The bee tutorial exists in this game and was not shown yet; it opens when bees are owned.
    bool BeeTutorialPending() const;
    bool TryShowBeeGuide();

    std::map<int, std::unique_ptr<UiPropItem>> propDict;
    std::optional<WordAnswer> curAnswer;
    int curAnswerSerial = -1;
    int curAnswerIndex = 0;
    std::vector<engine::Handle<Cell>> promptList;
    bool hint2AfterEffect = true;
    int oldHint1Count = 0;
    int oldHint2Count = 0;
    int oldShuffleCount = 0;
    std::shared_ptr<TimerTrigger> exchangeTimer;
    bool isPlayExchangeAni = false;

public:

    // --- Collect counter, collect flights, tournament stars ---
    bool CollectCounterApplies() const;
    void PlayCollectItemFlyToTop(const std::vector<Cell*>& pCells, float waitTime);
    void SetCollectItemText();
    void CollectItemStateChange(int pCount);
    void TopCollectItemShow();
    void TopCollectItemHideImmediately();
    void RefreshCollectComponent();
    // The cocoon counter keeps the level number's corner alone; beside the collect counter (both take
    // that corner) it moves to the other end of the same row.
    void PlaceCocoonCounter();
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
    // A medal mission moved: the top bar's medal shakes at once, or a star flies from the word to it first.
    void OnAchivimentProgress(ProgressEvent e);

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
    // The mini pass is open with its paid track bought (the double mark).
    bool MiniPassDoubled() const;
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
    // Pays a found bee answer's coins after the delay (on the timer clock, which the level's end does
    // not stop).
    void AddCoinNum(const std::string& InAnswer, float time);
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
    // The cocoon counter's own place in the layout (anchors, pivot, anchored position).
    engine::Vec2 cocoonAnchorMin, cocoonAnchorMax, cocoonPivot, cocoonPosition;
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
    engine::Handle<engine::GameObject> consumePropSlider;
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

    LEXORA_FIELDS(UiGameMenu, uiSucceedRoot, comboEffects, comboBgEffect, beePrefab, WORD_FLY_ANIM_TIME, controlStartX,
                  controlStartX1, hBounsLetterDelayTime, vBounsLetterDelayTime, hBounsLetterFlyTime,
                  vBounsLetterFlyTime, hBounsLetterDelta, vBounsLetterDelta, Hint3WhiteFrameMoveAfterFindAnswer,
                  midPoint, extralDurTime, heiDurTime, beeIcon, beeBurstPrefab, beeCoinPrefab, Hint3TrailEffectFlyTime,
                  Hint3ExposedParticleWait, Hint3LetterWait, Hint3WhiteFrameWait, BEE_FLY_TO_ANSWER, beeFlyToAnswerEase,
                  BEE_FLY_OUT, propMoveTime, propTargetScale);
};

}  // namespace lexora
