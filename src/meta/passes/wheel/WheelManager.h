// The lucky wheel at run time: which wheel (WheelConfig row) the weekly calendar opens, its progress in
// the archive's key-value table, the free spins the player holds (one a day, one per levelCountToFree won
// levels, one per watched advert, and those granted as item 5000001), the draws from the three weighted
// pools with their pity counters, the spins counted for the reward boxes, and after the window the
// featured chip offered for coins for buyLimitTime hours while the player still lacks some.
//
// Every change is written at once. A spin's writes (counters, pool, coins of a paid spin) go in one
// archive batch; a paid spin draws before it takes the coins, and a spin that draws nothing (or whose
// coins are short) puts every counter back. A box claim records the box and grants its rewards in one
// archive batch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"
#include "meta/passes/wheel/UIProgressRewardsBoxParam.h"
#include "meta/passes/wheel/WheelCalendar.h"
#include "meta/passes/wheel/WheelConfig.h"

namespace lexora {

class FinishLevelParam;

enum class WheelStage : int32_t { Open = 0, BuyChip = 1, Closed = 2 };

// The advert settings of the player's segment the wheel reads.
struct WheelAdRow {
    std::string freePool, coinPool, superPool;
    int skip = 0;
};

class WheelManager : public Singleton<WheelManager> {
public:
    static constexpr int FREE_POOL_TIME_TO_WELFARE_POOL = 4;
    static constexpr int COIN_POOL_TIME_TO_WELFARE_POOL = 5;
    // Below this many spins of a wheel the chip that would complete a head frame is held back.
    static constexpr int All_POOL_TIME = 30;
    static constexpr const char* TIME_FORMAT = "yyyy/M/d";
    // The item of one free spin.
    static constexpr int kFreeSpinItem = 5000001;
    // The name of the record of a spin's prize until the reward page grants it (RewardRecovery).
    static constexpr const char* kOwedPrize = "wheelPrize";

    // Archive keys.
    static constexpr const char* kCurrentID = "WheelCurrentID";
    static constexpr const char* kChipCollected = "WheelChipCollected";
    static constexpr const char* kRewardBoxClaimedIndex = "WheelRewardBoxClaimedIndex";
    static constexpr const char* kLastShownBeginPageID = "WheelLastShownBeginPageID";
    static constexpr const char* kLastShownBuyPageID = "WheelLastShownBuyPageID";
    static constexpr const char* kFreePoolItems = "WheelFreePoolItems";
    static constexpr const char* kCoinPoolItems = "WheelCoinPoolItems";
    static constexpr const char* kWelfarePoolItems = "WheelWelfarePoolItems";
    static constexpr const char* kRemainLevelFreeCount = "WheelRemainLevelFreeCount";
    static constexpr const char* kCurrentPassedLevelCount = "WheelCurrentPassedLevelCount";
    static constexpr const char* kCurrentTakeFreePoolTimes = "WheelCurrentTakeFreePoolTimes";
    static constexpr const char* kCurrentTakeCoinPoolTimes = "WheelCurrentTakeCoinPoolTimes";
    static constexpr const char* kCurrentTakeAllPoolTimes = "WheelCurrentTakeAllPoolTimes";
    static constexpr const char* kTodayTakeFreePoolTimes = "WheelTodayTakeFreePoolTimes";
    static constexpr const char* kRewardBoxesCurrentProgress = "WheelRewardBoxesCurrentProgress";
    static constexpr const char* kLastDailyFreeSpinDate = "WheelLastDailyFreeSpinDate";

    void Init();
    void Dispose() override;

    // Re-evaluates the calendar and loads the open wheel's progress (nothing before Init).
    void RefreshWheelData();
    // A spin; none when the wheel is not open or the pool has nothing to draw. A paid spin (neither free
    // nor a re-spin) calls pay after the draw: when it answers false (coins short) the spin is undone.
    std::optional<WheelPoolItem> Spin(bool pIsFree, bool pIsRespin, bool isWelfare, const std::function<bool()>& pay = {});
    void AdToAddRemainLevelFreeCount();
    // Records the box as claimed and grants its rewards (chips beyond those still needed become free
    // spins) in one archive batch; the rewards granted, none when the box is unknown or claimed already.
    std::optional<std::vector<PropLocalData>> ClaimBox(int pBoxIndex);
    void AddLevelFreeCount(int pCount);
    void BeginPageShown();
    void BuyPageShowFinish(bool pBuy);
    void OnLevelFinish(const FinishLevelParam& param);

    // --- Properties ---
    bool IsOpenStage() const;
    bool IsBuyHeadFrameChipStage() const;
    bool AutoShowBeginPage() const;
    bool AutoShowBuyPage() const;
    WheelStage Stage() const { return mCurrentWheelStage; }
    int WheelId() const { return mCurrentWheelConfig ? mCurrentWheelConfig->Id : 0; }
    int WheelPrice() const { return mCurrentWheelConfig ? mCurrentWheelConfig->price : 0; }
    bool ChipCollected() const;
    int ChipID() const { return mCurrentWheelConfig ? mCurrentWheelConfig->buyItemID : -1; }
    int ChipPrice() const { return mCurrentWheelConfig ? mCurrentWheelConfig->itemPrice : 0; }
    WheelBuyItemType ChipType() const;
    std::string ReplaceItem() const { return mCurrentWheelConfig ? mCurrentWheelConfig->replaceItem : std::string(); }
    int LevelCountToFree() const { return mCurrentWheelConfig ? mCurrentWheelConfig->levelCountToFree : 99; }
    engine::DateTime FinishTime() const;
    bool TodayFirstTimeFree() const;
    int FreeCount() const { return (TodayFirstTimeFree() ? 1 : 0) + RemainLevelFreeCount; }
    int AdSkipCount() const { return TodayFirstTimeFree() ? 0 : TodayTakeAllPoolTimes; }
    bool HadAdVideo() const;
    const std::optional<WheelAdRow>& AdRow() const { return pADConfig; }

    // --- The featured chip ---
    // The frame or head icon the chip belongs to (0 when it is neither).
    int ChipIntactID() const;
    // Chips the frame or icon still needs; chips held and needed.
    int ChipsLacking() const;
    static int ChipsLackingOf(int chipId);
    static bool IsHeadFrameChip(int id);
    static bool IsHeadIconChip(int id);
    // A box's rewards as granted: a chip reward beyond the chips still needed gives the surplus as free
    // spins.
    static std::vector<PropLocalData> BoxRewardsToGrant(const std::vector<PropLocalData>& rewards);

    // --- State (written only by the manager) ---
    std::vector<UIProgressRewardsBoxParam> RewardBoxes;
    std::vector<int> RewardBoxClaimedIndex;
    int RewardBoxMaxCondition = 0;
    std::vector<PropLocalData> ShowItems;
    std::vector<WheelPoolItem> FreePoolItems, CoinPoolItems, WelfarePoolItems;
    int CurrentPassedLevelCount = 0;
    int CurrentTakeFreePoolTimes = 0;
    int CurrentTakeCoinPoolTimes = 0;
    int CurrentTakeAllPoolTimes = 0;
    int TodayTakeAllPoolTimes = 0;
    int RewardBoxesCurrentProgress = 0;
    engine::DateTime LastDailyFreeSpinDate;
    int RemainLevelFreeCount = 0;

    // For tests and benchmarks: the draws' generator.
    void SeedForTest(uint32_t seed) { generator_.seed(seed); }
    std::mt19937& Generator() { return generator_; }
    // The rows of the table, read once and kept until the configuration reloads.
    const std::vector<std::shared_ptr<WheelConfig>>& Rows();

private:
    struct Saved;
    void LoadConfigData();
    void FindCurrentWheel();
    void StartNewWheel();
    void LoadProgress();
    void LoadGiftItems();
    std::vector<WheelPoolItem> ParsePool(const std::string& text) const;
    std::vector<WheelPoolItem>& PoolOf(int kind);
    std::optional<WheelPoolItem> Draw(int kind);
    Saved Snapshot() const;
    void Restore(const Saved& saved);
    void SaveAll();
    void OnLoadedOnlineDb();
    static engine::DateTime Today();

    std::shared_ptr<WheelConfig> mCurrentWheelConfig;
    WheelStage mCurrentWheelStage = WheelStage::Open;
    std::optional<WheelAdRow> pADConfig;
    std::optional<std::vector<std::shared_ptr<WheelConfig>>> rows_;
    std::mt19937 generator_{std::random_device{}()};
    bool mInited = false;
    bool listening_ = false;
};

}  // namespace lexora
