/*
 * Builds the event's entrance under a host node and keeps it in step with the event manager and
 * the archive. On() attaches the component once and runs Build(), which stores handles to the
 * view's nodes and hooks up the tap. Refresh() then redraws from the current state, so it must be
 * called again whenever the event, the rewards or the chances change.
 */
#include "events/luckyclimb/MtLuckEventEntry.h"

#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EntranceHost.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

using M = MtLuckEventManager;

template <class T>
engine::Handle<T> Find(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

engine::Handle<engine::GameObject> Node(engine::GameObject* root, const char* path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

}  // namespace

// Later calls return the component already on the host, so Build() and its click listener run once
// per host.
MtLuckEventEntry* MtLuckEventEntry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entry = host->GetComponent<MtLuckEventEntry>()) return entry;
    auto* entry = host->AddComponent<MtLuckEventEntry>();
    entry->Build();
    return entry;
}

void MtLuckEventEntry::Build() {
    const EntranceHostParts parts = AdoptEntranceHost(gameObject(), kTemplate, kViewName);
    engine::GameObject* view = parts.view;
    engine::Button* b = parts.button;
    button = b;
    b->onClick.AddListener(this, [this] { OnClick(); });
    uiCountDown = Find<UICountDown>(view, "CountDown");
    icon = Find<engine::Image>(view, "Icon");
    redDot = Node(view, "RedDot");
    adIcon = Node(view, "AdIcon");
    noInternetObj = Node(view, "NoInternet");
}

void MtLuckEventEntry::OnClick() {
    M& m = *M::Instance();
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    bool started = false;
    // The check comes first because it drops finished or damaged climbs, while the load throws on
    // text that does not parse.
    if (m.CheckHasGameStateCache()) {
        try {
            started = m.LoadGameStateCache().isStart;
        } catch (const std::exception&) {
            started = false;
        }
    }
    pages->OpenUI(started ? "UIMtLuckEventInterrupt" : "UIMtLuckEventStart");
}

// Both network branches set the same marks, since the view keeps what an earlier call left on it.
void MtLuckEventEntry::Refresh() {
    M& m = *M::Instance();
    if (!m.IsOpening()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (CommonMethod::CheckNetWorkAvailableAndPopTips()) {
        SetShown(noInternetObj.Get(), false);
        if (UICountDown* c = uiCountDown.Get()) c->Show(m.EndTime(), nullptr, false, "");
        if (engine::Image* i = icon.Get()) i->LoadSprite(sprites[m.HasUnclaimedRewards() ? 1 : 0]);
        DataManager& archive = *DataManager::Instance();
        const bool free = archive.GetBool(M::kHasFreeChance, false);
        SetShown(redDot.Get(), free);
        // The red dot wins: with both chances waiting, the advert mark stays hidden.
        SetShown(adIcon.Get(), !free && archive.GetBool(M::kHasAdFreeChance, false));
    } else {
        SetShown(redDot.Get(), false);
        SetShown(adIcon.Get(), false);
        if (UICountDown* c = uiCountDown.Get()) c->CodeSetEndTimeText("OFFLINE");
        SetShown(noInternetObj.Get(), true);
    }
}

}  // namespace lexora
