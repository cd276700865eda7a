// The card packs and their settlement.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "app/core/Singleton.h"
#include "events/cards/CardPack.h"

namespace lexora {

class CardCollectionManager : public Singleton<CardCollectionManager> {
public:
    CardPack CreateCardPackByPropId(int propId);
    // Records the pack ids under the gain id; more than 20 gain ids drop the smallest other one.
    void AddSettleCache(int GainId, const std::vector<int64_t>& cardPackIds);
    void SettleCardPackByGainId(int GainId);
    int GenerateGainId(bool forceGetCard);

    std::vector<CardPack> packs;
    std::map<int, std::vector<int64_t>> settleCache;
    std::set<int> handedOut;
};

}  // namespace lexora
