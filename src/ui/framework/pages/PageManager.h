// The page stack (placeholder until the page framework lands): opening a page that does not exist
// logs an error and leaves everything as it was.
#pragma once

#include <any>
#include <string>

#include "app/core/MonoSingleton.h"

namespace lexora {

class PageManager : public MonoSingleton<PageManager> {
public:
    void Init() { initialized = true; }
    void OpenUI(const std::string& name, std::any parameter = {});
    bool initialized = false;
};

}  // namespace lexora
