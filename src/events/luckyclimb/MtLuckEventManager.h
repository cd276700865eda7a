// The lucky climb's model: its tables and weighted pools, the deal of a climb of 25 levels (a stone
// plan, four cards per level, golden every fifth level), the payment of a climb (coins, the day's free
// climb or an advert climb), the event's own portrait album with its surplus-chip meter, and the
// rewards a finished climb leaves to collect with their three claims. The pages drive the climb and the
// manager stores each step ("MtLuckEventGameStateCache"). Every failure of the configuration or of a
// draw throws; the operation that was running stops and the stored records keep their last state.
#pragma once

#include <memory>
#include <map>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "events/luckyclimb/MtLuckConfigs.h"
#include "events/luckyclimb/MtLuckRecords.h"
#include "events/luckyclimb/RandomValues.h"
#include "events/luckyclimb/MtLuckOpenConfig.h"
#include "framework/activities/IActivity.h"

namespace lexora {

class MtLuckEventActivity : public IActivity {
public:
    explicit MtLuckEventActivity(const MtLuckOpenConfig& config) : _config(config) {}
    int ActivityID() const { return _config.Id; }
    int PortraitThemeId() const { return _config.PortraitId; }
    const std::string& ThemeName() const { return _config.uiTheme; }

private:
    MtLuckOpenConfig _config;
};

namespace luckyclimb {

// How a climb is paid, at its first level-up.
enum class PayType : int { None = 0, freeChance = 1, adFreeChance = 2, coin = 3 };

// The seven tables in table order.
struct MtLuckTables {
    std::vector<MtLuckConstantConfig> constants;
    std::vector<MtLuckFailRarityConfig> failRarity;
    std::vector<MtLuckMapRewardConfig> mapRewards;
    std::vector<MtLuckPortraitPoolConfig> portraitPools;
    std::vector<MtLuckPortraitRateConfig> portraitRates;
    std::vector<MtLuckRewardPoolConfig> rewardPools;
    std::vector<MtLuckStageFailRarityConfig> stageFailRarity;
};

// One head icon of the climb's kind (avatar rows of kind 3), in catalogue order.
struct MtLuckHeadIcon {
    int PortraitID = 0;
    int ChipID = 0;
    int needChipCount = 0;
    int ClassRate = 0;
};

// The three digits above the last two of a portrait id: 103001 -> 30.
int CaseOfPortrait(int portraitId);

// What the deals of a manager cost in redraws (the benchmark reads it).
struct DealStats {
    int maxRedrawsPerCard = 0;
    long long cappedCards = 0;
    // The most draws one surplus draw (the extra chips of a full meter) took.
    int maxSurplusDraws = 0;
};

}  // namespace luckyclimb

class MtLuckEventManager : public Singleton<MtLuckEventManager> {
public:
    using GameState = luckyclimb::MtLuckEventGameState;
    using Unclaimed = luckyclimb::PortraitUnclaimRewardData;
    using RewardMap = luckyclimb::RewardMap;

    static constexpr const char* kGameState = "MtLuckEventGameStateCache";
    static constexpr const char* kUnclaimed = "MtLuckEventRewardsUnclaimedCache";
    static constexpr const char* kAlbum = "MtLuckEventPortraitArchiveCache";
    static constexpr const char* kLastPlayTime = "MtLuckEventLastPlayTime";
    static constexpr const char* kHasFreeChance = "MtLuckEventHasFreeChance";
    static constexpr const char* kHasAdFreeChance = "MtLuckEventHasAdFreeChance";
    static constexpr const char* kCanWatchAd = "MtLuckEventCanWatchAd";
    // Where an unreadable stored text is kept before it is dropped.
    static constexpr const char* kDamagedSuffix = "_Damaged";
    // A second-level prop value drawn again for the same level is redrawn at most this often, then kept.
    static constexpr int kMaxRedraws = 100;
    static constexpr int kLevelsPerStage = 5;

    // Start-up: the album, the tables and pools, the scheduler's open and close listeners and the reload
    // of the configuration. A configuration that does not read is logged and leaves the event without
    // pools (it cannot deal). Safe to repeat.
    void Init();
    void Dispose() override;

    // Reads the seven tables and rebuilds the pools; throws on a malformed table, leaving the pools as
    // they were.
    void RefreshDatas();
    void BuildPools(const luckyclimb::MtLuckTables& tables);
    // The climb's head icons from the avatar table; tests set them directly.
    void RefreshHeadIcons();
    void SetHeadIcons(std::vector<luckyclimb::MtLuckHeadIcon> icons) { headIcons_ = std::move(icons); }
    const std::vector<luckyclimb::MtLuckHeadIcon>& HeadIcons() const { return headIcons_; }

    void OnOpenActivity(const std::shared_ptr<IActivity>& activity);
    void OnCloseActivity(int activityId);
    const std::shared_ptr<MtLuckEventActivity>& Activity() const { return activity_; }

    // --- Queries ---
    bool IsOpening();
    engine::DateTime EndTime() const;
    int CurCaseId() const { return activity_ ? activity_->PortraitThemeId() : -1; }
    int ActivityID() const { return activity_ ? activity_->ActivityID() : -1; }
    std::string ThemeName() const;
    int MaxLevel() const { return maxLevel_; }
    int GetPlayNeedCoin() const;
    int ContinueCostCoin(int failTime) const;
    int ExtraChipCapacity() const;
    int GetCurExtraChipsCount() const { return album_.ExcessChip; }
    int GetFreePlayCount();
    void RecordDrawCard();
    static int DistanceToJackPoint(int level) { return kLevelsPerStage - level % kLevelsPerStage; }
    static int GetCurStage(int level) { return (level + kLevelsPerStage - 1) / kLevelsPerStage - 1; }
    static bool IsStage(int level) { return level % kLevelsPerStage == 0; }
    std::string getConstantData(MtLuckEventConstantDataKey key) const;

    // --- The climb record ---
    GameState CreateMtLuckEventGameState();
    void SaveGameState(const GameState& state);
    GameState LoadGameStateCache();
    bool CheckHasGameStateCache();
    void DeleteGameStateCache();
    // The climb's payment at its first level-up; a coin climb whose coins cannot be taken opens the shop
    // (through the player record) and answers false. Sets isStart and stores the climb when paid.
    bool PayAndStart(GameState& state, luckyclimb::PayType payType);

    // --- Rewards to collect ---
    void CreateUnclaimedRewards(const RewardMap& inDatas);
    Unclaimed GetUnclaimedRewards();
    bool HasUnclaimedChipsRewards();
    bool HasUnclaimedPropRewards();
    bool HasUnclaimedRewards() { return HasUnclaimedChipsRewards() || HasUnclaimedPropRewards(); }
    void ClaimPropRewards();
    void ClaimChipsRewards();
    void ClaimExtraRewards();
    bool CheckCurCaseIsCompleted();

    // --- The album ---
    luckyclimb::MtLuckPortraitArchive& Album() { return album_; }
    std::vector<PortraitItemData> portraitList() const { return album_.PortraitList; }
    std::vector<PortraitItemData> GetItemDatasByCaseID(int pCaseID, bool withoutSP) const;
    void ApplyPortrait(int pAvatarID, int pChangeScene);
    // The chip of a portrait of the climb's album.
    bool IsMtLuckEventHeadIconChip(int id) const;
    void SaveAlbum();
    // Builds the album from the head icons, or completes the stored one with new head icons; stores it.
    void InitPortraitData();

    // --- Pools (for tests and the benchmark) ---
    luckyclimb::LotteryRewardData GetLotteryRewardData(int index, bool levelIdFail);
    std::vector<bool> GetRandomFails();
    void InitPortraitRateRandomPool();
    std::map<int, int> GetNotRepeatedPortrait(int count, const RewardMap& rewards);
    // The surplus draw of a full meter: up to count chips of portraits the album and these rewards
    // leave unfinished, never more of one than it still needs.
    std::map<int, int> DrawSurplusChips(int count, const RewardMap& rewards);
    const luckyclimb::DealStats& Stats() const { return stats_; }
    bool HasPools() const { return poolsReady_; }

private:
    struct Pools {
        luckyclimb::MtLuckTables tables;
        luckyclimb::RandomValues<std::string> failRandom;
        luckyclimb::RandomValues<int> failStage1Random, fail1StageRandom, fail2StageRandom;
        std::map<int, luckyclimb::RandomValues<int>> stageFails;
        std::map<int, luckyclimb::RandomValues<std::string>> mapRewards;
        std::vector<std::pair<int, std::vector<int>>> mapIdToStages;  // table order
        std::map<std::string, luckyclimb::RandomValues<std::string>> rewardsPools;
        std::map<int, std::vector<int>> notRepeatedRarityToWeight;
    };
    const MtLuckPortraitPoolConfig& PortraitGroup(const std::string& groupId) const;
    int RarityOf(const PortraitItemData& p) const;
    void InitNotRepeatedPortraitRandomPool(const RewardMap& rewards);
    void SaveUnclaimed(const Unclaimed& record);
    std::string ReadKept(const char* key);
    void OnConfigReloaded();

    Pools pools_;
    bool poolsReady_ = false;
    std::map<int, luckyclimb::RandomValues<int>> portraitRarityToChipIdPools_;
    luckyclimb::RandomValues<int> notRepeatedPortraitRandomPool_;
    std::vector<luckyclimb::MtLuckHeadIcon> headIcons_;
    luckyclimb::MtLuckPortraitArchive album_;
    std::shared_ptr<MtLuckEventActivity> activity_;
    luckyclimb::DealStats stats_;
    int maxLevel_ = 25;
    bool listening_ = false;
};

}  // namespace lexora
