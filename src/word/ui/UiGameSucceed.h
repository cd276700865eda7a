// The level-complete view inside the play page ("UI/Game/UIGameSucceed" under Panel/SucceedRoot), made
// once with the page and shown after every won level. The win sequence builds a GameSucceedParam, calls
// Init and runs Open to its end: Open plays the level's result in one fixed order (the medal state, the
// tournament stars, the cocoons, the collect items, the sliders and their rewards, the next-level
// button) and settles the running features one after another, each through a pop-up page whose closing
// it waits for. The next-level button starts the next level inside the same page.
//
// The settlement table is built when the view is made, in a fixed order: the types in the order of
// their first registration, the entries of a type in registration order. Its checks are evaluated once
// by Init; a feature that is not part of the game answers no, so its step reports done at once. A
// feature built later may add entries of its own (AddSettlement) when the view is made.
//
// Waits: every timed step waits through WaitSettleAnimationTime, which the skip button ends at once; a
// wait for a page to close also ends when the page failed to open or nothing that could close is open.
// The input lock: the win sequence holds one count while Open runs; every page wait gives it back while
// the page is up; the skip and next-level buttons sit above the lock's blocker while the play page is
// the top page, so they stay pressable during the sequence.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/records/OrderedMap.h"
#include "data/records/SyncBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/framework/pages/PageParam.h"
#include "word/LevelCompleteViewApi.h"
#include "word/ui/GameSucceedParam.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class CanvasGroup;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class ActivityEntrance;
class AnimatedSlider;
class ButtonPopUpAnimation;
class PageBase;
class UICountDown;
class UIFlyObject;
class UILevelText;
class UiGameMenu;

enum class SettlementType : int {
    NewMainLevel = 1,
    DailyLevel = 2,
    AfterShowLevelButton = 8,
    EndlessLevel = 16,
    EveryLevel = 32,
    Portrait = 33,
    MiniBPActivityOpen = 34,
    MiniBPRewardCollect = 35,
    MiningGamePopup = 36,
    CollectionEventActivityOpen = 37,
};

const char* SettlementTypeName(SettlementType type);

class UiGameSucceed : public engine::Component, public LevelCompleteView {
public:
    // One feature's settlement: checked by Init, settled by Open when its type comes.
    class ActivitySettlement {
    public:
        bool NeedWaitPopup = false;
        bool NeedPlayAnimation = false;
        SettlementType settlementType = SettlementType::EveryLevel;
        // Makes the routine that settles the entry, from its first step each time.
        std::function<engine::Routine()> settleCoroutine;
        std::function<bool()> CheckPopupFunc;
        std::function<bool()> CheckAnimationFunc;
        std::function<void()> UnAnimationAction;
        UiGameSucceed* gameSucceed = nullptr;

        // Evaluates both checks (absent: no) and answers the popup check's result.
        bool CheckNeedWaitSettle();
    };

    // A flying object of the view and what puts it away.
    struct FlyingObject {
        engine::Handle<engine::GameObject> flyObject;
        std::function<void()> recycleAction;
    };

    static constexpr float OPEN_ANIM_TIME = 1.0f;
    static constexpr float SLIDERS_INTERVAL = 0.25f;
    static constexpr float SLIDERS_FINISH_WAIT_TIME = 0.25f;
    static constexpr float GIFT_BOX_OPEN_ANIM_TIME = 0.6f;
    static constexpr float WaitForDailyIconShow = 0.3f;
    static constexpr float WaitForDailyStarAppear = 2.0f;
    static constexpr float WaitForOpenDailyCalendar = 0.8f;
    static constexpr const char* Effect_Medal_Root = "Effect_Medal_Root";
    static constexpr const char* kDailyFinishAnim = "UI/DailyLevel/DailyFinishAnim";
    // A page wait that lasts longer than this is written to the log once (it is not ended).
    static constexpr float kLongWaitSeconds = 10;
    // The pages whose closing ends a settlement's wait.
    static const std::vector<std::string>& SettleWaitPages();

    // --- Creation and teardown ---
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Lays the shown entrances out in rows under the view's titles, in the template's order, each in a
    // cell that holds its timer and labels; rows that would not fit are scaled down together.
    void LayoutEntrances();
    void SetGameMenuData(UiGameMenu* pUiGameMenu, engine::GameObject* pWordCocoonCollect, engine::GameObject* pTopcocooncount);

    // --- The settlement queue ---
    // Adds an entry to the table (a list is made for a type on its first entry).
    ActivitySettlement& AddSettlement(SettlementType type, std::function<bool()> checkPopup,
                                      std::function<engine::Routine()> settle = {}, std::function<bool()> checkAnimation = {},
                                      std::function<void()> unAnimationAction = {});
    const OrderedMap<SettlementType, std::vector<ActivitySettlement>>& SettlementTable() const { return activitySettlementDic; }
    void Init(GameSucceedParam pParam);
    engine::Routine Open();
    engine::Routine SettlementByType(SettlementType type);
    // Runs the action, waits for a settle-wait page to close, then runs afterClosePage (when given).
    engine::Routine OpenPageTask(std::function<void()> openPageAction, std::function<engine::Routine()> afterClosePage = {});
    engine::Routine WaitOpenedUIClose();
    // A feature's own wait for its page (the treasure chest's reward page): the win sequence's input-lock
    // hold is given back while waiting() holds, and taken again after.
    engine::Routine WaitWithLockGivenBack(std::function<bool()> waiting) override;
    void OnUIClosed(const std::string& pUIName, PageBase* pUIBase);
    // Starts a wait of that many seconds of frame time on the view, which ends early once the settle
    // animation is skipped (at once when it is not playing); await the handle.
    engine::RoutineHandle WaitSettleAnimationTime(float time) override;
    bool PlaysSettleAnimation() const override { return PlayCurrentSettleAni; }
    bool ShowSkipButton() const { return showSkipButton && !mParam.levelRewardCanCollect; }
    bool IsInUIGameSuccess() const;
    void OnClickSkipButton();
    const GameSucceedParam& Param() const { return mParam; }
    bool ShowingReward() const { return mIsShowingReward; }
    // Raised when the skip button is pressed.
    void AddSkipSettleAnimationListener(const void* owner, std::function<void()> listener);
    void RemoveSkipSettleAnimationListener(const void* owner);

    // --- Rewards, sliders and buttons ---
    void SetLevelSliderActive(bool pActive);
    void InitLevelGiftSlider();
    void InitThemeSlider();
    // A theme lies ahead of the level just won (the theme bar has something to count towards).
    bool HasNextTheme() const;
    static constexpr const char* kThemePage = "UITheme";
    static constexpr const char* kInfoPage = "UIInfoNew";
    engine::Routine IncreaseLevelGiftSlider();
    engine::Routine ShowLevelReward();
    engine::Routine IncreaseThemeSlider();
    engine::Routine ShowThemeReward(ThemeConfig pThemeConfig);
    engine::Routine ShowLevelButton();
    engine::Routine ShowTimeLimitAndBeeProp();
    engine::Routine ShowDailyCalendar();
    engine::Routine PlayDailyFinishSound();
    // Sets *shown when it opened a tile page.
    engine::Routine checkTileGame(bool* shown);
    engine::Routine checkFestivalEntrance();
    engine::Routine CheckMiningPopup();
    void TryShowWatchADButton();
    void UpdateState(float time, bool fromGameMenu);
    void RefreshButtonAni(float time);
    void tryShowTileGameEntrance();
    void tryShowFestivalEntrance();
    void RefreshFestivalEntrence();
    void OnClickLevelButton();
    void OnclickWatchADButton();
    void OnClickThemeButton();
    void OnClickInfoBtn();
    void OnBeeCountChanged(int InOldValue, int InCurValue);
    void OnShowLevelNum(bool show);
    engine::Vec3 GetGuidePos(const std::string& uiname) const;

    // --- Tournament flights ---
    engine::Routine PlayTourStarFlyAnim();
    engine::Routine FlyTour(std::string effectName, int index);
    engine::Routine FlyCrown();
    void OnClickRankListButton();

    // --- Event collect flights and their registry ---
    void AddFlyingObjects(engine::GameObject* go, std::function<void()> recycleAction) override;
    void RemoveFlyingObjects(engine::GameObject* go) override;
    void DestoryAllFlyingObjects();
    void AddTweenSequence(engine::Sequence sequence) override;
    void KillAllTweenSequence();
    size_t FlyingObjectCount() const { return flyingObjects.size(); }
    engine::GameObject* collectItemWorldPos() const { return mCollectItemWorldPos.Get(); }
    void setCollectItemWorldPos(engine::GameObject* go) { mCollectItemWorldPos = go; }
    engine::Routine FlyCollectItem();
    bool NeedFlyPortraitCollectItem() const;
    bool NeedFlyMiniBPCollectItem() const;
    engine::Routine FlyPortraitCollectItem(engine::Vec3 sourceLocalPos, engine::Vec3 targetLocalPos, int targetCount);
    engine::Routine FlyMiniBPCollectItem(engine::Vec3 sourceLocalPos, engine::Vec3 targetLocalPos, int targetCount);
    engine::Routine FlyButterflyCocoon();
    engine::Routine SetAchivimentState(GameSucceedParam param);
    void ShowPerosonalTreasureChest();
    engine::Routine CheckPersonalTreasureChest();
    // Without an action: the opening pages of the mini pass; with one: runs it and waits for two pages.
    engine::Routine OpenMiniBPActivityOpenPageTask(std::function<void()> openPageAction = {});
    void UpdateButterfly();
    void butterFlyRefresh(int isRefresh);
    void TestFlyMedal();

    // True while Open plays its animations; false before Open and after the skip button.
    bool PlayCurrentSettleAni = false;
    int flyIndex = 0;

    // Tuning of the tournament and crown flights; the template may set other values.
    engine::Vec3 midPoint{350, -350, 0};
    float durTime = 1;
    float crownEnlargeScale = 2;
    float crownEnlargeTime = 0.3f;
    float crownShowTimeAfterEnlarge = 1;
    float crownShrinkScale = 0.6f;
    float crownShrinkTime = 0.5f;
    bool bTestFlyMedal = false;

    // The play page, set by SetGameMenuData.
    engine::Handle<UiGameMenu> uiGameMenu;

    // Views bound at creation (public for the features' views and the tests).
    engine::Handle<UILevelText> levelText;
    engine::Handle<engine::Text> themeText;
    engine::Handle<AnimatedSlider> levelGiftSlider;
    engine::Handle<engine::GameObject> effectSlider;
    engine::Handle<AnimatedSlider> themeSlider;
    engine::Handle<engine::GameObject> themeEffect;
    engine::Handle<engine::Animator> giftAnim;
    engine::Handle<UICountDown> timeLimitProp;
    engine::Handle<engine::Animator> timeLimitPropAnimator;
    engine::Handle<engine::GameObject> levelButton;
    engine::Handle<UILevelText> levelButtonText;
    engine::Handle<engine::GameObject> levelButtonEffect;
    engine::Handle<engine::GameObject> skipButton;
    engine::Handle<engine::GameObject> watchADButton;
    engine::Handle<engine::Text> watchADGoldCountText;
    engine::Handle<engine::GameObject> beeIcon;
    engine::Handle<engine::GameObject> tileGameEntrance;
    engine::Handle<engine::GameObject> festivalEntrance;
    engine::Handle<engine::GameObject> miningEntry;
    engine::Handle<engine::GameObject> adTV;
    engine::Handle<ButtonPopUpAnimation> infoBtnPopUpAnimation;
    engine::Handle<ButtonPopUpAnimation> themeBtnPopUpAnimation;
    engine::Handle<engine::GameObject> wheelEntry;
    engine::Handle<engine::GameObject> miniBPEntry;
    engine::Handle<engine::GameObject> portraitEntry;
    engine::Handle<engine::GameObject> butterFlyEntry;
    engine::Handle<engine::GameObject> champEntry;
    engine::Handle<engine::GameObject> collectionEventEntry;
    engine::Handle<engine::GameObject> personalTreasureChest;
    engine::Handle<engine::GameObject> propTaskButton;
    engine::Handle<engine::GameObject> rankListButton;
    std::vector<engine::GameObject*> laidOutEntrances_;
    engine::Handle<engine::GameObject> soloRewards;
    engine::Handle<engine::GameObject> leagueBtn_Scale;
    engine::Handle<engine::GameObject> crownRoot;
    engine::Handle<UIFlyObject> flyCrownObject;
    engine::Handle<engine::GameObject> uIHead;
    engine::Handle<engine::GameObject> achivimentRoot;
    engine::Handle<engine::Animator> medalAnimator;
    engine::Handle<engine::GameObject> entry;
    engine::Handle<engine::GameObject> middleCollectRoot;
    engine::Handle<engine::GameObject> flyCollectTextObject;
    engine::Handle<engine::GameObject> wordCocoonCollect;
    engine::Handle<engine::GameObject> topcocooncount;

private:
    void BindViews();
    void BuildSettlementTable();
    void RegisterListeners(bool add);
    // The entries' feature components in the view's order: mini pass, portrait, mining, butterfly,
    // championship (the nodes whose feature put no component there are left out).
    std::vector<ActivityEntrance*> ActivityEntrances() const;
    engine::Routine SettleWait(float time);
    // Waits through the settle wait.
    engine::Routine Wait(float time);
    engine::Routine WaitForReward(const std::string& pageName, PageParam param, std::function<void()> grantWhenNotShown);
    // The buttons that stay pressable above the input lock's blocker.
    void RefreshLift();
    void LiftButtons(bool lifted);
    void MoveCollectPanelAway();
    void ShowLevelNumber(bool shown);
    engine::Vec3 ToView(engine::Vec3 world) const;
    engine::Vec3 ToView(engine::GameObject* go) const;
    engine::GameObject* NewCollectItem(int collectType, engine::Vec3 localPos, float scale);
    // One item of the free-track flight (also the portrait flight): it flies to the target and is put away.
    void FlyOneCollectItem(int collectType, engine::Vec3 sourceLocalPos, engine::Vec3 targetLocalPos, float scale);
    engine::Routine AfterCollectFlight(const std::function<void()>& refreshEntry);
    void ShowMedalRoot();

    GameSucceedParam mParam;
    bool mHasParam = false;
    OrderedMap<SettlementType, std::vector<ActivitySettlement>> activitySettlementDic;
    bool showSkipButton = false;
    bool mIsShowingReward = false;
    bool showMedalGuide = false;
    // While the view still settles what comes with the shown next-level button (its fade, the pages and
    // props after it), a press of the button is kept and carried out once the button takes input.
    bool levelButtonHeld = false;
    bool levelButtonPressedWhileHeld = false;
    // The level number stays hidden while the level's collect items are still to fly.
    bool mCollectPending = false;
    int mFlownCount = 0;
    std::vector<std::pair<const void*, std::function<void()>>> mSkipListeners;
    std::map<engine::GameObject*, FlyingObject> flyingObjects;
    std::vector<engine::Sequence> aniSequenceList;
    engine::Handle<engine::GameObject> mCollectItemWorldPos;
    engine::Handle<engine::CanvasGroup> levelButtonGroup;
    engine::Handle<engine::GameObject> levelGiftPanel;
    engine::Handle<engine::GameObject> themeCaption;
    engine::Handle<engine::GameObject> middleCollectItem;
    engine::Handle<engine::Text> middleCollectCount;
    std::vector<engine::Handle<engine::Canvas>> liftedCanvases;
    bool mLifted = false;
    bool mListening = false;
    SyncBase::DlgtPropertyChanged beeChanged_;

    LEXORA_FIELDS(UiGameSucceed, midPoint, durTime, crownEnlargeScale, crownEnlargeTime, crownShowTimeAfterEnlarge,
                  crownShrinkScale, crownShrinkTime, bTestFlyMedal);
};

}  // namespace lexora
