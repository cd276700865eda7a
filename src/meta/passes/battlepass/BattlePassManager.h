// The battle pass at run time: the season running on server time, the automatic join once the player's
// level allows, the count of qualifying levels won since joining and the slots it unlocks on the free
// and the paid track, the tracks' reward lists (cosmetics the player owns replaced in unclaimed slots),
// the paid track's state and the paid player's daily shop coin bonus and boosted shop videos.
//
// The record lives in the player preferences ("BattlePassArchiveCache"). A claim is one call that checks
// the slot, saves its flag with a pending grant and grants it; the grant and its id are one archive
// transaction, so a grant cut by the end of the game finishes at the next start, exactly once. The paid
// track is marked bought only from a purchase the shop verified, for the season it was bought for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"
#include "meta/passes/battlepass/BattlePassArchiveCache.h"
#include "meta/passes/battlepass/BattlePassConfigs.h"

namespace lexora {

class FinishLevelParam;

enum class BattlePassSide { Free, Paid };

class BattlePassManager : public Singleton<BattlePassManager> {
public:
    static constexpr const char* TIME_FORMAT = "yyyy/M/d HH:mm:ss";
    static constexpr const char* REPLACEID_CHAR = ",";
    static constexpr const char* REPLACEID_NUM = "1";
    static constexpr char SEPERATOR = '_';
    static constexpr const char* kDayFormat = "yyyy-MM-dd";
    // The damaged record's text is kept under this preference key.
    static constexpr const char* kBackupKey = "BattlePassArchiveCache_Damaged";
    // The preference of a claim whose grant is under way: {"id","chapter","side","slot","items"}; the
    // archive key of the id of the last claim granted (written with its grant).
    static constexpr const char* kPendingClaimKey = "BattlePassPendingClaim";
    static constexpr const char* kGrantedClaimKey = "BattlePassGrantedClaim";

    // Loads the rows and the record, finishes a cut grant, and listens to the bus for the whole run.
    void Init();
    void Dispose() override;

    // --- Seasons ---
    BattlePassBattleState BattleState() const;
    int NowChapterId() const;
    bool IsShowIcon() const;
    // True when the next Check joins the player; it then also arms the cells' first animation.
    bool IsShowBeginPage();
    engine::DateTime EndTime() const;
    bool HasRedPoint() const;
    bool IsInitSucess() const { return initSuccess_; }

    // --- Tracks ---
    std::optional<std::vector<std::string>> FreeItemsList() const;
    // Rebuilt with the ownership look-ups on every call: read it once per page build.
    std::optional<std::vector<std::string>> PayItemsList() const;
    std::optional<std::string> ThemeId() const;
    std::optional<std::string> ThemeIdReplace() const;
    std::optional<std::string> HeadFrameId() const;
    std::optional<std::string> HeadFrameIdReplace() const;
    std::optional<std::string> HeadIconId() const;
    std::optional<std::string> HeadIconIdReplace() const;
    std::optional<std::string> GetProductId() const;
    std::optional<std::vector<int>> LevelCountToRewardList() const;
    std::string BattlePassBgName() const;
    int BattlePassVideoCoins() const;
    int BattlePassAdTargetNum() const;
    int GetCompleteLevelTotalCount() const;
    // The paid track's item of that id (as configured) sits in a claimed slot.
    bool IsBattlePassRewardClaimed(int rewardId) const;
    // The items of a slot's text with at least two numbers ("id,count&id,count").
    static std::vector<PropLocalData> SlotItems(const std::string& slotText);

    // --- Flags ---
    const std::vector<bool>& FreeItemIsUnlockStateList() const { return freeUnlock_; }
    const std::vector<bool>& PayItemIsUnlockStateList() const { return payUnlock_; }
    const std::vector<bool>& FreeItemHasClaimStateList() const { return freeClaim_; }
    const std::vector<bool>& PayItemHasClaimStateList() const { return payClaim_; }
    BattlePassBuyState BuyState() const { return buyState_; }
    BattlePassJoinState JoinState() const { return joinState_; }
    int JoinedChapterId() const { return joinedChapterId_; }
    int JoinedLevelNum() const { return joinedLevelNum_; }
    const std::string& JoinedTagId() const { return joinedTagId_; }
    bool IsNeedPlayAnimation() const { return needPlayAnimation_; }
    void SetNeedPlayAnimation(bool value) { needPlayAnimation_ = value; }

    // --- Claims ---
    // Claims the side of the slot: nothing (none) unless the slot is unlocked, unclaimed, and on the paid
    // side the track is bought. Saves the flag, then grants the items (source BattlePass) and returns them.
    std::optional<std::vector<PropLocalData>> Claim(int slot, BattlePassSide side);
    // The two halves of Claim: the flag saved with its pending grant, and the grant (also run at start).
    std::optional<std::vector<PropLocalData>> MarkClaim(int slot, BattlePassSide side);
    void GrantMarkedClaim();

    // --- The paid track ---
    // The season a purchase started now is for (0 when the player may not buy).
    int PurchaseChapter() const;
    // A purchase the shop verified and granted for that season: the track is bought and saved, and true;
    // false (logged) when the player is no longer in that season.
    bool CompletePurchase(int chapterId);
    // A verified purchase of the product that the store delivered without a page waiting for it.
    bool TakePurchase(const std::string& productId);

    // --- Daily extras of a paid player in the season joined ---
    bool HasShopDailyRight() const;
    bool HasAdDailyRight() const;
    int GetAdHasCompleteNum() const;
    void ConsumeAdDailyRight();
    void ConsumeDailyRight(BattlePassConsume consumeType);

    // --- State changes ---
    void Check();
    void SetBuyState(BattlePassBuyState state);
    void SaveBattlePassArchiveCacheData();
    // The stored record; none when there is none or it is damaged (kept under kBackupKey, logged).
    static std::optional<BattlePassArchiveCache> GetBattlePassArchiveCacheData();

    // For the event bus and the tests.
    void OnLevelSuccess(const FinishLevelParam& detail);
    void CheckLevelPass();
    void InitData();

private:
    struct PaidRow;
    std::shared_ptr<BattlePassConfig> Season(int id) const;
    std::shared_ptr<BattlePassConfig> JoinedSeason() const;
    std::shared_ptr<BattlePassRewardConfig> FreeRow() const;
    std::shared_ptr<BattlePassRewardConfig> PaidRowOf() const;
    bool IsNeedInspectTicket() const;
    bool IsCanJoinNowGame() const;
    bool InJoinedRunningSeason() const;
    bool PaidInSeason() const;
    void JoinGameSetValue();
    void GameOverSetValue();
    void ClearSeasonProgress();
    void RestoreBoughtFromPayments();
    static std::string Today();
    std::vector<bool>* ClaimList(BattlePassSide side) { return side == BattlePassSide::Free ? &freeClaim_ : &payClaim_; }
    void OnLoadedOnlineDb() { InitData(); }
    void OnFirebaseSyncSuccess() {}
    void OnConsumeDailyRight(BattlePassConsume type) { ConsumeDailyRight(type); }

    std::vector<std::shared_ptr<BattlePassConfig>> battlePassConfigs;
    std::map<int, std::shared_ptr<BattlePassConfig>> seasonsById_;
    std::vector<std::shared_ptr<BattlePassRewardConfig>> battlePassRewardConfigs;
    BattlePassJoinState joinState_ = BattlePassJoinState::E_UnKnown;
    int joinedChapterId_ = 0;
    int joinedLevelNum_ = 0;
    int completeCount_ = 0;
    std::string joinedTagId_ = "1001";
    std::vector<std::string> buyDateList_;
    std::vector<std::pair<std::string, int32_t>> watchDateAndCountDic_;
    std::vector<bool> freeUnlock_, freeClaim_, payUnlock_, payClaim_;
    BattlePassBuyState buyState_ = BattlePassBuyState::E_UnKnown;
    bool initSuccess_ = false;
    bool needPlayAnimation_ = false;
    bool listening_ = false;
};

}  // namespace lexora
