/*
 * Keeps a JSON tree in SQLite, one row per leaf, and serves it over HTTP together with the sign-in
 * that decides whose records a caller may touch. Answer routes a request either to Tree or to one
 * of the account handlers. An installation's secret is exchanged for a short-lived custom token,
 * SignIn trades that for an id token, and Tree takes the id token as a Bearer header; a vouched
 * social account leads straight to an id token. Tree writes go through WriteAll, which keeps
 * cloud_usage in step with cloud_leaves. The helpers that read or write rows open no transaction
 * themselves and count on their caller's.
 */
#include "server/CloudService.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "server/Crypto.h"
#include "server/RequestFields.h"

namespace lexora::server {

namespace {

using nlohmann::json;

// One hour: a custom token only bridges the gap between Exchange and SignIn.
constexpr int64_t kCustomTokenLifeMs = 60LL * 60 * 1000;
// Counts path segments and nested objects together, so it also bounds the recursion of
// StorableKeys, and of KeysOf and Leaves, which run on values that passed it.
constexpr size_t kMaxDepth = 32;
constexpr size_t kMaxDeviceId = 128;

// Both kinds share the tokens table and are stored in its kind column, so changing these numbers
// would change the meaning of rows already kept.
constexpr int kCustomToken = 0;
constexpr int kIdToken = 1;

// Takes an unsigned char because UTF-8 bytes from 0x80 up would be negative in a signed char and
// fall under the control character test. A "/" inside a key would be taken for a level of the
// tree.
bool BadKeyCharacter(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/';
}

// The inverse of Split: {"Product", "Users", "u1"} gives "Product/Users/u1", and the root gives an
// empty string. Segments must not be empty, which Split ensures.
std::string Join(const CloudService::Path& path) {
    std::string out;
    for (const std::string& segment : path) out += (out.empty() ? "" : "/") + segment;
    return out;
}

// A user's records: "Product/Users/<uid>".
const std::string& UserOf(const CloudService::Path& path) {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    // In the other case the reference points into the path, which must outlive its use.
    static const std::string none;
    return path.size() >= 3 && path[0] == "Product" && path[1] == "Users" ? path[2] : none;
}

// Whether the path lies above every user's records (the root, "Product" or "Product/Users").
bool AboveUsers(const CloudService::Path& path) {
    return path.empty() || (path[0] == "Product" && (path.size() == 1 || (path.size() == 2 && path[1] == "Users")));
}

// The bytes a leaf takes: its path and its value's text.
constexpr const char* kOneLeafBytes = "LENGTH(CAST(path AS BLOB)) + LENGTH(CAST(value AS BLOB))";
// SUM over no rows is NULL, hence the COALESCE. The cast to BLOB makes LENGTH count bytes instead
// of characters, matching the std::string sizes WriteTree adds up.
constexpr const char* kLeafBytes = "COALESCE(SUM(LENGTH(CAST(path AS BLOB)) + LENGTH(CAST(value AS BLOB))), 0)";

// A type of its own lets Tree tell a full user (413) from other exceptions, which Answer turns
// into a 500.
struct TooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Whether every key of the value's objects may be stored, within the depth left.
bool StorableKeys(const json& value, size_t depthLeft) {
    // An array is stored whole as one leaf, so only objects use up depth.
    if (!value.is_object()) return true;
    // With no depth left even an empty object is refused: a path of 32 segments can hold a number
    // or a text but no object.
    if (depthLeft == 0) return false;
    for (auto& [key, child] : value.items()) {
        if (key.empty() || std::any_of(key.begin(), key.end(), [](char c) { return BadKeyCharacter(static_cast<unsigned char>(c)); })) {
            return false;
        }
        if (!StorableKeys(child, depthLeft - 1)) return false;
    }
    return true;
}

// The leaves of a value as the database keeps them: objects are spread over their children, nulls and
// empty objects vanish.
void Leaves(const json& value, const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
    // Writing null is how a node is deleted: WriteTree has removed the old rows by then and
    // nothing is added. {"a": {"b": 1, "c": null}} at "p" leaves just "p/a/b" with the text 1.
    if (value.is_null()) return;
    if (!value.is_object()) {
        out.emplace_back(path, value.dump());
        return;
    }
    for (auto& [key, child] : value.items()) Leaves(child, path.empty() ? key : path + "/" + key, out);
}

// The keys a write of the value stores or removes: one per leaf, null or empty object.
size_t KeysOf(const json& value) {
    // Removals count too, since they cost the database work as well: {"a": 1, "b": {}, "c": {"d":
    // 2, "e": null}} makes 1 + 1 + 2 = 4 keys.
    if (!value.is_object() || value.empty()) return 1;
    size_t keys = 0;
    for (const json& child : value) keys += KeysOf(child);
    return keys;
}

HttpReply Error(int status, const std::string& text) { return HttpReply::Json(status, json({{"error", text}}).dump()); }

// The social sign-in's refusals carry a numeric code beside the message, unlike the plain text of
// Error.
HttpReply AuthError(int status, int code, const std::string& message) {
    return HttpReply::Json(status, json({{"error", {{"code", code}, {"message", message}}}}).dump());
}

// A body that failed to parse is not an object, so it reads as an empty field here and the
// handlers answer 400 without a check of their own.
std::string TextField(const json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

std::string NewUid() { return Crypto::RandomHex(14); }

}  // namespace

CloudService::CloudService(server::Database& database, std::function<int64_t()> nowMs, SocialVerifier social, Limits limits,
                           GameDevices devices)
    : db_(database), now_(std::move(nowMs)), social_(std::move(social)), limits_(limits), devices_(std::move(devices)) {
    db_.Transaction([&] {
        // The tree: one row per leaf (a value that is not an object) at its "/"-joined path. The values
        // live in the table and the paths in an index of their own, so finding a path never reads a
        // value, however large the values around it.
        db_.Exec("CREATE TABLE IF NOT EXISTS cloud_leaves (id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, value TEXT NOT NULL)");
        // The tree of an earlier version kept the values in the paths' own index: moved over once.
        bool earlier = false;
        {
            // The inner block ends this statement before the DROP below, as SQLite refuses to drop
            // a table while a read is still open.
            Statement table = db_.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'cloud'");
            earlier = table.Step();
        }
        // The copy and the drop share the constructor's transaction, so a failure between them
        // loses nothing, and the next start finds no old table and skips this.
        if (earlier) {
            db_.Exec("INSERT OR REPLACE INTO cloud_leaves (path, value) SELECT path, value FROM cloud");
            db_.Exec("DROP TABLE cloud");
        }
        // The bytes each user's records take, kept beside the tree so that a write need not measure it.
        db_.Exec("CREATE TABLE IF NOT EXISTS cloud_usage (uid TEXT PRIMARY KEY, bytes INTEGER NOT NULL) WITHOUT ROWID");
    });
}

bool CloudService::Handles(const std::string& path) {
    return path.rfind("/cloud/", 0) == 0 || path.rfind("/cloudauth/", 0) == 0 || path == "/fn/common-getToken" ||
           path == "/fn/common-restoreInstallation";
}

// Empty segments are dropped, so "/a//b/" and "a/b" both give {"a", "b"} and the permission check
// sees the same path that is stored. An empty result is the root, while nullopt means a forbidden
// character.
std::optional<CloudService::Path> CloudService::Split(const std::string& path) {
    Path out;
    size_t at = 0;
    // The bound includes path.size() because after a trailing slash "at" equals the size; that
    // last segment is empty and is dropped.
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        std::string segment = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        for (unsigned char c : segment) {
            if (BadKeyCharacter(c)) return std::nullopt;
        }
        if (!segment.empty()) out.push_back(std::move(segment));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return out;
}

// The handlers check the method themselves, since the refusals differ in form from one endpoint to
// another.
HttpReply CloudService::Answer(const HttpRequest& request) {
    const std::string path = request.Path();
    try {
        if (path == "/fn/common-getToken") return Exchange(request);
        if (path == "/fn/common-restoreInstallation") return RestoreInstallation(request);
        if (path == "/cloudauth/signInWithCustomToken") return SignIn(request);
        if (path == "/cloudauth/deleteAccount") return DeleteAccount(request);
        if (path == "/cloudauth/signInWithCredential") return SocialSignIn(request, false);
        if (path == "/cloudauth/linkWithCredential") return SocialSignIn(request, true);
        // "/cloud/" takes 7 characters and ".json" 5, so more than 12 means a path remains between
        // them: "/cloud/a.json" has 13 and yields "a". Unescaping comes before Split, so the
        // checks work on the decoded text.
        if (path.rfind("/cloud/", 0) == 0 && path.size() > 12 && EndsWith(path, ".json")) {
            return Tree(request, FormUnescape(path.substr(7, path.size() - 12)));
        }
        if (path == "/cloud/.json" || path == "/cloud.json") return Tree(request, "");
    } catch (const std::exception&) {
        // The exception's text stays out of the reply.
        return Error(500, "the request could not be completed");
    }
    return HttpReply::Json(404, "");
}

// --- The tree ------------------------------------------------------------------------------------------

json CloudService::ReadTree(const Path& path) {
    // A node is either a leaf or has rows below it, never both, because WriteTree clears both the
    // ancestors and the descendants. Finding a leaf at the path itself therefore settles the
    // answer.
    const std::string key = Join(path);
    if (!key.empty()) {
        Statement leaf = db_.Prepare("SELECT value FROM cloud_leaves WHERE path = ?1");
        leaf.Bind(1, key);
        if (leaf.Step()) return json::parse(leaf.Text(0), nullptr, false);
    }
    // Two bounds on the key, not an OR, so that only the rows below the path are visited.
    Statement rows = key.empty() ? db_.Prepare("SELECT path, value FROM cloud_leaves")
                                 : db_.Prepare("SELECT path, value FROM cloud_leaves WHERE path > ?1 AND path < ?2");
    // "0" is the character right after "/", so the range holds exactly the paths that begin with
    // key + "/". For "a" it takes "a/b" and leaves out "a", "a-b" and "ab".
    if (!key.empty()) rows.Bind(1, key + "/").Bind(2, key + "0");
    // Stays null when no row matches, so an absent node reads as null.
    json out;
    while (rows.Step()) {
        const std::string leaf = rows.Text(0);
        json value = json::parse(rows.Text(1), nullptr, false);
        // The leaf's place below the path.
        const std::string relative = key.empty() ? leaf : leaf.substr(key.size() + 1);
        // Walks down from the root of the result, making the missing levels: reading "a" with the
        // leaf "a/b/c" goes through "b" and "c" and gives {"b": {"c": value}}.
        json* node = &out;
        size_t at = 0;
        while (true) {
            size_t slash = relative.find('/', at);
            const std::string segment = relative.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
            if (!node->is_object()) *node = json::object();
            // For a new key this adds a null child, which the next turn makes an object or the
            // final assignment fills.
            node = &(*node)[segment];
            if (slash == std::string::npos) break;
            at = slash + 1;
        }
        *node = std::move(value);
    }
    return out;
}

// Returns the kept count, or measures the user's rows once and keeps the result. It may insert a
// row, so it belongs in a writing transaction.
int64_t CloudService::UsageOf(const std::string& uid) {
    Statement kept = db_.Prepare("SELECT bytes FROM cloud_usage WHERE uid = ?1");
    kept.Bind(1, uid);
    if (kept.Step()) return kept.Int(0);
    const std::string key = "Product/Users/" + uid;
    Statement at = db_.Prepare(std::string("SELECT ") + kLeafBytes + " FROM cloud_leaves WHERE path = ?1");
    // An aggregate without GROUP BY yields exactly one row, so the result of Step needs no test.
    at.Bind(1, key).Step();
    Statement below = db_.Prepare(std::string("SELECT ") + kLeafBytes + " FROM cloud_leaves WHERE path > ?1 AND path < ?2");
    below.Bind(1, key + "/").Bind(2, key + "0").Step();
    const int64_t bytes = at.Int(0) + below.Int(0);
    db_.Prepare("INSERT INTO cloud_usage (uid, bytes) VALUES (?1, ?2)").Bind(1, uid).Bind(2, bytes).Run();
    return bytes;
}

// Replaces whatever stands at the path with the value and returns by how many bytes the user's
// records grew, negative when they shrank, 0 for a path outside a user's records. Replacing the
// text 5 with "hi" in quotes at "Product/Users/u1/a" (18 bytes) gives -19 + 22 = 3. The old rows
// must go first, or leaves absent from the new value would survive.
int64_t CloudService::WriteTree(const Path& path, const json& value) {
    const std::string key = Join(path);
    const bool counted = !UserOf(path).empty();
    int64_t grown = 0;
    // Deletes the leaves the bound statement selects, counting their bytes when they are the user's.
    auto remove = [&](Statement gone, bool mine) {
        // The byte counts come back through RETURNING, so the deletion and its measure take one
        // statement. The loop runs to the end even when nothing is counted, so that the statement
        // finishes.
        while (gone.Step()) {
            if (mine) grown -= gone.Int(0);
        }
    };
    // A leaf above the node gives way to the objects the write makes (there is rarely one: one look for
    // all of them); only those from the user's own node down count for the user.
    if (!path.empty()) {
        // One placeholder per proper prefix, the root included: for {"Product", "Users", "u1",
        // "a"} the bound keys are "", "Product", "Product/Users" and "Product/Users/u1". The empty
        // key matters because a plain value written at the root is stored there.
        std::string sql = "SELECT path FROM cloud_leaves WHERE path IN (?1";
        for (size_t n = 1; n < path.size(); ++n) sql += ", ?" + std::to_string(n + 1);
        Statement above = db_.Prepare(sql + ")");
        for (size_t n = 0; n < path.size(); ++n) above.Bind(static_cast<int>(n) + 1, Join(Path(path.begin(), path.begin() + static_cast<long>(n))));
        // Collected first, so that the rows are not deleted while the select is still walking
        // them.
        std::vector<std::string> found;
        while (above.Step()) found.push_back(above.Text(0));
        for (const std::string& leaf : found) {
            // The user's own node "Product/Users/u1" has two slashes; "Product/Users" has one and
            // belongs to no single user.
            const bool mine = counted && std::count(leaf.begin(), leaf.end(), '/') >= 2;
            remove(std::move(db_.Prepare(std::string("DELETE FROM cloud_leaves WHERE path = ?1 RETURNING ") + kOneLeafBytes).Bind(1, leaf)), mine);
        }
    }
    if (key.empty()) {
        db_.Prepare("DELETE FROM cloud_leaves").Run();
    } else {
        remove(std::move(db_.Prepare(std::string("DELETE FROM cloud_leaves WHERE path = ?1 RETURNING ") + kOneLeafBytes).Bind(1, key)), counted);
        remove(std::move(db_.Prepare(std::string("DELETE FROM cloud_leaves WHERE path > ?1 AND path < ?2 RETURNING ") + kOneLeafBytes)
                             .Bind(1, key + "/")
                             .Bind(2, key + "0")),
               counted);
    }
    std::vector<std::pair<std::string, std::string>> leaves;
    Leaves(value, key, leaves);
    for (auto& [leaf, text] : leaves) {
        db_.Prepare("INSERT OR REPLACE INTO cloud_leaves (path, value) VALUES (?1, ?2)").Bind(1, leaf).Bind(2, text).Run();
        // Must measure a leaf the way kOneLeafBytes does, or the kept count would drift from the
        // rows.
        if (counted) grown += static_cast<int64_t>(leaf.size() + text.size());
    }
    return grown;
}

// Applies the writes in order and returns their summed growth. The caller provides the
// transaction, so that the rows and the counts change together.
int64_t CloudService::WriteAll(const std::vector<std::pair<Path, const json*>>& writes) {
    // The users' counts are taken before the writes change their records; a write above the users'
    // records changes any of them, so their counts are taken anew when next asked.
    std::map<std::string, int64_t> grown;
    for (const auto& [path, value] : writes) {
        if (AboveUsers(path)) db_.Prepare("DELETE FROM cloud_usage").Run();
        // The emplace succeeds once per user, so several writes to the same user take one
        // baseline. Measured after the writes instead, a missing count would already include them
        // and the UPDATE below would add them twice.
        if (const std::string& uid = UserOf(path); !uid.empty() && grown.emplace(uid, 0).second) UsageOf(uid);
    }
    int64_t total = 0;
    // Later writes land on top of earlier ones. With "a" and "a/b" in one PATCH, "a" comes first,
    // because nlohmann's default object keeps its keys sorted, and "a/b" is then set within it.
    for (const auto& [path, value] : writes) {
        const int64_t bytes = WriteTree(path, *value);
        // Only paths inside a user's records give a nonzero count, so the user found here is never
        // empty and has its entry from the loop above.
        if (bytes != 0) grown[UserOf(path)] += bytes;
        total += bytes;
    }
    for (const auto& [uid, bytes] : grown) {
        if (bytes != 0) db_.Prepare("UPDATE cloud_usage SET bytes = MAX(0, bytes + ?2) WHERE uid = ?1").Bind(1, uid).Bind(2, bytes).Run();
    }
    return total;
}

// A malformed path answers null, just as an absent node does. Permissions are checked in Tree, not
// here.
json CloudService::Get(const std::string& path) {
    auto segments = Split(path);
    if (!segments) return nullptr;
    return db_.Read([&] { return ReadTree(*segments); });
}

bool CloudService::Put(const std::string& path, const json& value) {
    auto segments = Split(path);
    // The size test has to come before the subtraction, which would wrap around in size_t for a
    // path longer than 32 segments.
    if (!segments || segments->size() > kMaxDepth || !StorableKeys(value, kMaxDepth - segments->size())) return false;
    db_.Transaction([&] { WriteAll({{*segments, &value}}); });
    return true;
}

namespace {

// Whether the user may touch the path.
bool Allowed(const CloudService::Path& path, const std::string& uid, bool write) {
    // Within "Product/Users" a caller reaches its own records alone, to read or write, and
    // "Product/Users" itself is refused. Elsewhere below the top, reading needs no sign-in and
    // writing is refused to everyone.
    if (path.size() >= 2 && path[0] == "Product" && path[1] == "Users") return path.size() >= 3 && !uid.empty() && path[2] == uid;
    // The root and "Product" span every user.
    if (path.empty() || (path.size() == 1 && path[0] == "Product")) return false;
    return !write;
}

}  // namespace

HttpReply CloudService::Tree(const HttpRequest& request, const std::string& path) {
    std::optional<Path> segments = Split(path);
    if (!segments || segments->size() > kMaxDepth) return Error(400, "bad path");
    const bool write = request.method == "PUT" || request.method == "PATCH";
    if (request.method != "GET" && !write) return Error(405, "method not allowed");
    json body;
    // The pointers lead into body, which must stay alive and unchanged until WriteAll is done.
    std::vector<std::pair<Path, const json*>> writes;
    if (write) {
        body = ParseRequestJson(request.body);
        if (body.is_discarded() || (request.method == "PATCH" && !body.is_object())) return Error(400, "bad body");
        if (request.method == "PUT") {
            writes.emplace_back(*segments, &body);
        } else {
            // A key of an update may itself be a path: {"a/b": 1} sent to "Product/Users/u1"
            // writes "Product/Users/u1/a/b" and leaves the siblings as they are.
            for (auto& [key, value] : body.items()) {
                auto relative = Split(key);
                // A key such as "" or "/" would name the node itself and turn the update into a
                // replacement of everything below it.
                if (!relative || relative->empty()) return Error(400, "bad path in update");
                Path full = *segments;
                full.insert(full.end(), relative->begin(), relative->end());
                writes.emplace_back(std::move(full), &value);
            }
        }
        // Counted over the whole request, so splitting a large value over many keys of an update
        // does not get past the limit. These checks need no database and run before the
        // transaction.
        size_t keys = 0;
        for (auto& [full, value] : writes) {
            if (full.size() > kMaxDepth || !StorableKeys(*value, kMaxDepth - full.size())) return Error(400, "bad key in body");
            keys += KeysOf(*value);
        }
        if (keys > limits_.maxWriteKeys) return Error(413, "a write stores at most " + std::to_string(limits_.maxWriteKeys) + " keys");
    }
    const std::string authorization = request.Header("authorization");
    // Skips the 7 characters of "Bearer "; a header in another form counts as no token.
    const std::string token = authorization.rfind("Bearer ", 0) == 0 ? authorization.substr(7) : "";
    try {
        return db_.Transaction([&]() -> HttpReply {
            // An unknown or expired token gives an empty user just as a missing one does, so reads
            // open to everyone still work with it.
            const std::string uid = token.empty() ? "" : UserOfIdToken(token);
            // Every path a write touches must be allowed, the children of a multi-path update too.
            if (!write) {
                if (!Allowed(*segments, uid, false)) return Error(401, "Permission denied");
                return HttpReply::Json(200, ReadTree(*segments).dump());
            }
            // The loop finishes before the first write, so one refused path refuses the whole
            // update.
            for (auto& [full, value] : writes) {
                if (!Allowed(full, uid, true)) return Error(401, "Permission denied");
            }
            const int64_t grown = WriteAll(writes);
            // Thrown, so that the transaction undoes the write.
            if (grown > 0 && UsageOf(uid) > limits_.maxUserBytes) throw TooLarge("too large");
            return HttpReply::Json(200, body.dump());
        });
    } catch (const TooLarge&) {
        return Error(413, "a user's records hold at most " + std::to_string(limits_.maxUserBytes) + " bytes");
    }
}

// --- Sign-in ---------------------------------------------------------------------------------------------

std::string CloudService::UserOfIdToken(const std::string& token) {
    // Gives an empty string for an unknown or expired token; a token whose expiry equals the
    // current time has ended. The table holds hashes only, and matching the kind keeps a custom
    // token from serving as an id token.
    Statement row = db_.Prepare("SELECT uid, expires FROM tokens WHERE token_hash = ?1 AND kind = ?2");
    row.Bind(1, Crypto::Sha256Hex(token)).Bind(2, kIdToken);
    if (!row.Step()) return "";
    const int64_t expires = row.Int(1);
    return expires > now_() ? row.Text(0) : "";
}

// Turns an installation's secret into a custom token, registering a new user the first time the
// secret is seen. Refusals are sent as HTTP 200 with code 1, so callers must look at the code.
HttpReply CloudService::Exchange(const HttpRequest& request) {
    auto fields = FormFields(request.body);
    const std::string deviceId = fields["deviceId"], secret = fields["installSecret"];
    const std::string refused = json({{"code", 1}, {"token", ""}}).dump();
    if (request.method != "POST" || deviceId.empty() || deviceId.size() > kMaxDeviceId || !IsInstallSecret(secret)) {
        return HttpReply::Json(200, refused);
    }
    const std::string secretHash = Crypto::Sha256Hex(secret);
    return db_.Transaction([&]() -> HttpReply {
        const int64_t now = now_();
        // Custom tokens that were never traded in would pile up otherwise; id tokens are replaced
        // in SignedIn.
        db_.Prepare("DELETE FROM tokens WHERE kind = ?1 AND expires <= ?2").Bind(1, kCustomToken).Bind(2, now).Run();
        Statement known = db_.Prepare("SELECT device_id, uid FROM installations WHERE secret_hash = ?1");
        known.Bind(1, secretHash);
        std::string uid;
        if (known.Step()) {
            // The secret finds the installation, and the device id must be the one it was
            // registered with.
            if (known.Text(0) != deviceId) return HttpReply::Json(200, refused);
            uid = known.Text(1);
        } else {
            uid = NewUid();
            db_.Prepare("INSERT INTO installations (secret_hash, device_id, uid, registered) VALUES (?1, ?2, ?3, ?4)")
                .Bind(1, secretHash)
                .Bind(2, deviceId)
                .Bind(3, uid)
                .Bind(4, now)
                .Run();
        }
        // The token itself goes into the reply and nowhere else; the row keeps its hash.
        const std::string token = Crypto::RandomHex(32);
        db_.Prepare("INSERT INTO tokens (token_hash, kind, uid, expires) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, Crypto::Sha256Hex(token))
            .Bind(2, kCustomToken)
            .Bind(3, uid)
            .Bind(4, now + kCustomTokenLifeMs)
            .Run();
        return HttpReply::Json(200, json({{"code", 0}, {"token", token}}).dump());
    });
}

// Moves a device's installation to a new secret, keeping its user. The caller shows who it is with
// an id token, and that user must own the installation the device is bound to. Without both device
// callbacks the request is refused.
HttpReply CloudService::RestoreInstallation(const HttpRequest& request) {
    auto fields = FormFields(request.body);
    const std::string deviceId = fields["deviceId"], secret = fields["installSecret"], idToken = fields["idToken"];
    const std::string refused = json({{"code", 1}}).dump();
    if (request.method != "POST" || deviceId.empty() || deviceId.size() > kMaxDeviceId || !IsInstallSecret(secret) || idToken.empty() ||
        idToken.size() > kMaxIdLength || !devices_.boundSecret || !devices_.rebind) {
        return HttpReply::Json(200, refused);
    }
    const std::string secretHash = Crypto::Sha256Hex(secret);
    return db_.Transaction([&]() -> HttpReply {
        const std::string uid = UserOfIdToken(idToken);
        if (uid.empty()) return HttpReply::Json(200, refused);
        // The installation the game server knows as this device must be the proven user's.
        const std::optional<std::string> bound = devices_.boundSecret(deviceId);
        if (!bound) return HttpReply::Json(200, refused);
        Statement owner = db_.Prepare("SELECT uid FROM installations WHERE secret_hash = ?1");
        owner.Bind(1, *bound);
        if (!owner.Step() || !Crypto::SameText(owner.Text(0), uid)) return HttpReply::Json(200, refused);
        // Nothing to move, so a repeated request succeeds. Going on would delete the very row to
        // be kept, as both hashes are the same.
        if (*bound == secretHash) return HttpReply::Json(200, json({{"code", 0}}).dump());
        // The new secret's own installation (the stray user its exchanges gave it) gives way.
        db_.Prepare("DELETE FROM installations WHERE secret_hash = ?1").Bind(1, secretHash).Run();
        db_.Prepare("UPDATE installations SET secret_hash = ?2 WHERE secret_hash = ?1").Bind(1, *bound).Bind(2, secretHash).Run();
        // Called inside the transaction, so an exception from it undoes the two statements above.
        devices_.rebind(deviceId, secretHash);
        return HttpReply::Json(200, json({{"code", 0}}).dump());
    });
}

// The common end of the sign-ins: issues a fresh id token and lists the user's providers. Must run
// in the caller's transaction, since it deletes the old tokens before adding the new one.
HttpReply CloudService::SignedIn(const std::string& uid) {
    const std::string idToken = Crypto::RandomHex(32);
    // A sign-in replaces the user's earlier id tokens.
    db_.Prepare("DELETE FROM tokens WHERE uid = ?1 AND kind = ?2").Bind(1, uid).Bind(2, kIdToken).Run();
    db_.Prepare("INSERT INTO tokens (token_hash, kind, uid, expires) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, Crypto::Sha256Hex(idToken))
        .Bind(2, kIdToken)
        .Bind(3, uid)
        .Bind(4, now_() + limits_.tokenLifeMs)
        .Run();
    json providers = json::array();
    Statement rows = db_.Prepare("SELECT provider FROM providers WHERE uid = ?1 ORDER BY rowid");
    rows.Bind(1, uid);
    while (rows.Step()) providers.push_back(rows.Text(0));
    return HttpReply::Json(200, json({{"uid", uid}, {"idToken", idToken}, {"providers", providers}}).dump());
}

// Trades a custom token for an id token.
HttpReply CloudService::SignIn(const HttpRequest& request) {
    json body = ParseRequestJson(request.body);
    const std::string token = TextField(body, "token");
    if (request.method != "POST" || token.empty()) return Error(400, "bad request");
    return db_.Transaction([&]() -> HttpReply {
        Statement row = db_.Prepare("SELECT uid, expires FROM tokens WHERE token_hash = ?1 AND kind = ?2");
        const std::string hash = Crypto::Sha256Hex(token);
        row.Bind(1, hash).Bind(2, kCustomToken);
        if (!row.Step() || row.Int(1) <= now_()) return Error(401, "INVALID_CUSTOM_TOKEN");
        const std::string uid = row.Text(0);
        // A custom token works once; deleting it in the same transaction as the new sign-in means
        // a failure leaves it usable.
        db_.Prepare("DELETE FROM tokens WHERE token_hash = ?1").Bind(1, hash).Run();
        return SignedIn(uid);
    });
}

// With link false this signs in the account's user, making one if the account is new; with link
// true it attaches the account to the user already signed in.
HttpReply CloudService::SocialSignIn(const HttpRequest& request, bool link) {
    json body = ParseRequestJson(request.body);
    const std::string provider = TextField(body, "provider"), token = TextField(body, "token");
    if (request.method != "POST" || provider.empty() || token.empty()) return Error(400, "bad request");
    // Asked before the transaction opens, so the database is not held while the verifier works.
    // Without a verifier no account is vouched for and the sign-in is refused.
    std::optional<std::string> vouched = social_ ? social_(provider, token) : std::nullopt;
    if (!vouched || vouched->empty()) return AuthError(401, 17, "INVALID_IDP_RESPONSE");
    // OwnerOf builds the same key, so the two must change together.
    const std::string account = provider + "|" + *vouched;
    const std::string idToken = TextField(body, "idToken");
    return db_.Transaction([&]() -> HttpReply {
        Statement owned = db_.Prepare("SELECT uid FROM social_accounts WHERE account = ?1");
        owned.Bind(1, account);
        std::string owner = owned.Step() ? owned.Text(0) : "";
        if (!link) {
            if (owner.empty()) owner = NewUid();
        } else {
            const std::string signedIn = idToken.empty() ? "" : UserOfIdToken(idToken);
            if (signedIn.empty()) return AuthError(401, 17, "INVALID_ID_TOKEN");
            // An account that belongs to another user is never moved; linking it again to the same
            // user passes.
            if (!owner.empty() && owner != signedIn) return AuthError(400, 10, "CREDENTIAL_ALREADY_IN_USE");
            owner = signedIn;
        }
        db_.Prepare("INSERT OR REPLACE INTO social_accounts (account, uid) VALUES (?1, ?2)").Bind(1, account).Bind(2, owner).Run();
        db_.Prepare("INSERT OR IGNORE INTO providers (uid, provider) VALUES (?1, ?2)").Bind(1, owner).Bind(2, provider).Run();
        // A link also issues a new id token, so the one sent with the request stops working.
        return SignedIn(owner);
    });
}

HttpReply CloudService::DeleteAccount(const HttpRequest& request) {
    json body = ParseRequestJson(request.body);
    const std::string idToken = TextField(body, "idToken");
    if (request.method != "POST" || idToken.empty()) return Error(400, "bad request");
    return db_.Transaction([&]() -> HttpReply {
        const std::string uid = UserOfIdToken(idToken);
        if (uid.empty()) return Error(401, "INVALID_ID_TOKEN");
        // The user's records, then everything that leads to them: the same installation or social
        // account signs in afterwards as a new user with no records.
        const json none;
        // Writing null removes the user's own node and everything below it.
        WriteAll({{{"Product", "Users", uid}, &none}});
        // WriteAll keeps a count for the user, so its row is removed after the write, not before.
        db_.Prepare("DELETE FROM cloud_usage WHERE uid = ?1").Bind(1, uid).Run();
        std::vector<std::string> devices;
        // The device ids are read before the loop below deletes the installations that hold them.
        Statement installed = db_.Prepare("SELECT device_id FROM installations WHERE uid = ?1");
        installed.Bind(1, uid);
        while (installed.Step()) devices.push_back(installed.Text(0));
        for (const char* sql : {"DELETE FROM tokens WHERE uid = ?1", "DELETE FROM installations WHERE uid = ?1",
                                "DELETE FROM social_accounts WHERE uid = ?1", "DELETE FROM providers WHERE uid = ?1"}) {
            db_.Prepare(sql).Bind(1, uid).Run();
        }
        // What the game server keeps of the installations' devices: championship seats, name effects, ...
        if (devices_.forget) {
            for (const std::string& device : devices) devices_.forget(device);
        }
        // Leaves a record of the deletion that DeletedUsers can list.
        db_.Prepare("INSERT INTO deleted_users (uid, at) VALUES (?1, ?2)").Bind(1, uid).Bind(2, now_()).Run();
        return HttpReply::Json(200, "{}");
    });
}

// --- Looking inside ------------------------------------------------------------------------------------

std::string CloudService::UidOfSecret(const std::string& secret) {
    // Takes the plain secret and hashes it, as the table knows only hashes; an unknown one gives
    // an empty string.
    return db_.Read([&] {
        Statement row = db_.Prepare("SELECT uid FROM installations WHERE secret_hash = ?1");
        row.Bind(1, Crypto::Sha256Hex(secret));
        return row.Step() ? row.Text(0) : std::string();
    });
}

std::vector<std::string> CloudService::DeletedUsers() {
    return db_.Read([&] {
        std::vector<std::string> out;
        Statement rows = db_.Prepare("SELECT uid FROM deleted_users ORDER BY id");
        while (rows.Step()) out.push_back(rows.Text(0));
        return out;
    });
}

// Gives an empty string when no user holds the account.
std::string CloudService::OwnerOf(const std::string& provider, const std::string& accountId) {
    return db_.Read([&] {
        Statement row = db_.Prepare("SELECT uid FROM social_accounts WHERE account = ?1");
        row.Bind(1, provider + "|" + accountId);
        return row.Step() ? row.Text(0) : std::string();
    });
}

}  // namespace lexora::server
