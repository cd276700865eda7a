#include "ContentValidate.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

constexpr int kMainStart = 40000;
constexpr int kDailyStart = 100001;
constexpr int kEndlessStart = 9000001;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbPtr = std::unique_ptr<sqlite3, Closer>;

DbPtr Open(const fs::path& path) {
    sqlite3* db = nullptr;
    if (!fs::exists(path) || sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return DbPtr(db);
}

bool HasTable(sqlite3* db, const std::string& table) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

// Rows of a query as column name -> text.
std::vector<std::map<std::string, std::string>> Rows(sqlite3* db, const std::string& sql) {
    std::vector<std::map<std::string, std::string>> rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::map<std::string, std::string> row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            row[sqlite3_column_name(s, i)] = t ? reinterpret_cast<const char*>(t) : "";
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    return rows;
}

int Int(const std::map<std::string, std::string>& row, const std::string& col) {
    auto it = row.find(col);
    return it == row.end() || it->second.empty() ? 0 : std::atoi(it->second.c_str());
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    if (s.empty()) return parts;
    std::stringstream ss(s);
    std::string p;
    while (std::getline(ss, p, sep)) parts.push_back(p);
    return parts;
}

class Lexicon {
public:
    explicit Lexicon(sqlite3* db) {
        if (db) sqlite3_prepare_v2(db, "SELECT 1 FROM Lexicon WHERE Word = ?", -1, &stmt_, nullptr);
    }
    ~Lexicon() { sqlite3_finalize(stmt_); }
    bool Valid() const { return stmt_ != nullptr; }
    bool Has(const std::string& w) {
        sqlite3_reset(stmt_);
        sqlite3_bind_text(stmt_, 1, w.c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(stmt_) == SQLITE_ROW;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Ids from `start` on must run without gaps.
void CheckContiguous(const std::vector<int>& ids, int start, const std::string& what, std::vector<std::string>& errors) {
    int expected = start;
    for (int id : ids) {
        if (id != expected) {
            errors.push_back(what + ": expected id " + std::to_string(expected) + ", found " + std::to_string(id));
            return;
        }
        ++expected;
    }
}

void CheckLevels(const std::string& file, sqlite3* db, Lexicon& lexicon, std::map<int, int>* mainChapters,
                 std::vector<std::string>& errors) {
    if (!HasTable(db, "LevelConfig")) {
        errors.push_back(file + ": no table LevelConfig");
        return;
    }
    std::set<std::string> themes;
    const bool names = HasTable(db, "LevelNameConfig");
    for (auto& r : Rows(db, "SELECT Id FROM LevelNameConfig")) themes.insert(r["Id"]);
    std::vector<int> main, daily, endless;
    std::map<int, int> levelNumbers;  // main and daily levels share the packaged layouts, keyed by LevelId
    for (auto& row : Rows(db, "SELECT * FROM LevelConfig ORDER BY Id")) {
        const int id = Int(row, "Id");
        const std::string where = file + ": level " + std::to_string(id);
        if (id < kEndlessStart) {
            auto [it, fresh] = levelNumbers.emplace(Int(row, "LevelId"), id);
            if (!fresh) errors.push_back(where + ": LevelId " + row["LevelId"] + " is also level " + std::to_string(it->second) + "'s");
        }
        std::set<std::string> answers;
        for (int i = 1; i <= 20; ++i) {
            std::string w = row["Word" + std::to_string(i)];
            if (w.empty()) break;
            if (!answers.insert(w).second) errors.push_back(where + ": the answer " + w + " appears twice");
            if (!lexicon.Has(w)) errors.push_back(where + ": the answer " + w + " is not in the lexicon");
        }
        if (answers.empty()) errors.push_back(where + ": no answers");
        const int cols = Int(row, "MaxCols");
        if (cols < 1 || cols > 10) errors.push_back(where + ": MaxCols " + std::to_string(cols) + " is not 1 to 10");
        if (id >= kEndlessStart) {
            endless.push_back(id);
        } else if (id >= kDailyStart) {
            daily.push_back(id);
        } else if (id >= kMainStart) {
            main.push_back(id);
            if (Int(row, "LevelId") != id - kMainStart + 1) {
                errors.push_back(where + ": LevelId " + row["LevelId"] + " should be " + std::to_string(id - kMainStart + 1));
            }
            if (names && !themes.count(row["Theme"])) errors.push_back(where + ": theme " + row["Theme"] + " has no LevelNameConfig row");
            if (mainChapters) (*mainChapters)[id] = Int(row, "ChapterId");
        } else {
            errors.push_back(where + ": the id is below the first main level");
        }
    }
    CheckContiguous(main, kMainStart, file + " main levels", errors);
    CheckContiguous(endless, kEndlessStart, file + " endless levels", errors);
}

}  // namespace

std::vector<std::string> Validate(const std::string& assetsDir) {
    std::vector<std::string> errors;
    const fs::path assets(assetsDir);
    DbPtr lexiconDb = Open(assets / "Lexicon.db");
    Lexicon lexicon(lexiconDb.get());
    if (!lexicon.Valid()) {
        errors.push_back("Lexicon.db: missing or without the table Lexicon");
        return errors;
    }
    std::map<int, int> mainChapters;  // level id -> chapter id, of the group A level database
    for (const char* file : {"LevelConfig.db", "LevelConfigB.db", "LevelConfigBritish.db", "EndlessLevelConfig.db"}) {
        DbPtr db = Open(assets / file);
        if (!db) {
            errors.push_back(std::string(file) + ": missing");
            continue;
        }
        CheckLevels(file, db.get(), lexicon, std::string(file) == "LevelConfig.db" ? &mainChapters : nullptr, errors);
    }

    for (const char* file : {"Static.db", "StaticB.db"}) {
        DbPtr db = Open(assets / file);
        if (!db) {
            errors.push_back(std::string(file) + ": missing");
            continue;
        }
        // Chapters: ids from 1 without gaps, each holding a run of levels that follows the previous one.
        std::map<int, std::pair<int, int>> chapters;  // id -> (start, count)
        std::vector<int> ids;
        int nextStart = kMainStart;
        for (auto& row : Rows(db.get(), "SELECT * FROM ChapterConfig ORDER BY Id")) {
            const int id = Int(row, "Id");
            const std::string where = std::string(file) + ": chapter " + std::to_string(id);
            ids.push_back(id);
            chapters[id] = {Int(row, "StartLevelId"), Int(row, "LevelCount")};
            if (Int(row, "StartLevelId") != nextStart) {
                errors.push_back(where + ": starts at " + row["StartLevelId"] + ", expected " + std::to_string(nextStart));
            }
            nextStart = Int(row, "StartLevelId") + Int(row, "LevelCount");
            if (Split(row["RewardIds"], ',').size() != Split(row["RewardNums"], ',').size()) {
                errors.push_back(where + ": RewardIds and RewardNums differ in length");
            }
        }
        CheckContiguous(ids, 1, std::string(file) + " chapters", errors);
        for (auto [level, chapter] : mainChapters) {
            auto it = chapters.find(chapter);
            if (it == chapters.end()) {
                errors.push_back(std::string(file) + ": level " + std::to_string(level) + " names chapter " +
                                 std::to_string(chapter) + ", which does not exist");
            } else if (level < it->second.first || level >= it->second.first + it->second.second) {
                errors.push_back(std::string(file) + ": level " + std::to_string(level) + " lies outside its chapter " +
                                 std::to_string(chapter));
            }
        }
        // Pages: one row per name, and a template for each.
        std::set<std::string> pages;
        if (!HasTable(db.get(), "UISystemConfig")) errors.push_back(std::string(file) + ": no table UISystemConfig");
        for (auto& row : Rows(db.get(), "SELECT Name, Path FROM UISystemConfig")) {
            if (!pages.insert(row["Name"]).second) errors.push_back(std::string(file) + ": page " + row["Name"] + " has two rows");
            fs::path tpl = assets / "Bundles" / (row["Path"] + ".prefab.json");
            if (row["Path"].empty() || row["Path"].find("..") != std::string::npos || !fs::exists(tpl)) {
                errors.push_back(std::string(file) + ": page " + row["Name"] + " names the template \"" + row["Path"] +
                                 "\", which does not exist");
            }
        }
    }
    return errors;
}

}  // namespace lexora::content
