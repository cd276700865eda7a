// The treasure chest's configuration rows (shared configuration database) and one stage of the running
// chest. A row names the chest's unlock level, its description, the event kind it counts and up to 30
// stages, each an amount, a reward text ("[10010,200][10002,1]") and a container icon ("-1" a single
// reward, a name containing "Treasure" a treasure chest, any other name a gift box). The first row is the
// template of the weekly chest.
//
// The 30 stage triples are generated: the column enumeration and the column table both come from one
// list of stage numbers, so the 100 columns are never written out by hand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/records/SyncBase.h"

namespace lexora {

#define LEXORA_CHEST_STAGE_NUMBERS(X)                                                                              \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) \
    X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30)
#define LEXORA_CHEST_STAGE_ENUM(N) missionAmount##N, propReward##N, chestIcon##N,

// The 100 columns in column order, numbered 0 to 99.
enum class PersonalTreasureChestConfigEnum : int {
    ID,
    startTime,
    endTime,
    level,
    window,
    endTimeBefore,
    leftLevel,
    description,
    missionType,
    missionPara,
    LEXORA_CHEST_STAGE_NUMBERS(LEXORA_CHEST_STAGE_ENUM) Count
};

#undef LEXORA_CHEST_STAGE_ENUM

class PersonalTreasureChestConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PersonalTreasureChestConfig)
public:
    static constexpr int kStageCount = 30;
    // The column number of stage n's amount (n from 1).
    static constexpr int StageColumn(int n) { return static_cast<int>(PersonalTreasureChestConfigEnum::missionAmount1) + 3 * (n - 1); }

    int32_t ID = 0;
    // "-1": a chest opened by level only; else "yyyy/M/d HH:mm:ss".
    std::string startTime;
    std::string endTime;
    int32_t level = 0;
    // 1: a new chest queues its description page first.
    int32_t window = 0;
    int32_t endTimeBefore = 0;
    int32_t leftLevel = 0;
    // Language text: {0} the stage's amount, {1} the mission parameter.
    int32_t description = 0;
    // The task event definition (EventConfig) the chest counts, and its parameters ("-1" none).
    int32_t missionType = 0;
    std::string missionPara;
    std::array<int32_t, kStageCount> missionAmount{};
    std::array<std::string, kStageCount> propReward{};
    std::array<std::string, kStageCount> chestIcon{};

    // "PersonalTreasureChestConfig : ID = 1, startTime = ..., ..." over every column in column order.
    std::string ToString() const;
};

// One stage of the running chest: what fills it, what it pays and the gain id its card packs were
// granted under (0 while none were).
class MissionAmountToRewardsData {
public:
    MissionAmountToRewardsData(int amount, const std::string& propReward, std::string icon);

    // Fills rewardIdToCounts from a reward text; an item repeated in one stage adds to the first entry
    // (logged); a group without two integers is logged and skipped.
    void ParsRewardsValue(const std::string& propReward);

    int missionAmount = 0;
    std::string chestIcon;
    // Item id to count, in the order of the text.
    std::vector<std::pair<int, int>> rewardIdToCounts;
    int gainId = 0;
};

}  // namespace lexora
