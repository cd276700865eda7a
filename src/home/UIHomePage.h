// The home page "UIHomePage": the full page a returning player lands on and every way home leads to.
//
// It shows the play button with the latest level, the daily, theme, info, rank-list and sign-in buttons,
// the bee counter, the crown and one entrance per timed feature, and keeps them in step with the
// features through the event bus. Each refresh (OnUpdateUI: when it begins to open, when the pop-up
// lying on it closes, when the cloud sync succeeds) refreshes every entrance and runs the pop-up checks
// (HomePopupCheck) that hand the features' pages to the pop-up queue; the opening checks run each time it
// has opened. What it asks of the features goes through their interfaces (XApi.h). At its creation it
// grants the rewards a previous run left pending; it handles the deep link it was opened with once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "data/records/SyncBase.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "home/HomePopupCheck.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class ButtonPopUpAnimation;
class UICountDown;
class UIFlyObject;

class UIHomePage : public PageBase {
public:
    // Set by the crown display when a finished season raised the crown level; consumed by the
    // level-complete view or by the crown check; cleared when a home page object is created.
    static inline bool FlyCrownFlag = false;
    // The preference holding the local date on which the player closed the sign-in gift without taking
    // it: the page is not offered again on that date, also after a new start; it comes back the next day.
    static constexpr const char* kDailyGiftSetAside = "DailyRewardSetAsideOn";

    // --- Lifecycle ---
    void OnAwake() override;
    void LateUpdate() override;
    void Start() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnCoverPageRemove(const std::string& pPageName) override;
    void OnDestroy() override;

    // --- Offered to others ---
    // Where the named tutorial overlay points; the zero vector for other names.
    engine::Vec3 GetGuidePos(const std::string& uiname) const;
    engine::Vec3 InfoBtnTran() const;
    // Refreshes every entrance, then runs one pass of the pop-up checks.
    void OnUpdateUI();

    // --- Pop-up checks ---
    void tryShowPopups();
    void RunCheck(HomePopupCheck check);
    void RunOpeningChecks();
    void RunOpeningCheck(HomeOpeningCheck check);
    void checkTileGame(int priority);
    void checkFestivalState(int priority);

    // --- Buttons ---
    void OnPlayClick();
    void OnDailyClick();
    void OnThemeClick();
    void OnInfoClick();
    void OnAttClick();
    void OnSignInClick();
    void OnMoreGameClick();
    void OnRankListClick();

    // --- Set on the template ---
    engine::Handle<engine::GameObject> logoRoot;
    engine::Handle<UICountDown> timeLimitProp;
    engine::Handle<engine::GameObject> dailyState, dailyNew, dailyButton;
    engine::Handle<engine::GameObject> achivimentRoot;
    engine::Handle<engine::Image> crownRoot;
    engine::Handle<UIFlyObject> flyObject;
    engine::Handle<engine::GameObject> infoButtonEffect, infoEntry;
    engine::Handle<ButtonPopUpAnimation> infoBtnPopUpAnimation;
    engine::Handle<engine::GameObject> uIPropTaskButton, personalTreasureChest;
    engine::Handle<engine::GameObject> beeGo;
    engine::Handle<AnimatedSlider> themeSlider;
    engine::Handle<engine::GameObject> themeButton;
    engine::Handle<ButtonPopUpAnimation> themeBtnPopUpAnimation;
    engine::Handle<engine::GameObject> adTVIcon, levelText;
    engine::Handle<engine::GameObject> fbButton, fbButton1, moreGame, attButton;
    engine::Handle<engine::GameObject> wheelEntry, butterFlyEntry, battlePassEntry, uIChampionshipEntry;
    engine::Handle<engine::GameObject> portraitEntry, portaritPackEntry, tileGameEntrance, festivalEntrance;
    engine::Handle<engine::GameObject> miniBPEntry, miningEntry, collectionEventEntry, mtLuckEventEntry;
    // The app-recommendation button shows only when this is 2.
    int FbShowIndex = 0;

    // --- State ---
    // Found at "Panel/Bottom/Root/Info" and "Panel/Bottom/Root/RankListButton".
    engine::Handle<engine::GameObject> infoBtn, rankListButton;
    bool openedRankList = false;

private:
    // The entrances shown in the left and right columns, stacked from the top in the template's order
    // (the medal entry heads the right column), each with room for its timer below; a column with more
    // than fits is scaled down. Runs again whenever an entrance shows or hides.
    void LayoutEntranceColumns();
    std::vector<engine::GameObject*> laidOut_;
    // Refreshes.
    void checkUIItemState();
    void SetFbButtonState();
    void RefreshBee();
    void RefreshTheme();
    void RefreshDaily();
    void RefreshTileEntrance();
    void RefreshRankListButton();
    void RefreshRankListRedPoint();
    void RefreshCrown();
    void RefreshMiniPassEntrance();
    void RefreshMoreGame();
    void CheckCrownState();
    void HandleDeepLink();
    bool TourStartDue() const;
    void GrantPendingRewards();

    // Checks.
    void CheckWheel();
    void CheckBattlePass();
    void CheckTreasureChest();
    void CheckDailySignInGift();
    void CheckPropConsumeTask();
    void CheckSignInPrompt();
    void CheckButterflies();
    void CheckButterflyTutorial();
    void CheckMiniBattlePass();
    void CheckMining();
    void CheckCardCollection();
    void CheckLuckyClimb();
    void CheckTrackingPermissionGift();
    void CheckMedals();
    // Queues the page for the home page, unless it has already opened over the home page in this visit
    // (since the page last began to open): each page comes at most once a visit, what a check offers
    // again waits for the next visit.
    void Offer(const std::string& page, PageParam param = {}, const std::string& target = "UIHomePage", int priority = -1);
    // Removes a queued request of the page and offers it again with its old priority, or with priority
    // when none was queued.
    void Requeue(const std::string& page, PageParam param, const std::string& target, int priority);
    bool ShownThisVisit(const std::string& page) const;

    // Event reactions.
    void OnFbLogout();
    void OnFirebaseLoginAuth();
    void OnBattlePassInitFinish();
    void OnPersonalTreasureChestInitFinish();
    void OnRefreshHomeUI();
    void OnAchivimentSystemInitOk();
    void OnButterflyOpen(int32_t id);
    void OnButterflyClosed(int32_t id);
    void OnPortraitChanged();
    void OnMiniPassChanged();
    void OnCardCollectionChanged();
    void OnLuckyClimbChanged();
    void OnHeadFrameFlyFinish();
    void OnTileGameChanged();
    void OnFestivalChanged();
    void OnAfterBingoTaskItemClaimed();
    void OnPageOpened(std::string pageName, PageBase* page);
    // Attach (on) or detach the listeners kept while closed, those of an open page, and those between
    // RegisterEvents and UnregisterEvents.
    void WireKeptListeners(bool on);
    void WireFirstGroup(bool on);
    void WireSecondGroup(bool on);
    void ListenBee(bool on);

    // Routines.
    engine::Routine StartRequestChamp();
    engine::Routine FlyCrown();

    // The pop-ups that opened over the page since it last began to open.
    std::vector<std::string> shownThisVisit_;
    bool keptListenersAttached_ = false;
    bool beeListened_ = false;
    SyncBase::DlgtPropertyChanged beeChanged_;
    engine::RoutineHandle champRequest_;

    LEXORA_FIELDS(UIHomePage, logoRoot, timeLimitProp, dailyState, dailyNew, dailyButton, achivimentRoot, crownRoot,
                  flyObject, infoButtonEffect, infoEntry, infoBtnPopUpAnimation, uIPropTaskButton,
                  personalTreasureChest, beeGo, themeSlider, themeButton, themeBtnPopUpAnimation, adTVIcon, levelText,
                  fbButton, fbButton1, moreGame, attButton, wheelEntry, butterFlyEntry, battlePassEntry,
                  uIChampionshipEntry, portraitEntry, portaritPackEntry, tileGameEntrance, festivalEntrance,
                  miniBPEntry, miningEntry, collectionEventEntry, mtLuckEventEntry, FbShowIndex);
};

}  // namespace lexora
