// The player's card state for the running card event: the card catalogue, the themes in play, the packs
// made from rewards, the settle map (gain id -> packs granted under it), the held cards and new-card
// marks, the stars repeats gave per gain id, the claimed themes and the guarantee counter of the draw.
// Every change is written at once to its archive key; a new activity id starts afresh.
//
// Rewards reach it through one protocol: a source takes a gain id (GenerateGainId), grants its items
// with it (the item grant hands every card-pack item to GrantPacks) and hands the id to its reward page,
// whose pack-opening panel shows the packs settled under it.
//
// The draw is a weighted pick over the cards of the themes in play; a guarantee counter counts the cards
// drawn and, on reaching the threshold of constant 39, boosts every card not held yet for one pack. The
// pool is kept as prefix sums of the weights, which picks exactly as a list with each card repeated
// weight times would, for the same uniform index.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "events/cards/CardData.h"

namespace lexora {

// A failed card operation: the calling grant or page action is abandoned.
class CardCollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The draw pool: cards in pool order with the running sum of their weights.
struct CardPool {
    std::vector<int32_t> cards;
    std::vector<int64_t> ends;  // ends[i] = sum of the weights of entries 0..i
    int64_t Length() const { return ends.empty() ? 0 : ends.back(); }
    void Append(int32_t card, int64_t weight);
    // The card at a flat index 0 .. Length() - 1.
    int32_t At(int64_t index) const;
};

class CardCollectionManager : public Singleton<CardCollectionManager> {
public:
    static constexpr const char* kCacheEventId = "CardCacheEventId";
    static constexpr const char* kPacks = "CardPacksCache";
    static constexpr const char* kSettle = "CardPackIdsToSettleCache";
    static constexpr const char* kHold = "CardHoldIdsCache";
    static constexpr const char* kNew = "NewCardIdsCache";
    static constexpr const char* kRepeat = "GainIdToRepeatCache";
    static constexpr const char* kClaimed = "CollectionsClaimedCache";
    static constexpr const char* kGuaranteed = "GuaranteedCountCache";
    static constexpr int64_t kActivityFactor = 100000;
    static constexpr int kPackItems[4] = {19032, 19033, 19034, 19035};
    // The settle map holds at most this many gain ids before one more is bound.
    static constexpr size_t kMaxPendingGainIds = 20;

    // The card ids shown as new during one visit of the event's pages (the main page refills it when it
    // opens; settling a pack appends each newly held card).
    static std::vector<int32_t>& PageNewCardIds();

    // Start-up: listens for reloaded configuration and event openings, reads constant 39, loads the
    // catalogue and the pack sizes. Throws when constant 39 or a pack size is not an integer.
    void Init();
    void Dispose() override;
    // The catalogue and pack sizes, read again (start-up, configuration download, event opening).
    void refreshCardInfos();
    // An event instance opened: its saved state is loaded (reset first for a new activity id).
    void RefreshData();
    bool Loaded() const { return loaded_; }

    // --- The grant protocol ---
    int32_t GenerateGainId(bool forceGetCard);
    CardPack CreateCardPackByPropId(int32_t propId);
    void AddSettleCache(int32_t gainId, const std::vector<int64_t>& cardPackIds);
    void SettleCardPackByGainId(int32_t gainId);
    std::vector<int64_t> CheckCardPacksByGainId(int32_t gainId) const;
    std::vector<CardPack> GetCardPacksByIds(const std::vector<int64_t>& ids) const;
    CardPack GetCardPackById(int64_t id) const;
    int32_t GetCardPackStarCount(int64_t cardPackId) const;
    int32_t GetCardPackSize(int32_t propId) const;
    // The item grant of one card-pack item: count packs drawn, bound to the gain id and settled, in one
    // archive transaction. Throws before anything changes when the kind is unknown or nothing can be drawn.
    void GrantPacks(int32_t propId, int32_t count, int32_t gainId);
    // Why packs of this item cannot be made now (an unknown kind, or no card to draw); "" when they can.
    std::string PackRefusal(int32_t propId) const;

    // --- Cards and themes ---
    CardInfo GetCardById(int32_t id) const;
    std::vector<CardInfo> GetCardsByIds(const std::vector<int32_t>& ids) const;
    bool CardIsHolded(int32_t cardId) const;
    bool HaveNewCard() const { return !newCardIds_.empty(); }
    std::vector<int32_t>& GetAllNewCards() { return newCardIds_; }
    void ClearAllNewCard();
    std::vector<CardCollection>& GetActiveCardCollections() { return activeCardCollections_; }
    std::vector<int32_t> GetActiveCardCollectionIds() const;
    CardCollection GetCardCollectionByCollectionId(int32_t themeId) const;
    CardCollection GetCardCollectionByCardId(int32_t cardId) const;
    int32_t GetCardCollectionIdByCardId(int32_t cardId) const { return GetCardCollectionByCardId(cardId).CollectionId; }
    bool CheckCardCollectionIsAllHeld(int32_t collectionId) const;
    bool CheckIsGoldCard(int32_t cardId) const;
    int32_t GetCardHoldCountByCollectionId(int32_t themeId) const;
    int32_t GetAllCardCountByCollectionId(int32_t themeId) const;
    int32_t GetAllCardHoldCount() const;
    int32_t GetAllCardCount() const;
    bool CheckCollectionIsClaimed(int32_t collectionId) const;
    bool CheckCollectionIsAllClaimed() const;
    void ClaimCollection(int32_t collectionId);
    void ClearAllClaimed();
    void ClearCardCollectionProgerss();

    // --- The draw ---
    std::vector<int32_t> drawCards(int32_t cardCount);
    CardPool createCardPool() const;
    int32_t drawSingleCard(const CardPool& pool) const;

    // For the pages, the driver and the tests.
    const std::vector<CardPack>& CardPacks() const { return cardPacks_; }
    const std::vector<int32_t>& HoldCardIds() const { return holdCardIds_; }
    const std::map<int32_t, std::vector<int64_t>>& SettleMap() const { return gainIdToCardPackIds_; }
    int32_t RepeatCount(int32_t gainId) const;
    int64_t GuaranteedCount() const { return guaranteedCountCache_; }
    int32_t Threshold() const { return threshold_; }
    int32_t AdditionalWeight() const { return additionalWeight_; }
    const std::vector<CardInfo>& AllCards() const { return allCards_; }

private:
    int32_t checkAndAddCardsByPack(CardPack& pack);
    void removeCards(const std::vector<int32_t>& ids);
    bool checkIsNewCard(int32_t id) const;
    bool removeCardPackById(int64_t id);
    int64_t getRandomCardPackId() const;
    void clearAllCaches();
    void saveCardPacksCache();
    void saveSettleCache();
    void saveHoldCache();
    void saveNewCache();
    void saveRepeatCache();
    void saveClaimedCache();
    void saveGuaranteedCount();
    // The themes of the instance, their cards checked against the catalogue.
    void rebuildActiveCollections();
    const CardInfo* findCard(int32_t id) const;

    std::vector<CardInfo> allCards_;
    std::vector<CardPack> cardPacks_;
    std::vector<CardCollection> activeCardCollections_;
    std::vector<int32_t> holdCardIds_;
    int32_t curCacheActivityId_ = 0;
    std::vector<int32_t> newCardIds_;
    std::map<int32_t, std::vector<int64_t>> gainIdToCardPackIds_;
    std::vector<int32_t> generatedGainIds_;
    std::map<int32_t, int32_t> gainIdToRepeatCount_;
    std::vector<int32_t> collectionsClaimed_;
    int32_t cardPackSize_[4] = {0, 0, 0, 0};
    int64_t guaranteedCountCache_ = 0;
    int32_t threshold_ = 0;
    int32_t additionalWeight_ = 0;
    bool loaded_ = false;
    bool listening_ = false;
};

}  // namespace lexora
