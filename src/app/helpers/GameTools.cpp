#include "app/helpers/GameTools.h"

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "engine/Application.h"
#include "engine/StringFormat.h"
#include "platform/NetworkInterfaces.h"

namespace lexora {

namespace {

std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ToJsonObject(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : pairs) {
        if (!first) out += ",";
        out += JsonString(key) + ":" + JsonString(value);
        first = false;
    }
    return out + "}";
}

}  // namespace

std::string GameTools::Version() { return "version_android_" + engine::Application::Version(); }

std::string GameTools::LevelType() {
    int level = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    return level > 100000 ? "daily" : "normal";
}

std::string GameTools::dic2json(const std::vector<std::pair<std::string, std::string>>& dictionary) {
    return ToJsonObject(dictionary);
}


std::string GameTools::GetMacAddress() {
    for (const platform::NetworkInterface& i : platform::NetworkInterfaces::List()) {
        if (i.description == "en0") return i.physicalAddress;
        if (!i.physicalAddress.empty()) return i.physicalAddress;
    }
    return "";
}

std::string GameTools::FormatLeftTime(engine::TimeSpan ts) {
    if (ts.Days() >= 1) return engine::StringFormat::Format("{0}d {1}h", ts.Days(), ts.Hours());
    int seconds = ts.Seconds() < 0 ? 0 : ts.Seconds();
    return engine::StringFormat::Format("{0:D2}:{1:D2}:{2:D2}", ts.Hours(), ts.Minutes(), seconds);
}

}  // namespace lexora
