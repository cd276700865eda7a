/*
 * Makes butterfly identities, cuts names to length, and converts a scene's butterfly list to and
 * from its JSON text. Identities are drawn from one random source shared by the whole process,
 * either an installed function or the engine's generator. Writing goes through one string buffer
 * in a fixed key order. Reading is all or nothing: one wrong object rejects the list, though
 * missing keys keep their defaults.
 */
#include "events/butterfly/ButterflyData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Random.h"

namespace lexora {

namespace {

std::function<uint64_t()>& GuidRandom() {
    static std::function<uint64_t()> random;
    return random;
}

// The engine's generator yields 32 bits a draw, so two draws make one word. A new identity thus
// moves that shared generator on by four draws, which shifts later random results under a fixed
// seed.
uint64_t Next64() {
    if (GuidRandom()) return GuidRandom()();
    std::mt19937& g = engine::Random::Generator();
    return (static_cast<uint64_t>(g()) << 32) | g();
}

// Bytes of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

ButterflyData::ButterflyData() : Guid(NewGuid()) {}

// Stores the name as given; only SetName applies the length limit.
ButterflyData::ButterflyData(int sceneId, int level, int type, const std::string& name)
    : Guid(NewGuid()), SceneId(sceneId), Level(level), Type(type), Name(name) {}

void ButterflyData::SetName(const std::string& name) {
    // A code point beyond the basic plane takes two UTF-16 units: it is kept whole or left out.
    size_t at = 0;
    int units = 0;
    while (at < name.size()) {
        // The min keeps a sequence cut off at the end of the text from running past it.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(name[at])), name.size() - at);
        const int need = length == 4 ? 2 : 1;
        // With 34 letters followed by an emoji, 34 + 2 exceeds 35, so the name ends after the
        // letters.
        if (units + need > kMaxNameUnits) break;
        units += need;
        at += length;
    }
    Name = name.substr(0, at);
}

std::string ButterflyData::NewGuid() {
    static const char* kHex = "0123456789abcdef";
    const uint64_t high = Next64();
    const uint64_t low = Next64();
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        const uint64_t word = i < 16 ? high : low;
        // Takes digits from the highest four bits down: digit 0 uses shift 60 of high, digit 15
        // shift 0, and digit 16 starts again at shift 60 of low.
        const int shift = 60 - 4 * (i % 16);
        if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
        text.push_back(kHex[(word >> shift) & 0xF]);
    }
    return text;
}

void ButterflyData::SetGuidRandom(std::function<uint64_t()> random) { GuidRandom() = std::move(random); }

std::string ButterfliesToJson(const std::vector<ButterflyData>& list) {
    // Written by hand: every hatch, merge and rename rewrites the whole list, so the text is built in one
    // buffer; texts are escaped exactly as the JSON library writes them.
    auto quoted = [](std::string& out, const std::string& text) {
        // Plain ASCII without quotes, backslashes or control characters needs no escaping and
        // skips the library.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
        });
        if (plain) {
            out += '"';
            out += text;
            out += '"';
        } else {
            // Non-ASCII text stays UTF-8, and the replace handler puts a replacement character for
            // invalid bytes where the default would throw.
            out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    };
    std::string out;
    out.reserve(2 + list.size() * 96);
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        const ButterflyData& b = list[i];
        if (i) out += ',';
        out += "{\"Guid\":";
        quoted(out, b.Guid);
        out += ",\"SceneId\":" + std::to_string(b.SceneId) + ",\"Level\":" + std::to_string(b.Level) + ",\"Type\":" + std::to_string(b.Type) +
               ",\"Name\":";
        quoted(out, b.Name);
        out += '}';
    }
    out += ']';
    return out;
}

std::optional<std::vector<ButterflyData>> ButterfliesFromJson(const std::string& text) {
    std::vector<ButterflyData> list;
    if (text.empty()) return list;
    // With exceptions off, broken text gives a discarded value, which is neither null nor an array
    // and so ends in nullopt below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_null()) return list;  // "null" reads as nothing
    if (!j.is_array()) return std::nullopt;
    auto readInt = [](const nlohmann::json& o, const char* key, int32_t& out) {
        auto it = o.find(key);
        // A missing key counts as success and leaves the default, so an object without "Level" has
        // level 1.
        if (it == o.end()) return true;
        if (!it->is_number_integer()) return false;
        const int64_t v = it->get<int64_t>();
        // 2147483648 is refused here instead of wrapping to a negative number.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    };
    for (const nlohmann::json& o : j) {
        if (!o.is_object()) return std::nullopt;
        // Construction already draws a new identity, which stays if "Guid" is missing; the
        // generator moves on even when it is replaced.
        ButterflyData b;
        if (auto it = o.find("Guid"); it != o.end()) {
            if (!it->is_string()) return std::nullopt;
            b.Guid = it->get<std::string>();
        }
        if (!readInt(o, "SceneId", b.SceneId) || !readInt(o, "Level", b.Level) || !readInt(o, "Type", b.Type)) return std::nullopt;
        if (auto it = o.find("Name"); it != o.end()) {
            if (it->is_string()) {
                b.Name = it->get<std::string>();
            } else if (!it->is_null()) {
                return std::nullopt;
            }
        }
        list.push_back(std::move(b));
    }
    return list;
}

}  // namespace lexora
