/*
 * Serves settings by key from one JSON object that is read on first use and then kept in memory.
 * Each lookup takes the lock, has Values load the object if needed, and copies the result out
 * before the lock is released. Loading tries the path from Path first, then the packaged file, and
 * ends with an empty object if neither works. Reload drops the values, so the next lookup reads
 * the file again.
 */
#include "app/helpers/FixedSettings.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/core/ClassState.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/DebugTerminal.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"

namespace lexora {

namespace {

// The mutex guards both other fields. loaded means that a read was tried, not that it succeeded.
struct SettingsState {
    std::mutex mutex;
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

SettingsState& State() {
    // A local static is built on first call, so other static initialisers can use the settings
    // whatever order the source files are initialised in.
    static SettingsState state;
    return state;
}

// What was read is a cache of the file: a new start of the game reads it again.
const bool kSettingsListed = (Registrations::AddPlayReset(&FixedSettings::Reload), WatchStateBy("FixedSettings values", [] {
                                  // The comma operators run both registrations during static
                                  // initialisation and leave the constant true. This check holds
                                  // in the state Reload leaves behind, and takes the lock because
                                  // it reads shared state.
                                  SettingsState& s = State();
                                  std::lock_guard<std::mutex> lock(s.mutex);
                                  return !s.loaded;
                              }),
                              true);

// Why a settings file gave no values.
enum class Failure { None, Missing, NotAnObject, Unreadable };

// The settings file's JSON object; the failure, with the reason when the file cannot be read.
Failure ReadObject(const std::string& path, nlohmann::json* values, std::string* problem) {
    std::string text;
    if (!engine::ReadWholeFile(path, &text, problem)) {
        std::error_code ec;
        // A link to nothing does exist as a link, so it counts as unreadable rather than missing.
        const bool nothing = std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
        return nothing ? Failure::Missing : Failure::Unreadable;
    }
    // The false turns off exceptions: bad JSON gives a discarded value, which is tested next. An
    // array or a bare number parses but is refused as well.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        *problem = "it holds no JSON object";
        return Failure::NotAnObject;
    }
    *values = std::move(parsed);
    return Failure::None;
}

// The values, read on first use. A file named by the environment that cannot be read gives way to the
// packaged one; without either, every key reads as its caller's default. Said in one line, which the
// terminal shows as well. Called with the lock held.
const nlohmann::json& Values(SettingsState& s) {
    if (s.loaded) return s.values;
    // Set before the read, so that a failure is reported once and not retried for each key; only
    // Reload allows a new attempt.
    s.loaded = true;
    s.values = nlohmann::json::object();
    const std::string path = FixedSettings::Path();
    std::string problem;
    const Failure failure = ReadObject(path, &s.values, &problem);
    if (failure == Failure::None) return s.values;
    const std::string shown = engine::Debug::Escape(path);
    std::string line = failure == Failure::Missing       ? "Settings file not found: " + shown
                       : failure == Failure::NotAnObject ? "Settings file is not a JSON object: " + shown
                                                         : "Settings file cannot be read: " + shown + " (" + problem + ")";
    const std::string packaged = FixedSettings::PackagedPath();
    // The packaged file itself was the one that failed, so reading it again would gain nothing.
    if (packaged == path) {
        line += "; the built-in defaults are used";
    } else if (ReadObject(packaged, &s.values, &problem) == Failure::None) {
        line += "; the packaged settings " + engine::Debug::Escape(packaged) + " are used";
    } else {
        s.values = nlohmann::json::object();
        line += "; the packaged settings " + engine::Debug::Escape(packaged) + " cannot be read either (" + problem +
                "); the built-in defaults are used";
    }
    engine::LogErrorOnTerminal(line);
    return s.values;
}

// The pointer leads into s.values, so it may be used only while the caller holds the lock; Reload
// replaces the object.
const nlohmann::json* Find(SettingsState& s, std::string_view key) {
    const nlohmann::json& values = Values(s);
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

std::string FixedSettings::Path() {
    const char* env = std::getenv(EnvironmentVariable);
    // A variable that is set but empty counts as not set.
    if (env && *env) return env;
    return PackagedPath();
}

std::string FixedSettings::PackagedPath() {
    // Before an engine exists there is no assets folder to ask for, so the bare name is used,
    // relative to the working directory.
    if (!engine::Engine::HasCurrent()) return FileName;
    return engine::Application::AssetsPath() + "/" + FileName;
}

void FixedSettings::Reload() {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Both fields change under one lock, so no lookup can see the old flag with the emptied
    // object.
    s.loaded = false;
    s.values = nlohmann::json::object();
}

bool FixedSettings::Has(std::string_view key) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Looks at the key only: a null or a value of another type counts as present, although a typed
    // getter may still return its default for it.
    return Find(s, key) != nullptr;
}

std::string FixedSettings::GetString(std::string_view key, const std::string& defaultValue) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const nlohmann::json* v = Find(s, key);
    // Values are not converted: a number stored under the key gives the default, not its digits.
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

int FixedSettings::GetInt(std::string_view key, int defaultValue) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const nlohmann::json* v = Find(s, key);
    // Accepts only numbers written as integers; 3.0 is a floating-point value in JSON parsing here
    // and gives the default.
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

double FixedSettings::GetDouble(std::string_view key, double defaultValue) {
    SettingsState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const nlohmann::json* v = Find(s, key);
    // Accepts both kinds of number, so a stored 3 reads as 3.0.
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

}  // namespace lexora
