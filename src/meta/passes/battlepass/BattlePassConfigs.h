// The battle pass's configuration rows (shared configuration database): one row per season with its
// window, entry level and slot counts, and the reward tracks, free (type 1) and paid (type 2). The
// enumerations of the saved record and the manager.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

enum class BattlePassJoinState : int32_t { E_UnKnown = 0, E_Joined = 1, E_NotJoined = 2 };
enum class BattlePassBattleState : int32_t { E_UnKnown = 0, E_Gaming = 1, E_NotGaming = 2 };
enum class BattlePassBuyState : int32_t { E_UnKnown = 0, E_Buyed = 1, E_NotBuy = 2 };
enum class BattlePassConsume : int32_t { E_UnKnown = 0, E_Shop = 1, E_Ad = 2 };

class BattlePassConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BattlePassConfig)
public:
    int32_t Id = 0;
    // "yyyy/M/d HH:mm:ss", server time; the season runs strictly between the two.
    std::string startTime;
    std::string endTime;
    // A player joins while the current main level id is above it.
    int32_t unlockLevel = 0;
    int32_t leftLevel = 0;
    // "5&5&10": the further levels each slot needs after the one before.
    std::string levelCountToReward;
    int32_t videoCoins = 0;
    int32_t videoCoinsNum = 0;
    // The banner template "UI/Battle/" + name; empty for none.
    std::string battleBg;

    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(BattlePassConfig, SyncColumn::Of(0, "Id", &BattlePassConfig::Id),
                    SyncColumn::Of(1, "startTime", &BattlePassConfig::startTime),
                    SyncColumn::Of(2, "endTime", &BattlePassConfig::endTime),
                    SyncColumn::Of(3, "unlockLevel", &BattlePassConfig::unlockLevel),
                    SyncColumn::Of(4, "leftLevel", &BattlePassConfig::leftLevel),
                    SyncColumn::Of(5, "levelCountToReward", &BattlePassConfig::levelCountToReward),
                    SyncColumn::Of(6, "videoCoins", &BattlePassConfig::videoCoins),
                    SyncColumn::Of(7, "videoCoinsNum", &BattlePassConfig::videoCoinsNum),
                    SyncColumn::Of(8, "battleBg", &BattlePassConfig::battleBg))

class BattlePassRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BattlePassRewardConfig)
public:
    static constexpr int kFree = 1;
    static constexpr int kPaid = 2;

    int32_t Id = 0;
    std::string productId;
    // Free rows "a,b" (joined level - 40000, both ends included); paid rows the player tags served,
    // separated by ",".
    std::string condition;
    std::string frameId;
    std::string iconId;
    std::string themeId;
    // Slots at "_", items at "&", "itemId,count".
    std::string items;
    std::string frameIdReplace;
    std::string iconIdReplace;
    std::string themeIdReplace;
    int32_t type = 0;

    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(BattlePassRewardConfig, SyncColumn::Of(0, "Id", &BattlePassRewardConfig::Id),
                    SyncColumn::Of(1, "productId", &BattlePassRewardConfig::productId),
                    SyncColumn::Of(2, "condition", &BattlePassRewardConfig::condition),
                    SyncColumn::Of(3, "frameId", &BattlePassRewardConfig::frameId),
                    SyncColumn::Of(4, "iconId", &BattlePassRewardConfig::iconId),
                    SyncColumn::Of(5, "themeId", &BattlePassRewardConfig::themeId),
                    SyncColumn::Of(6, "items", &BattlePassRewardConfig::items),
                    SyncColumn::Of(7, "frameIdReplace", &BattlePassRewardConfig::frameIdReplace),
                    SyncColumn::Of(8, "iconIdReplace", &BattlePassRewardConfig::iconIdReplace),
                    SyncColumn::Of(9, "themeIdReplace", &BattlePassRewardConfig::themeIdReplace),
                    SyncColumn::Of(10, "type", &BattlePassRewardConfig::type))

}  // namespace lexora
