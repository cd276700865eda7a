#include "events/cards/CardCollectionManager.h"

#include <random>
#include <string>

#include "app/core/Log.h"
#include "app/time/TimeUtils.h"
#include "events/cards/CollectionEventManager.h"

namespace lexora {

CardPack CardCollectionManager::CreateCardPackByPropId(int propId) {
    static std::mt19937_64 rng{std::random_device{}()};
    CardPack pack;
    pack.Id = static_cast<int64_t>(rng() >> 1);
    pack.propId = propId;
    packs.push_back(pack);
    return pack;
}

void CardCollectionManager::AddSettleCache(int GainId, const std::vector<int64_t>& cardPackIds) {
    auto& ids = settleCache[GainId];
    ids.insert(ids.end(), cardPackIds.begin(), cardPackIds.end());
    while (settleCache.size() > 20) {
        auto smallest = settleCache.begin();
        if (smallest->first == GainId) ++smallest;
        settleCache.erase(smallest);
    }
}

void CardCollectionManager::SettleCardPackByGainId(int GainId) {
    auto it = settleCache.find(GainId);
    if (it == settleCache.end()) return;
    for (int64_t id : it->second) {
        for (auto& p : packs) {
            if (p.Id == id) p.opened = true;
        }
    }
}

int CardCollectionManager::GenerateGainId(bool forceGetCard) {
    if (!forceGetCard && !CollectionEventManager::Instance()->IsInCollecting()) return 0;
    int id = static_cast<int>(TimeUtils::SevertimeStamp() % 100000000);
    while (settleCache.count(id) || handedOut.count(id)) ++id;
    handedOut.insert(id);
    Log::Error("Card collection manager Generate GainId: " + std::to_string(id));
    return id;
}

}  // namespace lexora
