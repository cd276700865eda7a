// The card event's answers to the other folders (CardCollectionApi), from its managers.
#pragma once

#include "events/cards/CardCollectionApi.h"

namespace lexora {

class CardCollectionService : public CardCollectionApi {
public:
    bool IsOpening() override;
    // The entry widget comes with the event's entrance; until then the home entry stays hidden.
    void RefreshEntrance(engine::GameObject* entrance) override;
    void DrawCards(const std::vector<engine::GameObject*>& packViews, int gainId, std::function<void()> done) override;
    int ActivityId() override;
    void FilterRewardData(std::vector<PropLocalData>& rewards) override;
};

}  // namespace lexora
