/*
 * Turns the terrain and map JSON texts into records and back, and checks a map against its
 * terrain. The two Parse functions pull fields through the small Read helpers, which leave a
 * record's default in place when an optional key is absent, and they stop at the first failure
 * with its reason. Parse looks at form and a few ranges; CheckMap then takes both parsed records
 * together and collects the reasons it finds. The steps-exchange functions work on plain text,
 * without JSON.
 */
#include "minigames/jam/JamMapData.h"

#include <charconv>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace lexora::jam {

namespace {

using Json = nlohmann::ordered_json;

// An absent optional key succeeds without touching *out, so the record's default stays. A number
// written with a fraction, such as 2.0, is refused. The error pointer may be null.
bool ReadInt(const Json& j, const char* key, int* out, std::string* error, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required && error) *error = std::string("\"") + key + "\" is missing";
        return !required;
    }
    if (!it->is_number_integer()) {
        if (error) *error = std::string("\"") + key + "\" is not an integer";
        return false;
    }
    *out = it->get<int>();
    return true;
}

// The numbers 0 and 1 and an explicit null are refused; only an absent key keeps the default.
bool ReadBool(const Json& j, const char* key, bool* out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        if (error) *error = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    *out = it->get<bool>();
    return true;
}

bool ReadString(const Json& j, const char* key, std::string* out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    *out = it->get<std::string>();
    return true;
}

// Takes the whole text or nothing: " +12\r" gives 12, while "", "3x" and a number too large for
// int give nullopt. Line ends are trimmed at the back only.
std::optional<int> ParseIntText(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    text = text.substr(b, e - b);
    // from_chars accepts a minus sign but no plus sign, so a plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success for the leading digits of "3x", so the end pointer has to be
    // compared as well.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string GridConfig::ToJson() const {
    // The keys come out in the order they are set, because ordered_json keeps insertion order.
    Json j;
    j["uniqueColorsCount"] = uniqueColorsCount;
    // Starts as an array so that an empty list is written as []; a null would be refused by Parse.
    Json cells = Json::array();
    for (const CellInfo& c : cellInfo) cells.push_back(Json{{"index", c.index}, {"walkable", c.walkable}});
    j["cellInfo"] = cells;
    return j.dump(4);
}

std::optional<GridConfig> GridConfig::Parse(std::string_view text, std::string* error) {
    // The false switches exceptions off: broken JSON comes back as a discarded value, which the
    // next test catches.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "the terrain is not a JSON object";
        return std::nullopt;
    }
    GridConfig config;
    if (!ReadInt(j, "uniqueColorsCount", &config.uniqueColorsCount, error, true)) return std::nullopt;
    if (config.uniqueColorsCount < 1 || config.uniqueColorsCount > 10) {
        if (error) *error = "uniqueColorsCount " + std::to_string(config.uniqueColorsCount) + " is not 1 to 10";
        return std::nullopt;
    }
    auto cells = j.find("cellInfo");
    if (cells == j.end() || !cells->is_array()) {
        if (error) *error = "\"cellInfo\" is not a list";
        return std::nullopt;
    }
    for (const Json& c : *cells) {
        if (!c.is_object()) {
            if (error) *error = "a cellInfo entry is not an object";
            return std::nullopt;
        }
        CellInfo info;
        // An entry without "walkable" counts as not walkable. The index gets no range check here,
        // since a terrain does not hold the grid size; CheckMap does it.
        if (!ReadInt(c, "index", &info.index, error, true) || !ReadBool(c, "walkable", &info.walkable, error)) return std::nullopt;
        config.cellInfo.push_back(info);
    }
    return config;
}

// The match is exact, capitals included. The table's keys are views of string literals, which live
// as long as the static table.
std::optional<TileItemType> ItemKindType(std::string_view kind) {
    static const std::map<std::string_view, TileItemType> kinds = {
        {"Figure", TileItemType::Virus}, {"Fake", TileItemType::Fake}, {"Spawn", TileItemType::Spawn},
        {"Pin", TileItemType::Pin},      {"Key", TileItemType::Key},   {"Lock", TileItemType::Lock},
        {"Foliage", TileItemType::Foliage}};
    auto it = kinds.find(kind);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

// Keys it does not ask for are ignored, and "{}" gives an empty map with the default settings. A
// failure returns nullopt, so the caller gets no half-filled map.
std::optional<MapData> MapData::Parse(std::string_view text, std::string* error) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "the map is not a JSON object";
        return std::nullopt;
    }
    MapData map;
    if (!ReadInt(j, "gridSize", &map.gridSize, error, false)) return std::nullopt;
    // The upper bound keeps gridSize * gridSize at 4096 or less for the cell arithmetic in
    // CheckMap.
    if (map.gridSize < 2 || map.gridSize > 64) {
        if (error) *error = "gridSize " + std::to_string(map.gridSize) + " is not 2 to 64";
        return std::nullopt;
    }
    if (auto swap = j.find("swapSetting"); swap != j.end()) {
        if (!swap->is_object() || !ReadInt(*swap, "swapStep", &map.swapSetting.swapStep, error, false) ||
            !ReadInt(*swap, "swapTimer", &map.swapSetting.swapTimer, error, false)) {
            // A reason already written by ReadInt is more exact and stays. This works only when
            // the caller passes in an empty string.
            if (error && error->empty()) *error = "\"swapSetting\" is not an object";
            return std::nullopt;
        }
    }
    if (!ReadBool(j, "hasFake", &map.hasFake, error) || !ReadBool(j, "hasKey", &map.hasKey, error) ||
        !ReadBool(j, "hasSpawn", &map.hasSpawn, error) || !ReadBool(j, "hasPin", &map.hasPin, error)) {
        return std::nullopt;
    }
    if (auto items = j.find("items"); items != j.end()) {
        if (!items->is_array()) {
            if (error) *error = "\"items\" is not a list";
            return std::nullopt;
        }
        for (const Json& e : *items) {
            MapItem item;
            // The object test runs first so that an entry such as 5 gets the general reason below
            // and not a missing "index". An absent "kind" stays "Figure".
            if (!e.is_object() || !ReadString(e, "kind", &item.kind, error) || !ReadInt(e, "index", &item.index, error, true) ||
                !ReadInt(e, "capacity", &item.capacity, error, false) || !ReadInt(e, "direction", &item.direction, error, false) ||
                !ReadInt(e, "affectRange", &item.affectRange, error, false) ||
                !ReadInt(e, "keysColor", &item.keysColor, error, false)) {
                if (error && error->empty()) *error = "an item is not an object";
                return std::nullopt;
            }
            // Read on its own because a yaw may have a fraction, which ReadInt would refuse; 90
            // and 90.5 both pass.
            if (auto yaw = e.find("yaw"); yaw != e.end()) {
                if (!yaw->is_number()) {
                    if (error) *error = "\"yaw\" is not a number";
                    return std::nullopt;
                }
                item.yaw = yaw->get<float>();
            }
            // Only tests that the kind is known; the item keeps the name and the type is dropped.
            if (!ItemKindType(item.kind)) {
                if (error) *error = "item kind \"" + item.kind + "\" is not a jam item kind";
                return std::nullopt;
            }
            map.items.push_back(item);
        }
    }
    if (auto blockers = j.find("blockers"); blockers != j.end()) {
        if (!blockers->is_array()) {
            if (error) *error = "\"blockers\" is not a list";
            return std::nullopt;
        }
        for (const Json& e : *blockers) {
            MapBlocker b;
            // An absent "type" stays "Ice" and an absent "spawnOrder" stays -1; "index" must be
            // given.
            if (!e.is_object() || !ReadString(e, "type", &b.type, error) || !ReadInt(e, "index", &b.index, error, true) ||
                !ReadInt(e, "blood", &b.blood, error, false) || !ReadInt(e, "direction", &b.direction, error, false) ||
                !ReadInt(e, "spawnOrder", &b.spawnOrder, error, false) ||
                !ReadInt(e, "spawnerIndex", &b.spawnerIndex, error, false)) {
                if (error && error->empty()) *error = "a blocker is not an object";
                return std::nullopt;
            }
            if (b.type != "Ice" && b.type != "Twins" && b.type != "Grass") {
                if (error) *error = "blocker type \"" + b.type + "\" is not Ice, Twins or Grass";
                return std::nullopt;
            }
            map.blockers.push_back(b);
        }
    }
    return map;
}

// Writes the defaults out too, so a stored map keeps its meaning if a default in the records
// changes. A new field needs a line here and one in Parse, or it is lost between writing and
// reading.
std::string MapData::ToJson() const {
    Json j;
    j["gridSize"] = gridSize;
    j["swapSetting"] = Json{{"swapStep", swapSetting.swapStep}, {"swapTimer", swapSetting.swapTimer}};
    j["hasFake"] = hasFake;
    j["hasKey"] = hasKey;
    j["hasSpawn"] = hasSpawn;
    j["hasPin"] = hasPin;
    Json list = Json::array();
    for (const MapItem& i : items) {
        list.push_back(Json{{"kind", i.kind}, {"index", i.index}, {"capacity", i.capacity}, {"direction", i.direction},
                            {"yaw", i.yaw}, {"affectRange", i.affectRange}, {"keysColor", i.keysColor}});
    }
    j["items"] = list;
    Json blockerList = Json::array();
    for (const MapBlocker& b : blockers) {
        blockerList.push_back(Json{{"type", b.type}, {"index", b.index}, {"blood", b.blood}, {"direction", b.direction},
                                   {"spawnOrder", b.spawnOrder}, {"spawnerIndex", b.spawnerIndex}});
    }
    j["blockers"] = blockerList;
    return j.dump();
}

// Goes on after a reason is found, so one run lists them together. The order of map.items matters
// for the first-level part, where it decides which dealt colours an item gets.
std::vector<std::string> CheckMap(const MapData& map, const GridConfig& terrain, bool firstLevel) {
    std::vector<std::string> errors;
    const int g = map.gridSize;
    std::map<int, bool> cells;  // cell -> walkable
    for (const CellInfo& c : terrain.cellInfo) {
        // With gridSize 16 the cells run from 0 to 255. For a cell listed twice, the later entry
        // decides whether it is walkable in the checks below.
        if (c.index < 0 || c.index >= g * g) errors.push_back("terrain cell " + std::to_string(c.index) + " lies outside the square");
        if (cells.count(c.index)) errors.push_back("terrain cell " + std::to_string(c.index) + " is listed twice");
        cells[c.index] = c.walkable;
    }
    // An unlisted cell is not walkable, so an index that is negative or past the square can be
    // asked without a bounds check.
    auto walkable = [&](int index) {
        auto it = cells.find(index);
        return it != cells.end() && it->second;
    };
    int total = 0;
    std::set<int> taken;
    std::set<int> lockColours;
    // Gathered before the main loop because a key may come before its lock in the list.
    for (const MapItem& item : map.items) {
        if (item.kind == "Lock") lockColours.insert(item.keysColor);
    }
    for (const MapItem& item : map.items) {
        const std::string where = item.kind + " at cell " + std::to_string(item.index);
        if (item.index <= 0 || item.index >= g * g) errors.push_back(where + " lies outside the square or on cell 0");
        if (!taken.insert(item.index).second) errors.push_back(where + " shares its cell with another item");
        // The sum is the length of the deal used below; a negative capacity adds nothing to it.
        if (item.capacity > 0) total += item.capacity;
        // MapItem's capacity defaults to 1, so a map entry of one of these kinds has to state a
        // capacity of 0.
        const bool fixed = item.kind == "Pin" || item.kind == "Key" || item.kind == "Lock" || item.kind == "Foliage";
        if (fixed && item.capacity != 0) errors.push_back(where + " takes no colour but has capacity " + std::to_string(item.capacity));
        if (item.kind == "Key" && !lockColours.count(item.keysColor)) {
            errors.push_back(where + " has no lock of its colour " + std::to_string(item.keysColor));
        }
        if (item.kind == "Foliage" && walkable(item.index)) errors.push_back(where + " stands on a walkable cell");
        if (item.kind == "Pin") {
            const int r = item.affectRange;
            const float yaw = item.yaw;
            // Compares with a margin of less than one degree, so 89.5 counts as 90 and 91 does
            // not.
            auto near = [yaw](float a) { return yaw > a - 1 && yaw < a + 1; };
            // The yaw picks the side and the range the distance: from cell 37 with gridSize 16 and
            // range 2, yaw 90 gives 69, 270 gives 5, 180 gives 35. Another yaw counts as 0 and
            // gives 39.
            const int far = near(90) ? item.index + g * r : near(270) ? item.index - g * r : near(180) ? item.index - r : item.index + r;
            if (!walkable(far)) errors.push_back(where + ": its far cell " + std::to_string(far) + " is not walkable");
        }
    }
    for (const MapBlocker& b : map.blockers) {
        // Nothing takes a hit from a grass blocker over a figure that cannot leave: one with hits would
        // hold its figure for good.
        if (b.type == "Grass" && b.blood != 0) {
            errors.push_back("Grass at cell " + std::to_string(b.index) + " has " + std::to_string(b.blood) + " hits; grass keeps 0");
        }
        if (b.type == "Ice" && !walkable(b.index)) errors.push_back("Ice at cell " + std::to_string(b.index) + " covers no walkable cell");
    }
    if (total % 3 != 0) errors.push_back("the capacities add up to " + std::to_string(total) + ", not a multiple of 3");
    if (firstLevel) {
        // The rules tutorial taps three standing figures of one colour: the deal of a first map keeps its
        // order (swapStep 1 or less), so the figures' colours follow the deal's triples.
        std::vector<int> colours;
        // A terrain that did not come from Parse may still hold the default of 0 colours, and % n
        // must not divide by zero.
        const int n = std::max(1, terrain.uniqueColorsCount);
        // With 2 colours and 9 places the deal is 0,0,0,1,1,1,0,0,0.
        for (int i = 0; i < total; ++i) colours.push_back((i / 3) % n);
        // The tutorial keeps the figures of the colour of the last standing figure in cell order.
        std::map<int, int> standing;
        int lastColour = -1;
        // The place in the deal of the current item's first colour. Other kinds with a capacity
        // move it on too, so a Spawn of 3 in front shifts the figures behind it by one triple.
        int position = 0;
        for (const MapItem& item : map.items) {
            if (item.kind == "Figure" && item.capacity == 1 && position < total) {
                lastColour = colours[static_cast<size_t>(position)];
                standing[lastColour]++;
            }
            if (item.capacity > 0) position += item.capacity;
        }
        // With 2 colours, two figures, a Spawn of 3 and one more figure stand at places 0, 1 and 5
        // with colours 0, 0 and 1: the last colour stands once, so the map is refused. Six plain
        // figures get 0,0,0,1,1,1 and pass.
        const bool three = lastColour >= 0 && standing[lastColour] >= 3;
        if (!three || map.swapSetting.swapStep > 1) {
            errors.push_back("the first level needs three standing figures of one colour dealt in order (swapStep 1 or less)");
        }
    }
    return errors;
}

// The timer comes first in the text, although SwapSetting lists the step first: "5,2" is swapTimer
// 5 and swapStep 2. The split is at the first comma, so "1,2,3" fails on "2,3".
std::optional<SwapSetting> ParseSwapEntry(std::string_view entry) {
    const size_t comma = entry.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto timer = ParseIntText(entry.substr(0, comma));
    auto step = ParseIntText(entry.substr(comma + 1));
    if (!timer || !step) return std::nullopt;
    SwapSetting s;
    s.swapTimer = *timer;
    s.swapStep = *step;
    return s;
}

// Returns the entries as text, but only after each non-empty one has passed ParseSwapEntry.
// "1,1;3,2;" gives "1,1", "3,2" and "".
std::optional<std::vector<std::string>> SplitStepsExchange(std::string_view text, std::string* error) {
    std::vector<std::string> entries;
    // Without this return the loop would give one empty entry for an empty text.
    if (text.empty()) return entries;
    size_t start = 0;
    for (;;) {
        const size_t semi = text.find(';', start);
        entries.emplace_back(text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    for (const std::string& e : entries) {
        // An entry of blanks is not empty and has no comma, so it is refused.
        if (!e.empty() && !ParseSwapEntry(e)) {
            if (error) *error = "the steps-exchange entry \"" + e + "\" is not two integers";
            return std::nullopt;
        }
    }
    return entries;
}

}  // namespace lexora::jam
