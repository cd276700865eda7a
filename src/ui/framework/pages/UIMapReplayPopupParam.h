// The parameter of the pop-up "UITileMapReplayPopup": the finished tile level offered again and its
// price, given by the tile activity's level map.
#pragma once

#include <nlohmann/json.hpp>

namespace lexora {

struct UIMapReplayPopupParam {
    static constexpr const char* kPageName = "UITileMapReplayPopup";
    int levelIndex = 0;  // 1-based
    int cost = 0;        // coins
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(UIMapReplayPopupParam, levelIndex, cost)
};

}  // namespace lexora
