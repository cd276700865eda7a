// The parameter record of the home page "UIHomePage".
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lexora {

class UIHomePageParams {
public:
    UIHomePageParams() = default;
    explicit UIHomePageParams(std::string deepLinkValue) : deepLinkValue(std::move(deepLinkValue)) {}
    std::string deepLinkValue;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE(UIHomePageParams, deepLinkValue)
};

}  // namespace lexora
