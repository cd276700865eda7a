/*
 * Turns level texts into card layouts and goals, writes them back, and converts between packed
 * position codes and points in space. ParseLevel hands out a level only when its size, shape, ids,
 * codes and goals pass, and ends at the first failure with a reason. WriteLevel produces the JSON
 * shape that ParseLevel reads. CheckLevelRules works on a level already built and goes on past a
 * broken authoring rule to collect the others, so a level can load and still be reported there.
 */
#include "tile/modes/tile3d/Tile3dLevelData.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace lexora::tile3d {

void Tile3dLevelData::AddItem(const std::string& cardId, int posId) {
    for (CardLayout& layout : cardsLayout) {
        if (layout.id == cardId) {
            layout.AddPos(posId);
            return;
        }
    }
    CardLayout layout(cardId);
    layout.AddPos(posId);
    cardsLayout.push_back(std::move(layout));
}

int Tile3dLevelData::TileCount() const {
    int n = 0;
    for (const CardLayout& layout : cardsLayout) n += static_cast<int>(layout.posInfos.size());
    return n;
}

// "a,3|b,0|c|d,2,x" gives a with 3 and d with 2: the count of b is below 1, c has no comma, and
// what follows a second comma is dropped.
std::vector<CardGroup> Tile3dLevelAsset::Parse(const std::string& str) {
    std::vector<CardGroup> groups;
    size_t start = 0;
    while (start <= str.size() && !str.empty()) {
        size_t end = str.find('|', start);
        if (end == std::string::npos) end = str.size();
        const std::string entry = str.substr(start, end - start);
        start = end + 1;
        const size_t comma = entry.find(',');
        if (comma != std::string::npos) {
            const std::string id = entry.substr(0, comma);
            std::string countText = entry.substr(comma + 1);
            if (const size_t next = countText.find(','); next != std::string::npos) countText.resize(next);
            int count = 0;
            try {
                size_t used = 0;
                count = std::stoi(countText, &used);
                // stoi stops at the first character it cannot use, so "3x" would read as 3;
                // comparing the used length turns it into 0. Empty or overflowing text throws and
                // ends as 0 too.
                if (used != countText.size()) count = 0;
            } catch (const std::exception&) {
                count = 0;
            }
            if (count >= 1 && !id.empty()) groups.push_back({id, count});
        }
        // A trailing "|" makes one more, empty entry, which has no comma and adds nothing.
        if (end == str.size()) break;
    }
    return groups;
}

engine::Vec3 DecodePosition(int code) {
    // The mask leaves 0 to 1023, which spans -10.0 to 92.3 in steps of 0.1. A field of 125 gives
    // 12.5 - 10 = 2.5.
    const auto axis = [code](int shift) { return static_cast<float>((code >> shift) & 0x3FF) / 10.0f - 10.0f; };
    return {axis(20), axis(10), axis(0)};
}

int EncodePosition(engine::Vec3 p) {
    const auto axis = [](float v) {
        // Rounding instead of cutting brings 2.5 back to 125 even when the float sits slightly
        // below. The clamp keeps a value out of range from spilling into the neighbouring field:
        // -12 gives -20, is stored as 0 and decodes to -10.
        int u = static_cast<int>(std::lround((v + 10.0f) * 10.0f));
        return u < 0 ? 0 : (u > 1023 ? 1023 : u);
    };
    return (axis(p.x) << 20) | (axis(p.y) << 10) | axis(p.z);
}

bool IsPlainCardId(const std::string& id) {
    if (id.empty() || id.size() > static_cast<size_t>(kMaxCardIdLength)) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<Tile3dLevelData> ParseLevel(const std::string& text, const std::function<bool(const std::string&)>& hasTemplate,
                                          std::string* why) {
    const auto fail = [why](const std::string& reason) -> std::optional<Tile3dLevelData> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.size() > kMaxLevelBytes) return fail("the text is longer than " + std::to_string(kMaxLevelBytes) + " bytes");
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and fails the next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("the text is not a JSON object");
    const auto layouts = j.find("cardsLayout");
    const auto goals = j.find("goalCards");
    if (layouts == j.end() || !layouts->is_array()) return fail("\"cardsLayout\" is not a list");
    if (goals == j.end() || !goals->is_array()) return fail("\"goalCards\" is not a list");
    Tile3dLevelData level;
    int tiles = 0;
    for (const nlohmann::json& l : *layouts) {
        // contains has to come before l["id"]: l is const, and reading a missing key of a const
        // object is undefined.
        if (!l.is_object() || !l.contains("id") || !l["id"].is_string() || !l.contains("posInfos") || !l["posInfos"].is_array()) {
            return fail("a layout is not {\"id\": text, \"posInfos\": [codes]}");
        }
        const std::string id = l["id"].get<std::string>();
        if (!IsPlainCardId(id)) return fail("the card id \"" + id.substr(0, 80) + "\" is not a plain id");
        // An empty hasTemplate skips this test; the pack install passes none and asks for the
        // templates later.
        if (hasTemplate && !hasTemplate(id)) return fail("the card id " + id + " has no tile template");
        CardLayout layout(id);
        for (const nlohmann::json& code : l["posInfos"]) {
            if (!code.is_number_integer()) return fail("a position of " + id + " is not an integer");
            // Read as 64 bits and checked before the cast to int. An unsigned number too large for
            // int64_t turns negative here and is refused as well.
            const int64_t v = code.get<int64_t>();
            if (v < 0 || v > kMaxPositionCode) return fail("the position code " + std::to_string(v) + " of " + id + " is outside 30 bits");
            if (++tiles > kMaxLevelTiles) return fail("the level holds more than " + std::to_string(kMaxLevelTiles) + " tiles");
            layout.AddPos(static_cast<int>(v));
        }
        // This overload appends without merging, so an id listed twice stays as two layouts in the
        // text's order.
        level.AddItem(std::move(layout));
    }
    if (tiles == 0) return fail("the level holds no tile");
    std::set<std::string> goalIds;
    for (const nlohmann::json& g : *goals) {
        if (!g.is_object() || !g.contains("id") || !g["id"].is_string() || !g.contains("count") || !g["count"].is_number_integer()) {
            return fail("a goal is not {\"id\": text, \"count\": number}");
        }
        const std::string id = g["id"].get<std::string>();
        const int64_t count = g["count"].get<int64_t>();
        if (!IsPlainCardId(id)) return fail("the goal id \"" + id.substr(0, 80) + "\" is not a plain id");
        if (count < 1 || count > kMaxLevelTiles) return fail("the goal " + id + " asks for " + std::to_string(count) + " tiles");
        if (!goalIds.insert(id).second) return fail("the goal id " + id + " comes twice");
        // Whether the tiles can meet the goal is not tested here, and an empty goal list passes;
        // CheckLevelRules reports both.
        level.AddGoalCard({id, static_cast<int>(count)});
    }
    return level;
}

std::string WriteLevel(const Tile3dLevelData& level) {
    // The ordered type keeps the order of insertion; the plain one sorts keys and would put count
    // ahead of id in a goal.
    nlohmann::ordered_json j;
    j["cardsLayout"] = nlohmann::json::array();
    for (const CardLayout& l : level.cardsLayout) j["cardsLayout"].push_back({{"id", l.id}, {"posInfos", l.posInfos}});
    j["goalCards"] = nlohmann::json::array();
    for (const CardGroup& g : level.goalCards) j["goalCards"].push_back({{"id", g.id}, {"count", g.count}});
    return j.dump();
}

std::vector<std::string> CheckLevelRules(const Tile3dLevelData& level, int board) {
    std::vector<std::string> problems;
    std::map<std::string, int> tiles;
    // Summed per id over the layouts, so two layouts of one id with 1 and 2 tiles count as 3 and
    // pass.
    for (const CardLayout& l : level.cardsLayout) tiles[l.id] += static_cast<int>(l.posInfos.size());
    for (const auto& [id, n] : tiles) {
        if (n % 3 != 0) problems.push_back("card " + id + " has " + std::to_string(n) + " tiles, not a multiple of 3");
    }
    std::set<std::string> seen;
    for (const CardGroup& g : level.goalCards) {
        if (!seen.insert(g.id).second) problems.push_back("goal " + g.id + " comes twice");
        // A goal id without a layout gets an entry of 0 from the map and is reported as short. The
        // multiple-of-3 loop has already run, so the added entry does not reach it.
        if (tiles[g.id] < g.count) problems.push_back("goal " + g.id + " asks for " + std::to_string(g.count) + " tiles of " + std::to_string(tiles[g.id]));
    }
    if (level.goalCards.empty()) problems.push_back("the level has no goal");
    if (board == kRulesGuideBoard) {
        const std::string first = level.cardsLayout.empty() ? "" : level.cardsLayout.front().id;
        if (first.empty() || level.cardsLayout.front().posInfos.size() < 3) problems.push_back("the rules guide needs three tiles of its first tile's id");
    }
    return problems;
}

}  // namespace lexora::tile3d
