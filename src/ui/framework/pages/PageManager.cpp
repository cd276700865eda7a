#include "ui/framework/pages/PageManager.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"

namespace lexora {

void PageManager::OpenUI(const std::string& name, std::any parameter) {
    requested.emplace_back(name, std::move(parameter));
    Log::Error("PageManager.OpenUI: the page " + name + " is not available");
}

void PageManager::RegisterUiClosedEvent(const Callback<std::string, PageBase*>& callback) {
    EventDispatcher::AddEventListener(EventKey::E_PageClosed, callback);
}

void PageManager::UnRegisterUiClosedEvent(const Callback<std::string, PageBase*>& callback) {
    EventDispatcher::RemoveEventListener(EventKey::E_PageClosed, callback);
}

}  // namespace lexora
