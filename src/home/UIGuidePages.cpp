/*
 * Implements four tutorial pages as sets of page hooks. An opening hook stores the page's flag
 * through DataManager, so the flag is written even when the player leaves the tutorial at once.
 * The bonus-word page also listens to other pages and uses their events to hide and then close
 * itself, while the profile-name page passes control on to another page.
 */
#include "home/UIGuidePages.h"

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "data/archive/DataManager.h"
#include "engine/ui/Selectable.h"
#include "app/core/WireListener.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

void Report(const char* name) { ReportSink::Current().LogCustomEvent(name, {}); }

}  // namespace

// --- Bee ---------------------------------------------------------------------------------------------------------

void UIGuideBee::OnBeginOpen(bool) {
    // bound_ keeps the listener single: if this hook runs again on the same page object, a second
    // AddListener would make one click call Close twice.
    if (engine::Button* button = closeBtn.Get(); button && !bound_) {
        bound_ = true;
        button->onClick.AddListener(this, [this] { Close(); });
    }
    DataManager::Instance()->SetBool("GuideBee", true);
    Report("tutorial_bee_finish");
    // Sent after the flag is stored, so a listener that reads GuideBee while handling the event
    // already finds true.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshPropsActiveState>();
}

void UIGuideBee::OnBeginClose() { Report("tutorial_bee_finish"); }

// --- Bonus words -------------------------------------------------------------------------------------------------

void UIGuideExtraWord::OnOpened(bool) {
    DataManager::Instance()->SetBool("GuideExtra", false);
    Report("tutorial_bonus_show");
}

void UIGuideExtraWord::OnBeginClose() { Report("tutorial_bonus_finish"); }

void UIGuideExtraWord::RegisterEvents() {
    WireListener(true, EventKey::E_PageBeginOpen, this, &UIGuideExtraWord::OnPageBeginOpen);
    WireListener(true, EventKey::E_PageClosed, this, &UIGuideExtraWord::OnPageClosed);
}

// Must mirror RegisterEvents pair for pair, with the same key, object and method.
void UIGuideExtraWord::UnregisterEvents() {
    WireListener(false, EventKey::E_PageBeginOpen, this, &UIGuideExtraWord::OnPageBeginOpen);
    WireListener(false, EventKey::E_PageClosed, this, &UIGuideExtraWord::OnPageClosed);
}

void UIGuideExtraWord::OnPageBeginOpen(const std::string& name, PageBase*) {
    // Hides without Close(), so the tutorial stays open and OnPageClosed can still end it.
    if (name == kExtraWordPage) gameObject()->SetActive(false);
}

void UIGuideExtraWord::OnPageClosed(const std::string& name, PageBase*) {
    // The isOpen test keeps an event that comes after the tutorial has closed from calling Close
    // again.
    if (name == kExtraWordPage && isOpen) Close();
}

// --- Profile name ------------------------------------------------------------------------------------------------

void UIGuideInfoChangeName::OnAwake() {
    btn = UGUIUtility::FindComponent<engine::Button>(gameObject(), "Panel/NameBtn");
    if (engine::Button* button = btn.Get()) {
        button->onClick.AddListener(this, [this] {
            Close();
            PageManager::Instance()->OpenUI("UIProfile");
        });
    }
}

void UIGuideInfoChangeName::OnOpened(bool) { DataManager::Instance()->SetBool("GuideInfoChangeName", false); }

// --- Shop --------------------------------------------------------------------------------------------------------

void UIGuideShop::OnOpened(bool) {
    DataManager::Instance()->SetBool("GuideShopCanShow", false);
    Report("tutorial_shop_show");
}

void UIGuideShop::OnBeginClose() { Report("tutorial_shop_finish"); }

}  // namespace lexora
