// A JSON tree addressed by "/"-separated paths, as the cloud database keeps it: reading a path gives
// the whole subtree (null when absent), writing null or an empty object removes the node, and parents
// left empty go with it. Shared by the in-memory database and the loopback server of the tests.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {

class CloudTree {
public:
    using Path = std::vector<std::string>;

    // The path's segments (empty ones skipped); none when a segment holds one of ". # $ [ ]" or a
    // control character, which the database refuses in keys.
    static std::optional<Path> Split(const std::string& path);
    static std::string Join(const Path& path);

    nlohmann::json Get(const Path& path) const;
    // Replaces the node (null or an empty object removes it).
    void Set(const Path& path, nlohmann::json value);
    // A multi-path update: every key of the object is a path below the base whose node is replaced.
    // All keys are checked first; a bad key changes nothing (false, with the reason).
    bool Update(const Path& base, const nlohmann::json& children, std::string* error);
    const nlohmann::json& Root() const { return root_; }

private:
    nlohmann::json root_ = nullptr;
};

}  // namespace platform
