/*
 * Ties the shop button to the tile activity: Awake wraps the hub's enter hook so that the button
 * shines on entry, and listens for the activity's closing to update whether it can be tapped.
 * OnDestroy takes both back. Several entries can be chained through the hook, and g_enterOwner
 * tells which one wrapped it last.
 */
#include "tile/shop/UITileShopEntry.h"

#include "app/core/ClassState.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "framework/activities/ActivityManager.h"
#include "tile/TileGameManager.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/shop/UITilePropShop.h"
#include "ui/framework/pages/PageManager.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

// The entry whose shine the hub's enter hook runs last (each entry hands it back when it goes).
UITileShopEntry* g_enterOwner = nullptr;
// Handed back by the entry's OnDestroy; a restart forgets an entry that never got there.
const bool kEnterOwnerListed = (Registrations::AddPlayReset([] { g_enterOwner = nullptr; }),
                                WatchState("UITileShopEntry.cpp g_enterOwner", g_enterOwner), true);

}  // namespace

void UITileShopEntry::Awake() {
    if (engine::Button* b = entry.Get()) b->onClick.AddListener(this, [this] { OnClick(); });
    if (TileGameManager* hub = TileGameManager::CurrentInstance()) {
        previousEnter_ = hub->EnterTileUI;
        engine::Handle<UITileShopEntry> self(this);
        // The earlier hook runs first, then the shine. The wrapper holds its own copy of the
        // earlier hook, so it still passes the call on when this entry is gone but a later entry's
        // wrapper calls it.
        hub->EnterTileUI = [self, previous = previousEnter_] {
            if (previous) previous();
            if (self) self->Animation();
        };
        g_enterOwner = this;
    }
    if (ActivityManager* scheduler = ActivityManager::CurrentInstance()) {
        scheduler->AddCloseActivityEvents(ActivityName::TileGame, ActivityManager::CloseListener(this, &UITileShopEntry::CloseActivity));
    }
    // Lets OnDestroy undo the joining once, and do nothing for an entry whose Awake never ran.
    joined_ = true;
}

void UITileShopEntry::OnDestroy() {
    if (!joined_) return;
    joined_ = false;
    // Only the last entry to wrap may put the old hook back. If A joins, then B, and A goes first,
    // restoring A's saved hook would cut off B's shine.
    if (TileGameManager* hub = TileGameManager::CurrentInstance(); hub && g_enterOwner == this) hub->EnterTileUI = previousEnter_;
    if (g_enterOwner == this) g_enterOwner = nullptr;
    if (ActivityManager* scheduler = ActivityManager::CurrentInstance()) {
        scheduler->RemoveCloseActivityEvents(ActivityName::TileGame, ActivityManager::CloseListener(this, &UITileShopEntry::CloseActivity));
    }
}

void UITileShopEntry::CloseActivity(int) { CheckEntryState(); }

void UITileShopEntry::CheckEntryState() {
    engine::Button* b = entry.Get();
    if (!b) return;
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // Without a hub the button depends on the page name alone.
    b->SetInteractable((hub && hub->CanShowEntrance()) || PageManager::Instance()->GetCurrentUIName() == "UITileGameMain");
}

void UITileShopEntry::Animation() {
    if (engine::Animator* a = ani.Get()) a->SetTrigger("SaoGuang");
}

void UITileShopEntry::OnClick() {
    PageManager* pages = PageManager::Instance();
    // The cast gives null for another kind of page, or for none, and the tap then goes on. The
    // return comes before the trigger, so a refused tap plays no animation either.
    if (auto* play = dynamic_cast<UITileGame*>(pages->GetCurrentFullPage()); play && play->IsUsingProp()) return;
    if (engine::Animator* a = ani.Get()) a->SetTrigger("Tan");
    const TileGameManager* hub = TileGameManager::CurrentInstance();
    // Without a hub the ordinary shop page is opened.
    pages->OpenUI(hub && IsPlayMode(hub->PlayMode(), TilePlayMode::Tile3D) ? "UITilePropShop_3D" : UITilePropShop::kPageName);
}

}  // namespace lexora
