// The level-complete view: creation, the settlement table, Init, the Open sequence, the page waits,
// the settle wait and the skip button.
#include "word/ui/UiGameSucceed.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/WireListener.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ads/AdvertsApi.h"
#include "app/helpers/ThemeCatalog.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "events/portrait/PortraitApi.h"
#include "ui/framework/pages/GuidePageParam.h"
#include "home/HomeApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/passes/PassesApi.h"
#include "meta/profile/ProfileApi.h"
#include "tile/TileApi.h"
#include "ui/framework/messages/UITextTips.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/ActivityEntrance.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/ButtonPopUpAnimation.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "word/UILevelText.h"
#include "app/helpers/WordText.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

constexpr int kBee = 10013;
constexpr int kEndlessTipsTitle = 70071;
constexpr int kEndlessTipsContent = 70438;
constexpr int kEndlessTipsButton = 70067;
constexpr const char* kMiniBpGuideActivityOpen = "MiniBP_GuideActivityOpen";
constexpr const char* kMiniBpGuideRewardCollect = "MiniBP_GuideRewardCollect";
constexpr const char* kMiningStartPopup = "MiningGame_StartPopup";
constexpr const char* kCollectionEventGuide = "CollectionEventGuideActivityOpen";

// An empty check counts as false. An entry without a popup check therefore never asks for a wait,
// and one without an animation check is treated as having no animation to play.
bool Ask(const std::function<bool()>& check) { return check && check(); }

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

ButterflyApi& Butterflies() { return ButterflyApi::Current(); }

// The owner of the butterfly counter's skip listener.
const char kButterflySkipOwner = 0;
CompetitionApi& Competitions() { return CompetitionApi::Current(); }
PortraitApi& Portraits() { return PortraitApi::Current(); }
PassesApi& Passes() { return PassesApi::Current(); }
AchievementsApi& Achievements() { return AchievementsApi::Current(); }

bool OpenPage(const std::string& name, PageParam param = {}) { return PageManager::Instance()->OpenUI(name, std::move(param)) != nullptr; }

// The new-activity check of the butterfly event: it decides whether the butterfly shows its own pop-up.
bool NewButterflyActivity() {
    // This check also writes state: each call sets the show-pop flag, whatever it returns. It runs
    // while Init goes through the settlement table, so the flag is already decided before Open
    // starts.
    ButterflyApi& b = Butterflies();
    if (!b.IsSystemAvailibleAndUnlock() || b.CollectableForPlayer()) {
        b.SetShowPop(true);
        return false;
    }
    b.SetShowPop(false);
    const std::optional<int> current = HomeApi::Current().ActivityRowId(ActivityName::Butterfly);
    // The pop-up is due while the stored active id differs from the current activity row. With 3
    // stored and row 4 running this gives true; the table entry stores 4 just before it opens the
    // page, so the next check gives false. No row at all also gives false.
    return b.IsRunning() && current && b.ButterflyActiveId() != *current;
}

}  // namespace

// The names serve the error line in SettlementByType; a value outside the enum gives "Unknown"
// instead of running off the switch.
const char* SettlementTypeName(SettlementType type) {
    switch (type) {
        case SettlementType::NewMainLevel: return "NewMainLevel";
        case SettlementType::DailyLevel: return "DailyLevel";
        case SettlementType::AfterShowLevelButton: return "AfterShowLevelButton";
        case SettlementType::EndlessLevel: return "EndlessLevel";
        case SettlementType::EveryLevel: return "EveryLevel";
        case SettlementType::Portrait: return "Portrait";
        case SettlementType::MiniBPActivityOpen: return "MiniBPActivityOpen";
        case SettlementType::MiniBPRewardCollect: return "MiniBPRewardCollect";
        case SettlementType::MiningGamePopup: return "MiningGamePopup";
        case SettlementType::CollectionEventActivityOpen: return "CollectionEventActivityOpen";
    }
    return "Unknown";
}

// OnUIClosed compares the closed page's name with this list, letter for letter. A page outside it
// does not end a wait when it closes; the wait then goes on until PageMayClose finds nothing left
// and logs an error. A new page that a settle routine waits for belongs here.
const std::vector<std::string>& UiGameSucceed::SettleWaitPages() {
    static const std::vector<std::string> pages = {
        "GameReward", "UIBadgeShow", "UIChampionshipRank", "UIMedalNewBegin", "UIPropConsumeTask", "UIGuideButterflyEntry",
        "UITextTips", "UITileGameGuideActivityOpen", "Butterfly_Popup_Event", "UIBingoPopup", "UIFestivalGuideEntrance",
        "UIGuidePortraitsresult", "UIMiniBP_GuideActivityOpen", "UIMiniBP", "UIMiniBP_GuideRewardCollect", "UIMiningStart",
        "UIMiningBoard", "UIMiningStartGuide", "UIPortraitPopups", "UICollectionEventMain", "UITileGameNewStart",
        "UITileGameNewStart_3D", "UIBlockGameNewStart", "UIJam3DGameNewStart"};
    return pages;
}

// Both answers are taken once, in Init, and SettlementByType reads the stored flags later, so a
// condition that changes during the sequence is not noticed. Only the popup answer is returned: an
// animation alone does not hide the skip button.
bool UiGameSucceed::ActivitySettlement::CheckNeedWaitSettle() {
    NeedWaitPopup = Ask(CheckPopupFunc);
    NeedPlayAnimation = Ask(CheckAnimationFunc);
    return NeedWaitPopup;
}

// --- Creation and teardown ------------------------------------------------------------------------------

void UiGameSucceed::BindViews() {
    engine::GameObject* root = gameObject();
    auto find = [root](const char* path) { return engine::Handle<engine::GameObject>(root->FindChild(path)); };
    levelText = UGUIUtility::FindComponent<UILevelText>(root, "Panel/Top/LevelText");
    themeText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Top/ThemeText");
    uIHead = find("Panel/Top/Head");
    crownRoot = find("Panel/Top/Head/CrownRoot");
    flyCrownObject = UGUIUtility::FindComponent<UIFlyObject>(root, "Panel/Top/FlyCrown");
    levelGiftPanel = find("Panel/Sliders/LevelGift");
    levelGiftSlider = UGUIUtility::FindComponent<AnimatedSlider>(root, "Panel/Sliders/LevelGift/Root/Slider");
    effectSlider = find("Panel/Sliders/LevelGift/EffectSlider");
    giftAnim = UGUIUtility::FindComponent<engine::Animator>(root, "Panel/Sliders/LevelGift/GiftBox");
    themeSlider = UGUIUtility::FindComponent<AnimatedSlider>(root, "Panel/Sliders/ThemeSlider");
    themeCaption = find("Panel/Sliders/ThemeSlider/Caption");
    themeEffect = find("Panel/Sliders/ThemeEffect");
    themeBtnPopUpAnimation = UGUIUtility::FindComponent<ButtonPopUpAnimation>(root, "Panel/Buttons/ThemeButton");
    infoBtnPopUpAnimation = UGUIUtility::FindComponent<ButtonPopUpAnimation>(root, "Panel/Buttons/InfoButton");
    levelButton = find("Panel/Buttons/LevelButton");
    levelButtonGroup = UGUIUtility::FindComponent<engine::CanvasGroup>(root, "Panel/Buttons/LevelButton");
    levelButtonText = UGUIUtility::FindComponent<UILevelText>(root, "Panel/Buttons/LevelButton/Label");
    levelButtonEffect = find("Panel/Buttons/LevelButton/Effect");
    skipButton = find("Panel/Buttons/SkipButton");
    watchADButton = find("Panel/Buttons/WatchADButton");
    watchADGoldCountText = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Buttons/WatchADButton/Text");
    timeLimitPropAnimator = UGUIUtility::FindComponent<engine::Animator>(root, "Panel/PropPanel");
    timeLimitProp = UGUIUtility::FindComponent<UICountDown>(root, "Panel/PropPanel/TimeLimitProp");
    beeIcon = find("Panel/PropPanel/BeeIcon");
    miniBPEntry = find("Panel/Entries/MiniBPEntry");
    portraitEntry = find("Panel/Entries/PortraitEntry");
    miningEntry = find("Panel/Entries/MiningEntry");
    butterFlyEntry = find("Panel/Entries/ButterflyEntry");
    champEntry = find("Panel/Entries/ChampEntry");
    wheelEntry = find("Panel/Entries/WheelEntry");
    collectionEventEntry = find("Panel/Entries/CollectionEventEntry");
    tileGameEntrance = find("Panel/Entries/TileGameEntrance");
    festivalEntrance = find("Panel/Entries/FestivalEntrance");
    adTV = find("Panel/Entries/ADTV");
    personalTreasureChest = find("Panel/Entries/PersonalTreasureChest");
    propTaskButton = find("Panel/Entries/PropTaskButton");
    rankListButton = find("Panel/Entries/RankListButton");
    achivimentRoot = find("Panel/Achiviment");
    medalAnimator = UGUIUtility::FindComponent<engine::Animator>(root, "Panel/Achiviment");
    entry = find("Panel/Achiviment/Entry");
    middleCollectRoot = find("Panel/MiddleCollect");
    middleCollectItem = find("Panel/MiddleCollect/CollectItem");
    middleCollectCount = UGUIUtility::FindComponent<engine::Text>(root, "Panel/MiddleCollect/Count");
    flyCollectTextObject = find("Panel/FlyCollectText");
    soloRewards = find("Panel/SoloRewards");
    liftedCanvases.clear();
    // LiftButtons works on this list only, so a button without a Canvas component of its own stays
    // below the input lock. Clearing the list first keeps a second binding from adding the same
    // canvases twice.
    for (engine::GameObject* button : {levelButton.Get(), skipButton.Get()}) {
        if (engine::Canvas* canvas = button ? button->GetComponent<engine::Canvas>() : nullptr) liftedCanvases.emplace_back(canvas);
    }
}

// Runs inside Init's SetActive(true) at the first showing, so the handles, the listeners and the
// settlement table exist by the time Init goes through the table.
void UiGameSucceed::Awake() {
    BindViews();
    leagueBtn_Scale = champEntry;
    for (auto* hidden : {&rankListButton, &tileGameEntrance, &festivalEntrance, &adTV, &skipButton, &miningEntry,
                         &middleCollectRoot, &collectionEventEntry}) {
        SetActive(*hidden, false);
    }
    if (auto* skip = skipButton ? skipButton->GetComponent<engine::Button>() : nullptr) {
        // The callback holds a handle, not the raw pointer, and tests it at each call, so a call
        // that comes after the view is gone does nothing. The settlement lambdas follow the same
        // rule.
        engine::Handle<UiGameSucceed> self(this);
        skip->onClick.AddListener(this, [self] {
            if (UiGameSucceed* view = self.Get()) view->OnClickSkipButton();
        });
    }
    RegisterListeners(true);
    BuildSettlementTable();
}

void UiGameSucceed::OnDestroy() { RegisterListeners(false); }

void UiGameSucceed::OnDisable() {
    // Hidden in the middle of the sequence (the next level started): nothing keeps flying.
    KillAllTweenSequence();
    DestoryAllFlyingObjects();
    // Turns override sorting off again, so the buttons are not left sorted above the lock panel
    // once the view is hidden.
    LiftButtons(false);
}

void UiGameSucceed::SetGameMenuData(UiGameMenu* pUiGameMenu, engine::GameObject* pWordCocoonCollect, engine::GameObject* pTopcocooncount) {
    uiGameMenu = pUiGameMenu;
    wordCocoonCollect = pWordCocoonCollect;
    topcocooncount = pTopcocooncount;
    // The top cocoon counter hands its cocoons to the butterfly entry and gives its place back to the
    // level number; a skip of the settle animations ends its hand-over.
    ButterflyApi::Current().LinkCounterToView(pTopcocooncount, butterFlyEntry.Get(),
                                              levelText ? levelText->gameObject() : nullptr);
    if (pWordCocoonCollect) ButterflyApi::Current().LinkCounterToView(pWordCocoonCollect, butterFlyEntry.Get(), nullptr);
    // Removing before adding keeps a single butterfly listener when the menu data is set again.
    // The owner is only a key: the address of kButterflySkipOwner is compared, its value is not
    // read.
    RemoveSkipSettleAnimationListener(&kButterflySkipOwner);
    AddSkipSettleAnimationListener(&kButterflySkipOwner, [] { ButterflyApi::Current().SkipCocoonHandOver(); });
}

void UiGameSucceed::RegisterListeners(bool add) {
    // Makes the call repeatable: a second add or a second remove returns here, so no event is
    // wired twice and no listener is removed that was not added.
    if (add == mListening) return;
    mListening = add;
    WireListener(add, EventKey::E_UpdateButterfly, this, &UiGameSucceed::butterFlyRefresh);
    WireListener(add, EventKey::E_ButterflyClosed, this, &UiGameSucceed::butterFlyRefresh);
    WireListener(add, EventKey::E_ButterflyOpen, this, &UiGameSucceed::butterFlyRefresh);
    WireListener(add, EventKey::E_ShowLevelNum, this, &UiGameSucceed::OnShowLevelNum);
    WireListener(add, EventKey::E_TileGameClose, this, &UiGameSucceed::tryShowTileGameEntrance);
    WireListener(add, EventKey::E_FestivalActivityOpen, this, &UiGameSucceed::tryShowFestivalEntrance);
    WireListener(add, EventKey::E_FestivalActivityClose, this, &UiGameSucceed::tryShowFestivalEntrance);
    WireListener(add, EventKey::E_AfterBingoTaskItemClaimed, this, &UiGameSucceed::RefreshFestivalEntrence);
    if (PlayerData* player = DataManager::Player.get()) {
        // The delegate is made once and kept in beeChanged_, because the unregister call has to
        // pass the same delegate that was registered.
        if (!beeChanged_) {
            engine::Handle<UiGameSucceed> self(this);
            beeChanged_ = SyncBase::DlgtPropertyChanged([self](const Value&, const Value&) {
                UiGameSucceed* view = self.Get();
                // The delegate's own old and new values are ignored; the handler gets 0 as the old
                // count and the bee count read back from the player.
                if (view && DataManager::Player) view->OnBeeCountChanged(0, DataManager::Player->GetBee());
            });
        }
        if (add) {
            player->RegisterPropCountChanged(kBee, beeChanged_);
        } else {
            player->UnRegisterPropCountChanged(kBee, beeChanged_);
        }
    }
}

// Built anew at each call from those entries that exist and carry an ActivityEntrance component.
// Init resets this set and the skip button fast-settles it, so an entry added to the list takes
// part in both.
std::vector<ActivityEntrance*> UiGameSucceed::ActivityEntrances() const {
    std::vector<ActivityEntrance*> entrances;
    for (engine::GameObject* node : {miniBPEntry.Get(), portraitEntry.Get(), miningEntry.Get(), butterFlyEntry.Get(), champEntry.Get()}) {
        if (ActivityEntrance* e = node ? node->GetComponent<ActivityEntrance>() : nullptr) entrances.push_back(e);
    }
    return entrances;
}

// --- The settlement table -------------------------------------------------------------------------------

UiGameSucceed::ActivitySettlement& UiGameSucceed::AddSettlement(SettlementType type, std::function<bool()> checkPopup,
                                                                 std::function<engine::Routine()> settle,
                                                                 std::function<bool()> checkAnimation,
                                                                 std::function<void()> unAnimationAction) {
    ActivitySettlement settlement;
    settlement.settlementType = type;
    settlement.CheckPopupFunc = std::move(checkPopup);
    settlement.settleCoroutine = std::move(settle);
    settlement.CheckAnimationFunc = std::move(checkAnimation);
    settlement.UnAnimationAction = std::move(unAnimationAction);
    settlement.gameSucceed = this;
    // The index operator creates the list at the first entry of a type. A type that gets no entry
    // has no list, and SettlementByType logs an error if it is asked for one.
    std::vector<ActivitySettlement>& list = activitySettlementDic[type];
    list.push_back(std::move(settlement));
    // The reference points into a vector, so it holds only until the next entry of the same type
    // is added, which may move the elements.
    return list.back();
}

// Entries of one type run in the order they are added here. An entry without a settle routine
// opens nothing, but its check still counts: when it is true, Init hides the skip button, because
// something is due that a skip must not pass over.
void UiGameSucceed::BuildSettlementTable() {
    activitySettlementDic.Clear();
    engine::Handle<UiGameSucceed> self(this);
    // A settle routine that opens the page (with its parameter) and waits for a settle-wait page.
    auto page = [self](std::string name, std::function<PageParam()> param = {}, std::function<void()> before = {}) {
        return [self, name, param, before]() -> engine::Routine {
            UiGameSucceed* view = self.Get();
            // A page of a feature whose pages are not part of the game yet is skipped, not waited for.
            if (!view || !PageFactory::HasPage(name)) return {};
            return view->OpenPageTask([name, param, before] {
                // The before action and the parameter are evaluated when the page opens, not when
                // the table is built or checked. One-time flags are thus used up only by a real
                // opening, and positions in the parameter are current.
                if (before) before();
                OpenPage(name, param ? param() : PageParam());
            });
        };
    };
    using T = SettlementType;

    AddSettlement(T::NewMainLevel, [] { return Competitions().IsSystemOpened() && Competitions().HaveUnClaimedReward(); },
                  [self]() -> engine::Routine {
                      UiGameSucceed* view = self.Get();
                      if (!view) return {};
                      // The crown flies in the second function, which OpenPageTask runs after the
                      // rank page has closed, so the flight is not hidden behind the page.
                      return view->OpenPageTask([] { OpenPage("UIChampionshipRank"); }, [self]() -> engine::Routine {
                          UiGameSucceed* v = self.Get();
                          return v ? v->FlyCrown() : engine::Routine();
                      });
                  });
    // The receiving flag is cleared before the page opens, since OnUIClosed ignores a close of
    // this page while the flag is set. A flag left over from earlier would make the wait miss the
    // close.
    AddSettlement(T::NewMainLevel, [] { return Competitions().PropTaskComplete() && Competitions().IsViewPropTaskBtn(); },
                  page("UIPropConsumeTask", {}, [] { Competitions().SetPropTaskReceivingAward(false); }));
    AddSettlement(T::NewMainLevel, [] { return Passes().TreasureChestRewardDue(); });
    // showMedalGuide is decided in Init before the checks run, so this entry sees the value for
    // the present win and not for the one before.
    AddSettlement(T::EveryLevel,
                  [self] {
                      const UiGameSucceed* view = self.Get();
                      return view && view->showMedalGuide && CommonMethod::IsShowAchiviment() && Achievements().NewTaskPromptFlag();
                  },
                  page("UIMedalNewBegin"));
    AddSettlement(T::EveryLevel, [] { return Achievements().IsHaveUnclaimReward(); });
    AddSettlement(T::EveryLevel,
                  [] {
                      return Butterflies().CollectableForPlayer() && Butterflies().CanHatch() && !Butterflies().IsAlreadyHatched();
                  },
                  page("UIGuideButterflyEntry"));
    AddSettlement(T::EveryLevel, NewButterflyActivity, page("Butterfly_Popup_Event", {}, [] {
                      if (const std::optional<int> current = HomeApi::Current().ActivityRowId(ActivityName::Butterfly)) {
                          Butterflies().SetButterflyActiveId(*current);
                      }
                  }));
    AddSettlement(T::EveryLevel,
                  [] {
                      return Portraits().NeedPopups() && Portraits().IsOpen() && Portraits().IsUnLock();
                  },
                  page("UIPortraitPopups", {}, [] { Portraits().ClearPopups(); }));
    // The tip's button starts the next level through OnClickLevelButton. Open runs this type after
    // it has cleared levelButtonHeld, so the press takes effect instead of being held.
    AddSettlement(T::EndlessLevel,
                  [self] {
                      const UiGameSucceed* view = self.Get();
                      return view && view->mParam.isEndlessLevel && !CommonMethod::AllCommonLevelFinish();
                  },
                  page("UITextTips", [self] {
                      return PageParam(UITextTipsData(kEndlessTipsTitle, kEndlessTipsContent, kEndlessTipsButton, [self] {
                          ThemeCatalog::Current().SetLatelyUnlockedCommonLevelTheme(false);
                          if (UiGameSucceed* view = self.Get()) view->OnClickLevelButton();
                      }));
                  }));
    AddSettlement(T::DailyLevel, [] { return CommonMethod::IsPlayDailyLevel(); });
    // The popup check needs both flying items and a due guide, while the animation check needs the
    // items alone. With no items to fly, SettlementByType runs the last function, which clears the
    // collect panel and fades the portrait entry in without any flight.
    AddSettlement(T::Portrait, [] { return Portraits().FlyCollectItems() && Portraits().CollectFinishGuideDue(); },
                  [self]() -> engine::Routine {
                      UiGameSucceed* view = self.Get();
                      if (!view) return {};
                      // No page is opened directly here; the event is raised with the entrance's
                      // position, or a default vector when there is no entrance. If no page
                      // follows from it, WaitOpenedUIClose ends through its PageMayClose test.
                      return view->OpenPageTask([self] {
                          const UiGameSucceed* v = self.Get();
                          const engine::GameObject* entrance = v ? v->portraitEntry.Get() : nullptr;
                          EventDispatcher::TriggerEvent<EventKey::E_CollectItemAnimFinish>(entrance ? entrance->Position() : engine::Vec3());
                      });
                  },
                  [] { return Portraits().FlyCollectItems(); },
                  [self] {
                      UiGameSucceed* view = self.Get();
                      if (!view) return;
                      view->MoveCollectPanelAway();
                      if (auto* group = view->portraitEntry ? view->portraitEntry->GetComponent<engine::CanvasGroup>() : nullptr) {
                          engine::Tweens::Fade(group, 1, 0.5f);
                      }
                  });
    AddSettlement(T::EveryLevel, [] {
        TileApi& t = TileApi::Current();
        if (!t.CanJoinActivity()) return false;
        // While the entrance guide is possible, it counts up to and including its closing level:
        // with a closing index of 20, level 20 is due and level 21 is not. Without the guide, only
        // another new activity counts.
        const bool guide = t.CanGuideClickEntrance();
        return (guide && t.CloseGuideLevelIndex() >= t.CurLevelIndex()) || (!guide && t.IsAnotherNewActivity());
    });
    AddSettlement(T::EveryLevel, [] { return FestivalApi::Current().IsJoinedAndNotEnd() || FestivalApi::Current().CanJoin(); });
    AddSettlement(T::EveryLevel, [] { return Achievements().MasterTimesRewardDue(); });
    AddSettlement(T::EveryLevel, [] { return Achievements().MasterLevelRewardDue(); });
    // The stored value is compared with the activity's id and not with a plain flag, so an
    // activity with a different id brings the guide up again.
    AddSettlement(T::MiniBPActivityOpen,
                  [] {
                      return Passes().MiniPassIsOpening() &&
                             DataManager::Instance()->GetInt(kMiniBpGuideActivityOpen, 0) != Passes().MiniPassActivityID();
                  },
                  [self]() -> engine::Routine {
                      UiGameSucceed* view = self.Get();
                      return view ? view->OpenMiniBPActivityOpenPageTask() : engine::Routine();
                  });
    // Shares the routine of the entry above but passes its own open action, so the reward-collect
    // guide is opened instead. The stored flag must still be 0 and rewards must be waiting.
    AddSettlement(T::MiniBPRewardCollect,
                  [] {
                      return Passes().MiniPassIsOpening() && DataManager::Instance()->GetInt(kMiniBpGuideRewardCollect, 0) == 0 &&
                             Passes().MiniPassUncollectedRewards();
                  },
                  [self]() -> engine::Routine {
                      UiGameSucceed* view = self.Get();
                      return view ? view->OpenMiniBPActivityOpenPageTask([] { OpenPage("UIMiniBP_GuideRewardCollect"); }) : engine::Routine();
                  });
    // Has a check only: it takes the skip button away while the start pop-up is still due. The
    // mining step itself comes from CheckMiningPopup near the end of Open.
    AddSettlement(T::MiningGamePopup,
                  [] { return MiningApi::Current().ActivityIsRunning() && !DataManager::Instance()->GetBool(kMiningStartPopup, false); });
    AddSettlement(T::CollectionEventActivityOpen,
                  [] { return CardCollectionApi::Current().IsOpening() && DataManager::Instance()->GetInt(kCollectionEventGuide, 0) == 0; },
                  page("UICollectionEventGuideActivityOpen", [self] {
                      GuidePageParam param;
                      const UiGameSucceed* view = self.Get();
                      // Read when the guide opens. Init has laid out the entrances by then, so the
                      // guide points at the entry's final place; without an entry the parameter
                      // keeps its default position.
                      if (view && view->collectionEventEntry) param.GuideTargetPosition = view->collectionEventEntry->Position();
                      return PageParam(param);
                  }));
}

// --- Init -----------------------------------------------------------------------------------------------

void UiGameSucceed::Init(GameSucceedParam pParam) {
    // The first showing makes the view (its creation hooks run here).
    gameObject()->SetActive(true);
    // Must be stored before the settlement checks below, since the endless entry reads mParam.
    mParam = std::move(pParam);
    mHasParam = true;
    // Stays false until Open sets it, so a settle wait started in between ends without waiting a
    // frame.
    PlayCurrentSettleAni = false;
    levelButtonHeld = false;
    levelButtonPressedWhileHeld = false;
    for (ButtonPopUpAnimation* pop : {infoBtnPopUpAnimation.Get(), themeBtnPopUpAnimation.Get()}) {
        if (pop) pop->gameObject()->SetActive(false);
    }

    const bool daily = CommonMethod::IsPlayDailyLevel();
    if (UILevelText* text = levelText.Get()) text->SetLastLevelText(mParam.levelConfig);
    if (daily) {
        ShowLevelNumber(false);
        if (engine::Text* theme = themeText.Get()) theme->SetText("");
    } else {
        // On a new main level with the championship running, the level number starts hidden;
        // E_ShowLevelNum or MoveCollectPanelAway can bring it back later.
        ShowLevelNumber(!(Competitions().ChampionshipRunning() && mParam.isNewMainLevel));
        const GameSceneController* scene = GameSceneController::CurrentInstance();
        const std::string name = scene && scene->CurrentLevelData ? scene->CurrentLevelData->ThemeName() : std::string();
        if (engine::Text* theme = themeText.Get()) theme->SetText(wordtext::Capitals(name));
    }

    for (auto* hidden : {&levelButton, &levelButtonEffect, &watchADButton, &wheelEntry, &beeIcon, &soloRewards, &themeEffect,
                         &butterFlyEntry}) {
        SetActive(*hidden, false);
    }
    if (UICountDown* countDown = timeLimitProp.Get()) countDown->gameObject()->SetActive(false);
    Competitions().RefreshChampionshipEntrance(champEntry.Get());
    SetActive(propTaskButton, Competitions().IsViewPropTaskBtn());
    ProfileApi::Current().RefreshHead(uIHead.Get());
    Portraits().ShowEntryEffect(portraitEntry.Get(), false);
    GameSceneController::Instance()->IsInGameSucceed = true;
    SetLevelSliderActive(false);

    showMedalGuide = false;
    // The stored value goes from 1 to 2, so the medal guide is offered on one win only: the first
    // new main level that finds a 1 here with the achievements started up. Any other value leaves
    // showMedalGuide false.
    if (mParam.isNewMainLevel && Achievements().IsSuccessStartUp() && UPlayerPrefs::GetInt("GuideMedalShowed", 0) == 1) {
        showMedalGuide = true;
        UPlayerPrefs::SetInt("GuideMedalShowed", 2);
        Achievements().OpenNewTasks();
    }

    for (ActivityEntrance* entrance : ActivityEntrances()) entrance->ResetState();

    ConstantData* constants = ConstantData::Instance();
    const int currentLevel = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    showSkipButton = constants->IsFunctionOpen(E_FunctionConfig::E_QuickEnterLevelInSucceed) &&
                     currentLevel >= constants->GetFunctionUnlockLevel(E_FunctionConfig::E_QuickEnterLevelInSucceed);
    // The loop must not stop at the first hit, because CheckNeedWaitSettle also stores the flags
    // that SettlementByType reads later. Every type counts for the skip button, even one that this
    // win will not run, such as DailyLevel on a main level.
    for (auto& [type, list] : activitySettlementDic) {
        for (ActivitySettlement& settlement : list) {
            if (settlement.CheckNeedWaitSettle()) showSkipButton = false;
        }
    }

    ShowPerosonalTreasureChest();
    if (mParam.isNewMainLevel) InitLevelGiftSlider();
    InitThemeSlider();

    // The top of the view is taken while cocoons or collect items are still to fly.
    const GameSceneController* scene = GameSceneController::CurrentInstance();
    // The chain is tested link by link, since a scene, its level data, the map data or the output
    // data may be absent; then nothing is taken as still to be collected.
    const bool carries = scene && scene->CurrentLevelData && scene->CurrentLevelData->MapData &&
                         scene->CurrentLevelData->MapData->LevelOutputData;
    // While this is set, OnShowLevelNum keeps the level number hidden even when the event asks for
    // it. MoveCollectPanelAway clears it, so each path that ends the collecting has to go through
    // there.
    mCollectPending = carries && ((Portraits().IsOpen() && Portraits().IsUnLock()) || Passes().MiniPassCollecting());
    if (Butterflies().LevelGotCocoon() || mCollectPending) ShowLevelNumber(false);

    tryShowTileGameEntrance();
    tryShowFestivalEntrance();
    AdvertsApi::Current().RefreshTVIcon(adTV.Get());
    CardCollectionApi::Current().RefreshEntrance(collectionEventEntry.Get());
    // The entrances shown take their places before a settlement or a guide reads their positions.
    LayoutEntrances();
}

// --- Open -----------------------------------------------------------------------------------------------

engine::Routine UiGameSucceed::Open() {
    // From here on Wait really lasts. The skip button sets this back to false, which cuts short
    // the running wait and makes the later ones return at once, while the steps between them still
    // run in order.
    PlayCurrentSettleAni = true;
    GameSceneController::Instance()->IsInGameMenu = false;
    const bool daily = CommonMethod::IsPlayDailyLevel();
    // Started on its own and not awaited, so the sound plays alongside the opening animation.
    if (daily) StartRoutine(PlayDailyFinishSound());
    UpdateState(0.1f, false);
    {
        PortraitApi& portrait = Portraits();
        const int acorns = portrait.GetAcornNum();
        // Applies until GuideCollectFinish is stored as something other than 0. The new count is
        // the distance to the next multiple of ten: 23 gives 7, and 20 gives 10, not 0.
        if (UPlayerPrefs::GetInt("GuideCollectFinish", 0) == 0 && acorns > 0) portrait.SetAcornCount(10 - acorns % 10);
    }
    const bool skipShown = ShowSkipButton();
    if (skipShown) SetActive(skipButton, true);
    // Sets the buttons' sorting at once instead of leaving it to the next LateUpdate.
    RefreshLift();
    co_await Wait(OPEN_ANIM_TIME);

    // The copy lives in this routine's frame, so an Init that replaces mParam while the step below
    // is suspended does not change what that step was given.
    const GameSucceedParam param = mParam;
    co_await SetAchivimentState(param);
    co_await PlayTourStarFlyAnim();
    co_await FlyButterflyCocoon();

    if (mParam.isNewMainLevel) {
        // The order matters for the top of the view: the collect items fly first, and then the
        // Portrait type opens its guide or, with nothing to fly, moves the collect panel away.
        co_await SettlementByType(SettlementType::NewMainLevel);
        co_await FlyCollectItem();
        co_await SettlementByType(SettlementType::Portrait);
        co_await SettlementByType(SettlementType::MiniBPRewardCollect);
        co_await Wait(SLIDERS_INTERVAL);
        co_await Passes().SettleTreasureChest();
        if (festivalEntrance && festivalEntrance->ActiveSelf()) {
            co_await FestivalApi::Current().AnimSlider(festivalEntrance.Get());
        }
        SetLevelSliderActive(true);
        co_await IncreaseLevelGiftSlider();
        // Left out after a skip, because OnClickSkipButton has already fast-settled the entrances,
        // the mining entry among them.
        if (PlayCurrentSettleAni) MiningApi::Current().SettleEntry(miningEntry.Get());
        if (!mParam.isEndlessLevel && !mParam.themeRewardIsCollected) co_await IncreaseThemeSlider();
        co_await Wait(SLIDERS_FINISH_WAIT_TIME);
    }

    if (daily) {
        // A daily level takes the calendar in place of the level button, so none of the holding of
        // presses below applies to it.
        co_await ShowDailyCalendar();
        co_await SettlementByType(SettlementType::EveryLevel);
    } else {
        // The button is shown before the view is done with this win: a press then is held, not dropped.
        levelButtonHeld = true;
        levelButtonPressedWhileHeld = false;
        if (skipShown) SetActive(skipButton, false);
        co_await ShowLevelButton();
        co_await SettlementByType(SettlementType::MiniBPActivityOpen);
        co_await SettlementByType(SettlementType::CollectionEventActivityOpen);
        co_await Wait(0.5f);
        TryShowWatchADButton();
        co_await ShowTimeLimitAndBeeProp();
        co_await CheckPersonalTreasureChest();
        // Cleared before the held press is replayed; otherwise the replayed click would be held
        // once more and nothing would happen.
        levelButtonHeld = false;
        if (levelButtonPressedWhileHeld) {
            levelButtonPressedWhileHeld = false;
            OnClickLevelButton();
        }
        if (mParam.isEndlessLevel) co_await SettlementByType(SettlementType::EndlessLevel);
        co_await SettlementByType(SettlementType::EveryLevel);
    }

    PageManager* pages = PageManager::Instance();
    // Asked again here because the waits above give the player time to leave: a press may have
    // started the next level, or a guide page may be open that the next pop-ups would cover.
    if (IsInUIGameSuccess() && !pages->CheckPageIsOpen("UIGuidePortraitsresult") && !pages->CheckPageIsOpen("UIMedalNewBegin")) {
        bool tileShown = false;
        // The flag is filled in by the awaited routine through a pointer into this frame. The
        // festival check runs only if the tile game showed nothing, so the two do not follow each
        // other on one win.
        co_await checkTileGame(&tileShown);
        if (!tileShown) co_await checkFestivalEntrance();
        if (mParam.isNewMainLevel) co_await CheckMiningPopup();
    }

    if (AchievementsApi::Installed()) {
        // Held to the end of the block, so it covers the whole payment of the master rewards, in
        // which pages may need the player's touches.
        InputLockRelease release;
        co_await Achievements().PayMasterRewards(UiGameMenu::kPageName);
    }

    EventDispatcher::TriggerEvent<EventKey::E_RefreshHomeUI>();
    KillAllTweenSequence();
    DestoryAllFlyingObjects();
}

engine::Routine UiGameSucceed::SettlementByType(SettlementType type) {
    if (!activitySettlementDic.Find(type)) {
        Log::Error(std::string(SettlementTypeName(type)) + " is not exist in Collection!!!!!");
        co_return;
    }
    // By index: a settle routine may add entries of its own.
    for (size_t i = 0;; ++i) {
        // Looked up again on each pass: an entry added during the co_await below can move the
        // vector's elements, so neither the list pointer nor the entry reference is carried over a
        // wait.
        std::vector<ActivitySettlement>* list = activitySettlementDic.Find(type);
        if (!list || i >= list->size()) break;
        ActivitySettlement& settlement = (*list)[i];
        // Does not depend on the popup flag: an entry with nothing to animate gets its closing
        // state here even when no page is due.
        if (!settlement.NeedPlayAnimation && settlement.UnAnimationAction) settlement.UnAnimationAction();
        if (settlement.NeedWaitPopup && settlement.settleCoroutine) {
            // The copy keeps the function and everything it captured alive in this frame until its
            // routine has finished, even if the list moves meanwhile.
            std::function<engine::Routine()> settle = settlement.settleCoroutine;
            co_await settle();
        }
    }
}

// --- Page waits -----------------------------------------------------------------------------------------

engine::Routine UiGameSucceed::OpenPageTask(std::function<void()> openPageAction, std::function<engine::Routine()> afterClosePage) {
    // The page has to be open or queued when the action returns, because the wait begins with a
    // look at the open pages and ends at once if there are none. The last step runs in either
    // case, also when the wait broke off.
    if (openPageAction) openPageAction();
    co_await WaitOpenedUIClose();
    if (afterClosePage) co_await afterClosePage();
}

namespace {

// Something above the play page can still close: an open page other than the play page, or a pop-up
// queued on it.
bool PageMayClose() {
    PageManager* pages = PageManager::Instance();
    for (const auto& page : pages->ActivePages()) {
        if (page && page->PageName() != UiGameMenu::kPageName) return true;
    }
    // A pop-up queued on the play page is not active yet but will still open and close, so the
    // wait must not give up between two pop-ups.
    const PageManager::Task* queued = pages->QueuedTasks().Find(UiGameMenu::kPageName);
    return queued && !queued->list.empty();
}

// The page-closed listener of one wait, removed on every path.
class ClosedListener {
public:
    explicit ClosedListener(PageManager::PageEventHandler handler) : handler_(std::move(handler)) {
        PageManager::RegisterUiClosedEvent(handler_);
    }
    // Passes the very handler that was registered. As a local of the coroutine it also goes when
    // the routine is destroyed in mid-wait, so no call reaches a wait that is over.
    ~ClosedListener() { PageManager::UnRegisterUiClosedEvent(handler_); }
    // Copying is ruled out because each copy would unregister the same handler in its destructor,
    // ending the listening while the other still waits.
    ClosedListener(const ClosedListener&) = delete;
    ClosedListener& operator=(const ClosedListener&) = delete;

private:
    PageManager::PageEventHandler handler_;
};

}  // namespace

engine::Routine UiGameSucceed::WaitOpenedUIClose() {
    // OnUIClosed sets this back to false when a page of SettleWaitPages closes, and that ends the
    // loop below. There is one flag for the view, so such waits are meant to run one after
    // another.
    mIsShowingReward = true;
    ClosedListener listener(PageManager::PageEventHandler(this, &UiGameSucceed::OnUIClosed));
    InputLockRelease release;
    double waited = 0;
    bool reported = false;
    while (mIsShowingReward) {
        // A page that failed to open, or closed without telling, leaves nothing to wait for.
        if (!PageMayClose()) {
            Log::Error("UiGameSucceed.WaitOpenedUIClose: no page is open that could end the wait; the settlement goes on");
            break;
        }
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
        // Not a timeout: the message is written once and the wait goes on, since a player may
        // leave a page open for as long as they like.
        if (!reported && waited >= kLongWaitSeconds) {
            reported = true;
            Log::Error("UiGameSucceed.WaitOpenedUIClose: still waiting for a page to close after " +
                       std::to_string(static_cast<int>(kLongWaitSeconds)) + " s (" + PageManager::Instance()->GetCurrentUIName() + " is on top)");
        }
    }
    // Needed for the way out through break, where no close has cleared the flag.
    mIsShowingReward = false;
}

engine::Routine UiGameSucceed::WaitWithLockGivenBack(std::function<bool()> waiting) {
    // Kept for the whole wait and ended when the routine returns or is destroyed. An empty
    // condition returns without waiting a frame.
    InputLockRelease release;
    while (waiting && waiting()) co_await engine::NextFrame();
}

void UiGameSucceed::OnUIClosed(const std::string& pUIName, PageBase*) {
    const auto& pages = SettleWaitPages();
    if (std::find(pages.begin(), pages.end(), pUIName) == pages.end()) return;
    // While the award is being received, the closing of this page is not the end of the step, so
    // the wait goes on. The table entry clears the flag before it opens the page.
    if (pUIName == "UIPropConsumeTask" && Competitions().PropTaskReceivingAward()) return;
    mIsShowingReward = false;
}

// Both parts are needed: the play page is also the full page during a level, and only
// IsInGameSucceed tells that the level-complete view is showing.
bool UiGameSucceed::IsInUIGameSuccess() const {
    const PageBase* full = PageManager::Instance()->GetCurrentFullPage();
    const GameSceneController* scene = GameSceneController::CurrentInstance();
    return full && full->PageName() == UiGameMenu::kPageName && scene && scene->IsInGameSucceed;
}

// --- The settle wait and the skip button -----------------------------------------------------------------

engine::RoutineHandle UiGameSucceed::WaitSettleAnimationTime(float time) { return StartRoutine(SettleWait(time)); }

engine::Routine UiGameSucceed::SettleWait(float time) {
    double counted = 0;
    // The small tolerance absorbs rounding in the sum: ten double steps of 0.1 add up to
    // 0.9999999999999999, which would otherwise cost a 1 s wait one more frame. A time of 0
    // returns at once, and a skip is noticed on the next frame.
    while (PlayCurrentSettleAni && counted < static_cast<double>(time) - 1e-6) {
        co_await engine::NextFrame();
        counted += engine::Time::DeltaTime();
    }
}

engine::Routine UiGameSucceed::Wait(float time) {
    // The wait runs as a routine of its own, and its handle is awaited, so callers inside the
    // sequence and those outside it share the same timing and the same reaction to a skip.
    engine::RoutineHandle wait = WaitSettleAnimationTime(time);
    co_await wait;
}

void UiGameSucceed::AddSkipSettleAnimationListener(const void* owner, std::function<void()> listener) {
    // One owner may add several listeners; nothing is replaced here. The call to remove takes out
    // all of an owner's listeners at once.
    mSkipListeners.emplace_back(owner, std::move(listener));
}

void UiGameSucceed::RemoveSkipSettleAnimationListener(const void* owner) {
    mSkipListeners.erase(std::remove_if(mSkipListeners.begin(), mSkipListeners.end(), [owner](const auto& l) { return l.first == owner; }),
                         mSkipListeners.end());
}

void UiGameSucceed::OnClickSkipButton() {
    // Comes first, so whatever the listeners below set off already sees the animations as skipped.
    PlayCurrentSettleAni = false;
    SetActive(skipButton, false);
    // Runs over a copy, because a listener may add or remove entries, which would invalidate the
    // iteration over the member.
    const auto listeners = mSkipListeners;
    for (const auto& [owner, listener] : listeners) {
        if (listener) listener();
    }
    for (ActivityEntrance* entrance : ActivityEntrances()) entrance->FastSettle();
    const ActivityEntrance* champ = champEntry ? champEntry->GetComponent<ActivityEntrance>() : nullptr;
    // The league button is brought to normal size only if the championship entrance has not begun
    // its own progress refresh, or there is no such entrance; a refresh that has begun is left to
    // handle the scale itself.
    if ((!champ || !champ->HasBeginRefreshSucceedProgress()) && leagueBtn_Scale) engine::Tweens::Scale(leagueBtn_Scale.Get(), 1.0f, 0.06f);
    flyIndex = 0;
    EventDispatcher::TriggerEvent<EventKey::E_UpdateTourPlayingScore>(static_cast<int32_t>(0));
    // Puts the slider straight on the value from the parameter and keeps its total, so the player
    // sees the final state without the filling animation.
    if (AnimatedSlider* slider = levelGiftSlider.Get()) slider->SetProgress(mParam.levelRewardCurrentValue, slider->TotalValue());
    // Without a next theme there is no progress to show, so the theme slider is left as it is.
    if (AnimatedSlider* slider = themeSlider.Get(); slider && HasNextTheme()) {
        slider->SetProgress(mParam.themeRewardCurrentValue, slider->TotalValue());
    }
    Passes().SettleTreasureChestAtOnce();
    MoveCollectPanelAway();
    KillAllTweenSequence();
    DestoryAllFlyingObjects();
}

// --- Buttons above the input lock -----------------------------------------------------------------------

void UiGameSucceed::LateUpdate() {
    // The lift is checked every frame, as the lock and the top page can change without telling
    // this view. The layout call costs little, because it returns early while the same entrances
    // are showing.
    RefreshLift();
    LayoutEntrances();
}

namespace {

// The entrances' area in the 720 x 1280 reference space, as anchored heights from the view's centre:
// below the theme title, above the level-gift slider.
constexpr float kEntrancesTop = 345.f;
// With the top at 345 this leaves a height of 305 for all rows together, and LayoutEntrances
// shrinks the cells until their rows fit in it.
constexpr float kEntrancesBottom = 40.f;
constexpr float kEntrancesWidth = 700.f;
// A cell holds an entrance's box with its red point above and its bar, timer or label below; the box's
// centre lies this far below the cell's top.
constexpr float kCellWidth = 165.f;
constexpr float kCellHeight = 165.f;
constexpr float kBoxCentre = 72.f;

}  // namespace

void UiGameSucceed::LayoutEntrances() {
    engine::GameObject* entries = gameObject()->FindChild("Panel/Entries");
    if (!entries) return;
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* child : entries->Children()) {
        if (child->ActiveSelf() && child->GetComponent<engine::RectTransform>()) shown.push_back(child);
    }
    // The remembered set makes the call from LateUpdate cheap. Only a change in which entrances
    // are shown, or in their order, leads to a new layout; a position changed elsewhere is not put
    // back while the set stays the same.
    if (shown == laidOutEntrances_ || shown.empty()) return;
    laidOutEntrances_ = shown;
    // The number a row holds that lets the cells be largest.
    const int count = static_cast<int>(shown.size());
    int perRow = 1;
    float scale = 0;
    for (int n = 1; n <= count; ++n) {
        // Division rounded up: 7 entrances at 3 per row give (7 + 2) / 3 = 3 rows.
        const int rows = (count + n - 1) / n;
        // The scale is held by the tighter of width and height and does not go above 1. With 5
        // entrances, 3 per row makes 2 rows: the width allows 1.41 and the height 305 / 330 =
        // 0.92, so the cells take 0.92. All 5 in one row would fit only at 700 / 825 = 0.85.
        const float fit = std::min({1.f, kEntrancesWidth / (n * kCellWidth), (kEntrancesTop - kEntrancesBottom) / (rows * kCellHeight)});
        // The margin lets a tie keep the smaller row length. With 5 entrances, 4 per row also
        // gives 0.92, so 3 stays, and the rows become 3 and 2 instead of 4 and 1.
        if (fit > scale + 1e-4f) {
            scale = fit;
            perRow = n;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        // The last row may be shorter and is centred by its own count: 5 entrances at 3 per row
        // leave 2 for the second row.
        const int inRow = std::min(perRow, count - row * perRow);
        // Offsets are taken from the middle of the row. At scale 0.92 a row of 3 lies at about
        // -152, 0 and 152, and a row of 2 at about -76 and 76.
        const float x = (column - (inRow - 1) / 2.f) * kCellWidth * scale;
        // Rows go downwards from the top edge. At scale 0.92 the first row's box centres lie at
        // about 278 and the second row's at about 126.
        const float y = kEntrancesTop - (row * kCellHeight + kBoxCentre) * scale;
        shown[i]->GetComponent<engine::RectTransform>()->SetAnchoredPosition(engine::Vec2(x, y));
        shown[i]->SetLocalScale(engine::Vec3(scale, scale, 1));
    }
}

void UiGameSucceed::RefreshLift() {
    // Lifted while the input lock blocks the play page and no pop-up covers it. Refreshed after the
    // frame's routines, so that the next frame's touches find the buttons where the lock left them.
    const InputLockManager* lock = InputLockManager::CurrentInstance();
    LiftButtons(lock && lock->IsLocked() && PageManager::Instance()->GetCurrentUIName() == UiGameMenu::kPageName);
}

void UiGameSucceed::LiftButtons(bool lifted) {
    // The canvases are written only when the state changes, so the sorting order is the one found
    // at the moment of lifting; a lock panel whose order changes while the buttons are lifted is
    // not followed.
    if (lifted == mLifted) return;
    mLifted = lifted;
    int order = 1;
    if (const InputLockManager* lock = InputLockManager::CurrentInstance()) {
        const engine::Canvas* blocker = lock->mLockPanel ? lock->mLockPanel->GetComponent<engine::Canvas>() : nullptr;
        // One above the lock panel is enough to draw the buttons over it: an order of 100 gives
        // 101. Without a lock manager, panel or canvas the order stays 1.
        if (blocker) order = blocker->sortingOrder + 1;
    }
    for (auto& canvas : liftedCanvases) {
        if (engine::Canvas* c = canvas.Get()) {
            c->overrideSorting = lifted;
            c->sortingOrder = order;
        }
    }
}

// --- Shared small steps ---------------------------------------------------------------------------------

void UiGameSucceed::ShowLevelNumber(bool shown) {
    if (UILevelText* text = levelText.Get()) text->gameObject()->SetActive(shown);
}

// A request to show the number is dropped while collect items are still to fly, as they occupy the
// same place. A request to hide it goes through.
void UiGameSucceed::OnShowLevelNum(bool show) { ShowLevelNumber(show && !mCollectPending); }

void UiGameSucceed::MoveCollectPanelAway() {
    // Cleared first, so that later E_ShowLevelNum events can show the number again. Both the skip
    // button and the Portrait entry with nothing to fly come through here, and the number returns
    // even if there is no panel to move.
    mCollectPending = false;
    engine::GameObject* icon = mCollectItemWorldPos.Get();
    // The panel is the icon's grandparent; if the icon or either parent is absent, the move is
    // left out.
    if (engine::GameObject* panel = icon && icon->Parent() ? icon->Parent()->Parent() : nullptr) engine::Tweens::MoveY(panel, 10, 1);
    ShowLevelNumber(true);
}

engine::Vec3 UiGameSucceed::ToView(engine::Vec3 world) const { return gameObject()->InverseTransformPoint(world); }

// Gives the object's position in the view's local space; a null object gives a default vector, so
// callers need no test of their own.
engine::Vec3 UiGameSucceed::ToView(engine::GameObject* go) const { return go ? ToView(go->Position()) : engine::Vec3(); }

}  // namespace lexora
