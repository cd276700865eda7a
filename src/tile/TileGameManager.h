// The hub of the weekly tile activity: takes the week's activity object from the scheduler, decides
// whether this player may take part, loads the week's level list, keeps the player's progress through
// it in the player preferences (per device), enters levels (checks, seeded board choice, hand-over to
// the engine of the week's play mode) and settles their results, and raises E_TileGameOpen and
// E_TileGameClose, and owns the week's tower climb, the one-time guide flags (Guides()) and the
// add-level stages (off while constant 33 names no mode).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "framework/activities/IActivity.h"
#include "tile/TileEngineEvents.h"
#include "tile/TileGameActivity.h"
#include "tile/TileLevelConfig.h"
#include "tile/TileLevelParams.h"
#include "tile/TowerTopManager.h"
#include "tile/guide/TileAddLevelStages.h"
#include "tile/guide/TileGuideFlags.h"

namespace lexora {

class PebblixTriggerEvents;

class TileGameManager : public Singleton<TileGameManager> {
public:
    // Preference keys of the progress.
    static constexpr const char* kCurLevel = "TileGameCurLevelIndex";
    static constexpr const char* kMaxLevel = "TileGameMaxLevelIndex";
    static constexpr const char* kCheckLevel = "TileGameCurCheckLevelIndex";
    static constexpr const char* kContinuous = "TileGameContinuousNum";
    // The checkpoint gifts opened: in the archive's key-value table, committed with their grant (an
    // older version kept them in the preferences, still read while the archive has none).
    static constexpr const char* kOpenedGifts = "TileGameOpenedGifts";
    static constexpr const char* kLevelRewards = "TileGameLevelRewards";
    static constexpr const char* kJoinedIds = "TileGameJoinedActivityIds";
    static constexpr const char* kProgressCache = "TileGameLevelProgressCache";
    static constexpr const char* kProgress = "TileGameLevelProgress";
    static constexpr const char* kInterCount = "TileGameInterCount";
    static constexpr const char* kInterTime = "TileGameInterTime";
    static constexpr const char* kSeedGroup = "Tile_CurrentPlayerSeedGroupBelong";
    static constexpr const char* kSeedOrder = "CurrentSeedOrder";
    // The archive's record of a won level's rewards until they are granted: the level index, and the
    // items in the reward record's slot of that name.
    static constexpr const char* kOwedLevel = "TileGameOwedLevel";
    static constexpr const char* kOwedSlot = "TileLevel";
    static constexpr const char* kPebblixRoot = "Assets/Bundles/Pebblix/Datas/";
    static constexpr const char* kJamRoot = "Jam3dPackage/";
    static constexpr const char* kMainPage = "UITileGameMain";
    static constexpr const char* kStaminaPage = "UITileStamina";

    TileGameManager();
    void Dispose() override;

    // Start-up: the hearts, the scheduler's open and close listeners, the reload on new configuration
    // databases, the level time scale 1.
    void Init();
    void openEntrance(std::shared_ptr<IActivity> activity);
    void closeEntrance(int32_t eventId);
    void onRecieveNewStaticData();

    // --- The activity ---
    bool IsActivityInitialize() const { return activity_ != nullptr; }
    int EventId() const { return activity_ ? activity_->Id() : -1; }
    int PlayMode() const { return activity_ ? activity_->PlayMode() : -1; }
    bool AutoFinish() const { return activity_ && activity_->AutoFinish() == 1; }
    bool UseProp() const;
    bool NeedRollBack() const { return activity_ && activity_->MapType() == "1"; }
    engine::DateTime EndDateTime() const;
    void ResetActivity() { activity_ = nullptr; }
    const TileGameActivity* Activity() const { return activity_.get(); }

    // --- Eligibility and window ---
    bool IsDuringOpenTime() const;
    bool IsInStartUpTime() const;
    bool IsFunctionUnlock() const;
    bool IsSystemAvailible() const;
    // Device eligibility, computed once per run.
    bool AdditionalCondition();
    bool IsConfigOpen();
    bool IsOpen() { return IsDuringOpenTime() && IsConfigOpen(); }
    bool CanJoinActivity() { return IsInStartUpTime() && IsConfigOpen(); }
    bool JoinedAndActivityIsOpen() { return IsDuringOpenTime() && IsConfigOpen() && IsJoinedActivity(EventId()); }
    bool CanShowEntrance() { return CanJoinActivity() || JoinedAndActivityIsOpen(); }

    // --- Joining ---
    // The ids in "TileGameJoinedActivityIds"; a text that is not a JSON list of ints reads as empty (logged).
    std::vector<int> JoinedActivityIds() const;
    bool IsJoinedActivity(int id) const;
    bool IsFirstJoinActivity() const { return JoinedActivityIds().empty(); }
    bool IsAnotherNewActivity() const;
    // Adds the week's id to the joined list (the start pages do it when first opened).
    void JoinActivity();

    // --- Progress ---
    int BeginLevelIndex() const { return 1; }
    int EndLevelIndex() const { return static_cast<int>(tileLevels_.size()); }
    int CurLevelIndex() const;
    void SetCurLevelIndex(int value);
    int MaxReachLevelIndex() const;
    void SetMaxReachLevelIndex(int value);
    int CurCheckLevelIndex() const;
    void SetCurCheckLevelIndex(int value);
    int ContinuousNum() const;
    void SetContinuousNum(int value);
    std::vector<int> OpenedGifts() const;
    // Records a claimed checkpoint gift (stored at once).
    void AddOpenedGift(int levelIndex);
    int PlayingLevelIndex();
    void SetPlayingLevelIndex(int value) { playingLevelIndex_ = value; }
    bool IsRepeatPlay() { return CurLevelIndex() != PlayingLevelIndex(); }
    bool AllLevelFinished() const { return MaxReachLevelIndex() > EndLevelIndex(); }
    bool isPlayingCheckLevelIndex() const;
    // The level of the 1-based index; nullptr outside the list.
    const TileLevelConfig* GetLevelConfig(int index) const;
    const std::vector<TileLevelConfig>& GetAllLevelConfigs() const { return tileLevels_; }
    int GetLevelScale(int index) const;
    int GetNewPlayerLevelId(int index) const { return 0; }
    // The guide of the level limit of the guide flags.
    int CloseGuideLevelIndex() const { return BeginLevelIndex() + 10; }
    // Constant 33 lists the week's mode.
    bool CurModelIsOpen() const;
    bool IsHaveAddLevel() const { return isHaveAddLevel_; }
    // The number of levels before the first add level (all levels without one), and of normal levels.
    int GetLevelConfigFirstAddLevelInitLength() const;
    int GetLevelConfigNormalLength() const;
    // Add and normal runs interleave (in a mode with add levels).
    bool IsAddLevelSpecial() const;
    // An add level is shown once the add levels' introduction is done; levels before the first always.
    bool IsCanShowAddLevel(int levelIndex) const;
    // The map shows the levels up to the end of the current stage.
    bool IsCanShowLevel(int levelIndex) const;
    int GetLevelConfigCurNormalLength() const;
    int GetTileConfigShouldLength() const { return EndLevelIndex(); }
    // Stage number -> 1-based positions, from every row of the week's table.
    const std::map<int, std::vector<int>>& levelStageDic() const { return levelStageDic_; }
    std::vector<int> GetAddLevelStageFirst() const;
    std::vector<int> GetAddLevelStageEnd() const;
    int IsAddLevelStageFirst(int value) const;
    int IsAddLevelStageEnd(int value) const;
    bool CanAddLevelInitStageFirst() const;
    bool CanAddLevelInitStageEnd() const;
    bool CanGuideAddLevel() const;
    bool CanGuideAddLevelInit() const;
    // After a won current level, before it advances: the stage animations may play again.
    void ResetTileGameAddLevelInitStage();
    // The add-level flags (preferences, default true).
    static constexpr const char* kGuideAddLevel = "TileGameAddLevelGuide";
    static constexpr const char* kGuideAddLevelInit = "TileGameAddLevelInit";
    static constexpr const char* kAddLevelInitStageFirst = "TileGameAddLevelInitStageFirst";
    static constexpr const char* kAddLevelInitStageEnd = "TileGameAddLevelInitStageEnd";

    // --- Guides ---
    TileGuideFlags Guides() const { return TileGuideFlags(*this); }

    // --- Gifts ---
    std::vector<int> CheckPointGifts() const;
    std::vector<int> CheckAddLevelPointGifts() const;
    // With the tower running, a tower reward pending; otherwise a checkpoint gift unopened.
    bool HasUnclaimReward() const;

    // --- Pages ---
    void OpenGameStartPage(const TileGameStartParams& params);
    // The level map page of the week's play mode.
    std::string GameStartPageName() const;

    // --- Level entry ---
    void EnterLevel() { EnterLevel(CurLevelIndex(), true); }
    void EnterLevel(int levelIndex, bool checkHeart);
    int GetLevelChessboard(int levelIndex);
    std::vector<int> GetLevelChessboards(int levelIndex, int count);
    // The path of the Pebblix level file; "" (logged) when the board name is not a plain name.
    std::string GetPebblixLevel(int levelIndex);
    // A jam resource by its path inside the package; "" (logged) for a path that leaves it.
    static std::string JamPackagePath(const std::string& relativePath);
    // The seed of a level's board draws: level index + activity id + play mode + the server month.
    int64_t BoardSeed(int levelIndex) const;

    // --- Results ---
    void LevelFinish();
    void LevelFail();
    bool CheckCanContinue();
    // A guide of the week's mode is pending.
    bool CheckGuide() const { return Guides().CheckGuide(); }
    int GetLevelReplayCoin(int replayCount) const;
    int GetSelectedLevelReplayCoin(int levelIndex) const;
    bool NeedShowInter() const { return true; }
    void ShowAD();
    // The engines' win: owed heart cleared, interstitial count and interstitial, LevelFinish. A first
    // clear's rewards are recorded as owed in the archive before the win reaches the preferences; the
    // success page grants them and clears the record in one archive transaction.
    bool SettleLevelWin();
    // The rewards a win recorded and no page granted: paid once when the win reached the preferences
    // (a kill after it), dropped when it did not (the level plays again). Runs when the week opens.
    void SettleOwedLevelRewards();
    // Clears the record (in the success page's grant transaction).
    static void ClearOwedLevelRewards();

    // --- The engines' host callbacks ---
    std::shared_ptr<JamTriggerEvents> MakeJamTriggerEvents();
    std::shared_ptr<ScrewTriggerEvents> MakeScrewTriggerEvents();
    std::shared_ptr<PebblixTriggerEvents> MakePebblixTriggerEvents();

    // "Tile_LevelMap" on the map, "Tile_Level" while a level is played.
    std::string TileScene = "Tile_LevelMap";
    std::string PlayingChessboardID;
    static inline bool levelDataTest = false;
    // The week's tower climb, built at every opening of the activity; null before the first.
    std::unique_ptr<TowerTopManager> towerTop;
    // Run when a tile play page opens and each time the start page continues.
    std::function<void()> EnterTileUI;

private:
    void RecordOwedLevelRewards();
    void initData();
    void initLevelConfigs();
    void NewActivityReset();
    void ClearTileLevelData();
    void RegisterEngineCallbacks();
    // The level list's ids and add flags.
    std::vector<AddLevelRow> AddLevelRows() const;
    void ShowNotice(const std::string& title, const std::string& text);
    // The level table suffix and whether the week's mode can be routed.
    std::optional<std::string> TableSuffix(int playMode) const;

    std::shared_ptr<TileGameActivity> activity_;
    std::vector<std::shared_ptr<Tile_LevelConfig>> tileLevelConfigs_;
    std::vector<TileLevelConfig> tileLevels_;
    std::map<int, std::vector<int>> levelStageDic_;
    bool isHaveAddLevel_ = false;
    int playingLevelIndex_ = 0;
    std::vector<std::string> ids_;
    std::vector<std::string> white_;
    std::optional<bool> eligible_;
    bool tablesRead_ = false;
    bool listening_ = false;
    bool luaInitialized_ = false;
    std::vector<int> initialisedEngines_;
    std::string lastRefusal_;
};

}  // namespace lexora
