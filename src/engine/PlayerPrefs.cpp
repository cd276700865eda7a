#include "engine/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <limits>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

// The value of one stored entry, or the reason it cannot be taken as it stands.
std::variant<PlayerPrefsStore::Value, std::string> ReadEntry(const json& entry) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return std::string("not a [type, value] pair");
    const std::string type = entry[0];
    const json& v = entry[1];
    if (type == "i") {
        if (!v.is_number_integer()) return std::string("an int entry without a whole number");
        // A number outside 32 bits would be cut silently by the conversion.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(INT32_MAX)
                                   : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)) {
            return "the int " + v.dump() + " is outside 32 bits";
        }
        return PlayerPrefsStore::Value(static_cast<int32_t>(v.get<int64_t>()));
    }
    if (type == "f") {
        if (!v.is_number()) return "a float entry holding " + v.dump();
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return "the float " + v.dump() + " is out of range";
        return PlayerPrefsStore::Value(static_cast<float>(d));
    }
    if (type == "s") {
        if (!v.is_string()) return std::string("a string entry without a text");
        return PlayerPrefsStore::Value(v.get<std::string>());
    }
    return "the unknown type \"" + type + "\"";
}

// Whether the file can hold the text as it is: JSON texts are UTF-8, and a text that is not would make
// every later save of the store fail.
bool Writable(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

bool Refused(const std::string& key, const std::string* value) {
    if (Writable(key) && (!value || Writable(*value))) return false;
    Debug::LogError("PlayerPrefs: the " + std::string(Writable(key) ? "text" : "key") + " for \"" + Debug::Escape(key) +
                    "\" is not UTF-8 and is not stored");
    return true;
}

}  // namespace

PlayerPrefsStore::PlayerPrefsStore(std::string path) : path_(std::move(path)) { Load(); }

void PlayerPrefsStore::Load() {
    values_.clear();
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    json doc;
    try {
        doc = json::parse(buffer.str());
        // The version is compared as a number, never converted: a real out of int range has no int value.
        const auto version = doc.is_object() ? doc.find("version") : doc.end();
        if (!doc.is_object() || version == doc.end() || !version->is_number() ||
            *version != kFormatVersion || !doc.contains("entries") || !doc["entries"].is_object()) {
            throw std::runtime_error("unexpected layout");
        }
    } catch (const std::exception& e) {
        SetAside(e.what());
        return;
    }
    // One bad entry costs only itself: the good ones are kept, and the next save drops it.
    for (auto& [key, entry] : doc["entries"].items()) {
        auto value = ReadEntry(entry);
        if (auto* v = std::get_if<Value>(&value)) {
            values_[key] = std::move(*v);
        } else {
            Debug::LogError("PlayerPrefs: the entry \"" + Debug::Escape(key) + "\" of " + Debug::Escape(path_) +
                            " is skipped: " + Debug::Escape(std::get<std::string>(value)));
            dirty_ = true;
        }
    }
}

void PlayerPrefsStore::SetAside(const std::string& reason) {
    // Keep the broken file for inspection and start empty.
    std::error_code ec;
    fs::path aside = path_ + ".corrupt";
    for (int i = 1; fs::exists(aside, ec); ++i) aside = path_ + ".corrupt" + std::to_string(i);
    fs::rename(path_, aside, ec);
    const std::string what = "PlayerPrefs: the preferences file " + Debug::Escape(path_) + " is unreadable (" +
                             Debug::Escape(reason) + ")";
    if (ec) {
        Debug::LogError(what + "; moving it to " + Debug::Escape(aside.string()) + " failed (" + ec.message() +
                        "); the preferences start empty");
    } else {
        Debug::LogError(what + "; it was moved to " + Debug::Escape(aside.string()) + " and the preferences start empty");
    }
    values_.clear();
}

void PlayerPrefsStore::SetInt(const std::string& key, int32_t value) {
    if (Refused(key, nullptr)) return;
    values_[key] = value;
    dirty_ = true;
}

int32_t PlayerPrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

bool PlayerPrefsStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN: stored, it would spoil the whole file.
        Debug::LogError("PlayerPrefs: the float for \"" + Debug::Escape(key) + "\" is not a finite number and is not stored");
        return false;
    }
    if (Refused(key, nullptr)) return false;
    values_[key] = value;
    dirty_ = true;
    return true;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
    if (Refused(key, &value)) return;
    values_[key] = value;
    dirty_ = true;
}

std::string PlayerPrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

bool PlayerPrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PlayerPrefsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void PlayerPrefsStore::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::string PlayerPrefsStore::ToJson() const {
    json out = json::object();
    for (auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit([&](auto&& v) { out[key] = v; }, entry.second);
    }
    return out.dump();
}

bool PlayerPrefsStore::Save() {
    if (!dirty_ || path_.empty()) {
        dirty_ = false;
        return true;
    }
    json entries = json::object();
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int32_t>(&value)) {
            entries[key] = json::array({"i", *i});
        } else if (auto* f = std::get_if<float>(&value)) {
            entries[key] = json::array({"f", *f});
        } else {
            entries[key] = json::array({"s", std::get<std::string>(value)});
        }
    }
    json doc = {{"version", kFormatVersion}, {"entries", entries}};
    std::string error;
    if (!AtomicFile::Write(path_, doc.dump(), &error, 0600)) {
        Debug::LogError("PlayerPrefs: saving " + Debug::Escape(path_) + " failed: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Engine::Current().Prefs().SetInt(key, value); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t d) { return Engine::Current().Prefs().GetInt(key, d); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Engine::Current().Prefs().SetFloat(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Engine::Current().Prefs().GetFloat(key, d); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Engine::Current().Prefs().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return Engine::Current().Prefs().GetString(key, d);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Engine::Current().Prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Engine::Current().Prefs().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Engine::Current().Prefs().DeleteAll(); }
void PlayerPrefs::Save() { Engine::Current().Prefs().Save(); }

}  // namespace engine
