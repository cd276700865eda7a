// Text lookup by numeric text id in the language table; level names from the level configuration.
// Unknown ids give "" and log nothing.
#pragma once

#include <string>

#include "app/core/Singleton.h"

namespace lexora {

class LocalLanguage : public Singleton<LocalLanguage> {
public:
    // The text with that id, its stored escapes backslash-r and backslash-n turned into a carriage
    // return and a line feed (other backslashes stay).
    std::string Item(int id) const;
    std::string operator[](int id) const { return Item(id); }
    std::string GetLevelName(int pLevelID) const;
};

}  // namespace lexora
