// A text filled from a themed-text row and coloured for the current theme (the profile feature's
// ThemeText). The toast panel fills its title and content through this base type.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace lexora {

class ThemedText : public engine::Component {
public:
    // The row's text, formatted with the parameters when there are any.
    virtual void UpdateText(int InId, const std::vector<std::string>& InParams) = 0;
};

}  // namespace lexora
