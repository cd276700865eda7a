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
#include "home/ActivityManager.h"
#include "home/GuidePageParam.h"
#include "home/HomeFeatures.h"
#include "home/UIHomePage.h"
#include "platform/Reachability.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

constexpr const char* kHome = "UIHomePage";

HomeFeatures& Features() { return HomeFeatures::Current(); }

void Queue(const std::string& page, PageParam param = {}, const std::string& target = kHome, int priority = -1) {
    PageManager::Instance()->AddOpenTask(page, std::move(param), target, priority);
}

void Remove(const std::string& page) { PageManager::Instance()->RemoveOpenTask(page); }

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

engine::Vec3 PositionOf(const engine::Handle<engine::GameObject>& go) { return go ? go->Position() : engine::Vec3(); }

DataManager& Archive() { return *DataManager::Instance(); }

}  // namespace

void UIHomePage::Requeue(const std::string& page, PageParam param, const std::string& target, int priority) {
    const int removed = PageManager::Instance()->RemoveOpenTask(page);
    Queue(page, std::move(param), target, removed != -1 ? removed : priority);
}

void UIHomePage::tryShowPopups() {
    for (HomePopupCheck check : kHomePopupChecks) RunCheck(check);
}

void UIHomePage::RunCheck(HomePopupCheck check) {
    HomeFeatures& f = Features();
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
            if (f.portraits && portaritPackEntry) f.portraits->TryShowHomePagePack(portaritPackEntry.Get());
            break;
        case HomePopupCheck::TileActivity:
            checkTileGame(-1);
            break;
        case HomePopupCheck::EntranceButtons:
            SetShown(attButton, f.online && f.online->IsShowATTInHomePage());
            if (f.competitions) f.competitions->RefreshChampionshipEntrance(uIChampionshipEntry.Get());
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
    auto passes = Features().passes;
    if (!passes) return;
    engine::Handle<UIHomePage> self(this);
    passes->RefreshWheelEntrance(wheelEntry.Get(), [self] {
        UIHomePage* page = self.Get();
        if (page && PageManager::Instance()->GetCurrentUIName() == kHome) page->CheckWheel();
    });
    if (passes->AutoShowBeginPage()) {
        Queue("UIWheelBegin");
    } else if (passes->AutoShowBuyPage()) {
        Queue("UIWheelBuy");
    }
}

void UIHomePage::CheckBattlePass() {
    SetShown(battlePassEntry, false);
    auto passes = Features().passes;
    if (!passes || !passes->IsInitSucess()) return;
    if (passes->IsShowBeginPage()) Queue("UIBattlePassBegin");
    passes->Check();
    engine::Handle<UIHomePage> self(this);
    passes->RefreshBattlePassEntrance(battlePassEntry.Get(), [self] {
        if (UIHomePage* page = self.Get()) page->CheckBattlePass();
    });
}

void UIHomePage::CheckTreasureChest() {
    if (auto& passes = Features().passes) passes->RefreshTreasureChest(personalTreasureChest.Get(), true, false, true);
}

void UIHomePage::CheckDailySignInGift() {
    // The gift page is the daily gifts' own.
    if (!Features().dailyGifts) return;
    if (platform::Reachability::NotReachable() || !TimeUtils::ServerTimeSyncSuccess()) return;
    const int level = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    if (level < ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_DailyReward_Unlock_Leve)) return;
    const engine::DateTime today = GameManager::Instance()->LocalTimeConvertFromServerTime().Date();
    std::string lastSign = UPlayerPrefs::GetString("LastSignTime", "");
    if (!lastSign.empty() && lastSign.find("2078") != std::string::npos) {
        lastSign = CommonMethod::DateTimeToShortString(today.AddDays(-1));
        UPlayerPrefs::SetString("LastSignTime", lastSign);
    }
    if (lastSign.empty() || today > CommonMethod::TryParseShortDateTime(lastSign).Date()) {
        UPlayerPrefs::SetInt("GiftIsGet", 0);
        if (auto& online = Features().online) online->UpdateUserRecordField("DailyReward/IsGetDailyReward", "0");
    }
    auto& achievements = Features().achievements;
    if (UPlayerPrefs::GetInt("GiftIsGet", 0) == 0 && achievements && achievements->IsSuccessStartUp()) {
        Queue("DailyReward");
    }
}

void UIHomePage::CheckPropConsumeTask() {
    if (auto& competitions = Features().competitions; competitions && competitions->CanUIHomeShowUIPropTask()) {
        Queue("UIPropConsumeTask");
    }
}

void UIHomePage::CheckSignInPrompt() {
    // The sign-in page is the online services' own.
    if (!Features().online) return;
    constexpr int kUserFree = 1001;
    const int tag = Features().shop ? Features().shop->GetUserTag() : 999;
    if (UPlayerPrefs::GetBool("IsFbLogin", false) || tag == kUserFree) return;
    const int64_t now = GameManager::ServerSeconds();
    if (UPlayerPrefs::GetLong("FBRecomondTime", 0) < now) {
        Queue("ProgressSync_Connect", {}, "");
        const int64_t cooldownMinutes = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_FBRecommendCD);
        UPlayerPrefs::SetLong("FBRecomondTime", now + 60 * cooldownMinutes);
    }
}

void UIHomePage::CheckButterflies() {
    SetShown(butterFlyEntry, false);
    auto& butterflies = Features().butterflies;
    if (!butterflies || !butterflies->HasActiveScene()) return;
    butterflies->SetInHomePage(true);
    std::optional<int> activity = ActivityManager::Instance()->ActivityRowId(ActivityName::Butterfly);
    if (butterflies->IsSystemAvailibleAndUnlock() && butterflies->ActiveSceneIsActive() && activity &&
        butterflies->ButterflyActiveId() != *activity) {
        Requeue("Butterfly_Popup_Event", {}, kHome, -1);
        butterflies->SetButterflyActiveId(*activity);
        butterflies->SetShowGuideStart(false);
    }
    butterflies->RefreshEntrance(butterFlyEntry.Get());
}

void UIHomePage::CheckButterflyTutorial() {
    auto& butterflies = Features().butterflies;
    if (!butterflies || !butterflies->IsSystemAvailibleAndUnlock() || !butterflies->ActiveSceneIsActive() ||
        !butterflies->IsAlreadyHatched() || butterflies->GuideButterflyStart() || !butterflies->ShowGuideStart()) {
        return;
    }
    Queue("UIGuideButterflyStart");
    butterflies->SetGuideButterflyStart(true);
    butterflies->SetShowGuideSeason(true);
}

void UIHomePage::checkTileGame(int priority) {
    auto& tile = Features().tile;
    if (!tile || !tile->CanJoinActivity()) return;
    const bool guide = tile->CanGuideClickEntrance();
    if (guide && tile->CloseGuideLevelIndex() >= tile->CurLevelIndex()) {
        Requeue("UITileGameGuideActivityOpen", tile->GuideActivityOpenParams(tileGameEntrance.Get()), kHome, priority);
        return;
    }
    const int mode = tile->PlayMode();
    if (guide || !tile->IsAnotherNewActivity()) {
        if (tile->AllLevelFinished() && tile->HasUnclaimReward()) {
            Requeue(mode == 3 ? "UITileGameGuideGiftClear_3D" : "UITileGameGuideGiftClear", {}, kHome, priority);
        }
        return;
    }
    const char* page = mode == 3 ? "UITileGameNewStart_3D"
                       : mode == 4 ? "UIBlockGameNewStart"
                       : mode == 5 ? "UIJam3DGameNewStart"
                                   : "UITileGameNewStart";
    Requeue(page, {}, kHome, priority);
}

void UIHomePage::checkFestivalState(int priority) {
    auto& festival = Features().festival;
    if (!festival) return;
    engine::GameObject* entrance = festivalEntrance.Get();
    if (festival->IsJoinedAndNotEnd()) {
        SetShown(festivalEntrance, true);
        festival->RefreshEntrance(entrance);
        Remove("UIBingoPopup");
        festival->AnimSlider(entrance);
        if (Archive().GetBool("FestivalGuideEntrance", false) && festival->GetAccomplishLevel() >= 1) {
            Requeue("UIFestivalGuideEntrance", festival->GuideEntranceParams(entrance), kHome, priority);
            Archive().SetBool("FestivalGuideEntrance", false);
        }
        festival->TryGuideStepOne(entrance);
    } else if (festival->CanJoin()) {
        SetShown(festivalEntrance, true);
        festival->RefreshEntrance(entrance);
        festival->AnimSlider(entrance);
        const int accomplished = festival->GetAccomplishLevel();
        if (Archive().GetBool("BingoCanGuidePopUp", true) && accomplished == 0) {
            Archive().SetBool("BingoCanGuidePopUp", false);
            Queue("UIBingoPopup", {}, kHome, priority);
            Archive().SetBool("FestivalGuideEntrance", true);
        } else if (accomplished >= 1) {
            Remove("UIBingoPopup");
            festival->JoinGame();
        }
    } else {
        SetShown(festivalEntrance, false);
    }
    festival->SettleAccount();
}

void UIHomePage::CheckMiniBattlePass() {
    auto& passes = Features().passes;
    if (!passes) return;
    constexpr int kFirstOpen = 1, kSettle = 2;
    const int activity = passes->MiniPassActivityID();
    if (passes->MiniPassIsCanSettle() && Archive().GetInt("MiniBP_SettleReward", 0) != activity) {
        Queue("UIMiniBP", passes->MiniPassParams(kSettle));
        return;
    }
    if (!passes->MiniPassIsOpening()) return;
    const int guide = Archive().GetInt("MiniBP_GuideActivityOpen", 0);
    if (guide == 0) {
        Queue("UIMiniBP_GuideActivityOpen");
        return;
    }
    if (guide == activity) return;
    Queue("UIMiniBP", passes->MiniPassParams(kFirstOpen));
}

void UIHomePage::CheckMining() {
    auto& mining = Features().mining;
    if (!mining || !mining->ActivityIsRunning() || Archive().GetBool("MiningGame_StartPopup", false)) return;
    const char* page = "UIMiningStart";
    if (mining->FirstOpenActivity()) {
        constexpr int kFirstOpenLollipops = 2, kFirstOpenOutput = 3;
        mining->SetLollipopCount(kFirstOpenLollipops);
        ReportSink::Current().PutMiningLollipopOutput(kFirstOpenOutput, kFirstOpenLollipops);
        page = "UIMiningStartGuide";
    }
    Remove(page);
    Queue(page);
}

void UIHomePage::CheckCardCollection() {
    auto& cards = Features().cardCollection;
    if (!cards || !cards->IsOpening() || Archive().GetInt("CollectionEventGuideActivityOpen", 0) != 0) return;
    Remove("UICollectionEventGuideActivityOpen");
    Queue("UICollectionEventGuideActivityOpen", GuidePageParam{PositionOf(collectionEventEntry)}, "");
}

void UIHomePage::CheckLuckyClimb() {
    auto& portraits = Features().portraits;
    if (!portraits) return;
    if (portraits->CheckHasGameStateCache()) {
        if (portraits->CachedGameStarted()) {
            Queue("UIMtLuckEventInterrupt", {}, "");
        } else {
            Remove("UIMtLuckEventInterrupt");
        }
        return;
    }
    engine::Vec3 propIcon = levelText ? levelText->Position() : engine::Vec3();
    if (portraits->HasUnclaimedPropRewards()) {
        Queue("UIMtLuckEventClaimRewards",
              portraits->ClaimRewardsParams(PositionOf(mtLuckEventEntry), PositionOf(beeGo), propIcon), "");
    } else {
        Remove("UIMtLuckEventClaimRewards");
    }
    if (portraits->HasUnclaimedChipsRewards()) {
        Queue("UIMtLuckEventGetPortraits", portraits->GetPortraitsParams(), "");
    } else {
        Remove("UIMtLuckEventGetPortraits");
    }
}

// --- Opening checks ----------------------------------------------------------------------------------------------

void UIHomePage::RunOpeningChecks() {
    for (HomeOpeningCheck check : kHomeOpeningChecks) RunOpeningCheck(check);
}

void UIHomePage::RunOpeningCheck(HomeOpeningCheck check) {
    HomeFeatures& f = Features();
    switch (check) {
        case HomeOpeningCheck::ReturnReward:
            if (f.dailyGifts) {
                if (PageParam reward = f.dailyGifts->GetCanReceiveConfig()) Queue("UIRewardBox", std::move(reward));
            }
            break;
        case HomeOpeningCheck::PortraitEvents:
            EventDispatcher::TriggerEvent<EventKey::E_GuidePortraitHomeOne>();
            EventDispatcher::TriggerEvent<EventKey::E_PortraitPopups>();
            break;
        case HomeOpeningCheck::ChampionshipReward:
            if (f.competitions && f.competitions->IsSystemOpened() && f.competitions->HaveUnClaimedReward()) {
                PageManager::Instance()->OpenUI("UIChampionshipRank");
            }
            break;
        case HomeOpeningCheck::Medals:
            CheckMedals();
            break;
        case HomeOpeningCheck::Compensation:
            if (f.dailyGifts) {
                if (PageParam data = f.dailyGifts->CompensationToGive()) Queue("UICompensateGift", std::move(data));
            }
            break;
        case HomeOpeningCheck::TrackingPermissionGift:
            CheckTrackingPermissionGift();
            break;
        case HomeOpeningCheck::TourStartAndMasterMedal:
            if (TourStartDue()) {
                engine::Debug::Log("[HomePage] championship start tutorial is due");
                EventDispatcher::TriggerEvent<EventKey::E_GUIDE_TOUR_START>();
            }
            if (f.achievements) f.achievements->CheckMasterAchivimentReward(kHome);
            break;
    }
}

void UIHomePage::CheckMedals() {
    auto& achievements = Features().achievements;
    if (!achievements || !CommonMethod::IsShowAchiviment()) return;
    if (achievements->IsHaveUnclaimReward()) {
        PageManager::Instance()->OpenUI("UIMedalNewList");
    } else if (UPlayerPrefs::GetInt("GuideMedalShowed", 0) >= 2 && achievements->NewTaskPromptFlag()) {
        Queue("UIMedalNewBegin", achievements->MedalNewBeginParams());
    }
}

void UIHomePage::CheckTrackingPermissionGift() {
    if (UPlayerPrefs::GetInt("AppAdTraceReward", 0) != 0 || UPlayerPrefs::GetInt("AppAdTraceWaittingAuthState", 0) == 0) {
        return;
    }
    auto rows = Archive().SelectConfigArrayT<ATTRewardConfig>({"Id"}, {">"}, {Value(0)}, {}, "");
    if (rows.empty() || !rows.front()) return;
    const std::vector<int> ids = CommonMethod::TryParseListInt(rows.front()->RewardIds, '&');
    const std::vector<int> counts = CommonMethod::TryParseListInt(rows.front()->RewardNums, '&');
    std::vector<PropLocalData> items;
    for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i) items.emplace_back(ids[i], counts[i]);
    GameRewardParam reward(std::move(items), PropFrom::ATTAgreeReward, 0);
    reward.needAddProp = true;
    UPlayerPrefs::SetInt("AppAdTraceReward", 1);
    UPlayerPrefs::SetInt("AppAdTraceWaittingAuthState", 0);
    Queue("UICommonGiftBox", std::move(reward));
}

}  // namespace lexora
