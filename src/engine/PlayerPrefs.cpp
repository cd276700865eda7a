#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    try {
        json doc = json::parse(buffer.str());
        if (!doc.is_object() || doc.value("version", 0) != kFormatVersion || !doc.contains("entries") ||
            !doc["entries"].is_object()) {
            throw std::runtime_error("unexpected layout");
        }
        std::map<std::string, Value> loaded;
        for (auto& [key, entry] : doc["entries"].items()) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) throw std::runtime_error("bad entry " + key);
            const std::string type = entry[0];
            if (type == "i" && entry[1].is_number_integer()) {
                loaded[key] = entry[1].get<int32_t>();
            } else if (type == "f" && entry[1].is_number()) {
                loaded[key] = entry[1].get<float>();
            } else if (type == "s" && entry[1].is_string()) {
                loaded[key] = entry[1].get<std::string>();
            } else {
                throw std::runtime_error("bad entry " + key);
            }
        }
        values_ = std::move(loaded);
    } catch (const std::exception& e) {
        // Keep the broken file for inspection and start empty.
        fs::path aside = path_ + ".corrupt";
        for (int i = 1; fs::exists(aside, ec); ++i) aside = path_ + ".corrupt" + std::to_string(i);
        fs::rename(path_, aside, ec);
        Debug::LogError("PlayerPrefs: the preferences file " + path_ + " is unreadable (" + e.what() +
                        "); it was moved to " + aside.string() + " and the preferences start empty");
        values_.clear();
    }
}

void PlayerPrefsStore::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    dirty_ = true;
}

int32_t PlayerPrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

void PlayerPrefsStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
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
    for (auto& [key, value] : values_) {
        std::visit([&](auto&& v) { out[key] = v; }, value);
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
    std::string text = doc.dump();

    fs::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("PlayerPrefs: cannot write " + temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
        Debug::LogError("PlayerPrefs: saving " + path_ + " failed: " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(target.parent_path());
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
