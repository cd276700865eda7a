/*
 * Feeds the info page's portrait tab: the tab data answers from the word-game manager, and the
 * sub-page shows an album built once on awake and refreshed on every opening. While open, the page
 * also refreshes on the portrait state event, which it stops hearing when it closes.
 */
#include "events/portrait/PortraitInfoTab.h"

#include <memory>

#include "app/core/EventDispatcher.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitShowPages.h"
#include "events/portrait/PortraitViews.h"

namespace lexora {

bool PortraitSubtubData::ActivityIsRuning() { return PortraitManager::Instance()->IsOpen(); }

bool PortraitSubtubData::ActivityHasCollected() { return PortraitManager::Instance()->CheckExistAnyChip(); }

void PortraitPage::OnAwake() {
    album_.Build(groupCase.Get(), {.withShowPageOnlyCase = false, .currentFirst = false, .tileCasesAsMiniGame = true});
}

void PortraitPage::OnBeginOpen(bool pIsBack) {
    InfoPageBase::OnBeginOpen(pIsBack);
    // The flag keeps a single registration even if the page begins to open again before it was
    // closed.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_PortraitItemStateChange, this, &PortraitPage::Refresh);
        listening_ = true;
    }
    // Changes made while the page was closed were not heard, so the album is brought up to date
    // here.
    Refresh();
    if (UIPortraitShowModule* m = module.Get()) m->InitData(static_cast<int>(PortraitEnterType::normal));
    if (UIPortraitShowModule* m = miniGameModule.Get()) m->InitData(static_cast<int>(PortraitEnterType::mini_Game));
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
}

void PortraitPage::Refresh() { album_.Refresh(); }

void PortraitPage::OnClosed() {
    // Removal mirrors the registration and happens only if one was made.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_PortraitItemStateChange, this, &PortraitPage::Refresh);
        listening_ = false;
    }
    InfoPageBase::OnClosed();
}

void RegisterPortraitInfoTab() {
    engine::ComponentRegistry::Instance()
        .Register<PortraitPage>("PortraitPage");
    // The factory builds the tab data from its configuration row under the function id, separately
    // from the page component registered above.
    InfoPageFactory::Register(PortraitSubtubData::kFunctionId, [](std::shared_ptr<const InfoSubtubConfig> row) -> std::unique_ptr<InfoSubtubDataBase> {
        return std::make_unique<PortraitSubtubData>(std::move(row));
    });
}

}  // namespace lexora
