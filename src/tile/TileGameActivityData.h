// One weekly tile activity the player took part in, stored as JSON with these keys.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace lexora {

struct TileGameActivityData {
    int Id = 0;
    int64_t JoinTime = 0;
    int64_t EndTime = 0;
    bool isFinished = false;
    bool isOpen = false;
    bool isGiftClear = false;
};

inline void to_json(nlohmann::json& j, const TileGameActivityData& d) {
    j = {{"Id", d.Id},           {"JoinTime", d.JoinTime}, {"EndTime", d.EndTime},
         {"isFinished", d.isFinished}, {"isOpen", d.isOpen},     {"isGiftClear", d.isGiftClear}};
}

inline void from_json(const nlohmann::json& j, TileGameActivityData& d) {
    auto read = [&](const char* key, auto& out) {
        auto it = j.find(key);
        if (it != j.end() && !it->is_null()) it->get_to(out);
    };
    read("Id", d.Id);
    read("JoinTime", d.JoinTime);
    read("EndTime", d.EndTime);
    read("isFinished", d.isFinished);
    read("isOpen", d.isOpen);
    read("isGiftClear", d.isGiftClear);
}

}  // namespace lexora
