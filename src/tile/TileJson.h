// Whole numbers of the tile activity's stored JSON records (the level save's lists, the weekly
// activities, the advert-watch record). A missing or null field gives the fallback; a value that is not
// a whole number within the field's range throws nlohmann's type error, as a value of the wrong type
// does, so the reader refuses the record instead of converting a number it cannot hold.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace lexora::tilejson {

template <class T, class Json>
T WholeNumber(const Json& v) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    if (v.is_number_unsigned()) {
        const uint64_t u = v.template get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
    } else if (v.is_number_integer()) {
        const int64_t s = v.template get<int64_t>();
        if (s >= std::numeric_limits<T>::min() && s <= std::numeric_limits<T>::max()) return static_cast<T>(s);
    }
    throw nlohmann::json::type_error::create(302, "not a whole number in range", &v);
}

template <class T, class Json>
T WholeField(const Json& j, const char* key, T fallback) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(306, "a record is not an object", &j);
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return WholeNumber<T>(*it);
}

}  // namespace lexora::tilejson
