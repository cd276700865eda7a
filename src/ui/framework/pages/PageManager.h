// The page stack (placeholder until the page framework lands): opening a page that does not exist
// logs an error and leaves everything as it was.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/MonoSingleton.h"

namespace lexora {

class PageBase;

class PageManager : public MonoSingleton<PageManager> {
public:
    void Init() { initialized = true; }
    void OpenUI(const std::string& name, std::any parameter = {});
    // The current page's name; "" when there is none.
    std::string GetCurrentUIName() const { return currentUIName; }
    // Adds or removes a listener of E_PageClosed (page name, page) on the event bus.
    static void RegisterUiClosedEvent(const Callback<std::string, PageBase*>& callback);
    static void UnRegisterUiClosedEvent(const Callback<std::string, PageBase*>& callback);
    bool initialized = false;
    std::string currentUIName;
    // Pages asked for with their parameters, oldest first (while no page can be opened).
    std::vector<std::pair<std::string, std::any>> requested;
};

}  // namespace lexora
