// The start-up queue: 67 tasks of weight 1 in their fixed order, and the ticks of the running game. A
// task of a feature that is not part of the game keeps its place and name (the progress bar and the
// order stay the same) and does nothing.
#include <stdexcept>

#include "ads/ADManager.h"
#include "analytics/PurchaseBQReportManager.h"
#include "analytics/FirebaseRemoteConfigManager.h"
#include "analytics/StatisticsUtils.h"
#include "analytics/TransitCustomEvent.h"
#include "analytics/UserValueManager.h"
#include "app/audio/AudioManager.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameManager.h"
#include "app/startup/StartupTasks.h"
#include "app/time/MainThreadExecuteHelper.h"
#include "data/archive/DataManager.h"
#include "engine/tween/Tweens.h"
#include "events/butterfly/ButterflyRegistration.h"
#include "events/cards/CardRegistration.h"
#include "events/festival/FestivalRegistration.h"
#include "events/luckyclimb/LuckyClimbRegistration.h"
#include "events/mining/MiningRegistration.h"
#include "events/portrait/PortraitRegistration.h"
#include "framework/activities/ActivityManager.h"
#include "home/GuideManager.h"
#include "framework/tasks/TaskManager.h"
#include "main/FeatureRegistration.h"
#include "meta/achievements/AchievementsRegistration.h"
#include "meta/competition/CompetitionRegistration.h"
#include "meta/daily/DailyRegistration.h"
#include "meta/gifts/GiftsRegistration.h"
#include "meta/offers/OffersRegistration.h"
#include "meta/passes/PassesRegistration.h"
#include "meta/passes/wheel/WheelRegistration.h"
#include "meta/profile/ProfileRegistration.h"
#include "meta/profile/ThemeManager.h"
#include "online/FbManager.h"
#include "online/GameAuthManager.h"
#include "online/IPLocationManager.h"
#include "online/hotfix/IFixManager.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"
#include "tile/TileRegistration.h"
#include "word/LevelManager.h"

namespace lexora {

namespace {

// Builds a new list on each call and runs none of the actions while doing so; the order of the
// push_back calls is the order of the queue. Some actions and the StartGame check hold a reference
// to app, so app must outlive the returned tasks.
std::vector<StartupTask> TaskList(GApplication& app) {
    // Fills in just the name and the action and leaves the other members of StartupTask at their
    // defaults. A task that needs more, such as resourceInit or preCheck, is kept in a local
    // variable first. Without a second argument act stays an empty std::function.
    auto task = [](const char* name, std::function<void()> act = nullptr) {
        StartupTask t;
        t.name = name;
        t.act = std::move(act);
        return t;
    };
    std::vector<StartupTask> tasks;
    StartupTask resources = task("ResourcesManager.Init", [] { ResourcesManager::Instance()->Init(10); });
    // The flag marks this one task as the resource step. It has to be set before the push_back
    // below, which moves the local task into the list and leaves nothing useful behind to change.
    resources.resourceInit = true;
    tasks.push_back(std::move(resources));
    // Here and in the tasks below, Instance() is called inside the lambda, so the singleton is
    // looked up when the task runs and not while the list is being built.
    tasks.push_back(task("IFixManager.Init", [] { IFixManager::Instance()->Init(); }));
    tasks.push_back(task("LevelManager.Init", [] { LevelManager::Instance()->Init(); }));
    // GameManager has three places in the queue: LoadAync here, Init much later, and StartGame
    // near the end, whose preCheck asks IsLoadComplete. Keep them in this order when moving tasks.
    tasks.push_back(task("GameManager.LoadAync", [] { GameManager::Instance()->LoadAync(); }));
    tasks.push_back(task("MainThreadExecuteHelper.Init", [] { MainThreadExecuteHelper::Instance()->Init(); }));
    tasks.push_back(task("DataManager.Init", [] { DataManager::Instance()->Init(); }));
    tasks.push_back(task("TransitCustomEvent.Init", [] { TransitCustomEvent::Instance()->Init(); }));
    tasks.push_back(task("TaskManager.Init", [] { TaskManager::Instance()->Init(); }));
    // The manager is handed the address of app itself, not a copy, as in the other tasks that
    // capture app and pass it to an Init.
    tasks.push_back(task("GameAuthManager.Init", [&app] { GameAuthManager::Instance()->Init(&app); }));
    // From here many tasks call a free function of a feature instead of a manager class. The name
    // is plain text tied to the action only by standing on the same line:
    // "MtLuckEventManager.Init", for instance, runs InitLuckyClimb. Renaming the function does not
    // change the name, and swapping two actions would go unnoticed by the compiler.
    tasks.push_back(task("BingoConfigManager.Init", [] { InitBingoConfig(); }));
    tasks.push_back(task("FestivalSettleManager.Init", [] { InitFestivalSettle(); }));
    tasks.push_back(task("FestivalTaskManager.Init", [] { InitFestivalTasks(); }));
    tasks.push_back(task("FestivalOpenManager.Init", [] { InitFestivalOpen(); }));
    tasks.push_back(task("NickNameManager.Init", [] { InitNickNameManager(); }));
    tasks.push_back(task("ButterflySceneManager.Init", [] { InitButterflyScenes(); }));
    tasks.push_back(task("TileGameManager.Init", [] { InitTileActivity(); }));
    tasks.push_back(task("MiniBPManager.Init", [] { InitMiniPass(); }));
    tasks.push_back(task("MiningGameManager.Init", [] { InitMiningGame(); }));
    tasks.push_back(task("CollectionEventManager.Init", [] { InitCollectionEvent(); }));
    tasks.push_back(task("HeadIconManager.Init", [] { InitHeadIconManager(); }));
    tasks.push_back(task("PortraitManager.Init", [] { InitPortraitManager(); }));
    tasks.push_back(task("PortraitMiniGameManager.Init", [] { InitPortraitMiniGameManager(); }));
    tasks.push_back(task("MtLuckEventManager.Init", [] { InitLuckyClimb(); }));
    // Stands behind the block of event features above, from the bingo configuration to the lucky
    // climb, so their Init functions have been called before the activity manager's own. A new
    // feature that belongs to that block goes above this line.
    tasks.push_back(task("ActivityManager.Init", [] { ActivityManager::Instance()->Init(); }));
    tasks.push_back(task("IPLocationManager.Init", [] { IPLocationManager::Instance()->Init(); }));
    // Only the first half of the sync manager's start; its StartUp is a separate task after
    // StartGame.
    tasks.push_back(task("FirebaseSyncManager.Init", [&app] { FirebaseSyncManager::Instance()->Init(&app); }));
    tasks.push_back(task("FbManager.InitFb", [&app] { FbManager::Instance()->InitFb(&app, nullptr); }));
    // StatisticsUtils is started in two steps: Init here receives app, and StartTrack follows
    // later, directly after UserValueManager.Init.
    tasks.push_back(task("StatisticsUtils.Init", [&app] { StatisticsUtils::Instance()->Init(&app); }));
    tasks.push_back(task("PlayerBehaiverData.Init", [] { PlayerBehaiverData::instance().Init(); }));
    tasks.push_back(task("ThemeManager.Init", [] { ThemeManager::Instance()->Init(); }));
    tasks.push_back(task("TournamentSeasonManager.Init", [] { InitTournamentSeasons(); }));
    tasks.push_back(task("GameManager.Init", [] { GameManager::Instance()->Init(); }));
    tasks.push_back(task("AudioManager.Init", [] { AudioManager::Instance()->Init(); }));
    tasks.push_back(task("HolidayPackManager.Init", [] { InitHolidayPacks(); }));
    tasks.push_back(task("IceBreakManager.Init", [] { InitIceBreak(); }));
    tasks.push_back(task("LoopPackManager.Init", [] { InitLoopPacks(); }));
    tasks.push_back(task("UserTypeManager.Init", [] { UserTypeManager::Instance().Init(); }));
    // Sets two numbers and starts no manager, yet it is a full entry of the queue, so taking it
    // out would change the total that progress is measured against.
    tasks.push_back(task("Tweens.SetCapacity", [] { engine::Tweens::SetCapacity(500, 50); }));
    tasks.push_back(task("DailyManager.Init", [] { InitDailyManager(); }));
    tasks.push_back(task("ObjectGroupManager.Init", [] { ObjectGroupManager::Instance()->Init(); }));
    tasks.push_back(task("ADManager.Init", [] { ADManager::Instance()->Init(); }));
    tasks.push_back(task("ReturnRewardManager.Init", [] { InitReturnReward(); }));
    tasks.push_back(task("AchivimentManager.Init", [] { InitAchievements(); }));
    tasks.push_back(task("ChampionshipManager.Init", [] { InitChampionship(); }));
    tasks.push_back(task("TournamentSoloRewardsManager.Init", [] { InitSoloRewards(); }));
    tasks.push_back(task("UserValueManager.Init", [&app] { UserValueManager::Instance()->Init(&app); }));
    tasks.push_back(task("StatisticsUtils.StartTrack", [] { StatisticsUtils::Instance()->StartTrack(); }));
    tasks.push_back(task("FirebaseRemoteConfigManager.Init", [] { FirebaseRemoteConfigManager::Instance()->Init(); }));
    tasks.push_back(task("AppRecommendManager.Init", [] { InitAppRecommend(); }));
    tasks.push_back(task("GuideManager.Init", [] { GuideManager::Instance()->Init(); }));
    tasks.push_back(task("ExchangeManager.Init", [] { InitExchange(); }));
    tasks.push_back(task("RankListManager.Init", [] { InitRankList(); }));
    tasks.push_back(task("HeadFrameManager.Init", [] { InitHeadFrameManager(); }));
    tasks.push_back(task("WheelManager.Init", [] { InitWheel(); }));
    tasks.push_back(task("BattlePassManager.Init", [] { InitBattlePass(); }));
    tasks.push_back(task("PurchaseBQReportManager.Init", [] { PurchaseBQReportManager::Instance()->Init(); }));
    tasks.push_back(task("CompensateManager.Init", [] { InitCompensate(); }));
    tasks.push_back(task("BasicOutputManager.Init", [] { InitBasicOutput(); }));
    tasks.push_back(task("PlayerPropTaskManager.Init", [] { InitPropTask(); }));
    tasks.push_back(task("PersonalTreasureChestManager.Init", [] { InitPersonalTreasureChest(); }));
    tasks.push_back(task("EndlessGiftManager.Init", [] { InitEndlessGift(); }));
    // The login begins only here, long after GameAuthManager.Init, so the Init tasks between the
    // two have had their turn first.
    tasks.push_back(task("GameAuthManager.StartLogin2", [] { GameAuthManager::Instance()->StartLogin2(); }));
    // Must stay ahead of StartGame: this starts the application's wait, and the check of the next
    // task then asks the same app whether a notice is showing.
    tasks.push_back(task("GApplication.WaitToEnterGame", [&app] { app.StartWaitToEnterGame(); }));
    StartupTask startGame = task("GameManager.StartGame", [] { GameManager::Instance()->StartGame(); });
    // True only when no notice is up and the game manager has finished loading. With loading
    // complete but a notice showing, it gives false; while a notice shows, the && stops early and
    // IsLoadComplete is not asked. Both are read afresh on each call, so the answer can turn true
    // later.
    startGame.preCheck = [&app] { return !app.IsNoticing() && GameManager::Instance()->IsLoadComplete(); };
    tasks.push_back(std::move(startGame));
    // The last three tasks come after StartGame in the queue, so code run by StartGame cannot
    // count on the shop's Init, the sync's StartUp or the weekly rank's Init having been called.
    tasks.push_back(task("ShopManager.Init", [] { ShopManager::Instance()->Init(); }));
    tasks.push_back(task("FirebaseSyncManager.StartUp", [] { FirebaseSyncManager::Instance()->StartUp(); }));
    tasks.push_back(task("WeeklyRankManager.Init", [] { InitWeeklyRank(); }));
    return tasks;
}

}  // namespace

// Hands over the queue and five ticks without running any of them. The statistics tick passes 5,
// the length of the interval in seconds, so twelve ticks report 60 seconds; if the interval
// changes, that argument has to change with it.
void RegisterStartupTasks() {
    // Passes the function and not a finished list, because building the list takes a GApplication,
    // which is not at hand here.
    StartupTasks::SetList(TaskList);
    // The ticks of every 5 s once start-up is done, in this order: the statistics' foreground time, then
    // the achievements' day and expiry check, then the activity scheduler's check, then the weekly
    // contest's end of the week, then the festival tasks (which see what the scheduler opened).
    StartupTasks::AddFiveSecondTick([] { StatisticsUtils::Instance()->OnTimer(5); });
    StartupTasks::AddFiveSecondTick(AchievementsFiveSecondTick);
    // The lambda fetches the manager at each tick, so registering does not touch the singleton.
    StartupTasks::AddFiveSecondTick([] { ActivityManager::Instance()->OnTimer(); });
    StartupTasks::AddFiveSecondTick(WeeklyContestFiveSecondTick);
    StartupTasks::AddFiveSecondTick([] { TickFestivalTasks(); });
}

}  // namespace lexora
