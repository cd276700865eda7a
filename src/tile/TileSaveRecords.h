// The records of the saved 2D tile board, as the level save stores them in JSON (keys in this order).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "tile/TileJson.h"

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
// Written and read by SerializeCacheBlocks and ParseCacheBlocks (tile/engine2d/TileLayoutAsset.h).

// One tile parked in the recall area: its column (0 to 4) and card; index is always written 0.
struct CacheWithdrawBlockData {
    int col = 0;
    int index = 0;
    int card = 0;
    bool operator==(const CacheWithdrawBlockData&) const = default;
};
template <class Json>
void to_json(Json& j, const CacheWithdrawBlockData& d) {
    j = Json{{"col", d.col}, {"index", d.index}, {"card", d.card}};
}
inline void from_json(const nlohmann::json& j, CacheWithdrawBlockData& d) {
    d.col = tilejson::WholeField(j, "col", 0);
    d.index = tilejson::WholeField(j, "index", 0);
    d.card = tilejson::WholeField(j, "card", 0);
}

struct FloorData {
    int floor = 0;
    int dataIndex = 0;
    int iconIndex = 0;
    bool operator==(const FloorData&) const = default;
};
template <class Json>
void to_json(Json& j, const FloorData& d) {
    j = Json{{"floor", d.floor}, {"dataIndex", d.dataIndex}, {"iconIndex", d.iconIndex}};
}
inline void from_json(const nlohmann::json& j, FloorData& d) {
    d.floor = tilejson::WholeField(j, "floor", 0);
    d.dataIndex = tilejson::WholeField(j, "dataIndex", 0);
    d.iconIndex = tilejson::WholeField(j, "iconIndex", 0);
}

// The tiles shown on one layer.
struct FloorInfo {
    int floor = 0;
    std::vector<FloorData> floorDatas;
    bool operator==(const FloorInfo&) const = default;
};
template <class Json>
void to_json(Json& j, const FloorInfo& d) {
    Json list = Json::array();
    for (const FloorData& f : d.floorDatas) list.push_back(Json(f));
    j = Json{{"floor", d.floor}, {"floorDatas", std::move(list)}};
}
inline void from_json(const nlohmann::json& j, FloorInfo& d) {
    d.floor = tilejson::WholeField(j, "floor", 0);
    d.floorDatas = j.value("floorDatas", std::vector<FloorData>{});
}

}  // namespace lexora
