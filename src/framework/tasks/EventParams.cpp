/*
 * Builds an event's parameters from a config row plus a free text, and turns them into a string
 * and back. The constructor looks the row up by id and converts its comma-separated names into bit
 * sets. Only the id and the free text are serialized, so Deserialize goes through the constructor
 * again and takes all else from the current config.
 */
#include "framework/tasks/EventParams.h"

#include "app/core/Log.h"
#include "app/helpers/LevelMode.h"
#include "data/archive/DataManager.h"
#include "engine/Number.h"
#include "engine/Split.h"
#include "app/core/FindWordParam.h"

namespace lexora {

namespace {

// Strips spaces only, so "Main, Daily" works but a tab stays part of the name and makes it
// unknown.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The bits of the member names listed in the text ("Main,Daily"); a name that is no member is logged
// and adds nothing.
template <class F>
int32_t ParseFlags(std::string_view text, const char* what, F bitOf) {
    int32_t bits = 0;
    if (text.empty()) return bits;
    for (std::string_view name : engine::Split(text, ',')) {
        const int32_t bit = bitOf(Trim(name));
        if (bit == 0) Log::Error(std::string("EventParams: unknown ") + what + " " + std::string(name));
        // Bits are joined with OR, so a name listed twice changes nothing.
        bits |= bit;
    }
    return bits;
}

// 0 is the answer for an unknown name, which ParseFlags relies on to report it.
int32_t LevelModeBit(std::string_view name) {
    if (name == "Main") return static_cast<int32_t>(LevelMode::Main);
    if (name == "Daily") return static_cast<int32_t>(LevelMode::Daily);
    if (name == "Master") return static_cast<int32_t>(LevelMode::Master);
    if (name == "MainOld") return static_cast<int32_t>(LevelMode::MainOld);
    return 0;
}

int32_t WordTypeBit(std::string_view name) {
    if (name == "Answer") return static_cast<int32_t>(WordType::Answer);
    if (name == "Bonus") return static_cast<int32_t>(WordType::Bonus);
    return 0;
}

}  // namespace

EventParams::EventParams(int32_t configId, std::string params) {
    std::shared_ptr<EventConfig> row = DataManager::Instance()->SelectConfigById<EventConfig>(configId, true);
    if (!row) {
        Log::Error("EventConfig not contains ID " + std::to_string(configId));
        // Without a row the object keeps its defaults, and params is dropped as well.
        return;
    }
    mEventConfig = *row;
    eventType = static_cast<EventType>(row->eventType);
    levelMode = ParseFlags(row->levelMode, "levelMode", LevelModeBit);
    wordType = ParseFlags(row->wordType, "wordType", WordTypeBit);
    descriptionFormatTextID = row->descriptionTextID;
    specificParams = std::move(params);
}

// Id 12 with the text "abc" gives "12-abc".
std::string EventParams::Serialize() const { return std::to_string(mEventConfig.ID) + "-" + specificParams; }

// Null means malformed text only; a well-formed text with an unknown id still returns an object,
// holding defaults.
std::shared_ptr<EventParams> EventParams::Deserialize(std::string_view text) {
    if (text.empty()) {
        Log::Error("EventParams.Deserialize param IsNullOrEmpty");
        return nullptr;
    }
    const std::vector<std::string_view> parts = engine::Split(text, '-');
    int32_t configId = 0;
    // The size is tested first, as both parts are read below.
    if (parts.size() < 2 || !engine::Number::TryParseInt32(parts[0], configId)) {
        Log::Error("EventParams.Deserialize param invalid : " + std::string(text));
        return nullptr;
    }
    return std::make_shared<EventParams>(configId, std::string(parts[1]));
}

}  // namespace lexora
