// What the shop asks of features that are not part of the game yet: the cloud copy of payments and
// of the player segment, the battle passes, the bingo shop, the endless gift and the loop packs. Those
// features fill the slots from their Register functions; an empty slot is a feature that is absent
// (nothing is uploaded, no daily shop right is open, ...).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"

namespace lexora {

struct ShopHooks {
    // --- Cloud copy of the user record ---
    // Queues the cloud write of a payment (user record, child "BuyIap/" + Guid).
    std::function<void(const PlayerPayData& pay)> insertIapData;
    // Queues the cloud write of the player segment record (user record, child "UserType"), as JSON.
    std::function<void(const std::string& userTypeJson)> updateUserType;

    // --- Battle passes ---
    // The battle pass's daily shop right is open; spending it (the shop's extra coins were granted).
    std::function<bool()> hasShopDailyRight;
    std::function<void()> consumeShopDailyRight;
    // A battle-pass purchase delivered by the store without a page waiting for it: the pass is marked
    // bought. Absent: the purchase stays with the store until the battle pass is part of the game.
    std::function<void(const std::string& productId)> battlePassBought;
    // The mini battle pass: its event id, the product of its reward track, recording the payment, the
    // rewards of the track.
    std::function<int()> miniPassEventId;
    std::function<std::string()> miniPassRewardProductId;
    std::function<void(const std::string& productId)> miniPassPayForReward;
    std::function<std::vector<PropLocalData>()> miniPassRewards;

    // --- Festival bingo shop ---
    std::function<void(const std::string& productId)> bingoRecordShopItem;
    std::function<int()> festivalId;

    // --- Offer packs ---
    // An endless gift step bought while no page waited for it: the chain advances one step.
    std::function<void()> endlessGiftBoughtWithoutPage;
    // A loop pack ended (bought or run out) and, when bought, its product id.
    std::function<void(bool bought, const std::string& productId)> loopPackEnded;

    static ShopHooks& Current();
};

}  // namespace lexora
