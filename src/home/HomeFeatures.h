// What the home page and the top bar ask of the features whose entrances, buttons and pop-ups they
// show (and the few questions the task triggers and activity scenes of the home folder ask). A feature installs its answers from its Register function
// (HomeFeatures::Current().festival = std::make_shared<...>()); a feature that installs nothing is not
// part of the game: its entrances stay hidden, its buttons do nothing and its pop-up checks are skipped.
// Every answer has a do-nothing default (false, 0, none), so an installed feature overrides only what it
// has. Entrances are nodes of the home page's template; the feature puts its own component on its node
// and finds it there when asked to refresh it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "engine/Math.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace lexora {

class Cell;
class LevelConfig;

// The word game: its level flow and the play page.
class HomeWordGame {
public:
    virtual ~HomeWordGame() = default;
    // The play button: starts the next level to play.
    virtual void PlayCurrentLevel(bool needOpenMenu, bool needShowRate) {}
    // Writes the play button's label (the latest level number, or the endless label).
    virtual void SetLatestLevelText(engine::GameObject* label) {}
    // The play page's back button on a level that is not a daily level, before going home: the count
    // of levels played in a row back to 0.
    virtual void ResetContinuousLevels() {}
    // The top bar's shop button counts a shop click on the board's controller.
    virtual void CountShopClick() {}
    // The back button leaves the shop: the game's in-shop mark is cleared.
    virtual void ClearInShop() {}
    // Runs the interstitial advert routine for the trigger (4 quit game, 5 daily to home).
    virtual void ShowInter(int trigger) {}

    // --- Chapter map and tutorials ---
    // Starts the level of the row on the play page, with the interstitial trigger of a level entry.
    virtual void InitLevel(const LevelConfig& row) {}
    // The board of the level in play: its cells' size (none without a board: the first answer; none
    // without its size configuration: the second), a cell's world position (zero where there is none),
    // the strict drag area, whether an answer is still to find, and the answer-erased listeners
    // (answer, its cells, combo count).
    struct BoardCellSize {
        float cellScale = 1, cellWidth = 0, cellHeight = 0;
    };
    virtual bool HasBoard() { return false; }
    virtual std::optional<BoardCellSize> CellSize() { return std::nullopt; }
    virtual engine::Vec3 GetCellPosition(int column, int row) { return {}; }
    virtual void EnableStrictArea(bool on) {}
    virtual bool InNotFoundAnswer(const std::string& word) { return false; }
    // Where the board reads the answer now: its first and last cell; none when it cannot read it.
    struct AnswerPlace {
        int startX = 0, startY = 0, endX = 0, endY = 0;
    };
    virtual std::optional<AnswerPlace> ReadableAnswerPlace(const std::string& word) { return std::nullopt; }
    using AnswerEliminated = Callback<std::string, std::vector<Cell*>, int>;
    virtual void RegisterAnswerEliminatedAction(const AnswerEliminated& action) {}
    virtual void UnRegisterAnswerEliminatedAction(const AnswerEliminated& action) {}
    // The world position of the play page's button of the prop; none without one or while the button's
    // place lies off the screen.
    virtual std::optional<engine::Vec3> PropButtonPosition(int propId) { return std::nullopt; }
};

// Adverts.
class HomeAdverts {
public:
    virtual ~HomeAdverts() = default;
    virtual void SetFirstEnterTime() {}
    // Refreshes the rewarded-advert icon on its node.
    virtual void RefreshTVIcon(engine::GameObject* icon) {}
    // A level was left for home.
    virtual void QuitLevel() {}

    // --- Chapter map ---
    // A banner may show; shows (when it may) or hides it, the info naming the caller in the log.
    virtual bool CanShowBanner() { return false; }
    virtual void SetBannerActive(bool active, const std::string& info) {}
};

// The online services: game-server account, social sign-in, cloud record, server configuration.
class HomeOnline {
public:
    virtual ~HomeOnline() = default;
    // The cloud account has a Facebook sign-in bound.
    virtual bool IsFbHadLogin() { return false; }
    virtual void StartLogin2() {}
    virtual bool GetConfigSuccess() { return false; }
    virtual bool GetChampionshipConfigSuccess() { return false; }
    virtual void GetServerChampionshipConfig() {}
    virtual bool IsShowATTInHomePage() { return false; }
    // The server allows the rank list; when it does not, its minimum app version ("" when none).
    virtual bool CanOpenRankList() { return false; }
    virtual std::string RankMinVersion() { return ""; }
    // One field of the cloud user record ("DailyReward/IsGetDailyReward").
    virtual void UpdateUserRecordField(const std::string& path, const std::string& value) {}
};

// The shop and the player segments.
class HomeShop {
public:
    virtual ~HomeShop() = default;
    // The shop's current scene (0 home).
    virtual void SetCurrentScene(int scene) {}
    // The coin counter or the gift tip opens the shop: buy address "buy coin", buy source 0.
    virtual void PrepareCoinPurchase() {}
    // A gift pack is on offer.
    virtual bool IsExistGiftData() { return false; }
    // The shop's video banner allows the free gift tip.
    virtual bool CanShowFreeTips() { return false; }
    // The player segment (999 unknown, 1001 free, ...).
    virtual int GetUserTag() { return 999; }

    // --- Tutorials ---
    // The player has paid at least once (the pay records).
    virtual bool PlayerHasPay() { return false; }
};

// The weekly tile activity.
class HomeTileActivity {
public:
    virtual ~HomeTileActivity() = default;
    virtual bool CanJoinActivity() { return false; }
    virtual bool CanShowEntrance() { return false; }
    virtual bool CanGuideClickEntrance() { return false; }
    virtual int CurLevelIndex() { return 0; }
    virtual int CloseGuideLevelIndex() { return 0; }
    virtual bool IsAnotherNewActivity() { return false; }
    virtual bool AllLevelFinished() { return false; }
    virtual bool HasUnclaimReward() { return false; }
    // -1 without an activity; 0 tile, 3 3D tile, 4 block, 5 jam, 6 Pebblix.
    virtual int PlayMode() { return -1; }
    // Shows the remaining time and the red dot on the entrance.
    virtual void RefreshEntrance(engine::GameObject* entrance) {}
    // The entrance tutorial's parameter, highlighting the entrance.
    virtual PageParam GuideActivityOpenParams(engine::GameObject* entrance) { return {}; }

    // --- Level replay pop-up ---
    // Enters the tile level of the 1-based index; the hearts are checked only when asked.
    virtual void EnterLevel(int levelIndex, bool checkHeart) {}
};

// The festival and its bingo board.
class HomeFestival {
public:
    virtual ~HomeFestival() = default;
    virtual bool IsJoinedAndNotEnd() { return false; }
    virtual bool CanJoin() { return false; }
    virtual int GetAccomplishLevel() { return 0; }
    virtual void JoinGame() {}
    virtual void RefreshEntrance(engine::GameObject* entrance) {}
    virtual void AnimSlider(engine::GameObject* entrance) {}
    virtual void TryGuideStepOne(engine::GameObject* entrance) {}
    virtual void SettleAccount() {}
    // The entrance tutorial's parameter, highlighting the entrance.
    virtual PageParam GuideEntranceParams(engine::GameObject* entrance) { return {}; }
};

// The butterfly collection.
class HomeButterflies {
public:
    virtual ~HomeButterflies() = default;
    virtual bool HasActiveScene() { return false; }
    virtual bool IsSystemAvailibleAndUnlock() { return false; }
    virtual bool ActiveSceneIsActive() { return false; }
    virtual bool IsAlreadyHatched() { return false; }
    // A butterfly scene is valid (the top bar's cup moves aside for it on the play page).
    virtual bool IsValid() { return false; }
    virtual int ButterflyActiveId() { return -1; }
    virtual void SetButterflyActiveId(int id) {}
    virtual bool ShowGuideStart() { return false; }
    virtual void SetShowGuideStart(bool value) {}
    virtual bool GuideButterflyStart() { return false; }
    virtual void SetGuideButterflyStart(bool value) {}
    virtual void SetShowGuideSeason(bool value) {}
    virtual void SetInHomePage(bool value) {}
    // Shows the active scene's eggs, hatches and hatchable cocoons on the entrance.
    virtual void RefreshEntrance(engine::GameObject* entrance) {}
};

// The mining event.
class HomeMining {
public:
    virtual ~HomeMining() = default;
    virtual bool ActivityIsRunning() { return false; }
    virtual bool FirstOpenActivity() { return false; }
    virtual void SetLollipopCount(int count) {}
    virtual void RefreshEntryState(engine::GameObject* entrance) {}
};

// The portrait collection and the lucky climb.
class HomePortraits {
public:
    virtual ~HomePortraits() = default;
    virtual bool IsOpen() { return false; }
    virtual void HomePageRefresh(engine::GameObject* entrance) {}
    // The portrait pack entrance hides itself.
    virtual void TryShowHomePagePack(engine::GameObject* packEntrance) {}
    // Lucky climb.
    virtual bool CheckHasGameStateCache() { return false; }
    virtual bool CachedGameStarted() { return false; }
    virtual bool HasUnclaimedPropRewards() { return false; }
    virtual bool HasUnclaimedChipsRewards() { return false; }
    virtual PageParam ClaimRewardsParams(engine::Vec3 giftIconPos, engine::Vec3 beeIconPos, engine::Vec3 propIconPos) {
        return {};
    }
    virtual PageParam GetPortraitsParams() { return {}; }
    virtual void RefreshLuckyClimbEntrance(engine::GameObject* entrance) {}

    // --- Tutorials ---
    // Unlocked for the player's level; the level in play is the one carried over from the previous
    // event; a chip is owned; the event takes output from the level in play.
    virtual bool IsUnLock() { return false; }
    virtual bool CheckIsRemainLevel() { return false; }
    virtual bool ExistAnyChip() { return false; }
    virtual bool OutputIsOpened() { return false; }
    // Acorns owned; adds the free acorns once (when they were never given).
    virtual int GetAcornNum() { return 0; }
    virtual void SetAcornCount(int count) {}
    // The parameter of "UIGuidePortraitsresult", pointing at the position.
    virtual PageParam GuidePortraitResultParams(engine::Vec3 targetPosition) { return {}; }
};

// The card collection event.
class HomeCardCollection {
public:
    virtual ~HomeCardCollection() = default;
    virtual bool IsOpening() { return false; }
    virtual void RefreshEntrance(engine::GameObject* entrance) {}
};

// Achievements and medals.
class HomeAchievements {
public:
    virtual ~HomeAchievements() = default;
    // Attaches the medal entry controller to the holder's medal entry.
    virtual void AddMedalEntryController(engine::GameObject* holder) {}
    virtual void SetAchievementState() {}
    virtual bool IsSuccessStartUp() { return false; }
    virtual bool IsHaveUnclaimReward() { return false; }
    virtual bool NewTaskPromptFlag() { return false; }
    // The parameter of "UIMedalNewBegin": previous new task set, not by a tutorial, from outside the
    // game, no auto close, no callback.
    virtual PageParam MedalNewBeginParams() { return {}; }
    // Starts the routine that may show the master-level medal reward over the page.
    virtual void CheckMasterAchivimentReward(const std::string& page) {}
    // The top bar's medal entry refreshes itself; its completion mark.
    virtual void RefreshMedalEntry(engine::GameObject* medalRoot) {}
    virtual void EnableCompleteFlag(engine::GameObject* medalRoot, bool on) {}
    // A new instance of the achievement's icon (no parent, current stage), with its login-day view
    // showing the login days; none when it has no icon.
    virtual engine::GameObject* AchivimentIconInstance(int id) { return nullptr; }
};

// The battle passes, the wheel and the treasure chest.
class HomePasses {
public:
    virtual ~HomePasses() = default;
    // Wheel.
    virtual void RefreshWheelEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) {}
    virtual bool AutoShowBeginPage() { return false; }
    virtual bool AutoShowBuyPage() { return false; }
    // Battle pass.
    virtual bool IsInitSucess() { return false; }
    virtual bool IsShowBeginPage() { return false; }
    virtual void Check() {}
    virtual void RefreshBattlePassEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) {}
    // Personal treasure chest.
    virtual void RefreshTreasureChest(engine::GameObject* chest, bool needRefreshConfig, bool isFromGameSucceed,
                                      bool handleProgress) {}
    // Mini battle pass.
    virtual bool MiniPassIsOpening() { return false; }
    virtual bool MiniPassIsInSettle() { return false; }
    virtual bool MiniPassIsCanSettle() { return false; }
    virtual int MiniPassActivityID() { return 0; }
    virtual void RefreshMiniPassEntrance(engine::GameObject* entrance, bool immediately, bool showOldData) {}
    // The parameter of "UIMiniBP" with the open type (1 first open, 2 settle).
    virtual PageParam MiniPassParams(int openType) { return {}; }
};

// Daily levels, gifts and offers.
class HomeDailyGifts {
public:
    virtual ~HomeDailyGifts() = default;
    // Daily levels.
    virtual void RefreshUnlockInfo() {}
    virtual bool Unlocked() { return false; }
    virtual void CorrectCurrentPlayDate() {}
    virtual bool TodayLevelCompleted() { return false; }
    virtual bool CurrentLevelCompleted() { return false; }
    virtual std::string CurrentPlayDateString() { return ""; }
    virtual void Play(const std::string& date) {}
    // The daily level being played is today's (the tasks' daily-level trigger asks).
    virtual bool IsPlayTodayLevel() { return false; }
    // The daily button's day cell for (current play date, today), not selected.
    virtual void ShowDayCell(engine::GameObject* cell) {}
    // The return reward the player can receive now, as the parameter of "UIRewardBox"; none when none.
    virtual PageParam GetCanReceiveConfig() { return {}; }
    // Undelivered server compensation, as the parameter of "UICompensateGift"; none when none.
    virtual PageParam CompensationToGive() { return {}; }
};

// Championships, crown seasons, the exchange, leaderboards, the weekly contest and the prop task.
class HomeCompetitions {
public:
    virtual ~HomeCompetitions() = default;
    // Championship.
    virtual void GetChampionConfig() {}
    virtual bool IsChampLogin() { return false; }
    virtual bool IsSystemOpened() { return false; }
    virtual bool IsOnProgressing() { return false; }
    virtual bool IsShowChampion() { return false; }
    virtual bool HaveUnClaimedReward() { return false; }
    // The championship is of type badge tournament (1).
    virtual bool IsBadgeTournament() { return false; }
    virtual std::string ScoreTaskDesc() { return ""; }
    virtual int LocalScore(int level) { return 0; }
    virtual void RefreshChampionshipEntrance(engine::GameObject* entrance) {}
    // The parameter of "UITourInfo".
    virtual PageParam TourInfoParams(bool isWeekly) { return {}; }
    // The end-of-tournament exchange is due; cleared once handled.
    virtual bool TrigerTourEndExchange() { return false; }
    virtual void ClearTourEndExchange() {}
    // Crown seasons: the current season record (season id, crown level); none without one.
    struct SeasonCrown {
        int seasonId = 0;
        int crownLevel = 0;
    };
    virtual std::optional<SeasonCrown> CurSeasonData() { return std::nullopt; }
    virtual std::shared_ptr<engine::Sprite> GetSmallCrownIcon(int season, int crownLevel) { return nullptr; }
    // A new instance of the season's large crown icon (its child "Image" holds the picture).
    virtual engine::GameObject* GetCrownIcon(int season, int crownLevel) { return nullptr; }
    // Weekly contest and leaderboards.
    virtual bool IsWeeklyContestAvailable() { return false; }
    virtual bool IsNewWeek() { return false; }
    virtual bool IsFinished() { return false; }
    // Prop-consume task.
    virtual bool IsViewPropTaskBtn() { return false; }
    virtual bool CanUIHomeShowUIPropTask() { return false; }
    virtual void ClearOldCurrentStageId() {}
};

// Profile, themes and settings.
class HomeProfile {
public:
    virtual ~HomeProfile() = default;
    virtual void RefreshHead(engine::GameObject* head) {}
    struct ThemeProgress {
        int maxProgress = 1;
        int currentProgress = 0;
        bool allMainLevelThemeUnlocked = false;
    };
    virtual std::optional<ThemeProgress> GetThemeProgress(int level) { return std::nullopt; }
    // The app recommendation has visible rows for this platform.
    virtual bool HasRecommendItems() { return false; }
};

struct HomeFeatures {
    std::shared_ptr<HomeWordGame> wordGame;
    std::shared_ptr<HomeAdverts> adverts;
    std::shared_ptr<HomeOnline> online;
    std::shared_ptr<HomeShop> shop;
    std::shared_ptr<HomeTileActivity> tile;
    std::shared_ptr<HomeFestival> festival;
    std::shared_ptr<HomeButterflies> butterflies;
    std::shared_ptr<HomeMining> mining;
    std::shared_ptr<HomePortraits> portraits;
    std::shared_ptr<HomeCardCollection> cardCollection;
    std::shared_ptr<HomeAchievements> achievements;
    std::shared_ptr<HomePasses> passes;
    std::shared_ptr<HomeDailyGifts> dailyGifts;
    std::shared_ptr<HomeCompetitions> competitions;
    std::shared_ptr<HomeProfile> profile;

    // The installed answers (one set for the whole game).
    static HomeFeatures& Current();
};

}  // namespace lexora
