/*
 * Forwards typed reads and writes to the engine's preferences, handing it integers and strings
 * alone: a bool goes in as 0 or 1, while doubles, floats, 64-bit integers and dates go in as text.
 * Reading reverses this, and the key's presence decides whether the caller's default is used. A
 * stored text that does not parse gives the default for a double, but 0 for a float or a 64-bit
 * integer. The file calls at the end work on names relative to SavePath().
 */
#include "data/archive/UPlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/helpers/FileUtils.h"
#include "data/records/ConvertTypeUtility.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Number.h"
#include "engine/PlayerPrefs.h"

namespace lexora {

using engine::PlayerPrefs;

bool UPlayerPrefs::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
void UPlayerPrefs::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void UPlayerPrefs::DeleteAll() { PlayerPrefs::DeleteAll(); }
void UPlayerPrefs::Save() { PlayerPrefs::Save(); }

// Begin and end are each skipped when no engine is current, and the object keeps no record of
// which happened, so the same engine must be current at both ends for the pair to balance.
UPlayerPrefs::SaveBatch::SaveBatch() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Prefs().BeginBatch();
}

UPlayerPrefs::SaveBatch::~SaveBatch() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Prefs().EndBatch();
}

void UPlayerPrefs::SetInt(const std::string& key, int32_t val) { PlayerPrefs::SetInt(key, val); }

// The presence check tells a stored 0 from a missing key: with a default of 5, a stored 0 still
// reads as 0.
int32_t UPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, 0) : defaultValue;
}

void UPlayerPrefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

// Only a stored 1 is true; any other integer, such as 2, reads as false rather than as the
// default.
bool UPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    return PlayerPrefs::HasKey(key) ? GetInt(key) == 1 : defaultValue;
}

void UPlayerPrefs::SetString(const std::string& key, const std::string& val) { PlayerPrefs::SetString(key, val); }

std::string UPlayerPrefs::GetString(const std::string& key, const std::string& defaultStr) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key, "") : defaultStr;
}

std::string UPlayerPrefs::DoubleToString(double target) {
    return engine::Number::ToString(target);
}

double UPlayerPrefs::StringToDouble(const std::string& target) {
    if (target.empty()) return 0;
    std::string t = target;
    for (auto& c : t) {
        // Every comma becomes a point, so grouped digits are not supported: "1,234" is read as
        // 1.234.
        if (c == ',') c = '.';
    }
    return ConvertTypeUtility::ParseDouble(t);
}

namespace {
// A value that would not read back as a number is refused with an error line.
bool Finite(const std::string& key, double value) {
    if (std::isfinite(value)) return true;
    engine::Debug::LogError("UPlayerPrefs: the value for " + engine::Debug::Escape(key) +
                            " is not a finite number and is not stored");
    return false;
}
}  // namespace

// A refused value leaves whatever the key held before.
void UPlayerPrefs::SetDouble(const std::string& key, double value) {
    if (Finite(key, value)) PlayerPrefs::SetString(key, DoubleToString(value));
}

// A key that holds the empty text gives 0, not the default, because StringToDouble accepts it
// without throwing.
double UPlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    std::string text = PlayerPrefs::GetString(key, "");
    try {
        return StringToDouble(text);
    } catch (const std::exception&) {
        // One corrupted value must not break every reader: the default, logged.
        engine::Debug::LogError("UPlayerPrefs.GetDouble: " + key + " holds \"" + text + "\", which is not a number");
        return defaultValue;
    }
}

void UPlayerPrefs::SetFloat(const std::string& key, float num) {
    if (Finite(key, num)) SetString(key, engine::Number::ToString(num));
}

// The default also travels as text and is parsed back.
float UPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::string text = GetString(key, engine::Number::ToString(defaultValue));
    float v = 0;
    return engine::Number::TryParseSingle(text, v) ? v : 0;
}

void UPlayerPrefs::SetLong(const std::string& key, int64_t val) { SetString(key, std::to_string(val)); }

// A text that ParseInt64 rejects ends as 0, whatever default was passed.
int64_t UPlayerPrefs::GetLong(const std::string& key, int64_t val) {
    std::string text = GetString(key, std::to_string(val));
    try {
        return ConvertTypeUtility::ParseInt64(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The month comes first: 5 March 2024, 14:07:09 is stored as "03/05/2024 14:07:09".
void UPlayerPrefs::SetDate(const std::string& key, const engine::DateTime& date) {
    if (key.empty()) return;
    // The invariant culture's default date-time form: MM/dd/yyyy HH:mm:ss.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                  date.Minute(), date.Second());
    SetString(key, buf);
}

std::string UPlayerPrefs::SavePath() { return engine::Application::PersistentDataPath() + "/"; }

bool UPlayerPrefs::HasFile(const std::string& filename) { return FileUtils::Exists(SavePath() + filename); }

// A load that yields nothing looks the same as an empty file; HasFile tells them apart.
std::string UPlayerPrefs::LoadFile(const std::string& filename) {
    return FileUtils::LoadWholeTextFile(SavePath() + filename).value_or("");
}

std::vector<uint8_t> UPlayerPrefs::LoadFileByBytes(const std::string& filename) {
    return FileUtils::LoadByteFileByPath(SavePath() + filename).value_or(std::vector<uint8_t>{});
}

}  // namespace lexora
