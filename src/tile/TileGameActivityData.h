// One weekly tile activity the player took part in, stored as JSON under the keys "Id", "JoinTime",
// "EndTime", "isFinished", "isOpen" and "isGiftClear".
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace lexora {

struct TileGameActivityData {
    int id = 0;
    int64_t joinTime = 0;
    int64_t endTime = 0;
    bool isFinished = false;
    bool isOpen = false;
    bool isGiftClear = false;
    int Id() const { return id; }
    int64_t JoinTime() const { return joinTime; }
    int64_t EndTime() const { return endTime; }
};
void to_json(nlohmann::json& j, const TileGameActivityData& d);
void from_json(const nlohmann::json& j, TileGameActivityData& d);

}  // namespace lexora
