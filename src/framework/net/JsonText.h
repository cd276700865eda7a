// A record's JSON text written straight out, without building the JSON tree first: the same text as
// ToJson (MessageJson.h) gives, several times faster, for records stored often (the weekly contest's
// room at every won level).
#pragma once

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/net/MessageJson.h"

namespace lexora {

namespace messagejson {

// Objects list their keys in the tree's order (sorted, the last of equal names kept); texts of plain
// printable ASCII are copied, any other text is escaped by the JSON library itself.
inline void AppendText(std::string& out, std::string_view text) {
    bool plain = true;
    for (unsigned char ch : text) {
        if (ch < 0x20 || ch >= 0x7F || ch == '"' || ch == '\\') {
            plain = false;
            break;
        }
    }
    if (!plain) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

template <class T>
void EncodeTo(std::string& out, const T& value);

// A record's fields in the order the tree lists them: sorted by name, the last of equal names kept.
struct NameCollector {
    std::vector<std::string> names;
    template <class F>
    void operator()(const char* name, const F&) {
        names.emplace_back(name);
    }
};

template <class T>
const std::vector<int>& FieldOrder() {
    static const std::vector<int> order = [] {
        NameCollector names;
        T probe{};
        probe.Visit(names);
        std::vector<int> all(names.names.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        std::stable_sort(all.begin(), all.end(), [&](int a, int b) { return names.names[static_cast<size_t>(a)] < names.names[static_cast<size_t>(b)]; });
        std::vector<int> kept;
        for (size_t i = 0; i < all.size(); ++i) {
            if (i + 1 < all.size() && names.names[static_cast<size_t>(all[i + 1])] == names.names[static_cast<size_t>(all[i])]) continue;
            kept.push_back(all[i]);
        }
        return kept;
    }();
    return order;
}

// Writes the one field with the wanted position in the record's Visit order.
struct FieldPicker {
    std::string& out;
    int want;
    int at = 0;
    template <class F>
    void operator()(const char* name, const F& value) {
        if (at++ != want) return;
        AppendText(out, name);
        out += ':';
        EncodeTo(out, value);
    }
};

inline void AppendObject(std::string& out, std::vector<std::pair<std::string, std::string>>& fields) {
    std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '{';
    bool first = true;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i + 1 < fields.size() && fields[i + 1].first == fields[i].first) continue;  // a later one replaces it
        if (!first) out += ',';
        first = false;
        AppendText(out, fields[i].first);
        out += ':';
        out += fields[i].second;
    }
    out += '}';
}

template <class T>
void EncodeTo(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, Text>) {
        if (value) {
            AppendText(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        char digits[24];
        const auto end = std::is_signed_v<T> ? std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr
                                             : std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(value)).ptr;
        out.append(digits, end);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendText(out, value);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            EncodeTo(out, item);
        }
        out += ']';
    } else if constexpr (IsIntMap<T>::value) {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& [key, item] : value) {
            std::string encoded;
            EncodeTo(encoded, item);
            fields.emplace_back(std::to_string(key), std::move(encoded));
        }
        AppendObject(out, fields);
    } else {
        out += '{';
        bool first = true;
        for (int field : FieldOrder<T>()) {
            if (!first) out += ',';
            first = false;
            FieldPicker picker{out, field};
            const_cast<T&>(value).Visit(picker);
        }
        out += '}';
    }
}

}  // namespace messagejson

// The record as compact JSON text, as ToJson writes it.
template <class T>
std::string ToJsonText(const T& record) {
    std::string out;
    messagejson::EncodeTo(out, record);
    return out;
}

}  // namespace lexora
