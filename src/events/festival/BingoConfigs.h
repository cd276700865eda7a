// The bingo game's configuration rows (shared configuration database): the board sizes of a festival,
// the numeric constants, the reward ladder, the step layouts and the progress stages. Reward texts are
// "id,count&id,count"; a step layout is N rows separated by ";" of N cells separated by ",".
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class BingoBoardOrderConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BingoBoardOrderConfig)
public:
    int32_t Id = 0;
    int32_t boardOrderGroupId = 0;
    int32_t size = 0;
};
LEXORA_SYNC_COLUMNS(BingoBoardOrderConfig, SyncColumn::Of(0, "Id", &BingoBoardOrderConfig::Id),
                    SyncColumn::Of(1, "boardOrderGroupId", &BingoBoardOrderConfig::boardOrderGroupId),
                    SyncColumn::Of(2, "size", &BingoBoardOrderConfig::size))

enum class BingoConstantId : int32_t {
    None = 0,
    tokenConsume = 1,
    guaranteed = 2,
    specialPrizeCD = 3,
    probability_size5 = 4,
    tokenReward_size3 = 5,
    pack1Limit = 6,
    pack2Limit = 7,
    pack3Limit = 8,
    initialToken = 9,
    probability_size4 = 10,
    probability_size3 = 11,
    pack2Discount = 12,
    pack3Discount = 13,
    tokenReward_size4 = 14,
    tokenReward_size5 = 15,
};

class BingoConstantConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BingoConstantConfig)
public:
    int32_t id = 0;
    float constant = 0;
};
LEXORA_SYNC_COLUMNS(BingoConstantConfig, SyncColumn::Of(0, "id", &BingoConstantConfig::id),
                    SyncColumn::Of(1, "constant", &BingoConstantConfig::constant))

// One reward level (Id) of a reward group, with a pick weight and up to three alternative rewards per
// board size.
class BingoRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BingoRewardConfig)
public:
    int32_t orderId = 0;
    int32_t bingoRewardGroupId = 0;
    int32_t Id = 0;
    int32_t weight_s5 = 0;
    std::string reward1_s5, reward2_s5, reward3_s5;
    int32_t weight_s4 = 0;
    std::string reward1_s4, reward2_s4, reward3_s4;
    int32_t weight_s3 = 0;
    std::string reward1_s3, reward2_s3, reward3_s3;

    // The weight of a size (0 for another size) and alternative index 0-2 of a size ("" otherwise).
    int32_t Weight(int size) const;
    const std::string& Reward(int size, int index) const;
    // How many alternatives of the size are filled, counted from the first.
    int AlternativeCount(int size) const;
};
LEXORA_SYNC_COLUMNS(BingoRewardConfig, SyncColumn::Of(0, "orderId", &BingoRewardConfig::orderId),
                    SyncColumn::Of(1, "bingoRewardGroupId", &BingoRewardConfig::bingoRewardGroupId),
                    SyncColumn::Of(2, "Id", &BingoRewardConfig::Id),
                    SyncColumn::Of(3, "weight_s5", &BingoRewardConfig::weight_s5),
                    SyncColumn::Of(4, "reward1_s5", &BingoRewardConfig::reward1_s5),
                    SyncColumn::Of(5, "reward2_s5", &BingoRewardConfig::reward2_s5),
                    SyncColumn::Of(6, "reward3_s5", &BingoRewardConfig::reward3_s5),
                    SyncColumn::Of(7, "weight_s4", &BingoRewardConfig::weight_s4),
                    SyncColumn::Of(8, "reward1_s4", &BingoRewardConfig::reward1_s4),
                    SyncColumn::Of(9, "reward2_s4", &BingoRewardConfig::reward2_s4),
                    SyncColumn::Of(10, "reward3_s4", &BingoRewardConfig::reward3_s4),
                    SyncColumn::Of(11, "weight_s3", &BingoRewardConfig::weight_s3),
                    SyncColumn::Of(12, "reward1_s3", &BingoRewardConfig::reward1_s3),
                    SyncColumn::Of(13, "reward2_s3", &BingoRewardConfig::reward2_s3),
                    SyncColumn::Of(14, "reward3_s3", &BingoRewardConfig::reward3_s3))

class BingoStepLayoutConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BingoStepLayoutConfig)
public:
    int32_t Id = 0;
    std::string stepLayout;
    int32_t goalLine = 0;
    int32_t stepCount = 0;  // kept for the designers; the steps are counted from stepLayout
    int32_t boardSize = 0;
};
LEXORA_SYNC_COLUMNS(BingoStepLayoutConfig, SyncColumn::Of(0, "Id", &BingoStepLayoutConfig::Id),
                    SyncColumn::Of(1, "stepLayout", &BingoStepLayoutConfig::stepLayout),
                    SyncColumn::Of(2, "goalLine", &BingoStepLayoutConfig::goalLine),
                    SyncColumn::Of(3, "stepCount", &BingoStepLayoutConfig::stepCount),
                    SyncColumn::Of(4, "boardSize", &BingoStepLayoutConfig::boardSize))

class FestivalEventProgressConfig : public SyncBase {
    LEXORA_SYNC_RECORD(FestivalEventProgressConfig)
public:
    int32_t rewardId = 0;
    int32_t sumValue = 0;  // spins needed
    std::string reward;
    int32_t giftBoxType = 0;
    int32_t progressGroupId = 0;
};
LEXORA_SYNC_COLUMNS(FestivalEventProgressConfig, SyncColumn::Of(0, "rewardId", &FestivalEventProgressConfig::rewardId),
                    SyncColumn::Of(1, "sumValue", &FestivalEventProgressConfig::sumValue),
                    SyncColumn::Of(2, "reward", &FestivalEventProgressConfig::reward),
                    SyncColumn::Of(3, "giftBoxType", &FestivalEventProgressConfig::giftBoxType),
                    SyncColumn::Of(4, "progressGroupId", &FestivalEventProgressConfig::progressGroupId))

}  // namespace lexora
