/*
 * Keeps login sessions in two tables: one binds a uuid to the hash of an installation secret, the
 * other holds token hashes with their time of issue. Open checks or creates the binding and then
 * issues a token; Valid hashes a presented token and looks that hash up. Forget, BoundSecret and
 * Rebind start no transaction themselves, so a caller that needs their steps to hold together
 * supplies one.
 */
#include "server/GameSessions.h"

#include "server/Crypto.h"
#include "server/RequestFields.h"

namespace lexora::server {

GameSessions::GameSessions(Database& database, std::function<int64_t()> nowMs, int64_t lifetimeMs)
    : db_(database), now_(std::move(nowMs)), lifetimeMs_(lifetimeMs) {
    db_.Transaction([&] {
        db_.Exec("CREATE TABLE IF NOT EXISTS game_sessions (token_hash TEXT PRIMARY KEY, uuid TEXT NOT NULL, "
                 "issued INTEGER NOT NULL) WITHOUT ROWID");
        db_.Exec("CREATE INDEX IF NOT EXISTS game_sessions_by_uuid ON game_sessions (uuid)");
        db_.Exec("CREATE TABLE IF NOT EXISTS game_installations (uuid TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, "
                 "bound INTEGER NOT NULL) WITHOUT ROWID");
    });
}

std::optional<std::string> GameSessions::Open(const std::string& uuid, const std::string& secret) {
    // Malformed input is turned away before the database is touched, so it can never create a
    // binding.
    if (uuid.empty() || uuid.size() > kMaxIdLength || !IsInstallSecret(secret)) return std::nullopt;
    const std::string proof = Crypto::Sha256Hex(secret);
    return db_.Transaction([&]() -> std::optional<std::string> {
        const int64_t now = now_();
        Statement bound = db_.Prepare("SELECT secret_hash FROM game_installations WHERE uuid = ?1");
        bound.Bind(1, uuid);
        if (bound.Step()) {
            // A different secret leaves before the deletes below, so a foreign login attempt does
            // not end the player's present session.
            if (!Crypto::SameText(bound.Text(0), proof)) return std::nullopt;
        } else {
            db_.Prepare("INSERT INTO game_installations (uuid, secret_hash, bound) VALUES (?1, ?2, ?3)").Bind(1, uuid).Bind(2, proof).Bind(3, now).Run();
        }
        // The new session replaces the player's others, and sessions past their life go.
        db_.Prepare("DELETE FROM game_sessions WHERE uuid = ?1").Bind(1, uuid).Run();
        // The limit matches Valid: with a life of 1000 and now at 5000, a session issued at 4000
        // is deleted here, and Valid refuses it too, as 4000 + 1000 is not above 5000.
        db_.Prepare("DELETE FROM game_sessions WHERE issued <= ?1").Bind(1, now - lifetimeMs_).Run();
        const std::string token = Crypto::RandomHex(32);
        db_.Prepare("INSERT INTO game_sessions (token_hash, uuid, issued) VALUES (?1, ?2, ?3)")
            .Bind(1, Crypto::Sha256Hex(token))
            .Bind(2, uuid)
            .Bind(3, now)
            .Run();
        // The caller gets the only plain copy; the row holds just its hash, so a lost token means
        // a new login.
        return token;
    });
}

bool GameSessions::Valid(const std::string& uuid, const std::string& token) {
    if (uuid.empty() || token.empty() || token.size() > kMaxIdLength) return false;
    return db_.Read([&] {
        Statement s = db_.Prepare("SELECT uuid, issued FROM game_sessions WHERE token_hash = ?1");
        s.Bind(1, Crypto::Sha256Hex(token));
        // The row is found by token alone, so comparing the uuid keeps one player's token from
        // serving for another.
        return s.Step() && Crypto::SameText(s.Text(0), uuid) && s.Int(1) + lifetimeMs_ > now_();
    });
}

bool GameSessions::Valid(const nlohmann::json& body) { return Valid(TextAt(body, "uuid"), TextAt(body, "sessionToken")); }

void GameSessions::Forget(const std::string& uuid) {
    db_.Prepare("DELETE FROM game_sessions WHERE uuid = ?1").Bind(1, uuid).Run();
    db_.Prepare("DELETE FROM game_installations WHERE uuid = ?1").Bind(1, uuid).Run();
}

std::optional<std::string> GameSessions::BoundSecret(const std::string& uuid) {
    Statement bound = db_.Prepare("SELECT secret_hash FROM game_installations WHERE uuid = ?1");
    bound.Bind(1, uuid);
    if (!bound.Step()) return std::nullopt;
    return bound.Text(0);
}

void GameSessions::Rebind(const std::string& uuid, const std::string& secretHash) {
    // An UPDATE changes nothing for a uuid without a binding, so a first binding comes only from
    // Open.
    db_.Prepare("UPDATE game_installations SET secret_hash = ?2, bound = ?3 WHERE uuid = ?1").Bind(1, uuid).Bind(2, secretHash).Bind(3, now_()).Run();
    db_.Prepare("DELETE FROM game_sessions WHERE uuid = ?1").Bind(1, uuid).Run();
}

}  // namespace lexora::server
