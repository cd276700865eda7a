// The record of a reward the game owes the player: the summed counts of its items, their source and
// gain id, kept in the archive's key-value table under "rewardsProp" (a JSON object of item id to
// count), "rewardsFrom" and "rewardsGainId". It is written in the same archive transaction as what makes
// the reward owed (a gift-bearing win's advance, a reward page showing its items) and cleared in the
// same transaction as the grant, so the next start pays what is still owed exactly once.
#pragma once

#include <map>
#include <string>

#include "app/items/PropFrom.h"

namespace lexora {

class RewardRecovery {
public:
    static constexpr const char* kItems = "rewardsProp";
    static constexpr const char* kFrom = "rewardsFrom";
    static constexpr const char* kGainId = "rewardsGainId";
    // The older version's preferences record last paid (the archive's key-value table).
    static constexpr const char* kLegacyPaid = "rewardsPropPrefsPaid";

    // A slot names a record of its own beside the default one (its keys end in "." and the slot), for
    // an owner that pays it from a check of its own at start, when the state that earned it is known.
    static void Write(const std::map<int, int>& items, PropFrom from, int gainId, const std::string& slot = "");
    // Cleared to "", -1 and 0.
    static void Clear(const std::string& slot = "");
    // Whether the record owes something.
    static bool Pending(const std::string& slot = "");
    // Grants what the record owes and clears it in one archive transaction; entries that are not item
    // counts are skipped with a log line. For the default record, one the preferences of an older
    // version kept is granted once: its grant and the note of what it paid are one archive transaction,
    // its clearing follows.
    static void GrantPending(const std::string& slot = "");
};

}  // namespace lexora
