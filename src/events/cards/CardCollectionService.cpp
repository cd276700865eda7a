#include "events/cards/CardCollectionService.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventEntry.h"
#include "events/cards/CollectionEventManager.h"
#include "events/cards/DrawCardPanel.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

bool CardCollectionService::IsOpening() { return CollectionEventManager::Instance()->IsOpening(); }

void CardCollectionService::FilterRewardData(std::vector<PropLocalData>& rewards) {
    CollectionEventManager::Instance()->FilterRewardData(rewards);
}

void CardCollectionService::RefreshEntrance(engine::GameObject* entrance) {
    if (CollectionEventEntry* entry = CollectionEventEntry::On(entrance)) entry->Refresh();
}

int CardCollectionService::ActivityId() { return CollectionEventManager::Instance()->ActivityID(); }

void CardCollectionService::DrawCards(const std::vector<engine::GameObject*>& packViews, int gainId, std::function<void()> done) {
    engine::GameObject* first = packViews.empty() ? nullptr : packViews.front();
    PageBase* page = first ? first->GetComponentInParent<PageBase>() : nullptr;
    if (!page || gainId == 0) {
        if (done) done();
        return;
    }
    // The reward page keeps an empty node for the panel; without one the panel covers the page.
    engine::GameObject* host = page->gameObject()->FindChild("Panel/DrawCardPanel");
    if (!host) host = page->gameObject();
    host->SetActive(true);
    engine::GameObject* made = ResourcesManager::Instance()->Instantiate(DrawCardPanel::kTemplate, host);
    DrawCardPanel* panel = made ? made->GetComponent<DrawCardPanel>() : nullptr;
    if (!panel) {
        Log::Error(std::string("CardCollectionService: the pack-opening panel ") + DrawCardPanel::kTemplate + " did not load");
        if (done) done();
        return;
    }
    // Each view's item: its reward item when it has one, else the pack kinds of the gain id in the order
    // they were granted (the order of the page's items).
    std::vector<int32_t> kinds;
    try {
        for (const CardPack& p : CardCollectionManager::Instance()->GetCardPacksByIds(CardCollectionManager::Instance()->CheckCardPacksByGainId(gainId))) {
            if (std::find(kinds.begin(), kinds.end(), p.PropId) == kinds.end()) kinds.push_back(p.PropId);
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    std::vector<DrawCardPanel::PackItem> items;
    for (size_t i = 0; i < packViews.size(); ++i) {
        engine::GameObject* view = packViews[i];
        if (!view) continue;
        DrawCardPanel::PackItem item;
        item.position = view->Position();
        if (auto* reward = view->GetComponent<RewardItem>(); reward && reward->PropData.Id != 0) {
            item.propId = reward->PropData.Id;
        } else if (i < kinds.size()) {
            item.propId = kinds[i];
        }
        items.push_back(item);
    }
    // The reward pages are kept for later visits: the panel leaves with its packs.
    engine::Handle<engine::GameObject> madeHandle(made);
    panel->Init(
        [madeHandle, done] {
            if (engine::GameObject* shown = madeHandle.Get()) engine::Destroy(shown);
            if (done) done();
        },
        gainId);
    panel->PlayCardCollectAnim(items);
}

}  // namespace lexora
