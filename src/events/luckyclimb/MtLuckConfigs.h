// The lucky climb's configuration rows (shared configuration database): its constants, the stone plans
// and stone positions, the reward tables per level, the second-level reward pools, the portrait groups
// and their chip pools. The schedule rows (MtLuckOpenConfig) belong to the activity scheduler. The text
// columns follow the grammars of MtLuckGrammar.h.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

enum class MtLuckEventConstantDataKey : int32_t { CoinCost = 1, FailAndContinueCost = 2, ExtraChipCapacity = 3, ExtraChipProbability = 4 };

class MtLuckConstantConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckConstantConfig)
public:
    int32_t ConstantId = 0;
    std::string Constantvalue;
};
LEXORA_SYNC_COLUMNS(MtLuckConstantConfig, SyncColumn::Of(0, "ConstantId", &MtLuckConstantConfig::ConstantId),
                    SyncColumn::Of(1, "Constantvalue", &MtLuckConstantConfig::Constantvalue))

// A stone plan: stones per stage of five levels ("1,1,1,2,2"), drawn with weight Probability.
class MtLuckFailRarityConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckFailRarityConfig)
public:
    int32_t Id = 0;
    std::string AllFailTimes;
    int32_t Probability = 0;
    std::string StageFailTimes;
};
LEXORA_SYNC_COLUMNS(MtLuckFailRarityConfig, SyncColumn::Of(0, "Id", &MtLuckFailRarityConfig::Id),
                    SyncColumn::Of(1, "AllFailTimes", &MtLuckFailRarityConfig::AllFailTimes),
                    SyncColumn::Of(2, "Probability", &MtLuckFailRarityConfig::Probability),
                    SyncColumn::Of(3, "StageFailTimes", &MtLuckFailRarityConfig::StageFailTimes))

// Where the stones of one stage lie: "1" in FailStageId marks the first stage's rows; FailNum 1 one stone.
class MtLuckStageFailRarityConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckStageFailRarityConfig)
public:
    int32_t ID = 0;
    std::string FailStageId;
    int32_t FailNum = 0;
    std::string StageFailRarity;
    int32_t RateNum = 0;
};
LEXORA_SYNC_COLUMNS(MtLuckStageFailRarityConfig, SyncColumn::Of(0, "ID", &MtLuckStageFailRarityConfig::ID),
                    SyncColumn::Of(1, "FailStageId", &MtLuckStageFailRarityConfig::FailStageId),
                    SyncColumn::Of(2, "FailNum", &MtLuckStageFailRarityConfig::FailNum),
                    SyncColumn::Of(3, "StageFailRarity", &MtLuckStageFailRarityConfig::StageFailRarity),
                    SyncColumn::Of(4, "RateNum", &MtLuckStageFailRarityConfig::RateNum))

// A reward table: the levels that use it ("1;2;3"), its entries and their chances.
class MtLuckMapRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckMapRewardConfig)
public:
    int32_t Id = 0;
    std::string StageId;
    std::string RewardIdNum;
    std::string RewardRate;
};
LEXORA_SYNC_COLUMNS(MtLuckMapRewardConfig, SyncColumn::Of(0, "Id", &MtLuckMapRewardConfig::Id),
                    SyncColumn::Of(1, "StageId", &MtLuckMapRewardConfig::StageId),
                    SyncColumn::Of(2, "RewardIdNum", &MtLuckMapRewardConfig::RewardIdNum),
                    SyncColumn::Of(3, "RewardRate", &MtLuckMapRewardConfig::RewardRate))

// A second-level reward pool, named by RewardGroupId.
class MtLuckRewardPoolConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckRewardPoolConfig)
public:
    int32_t ID = 0;
    std::string RewardGroupId;
    std::string RewardIdNums;
    std::string RewardRality;
};
LEXORA_SYNC_COLUMNS(MtLuckRewardPoolConfig, SyncColumn::Of(0, "ID", &MtLuckRewardPoolConfig::ID),
                    SyncColumn::Of(1, "RewardGroupId", &MtLuckRewardPoolConfig::RewardGroupId),
                    SyncColumn::Of(2, "RewardIdNums", &MtLuckRewardPoolConfig::RewardIdNums),
                    SyncColumn::Of(3, "RewardRality", &MtLuckRewardPoolConfig::RewardRality))

// A portrait group: the chip pool it draws from (RarityLookup) and how many chips it awards.
class MtLuckPortraitPoolConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckPortraitPoolConfig)
public:
    int32_t ID = 0;
    std::string PortraitGroupId;
    int32_t RarityLookup = 0;
    int32_t PotraitPiecesNum = 0;
    int32_t IsNoDupes = 0;
    int32_t IncludeRare = 0;
};
LEXORA_SYNC_COLUMNS(MtLuckPortraitPoolConfig, SyncColumn::Of(0, "ID", &MtLuckPortraitPoolConfig::ID),
                    SyncColumn::Of(1, "PortraitGroupId", &MtLuckPortraitPoolConfig::PortraitGroupId),
                    SyncColumn::Of(2, "RarityLookup", &MtLuckPortraitPoolConfig::RarityLookup),
                    SyncColumn::Of(3, "PotraitPiecesNum", &MtLuckPortraitPoolConfig::PotraitPiecesNum),
                    SyncColumn::Of(4, "IsNoDupes", &MtLuckPortraitPoolConfig::IsNoDupes),
                    SyncColumn::Of(5, "IncludeRare", &MtLuckPortraitPoolConfig::IncludeRare))

// A chip pool: rarity names ("rarity1,rarity2") and one weight group per name.
class MtLuckPortraitRateConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MtLuckPortraitRateConfig)
public:
    int32_t ID = 0;
    std::string RarityGroup;
    std::string PortraitRate;
};
LEXORA_SYNC_COLUMNS(MtLuckPortraitRateConfig, SyncColumn::Of(0, "ID", &MtLuckPortraitRateConfig::ID),
                    SyncColumn::Of(1, "RarityGroup", &MtLuckPortraitRateConfig::RarityGroup),
                    SyncColumn::Of(2, "PortraitRate", &MtLuckPortraitRateConfig::PortraitRate))

}  // namespace lexora
