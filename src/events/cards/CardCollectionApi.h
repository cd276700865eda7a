// What other folders may ask of the card collection event: whether it is open, its entrance, the card
// draw of the packs a reward settled, and the report rows' activity id. The card collection installs it
// from its Register function; until then it is absent (a reward's packs are not drawn).
#pragma once

#include <functional>
#include <vector>

#include "app/core/Port.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/ArchiveRecords.h"

namespace engine {
class GameObject;
}

namespace lexora {

class CardCollectionApi : public Port<CardCollectionApi> {
public:
    virtual bool IsOpening() = 0;
    virtual void RefreshEntrance(engine::GameObject* entrance) = 0;
    // Plays the card draw of the packs settled under the gain id, starting from the given item views, and
    // calls done when the player has seen the cards. Absent: done at once.
    virtual void DrawCards(const std::vector<engine::GameObject*>& packViews, int gainId, std::function<void()> done) = 0;
    virtual int ActivityId() = 0;
    // Takes the card packs out of a reward list while no card event collects. Absent: always.
    virtual void FilterRewardData(std::vector<PropLocalData>& rewards) = 0;

    class Absent;
};

class CardCollectionApi::Absent : public CardCollectionApi {
public:
    bool IsOpening() override { return false; }
    void RefreshEntrance(engine::GameObject*) override {}
    void DrawCards(const std::vector<engine::GameObject*>&, int, std::function<void()> done) override {
        if (done) done();
    }
    int ActivityId() override { return 0; }
    void FilterRewardData(std::vector<PropLocalData>& rewards) override {
        std::erase_if(rewards, [](const PropLocalData& p) { return CommonMethod::GetItemType(p.Id) == ItemType::CollectionEvent_CardPack; });
    }
};

}  // namespace lexora
