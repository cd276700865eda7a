/*
 * Builds the event's entrance on a host node and keeps it in step with the event. On attaches the
 * component once and has Build create the view, the button and the handles; Refresh then shows or
 * hides the host and updates the mark and the countdown. A press opens the main page.
 */
#include "events/cards/CollectionEventEntry.h"

#include "app/resources/ResourcesManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"
#include "events/cards/UICollectionEventMain.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

// Safe to call repeatedly: a host that already has the component gets it back without a second
// Build, which would add another click listener.
CollectionEventEntry* CollectionEventEntry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entry = host->GetComponent<CollectionEventEntry>()) return entry;
    auto* entry = host->AddComponent<CollectionEventEntry>();
    entry->Build();
    return entry;
}

void CollectionEventEntry::Build() {
    engine::GameObject* host = gameObject();
    // A view already under the host is reused; a new one is given the name this search looks for.
    engine::GameObject* view = host->FindChild(kViewName);
    if (!view) {
        view = ResourcesManager::Instance()->Instantiate(kTemplate, host, false);
        if (view) view->SetName(kViewName);
    }
    // The host's placeholder look gives way to the entrance's.
    if (engine::GameObject* label = host->FindChild("Label")) label->SetActive(false);
    if (auto* image = host->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    auto* b = host->GetComponent<engine::Button>();
    if (!b) b = host->AddComponent<engine::Button>();
    button = b;
    b->onClick.AddListener(this, [this] { OnClickEntry(); });
    // If the template gave no view, or it lacks one of these nodes, the handle stays empty and
    // Refresh leaves that part out.
    engine::GameObject* countDown = view ? view->FindChild("CountDown") : nullptr;
    uiCountDown = engine::Handle<UICountDown>(countDown ? countDown->GetComponent<UICountDown>() : nullptr);
    tips = engine::Handle<engine::GameObject>(view ? view->FindChild("Tips") : nullptr);
}

void CollectionEventEntry::Refresh() {
    CollectionEventManager& event = *CollectionEventManager::Instance();
    if (!event.IsOpening()) {
        // This switches off the host node itself, so it takes another Refresh call from outside,
        // once the event is open, to bring the entrance back.
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (engine::GameObject* t = tips.Get()) t->SetActive(CardCollectionManager::Instance()->HaveNewCard());
    if (UICountDown* c = uiCountDown.Get()) {
        c->gameObject()->SetActive(true);
        c->Show(event.EndTime(), nullptr, false, "");
    }
}

void CollectionEventEntry::OnClickEntry() {
    if (PageManager* pages = PageManager::CurrentInstance()) {
        pages->OpenUI(UICollectionEventMain::kPageName, UICollectionEventMainParam{CollectionEventOpenType::Normal});
    }
}

}  // namespace lexora
