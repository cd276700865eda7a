// The game server's JSON encoding of records. A record lists its fields once, in a member template
// Visit(v) that calls v("name", member) for every field, its base's fields first; the field names are
// the JSON keys. Writing gives one compact object with every field: a text field (Text) that is unset
// is null, a map with int keys has the decimal texts as keys, lists are arrays, records are objects.
// Reading ignores unknown keys, and a missing key, a null or a value of another kind leaves the field
// as it was (0, false, unset, empty).
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace lexora {

// A text field of a record: JSON null when unset.
using Text = std::optional<std::string>;

namespace messagejson {

template <class T>
nlohmann::json Encode(const T& value);
template <class T>
void Decode(const nlohmann::json& j, T& value);

struct Writer {
    nlohmann::json& out;
    template <class T>
    void operator()(const char* name, const T& value) {
        out[name] = Encode(value);
    }
};

struct Reader {
    const nlohmann::json& in;
    template <class T>
    void operator()(const char* name, T& value) {
        auto it = in.find(name);
        if (it != in.end()) Decode(*it, value);
    }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsIntMap : std::false_type {};
template <class T>
struct IsIntMap<std::map<int32_t, T>> : std::true_type {};

template <class T>
nlohmann::json Encode(const T& value) {
    if constexpr (std::is_same_v<T, Text>) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::json(value);
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& item : value) a.push_back(Encode(item));
        return a;
    } else if constexpr (IsIntMap<T>::value) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [key, item] : value) o[std::to_string(key)] = Encode(item);
        return o;
    } else {
        nlohmann::json o = nlohmann::json::object();
        Writer writer{o};
        const_cast<T&>(value).Visit(writer);
        return o;
    }
}

template <class T>
void Decode(const nlohmann::json& j, T& value) {
    if constexpr (std::is_same_v<T, Text>) {
        if (j.is_string()) value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) value = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) value = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) value = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        value.clear();
        for (const auto& item : j) {
            typename T::value_type v{};
            Decode(item, v);
            value.push_back(std::move(v));
        }
    } else if constexpr (IsIntMap<T>::value) {
        if (!j.is_object()) return;
        for (const auto& [key, item] : j.items()) {
            try {
                size_t used = 0;
                int32_t k = std::stoi(key, &used);
                if (used != key.size()) continue;
                typename T::mapped_type v{};
                Decode(item, v);
                value[k] = std::move(v);
            } catch (const std::exception&) {
            }
        }
    } else {
        if (!j.is_object()) return;
        Reader reader{j};
        value.Visit(reader);
    }
}

}  // namespace messagejson

// The record as compact JSON text.
template <class T>
std::string ToJson(const T& record) {
    return messagejson::Encode(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The record read from a JSON object; none when the text is not a JSON object.
template <class T>
std::optional<T> FromJson(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    T record{};
    messagejson::Decode(j, record);
    return record;
}

}  // namespace lexora
