// The player's battle pass record, stored whole as JSON in the player preferences under
// "BattlePassArchiveCache": the season joined, the level and tag at joining, the paid track's state,
// the days the daily shop bonus and the boosted videos were used, and the four per-slot flag lists.
// The stored key names (their spelling included) and order are the record's format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "meta/passes/battlepass/BattlePassConfigs.h"

namespace lexora {

struct BattlePassArchiveCache {
    static constexpr const char* kKey = "BattlePassArchiveCache";

    BattlePassJoinState joinState = BattlePassJoinState::E_UnKnown;
    int32_t joinedChapterId = 0;
    int32_t joinedLevelNum = 0;
    std::optional<std::string> joinedTagId;
    BattlePassBuyState buyState = BattlePassBuyState::E_UnKnown;
    // Server dates "yyyy-MM-dd" of the used shop bonuses (a date may repeat).
    std::optional<std::vector<std::string>> buyDateList;
    // Server date "yyyy-MM-dd" -> boosted videos watched, in insertion order.
    std::optional<std::vector<std::pair<std::string, int32_t>>> watchDateAndCounDic;
    std::optional<std::vector<bool>> freeItemIsUnlockStateList;
    std::optional<std::vector<bool>> freeItemHasClaimStateList;
    std::optional<std::vector<bool>> payItemIsUnlockStateList;
    std::optional<std::vector<bool>> payItemHasClaimStateList;
    // The qualifying levels since joining as decimal text; absent in records of the older form.
    std::optional<std::string> completeNewLevelNumAfterEnterBattlepass;

    std::string ToJson() const;
    // The record of the text; none (and why, in problem) when it is not a JSON object of this record.
    static std::optional<BattlePassArchiveCache> FromJson(const std::string& text, std::string* problem = nullptr);
};

}  // namespace lexora
