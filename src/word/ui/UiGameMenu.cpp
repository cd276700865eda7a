/*
 * Runs the play page around the board: it binds the views, wires each level's board to them and
 * undoes that wiring before the next level. OnAwake does the work needed once, while OnBeginOpen
 * and OnBeginClose add and remove the event listeners. InitLevel starts with Reset, which still
 * needs the previous board, and only then stores the new board and level data. The title, theme
 * and prop bar are brought in by separate methods, after Reset has hidden or faded them.
 * SetMainUIButtons settles who gets the top row: the level label, the cup or the collect counter.
 */
#include "word/ui/UiGameMenu.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/WireListener.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ads/AdvertsApi.h"
#include "events/butterfly/ButterflyApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/offers/OffersApi.h"
#include "meta/passes/PassesApi.h"
#include "events/portrait/PortraitApi.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelManager.h"
#include "app/helpers/WordText.h"
#include "word/ui/ExtraWordButton.h"
#include "word/ui/UIComboEffects.h"
#include "word/ui/UiAnswerNew.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora {

namespace {

// The first two are entries of the language table, used by CurrentLevelLabel. The third is an item
// id, whose two parameters OnAwake reads as counts.
constexpr int kLevelLabel = 70014;
constexpr int kEndlessLevelLabel = 70325;
constexpr int kAnswerListHint = 10011;

// Takes a handle that may be empty, so the callers need no test of their own.
void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

// --- Creation and the page hooks -------------------------------------------------------------------

void UiGameMenu::BindViews() {
    // These paths tie the page to its template, so a child renamed there must be renamed here too.
    // Much of the code below tests a handle before use, so a wrong path tends to show as a view
    // that does nothing rather than as an error.
    engine::GameObject* root = gameObject();
    panelTransform = root->FindChild("Panel");
    animator = UGUIUtility::FindComponent<engine::Animator>(root, "Panel");
    startThemeTrans = root->FindChild("Panel/StartThemeAnim");
    startThemeCanvas = UGUIUtility::FindComponent<engine::CanvasGroup>(root, "Panel/StartThemeAnim");
    startThemeText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/StartThemeAnim/Text");
    startDailyIcon = root->FindChild("Panel/StartThemeAnim/DailyIcon");
    startDailyMonth = UGUIUtility::FindComponent<engine::Text>(root, "Panel/StartThemeAnim/DailyIcon/MonthText");
    topLevelText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Top/Level");
    topThemeText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Top/Theme");
    topDailyIcon = root->FindChild("Panel/Top/DailyIcon");
    wordCocoonCollect = root->FindChild("Panel/Butterfly/Butterfly_CocoonCollect");
    topcocooncount = root->FindChild("Panel/Butterfly/Butterfly_TopCocoonCount");
    // Records the counter's placement as the template has it, before OnAwake hands the view on to
    // the level-complete view.
    if (auto* rect = topcocooncount ? topcocooncount->GetComponent<engine::RectTransform>() : nullptr) {
        cocoonAnchorMin = rect->AnchorMin();
        cocoonAnchorMax = rect->AnchorMax();
        cocoonPivot = rect->Pivot();
        cocoonPosition = rect->AnchoredPosition();
    }
    gameAnswerContent = root->FindChild("Panel/Top/Answercontent");
    uiAnswer = UGUIUtility::FindComponent<UiAnswerNew>(root, "Panel/Top/Answercontent/Answer");
    selectRectTrans = root->FindChild("Panel/Top/Select");
    selectText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Top/Select/Text");
    selectAnim = UGUIUtility::FindComponent<engine::Animator>(root, "Panel/Top/Select");
    propsCanvas = UGUIUtility::FindComponent<engine::CanvasGroup>(root, "Panel/Props");
    extraWordButton = UGUIUtility::FindComponent<ExtraWordButton>(root, "Panel/Props/Root/ExtraWord");
    ADVideoTVButton = root->FindChild("Panel/Props/Root/ADVideoTV");
    ButtonSkip = root->FindChild("Panel/Props/Root/ButtonSkip");
    threePropsBG = root->FindChild("Panel/Props/Root/ThreePropsBG");
    twoPropsBG = root->FindChild("Panel/Props/Root/TwoPropsBG");
    exchangeGiftRoot = root->FindChild("Panel/Props/Root/ExchangeGift");
    timeLimitProp = root->FindChild("Panel/TimeLimitProp");
    consumePropSlider = root->FindChild("Panel/ConsumePropSlider");
    mCollectItemTarget = root->FindChild("Panel/Top/TopCollect/Image/CollectItem");
    collectItemText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Top/TopCollect/Image/Text");
    collectItemDouble = root->FindChild("Panel/Top/TopCollect/Double");
    collectBtn = root->FindChild("Panel/Top/TopCollect/Image");
    beeIconBg = root->FindChild("Panel/BeeIconBg");
    SetActive(wordCocoonCollect, false);
    SetActive(topcocooncount, false);
    HideBubble();
}

void UiGameMenu::OnAwake() {
    // Must come first: the steps below use the buttons, the panel and the cocoon views found here.
    BindViews();
    engine::Handle<UiGameMenu> self(this);
    if (auto* tv = ADVideoTVButton ? ADVideoTVButton->GetComponent<engine::Button>() : nullptr) {
        tv->onClick.AddListener(this, [] {
            // The end time is checked at the click and against the server's time, so the button
            // opens nothing once the offer has run out or when there is no end time.
            std::optional<engine::DateTime> end = OffersApi::Current().EndlessGiftEndTime();
            if (end && *end > GameManager::ServerTime()) PageManager::Instance()->OpenUI("UIEndlessGift");
        });
    }
    // The level-complete view is made with the page, so that the win sequence always finds it.
    if (!uiGameSucceed && uiSucceedRoot) {
        if (engine::GameObject* view = ResourcesManager::Instance()->Instantiate(kSucceedTemplate, uiSucceedRoot.Get(), true)) {
            uiGameSucceed = view->GetComponent<UiGameSucceed>();
        }
        // Hands over the cocoon views found by BindViews, so that the level-complete view works
        // with the same objects as this page.
        if (UiGameSucceed* view = uiGameSucceed.Get()) view->SetGameMenuData(this, wordCocoonCollect.Get(), topcocooncount.Get());
    }
    if (auto* exchange = exchangeGiftRoot ? exchangeGiftRoot->GetComponent<engine::Button>() : nullptr) {
        exchange->onClick.AddListener(this, [self] {
            PageManager::Instance()->OpenUI("UIExchange");
            // Opening the exchange counts as activity of the player and renews the time of the
            // last operation.
            if (UiGameMenu* page = self.Get()) page->RefreshLastOperationTime();
        });
    }
    CreateProps();
    // When the item is not found, both counts keep the values they had.
    if (auto hint = DataManager::Instance()->GetItemConfigById(kAnswerListHint)) {
        fillTargetWordsCount = CommonMethod::TryParseInt(hint->Param1);
        fillBulletLetterCount = CommonMethod::TryParseInt(hint->Param2);
    }
    LoadInterjection();
    if (auto* collect = collectBtn ? collectBtn->GetComponent<engine::Button>() : nullptr) {
        collect->onClick.AddListener(this, [self] {
            if (UiGameMenu* page = self.Get()) page->OnCollectItemBtnClicked();
        });
    }
    AdvertsApi::Current().SetFirstEnterTime();
}

void UiGameMenu::LoadInterjection() {
    // Emptied first, so that a second load does not append to the old pictures. If the template
    // cannot be made, the list stays empty.
    interjection.clear();
    engine::GameObject* panel = panelTransform.Get();
    engine::GameObject* pictures = panel ? ResourcesManager::Instance()->Instantiate(InterJectionPath, panel, true) : nullptr;
    if (!pictures) return;
    pictures->SetActive(true);
    for (const char* name : kInterjectionNames) {
        engine::GameObject* picture = pictures->FindChild(name);
        if (picture) picture->SetActive(false);
        // A picture that is not found still takes its place as an empty handle, which keeps the
        // positions in line with kInterjectionNames.
        interjection.emplace_back(picture);
    }
}

void UiGameMenu::RegisterListeners(bool add) {
    // Repeated calls with the same value change nothing. Without this test a second opening with
    // no close between would add the listeners twice, and each event would be handled twice.
    if (add == mListening) return;
    mListening = add;
    // The same lines add and remove, depending on the flag, so a listener written here once is
    // covered in both directions.
    WireListener(add, EventKey::E_PageBeginOpen, this, &UiGameMenu::OnPageBeginOpen);
    WireListener(add, EventKey::E_PageClosed, this, &UiGameMenu::OnPageClosed);
    WireListener(add, EventKey::E_ShowOrHideSoloRewardBar, this, &UiGameMenu::OnSoloRewardBarShowOrHide);
    WireListener(add, EventKey::E_ApplicationFocus, this, &UiGameMenu::ApplicationFocus);
    WireListener(add, EventKey::E_TourStateChanged, this, &UiGameMenu::OnChampionshipStateChanged);
    WireListener(add, EventKey::E_ButterflyOpen, this, &UiGameMenu::OnOpenScene);
    WireListener(add, EventKey::E_ButterflyClosed, this, &UiGameMenu::OnClosedScene);
    WireListener(add, EventKey::E_LevelStartAnimStart, this, &UiGameMenu::OnLevelStartAni);
    WireListener(add, EventKey::E_LevelStartAnimFinish, this, &UiGameMenu::CheckButterflyLeveltips);
    WireListener(add, EventKey::E_ItemTopCollectStateChange, this, &UiGameMenu::CollectItemStateChange);
    WireListener(add, EventKey::E_SwipeWrongWord, this, &UiGameMenu::OnSwipeWrongWord);
    WireListener(add, EventKey::E_AchivimentProgress, this, &UiGameMenu::OnAchivimentProgress);
    RegisterPropListeners(add);
}

void UiGameMenu::OnBeginOpen(bool pIsBack) {
    // Comes before the views are refreshed, so events raised during the rest of the opening
    // already reach the page.
    RegisterListeners(true);
    SetPropsActive();
    AudioManager::Instance()->PlayMusic(MusicName::game_bgm, false, false);
    if (UiGameSucceed* view = uiGameSucceed.Get(); view && view->gameObject()->ActiveInHierarchy()) view->UpdateState(0.4f, !pIsBack);
    const bool collect = CollectCounterApplies();
    if (collect) {
        SetCollectItemText();
        if (UiGameSucceed* view = uiGameSucceed.Get()) view->setCollectItemWorldPos(mCollectItemTarget.Get());
        SetActive(collectItemDouble, MiniPassDoubled());
    } else {
        TopCollectItemHideImmediately();
    }
    SetRewardVideoIcon();
    GameSceneController::Instance()->IsInGameMenu = true;
    if (pIsBack) {
        UiGameSucceed* view = uiGameSucceed.Get();
        // Coming back from another page, the counter returns only if the level-complete view
        // exists and is itself switched off.
        if (collect && view && !view->gameObject()->ActiveSelf()) TopCollectItemShow();
        // While the animator's Success flag is set the win sequence owns the page, so the collect
        // views are left as they are.
        if (engine::Animator* a = animator.Get(); !a || !a->GetBool("Success")) RefreshCollectComponent();
    }
}

void UiGameMenu::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UiGameMenu.OnOpened");
    RefreshLastOperationTime();
    // Paired with StopIdleInterstitial in OnBeginClose, as is the banner switched on above.
    StartIdleInterstitial();
}

void UiGameMenu::OnBeginClose() {
    // Takes the page off the events first, so that E_SwitchFbButton and the other calls below run
    // with its listeners removed.
    RegisterListeners(false);
    StopIdleInterstitial();
    AdvertsApi::Current().SetBannerActive(false, "UiGameMenu.OnBeginClose");
    GameSceneController::Instance()->IsInGameMenu = false;
    EventDispatcher::TriggerEvent<EventKey::E_SwitchFbButton>();
}

// Decides the top row from the current state; the string is not used. The label is switched off
// first and comes back only with no cup, no success and no daily level. In main and endless levels
// with butterflies to collect, it must also give way to a visible collect counter.
void UiGameMenu::SetMainUIButtons(const std::string&) {
    const engine::Animator* a = animator.Get();
    const bool success = a && a->GetBool("Success");
    SetLevelText(false);
    const bool newMainOrEndless = CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    const bool cup = ChampionshipRunning() && ChampionshipShown() && newMainOrEndless;
    if (cup) {
        EventDispatcher::TriggerEvent<EventKey::E_UpdateTourPlayingScore>(static_cast<int32_t>(ChampionshipLocalScore()));
    } else if (!success && !CommonMethod::IsPlayDailyLevel()) {
        // Climbs from CollectItem over Image to TopCollect, following the path in BindViews. A
        // change of nesting in the template would make this read the state of another object.
        const engine::GameObject* topCollect = mCollectItemTarget ? mCollectItemTarget->Parent()->Parent() : nullptr;
        if (!(ButterflyCollectable() && newMainOrEndless)) {
            SetLevelText(true);
        } else {
            SetLevelText(!topCollect || !topCollect->ActiveSelf());
        }
    }
    PageManager* pages = PageManager::Instance();
    pages->CupPositionAdaptive();
    const GameSceneController* scene = GameSceneController::CurrentInstance();
    // The cup and the medal exclude each other, and the medal also stays away while the scene is
    // in its level-complete state.
    const bool medal = !cup && CommonMethod::IsShowAchiviment() && !(scene && scene->IsInGameSucceed);
    pages->SetMainUIButton(false, !success, true, false, false, cup, medal);
}

// --- The level -------------------------------------------------------------------------------------

void UiGameMenu::InitLevel(GameController* InController, LevelData* InLevelData) {
    GameSceneController::Instance()->IsInGameMenu = true;
    // Both counters start from the score already held for this level, or from 0 without a player.
    champFlyTotal = flyCount = ChampionshipLocalScore();
    if (DataManager::Player) AdvertsApi::Current().SetBeeCount(DataManager::Player->GetBee());
    // Has to run before the new board is stored: Reset reaches the previous board through
    // gameController to remove this page's callbacks. With the order turned round, the old board
    // would keep them.
    Reset();
    gameController = InController;
    levelData = InLevelData;
    if (InController) {
        // Reset builds the same three delegates to take them off again, so a callback added here
        // needs its counterpart there.
        InController->RegisterAnswerEliminatedAction(GameController::AnswerEliminated(this, &UiGameMenu::OnAnswerFind));
        InController->RegisterPlaceAnswerEliminatedAction(GameController::PlaceAnswer(this, &UiGameMenu::PlaceAnswer));
        InController->RegisterPlaceBeeAnswer(GameController::PlaceBee(this, &UiGameMenu::PlaceBeeAnswer));
        mBoardListening = true;
    }
    if (ExtraWordButton* button = extraWordButton.Get()) button->Init(this);
    if (engine::GameObject* skip = ButtonSkip.Get()) {
        skip->SetActive(false);
        if (auto* button = skip->GetComponent<engine::Button>()) {
            // The click resolves the board through a handle, so it does nothing if the board is
            // gone. Reset clears the button's listeners, which keeps them from piling up from
            // level to level.
            engine::Handle<GameController> board(InController);
            button->onClick.AddListener(this, [board] {
                if (GameController* b = board.Get()) b->Button_Success();
            });
        }
    }
    // Without a list, level data or map the answers stay empty, as Reset left them.
    if (UiAnswerNew* list = uiAnswer.Get(); list && levelData && levelData->MapData) list->InitAnswers(levelData->MapData->allAnswers());
    InitLevelProps();
    CompetitionApi::Current().InitConsumePropSlider(consumePropSlider.Get());
    AdvertsApi::Current().SetBannerActive(true, "InitLevel");
}

void UiGameMenu::Reset() {
    ResetProps();
    // The flag limits this to a board that InitLevel registered with. It is cleared afterwards, so
    // a second Reset in a row does not unregister again.
    if (GameController* board = gameController.Get(); board && mBoardListening) {
        board->UnRegisterAnswerEliminatedAction(GameController::AnswerEliminated(this, &UiGameMenu::OnAnswerFind));
        board->UnRegisterPlaceAnswerEliminatedAction(GameController::PlaceAnswer(this, &UiGameMenu::PlaceAnswer));
        board->UnRegisterPlaceBeeAnswer(GameController::PlaceBee(this, &UiGameMenu::PlaceBeeAnswer));
    }
    mBoardListening = false;
    // Flights and waits of the previous level end with it.
    StopAllRoutines();
    // Gives every reset a number of its own, by which one level can be told from the next.
    ++mLevelSerial;
    foundAnswer.clear();
    HideBubble();
    // The theme is emptied and faded out here so that ShowTheme can write the new name and fade it
    // in.
    if (engine::Text* theme = topThemeText.Get()) {
        theme->SetText("");
        engine::Tweens::Fade(theme, 0, 0.03f);
    }
    // Shrunk to nothing for the same reason: ShowTheme scales it up again for a daily level.
    if (engine::GameObject* icon = topDailyIcon.Get()) engine::Tweens::Scale(icon, 0.0f, 0.01f);
    if (UiAnswerNew* list = uiAnswer.Get()) list->Reset();
    SetActive(gameAnswerContent, false);
    if (ExtraWordButton* button = extraWordButton.Get()) button->Uninit();
    // Drops the click on the previous board that InitLevel added; InitLevel adds one for the new
    // board.
    if (auto* button = ButtonSkip ? ButtonSkip->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
    if (GameController* board = gameController.Get()) {
        board->SetBlackSpotPage(1);
        board->Guideanswer = 0;
    }
    // Precedes SetMainUIButtons below, which looks at whether the counter is active when it
    // decides on the level label.
    TopCollectItemHideImmediately();
    if (UiGameSucceed* view = uiGameSucceed.Get()) view->gameObject()->SetActive(false);
    // Cleared before SetMainUIButtons, which reads this flag; left set, it would keep the label
    // hidden as after a win.
    if (engine::Animator* a = animator.Get()) a->SetBool("Success", false);
    if (GameController* board = gameController.Get()) board->SetGameAnimSuccess(false);
    SetMainUIButtons("");
    // The prop bar stays off until PlayShowPropAnim switches it on.
    if (engine::CanvasGroup* props = propsCanvas.Get()) props->gameObject()->SetActive(false);
    SetActive(timeLimitProp, false);
    if (UIComboEffects* effects = comboEffects.Get()) effects->HideCurrentEffect(false);
    const bool carries = WordGameApi::Current().LevelCollectOutput().has_value();
    // The counter's text is renewed in main and endless levels if either the mini pass is
    // collecting and the level has something to collect, or the portrait event's output is open.
    if (((PassesApi::Current().MiniPassCollecting() && carries) || PortraitApi::Current().OutputIsOpened()) &&
        CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        SetCollectItemText();
    }
}

// Shows the large title, waits, then drops and fades it. A daily level gets an empty name and the
// day icon in its place. The routine ends early if the title view is missing, after the texts have
// been set.
engine::Routine UiGameMenu::PlayStartThemeAnim() {
    engine::GameObject* title = startThemeTrans.Get();
    const bool daily = levelData && CommonMethod::IsDailyLevel(levelData->LevelID());
    if (engine::Text* text = startThemeText.Get()) {
        std::string name = daily || !levelData ? std::string() : wordtext::Capitals(levelData->ThemeName());
        // Each space becomes a line break, so a name of two words stands on two lines.
        std::replace(name.begin(), name.end(), ' ', '\n');
        text->SetText(name);
    }
    if (engine::GameObject* icon = startDailyIcon.Get()) {
        icon->SetActive(daily);
        if (daily) {
            // From here to the end of the block, daily is the API and hides the flag of the same
            // name.
            DailyApi& daily = DailyApi::Current();
            daily.ShowDayCell(icon);
            std::optional<engine::DateTime> day = daily.PlayDate();
            if (engine::Text* month = startDailyMonth.Get()) month->SetText(day ? CommonMethod::GetMonthName(day->Month()) : "");
        }
    }
    if (!title) co_return;
    title->SetActive(true);
    // Stops tweens left from an earlier run, which would otherwise go on moving or scaling the
    // title against the new ones.
    engine::Tweens::Kill(title);
    engine::Tweens::Scale(title, 1.0f, kTitleEnterTime).SetEase(engine::Ease::OutBack);
    if (engine::CanvasGroup* canvas = startThemeCanvas.Get()) engine::Tweens::Fade(canvas, 1, kTitleEnterTime);
    co_await engine::WaitSeconds(kTitleTime);
    // The view is looked up again because it may have gone during the wait.
    if (!(title = startThemeTrans.Get())) co_return;
    // Fades to 0.1 and not to 0; what remains visible goes when the completion step below sets the
    // scale to zero.
    if (engine::CanvasGroup* canvas = startThemeCanvas.Get()) engine::Tweens::Fade(canvas, 0.1f, START_MOVE_END_TIME).SetEase(engine::Ease::InQuint);
    engine::Handle<engine::GameObject> handle(title);
    engine::Tweens::LocalMoveY(title, title->Position().y - START_MOVE_END_DISY, START_MOVE_END_TIME)
        .SetEase(engine::Ease::InQuint)
        .OnComplete([handle] {
            // Puts the title back in its place at scale zero, so the next run can grow it from
            // nothing with the entering tween.
            if (engine::GameObject* t = handle.Get()) {
                t->SetLocalPosition(engine::Vec3::Zero());
                t->SetLocalScale(engine::Vec3::Zero());
            }
        });
}

// Brings in what Reset cleared: for a daily level the day icon, grown to 0.6 of its size, with the
// theme text left empty; for other levels the theme name, faded in.
void UiGameMenu::ShowTheme() {
    const bool daily = levelData && CommonMethod::IsDailyLevel(levelData->LevelID());
    engine::Text* theme = topThemeText.Get();
    if (daily) {
        if (theme) theme->SetText("");
        if (engine::GameObject* icon = topDailyIcon.Get()) {
            icon->SetActive(true);
            DailyApi::Current().ShowDayCell(icon);
            engine::Tweens::Scale(icon, 0.6f, 0.15f);
        }
        return;
    }
    if (!theme) return;
    theme->SetText(levelData ? wordtext::Capitals(levelData->ThemeName()) : std::string());
    engine::Tweens::Fade(theme, 1, 0.3f);
}

void UiGameMenu::PlayShowPropAnim() {
    engine::CanvasGroup* props = propsCanvas.Get();
    if (!props) return;
    props->gameObject()->SetActive(true);
    // Set before the fade starts, so the bar rises from invisible whatever alpha it was left with.
    props->alpha = 0;
    engine::Tweens::Fade(props, 1, kPropBarFadeTime);
}

// Introduces the gift button once by flying a copy of its icon. When the guide is not due or the
// button is missing, it waits a single frame and ends without changing anything.
engine::Routine UiGameMenu::EndlessGiftGuide() {
    engine::GameObject* entrance = ADVideoTVButton.Get();
    if (!OffersApi::Current().EndlessGiftGuideDue() || !entrance) {
        co_await engine::NextFrame();
        co_return;
    }
    // Laid over the page for the whole guide and removed on the last line, so an exit added
    // between the two must remove it as well.
    PageManager::Instance()->SetTransparentShadowActive(true);
    entrance->SetActive(true);
    engine::GameObject* fly = entrance->FindChild("FlyObject");
    std::vector<engine::Handle<engine::GameObject>> parts{entrance->FindChild("panel"), entrance->FindChild("Free"), entrance->FindChild("TipIcon")};
    // A copy makes the flight, so the original FlyObject stays where it is under the button.
    engine::GameObject* clone = fly ? engine::Instantiate(fly, fly->Parent()) : nullptr;
    UIFlyObject* flyer = clone ? clone->GetComponent<UIFlyObject>() : nullptr;
    if (flyer) {
        // The button's own parts are hidden during the flight and come back through the callback
        // given to DoFly.
        for (auto& part : parts) SetActive(part, false);
        clone->SetActive(true);
        co_await engine::WaitSeconds(1);
        if ((flyer = clone ? clone->GetComponent<UIFlyObject>() : nullptr)) {
            flyer->DoFly(nullptr, [parts] {
                for (auto& part : parts) SetActive(part, true);
            });
            co_await engine::WaitSeconds(flyer->flyTime);
        }
    }
    // Reached with or without a flight: a missing FlyObject skips the animation, yet the guide
    // still counts as done and the button's state is set anew.
    OffersApi::Current().EndlessGiftGuideDone();
    SetRewardVideoIcon();
    PageManager::Instance()->SetTransparentShadowActive(false);
}

// Kept in UTC, so a change of the device's time zone does not alter the time passed since the last
// operation.
void UiGameMenu::RefreshLastOperationTime() { mLastOperationTime = engine::Clock::UtcNow(); }

// --- Handlers of the open page ----------------------------------------------------------------------

void UiGameMenu::OnPageBeginOpen(const std::string& pageName, PageBase*) {
    // Both bonus-word pages raise the button's canvas as they open; OnPageClosed tests the same
    // two names to set it back, so the lists must match.
    if (pageName == ExtraWordButton::kPageName || pageName == "ExtraWord1") {
        if (ExtraWordButton* button = extraWordButton.Get()) button->SetCanvasHigh();
    }
    RefreshLastOperationTime();
}

void UiGameMenu::OnPageClosed(const std::string& pageName, PageBase* page) {
    if (pageName == ExtraWordButton::kPageName || pageName == "ExtraWord1") {
        if (ExtraWordButton* button = extraWordButton.Get()) button->SetCanvasNormal();
    }
    RefreshLastOperationTime();
    if (pageName != "UIGuideBee") return;
    // A count of -1 means that no bonus-word reward is waiting. With a count and its answers, the
    // free bee starts from the closed page's position, or from the zero point if there is no page;
    // otherwise the ordinary bee prop is used.
    if (extarWordRewardBeeNum != -1 && extarWoradWordAnswers) {
        const engine::Vec3 from = page && page->gameObject() ? page->gameObject()->Position() : engine::Vec3();
        UseFreeBeeProp(from, extarWordRewardBeeNum, extarWoradWordAnswers);
    } else {
        StartIfActive(UseBeeProp(), nullptr);
    }
}

void UiGameMenu::ApplicationFocus(bool pFocus) {
    RefreshLastOperationTime();
    // The event can arrive after OnBeginOpen has added the listener but while isOpen is still
    // false, so the page's state is tested as well. Losing focus renews the operation time only.
    if (pFocus && isOpen) StartIdleInterstitial();
}

void UiGameMenu::OnLevelStartAni() {
    // The counter is settled first, and the collect views are refreshed after it in either case.
    if (CollectCounterApplies()) {
        TopCollectItemShow();
    } else {
        TopCollectItemHideImmediately();
    }
    RefreshCollectComponent();
}

void UiGameMenu::OnOpenScene(int) { RefreshCollectComponent(); }

void UiGameMenu::OnClosedScene(int) { RefreshCollectComponent(); }

// --- Helpers ----------------------------------------------------------------------------------------

std::string UiGameMenu::CurrentLevelLabel() const {
    const PlayerData* player = DataManager::Player.get();
    if (player && CommonMethod::IsEndlessLevel(player->PlayLevel)) {
        // The stored index counts from 0 and the label from 1: index 4 is shown as 5.
        return CommonMethod::GetText(LocalLanguage::Instance()->Item(kEndlessLevelLabel), player->EndlessLevelIndex + 1);
    }
    return CommonMethod::GetText(LocalLanguage::Instance()->Item(kLevelLabel), CommonMethod::GetCurrentLevelNumber());
}

void UiGameMenu::SetLevelText(bool shown) {
    engine::Text* text = topLevelText.Get();
    if (!text) return;
    // The label is written only when it is about to be shown, so a hidden one may still hold the
    // previous level's text.
    if (shown) text->SetText(CurrentLevelLabel());
    text->gameObject()->SetActive(shown);
}

bool UiGameMenu::ChampionshipRunning() const { return CompetitionApi::Current().ChampionshipRunning(); }

bool UiGameMenu::ChampionshipShown() const { return CompetitionApi::Current().IsShowChampion(); }

int UiGameMenu::ChampionshipLocalScore() const {
    // Without a player the score is 0, which InitLevel takes as its starting count.
    return DataManager::Player ? CompetitionApi::Current().LocalScore(DataManager::Player->PlayLevel) : 0;
}

bool UiGameMenu::ButterflyCollectable() const { return ButterflyApi::Current().CollectableForPlayer(); }

bool UiGameMenu::MiniPassDoubled() const {
    PassesApi& passes = PassesApi::Current();
    return passes.MiniPassIsOpening() && passes.MiniPassPaid();
}

void UiGameMenu::OnAchivimentProgress(ProgressEvent e) {
    engine::Handle<engine::GameObject> medal(PageManager::Instance()->GetUIMainMedalBtn());
    // When the effect is not a star, or the medal, the starting point or an active page is
    // missing, nothing can fly and the progress is passed on at once.
    if (e.effect != EffectType::FlyStar || !medal || !selectRectTrans || !gameObject()->ActiveInHierarchy()) {
        AchievementsApi::Current().TrigerProgress(medal.Get(), e);
        return;
    }
    // One star leaves the word's place and lands on the medal button's parent; the medal then moves.
    engine::GameObject* target = medal->Parent() ? medal->Parent() : medal.Get();
    // Here the progress waits for the callback, which keeps the event by value. Both paths pass it
    // on, so neither may be dropped without losing progress.
    AchievementsApi::Current().FlyMedal(
        1, selectRectTrans.Get(), target, engine::Vec2(), false, 0.45f, engine::Ease::InCubic,
        [medal, e] { AchievementsApi::Current().TrigerProgress(medal.Get(), e); }, nullptr, true, false);
}

// Routines are started only while the page's object is active in the scene. Otherwise the routine
// is not started and the fallback runs in its place; an empty fallback, as OnPageClosed passes,
// means that nothing happens.
void UiGameMenu::StartIfActive(engine::Routine routine, const std::function<void()>& otherwise) {
    if (gameObject()->ActiveInHierarchy()) {
        StartRoutine(std::move(routine));
    } else if (otherwise) {
        otherwise();
    }
}

}  // namespace lexora
