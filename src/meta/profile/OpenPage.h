// The open page of a class among the page manager's active pages (the driver's state lines read them).
#pragma once

#include "ui/framework/pages/PageManager.h"

namespace lexora {

template <class P>
P* OpenPage() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* found = dynamic_cast<P*>(page.Get()); found && found->isOpen) return found;
    }
    return nullptr;
}

}  // namespace lexora
