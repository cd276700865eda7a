// The records of the saved 2D tile board, as the level save stores them in JSON (keys in this order).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace lexora {

// One tile still on the board.
struct CacheBlockData {
    int card = 0;     // card kind
    int floor = 0;    // layer
    int index = 0;    // position index in the layout
    int posId = 0;    // cell id
    bool isLook = false;
    float y = 0;
    bool isPropShow = false;
    bool operator==(const CacheBlockData&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CacheBlockData, card, floor, index, posId, isLook, y, isPropShow)

// One tile parked in the recall area: its column (0 to 4) and card; index is always written 0.
struct CacheWithdrawBlockData {
    int col = 0;
    int index = 0;
    int card = 0;
    bool operator==(const CacheWithdrawBlockData&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CacheWithdrawBlockData, col, index, card)

struct FloorData {
    int floor = 0;
    int dataIndex = 0;
    int iconIndex = 0;
    bool operator==(const FloorData&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FloorData, floor, dataIndex, iconIndex)

// The tiles shown on one layer.
struct FloorInfo {
    int floor = 0;
    std::vector<FloorData> floorDatas;
    bool operator==(const FloorInfo&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FloorInfo, floor, floorDatas)

}  // namespace lexora
