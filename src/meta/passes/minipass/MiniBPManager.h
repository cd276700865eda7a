// The mini battle pass at run time. The activity scheduler opens a pass when a MiniBPOpenConfig row's
// window begins, keeps a settling copy for up to an hour after its end and drops it; for the current pass
// the manager loads its atlas, builds its stages from its MiniBPRewardConfig row, credits the tokens a won
// level carried (twice for a player who bought the paid track), records the claimed stage rewards and the
// purchase, and answers everything that shows the pass.
//
// Saved in the archive's key-value table: "MiniBP_TokenCount" ({"<id>": tokens}), "MiniBP_PayedRecord"
// ({"<id>": product}), "MiniBP_BasicRewardCollected_Record" and "MiniBP_PayRewardCollected_Record"
// ([id * 10000 + stage], the current pass's entries only), the guide and settle markers (the last pass id
// that used them) and the page's last shown fill. The first four are mirrored to the cloud module
// "MiniBpData"; the manager keeps their parsed form and drops it on every write and cloud restore.
//
// A claim checks the records first and then writes the record and grants the items in one archive
// transaction, so a double tap, the final row drawn apart, or the end of the game in the middle pays a
// stage exactly once. A purchase is bound to the pass it was started for.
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
#include "meta/passes/minipass/MiniBPConfigs.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace lexora {

// What a claim paid.
struct MiniBPClaimResult {
    bool basic = false;
    bool pay = false;
    bool Any() const { return basic || pay; }
};

class MiniBPManager : public Singleton<MiniBPManager> {
public:
    static constexpr const char* kTokenCountKey = "MiniBP_TokenCount";
    static constexpr const char* kPayedRecordKey = "MiniBP_PayedRecord";
    static constexpr const char* kBasicRecordKey = "MiniBP_BasicRewardCollected_Record";
    static constexpr const char* kPayRecordKey = "MiniBP_PayRewardCollected_Record";
    static constexpr const char* kGuideActivityOpenKey = "MiniBP_GuideActivityOpen";
    static constexpr const char* kGuideRewardCollectKey = "MiniBP_GuideRewardCollect";
    static constexpr const char* kSettleRewardKey = "MiniBP_SettleReward";
    static constexpr const char* kSliderHeightKey = "MiniBP_SliderReallyHeight";
    // The purchase started from the paid-track page: {"id": pass, "product": id, "rewards": "id,count&..."}.
    static constexpr const char* kPendingPurchaseKey = "MiniBP_PendingPurchase";
    static constexpr int kDefaultThemeNameId = 70628;
    static constexpr int kDefaultCollectionNameId = 70639;

    // Listens to the scheduler and the bus and reads the tables; before the scheduler starts.
    void Init();
    void Dispose() override;

    // --- The current pass ---
    bool IsConfigOpen() const;
    bool IsOpening() const;
    bool IsInSettle() const;
    bool IsCanSettle();
    int ActivityID() const;
    int GetEventId() const { return ActivityID(); }
    engine::DateTime FinishTime() const;
    int ThemeNameId() const;
    int CollectionNameID() const;
    const MiniBPActivity* Activity() const { return m_Activity.get(); }

    // --- Tokens and stages ---
    int TokenCount();
    void SetTokenCount(int count);
    int MaxTokenCount() const { return maxTokenNeed; }
    bool IsInCollecting(int collectCount);
    const std::vector<MiniBPStageReward>& GetRewardConfigs() const { return m_MiniBPStageRewards; }
    // Tokens of a level of that shown number and answers still to find; 0 (logged) without a column or row.
    int GetOutputCount(int levelNumber, int answerCount) const;
    bool CheckIsBasicCollected(int stage);
    bool CheckIsPayCollected(int stage);
    // Taps still needed at that token total (a stage whose two rewards are both open counts once).
    int CheckUncollectedRewardCount(int tokenCount);
    // The two thresholds around the total: [0, t1) below the first, [max, max + 1) at the maximum.
    void GetStageRewardRange(int tokenCount, int& tokenStart, int& tokenEnd) const;
    // The level just won carries shells the level-complete view flies into the entry.
    bool SucceedNeedFlyCollectItem();
    // The shells the level in play carries; 0 without them.
    int LevelOutputTotalCount() const;

    // --- The paid track ---
    bool IsPayRewardActive() const;
    bool IsPayedForReward();
    std::string RewardProductId() const;
    std::vector<PropLocalData> RewardProductRewards() const;
    // The paid-track page starts a purchase of the current pass's product: remembered with the pass.
    void BeginPurchase();
    // The product the shop should take as the paid track now (the pending purchase's, else the current
    // pass's) and its extra rewards.
    std::string PurchaseProductId();
    std::vector<PropLocalData> PurchaseRewards();
    // A verified store purchase of the product: recorded for the pass it was started for (the pending
    // purchase's), else for the current pass; false when neither takes that product.
    bool PayForReward(const std::string& productID);

    // --- Claims ---
    // Records the stage's free (paid) reward as claimed, without granting (the record only).
    void CollectProgressItemBasicReward(int stage);
    void CollectProgressItemPayReward(int stage);
    // Claims what is open of the stage: the free reward when asked and not claimed, the paid reward when
    // asked, bought and not claimed; nothing unless the stage is reached in a current pass. The records and
    // the grants are one archive transaction.
    MiniBPClaimResult ClaimStage(int stage, bool basic, bool pay);

    // --- Report values ---
    int GetStageNum();
    int GetTotalCollectNum() { return TokenCount(); }
    int GetMaxRewardUnlockStage();
    std::string GetRewardClaimStage();
    int GetTotalRewardClaimStage();
    int GetMaxRewardClaimStage();
    void PutBasicOutput(int collectNum, int rewardClaimType);

    // --- Pictures ---
    bool IsAtalsVaild() const;
    std::shared_ptr<engine::Sprite> GetBackgroundSprite() const { return AtlasSprite("wordbp_bg"); }
    std::shared_ptr<engine::Sprite> GetEntryIconSprite() const { return AtlasSprite("wordbp_icon_entry"); }
    std::shared_ptr<engine::Sprite> GetCollectItemSprite() const { return AtlasSprite("wordbp_icon"); }
    std::shared_ptr<engine::Sprite> GetCollectButtonSprite() const { return AtlasSprite("wordbp_btn"); }
    std::shared_ptr<engine::Sprite> GetFinalRewardItemSprite() const { return AtlasSprite("wordbp_final_item_bg"); }
    std::shared_ptr<engine::Sprite> GetRewardItemSprite() const { return AtlasSprite("wordbp_item_bg"); }
    std::shared_ptr<engine::Sprite> GetSliderFillSprite() const { return AtlasSprite("wordbp_fill"); }
    std::shared_ptr<engine::Sprite> GetFinalFillSprite() const { return AtlasSprite("wordbp_fill_circle"); }
    std::shared_ptr<engine::Sprite> GetBuyItemBackgroundSprite() const { return AtlasSprite("wordbp_buy_bg"); }

    // The cloud side replaced the saved texts: the parsed copies are dropped.
    void DropCache();
    // Table reads since start-up (the benchmark and the tests see the cache work).
    int RecordReads() const { return recordReads_; }

    // Scheduler and bus handlers (public for the tests).
    void activityOpenEvent(std::shared_ptr<IActivity> activity);
    void activityCloseEvent(int32_t activityId);
    void refreshData();
    void OnLevelSuccess(bool isNewMainLevel);

private:
    struct Records {
        std::map<std::string, int> tokens;
        std::map<std::string, std::string> payed;
        std::vector<int> basic, pay;
    };
    Records& Cached();
    std::shared_ptr<engine::Sprite> AtlasSprite(const char* name) const;
    const MiniBPStageReward* Stage(int stage) const;
    // The current pass's claims of the list, in record order.
    std::vector<int> CurrentClaims(const std::vector<int>& record) const;
    // The list with the stage appended (other passes' entries dropped); its text.
    std::string WithClaim(std::vector<int>& record, int stage);
    void OnFirebaseSyncSuccess();
    void LoadAtlas();

    int maxTokenNeed = 0;
    std::vector<MiniBPOutputConfig> m_MiniBPOutputConfigs;
    std::vector<MiniBPRewardConfig> m_MiniBPRewardConfigs;
    std::optional<MiniBPRewardConfig> m_MiniBPRewardConfig;
    std::vector<MiniBPStageReward> m_MiniBPStageRewards;
    std::shared_ptr<MiniBPActivity> m_Activity;
    std::shared_ptr<engine::SpriteAtlas> m_Atlas;
    std::optional<Records> cache_;
    int recordReads_ = 0;
    bool listening_ = false;
};

}  // namespace lexora
