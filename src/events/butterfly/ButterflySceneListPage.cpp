/*
 * Shows the butterfly scenes in a recycled list inside the info page. Each opening stores the
 * ordered scene ids and hands the page itself to the list widget as context. A row takes the page
 * back out of that context, asks it for the scene at its index and passes the result to its
 * ButterFlySceneItem. Scenes are looked up by id at the moment of use.
 */
#include "events/butterfly/ButterflySceneListPage.h"

#include <any>

#include "events/butterfly/ButterflySceneList.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "ui/framework/widgets/ScrollMovePro.h"

namespace lexora {

namespace {
ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }
}  // namespace

bool ButterflySubtubData::ActivityIsRuning() { return Scenes().IsActivityRunning(); }

bool ButterflySubtubData::ActivityHasCollected() { return Scenes().IsAlreadyHatched(); }

// --- The sub-page ------------------------------------------------------------------------------------------

void ButterflySceneListPage::OnAwake() {
    // The list widget hides its row template itself; the rows are made at the first opening.
}

void ButterflySceneListPage::OnBeginOpen(bool pIsBack) {
    InfoPageBase::OnBeginOpen(pIsBack);
    // The ids are collected again at each opening, so a change of running scene since the last one
    // moves the rows.
    butterflyScenes.clear();
    for (const ButterflyScene* scene : UIButterFlySceneList::Ordered()) butterflyScenes.push_back(scene->Id);
    ScrollMovePro* list = scrollRect.Get();
    if (!list) return;
    // From the top; with no scene left the rows made before are re-labelled, which hides them.
    if (butterflyScenes.empty()) {
        list->Reset(0, 0);
    } else {
        // The context must hold exactly a ButterflySceneListPage pointer, because the row's
        // any_cast matches the stored type and not a base class.
        list->Init(totalNumber(), {}, 0, {}, std::any(this));
    }
}

ButterflyScene* ButterflySceneListPage::SceneAt(int index) const {
    if (index < 0 || index >= totalNumber()) return nullptr;
    return Scenes().GetScene(butterflyScenes[static_cast<size_t>(index)]);
}

std::vector<ButterFlySceneItem*> ButterflySceneListPage::Items() const {
    std::vector<ButterFlySceneItem*> items;
    if (const ScrollMovePro* list = scrollRect.Get()) {
        for (const auto& row : list->Items()) {
            // Rows of another type, rows without an item and hidden recycled rows are passed over.
            auto* r = dynamic_cast<ButterflySceneListRow*>(row.Get());
            if (r && r->item && r->gameObject()->ActiveSelf()) items.push_back(r->item.Get());
        }
    }
    return items;
}

// --- A row -------------------------------------------------------------------------------------------------

ButterflySceneListPage* ButterflySceneListRow::Page() const {
    // The pointer form of any_cast yields null for an empty or different context instead of
    // throwing.
    auto* const* page = std::any_cast<ButterflySceneListPage*>(&context);
    return page ? *page : nullptr;
}

void ButterflySceneListRow::Init(int Id, std::any pContext) {
    // The base call comes first because Page() reads the stored context.
    ScrollMoveItem::Init(Id, std::move(pContext));
    ButterflySceneListPage* page = Page();
    if (ButterFlySceneItem* view = item.Get(); view && page) view->Init(page->SceneAt(Id), Id);
}

void ButterflySceneListRow::ItemUpdate(int Id) {
    M_Id = Id;
    ButterflySceneListPage* page = Page();
    ButterflyScene* scene = page ? page->SceneAt(Id) : nullptr;
    // A recycled row can be given an index without a scene; it is hidden then and shown again when
    // a later index has one.
    gameObject()->SetActive(scene != nullptr);
    // RefreshState is enough here, since Init has already attached the tap and hatch listeners.
    if (ButterFlySceneItem* view = item.Get(); view && scene) view->RefreshState(scene, Id);
}

}  // namespace lexora
