#include "engine/WriteAheadLog.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t kMagicBig = 0x377f0683;     // ... over big-endian words
constexpr uint32_t kFormat = 3007000;
constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;

uint32_t Big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }
uint32_t Little32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]); }

struct Checksum {
    uint32_t s0 = 0, s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// The log's running checksum over the bytes (a multiple of 8), words read in the log's byte order.
Checksum Sum(Checksum c, const uint8_t* data, size_t size, bool bigEndian) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint32_t a = bigEndian ? Big32(data + i) : Little32(data + i);
        const uint32_t b = bigEndian ? Big32(data + i + 4) : Little32(data + i + 4);
        c.s0 += a + c.s1;
        c.s1 += b + c.s0;
    }
    return c;
}

Checksum Stored(const uint8_t* p) { return {Big32(p), Big32(p + 4)}; }

// Bytes 18 and 19 of a database file's header are 2 in write-ahead-log mode.
bool DatabaseUsesLog(const std::string& database) {
    std::ifstream in(database, std::ios::binary);
    std::array<uint8_t, 20> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    return header[18] == 2 && header[19] == 2;
}

bool Exec(sqlite3* db, const char* sql, std::string* problem) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (problem) *problem = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// SQLite flushes a log's header when it writes it, at the first commit into a new or emptied log: the
// log is begun at once, with a write that changes nothing (the database's version number written
// again), so that flush falls to the open or the checkpoint and never to a commit of the game's.
bool BeginLog(sqlite3* db, std::string* problem) {
    sqlite3_stmt* stmt = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        version = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return Exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), problem);
}

}  // namespace

bool WriteAheadLog::Use(sqlite3* db, std::string* problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) {
        if (problem) *problem = sqlite3_errmsg(db);
        return false;
    }
    std::string mode;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        mode = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    if (mode != "wal") {
        if (problem) *problem = mode.empty() ? std::string(sqlite3_errmsg(db)) : "the journal mode stays \"" + mode + "\"";
        return false;
    }
    // A commit appends to the log without a flush; the checkpoints flush.
    if (!Exec(db, "PRAGMA synchronous=NORMAL", problem)) return false;
    sqlite3_wal_autocheckpoint(db, 0);
    return BeginLog(db, problem);
}

bool WriteAheadLog::Checkpoint(sqlite3* db, std::string* problem) {
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
    if (rc == SQLITE_OK) return BeginLog(db, problem);
    if (problem) *problem = sqlite3_errmsg(db);
    return false;
}

WriteAheadLog::Report WriteAheadLog::Inspect(const std::string& database) {
    const std::string log = LogPath(database);
    std::error_code ec;
    if (!fs::exists(log, ec)) {
        // A clean close removes both files; a kill leaves both. An index alone lost its log.
        if (fs::exists(IndexPath(database), ec) && DatabaseUsesLog(database)) {
            return {State::Missing, "the log " + fs::path(log).filename().string() + " is missing beside its index", 0};
        }
        return {};
    }
    std::ifstream in(log, std::ios::binary);
    const auto size = fs::file_size(log, ec);
    if (ec || size == 0) return {};
    std::array<uint8_t, kHeaderSize> header{};
    if (size < kHeaderSize || !in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return {State::Damaged, "its header is cut short", 0};
    }
    const uint32_t magic = Big32(header.data());
    const uint32_t pageSize = Big32(header.data() + 8);
    const bool bigEndian = magic == kMagicBig;
    if ((magic != kMagicLittle && magic != kMagicBig) || Big32(header.data() + 4) != kFormat || pageSize < 512 ||
        pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 ||
        Sum({}, header.data(), 24, bigEndian) != Stored(header.data() + 24)) {
        return {State::Damaged, "its header is not a log header", 0};
    }
    Report report{State::Sound, "", 0};
    // SQLite reads frames up to the first that fails its checksum and keeps the commits before it. A
    // kill can cut only the frame being written, the last one; a commit that still verifies after the
    // break (against its predecessor) was written after it, so the break is damage.
    Checksum running = Sum({}, header.data(), 24, bigEndian);
    Checksum previousStored = running;
    bool broken = false;
    size_t brokenAt = 0;
    std::vector<uint8_t> frame(kFrameHeaderSize + pageSize);
    for (size_t index = 0; in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size())); ++index) {
        const bool salts = std::equal(frame.begin() + 8, frame.begin() + 16, header.begin() + 16);
        const bool commit = Big32(frame.data() + 4) != 0;
        const bool page = Big32(frame.data()) != 0;
        const Checksum stored = Stored(frame.data() + 16);
        auto verifies = [&](Checksum from) {
            Checksum c = Sum(from, frame.data(), 8, bigEndian);
            return Sum(c, frame.data() + kFrameHeaderSize, pageSize, bigEndian) == stored;
        };
        if (!broken) {
            if (salts && page && verifies(running)) {
                running = stored;
                if (commit) ++report.commits;
            } else {
                broken = true;
                brokenAt = index;
            }
        } else if (salts && page && commit && verifies(previousStored)) {
            return {State::Damaged,
                    "frame " + std::to_string(brokenAt + 1) + " fails its checksum and commits follow it", report.commits};
        }
        previousStored = stored;
    }
    return report;
}

}  // namespace engine
