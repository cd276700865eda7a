#include "app/helpers/FixedSettings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/core/ClassState.h"
#include "app/core/Log.h"
#include "engine/Application.h"
#include "engine/Engine.h"

namespace lexora {

namespace {

struct SettingsState {
    std::mutex mutex;
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// What was read is a cache of the file: a new start of the game reads it again.
const bool kSettingsListed = (Registrations::AddPlayReset(&FixedSettings::Reload), WatchStateBy("FixedSettings values", [] {
                                  SettingsState& s = State();
                                  std::lock_guard<std::mutex> lock(s.mutex);
                                  return !s.loaded;
                              }),
                              true);

// The values, read on first use. Called with the lock held.
const nlohmann::json& Values(SettingsState& s) {
    if (s.loaded) return s.values;
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::string path = FixedSettings::Path();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Settings file not found: " + path);
        return s.values;
    }
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Settings file is not a JSON object: " + path);
        return s.values;
    }
    s.values = std::move(parsed);
    return s.values;
}

const nlohmann::json* Find(SettingsState& s, std::string_view key) {
    const nlohmann::json& values = Values(s);
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

std::string FixedSettings::Path() {
    const char* env = std::getenv(EnvironmentVariable);
    if (env && *env) return env;
    if (!engine::Engine::HasCurrent()) return FileName;
    return engine::Application::AssetsPath() + "/" + FileName;
}

void FixedSettings::Reload() {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.loaded = false;
    s.values = nlohmann::json::object();
}

bool FixedSettings::Has(std::string_view key) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return Find(s, key) != nullptr;
}

std::string FixedSettings::GetString(std::string_view key, const std::string& defaultValue) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const nlohmann::json* v = Find(s, key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

int FixedSettings::GetInt(std::string_view key, int defaultValue) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const nlohmann::json* v = Find(s, key);
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

double FixedSettings::GetDouble(std::string_view key, double defaultValue) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const nlohmann::json* v = Find(s, key);
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

}  // namespace lexora
