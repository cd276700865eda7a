// The definitions of UPlayerPrefs::SetObject and UPlayerPrefs::GetObject, apart from UPlayerPrefs.h so
// that only the units storing objects compile the JSON library.
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"

namespace lexora {

template <class M>
void UPlayerPrefs::SetObject(const std::string& key, const M* obj) {
    if (key.empty()) return;
    if (!obj) {
        SetString(key, "");
        return;
    }
    nlohmann::ordered_json j = *obj;
    SetString(key, j.dump());
}

template <class M>
M UPlayerPrefs::GetObject(const std::string& key, M defVal) {
    std::string text = GetString(key, "");
    if (text.empty()) return defVal;
    try {
        auto j = nlohmann::ordered_json::parse(text);
        if (j.is_null()) return defVal;
        return j.template get<M>();
    } catch (const std::exception& e) {
        engine::Debug::LogError("UPlayerPrefs.GetObject: the value of " + key + " is not valid JSON of its record: " + e.what());
        return defVal;
    }
}

}  // namespace lexora
