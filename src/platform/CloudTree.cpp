/*
 * Keeps a JSON tree in which no object member is null or an empty object, and addresses its nodes
 * by lists of segments. Split turns text into such a list, and Set cleans a value and lets SetAt
 * walk down to its place, pruning emptied parents on the way back. Update checks all its keys
 * before it passes the first one to Set.
 */
#include "platform/CloudTree.h"

namespace platform {

namespace {

// Values stored as the database keeps them: empty objects and nulls inside objects vanish.
nlohmann::json Normalised(nlohmann::json value) {
    if (!value.is_object()) return value;
    nlohmann::json out = nlohmann::json::object();
    // Children are cleaned first, so emptiness travels upwards: {"a":{"b":null},"c":1} becomes
    // {"c":1}, and {"a":{"b":null}} becomes null. Arrays are returned as they are, with their
    // nulls.
    for (auto& [key, child] : value.items()) {
        nlohmann::json kept = Normalised(child);
        if (!kept.is_null()) out[key] = std::move(kept);
    }
    return out.empty() ? nlohmann::json() : out;
}

bool SetAt(nlohmann::json& node, const CloudTree::Path& path, size_t depth, nlohmann::json& value) {
    if (depth == path.size()) {
        node = std::move(value);
        return true;
    }
    // A plain value on the way down gives way to an object, since only an object can hold the next
    // segment.
    if (!node.is_object()) node = nlohmann::json::object();
    nlohmann::json& child = node[path[depth]];
    SetAt(child, path, depth + 1, value);
    // Pruning runs as the recursion returns. Writing null to "a/b" when b is all there is erases
    // b, turns a into null, erases a and leaves the root null.
    if (child.is_null()) node.erase(path[depth]);
    if (node.empty()) node = nullptr;
    return true;
}

}  // namespace

// The result for "a//b/" is {a, b}. Empty text gives an empty list, which means the root and
// differs from the missing result of a refused path.
std::optional<CloudTree::Path> CloudTree::Split(const std::string& path) {
    Path out;
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        std::string segment = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        for (unsigned char c : segment) {
            if (c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return std::nullopt;
        }
        if (!segment.empty()) out.push_back(std::move(segment));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return out;
}

std::string CloudTree::Join(const Path& path) {
    std::string out;
    for (const std::string& segment : path) out += (out.empty() ? "" : "/") + segment;
    return out;
}

nlohmann::json CloudTree::Get(const Path& path) const {
    const nlohmann::json* node = &root_;
    for (const std::string& segment : path) {
        // Only objects are entered, so a path that leads into an array or a plain value reads as
        // absent.
        if (!node->is_object()) return nullptr;
        auto it = node->find(segment);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return *node;
}

void CloudTree::Set(const Path& path, nlohmann::json value) {
    nlohmann::json kept = Normalised(std::move(value));
    SetAt(root_, path, 0, kept);
}

bool CloudTree::Update(const Path& base, const nlohmann::json& children, std::string* error) {
    if (!children.is_object()) {
        if (error) *error = "an update needs an object of paths";
        return false;
    }
    // Collected first and written only after every key has passed, which is what makes a refused
    // update change nothing. The pointers refer into children, which has to stay unchanged until
    // the writes are done.
    std::vector<std::pair<Path, const nlohmann::json*>> writes;
    for (auto& [key, value] : children.items()) {
        std::optional<Path> relative = Split(key);
        if (!relative || relative->empty()) {
            if (error) *error = "bad path in update: " + key;
            return false;
        }
        Path full = base;
        full.insert(full.end(), relative->begin(), relative->end());
        writes.emplace_back(std::move(full), &value);
    }
    for (auto& [path, value] : writes) Set(path, *value);
    return true;
}

}  // namespace platform
