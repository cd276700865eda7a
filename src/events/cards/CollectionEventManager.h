// The front of the card collection event (activity kind 7): starts the event's part of the game, follows
// the scheduler's opening and closing of instances, answers whether the event is open and whether card
// packs are handed out, keeps the star balance and the star exchange, runs the stages of an instance and
// their rewards, serves the card face pictures and strips card packs from reward lists while no packs
// may be handed out. The card state belongs to CardCollectionManager.
//
// Star balances, stage indexes and collected stage rewards are kept per activity id in the archive and
// never cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"
#include "events/cards/CardConfigs.h"
#include "events/cards/CollectionEventOpenConfig.h"
#include "framework/activities/IActivity.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace lexora {

class CollectionEventActivity : public IActivity {
public:
    explicit CollectionEventActivity(const CollectionEventOpenConfig& row);
    int32_t ActivityID() const { return _config.Id; }
    const std::string& CollectionThemes() const { return _config.Theme; }

    CollectionEventOpenConfig _config;
    std::vector<std::vector<PropLocalData>> CollectionRewards;  // one list per stage
};

class CollectionEventManager : public Singleton<CollectionEventManager> {
public:
    static constexpr const char* kAtlasPath = "Atlas/CollectionEventCardPatterns";
    static constexpr const char* kStarCount = "CollectionEventStarCount";
    static constexpr const char* kRewardIndex = "CollectionRewardIndex";
    static constexpr const char* kCollectedStageRewards = "CollectedStageRewards";
    static constexpr int kStageFactor = 1000;

    // The start-up task: the card face atlas (required), the exchange levels, the card manager, the
    // scheduler's open and close callbacks of kind 7. Throws when the atlas cannot be loaded.
    void Init();
    void Dispose() override;

    bool IsOpening();
    bool IsInCollecting();
    bool IsCollectedFinish();
    int32_t ActivityID() const;
    engine::DateTime EndTime() const;
    std::shared_ptr<CollectionEventActivity> Activity() const { return m_Activity; }

    // --- Stars ---
    int32_t StarCount();
    void SetStarCount(int32_t value);
    void GainStar(int32_t count) { SetStarCount(StarCount() + count); }
    bool ConsumeStar(int32_t count);

    // --- The star exchange ---
    // A level without a configuration row costs 0 and gives nothing.
    bool HasExchangeLevel(int level) const;
    int32_t ExchangeCost(int level) const;
    std::string ExchangeReward(int level) const;
    void LoadExchangeConfig();

    std::vector<int32_t> GetActiveCardCollectionIds() const;
    std::shared_ptr<engine::Sprite> GetCardPatternSprite(int32_t cardId) const;

    // --- Stages ---
    int32_t GetCurRewardIndex();
    int32_t MaxIndex() const;
    std::vector<PropLocalData> GetCollectionRewardByIndex(int32_t index) const;
    bool CheckStageRewardCollected();
    void CollectStageReward();
    void NextIndex();

    // Card packs leave the list in place unless packs are handed out now.
    void FilterRewardData(std::vector<PropLocalData>& rewards);

    // The scheduler's callbacks.
    void onOpenActivity(const std::shared_ptr<IActivity>& activity);
    void onCloseActivity(int32_t activityId);

private:
    std::vector<int32_t> CollectedStageRewards() const;

    std::shared_ptr<CollectionEventActivity> m_Activity;
    std::shared_ptr<engine::SpriteAtlas> m_CardPatterns;
    std::vector<CollectionEventExchangeConfig> m_ExchangeConfig;
    bool listening_ = false;
};

}  // namespace lexora
