/*
 * Builds SQLite databases from folders of source files and writes a JSON file with their MD5 sums.
 * For each database name Build opens a Db on a temporary file, has LoadFolder walk the includes
 * and sources, and renames the result into place. LoadFolder hands folders to LoadTables, which
 * picks a loader by file extension; CSV text goes through ParseCsv. Errors are remembered in the
 * Db, which Build asks at the end. Load order matters, because a later CSV or word list replaces
 * an earlier table of the same name.
 */
#include "ContentBuild.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "ContentText.h"
#include "ContentWords.h"
#include "engine/Md5.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

using text::Trim;

// A file that cannot be opened yields an empty string, which LoadCsv then reports as a missing
// header row.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Table and column names are pasted into SQL text, where they cannot be bound as parameters, so
// they are held to letters, digits and underscores. The casts are needed because the character
// functions are undefined for negative char values.
bool IsName(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Owns the connection and remembers failure: Fail prints the reason and clears ok_ for good, so
// Ok() can be asked once at the end. Pass it by reference, since a copy would close the same
// handle twice.
class Db {
public:
    explicit Db(const fs::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            Fail("cannot create " + path.string());
        } else {
            // A file built from scratch and renamed into place when whole: no journal, no syncing.
            Exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        }
    }
    ~Db() {
        // SQLite usually hands out a handle even when opening fails, and that one must be closed
        // too.
        if (db_) sqlite3_close(db_);
    }
    bool Exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            Fail(sql.substr(0, 200) + ": " + (err ? err : "?"));
            sqlite3_free(err);
            return false;
        }
        return true;
    }
    sqlite3* Handle() { return db_; }
    bool Ok() const { return ok_; }
    void Fail(const std::string& why) {
        std::fprintf(stderr, "lexora-content: %s\n", why.c_str());
        ok_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = true;
};

// Makes the table anew from the header row, then inserts the rest. Row numbers in messages count
// parsed rows with the header as 1, so a quoted cell with line breaks does not add to them.
bool LoadCsv(Db& db, const std::string& table, const fs::path& file) {
    auto rows = ParseCsv(ReadFile(file));
    if (rows.empty()) {
        db.Fail(file.string() + ": no header row");
        return false;
    }
    std::vector<std::string> names, types;
    for (const auto& cell : rows[0]) {
        auto colon = cell.find(':');
        std::string name = Trim(cell.substr(0, colon));
        std::string type = colon == std::string::npos ? "" : Trim(cell.substr(colon + 1));
        if (!IsName(name) || (type != "INTEGER" && type != "REAL" && type != "TEXT")) {
            db.Fail(file.string() + ": header cell \"" + cell + "\" is not Name:INTEGER|REAL|TEXT");
            return false;
        }
        names.push_back(name);
        types.push_back(type);
    }
    // The same text the game's table creation writes: "Name TYPE " joined by ", ".
    std::string create = "CREATE TABLE " + table + "(";
    for (size_t i = 0; i < names.size(); ++i) create += (i ? ", " : "") + names[i] + " " + types[i] + " ";
    create += ")";
    if (!db.Exec("DROP TABLE IF EXISTS " + table) || !db.Exec(create)) return false;
    std::string insert = "INSERT INTO " + table + " VALUES(";
    for (size_t i = 0; i < names.size(); ++i) insert += i ? ",?" : "?";
    insert += ")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), insert.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        db.Fail(insert + ": " + sqlite3_errmsg(db.Handle()));
        return false;
    }
    bool ok = true;
    for (size_t r = 1; r < rows.size() && ok; ++r) {
        const auto& row = rows[r];
        // ParseCsv returns a blank line as one empty cell, so a table of one column cannot store
        // an empty value.
        if (row.size() == 1 && row[0].empty()) continue;  // blank line
        if (row.size() != names.size()) {
            db.Fail(file.string() + ": row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) + " cells, the header " +
                    std::to_string(names.size()));
            ok = false;
            break;
        }
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string& v = row[c];
            int idx = static_cast<int>(c + 1);
            if (types[c] == "INTEGER") {
                char* end = nullptr;
                // An empty cell is stored as 0, not NULL. strtoll stops at the first character it
                // cannot use, so "12x" leaves end at 'x' and is refused. The loop then goes on, so
                // other bad cells of the row are reported too.
                long long n = v.empty() ? 0 : std::strtoll(v.c_str(), &end, 10);
                if (!v.empty() && *end) {
                    db.Fail(file.string() + ": row " + std::to_string(r + 1) + ": \"" + v + "\" is not an integer");
                    ok = false;
                }
                sqlite3_bind_int64(stmt, idx, n);
            } else if (types[c] == "REAL") {
                char* end = nullptr;
                double d = v.empty() ? 0 : std::strtod(v.c_str(), &end);
                if (!v.empty() && *end) {
                    db.Fail(file.string() + ": row " + std::to_string(r + 1) + ": \"" + v + "\" is not a number");
                    ok = false;
                }
                sqlite3_bind_double(stmt, idx, d);
            } else {
                sqlite3_bind_text(stmt, idx, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            }
        }
        if (ok && sqlite3_step(stmt) != SQLITE_DONE) {
            db.Fail(file.string() + ": row " + std::to_string(r + 1) + ": " + sqlite3_errmsg(db.Handle()));
            ok = false;
        }
        sqlite3_reset(stmt);
    }
    // Reached on failure as well, because sqlite3_close refuses a connection that still has open
    // statements.
    sqlite3_finalize(stmt);
    // The game reads a row by its first column (its key): found through an index, not a scan.
    return ok && db.Exec("CREATE INDEX " + table + "Key ON " + table + "(" + names[0] + ")");
}

// Every line names a word list, or "exclude FILE" a word-a-line list (relative to the content
// folder) of words left out; the words become the upper-case column Word with a unique index.
bool LoadWordList(Db& db, const std::string& table, const fs::path& file, const fs::path& contentDir) {
    // Exclusions are collected from the whole file before the insert loop applies them, so an
    // exclude line works wherever it stands.
    WordSet words, excluded;
    std::istringstream lines(ReadFile(file));
    std::string line, error;
    bool ok = true;
    while (ok && std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty()) continue;
        if (line.rfind("exclude ", 0) == 0) {
            ok = ReadWordLines((contentDir / Trim(line.substr(8))).string(), excluded, error);
        } else {
            ok = ReadWordList(line, words, error);
        }
    }
    if (!ok) {
        db.Fail(file.string() + ": " + error);
        return false;
    }
    // One transaction spans the inserts, which spares SQLite a commit per word.
    if (!db.Exec("DROP TABLE IF EXISTS " + table) || !db.Exec("CREATE TABLE " + table + "(Word TEXT )") ||
        !db.Exec("BEGIN")) {
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.Handle(), ("INSERT INTO " + table + " VALUES(?)").c_str(), -1, &stmt, nullptr);
    for (const auto& w : words) {
        if (excluded.count(w)) continue;
        sqlite3_bind_text(stmt, 1, w.data(), static_cast<int>(w.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return db.Exec("COMMIT") && db.Exec("CREATE UNIQUE INDEX " + table + "WordIndex ON " + table + "(Word)");
}

// The tables of one database folder: its includes first, then its own files, then the generated
// tables of the same database (a table of a later source replaces one of the same name).
struct Sources {
    fs::path content;    // the content folder
    fs::path generated;  // the level generator's output folder, or empty
};

bool LoadTables(Db& db, const Sources& sources, const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    // directory_iterator promises no order. Sorting keeps the load order, and so which source
    // wins, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string table = f.stem().string();
        std::string ext = f.extension().string();
        if (f.filename() == "include.txt" || ext == ".md") continue;  // notes for the reader
        if (!IsName(table)) {
            db.Fail(f.string() + ": the file name is not a table name");
            return false;
        }
        bool ok = true;
        if (ext == ".csv") {
            ok = LoadCsv(db, table, f);
        } else if (ext == ".sql") {
            // The script runs as written, so it has to deal with an existing table of the same
            // name itself.
            ok = db.Exec(ReadFile(f));
        } else if (ext == ".wordlist") {
            ok = LoadWordList(db, table, f, sources.content);
        } else {
            db.Fail(f.string() + ": unknown source kind");
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

// Loads depth first. If A includes B and C, and C includes B, the order is B, C, A: seen skips the
// second B and also ends circular includes. It is enough for the folder to exist on either the
// content or the generated side, but include.txt is read from the content side.
bool LoadFolder(Db& db, const Sources& sources, const std::string& name, std::set<std::string>& seen) {
    if (!seen.insert(name).second) return true;
    const fs::path folder = sources.content / "db" / name;
    const fs::path generated = sources.generated.empty() ? fs::path() : sources.generated / "db" / name;
    const bool hasGenerated = !generated.empty() && fs::is_directory(generated);
    if (!fs::is_directory(folder) && !hasGenerated) {
        db.Fail("no database folder " + folder.string());
        return false;
    }
    if (fs::exists(folder / "include.txt")) {
        std::istringstream in(ReadFile(folder / "include.txt"));
        std::string included;
        while (std::getline(in, included)) {
            included = Trim(included);
            if (!included.empty() && !LoadFolder(db, sources, included, seen)) return false;
        }
    }
    if (fs::is_directory(folder) && !LoadTables(db, sources, folder)) return false;
    return !hasGenerated || LoadTables(db, sources, generated);
}

}  // namespace

// Walks the characters once with quoted as its state. Inside quotes, commas and line breaks are
// plain text and a doubled quote stands for one, so a,"x ""y"", z" gives the two cells a and x
// "y", z.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(cell);
            cell.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // Takes a carriage return and line feed as one break; otherwise the second would add
            // an empty row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    // Adds a last line that lacks a line break. any covers a line of just "", where cell and row
    // are both still empty.
    if (any || !cell.empty() || !row.empty()) {
        row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

// After one database fails, the later ones are still built, so their errors show, but are then
// deleted, and no version file is written. Databases finished before the failure have already
// replaced their old files.
bool Build(const std::string& contentDir, const std::string& generatedDir, const std::string& outDir) {
    const Sources sources{fs::path(contentDir), generatedDir.empty() ? fs::path() : fs::path(generatedDir)};
    fs::create_directories(outDir);
    nlohmann::json md5s = nlohmann::json::object();
    std::set<std::string> names;  // every database folder of the content and of the generated tables
    for (const fs::path& root : {sources.content, sources.generated}) {
        if (root.empty() || !fs::is_directory(root / "db")) continue;
        for (const auto& e : fs::directory_iterator(root / "db")) {
            // A folder without the .db ending gets no database of its own but can still be named
            // in an include.txt.
            if (e.is_directory() && e.path().extension() == ".db") names.insert(e.path().filename().string());
        }
    }
    bool ok = true;
    for (const auto& name : names) {
        fs::path target = fs::path(outDir) / name;
        fs::path temp = target;
        temp += ".building";
        // A file left by an interrupted run would otherwise be opened with its old tables in it.
        fs::remove(temp);
        {
            // The inner scope closes the database before its file is renamed or removed.
            Db db(temp);
            std::set<std::string> seen;
            // The result can be dropped because the loaders call Fail before returning false. seen
            // starts empty for each database, so several can include the same folder.
            if (db.Ok()) LoadFolder(db, sources, name, seen);
            // Rewrites the file without the free pages that replaced tables leave behind.
            if (db.Ok()) db.Exec("VACUUM");
            if (!db.Ok()) {
                std::fprintf(stderr, "lexora-content: %s was not built\n", name.c_str());
                ok = false;
            }
        }
        if (!ok) {
            fs::remove(temp);
            continue;
        }
        fs::rename(temp, target);
        auto digest = engine::Md5::OfFile(target.string());
        md5s[name] = digest ? engine::Md5::ToHex(*digest) : "";
    }
    if (!ok) return false;
    nlohmann::json version;
    version["DBMd5Dic"] = md5s;
    std::ofstream(fs::path(outDir) / "SQLite3Version.json") << version.dump(1) << "\n";
    return true;
}

}  // namespace lexora::content
