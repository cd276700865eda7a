// The parameter record of the home page "UIHomePage".
#pragma once

#include <string>

namespace lexora {

class UIHomePageParams {
public:
    UIHomePageParams() = default;
    explicit UIHomePageParams(std::string deepLinkValue) : deepLinkValue(std::move(deepLinkValue)) {}
    std::string deepLinkValue;
};

}  // namespace lexora
