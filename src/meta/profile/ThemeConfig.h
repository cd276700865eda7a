// A configuration row of a level theme.
#pragma once

#include <string>

namespace lexora {

class ThemeConfig {
public:
    int Id = 0;
    std::string MapIcon;
    int unlockLevel = 0;
};

}  // namespace lexora
