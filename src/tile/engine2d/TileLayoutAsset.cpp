/*
 * Reads and writes two JSON forms: the layout asset and the list of saved board tiles.
 * ParseDataAsset fills blocks first, then levels, and only then runs the checks that need both,
 * stopping at the first fault with its reason in the optional error text. The saved list shares
 * the integer reader but gives no reasons: a record without a usable required field discards the
 * whole list. Both readers parse without exceptions, so malformed text comes back as none.
 */
#include "tile/engine2d/TileLayoutAsset.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>

#include "tile/engine2d/TileGeometry.h"

namespace lexora {

namespace {

using nlohmann::json;

// Returns false so that a check can record its reason and leave in one return statement. The text
// is dropped when the caller passed no error string.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool ReadInt(const json& object, const char* key, int& out, bool required, std::string* error) {
    auto it = object.find(key);
    // An absent or null optional field leaves out untouched, so the record's default member value
    // stands.
    if (it == object.end() || it->is_null()) return required ? Fail(error, std::string("missing \"") + key + "\"") : true;
    // The test is on the JSON type, not the value: 3.0 is stored as a floating number and is
    // refused.
    if (!it->is_number_integer()) return Fail(error, std::string("\"") + key + "\" is not an integer");
    const auto value = it->get<long long>();
    if (value < INT_MIN || value > INT_MAX) return Fail(error, std::string("\"") + key + "\" is out of range");
    out = static_cast<int>(value);
    return true;
}

// Appends to out, so the caller passes an empty list. An absent or null key counts as an empty
// list, and after a failure out may hold the entries read so far.
bool ReadIntList(const json& object, const char* key, std::vector<int>& out, std::string* error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array()) return Fail(error, std::string("\"") + key + "\" is not a list");
    out.reserve(it->size());
    for (const json& v : *it) {
        if (!v.is_number_integer()) return Fail(error, std::string("\"") + key + "\" holds a non-integer");
        const auto value = v.get<long long>();
        if (value < INT_MIN || value > INT_MAX) return Fail(error, std::string("\"") + key + "\" is out of range");
        out.push_back(static_cast<int>(value));
    }
    return true;
}

bool ParseBlock(const json& b, DataBlock& block, std::string* error) {
    if (!b.is_object()) return Fail(error, "a block is not an object");
    auto look = b.find("isLook");
    if (look != b.end() && !look->is_null()) {
        if (!look->is_boolean()) return Fail(error, "\"isLook\" is not a boolean");
        block.isLook = look->get<bool>();
    }
    if (!ReadInt(b, "x", block.x, true, error) || !ReadInt(b, "y", block.y, true, error) ||
        !ReadInt(b, "floor", block.floor, true, error) || !ReadInt(b, "card", block.card, false, error)) {
        return false;
    }
    // Must come before the decoding: B2ToV2 returns a negative input unchanged, so a stored -3
    // would pass as the cell that is properly stored as 53.
    if (block.x < 0 || block.y < 0) return Fail(error, "a stored coordinate is negative");
    const TileCell cell{TileUtils::B2ToV2(block.x), TileUtils::B2ToV2(block.y)};
    // For x, stored 49 and 99 decode to 49 and -49 and pass, while 50 and 100 decode to 50 and -50
    // and are refused. For y the limit is 199, so 50 passes there.
    if (!TileUtils::InScheme(cell)) return Fail(error, "a cell lies outside the cell scheme");
    return true;
}

bool ParseLevel(const json& l, DataLevel& level, std::string* error) {
    if (!l.is_object()) return Fail(error, "a level is not an object");
    if (!ReadInt(l, "groupBelong", level.groupBelong, false, error) ||
        !ReadInt(l, "specialMode", level.specialMode, false, error)) {
        return false;
    }
    auto cards = l.find("cards");
    if (cards != l.end() && !cards->is_null()) {
        // The list is created before it is read, so that an empty "cards" stays distinct from an
        // absent one: present means it overrides the blocks' own kinds.
        level.cards.emplace();
        if (!ReadIntList(l, "cards", *level.cards, error)) return false;
    }
    return ReadIntList(l, "special", level.special, error) && ReadIntList(l, "coloringAgent", level.coloringAgent, error) &&
           ReadIntList(l, "magic", level.magic, error) && ReadIntList(l, "goldApple", level.goldApple, error);
}

// to_chars writes no terminator, so the text ends at r.ptr. The longest long long takes 20
// characters, which fits the buffer.
void AppendInt(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Without a precision, to_chars gives the shortest text that reads back as the same float. A whole
// value such as 2.0 becomes "2", which ParseCacheBlocks accepts because it asks for any number
// there.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

json IntList(const std::vector<int>& v) { return json(v); }

}  // namespace

// The index must be below blocks.size(), as the fallback reads blocks unchecked. On a parsed asset
// a present list covers every tile, so the fallback then serves only assets without one.
int DataAsset::CardOf(size_t i) const {
    if (!levels.empty() && levels[0].cards && i < levels[0].cards->size()) return (*levels[0].cards)[i];
    return blocks[i].card;
}

int DataAsset::PosIdOf(size_t i) const {
    return TileUtils::V2ToId({TileUtils::B2ToV2(blocks[i].x), TileUtils::B2ToV2(blocks[i].y)});
}

int DataAsset::CellYOf(size_t i) const { return TileUtils::B2ToV2(blocks[i].y); }

std::optional<DataAsset> ParseDataAsset(const std::string& text, std::string* error) {
    // The false turns exceptions off; bad text yields a discarded value instead, tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Fail(error, "not JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    DataAsset asset;
    auto blocks = root.find("blocks");
    if (blocks == root.end() || !blocks->is_array()) {
        Fail(error, "\"blocks\" is missing or not a list");
        return std::nullopt;
    }
    asset.blocks.resize(blocks->size());
    for (size_t i = 0; i < blocks->size(); ++i) {
        if (!ParseBlock((*blocks)[i], asset.blocks[i], error)) {
            // The inner reason gets its position in front, for example: block 4: missing "x".
            if (error) *error = "block " + std::to_string(i) + ": " + *error;
            return std::nullopt;
        }
    }
    if (!ReadIntList(root, "spacePercent", asset.spacePercent, error)) return std::nullopt;
    // An absent list was read as empty, so leaving "spacePercent" out is accepted.
    if (!asset.spacePercent.empty() && asset.spacePercent.size() != 3) {
        Fail(error, "\"spacePercent\" has " + std::to_string(asset.spacePercent.size()) + " entries, not 0 or 3");
        return std::nullopt;
    }
    auto levels = root.find("levels");
    // Refusing an empty list here is what allows levels[0] to be read without a check further
    // down.
    if (levels == root.end() || !levels->is_array() || levels->empty()) {
        Fail(error, "\"levels\" is missing or empty");
        return std::nullopt;
    }
    asset.levels.resize(levels->size());
    for (size_t i = 0; i < levels->size(); ++i) {
        if (!ParseLevel((*levels)[i], asset.levels[i], error)) {
            if (error) *error = "level " + std::to_string(i) + ": " + *error;
            return std::nullopt;
        }
    }
    const DataLevel& deal = asset.levels[0];
    // Surplus kinds are accepted and ignored, since tiles look up only their own index.
    if (deal.cards && deal.cards->size() < asset.blocks.size()) {
        Fail(error, "\"cards\" holds " + std::to_string(deal.cards->size()) + " kinds for " +
                        std::to_string(asset.blocks.size()) + " tiles");
        return std::nullopt;
    }
    // Runs last because the effective kind depends on both lists: a block with card -1 passes when
    // "cards" gives its tile kind 3.
    for (size_t i = 0; i < asset.blocks.size(); ++i) {
        if (asset.CardOf(i) < 0) {
            Fail(error, "tile " + std::to_string(i) + " has a negative card kind");
            return std::nullopt;
        }
    }
    return asset;
}

// Keys come out in alphabetical order, whatever order they are listed in here, because the json
// type keeps its objects sorted.
std::string SerializeDataAsset(const DataAsset& asset) {
    json blocks = json::array();
    for (const DataBlock& b : asset.blocks) {
        blocks.push_back({{"isLook", b.isLook}, {"y", b.y}, {"x", b.x}, {"floor", b.floor}, {"card", b.card}});
    }
    json levels = json::array();
    for (const DataLevel& l : asset.levels) {
        json level = {{"groupBelong", l.groupBelong}, {"specialMode", l.specialMode}};
        // Left out when absent, so that reading the text back gives no list again. Writing an
        // empty one would make the parser refuse any asset that has blocks.
        if (l.cards) level["cards"] = IntList(*l.cards);
        level["special"] = IntList(l.special);
        level["coloringAgent"] = IntList(l.coloringAgent);
        level["magic"] = IntList(l.magic);
        level["goldApple"] = IntList(l.goldApple);
        levels.push_back(std::move(level));
    }
    json root = {{"blocks", std::move(blocks)}, {"spacePercent", IntList(asset.spacePercent)}, {"levels", std::move(levels)}};
    return root.dump();
}

// Written by hand: the board is saved after every move.
std::string SerializeCacheBlocks(const std::optional<std::vector<CacheBlockData>>& blocks) {
    if (!blocks) return "null";
    std::string out;
    // A rough 96 characters per record avoids repeated growth; a longer record merely makes the
    // string grow.
    out.reserve(blocks->size() * 96 + 2);
    out += '[';
    bool first = true;
    for (const CacheBlockData& b : *blocks) {
        if (!first) out += ',';
        first = false;
        out += "{\"card\":";
        AppendInt(out, b.card);
        out += ",\"floor\":";
        AppendInt(out, b.floor);
        out += ",\"index\":";
        AppendInt(out, b.index);
        out += ",\"posId\":";
        AppendInt(out, b.posId);
        out += b.isLook ? ",\"isLook\":true,\"y\":" : ",\"isLook\":false,\"y\":";
        AppendFloat(out, b.y);
        out += b.isPropShow ? ",\"isPropShow\":true}" : ",\"isPropShow\":false}";
    }
    out += ']';
    return out;
}

std::optional<std::vector<CacheBlockData>> ParseCacheBlocks(const std::string& text) {
    if (text.empty()) return std::nullopt;
    json root = json::parse(text, nullptr, false);
    // The text "null", as written for no board, is valid JSON but not an array and so gives none,
    // while "[]" gives an empty board.
    if (root.is_discarded() || !root.is_array()) return std::nullopt;
    std::vector<CacheBlockData> blocks;
    blocks.reserve(root.size());
    for (const json& item : root) {
        if (!item.is_object()) return std::nullopt;
        CacheBlockData b;
        if (!ReadInt(item, "card", b.card, true, nullptr) || !ReadInt(item, "floor", b.floor, true, nullptr) ||
            !ReadInt(item, "index", b.index, true, nullptr) || !ReadInt(item, "posId", b.posId, true, nullptr)) {
            return std::nullopt;
        }
        // The three fields from here on are lenient: when absent or of the wrong type they keep
        // their defaults, and the record is still used.
        auto look = item.find("isLook");
        if (look != item.end() && look->is_boolean()) b.isLook = look->get<bool>();
        auto y = item.find("y");
        if (y != item.end() && y->is_number()) b.y = y->get<float>();
        auto shown = item.find("isPropShow");
        if (shown != item.end() && shown->is_boolean()) b.isPropShow = shown->get<bool>();
        blocks.push_back(b);
    }
    return blocks;
}


}  // namespace lexora
