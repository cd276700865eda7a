// The record of a reward the game owes the player: the summed counts of its items, their source and
// gain id, kept in the archive's key-value table under "rewardsProp" (a JSON object of item id to
// count), "rewardsFrom" and "rewardsGainId". It is written in the same archive transaction as what makes
// the reward owed (a gift-bearing win's advance, a reward page showing its items) and cleared in the
// same transaction as the grant, so the next start pays what is still owed exactly once.
//
// A feature's step that earns a reward (a wheel's spin, a chest's stage, a pass's claim) keeps its own
// named record beside it ("rewardsOwed": a JSON object of name to {"items": {id: count}, "from", "gainId"}):
// Owe writes it inside the step's transaction, the grant forgets it inside the grant's transaction (Pay,
// or a reward page that was handed the name), and GrantPending pays every name still owed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/items/PropFrom.h"
#include "data/archive/ArchiveRecords.h"

namespace lexora {

class RewardRecovery {
public:
    static constexpr const char* kItems = "rewardsProp";
    static constexpr const char* kFrom = "rewardsFrom";
    static constexpr const char* kGainId = "rewardsGainId";
    // The older version's preferences record last paid (the archive's key-value table).
    static constexpr const char* kLegacyPaid = "rewardsPropPrefsPaid";
    static constexpr const char* kOwed = "rewardsOwed";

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
    // its clearing follows; and every named record still owed is paid. A slot's call pays its record
    // only.
    static void GrantPending(const std::string& slot = "");

    // The named record of a step's reward; call it inside the step's archive transaction. A record of
    // that name still owed is paid first (it was earned too), so nothing owed is overwritten.
    static void Owe(const std::string& name, const std::vector<PropLocalData>& items, PropFrom from, int gainId = 0);
    static bool Owes(const std::string& name);
    // The items the named record owes (empty when none).
    static std::vector<PropLocalData> Owed(const std::string& name);
    // Clears the named record; call it inside the transaction that grants its items.
    static void Forget(const std::string& name);
    // Grants the named record and clears it in one archive transaction; false when nothing was owed.
    static bool Pay(const std::string& name);
};

}  // namespace lexora
