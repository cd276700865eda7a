// The parameter record of the home page "UIHomePage" and the deep-link values it handles.
#pragma once

#include <optional>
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

enum class DeepLinkValueString {
    NONE = 0,
    tile_event_page = 1,
    jam_lexora_event_page = 5,
    bingo_event_page = 6,
    tournament_event_page = 7,
};

// The member a deep-link value names, by its name or its number; none for any other text.
std::optional<DeepLinkValueString> ParseDeepLinkValue(const std::string& value);

}  // namespace lexora
