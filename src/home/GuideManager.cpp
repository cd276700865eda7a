/*
 * Decides when tutorial pages are due and asks the page manager to show them. Init attaches
 * listeners for the tutorials whose saved flags say they are still due; game events then reach the
 * handlers, which check level, page and feature state before opening or queueing a page. A
 * tutorial that comes up on the wrong page is parked in waiting_ until a page event brings the
 * right one. Unwire undoes the wiring, both for a repeated Init and for Dispose.
 */
#include "home/GuideManager.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "events/portrait/PortraitApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "shop/ShopApi.h"
#include "app/core/WireListener.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"

namespace lexora {

namespace {

DataManager& Archive() { return *DataManager::Instance(); }
PortraitApi& Portraits() { return PortraitApi::Current(); }

// Without a player both levels read as 0, so the handlers can compare levels before a player
// exists.
int PlayLevel() { return DataManager::Player ? DataManager::Player->PlayLevel : 0; }
int CurrentLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

int UnlockLevel(E_FunctionConfig id) { return ConstantData::Instance()->GetFunctionUnlockLevel(id); }
int Constant(ConstantID id) { return ConstantData::Instance()->GetConstantDataInt(id); }

bool ChampionshipShown() {
    CompetitionApi& competitions = CompetitionApi::Current();
    return competitions.IsSystemOpened() && competitions.IsOnProgressing() && competitions.IsShowChampion();
}

bool PortraitOpenAndUnlocked() {
    return Portraits().IsOpen() && Portraits().IsUnLock();
}

bool PortraitOutputOpened() {
    return Portraits().OutputIsOpened();
}

}  // namespace

// --- Start-up ----------------------------------------------------------------------------------------------------

void GuideManager::Init() {
    // A second start-up (the game scene reloaded) starts from scratch.
    Unwire();
    // Unwire does nothing unless this is set, so it is set before the first listener is attached.
    wired_ = true;
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, this, &GuideManager::OnLevelStartAnimFinish);
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &GuideManager::OnLevelSuccess);
    EventDispatcher::AddEventListener(EventKey::E_PageOpened, this, &GuideManager::OnPageOpened);
    DataManager& archive = Archive();
    if (!archive.GetBool("GuideInterShowed", false)) {
        EventDispatcher::AddEventListener(EventKey::E_ADInterStartShow, this, &GuideManager::OnInterStartShow);
    }
    // Rebuilt on a repeated Init. Once the store has been visited from the rating the list stays
    // empty and the flag false, so OnLevelSuccess requests no further rating.
    mRateUnlocked = false;
    mRateShowLevels.clear();
    if (!archive.GetBool("GuideRateGotoStore", false)) {
        if (auto rate = archive.SelectConfigById<UISystemConfig>(std::string("Rate"))) {
            mRateUnlocked = CurrentLevel() >= rate->LevelID;
        } else {
            Log::Error("DataManager.Instance.SelectConfigById<UiLayerConfig>(UiName.UI_RATE_S) return null!");
            // Without the configuration row there is no level to wait for, so the rating counts as
            // unlocked and just the show levels decide.
            mRateUnlocked = true;
        }
        mRateShowLevels = {Constant(ConstantID::E_RateLev_20), Constant(ConstantID::E_RateLev_40)};
    }
    // The saved flags come in two senses. Those read with the default true mean "still due" and
    // are cleared when done; those read with false or 0 mean "done" and are set. Mixing up the
    // default would hide a tutorial from new players or repeat it.
    if (archive.GetBool("GuideExtra", true)) EventDispatcher::AddEventListener(EventKey::FindWord, this, &GuideManager::OnFindWord);
    if (archive.GetBool("GuideTourStart", true)) {
        EventDispatcher::AddEventListener(EventKey::E_GUIDE_TOUR_START, this, &GuideManager::OnGuideTourStart);
    }
    if (archive.GetBool("GuideTourCup", true)) EventDispatcher::AddEventListener(EventKey::E_GUIDE_TOUR_CUP, this, &GuideManager::OnGuideTourCup);
    if (archive.GetBool("GuideTourChangeName", true)) {
        EventDispatcher::AddEventListener(EventKey::E_GUIDE_TOUR_CHANGENAME, this, &GuideManager::OnGuideTourChangeName);
    }
    if (archive.GetBool("GuideInfoChangeName", true)) {
        EventDispatcher::AddEventListener(EventKey::E_GUIDE_INFO_CHANGENAME, this, &GuideManager::OnGuideInfoChangeName);
    }
    // The collect tip is held off by its own key: registered while that key is 0, so a restart between the
    // level-start introduction and the first acorn still shows it.
    if (UPlayerPrefs::GetInt("GuideCollectTip", 0) == 0) {
        EventDispatcher::AddEventListener(EventKey::E_CollectItemAchieve, this, &GuideManager::OnCollectItemAchieve);
    }
    if (UPlayerPrefs::GetInt("GuideCollectFinish", 0) == 0) {
        EventDispatcher::AddEventListener(EventKey::E_CollectItemAnimFinish, this, &GuideManager::OnCollectItemAnimFinish);
    }
    if (UPlayerPrefs::GetInt("GuidePortraitHomeStepOne", 0) == 0) {
        EventDispatcher::AddEventListener(EventKey::E_GuidePortraitHomeOne, this, &GuideManager::OnGuidePortraitHomeOne);
    }
    if (UPlayerPrefs::GetInt("GuidePortraitChip", 0) == 0) {
        EventDispatcher::AddEventListener(EventKey::E_GuideChipCollect, this, &GuideManager::OnGuideChipCollect);
    }
}

void GuideManager::Dispose() {
    // The listeners point at this object, so they have to go before the singleton does.
    Unwire();
    Singleton<GuideManager>::Dispose();
}

void GuideManager::Unwire() {
    if (!wired_) return;
    wired_ = false;
    // The full set is detached, whatever Init attached: some listeners were skipped because of
    // their flags and others have removed themselves since. A listener added to Init needs its
    // line here too, or a second Init would leave it attached twice.
    WireListener(false, EventKey::E_LevelStartAnimFinish, this, &GuideManager::OnLevelStartAnimFinish);
    WireListener(false, EventKey::FinishLevel, this, &GuideManager::OnLevelSuccess);
    WireListener(false, EventKey::E_PageOpened, this, &GuideManager::OnPageOpened);
    WireListener(false, EventKey::E_ADInterStartShow, this, &GuideManager::OnInterStartShow);
    WireListener(false, EventKey::FindWord, this, &GuideManager::OnFindWord);
    WireListener(false, EventKey::E_GUIDE_TOUR_START, this, &GuideManager::OnGuideTourStart);
    WireListener(false, EventKey::E_GUIDE_TOUR_CUP, this, &GuideManager::OnGuideTourCup);
    WireListener(false, EventKey::E_GUIDE_TOUR_CHANGENAME, this, &GuideManager::OnGuideTourChangeName);
    WireListener(false, EventKey::E_GUIDE_INFO_CHANGENAME, this, &GuideManager::OnGuideInfoChangeName);
    WireListener(false, EventKey::E_CollectItemAchieve, this, &GuideManager::OnCollectItemAchieve);
    WireListener(false, EventKey::E_CollectItemAnimFinish, this, &GuideManager::OnCollectItemAnimFinish);
    WireListener(false, EventKey::E_GuidePortraitHomeOne, this, &GuideManager::OnGuidePortraitHomeOne);
    WireListener(false, EventKey::E_GuideChipCollect, this, &GuideManager::OnGuideChipCollect);
    // The parked callbacks are detached while waiting_ still holds them; after the clear there
    // would be nothing left to name them by.
    for (auto& [serial, wait] : waiting_) EventDispatcher::RemoveEventListener(static_cast<EventKey>(wait.eventKey), wait.callback);
    waiting_.clear();
}

// --- Offered to others -------------------------------------------------------------------------------------------

bool GuideManager::TryShowBeeGuide() {
    // Due while the player owns at least one bee and the saved flag is unset. The result true
    // means the page was requested: OpenGuideUI may still hold it until the play page is current,
    // or skip it when it has no configuration.
    if (!DataManager::Player || DataManager::Player->GetBee() < 1 || Archive().GetBool("GuideBee", false)) return false;
    OpenGuideUI("UIGuideBee");
    return true;
}

bool GuideManager::NeedShowRate() { return Archive().GetBool("GuideRateShow", false); }

void GuideManager::CheckLevelGuidActive() {
    // The comparison is strict: with a finish level of 10 the level tutorials stay active at 10
    // and are switched off at 11. The flag is tested first, so the archive is written just once.
    if (Archive().GetBool("GuideLevelsActive", true) && CurrentLevel() > Constant(ConstantID::E_Guide_Finish_Level)) {
        Archive().SetBool("GuideLevelsActive", false);
    }
}

bool GuideManager::CheckPortraitCollectFinishGuide() { return Portraits().CollectFinishGuideDue(); }

void GuideManager::TryShowShopGuide() {
    // The flag is set by OnInterStartShow, so the shop tutorial can come up after the first
    // interstitial has started.
    if (Archive().GetBool("GuideShopCanShow", false)) OpenGuideUI("UIGuideShop");
}

bool GuideManager::Configured(const std::string& pageName) {
    PageFactory* factory = PageManager::Instance()->Factory();
    if (factory && factory->GetPageConfig(pageName)) return true;
    engine::Debug::LogWarning("GuideManager: no page " + pageName + " in this game; its tutorial is skipped");
    return false;
}

std::string GuideManager::CurrentFullPageName() {
    PageBase* full = PageManager::Instance()->GetCurrentFullPage();
    // With no full page open the result is empty and matches neither the home nor the play page,
    // so the handlers that compare it do nothing.
    return full ? full->PageName() : std::string();
}

void GuideManager::Queue(const std::string& pageName, PageParam param, const std::string& fullPage) {
    if (Configured(pageName)) PageManager::Instance()->AddOpenTask(pageName, std::move(param), fullPage, -1);
}

void GuideManager::OpenGuideUI(const std::string& pageName) {
    if (!Configured(pageName)) return;
    // On the play page the tutorial is queued at once. Elsewhere it is parked, and each closing
    // page makes OnWaitingPage look again whether the play page is current.
    if (PageManager::Instance()->GetCurrentUIName() == kGamePage) {
        Queue(pageName);
        return;
    }
    Wait(static_cast<int32_t>(EventKey::E_PageClosed), pageName, false);
}

// The counterpart of OpenGuideUI for the home page: it waits for a page to open instead of close,
// and checks the saved flag at the moment of queueing because the tutorial may have been done in
// the meantime.
void GuideManager::OpenGuideUITourStar(const std::string& pageName) {
    if (PageManager::Instance()->GetCurrentUIName() == kHomePage) {
        if (Archive().GetBool("GuideTourStart", true)) Queue(pageName, {}, kHomePage);
        return;
    }
    Wait(static_cast<int32_t>(EventKey::E_PageOpened), pageName, true);
}

void GuideManager::Wait(int32_t eventKey, const std::string& pageName, bool forHome) {
    // The callback carries the serial number and not a reference to the entry, so a call that
    // arrives after the entry is gone finds nothing and returns. Separate numbers also let several
    // tutorials wait for the same event.
    const int serial = nextWait_++;
    Waiting& wait = waiting_[serial];
    wait.eventKey = eventKey;
    wait.pageName = pageName;
    wait.forHome = forHome;
    wait.callback = Callback<std::string, PageBase*>(this, [this, serial](const std::string& name, PageBase*) {
        OnWaitingPage(serial, name);
    });
    // The entry keeps the callback because the same one is needed to detach it later.
    EventDispatcher::AddEventListener(static_cast<EventKey>(eventKey), wait.callback);
}

void GuideManager::OnWaitingPage(int serial, const std::string& name) {
    auto it = waiting_.find(serial);
    // The wait has already been served or cleared.
    if (it == waiting_.end()) return;
    const Waiting& wait = it->second;
    if (wait.forHome) {
        // A page opened: the home page's opening brings the championship start tutorial.
        if (name != kHomePage) return;
        // If the tutorial was done while it waited, nothing is queued, but the wait still ends
        // below.
        if (Archive().GetBool("GuideTourStart", true)) Queue(wait.pageName, {}, kHomePage);
    } else {
        // A page closed: the tutorial waits until the play page is the current page again.
        if (PageManager::Instance()->GetCurrentUIName() != kGamePage) return;
        Queue(wait.pageName);
    }
    // Detach first, then erase: wait refers into the map entry and is invalid after the erase. The
    // early returns above skip both steps, so the wait stays for the next page event.
    EventDispatcher::RemoveEventListener(static_cast<EventKey>(wait.eventKey), wait.callback);
    waiting_.erase(it);
}

// --- Level start, won level, opened page -------------------------------------------------------------------------

void GuideManager::OpenPropGuide(const std::string& pageName, int propId) {
    // The tutorial ends by flying the prop's icon onto its button: without the button's place on the
    // screen there is nothing to introduce, and the tutorial stays due.
    WordGameApi* word = WordGameApi::IfInstalled();
    if (!word || !word->PropButtonPosition(propId)) {
        engine::Debug::LogWarning(pageName + ": the play page shows no place for the button of prop " + std::to_string(propId) + "; not opened");
        return;
    }
    OpenGuideUI(pageName);
}

// Runs through the tutorials that belong to the start of a level. The blocks are independent, so
// one level start can request several pages; OpenGuideUI puts them in the queue in the order of
// the blocks.
void GuideManager::OnLevelStartAnimFinish() {
    if (CurrentFullPageName() != kGamePage) return;
    DataManager& archive = Archive();
    const int level = PlayLevel();

    if (level == UnlockLevel(E_FunctionConfig::E_Welcome_Gift)) {
        // A nonzero constant offers the gift to paying players as well; with 0 it goes to those
        // who have not paid.
        const bool payersToo = Constant(ConstantID::E_WelcomeGiftLogicForPay) != 0;
        if ((payersToo || !ShopApi::Current().PlayerHasPay()) && !archive.GetBool("ClaimedWelcomeGift", false)) {
            OpenGuideUI("UIWelcomeGift");
        }
    }

    // At most one of these comes up per level start. If two features share an unlock level, the
    // earlier branch takes it, even when its own flag says it is done. CheckLevelGuidActive ends
    // the whole group.
    if (archive.GetBool("GuideLevelsActive", true)) {
        if (level == UnlockLevel(E_FunctionConfig::E_Swipe_Level)) {
            if (archive.GetBool("GuideSwipeWord", true) && CurrentFullPageName() == kGamePage) OpenGuideUI("UIGuideSwipe");
        } else if (level == UnlockLevel(E_FunctionConfig::E_Shuffle_Level)) {
            if (archive.GetBool("GuideShuffle", true)) OpenPropGuide("UIGuideShuffle", kShuffleProp);
        } else if (level == UnlockLevel(E_FunctionConfig::E_Hint_Level)) {
            if (archive.GetBool("GuideHint", true)) OpenPropGuide("UIGuideHint", kHintProp);
        } else if (level == UnlockLevel(E_FunctionConfig::E_Spyglass_Level)) {
            if (archive.GetBool("GuideSpyglass", true)) OpenPropGuide("UIGuideSpyglass", kSpyglassProp);
        }
    }

    // Raised as an event and not called directly: the listener is attached just while the cup
    // tutorial is due and detaches itself after the first time, so raising it at later levels has
    // no effect.
    if (ChampionshipShown() && CommonMethod::IsPlayNewMainLevelOrMasterLevel()) EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_CUP>();

    if (level == kFirstDailyLevel && !archive.GetBool("GuideDailyLevelGuideFinished", false)) OpenGuideUI("UIGuideDailyLevel");

    if (CommonMethod::GetCurrentPlayLevelMode() == LevelMode::Main && UPlayerPrefs::GetInt("GuideFirstCollect", 0) == 0 &&
        PortraitOpenAndUnlocked() && !Portraits().CheckIsRemainLevel()) {
        // The page is checked before the flag is set, so a game without this page leaves the
        // introduction due. The flag is set before opening, so a further level start does not open
        // it again.
        if (Configured("UIGuidePortraits1")) {
            UPlayerPrefs::SetInt("GuideFirstCollect", 1);
            PageManager::Instance()->OpenUI("UIGuidePortraits1");
        }
    }

    TryShowBeeGuide();
}

void GuideManager::OnLevelSuccess(const FinishLevelParam&) {
    DataManager& archive = Archive();
    const int level = PlayLevel();
    // Winning one of the show levels leaves a note in the archive, which NeedShowRate hands to
    // whoever shows the rating. The list holds exact levels, so winning the level after one of
    // them does not set it.
    if (mRateUnlocked && !archive.GetBool("GuideRateGotoStore", false) &&
        std::find(mRateShowLevels.begin(), mRateShowLevels.end(), level) != mRateShowLevels.end()) {
        archive.SetBool("GuideRateShow", true);
    }
    // Has to follow a won level, as the level tutorials are switched off by the player's progress
    // and not by being shown.
    CheckLevelGuidActive();
    // No page is opened here; the flag records that the medal level was reached outside the daily
    // levels with achievements running.
    if (!CommonMethod::IsPlayDailyLevel() && AchievementsApi::Current().IsSuccessStartUp() &&
        UPlayerPrefs::GetInt("GuideMedalShowed", 0) == 0 && CurrentLevel() >= UnlockLevel(E_FunctionConfig::E_MedalAchivement)) {
        UPlayerPrefs::SetInt("GuideMedalShowed", 1);
    }
}

void GuideManager::OnPageOpened(const std::string& name, PageBase*) {
    // OpenGuideUITourStar looks at the current page again: if another page already lies over home,
    // the tutorial waits for the next time home opens.
    if (name == kHomePage && ChampionshipShown() && Archive().GetBool("GuideTourStart", true)) OpenGuideUITourStar("UIGuideTourStart");
}

// --- Due once ----------------------------------------------------------------------------------------------------

void GuideManager::OnInterStartShow() {
    Archive().SetBool("GuideShopCanShow", true);
    // This flag keeps Init from attaching the listener at the next start, while the one above
    // makes TryShowShopGuide act. The removal below does the same for the present run.
    Archive().SetBool("GuideInterShowed", true);
    EventDispatcher::RemoveEventListener(EventKey::E_ADInterStartShow, this, &GuideManager::OnInterStartShow);
}

void GuideManager::OnFindWord(const FindWordParam& param) {
    // Ordinary answers and the first daily level return before the removal below, so the listener
    // stays for the first bonus word found elsewhere.
    if (param.wordType != WordType::Bonus || PlayLevel() == kFirstDailyLevel) return;
    Queue("UIGuideExtraWord");
    // GuideExtra is not changed here: the removal ends the tutorial for this run, and Init
    // attaches the listener again as long as the flag still reads true.
    EventDispatcher::RemoveEventListener(EventKey::FindWord, this, &GuideManager::OnFindWord);
}

void GuideManager::OnGuideTourStart() {
    // Away from home the event is ignored and the listener kept, so a later one can still bring
    // the tutorial.
    if (CurrentFullPageName() != kHomePage) return;
    Queue("UIGuideTourStart", {}, kHomePage);
    EventDispatcher::RemoveEventListener(EventKey::E_GUIDE_TOUR_START, this, &GuideManager::OnGuideTourStart);
}

void GuideManager::OnGuideTourCup() {
    Queue("UIGuideTourCup");
    EventDispatcher::RemoveEventListener(EventKey::E_GUIDE_TOUR_CUP, this, &GuideManager::OnGuideTourCup);
}

void GuideManager::OnGuideTourChangeName() {
    // It points at the player's row of the ranking page that raised it: opened over that page at once
    // (the pop-up queue would hold it until the page had closed, over home).
    PageManager* pages = PageManager::Instance();
    if (pages->CheckPageIsOpen("UIChampionshipRank")) {
        if (Configured("UIGuideTourChangeName")) pages->OpenUI("UIGuideTourChangeName");
    } else {
        Queue("UIGuideTourChangeName");
    }
    EventDispatcher::RemoveEventListener(EventKey::E_GUIDE_TOUR_CHANGENAME, this, &GuideManager::OnGuideTourChangeName);
}

void GuideManager::OnGuideInfoChangeName() {
    PageManager::Instance()->OpenUI("UIGuideInfoChangeName");
    EventDispatcher::RemoveEventListener(EventKey::E_GUIDE_INFO_CHANGENAME, this, &GuideManager::OnGuideInfoChangeName);
}

void GuideManager::OnCollectItemAchieve() {
    // Stays attached: the collect tutorial is queued at most once by its flag.
    if (!PortraitOutputOpened() || UPlayerPrefs::GetInt("GuideCollectTip", 0) != 0) return;
    // The tip is queued and its flag set in the same call, so a second item collected before the
    // page appears does not queue it again.
    Queue("UIGuidePortraitsCollect");
    UPlayerPrefs::SetInt("GuideCollectTip", 1);
}

void GuideManager::OnCollectItemAnimFinish(engine::Vec3 position) {
    if (!CheckPortraitCollectFinishGuide()) return;
    PortraitApi& portraits = Portraits();
    // The page's parameters are taken before the acorn count is changed below. Count and flag are
    // set even when the page has no configuration, so the step is finished either way.
    if (Configured("UIGuidePortraitsresult")) PageManager::Instance()->OpenUI("UIGuidePortraitsresult", portraits.GuidePortraitResultParams(position));
    // Gives what is missing to the next multiple of ten: 23 acorns give 10 - 3 = 7, and 20 give
    // 10, so the value is not 0 at a full ten.
    portraits.SetAcornCount(10 - portraits.GetAcornNum() % 10);
    UPlayerPrefs::SetInt("GuideCollectFinish", 1);
    EventDispatcher::RemoveEventListener(EventKey::E_CollectItemAnimFinish, this, &GuideManager::OnCollectItemAnimFinish);
}

void GuideManager::OnGuidePortraitHomeOne() {
    // More than one active page means that something lies over home. A condition that fails leaves
    // flag and listener untouched, so the next such event tries again.
    if (!PortraitOutputOpened() || CurrentFullPageName() != kHomePage || PageManager::Instance()->ActivePageCount() > 1 ||
        UPlayerPrefs::GetInt("GuidePortraitHomeStepOne", 0) != 0 || !PortraitOpenAndUnlocked() || !Portraits().ExistAnyChip()) {
        return;
    }
    // The flag is saved before the page is queued, so a restart while it waits in the queue does
    // not show it a second time.
    UPlayerPrefs::SetInt("GuidePortraitHomeStepOne", 1);
    Queue("UIGuidePortraitshome");
    EventDispatcher::RemoveEventListener(EventKey::E_GuidePortraitHomeOne, this, &GuideManager::OnGuidePortraitHomeOne);
}

void GuideManager::OnGuideChipCollect() {
    // The flag is tested here as well as in Init, since it may have been set after the listener
    // was attached.
    if (!PortraitOutputOpened() || UPlayerPrefs::GetInt("GuidePortraitChip", 0) != 0) return;
    UPlayerPrefs::SetInt("GuidePortraitChip", 1);
    Queue("UIGuidePortraitExtraChip");
    EventDispatcher::RemoveEventListener(EventKey::E_GuideChipCollect, this, &GuideManager::OnGuideChipCollect);
}

}  // namespace lexora
