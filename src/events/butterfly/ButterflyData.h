// One butterfly of a scene. Butterflies are no table of their own: a scene keeps its list as a compact
// JSON array in its record's Butterflies column (and in the cloud copy), each object with the keys
// "Guid", "SceneId", "Level", "Type" and "Name" in that order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lexora {

class ButterflyData {
public:
    // The longest name, in UTF-16 units.
    static constexpr int kMaxNameUnits = 35;

    ButterflyData();
    ButterflyData(int sceneId, int level, int type, const std::string& name);

    // The name cut to the first kMaxNameUnits UTF-16 units, at a whole code point.
    void SetName(const std::string& name);

    // A new random identity: 36 lower-case hexadecimal digits and hyphens (8-4-4-4-12).
    static std::string NewGuid();
    // The random source of new identities (tests seed it); null: the engine's generator.
    static void SetGuidRandom(std::function<uint64_t()> random);

    std::string Guid;
    int32_t SceneId = 0;
    int32_t Level = 1;
    int32_t Type = 0;
    std::string Name;
};

// The list as its column text; an empty list is "[]".
std::string ButterfliesToJson(const std::vector<ButterflyData>& list);
// The column text as a list: empty text gives an empty list; none when the text is not a JSON array of
// butterfly objects (an object without "Guid" gets a new one).
std::optional<std::vector<ButterflyData>> ButterfliesFromJson(const std::string& text);

}  // namespace lexora
