/*
 * Runs a level from set-up to win with two coroutines, PlayStartAnim and SucceedTask. InitLevel
 * stops whatever the previous level left running, resets the shared flags, sets up the page and
 * the board, and then starts the first; Succeed starts the second. Both wait by testing flags once
 * a frame, such as GamePause, IsFlyingBee, mFocus and mWaitForAnswerShow, which events or other
 * code change meanwhile. The page and the board are held through handles and looked up again after
 * waits, since either may be gone by then.
 */
#include "word/GameSceneController.h"

#include <map>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/RewardRecovery.h"
#include "data/archive/ArchiveUtility.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Time.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameController.h"
#include "app/core/IntertitialAdTriggerId.h"
#include "word/LevelData.h"
#include "word/LevelOutputData.h"
#include "word/WordGameData.h"
#include "word/ui/GameSucceedParam.h"
#include "ads/AdvertsApi.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/offers/OffersApi.h"
#include "meta/passes/PassesApi.h"
#include "shop/ShopApi.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

bool UseNewInterConfig() { return AdvertsApi::Current().UseNewInterConfig(); }

// An event that lays collectibles, or the butterfly, restores a level's saved collectibles.
bool CollectiblesRestored() {
    return PortraitApi::Current().ShownInPlay() || PassesApi::Current().MiniPassCollecting() || ButterflyApi::Current().ActiveForPlayer();
}

}  // namespace

void GameSceneController::Awake() {
    MonoSingleton::Awake();
    isLoad = true;
}

void GameSceneController::OnDestroy() {
    isLoad = false;
    // Succeed may have registered this listener without its event having come yet; left in place,
    // it would point to a destroyed object.
    EventDispatcher::RemoveEventListener(EventKey::E_AnswerFlyAndShowFinish, this, &GameSceneController::OnAnswerShowFinish);
}

int GameSceneController::EnterLevelTrigger() {
    return static_cast<int>(UseNewInterConfig() ? IntertitialAdTriggerId::EnterLevel_New : IntertitialAdTriggerId::EnterLevel);
}

int GameSceneController::LevelPassTrigger() {
    return static_cast<int>(UseNewInterConfig() ? IntertitialAdTriggerId::LevelPass_New : IntertitialAdTriggerId::LevelPass);
}

void GameSceneController::InitLevel(const LevelConfig* pLevelConfig, bool pNeedOpenMenu, int pTriggerId) {
    ShopApi::Current().SetScene(CommonMethod::IsPlayEndlessLevel() ? 3 : CommonMethod::IsPlayDailyLevel() ? 2 : 1);
    CurrentLevelData = std::make_shared<LevelData>(pLevelConfig);
    triggerId = pTriggerId;
    // The cast gives null if the opened page is not a UiGameMenu, which is why the page is tested
    // before each use.
    if (pNeedOpenMenu) mUIGamePage = dynamic_cast<UiGameMenu*>(PageManager::Instance()->OpenUI(UiGameMenu::kPageName));
    const int id = CurrentLevelData->LevelID();
    const bool daily = CommonMethod::IsDailyLevel(id);
    if (!CommonMethod::IsNewMainLevel(id) && !daily && !CommonMethod::IsEndlessLevel(id)) GameController::continuousLevelNum = 0;

    MapData& map = *CurrentLevelData->MapData;
    std::optional<NormalArchiveCache> saved = ArchiveUtility::GetArchiveMapData(WordGameData::LevelState(map));
    // A save the map refuses is discarded entirely, so the board and the time-limit rule below
    // both see a level without saved progress.
    if (saved && !map.ApplyArchieve(WordGameData::BoardOf(*saved))) saved.reset();
    if (const auto& collectibles = map.LevelOutputData) {
        auto cache = ArchiveUtility::GetLevelOutputArchive(collectibles->ToArchive());
        if (cache && CollectiblesRestored()) collectibles->ApplyArchive(*cache);
    }

    // The previous level's start or success task ends here.
    StopAllRoutines();
    // Stopping the routines does not unregister the listener that Succeed added. Left over, it
    // could end the new level's wait for its last answer early.
    EventDispatcher::RemoveEventListener(EventKey::E_AnswerFlyAndShowFinish, this, &GameSceneController::OnAnswerShowFinish);
    mWaitForAnswerShow = false;
    GamePause = false;
    IsInGameSucceed = false;
    GameController* board = mGameController.Get();
    UiGameMenu* page = mUIGamePage.Get();
    if (page) page->InitLevel(board, CurrentLevelData.get());
    if (!board) {
        Log::Error("GameSceneController.InitLevel: the game scene has no board; level " + std::to_string(id) + " is not started");
        return;
    }
    board->Init(page, saved);
    // Time-limited props are offered only at a real beginning: never in a daily level, and with a
    // save only if it shows no progress yet.
    const bool useTimeLimitProps = !daily && (!saved || saved->IsFreshLevel());
    StartRoutine(PlayStartAnim(useTimeLimitProps));
    if (id == kTutorialEndLevel) ReportSink::Current().LogCustomEvent("fb_mobile_tutorial_completion", {});
}

engine::Routine GameSceneController::PlayStartAnim(bool pNeedUseTimeLimitProp) {
    // Leaves the rest of the current frame to InitLevel and its caller before the advert or any
    // animation starts.
    co_await engine::EndOfFrame();
    co_await ShowInter(triggerId);
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimStart>();
    AudioManager::Instance()->PlaySound(AudioName::level_begin);
    if (UiGameMenu* page = mUIGamePage.Get()) co_await page->PlayStartThemeAnim();
    while (GamePause) co_await engine::NextFrame();
    if (GameController* board = mGameController.Get()) co_await board->PlayStartAnim();
    if (DataManager::Player) DataManager::Player->CurrentLevelBegin();
    // Cleared before the page's start steps, so the loop below waits only for a flight begun by
    // them; a flag left from an earlier level would hold the start there.
    IsFlyingBee = false;
    if (UiGameMenu* page = mUIGamePage.Get()) {
        page->PlaceHintAnswer();
        page->PlayAnswerAni();
        page->PlayShowPropAnim();
        co_await page->UseBeeProp();
    }
    while (IsFlyingBee) co_await engine::NextFrame();
    if (UiGameMenu* page = mUIGamePage.Get()) {
        if (pNeedUseTimeLimitProp) co_await page->TryUseTimeLimitProp();
        // The page is looked up again because the wait in the line above may have outlived it.
        if ((page = mUIGamePage.Get())) co_await page->EndlessGiftGuide();
    }
    if (CurrentLevelData) {
        const int number = CurrentLevelData->LevelConfig.LevelId;
        OffersApi::Current().IceBreakOffer(number, 0);
        OffersApi::Current().LevelStartOffers(number);
    }
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
}

void GameSceneController::Succeed() {
    // Removed again by OnAnswerShowFinish, or by InitLevel or OnDestroy if the final event never
    // comes.
    EventDispatcher::AddEventListener(EventKey::E_AnswerFlyAndShowFinish, this, &GameSceneController::OnAnswerShowFinish);
    // Set before the task starts: an instant win ends the wait right after this call.
    mWaitForAnswerShow = true;
    StartRoutine(SucceedTask());
}

void GameSceneController::OnAnswerShowFinish(const std::string&, bool pAllAnswerFound) {
    // Events for earlier answers pass without effect and keep the listener registered for the last
    // one.
    if (!pAllAnswerFound) return;
    EventDispatcher::RemoveEventListener(EventKey::E_AnswerFlyAndShowFinish, this, &GameSceneController::OnAnswerShowFinish);
    mWaitForAnswerShow = false;
}

// Tests the condition before the limit, so a wait that ends just in time logs nothing, and one
// that is already over costs no frame. With frames of 0.5 s the limit of 10 s is reached after 20
// of them.
engine::Routine GameSceneController::WaitAtMost(const char* what, const std::function<bool()>& waiting) {
    double waited = 0;
    while (waiting()) {
        if (waited >= kSucceedWaitLimit) {
            Log::Error(std::string("GameSceneController.SucceedTask: ") + what + " did not end within " +
                       std::to_string(static_cast<int>(kSucceedWaitLimit)) + " s; the level's finish goes on");
            co_return;
        }
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
    }
}

// The order of the steps carries the meaning: the pass is reported before the player advances, the
// win is stored before the in-level saves are cleared, and the page's win sequence comes after
// both.
engine::Routine GameSceneController::SucceedTask() {
    // Each hold is given back on every path, also when a new level stops the task.
    std::optional<InputLockGuard> lock;
    lock.emplace();
    {
        // Kept in a named local because WaitAtMost holds only a reference to it across its frames.
        std::function<bool()> answerShowing = [this] { return mWaitForAnswerShow; };
        co_await WaitAtMost("the last answer's display", answerShowing);
    }
    // After a timeout the flag is still set, so it is cleared here as well.
    mWaitForAnswerShow = false;
    if (ButterflyApi::Current().CollectableForPlayer()) {
        std::function<bool()> rewardsFlying = [] { return !ButterflyApi::Current().RewardAnimFinished(); };
        co_await WaitAtMost("the cocoon rewards' flight", rewardsFlying);
    }
    lock.reset();

    PutLevelPassBq();

    lock.emplace();
    co_await ShowInter(LevelPassTrigger());
    // Both modes are read before CurrentLevelFinished advances the player. The kept values then
    // steer the gift, the clearing and the win page for the level just won.
    const bool newMainOrEndless = CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    const bool daily = CommonMethod::IsPlayDailyLevel();
    {
        // The advance and the record of the gift it earns are one archive transaction: a kill after it
        // leaves the gift owed, and the next start pays it; the reward page's claim pays and clears it.
        SQLite3Batch win(DataManager::Instance()->LocalSQLite3Operate.get());
        if (PlayerData* player = DataManager::Player.get()) player->CurrentLevelFinished();
        if (newMainOrEndless) RecordOwedGift();
    }
    // Placed after the block, so the win's batch has ended before the backup is taken.
    DataManager::Instance()->BackupArchive(false);
    if (daily) {
        ArchiveUtility::ClearDailyArchive();
    } else {
        // Clears only the saves of the mode just played: a daily win leaves a normal level in
        // progress untouched, and the other way round.
        ArchiveUtility::ClearNormalArchive();
        ArchiveUtility::ClearLevelOutputArchive();
        EventDispatcher::TriggerEvent<EventKey::E_GameSuccessAndClearArchive>(newMainOrEndless);
    }
    if (UiGameMenu* page = mUIGamePage.Get()) co_await page->GameSucceed(newMainOrEndless);
    if (CurrentLevelData) {
        OffersApi::Current().IceBreakOffer(CurrentLevelData->LevelConfig.LevelId, 1);
    }
    // The input stays locked until the page's win sequence has ended.
    lock.reset();
    if (GameController* board = mGameController.Get()) board->isOnSucceed = false;
}

// Writes nothing when the level earns no collectable reward. It must run inside the win's batch,
// so that advance and gift are stored together.
void GameSceneController::RecordOwedGift() {
    if (!CurrentLevelData) return;
    const GameSucceedParam param(CurrentLevelData->LevelConfig, true);
    if (!param.levelRewardCanCollect) return;
    std::map<int, int> items;
    for (const PropLocalData& item : CommonMethod::ParsePropString(param.levelRewardIDs, param.levelRewardCounts, ',')) {
        // Adds up counts of the same item, as the map has one entry per id: item 3 listed with 1
        // and again with 4 is recorded as 5.
        items[item.Id] += item.Count;
    }
    RewardRecovery::Write(items, PropFrom::Chapter, 0);
}

// Called before the player advances, so the mode tests still refer to the level just won.
void GameSceneController::PutLevelPassBq() {
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel() && !CommonMethod::IsPlayDailyLevel()) return;
    if (mGameController.Get() && CurrentLevelData) AnalyticsApi::Current().PutLevelPass();
}

// When no advert starts, the routine ends without costing a frame, so callers can await it without
// asking first. mFocus is kept up to date by OnApplicationFocus.
engine::Routine GameSceneController::ShowInter(int pTriggerId) {
    if (!AdvertsApi::Current().TryShowInterstitial(pTriggerId)) co_return;
    // The advert takes the focus; the wait ends on the first frame that finds it back.
    while (!mFocus) co_await engine::NextFrame();
}

}  // namespace lexora
