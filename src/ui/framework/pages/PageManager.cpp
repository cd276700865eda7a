#include "ui/framework/pages/PageManager.h"

#include "app/core/Log.h"

namespace lexora {

void PageManager::OpenUI(const std::string& name, std::any) {
    Log::Error("PageManager.OpenUI: the page " + name + " is not available");
}

}  // namespace lexora
