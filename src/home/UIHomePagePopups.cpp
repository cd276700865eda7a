// The home page's pop-up checks (the order is kHomePopupChecks and kHomeOpeningChecks).
#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "home/ATTRewardConfig.h"
#include "framework/activities/ActivityManager.h"
#include "ui/framework/pages/GuidePageParam.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "ui/framework/pages/PageFactory.h"
#include "events/luckyclimb/LuckyClimbApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/gifts/GiftsApi.h"
#include "meta/passes/PassesApi.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "home/UIHomePage.h"
#include "platform/Reachability.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

constexpr const char* kHome = "UIHomePage";

void Remove(const std::string& page) { PageManager::Instance()->RemoveOpenTask(page); }

engine::Vec3 PositionOf(const engine::Handle<engine::GameObject>& go) { return go ? go->Position() : engine::Vec3(); }

DataManager& Archive() { return *DataManager::Instance(); }

}  // namespace

bool UIHomePage::ShownThisVisit(const std::string& page) const {
    return std::find(shownThisVisit_.begin(), shownThisVisit_.end(), page) != shownThisVisit_.end();
}

// A page already shown this visit is dropped without a sign to the caller, so a flag that a check
// writes after this call is written whether or not a task was added. Test ShownThisVisit first
// where that matters.
void UIHomePage::Offer(const std::string& page, PageParam param, const std::string& target, int priority) {
    if (ShownThisVisit(page)) return;
    PageManager::Instance()->AddOpenTask(page, std::move(param), target, priority);
}

// Replaces a queued task so that it carries fresh parameters but keeps its priority, which
// RemoveOpenTask returns, with -1 when nothing was queued. A page queued at 5 and requeued with -1
// goes back in at 5. The shown-this-visit test comes before the removal, so a refused call leaves
// the queue untouched.
void UIHomePage::Requeue(const std::string& page, PageParam param, const std::string& target, int priority) {
    if (ShownThisVisit(page)) return;
    const int removed = PageManager::Instance()->RemoveOpenTask(page);
    Offer(page, std::move(param), target, removed != -1 ? removed : priority);
}

// The array's order matters to the checks themselves: CheckButterflies, for one, clears a flag
// that CheckButterflyTutorial goes on to read.
void UIHomePage::tryShowPopups() {
    for (HomePopupCheck check : kHomePopupChecks) RunCheck(check);
}

// There is no default branch: an enumerator without a case is passed over at run time, so a new
// check needs its array entry and its case.
void UIHomePage::RunCheck(HomePopupCheck check) {
    switch (check) {
        case HomePopupCheck::CrownAndExchange:
            CheckCrownState();
            break;
        case HomePopupCheck::Wheel:
            CheckWheel();
            break;
        case HomePopupCheck::BattlePass:
            CheckBattlePass();
            break;
        case HomePopupCheck::TreasureChest:
            CheckTreasureChest();
            break;
        case HomePopupCheck::DailySignInGift:
            CheckDailySignInGift();
            break;
        case HomePopupCheck::PropConsumeTask:
            CheckPropConsumeTask();
            break;
        case HomePopupCheck::SignInPrompt:
            CheckSignInPrompt();
            break;
        case HomePopupCheck::Butterflies:
            CheckButterflies();
            break;
        case HomePopupCheck::PortraitPack:
            if (portaritPackEntry) PortraitApi::Current().TryShowHomePagePack(portaritPackEntry.Get());
            break;
        case HomePopupCheck::TileActivity:
            checkTileGame(-1);
            break;
        case HomePopupCheck::EntranceButtons:
            SetShown(attButton, AccountApi::Current().IsShowATTInHomePage());
            CompetitionApi::Current().RefreshChampionshipEntrance(uIChampionshipEntry.Get());
            break;
        case HomePopupCheck::Festival:
            checkFestivalState(-1);
            break;
        case HomePopupCheck::ButterflyTutorial:
            CheckButterflyTutorial();
            break;
        case HomePopupCheck::MiniBattlePass:
            CheckMiniBattlePass();
            break;
        case HomePopupCheck::Mining:
            CheckMining();
            break;
        case HomePopupCheck::CardCollection:
            CheckCardCollection();
            break;
        case HomePopupCheck::LuckyClimb:
            CheckLuckyClimb();
            break;
    }
}

void UIHomePage::CheckWheel() {
    auto* passes = PassesApi::IfInstalled();
    if (!passes) return;
    // The callback may run after this page is gone, so it captures a handle instead of this and
    // tests the pointer it yields.
    engine::Handle<UIHomePage> self(this);
    passes->RefreshWheelEntrance(wheelEntry.Get(), [self] {
        UIHomePage* page = self.Get();
        // Runs the whole check again, which also hands over a new callback. With another page on
        // top it does nothing, so no wheel page is offered from there.
        if (page && PageManager::Instance()->GetCurrentUIName() == kHome) page->CheckWheel();
    });
    // At most one wheel page is offered per run; the buy page is not even asked about while the
    // begin page is due.
    if (passes->AutoShowBeginPage()) {
        Offer("UIWheelBegin");
    } else if (passes->AutoShowBuyPage()) {
        Offer("UIWheelBuy");
    }
}

void UIHomePage::CheckBattlePass() {
    // Hidden before the early return, so no entrance lingers from an earlier refresh when the
    // passes are absent or not initialised.
    SetShown(battlePassEntry, false);
    auto* passes = PassesApi::IfInstalled();
    if (!passes || !passes->IsInitSucess()) return;
    if (passes->IsShowBeginPage()) Offer("UIBattlePassBegin");
    passes->Check();
    engine::Handle<UIHomePage> self(this);
    passes->RefreshBattlePassEntrance(battlePassEntry.Get(), [self] {
        if (UIHomePage* page = self.Get()) page->CheckBattlePass();
    });
}

void UIHomePage::CheckTreasureChest() {
    if (auto* passes = PassesApi::IfInstalled()) passes->RefreshTreasureChest(personalTreasureChest.Get(), true, false, true);
}

// Refuses without network, synchronised server time or the unlock level, then clears the claimed
// flag if the last sign-in was on an earlier day, then offers the page if the flag is clear. The
// clearing has to come before the offer, or yesterday's claim would hide today's gift.
void UIHomePage::CheckDailySignInGift() {
    // The gift page is the daily gifts' own.
    if (!DailyApi::IfInstalled()) return;
    if (platform::Reachability::NotReachable() || !TimeUtils::ServerTimeSyncSuccess()) return;
    const int level = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    if (level < ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_DailyReward_Unlock_Leve)) return;
    const engine::DateTime today = GameManager::Instance()->LocalTimeConvertFromServerTime().Date();
    std::string lastSign = UPlayerPrefs::GetString("LastSignTime", "");
    // A stored text containing 2078 is replaced with yesterday's date, so the comparison below
    // finds an earlier day and clears GiftIsGet. On 10 May, 9 May is stored.
    if (!lastSign.empty() && lastSign.find("2078") != std::string::npos) {
        lastSign = CommonMethod::DateTimeToShortString(today.AddDays(-1));
        UPlayerPrefs::SetString("LastSignTime", lastSign);
    }
    // LastSignTime is not moved to today here, so the flag is cleared again at each run until
    // another place saves today's date.
    if (lastSign.empty() || today > CommonMethod::TryParseShortDateTime(lastSign).Date()) {
        UPlayerPrefs::SetInt("GiftIsGet", 0);
        if (auto* online = AccountApi::IfInstalled()) online->UpdateUserRecordField("DailyReward/IsGetDailyReward", "0");
    }
    auto* achievements = AchievementsApi::IfInstalled();
    // The set-aside entry holds a date, so it holds the page back on that day only and needs no
    // clearing.
    if (UPlayerPrefs::GetInt("GiftIsGet", 0) == 0 && achievements && achievements->IsSuccessStartUp() &&
        UPlayerPrefs::GetString(kDailyGiftSetAside, "") != CommonMethod::DateTimeToShortString(today)) {
        Offer("DailyReward");
    }
}

void UIHomePage::CheckPropConsumeTask() {
    if (auto* competitions = CompetitionApi::IfInstalled(); competitions && competitions->CanUIHomeShowUIPropTask()) {
        Offer("UIPropConsumeTask");
    }
}

void UIHomePage::CheckSignInPrompt() {
    // The sign-in page is the online services' own.
    if (!AccountApi::IfInstalled()) return;
    constexpr int kUserFree = 1001;
    const int tag = ShopApi::Current().GetUserTag();
    if (UPlayerPrefs::GetBool("IsFbLogin", false) || tag == kUserFree) return;
    const int64_t now = GameManager::ServerSeconds();
    // The saved value is the server second after which the prompt may return; the default of 0
    // lets the first one through.
    if (UPlayerPrefs::GetLong("FBRecomondTime", 0) < now) {
        Offer("ProgressSync_Connect", {}, "");
        const int64_t cooldownMinutes = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_FBRecommendCD);
        // The cooldown is configured in minutes and saved in seconds: at second 10000 with 30
        // minutes, 11800 is stored, and the strict test lets the prompt return from 11801 on.
        UPlayerPrefs::SetLong("FBRecomondTime", now + 60 * cooldownMinutes);
    }
}

void UIHomePage::CheckButterflies() {
    SetShown(butterFlyEntry, false);
    auto* butterflies = ButterflyApi::IfInstalled();
    if (!butterflies || !butterflies->HasActiveScene()) return;
    butterflies->SetInHomePage(true);
    std::optional<int> activity = ActivityManager::Instance()->ActivityRowId(ActivityName::Butterfly);
    // The saved id names the last activity announced. With 12 saved and 13 running, the pop-up is
    // queued and 13 saved, so the next refresh finds them equal. The optional is tested before it
    // is read, since the activity may have no row.
    if (butterflies->IsSystemAvailibleAndUnlock() && butterflies->ActiveSceneIsActive() && activity &&
        butterflies->ButterflyActiveId() != *activity) {
        Requeue("Butterfly_Popup_Event", {}, kHome, -1);
        butterflies->SetButterflyActiveId(*activity);
        // Clears the flag CheckButterflyTutorial requires, so the tutorial of a new activity waits
        // until something sets it again.
        butterflies->SetShowGuideStart(false);
    }
    butterflies->RefreshEntrance(butterFlyEntry.Get());
}

void UIHomePage::CheckButterflyTutorial() {
    auto* butterflies = ButterflyApi::IfInstalled();
    if (!butterflies || !butterflies->IsSystemAvailibleAndUnlock() || !butterflies->ActiveSceneIsActive() ||
        !butterflies->IsAlreadyHatched() || butterflies->GuideButterflyStart() || !butterflies->ShowGuideStart()) {
        return;
    }
    Offer("UIGuideButterflyStart");
    // Makes the condition above fail at the next refresh, so the tutorial is not queued again.
    butterflies->SetGuideButterflyStart(true);
    butterflies->SetShowGuideSeason(true);
}

void UIHomePage::checkTileGame(int priority) {
    auto* tile = TileApi::IfInstalled();
    if (!tile || !tile->CanJoinActivity()) return;
    const bool guide = tile->CanGuideClickEntrance();
    // While the guide applies, only its own page is queued. With a closing level of 20, a player
    // on level 20 still gets it and one on level 21 falls through to the tests below.
    if (guide && tile->CloseGuideLevelIndex() >= tile->CurLevelIndex()) {
        Requeue("UITileGameGuideActivityOpen", tile->GuideActivityOpenParams(tileGameEntrance.Get()), kHome, priority);
        return;
    }
    const int mode = tile->PlayMode();
    // A guide past its closing level and an activity that is not new both stop here, before the
    // start pages. The gift page needs every level finished and a reward still unclaimed.
    if (guide || !tile->IsAnotherNewActivity()) {
        if (tile->AllLevelFinished() && tile->HasUnclaimReward()) {
            Requeue(mode == 3 ? "UITileGameGuideGiftClear_3D" : "UITileGameGuideGiftClear", {}, kHome, priority);
        }
        return;
    }
    // Modes 3, 4 and 5 have start pages of their own and any other value takes the plain one, so
    // an unknown mode still gets a page.
    const char* page = mode == 3 ? "UITileGameNewStart_3D"
                       : mode == 4 ? "UIBlockGameNewStart"
                       : mode == 5 ? "UIJam3DGameNewStart"
                                   : "UITileGameNewStart";
    Requeue(page, {}, kHome, priority);
}

// Handles three states: joined and running, open to join, and neither. A saved flag links the
// first two: queueing the bingo pop-up sets FestivalGuideEntrance, and the entrance guide uses it
// up once the player has joined and accomplished a level.
void UIHomePage::checkFestivalState(int priority) {
    auto* festival = FestivalApi::IfInstalled();
    if (!festival) return;
    engine::GameObject* entrance = festivalEntrance.Get();
    if (festival->IsJoinedAndNotEnd()) {
        SetShown(festivalEntrance, true);
        festival->RefreshEntrance(entrance);
        Remove("UIBingoPopup");
        StartRoutine(festival->AnimSlider(entrance));
        if (Archive().GetBool("FestivalGuideEntrance", false) && festival->GetAccomplishLevel() >= 1) {
            Requeue("UIFestivalGuideEntrance", festival->GuideEntranceParams(entrance), kHome, priority);
            // Cleared right after queueing so that later refreshes skip the guide. Its default of
            // false keeps the guide from players who never had the bingo pop-up offered.
            Archive().SetBool("FestivalGuideEntrance", false);
        }
        festival->TryGuideStepOne(entrance);
    } else if (festival->CanJoin()) {
        SetShown(festivalEntrance, true);
        festival->RefreshEntrance(entrance);
        StartRoutine(festival->AnimSlider(entrance));
        const int accomplished = festival->GetAccomplishLevel();
        // A missing flag counts as true, so the first run offers the pop-up. With the flag spent
        // and nothing accomplished, neither branch runs and the player stays unjoined.
        if (Archive().GetBool("BingoCanGuidePopUp", true) && accomplished == 0) {
            Archive().SetBool("BingoCanGuidePopUp", false);
            Offer("UIBingoPopup", {}, kHome, priority);
            Archive().SetBool("FestivalGuideEntrance", true);
        } else if (accomplished >= 1) {
            Remove("UIBingoPopup");
            festival->JoinGame();
        }
    } else {
        SetShown(festivalEntrance, false);
    }
    // Runs in all three states, so it is also called when the festival can no longer be joined and
    // its entrance is hidden.
    festival->SettleAccount();
}

void UIHomePage::CheckMiniBattlePass() {
    auto* passes = PassesApi::IfInstalled();
    if (!passes) return;
    constexpr int kFirstOpen = 1, kSettle = 2;
    const int activity = passes->MiniPassActivityID();
    // Settlement goes ahead of the opening pages. The saved id is only read here, so this branch
    // keeps being taken until another place records the activity as settled.
    if (passes->MiniPassIsCanSettle() && Archive().GetInt("MiniBP_SettleReward", 0) != activity) {
        Offer("UIMiniBP", passes->MiniPassParams(kSettle));
        return;
    }
    if (!passes->MiniPassIsOpening()) return;
    // A saved 0 means no guide has been recorded yet, and the running activity's id means nothing
    // is left to show. For activity 7, a saved 0 queues the guide page, 7 ends the check, and 6
    // goes straight to UIMiniBP.
    const int guide = Archive().GetInt("MiniBP_GuideActivityOpen", 0);
    if (guide == 0) {
        Offer("UIMiniBP_GuideActivityOpen");
        return;
    }
    if (guide == activity) return;
    Offer("UIMiniBP", passes->MiniPassParams(kFirstOpen));
}

void UIHomePage::CheckMining() {
    auto* mining = MiningApi::IfInstalled();
    if (!mining || !mining->ActivityIsRunning() || Archive().GetBool("MiningGame_StartPopup", false)) return;
    const bool firstOpen = mining->FirstOpenActivity();
    const char* page = firstOpen ? "UIMiningStartGuide" : "UIMiningStart";
    // Without its start page the pop-up is not part of the game: nothing shows and no gift replaces the
    // lollipops (the page marks itself shown when it opens, so the gift would be given at every visit).
    if (!PageFactory::HasPage(page)) return;
    // The check runs at every refresh until the page opens: the gift and its report row go with the
    // first queueing only.
    const bool alreadyQueued = PageManager::Instance()->RemoveOpenTask(page) != -1;
    // A result other than -1 proves that an earlier refresh queued the page. The same removal took
    // the old copy out, so Offer below puts the page back on both paths.
    if (firstOpen && !alreadyQueued) {
        constexpr int kFirstOpenLollipops = 2, kFirstOpenOutput = 3;
        mining->SetLollipopCount(kFirstOpenLollipops);
        ReportSink::Current().PutMiningLollipopOutput(kFirstOpenOutput, kFirstOpenLollipops);
    }
    Offer(page);
}

void UIHomePage::CheckCardCollection() {
    auto* cards = CardCollectionApi::IfInstalled();
    if (!cards || !cards->IsOpening() || Archive().GetInt("CollectionEventGuideActivityOpen", 0) != 0) return;
    // A queued copy holds the entry's position from an earlier refresh, so it is dropped and built
    // anew. Unlike Requeue, this does not carry the old priority over.
    Remove("UICollectionEventGuideActivityOpen");
    Offer("UICollectionEventGuideActivityOpen", GuidePageParam{PositionOf(collectionEventEntry)}, "");
}

// Each of the three pages is either offered or taken out of the queue, so a task queued earlier
// disappears once its reason is gone.
void UIHomePage::CheckLuckyClimb() {
    auto* climb = LuckyClimbApi::IfInstalled();
    if (!climb) return;
    if (climb->CheckHasGameStateCache() && climb->CachedGameStarted()) {
        Offer("UIMtLuckEventInterrupt", {}, "");
    } else {
        Remove("UIMtLuckEventInterrupt");
    }
    // The rewards a finished climb left wait for their pages whether or not a new climb is dealt.
    engine::Vec3 propIcon = levelText ? levelText->Position() : engine::Vec3();
    if (climb->HasUnclaimedPropRewards()) {
        Offer("UIMtLuckEventClaimRewards", climb->ClaimRewardsParams(PositionOf(mtLuckEventEntry), PositionOf(beeGo), propIcon), "");
    } else {
        Remove("UIMtLuckEventClaimRewards");
    }
    // A reward without its page in the game counts as no reward here, so no task is queued that
    // could not open.
    if (climb->HasUnclaimedChipsRewards() && PageFactory::HasPage("UIMtLuckEventGetPortraits")) {
        Offer("UIMtLuckEventGetPortraits", climb->GetPortraitsParams(), "");
    } else {
        Remove("UIMtLuckEventGetPortraits");
    }
}

// --- Opening checks ----------------------------------------------------------------------------------------------

void UIHomePage::RunOpeningChecks() {
    for (HomeOpeningCheck check : kHomeOpeningChecks) RunOpeningCheck(check);
}

// Some cases queue a page with Offer while others call OpenUI, which bypasses both the open queue
// and the ShownThisVisit test.
void UIHomePage::RunOpeningCheck(HomeOpeningCheck check) {
    switch (check) {
        case HomeOpeningCheck::ReturnReward:
            if (PageParam reward = GiftsApi::Current().GetCanReceiveConfig()) Offer("UIRewardBox", std::move(reward));
            break;
        case HomeOpeningCheck::PortraitEvents:
            EventDispatcher::TriggerEvent<EventKey::E_GuidePortraitHomeOne>();
            EventDispatcher::TriggerEvent<EventKey::E_PortraitPopups>();
            break;
        case HomeOpeningCheck::ChampionshipReward:
            if (CompetitionApi::Current().IsSystemOpened() && CompetitionApi::Current().HaveUnClaimedReward()) {
                PageManager::Instance()->OpenUI("UIChampionshipRank");
            }
            break;
        case HomeOpeningCheck::Medals:
            CheckMedals();
            break;
        case HomeOpeningCheck::Compensation:
            if (PageParam data = GiftsApi::Current().CompensationToGive()) Offer("UICompensateGift", std::move(data));
            break;
        case HomeOpeningCheck::TrackingPermissionGift:
            CheckTrackingPermissionGift();
            break;
        case HomeOpeningCheck::TourStartAndMasterMedal:
            if (TourStartDue()) {
                engine::Debug::Log("[HomePage] championship start tutorial is due");
                EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_START>();
            }
            StartRoutine(AchievementsApi::Current().PayMasterRewards(kHome));
            break;
    }
}

void UIHomePage::CheckMedals() {
    auto* achievements = AchievementsApi::IfInstalled();
    if (!achievements || !CommonMethod::IsShowAchiviment()) return;
    // An unclaimed reward opens the list directly and leaves the new-medal prompt for a later
    // check. The prompt also needs GuideMedalShowed to have reached 2.
    if (achievements->IsHaveUnclaimReward()) {
        PageManager::Instance()->OpenUI("UIMedalNewList");
    } else if (UPlayerPrefs::GetInt("GuideMedalShowed", 0) >= 2 && achievements->NewTaskPromptFlag()) {
        Offer("UIMedalNewBegin", achievements->MedalNewBeginParams());
    }
}

// The gift is due only while the waiting flag is set and the reward flag is still 0; both are
// flipped below, so it is handed out once.
void UIHomePage::CheckTrackingPermissionGift() {
    if (UPlayerPrefs::GetInt("AppAdTraceReward", 0) != 0 || UPlayerPrefs::GetInt("AppAdTraceWaittingAuthState", 0) == 0) {
        return;
    }
    // The gift waits for the next visit rather than being marked given without its page.
    if (ShownThisVisit("UICommonGiftBox")) return;
    auto rows = Archive().SelectConfigArrayT<ATTRewardConfig>({"Id"}, {">"}, {Value(0)}, {}, "");
    if (rows.empty() || !rows.front()) return;
    const std::vector<int> ids = CommonMethod::TryParseListInt(rows.front()->RewardIds, '&');
    const std::vector<int> counts = CommonMethod::TryParseListInt(rows.front()->RewardNums, '&');
    std::vector<PropLocalData> items;
    // Ids and counts are paired by position up to the end of the shorter list: ids 3&5 with counts
    // 10 give a single item, ten of prop 3.
    for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i) items.emplace_back(ids[i], counts[i]);
    GameRewardParam reward(std::move(items), PropFrom::ATTAgreeReward, 0);
    reward.needAddProp = true;
    // The flags are saved before the page is queued. That order relies on the ShownThisVisit test
    // above, which has ruled out that Offer drops the gift.
    UPlayerPrefs::SetInt("AppAdTraceReward", 1);
    UPlayerPrefs::SetInt("AppAdTraceWaittingAuthState", 0);
    Offer("UICommonGiftBox", std::move(reward));
}

}  // namespace lexora
