// Turns a page name into a live page object, from the page's row of UISystemConfig.
#pragma once

#include <memory>
#include <string>

#include "ui/framework/pages/UISystemConfig.h"

namespace engine {
class GameObject;
}

namespace lexora {

class PageBase;

class PageFactory {
public:
    // The row named pageName of the static configuration database, read anew on every call; null when
    // there is none (a query error is logged by the database layer).
    std::shared_ptr<UISystemConfig> GetPageConfig(const std::string& pageName) const;
    // The page has its row, so it can be opened: buttons that would open a page the game does not have
    // stay hidden.
    static bool HasPage(const std::string& pageName);
    // A new page, initialised but not opened, under the hidden root; null when the row, the template or
    // the template's page component is missing (each logged).
    PageBase* CreatePage(const std::string& pageName, engine::GameObject* hiddenRoot) const;
};

}  // namespace lexora
