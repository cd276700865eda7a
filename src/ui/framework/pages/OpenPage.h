// The open page of a class, for the automation driver's commands and the tests.
#pragma once

#include "ui/framework/pages/PageManager.h"

namespace lexora {

// The page of that class among the active ones, also while it closes; null without one.
template <class P>
P* ActivePageOf() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* found = dynamic_cast<P*>(page.Get())) return found;
    }
    return nullptr;
}

// The open page of that class, if any.
template <class P>
P* OpenPageOf() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* found = dynamic_cast<P*>(page.Get()); found && found->isOpen) return found;
    }
    return nullptr;
}

}  // namespace lexora
