/*
 * Checks the built databases, packaged layouts and templates against each other and against rules
 * the game code relies on, and returns the problems as texts, an empty list when none is found.
 * Validate needs both lexicons before it goes on to the level databases, the static databases and,
 * when a content folder is given, the sources. Rows turns query results into maps of text, which
 * the Check functions test themselves or copy into tables for separate rule checkers. The chapters
 * gathered from LevelConfig.db and the shapes held by PuzzleDataManager pass from earlier checks
 * to later ones, so the call order matters.
 */
#include "ContentValidate.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "ContentLayouts.h"
#include "ContentLevels.h"
#include "ContentTileLayouts.h"
#include "events/festival/BingoTableCheck.h"
#include "events/mining/MiningTableCheck.h"
#include "meta/achievements/AchievementTableCheck.h"
#include "events/portrait/PortraitTableCheck.h"
#include "events/cards/CardTableCheck.h"
#include "events/luckyclimb/LuckyClimbTableCheck.h"
#include "meta/info/InfoTableCheck.h"
#include "app/helpers/TextIds.h"
#include "data/remote/LevelMapLoadUtility.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/Number.h"
#include "ContentBlock.h"
#include "ContentCalendars.h"
#include "engine/Clock.h"
#include "minigames/block/BlockPool.h"
#include "minigames/block/BlockTutorials.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/PuzzleDataManager.h"
#include "minigames/block/generator/BlockGenerateLogic.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

// The starts split the level ids into runs: kMainStart to 100000 are main levels, 100001 to
// 9000000 daily ones, and 9000001 upwards endless ones. CheckLevels sorts rows by these borders,
// so moving one changes which rules a row has to meet.
constexpr int kDailyStart = 100001;
constexpr int kEndlessStart = 9000001;
constexpr int kLeapYear = 366;
// The tallest grid the answers may need. With MaxCols it bounds the letters of a level: 6 columns
// hold at most 6 * 13 = 78 letters, and no answer may be longer than 13.
constexpr int kMaxRows = 13;
// The endless picker: a difficulty per endless level count modulo 100 (1 to 8), a theme sits out
// 200 picks after it was picked, and a pool whose themes are all sitting out or used up is released
// (its levels may then come again at once).
constexpr int kCurveRows = 100;
constexpr int kMaxDifficulty = 8;
constexpr int kThemeHoldBack = 200;
constexpr int kEndlessRun = 1000;  // endless levels that must pass without a repeat

// Lets unique_ptr close the connection on each way out of a scope. Statements have to be finalized
// before that, because sqlite3_close refuses a connection that still has open ones.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbPtr = std::unique_ptr<sqlite3, Closer>;

// Gives null for a file that is missing or does not open. SQLite reads the file lazily, so one
// that opens here but is no database fails only at its first query; callers therefore also look at
// what their queries return.
DbPtr Open(const fs::path& path) {
    sqlite3* db = nullptr;
    if (!fs::exists(path) || sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and that handle has to be closed
        // too. For a missing file db is still null, and closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    return DbPtr(db);
}

// Tells a missing table from an empty one, which Rows cannot do. The name is compared exactly,
// case included, although SQLite's own lookup of table names in a query ignores case.
bool HasTable(sqlite3* db, const std::string& table) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    // Has to run before the caller's connection closes, whatever the step returned.
    sqlite3_finalize(s);
    return found;
}

// Rows of a query as column name -> text.
std::vector<std::map<std::string, std::string>> Rows(sqlite3* db, const std::string& sql) {
    // Every value is kept as text and converted by the caller. The keys are the column names
    // SQLite reports, and a map lookup is case-sensitive, so "Id", "ID" and "id" are three
    // different keys: spell a column as its own table does.
    std::vector<std::map<std::string, std::string>> rows;
    sqlite3_stmt* s = nullptr;
    // A query that does not compile, for example for a missing table or column, gives the same
    // empty list as a query without matches. Callers that must report a missing table ask HasTable
    // first.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::map<std::string, std::string> row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            // A NULL becomes an empty string, since building a std::string from a null pointer is
            // undefined. After this NULL and empty text can no longer be told apart.
            row[sqlite3_column_name(s, i)] = t ? reinterpret_cast<const char*>(t) : "";
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    return rows;
}

// Reads 0 for a column that is absent, empty or not a number, and atoi stops at the first
// character that is no digit, so "12x" reads as 12. Rules that ask for a value above 0 thereby
// also catch missing values.
int Int(const std::map<std::string, std::string>& row, const std::string& col) {
    auto it = row.find(col);
    return it == row.end() || it->second.empty() ? 0 : std::atoi(it->second.c_str());
}

std::set<int> Ids(sqlite3* db, const std::string& sql) {
    std::set<int> ids;
    // Takes the first key of the row's map, which is the first name in alphabetical order and not
    // the first column selected. The query must therefore select exactly one column. Repeated ids
    // collapse into one.
    for (auto& r : Rows(db, sql)) ids.insert(Int(r, r.begin()->first));
    return ids;
}

// Empty parts in the middle are kept, but nothing follows a trailing separator: "1,,2" gives three
// parts, "1,2," gives two and an empty text gives none. Checks that compare list lengths count in
// this way.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    if (s.empty()) return parts;
    std::stringstream ss(s);
    std::string p;
    while (std::getline(ss, p, sep)) parts.push_back(p);
    return parts;
}

// A lexicon database with one prepared lookup that is reused for each word. It owns the connection
// and the statement; the unique_ptr member keeps it from being copied, so level tables refer to it
// by pointer.
class Lexicon {
public:
    explicit Lexicon(const fs::path& file) : name_(file.filename().string()), db_(Open(file)) {
        // When the file does not open, or the table Lexicon is not there, stmt_ stays null.
        // Valid() reports exactly that, and Validate stops on it before Has is called.
        if (db_) sqlite3_prepare_v2(db_.get(), "SELECT 1 FROM Lexicon WHERE Word = ?", -1, &stmt_, nullptr);
    }
    // The body of a destructor runs before the members are destroyed, so the statement is gone by
    // the time db_ closes the connection. Finalizing a null statement does nothing.
    ~Lexicon() { sqlite3_finalize(stmt_); }
    bool Valid() const { return stmt_ != nullptr; }
    const std::string& Name() const { return name_; }
    bool Has(const std::string& w) {
        // The statement still stands on the row of the previous lookup, and SQLite refuses new
        // bindings until it is reset.
        sqlite3_reset(stmt_);
        sqlite3_bind_text(stmt_, 1, w.c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(stmt_) == SQLITE_ROW;
    }

private:
    std::string name_;
    DbPtr db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The packaged merged layout texts of one folder, read on first use.
class Layouts {
public:
    Layouts(const fs::path& assets, const std::string& folder)
        : folder_(assets / "Bundles" / folder / LevelMapLoadUtility::kMergeFolder) {}
    // Gives the layout text of a level number, or nothing when the merged file, the entry or its
    // text is missing. It is asked with LevelId, not with the row's Id.
    std::optional<std::string> Find(int levelId) {
        // Each merged file holds a hundred level numbers, counted from 1: numbers 1 to 100 are in
        // 0.json, and 101 is the first in 1.json.
        const int n = (levelId - 1) / 100;
        auto it = texts_.find(n);
        if (it == texts_.end()) {
            nlohmann::json j = nlohmann::json::object();
            std::ifstream in(folder_ / (std::to_string(n) + ".json"));
            // Parsing with exceptions off gives a discarded value for malformed text. That is no
            // object, so the next line stores an empty object in its place.
            if (in) j = nlohmann::json::parse(in, nullptr, false);
            // A missing or malformed file is remembered as an empty object too, so it is tried
            // once and not again for each of its hundred levels.
            it = texts_.emplace(n, j.is_object() ? j : nlohmann::json::object()).first;
        }
        auto found = it->second.find(std::to_string(levelId));
        if (found == it->second.end() || !found->is_string() || found->get<std::string>().empty()) return std::nullopt;
        return found->get<std::string>();
    }

private:
    fs::path folder_;
    std::map<int, nlohmann::json> texts_;
};

// Ids from `start` on must run without gaps.
void CheckContiguous(const std::vector<int>& ids, int start, const std::string& what, std::vector<std::string>& errors) {
    int expected = start;
    // The ids have to come in rising order, and an empty list passes. With start 5 the ids 5, 6, 8
    // give "expected id 7, found 8".
    for (int id : ids) {
        if (id != expected) {
            errors.push_back(what + ": expected id " + std::to_string(expected) + ", found " + std::to_string(id));
            // Stops at the first break, because after one gap the later ids would be off as well
            // and repeat the same problem.
            return;
        }
        ++expected;
    }
}

// One level table with the lexicons its answers must be in and its packaged layout folders.
struct LevelTable {
    // The file name as it appears in messages; the path was already used to read the rows.
    std::string file;
    std::vector<LevelMapRow> rows;
    // Borrowed pointers to lexicons that Validate keeps alive. An answer has to be in each of
    // them, so a table with two lexicons accepts only words common to both.
    std::vector<Lexicon*> lexicons;
    std::vector<Layouts*> layouts;  // looked up in this order, as the game falls back
};

// Tests from cheap to costly, returning where the next test would rest on a broken value: the
// column count, the room for the letters, the packaged layout, and last its replay on the board.
void CheckGrid(const std::string& where, const LevelMapRow& row, const std::vector<Layouts*>& layouts,
               std::vector<std::string>& errors) {
    size_t letters = 0, longest = 0;
    for (const auto& w : row.Words) {
        letters += w.size();
        longest = std::max(longest, w.size());
    }
    // Has to come before the size test, which multiplies by MaxCols: a negative value would turn
    // into a huge size_t there and let any number of letters through.
    if (row.MaxCols < 1 || row.MaxCols > LevelMapConfigInfos::kMaxColumns) {
        errors.push_back(where + ": MaxCols " + std::to_string(row.MaxCols) + " is not 1 to 10");
        return;
    }
    // A necessary condition only. Answers that pass can still fail to be laid out, which the
    // replay below finds.
    if (longest > static_cast<size_t>(kMaxRows) || letters > static_cast<size_t>(row.MaxCols * kMaxRows)) {
        errors.push_back(where + ": the answers (" + std::to_string(letters) + " letters) do not fit its grid of " +
                         std::to_string(row.MaxCols) + " columns");
        return;
    }
    std::optional<std::string> layout;
    for (Layouts* l : layouts) {
        // The first folder that has the level wins, and the later ones are not compared with it. A
        // table with a fallback folder therefore passes with a level that is packaged in the
        // fallback alone.
        if ((layout = l->Find(row.LevelId))) break;
    }
    if (!layout) {
        errors.push_back(where + ": no packaged layout for level number " + std::to_string(row.LevelId));
        return;
    }
    std::string why;
    auto board = ReplayLayout(row, *layout, why);
    if (!board) {
        // A replay can succeed and still leave a board with another number of letters than the
        // answers have, so the count is compared as well.
        errors.push_back(where + ": its packaged layout does not replay (" + why + ")");
    } else if (board->LetterCount() != static_cast<int>(letters)) {
        errors.push_back(where + ": its packaged layout does not hold its answers");
    }
}

// Tests each row by itself and collects the ids by kind, then tests each kind as a run. names is
// null for the endless table, whose names CheckEndlessPools looks up in other tables, and
// mainChapters is null where the chapters are not wanted.
void CheckLevels(LevelTable& table, const std::set<int>* names, std::map<int, int>* mainChapters, std::vector<std::string>& errors) {
    std::vector<int> main, daily, endless;
    std::set<int> ids, dailyGroups;
    std::map<int, int> levelNumbers;  // one number per level: the layouts are keyed by it
    for (const auto& row : table.rows) {
        const int id = row.Id;
        const std::string where = table.file + ": level " + std::to_string(id);
        if (!ids.insert(id).second) errors.push_back(where + ": two levels share the id " + std::to_string(id));
        // emplace keeps the first holder, so the message names the level that had the number
        // before. Two levels with one number would be given the same packaged layout.
        if (auto [it, fresh] = levelNumbers.emplace(row.LevelId, id); !fresh) {
            errors.push_back(where + ": LevelId " + std::to_string(row.LevelId) + " is also level " + std::to_string(it->second) + "'s");
        }
        std::set<std::string> answers;
        for (const auto& w : row.Words) {
            // The first empty word ends the list of answers; a row that begins with one has no
            // answers and is reported below.
            if (w.empty()) break;
            if (!answers.insert(w).second) errors.push_back(where + ": the answer " + w + " appears twice");
            for (Lexicon* lexicon : table.lexicons) {
                if (!lexicon->Has(w)) errors.push_back(where + ": the answer " + w + " is not in the lexicon " + lexicon->Name());
            }
        }
        if (answers.empty()) errors.push_back(where + ": no answers");
        CheckGrid(where, row, table.layouts, errors);
        if (names && !names->count(std::atoi(row.Theme.c_str()))) {
            errors.push_back(where + ": theme " + row.Theme + " has no LevelNameConfig row");
        }
        // Tested from the highest start downwards, so one comparison per branch is enough: 9000001
        // is endless, 9000000 still daily and 100000 still a main level.
        if (id >= kEndlessStart) {
            endless.push_back(id);
        } else if (id >= kDailyStart) {
            daily.push_back(id);
            // A set, because many days share a group; it is compared with the unbroken sequence 0,
            // 1, 2 and so on after the loop.
            dailyGroups.insert(row.ChapterId);
        } else if (id >= kMainStart) {
            main.push_back(id);
            // Main levels are numbered from 1: id kMainStart has LevelId 1 and the id after it
            // LevelId 2.
            if (row.LevelId != id - kMainStart + 1) {
                errors.push_back(where + ": LevelId " + std::to_string(row.LevelId) + " should be " + std::to_string(id - kMainStart + 1));
            }
            if (mainChapters) (*mainChapters)[id] = row.ChapterId;
        } else {
            errors.push_back(where + ": the id is below the first main level");
        }
    }
    // Daily rows may stand in any order, so their ids are sorted first. Main and endless ids are
    // tested in the order the rows were read and must already rise.
    std::sort(daily.begin(), daily.end());
    CheckContiguous(main, kMainStart, table.file + " main levels", errors);
    CheckContiguous(endless, kEndlessStart, table.file + " endless levels", errors);
    // The endless database has no main levels and is not asked for a calendar. The day count below
    // is needed besides the run test, since an empty run has no gap.
    if (!main.empty()) {
        // A daily calendar: one level for every day of a leap year, in groups dealt one after another.
        CheckContiguous(daily, kDailyStart, table.file + " daily levels", errors);
        if (daily.size() < static_cast<size_t>(kLeapYear)) {
            errors.push_back(table.file + ": the daily calendar has " + std::to_string(daily.size()) + " days, a leap year " +
                             std::to_string(kLeapYear));
        }
        // Groups count from 0, so 0, 1 and 3 report group 2. The test for an empty set comes first
        // because rbegin() of an empty set must not be read.
        for (int g = 0; !dailyGroups.empty() && g <= *dailyGroups.rbegin(); ++g) {
            if (!dailyGroups.count(g)) {
                errors.push_back(table.file + ": daily group " + std::to_string(g) + " has no levels, so the groups after it are never dealt");
            }
        }
    }
}

// A level laid by hand is in the table as it was laid, with its layout packaged.
void CheckFixedLevels(const LevelTable& table, const std::map<int, FixedLevel>& fixed, std::vector<std::string>& errors) {
    for (const auto& entry : fixed) {
        const FixedLevel& level = entry.second;
        const std::string where = table.file + ": level " + std::to_string(level.Id()) + " (laid in " + kFixedLevelsFile + ")";
        // Looked up by Id, since the hand-laid levels are kept apart from the table. The check
        // runs for each of the three databases with main levels, so a fixed level has to be in all
        // of them.
        auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const LevelMapRow& r) { return r.Id == level.Id(); });
        if (row == table.rows.end()) {
            errors.push_back(where + ": missing");
            continue;
        }
        if (const std::string why = FixedLevelMismatch(level, *row); !why.empty()) {
            errors.push_back(where + ": " + why);
            // The layout is not compared once the row itself differs: it belongs to other answers,
            // and a second message would only repeat the first problem.
            continue;
        }
        std::optional<std::string> layout;
        for (Layouts* l : table.layouts) {
            if ((layout = l->Find(row->LevelId))) break;
        }
        if (layout != level.layout) errors.push_back(where + ": its packaged layout is not the one laid");
    }
}

// The endless pools: every endless level in one entry of its own theme, names for every theme, a
// curve of 100 difficulties, and enough themes that no pool is released within kEndlessRun levels
// (so that no level comes twice). At the pick of count n of difficulty d at most min(n, 199) themes
// sit out, and a theme that sits out no longer but whose levels of d are used up was picked at d at
// least k times before n - 199 (k = its fewest levels at d); so a theme is left to draw while
// themes(d) - min(n, 199) - picks of d before n - 199 (divided by k) is at least 1.
void CheckEndlessPools(sqlite3* db, const std::vector<LevelMapRow>& rows, std::vector<std::string>& errors) {
    const std::string file = "EndlessLevelConfig.db";
    std::map<int, int> themeOf;
    // Reduces the level rows to level and theme, the single fact the pool entries below are
    // compared with.
    for (const auto& r : rows) themeOf[r.Id] = std::atoi(r.Theme.c_str());
    std::map<int, int> curve;
    for (auto& r : Rows(db, "SELECT Id, Difficulty FROM EndlessLevelDifficultyCurve")) curve[Int(r, "Id")] = Int(r, "Difficulty");
    // All rows 0 to 99 have to be there before the simulation reads the curve with operator[],
    // which would silently add a difficulty 0 for a missing row. For the same reason a bad row
    // ends the check.
    for (int i = 0; i < kCurveRows; ++i) {
        auto it = curve.find(i);
        if (it == curve.end() || it->second < 1 || it->second > kMaxDifficulty) {
            errors.push_back(file + ": the difficulty curve needs row " + std::to_string(i) + " with a difficulty of 1 to 8");
            return;
        }
    }
    const std::set<int> nameIds = Ids(db, "SELECT Id FROM EndlessLevelNameConfig");
    std::map<int, std::string> themeNames;
    for (auto& r : Rows(db, "SELECT ThemeID, TextIDs FROM ThemeNames")) themeNames[Int(r, "ThemeID")] = r["TextIDs"];
    std::map<int, std::map<int, int>> levelsAt;  // difficulty -> theme -> levels
    std::set<int> pooled;
    for (auto& r : Rows(db, "SELECT ThemeID, LevelsInfo FROM ThemeGeneratedLevelsConfig")) {
        const int theme = Int(r, "ThemeID");
        const std::string where = file + ": theme " + std::to_string(theme);
        auto names = themeNames.find(theme);
        // A theme that has a row with no text ids is reported in the same words as a theme without
        // a row, since neither leaves a name to show.
        if (names == themeNames.end() || Split(names->second, '&').empty()) errors.push_back(where + ": no ThemeNames row");
        for (const auto& text : names == themeNames.end() ? std::vector<std::string>{} : Split(names->second, '&')) {
            if (!nameIds.count(std::atoi(text.c_str()))) errors.push_back(where + ": the name " + text + " has no EndlessLevelNameConfig row");
        }
        // Entries are joined by '&', the three members of an entry by '|' and its levels by ','.
        // "3|9000001,9000005|10" puts two levels at difficulty 3 with weight 10.
        for (const auto& entry : Split(r["LevelsInfo"], '&')) {
            auto members = Split(entry, '|');
            // Difficulty 0 stands for a wrong number of members. It fails the next condition at
            // once, so members[2] is not read for an entry that is too short.
            const int difficulty = members.size() == 3 ? std::atoi(members[0].c_str()) : 0;
            if (difficulty < 1 || difficulty > kMaxDifficulty || std::atoi(members[2].c_str()) < 1) {
                errors.push_back(where + ": the entry \"" + entry + "\" is not difficulty|levels|weight with a weight of 1 or more");
                continue;
            }
            for (const auto& text : Split(members[1], ',')) {
                const int id = std::atoi(text.c_str());
                auto it = themeOf.find(id);
                if (it == themeOf.end() || it->second != theme) {
                    // A level the table does not know and a level of another theme are reported
                    // alike. Neither counts as pooled, so if the level does exist the loop over
                    // themeOf can report it a second time as missing from its own theme.
                    errors.push_back(where + ": level " + text + " is no endless level of this theme");
                } else if (!pooled.insert(id).second) {
                    errors.push_back(where + ": level " + text + " is in two entries");
                } else {
                    // Counts only the levels that passed both tests, so the forecast below does
                    // not rely on a level that is wrong or listed twice.
                    ++levelsAt[difficulty][theme];
                }
            }
        }
    }
    // The reverse direction: the loop above finds entries without a level, this one levels without
    // an entry, which could not be drawn.
    for (const auto& [id, theme] : themeOf) {
        if (!pooled.count(id)) errors.push_back(file + ": level " + std::to_string(id) + " is in no pool of its theme " + std::to_string(theme));
    }
    std::map<int, int> picksBefore;  // difficulty -> picks at counts up to n - kThemeHoldBack
    std::set<int> reported;
    for (int n = 0; n < kEndlessRun; ++n) {
        // At count n this adds the pick made 200 counts earlier, whose theme may be drawn again.
        // The first one, count 0, is added at n = 200, and by n = 999 the picks of counts 0 to 799
        // are in.
        if (n >= kThemeHoldBack) ++picksBefore[curve[(n - kThemeHoldBack) % kCurveRows]];
        const int d = curve[n % kCurveRows];
        const auto& themes = levelsAt[d];
        int fewest = themes.empty() ? 1 : themes.begin()->second;
        // The smallest theme is used up first, so its level count gives the worst case. Themes
        // without a level at this difficulty are not in the map, so the count is at least 1 and
        // can be divided by.
        for (const auto& [theme, count] : themes) fewest = std::min(fewest, count);
        // Suppose difficulty d has 10 of the 100 curve rows and its smallest theme has 4 levels.
        // At its last pick before 1000 there are 80 earlier picks, which use up 80 / 4 = 20
        // themes, and 199 sit out. So 220 themes leave 1 to draw, while 219 leave 0 and are
        // reported.
        const int left = static_cast<int>(themes.size()) - std::min(n, kThemeHoldBack - 1) - picksBefore[d] / fewest;
        // Once a difficulty falls short it tends to do so again at later counts, so only its first
        // count is reported.
        if (left < 1 && reported.insert(d).second) {
            errors.push_back(file + ": the " + std::to_string(themes.size()) + " themes of difficulty " + std::to_string(d) +
                             " can run out at endless level " + std::to_string(n + 1) + ", and a level could then come again within " +
                             std::to_string(kEndlessRun));
        }
    }
}

// Follows text ids from where they are named to LanguageConfig: ids the code asks for directly,
// ids it asks for through ThemeTextColorConfig, and ids named by items and task conditions.
void CheckTexts(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    const std::set<int> texts = Ids(db, "SELECT Id FROM LanguageConfig");
    for (int id : textids::kLanguage) {
        if (!texts.count(id)) errors.push_back(file + ": text " + std::to_string(id) + ", which the code asks for, has no LanguageConfig row");
    }
    std::map<int, int> themed;
    for (auto& r : Rows(db, "SELECT Id, Describeid FROM ThemeTextColorConfig")) themed[Int(r, "Id")] = Int(r, "Describeid");
    // These ids take one step more: the id picks a ThemeTextColorConfig row, and that row's
    // Describeid picks the text. Either link can be broken, so each has its own message.
    for (int id : textids::kThemed) {
        auto it = themed.find(id);
        if (it == themed.end()) {
            errors.push_back(file + ": text " + std::to_string(id) + ", which the code asks for, has no ThemeTextColorConfig row");
        } else if (!texts.count(it->second)) {
            errors.push_back(file + ": text " + std::to_string(id) + " names the text " + std::to_string(it->second) + ", which has no LanguageConfig row");
        }
    }
    for (const char* table : {"ItemConfig", "ItemConfig_New"}) {
        if (!HasTable(db, table)) continue;
        for (auto& r : Rows(db, std::string("SELECT Id, NameId, DescribeId FROM ") + table)) {
            for (const char* col : {"NameId", "DescribeId"}) {
                const int text = Int(r, col);
                // 0 means that the item names no text, which is allowed; an empty column reads as
                // 0 too.
                if (text && !texts.count(text)) {
                    errors.push_back(file + ": " + table + " " + r["Id"] + " names the text " + std::to_string(text) + ", which has no LanguageConfig row");
                }
            }
        }
    }
    // A task condition's description.
    if (HasTable(db, "EventConfig")) {
        for (auto& r : Rows(db, "SELECT ID, descriptionTextID FROM EventConfig")) {
            const int text = Int(r, "descriptionTextID");
            if (text && !texts.count(text)) {
                errors.push_back(file + ": EventConfig " + r["ID"] + " names the text " + std::to_string(text) + ", which has no LanguageConfig row");
            }
        }
    }
}

// The block puzzle's shapes, read with the game's own layout reader and catalogue: every layout reads
// and fills a cell, no id is repeated, every catalogue key the code names exists (shape 18 the 3 by 3
// square) and at least three shapes are not alien, so that the random pool can deal a round.
void CheckBlockPool(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    if (!HasTable(db, "BlockPool")) {
        errors.push_back(file + ": no table BlockPool");
        return;
    }
    std::vector<block::BlockPool> rows;
    std::set<int> ids;
    int common = 0;
    for (auto& r : Rows(db, "SELECT ID, isAlien, layout FROM BlockPool")) {
        const int id = Int(r, "ID");
        const std::string where = file + ": BlockPool " + std::to_string(id);
        if (!ids.insert(id).second) errors.push_back(where + ": the id is repeated");
        block::PuzzleLayout layout;
        std::string why;
        // Reads with the game's own reader, so a layout accepted here is one the game accepts. The
        // fill test comes second because layout.Cells only means something after a successful
        // read.
        if (!block::PuzzleData::ReadLayout(r["layout"], layout, why)) {
            errors.push_back(where + ": the layout \"" + r["layout"] + "\" does not read (" + why + ")");
        } else if (std::count(layout.Cells.begin(), layout.Cells.end(), 1) == 0) {
            errors.push_back(where + ": the layout \"" + r["layout"] + "\" fills no cell");
        }
        const bool alien = Int(r, "isAlien") != 0;
        common += alien ? 0 : 1;
        rows.emplace_back(id, r["layout"], alien);
    }
    // Fills the catalogue that PuzzleDataManager shares with its callers. The lookups below,
    // BlockParamsProblem and CheckBlockContent all use it, so this check has to run before them.
    block::PuzzleDataManager::Init(rows);
    for (int64_t key : block::kCodeNamedPuzzleKeys) {
        if (!block::PuzzleDataManager::GetPuzzle(key)) {
            // A key is the shape's id times ten plus its quarter turns, as the message takes it
            // apart: 182 is shape 18 turned 2 times.
            errors.push_back(file + ": BlockPool has no shape for the key " + std::to_string(key) + ", which the code names (shape " +
                             std::to_string(key / 10) + " turned " + std::to_string(key % 10) + " times)");
        }
    }
    block::PuzzleLayout square(3, 3);
    for (auto& cell : square.Cells) cell = 1;
    // Says nothing when the shape is missing altogether; it compares the cells only if the lookup
    // found one.
    if (auto shape = block::PuzzleDataManager::GetPuzzle(block::kSquarePuzzleId, 0); shape && shape->Layout() != square) {
        errors.push_back(file + ": BlockPool " + std::to_string(block::kSquarePuzzleId) + " must be the 3 by 3 square (3.3.111111111)");
    }
    if (common < 3) {
        errors.push_back(file + ": BlockPool has " + std::to_string(common) + " shapes that are not alien; the random pool needs 3 or more");
    }
}

// Whether a journey row's target parameters read in its mode: a score above 0; "gem-count,..._min,max"
// with gems 1 to 5 and 0 <= min <= max; "cells_piece-turns,..." with cells above 0 and pieces of the
// catalogue. Empty when they do, else the reason.
std::string BlockParamsProblem(int mode, const std::string& params) {
    // Writes v only after a successful parse. The text must be a whole number as TryParseInt32
    // sees it, which is stricter than the atoi used for table columns.
    auto number = [](const std::string& text, int& v) {
        int32_t value = 0;
        if (!engine::Number::TryParseInt32(text, value)) return false;
        v = value;
        return true;
    };
    const std::vector<std::string> parts = Split(params, '_');
    int a = 0, b = 0;
    switch (mode) {
        // Mode 0 takes no parameters, so whatever the column holds is accepted.
        case 0: return "";
        case 2: return number(params, a) && a > 0 ? "" : "a score level needs a score above 0";
        case 1: {
            // "1-10,3-5_2,4" asks for 10 of gem 1 and 5 of gem 3, with a range of 2 to 4. The '_'
            // splits the goals from the range before the commas are looked at, since both halves
            // use commas.
            if (parts.size() != 2) return "a collect level needs \"gem-count,..._min,max\"";
            for (const std::string& entry : Split(parts[0], ',')) {
                const std::vector<std::string> pair = Split(entry, '-');
                if (pair.size() != 2 || !number(pair[0], a) || !number(pair[1], b) || a < 1 || a > 5 || b < 0) {
                    return "\"" + entry + "\" is not a gem 1 to 5 and a count";
                }
            }
            const std::vector<std::string> range = Split(parts[1], ',');
            if (range.size() != 2 || !number(range[0], a) || !number(range[1], b) || a < 0 || a > b) return "the gem range is not \"min,max\"";
            return "";
        }
        case 3: {
            // "20_18-0,5-1" asks for 20 cells and names shape 18 unturned and shape 5 turned once;
            // both must be found in the catalogue that CheckBlockPool filled.
            if (parts.size() != 2 || !number(parts[0], a) || a < 1) return "an erase level needs \"cells_piece-turns,...\" with cells above 0";
            for (const std::string& entry : Split(parts[1], ',')) {
                const std::vector<std::string> pair = Split(entry, '-');
                if (pair.size() != 2 || !number(pair[0], a) || !number(pair[1], b) ||
                    !block::PuzzleDataManager::GetPuzzle(block::PuzzleDataManager::AllPuzzlesKey(a, b))) {
                    return "the piece \"" + entry + "\" is not in the catalogue";
                }
            }
            return "";
        }
        default: return "the mode " + std::to_string(mode) + " is none of 0 to 3";
    }
}

// Whether the board has a completed row or column.
bool HasFullLine(const block::ChessboardData& board) {
    constexpr int n = block::ChessboardData::CHESSBOARD_SIZE;
    // One pass tests row i and column i together by swapping the two coordinates, which works
    // because the board is square. Both flags start true and fall at the first open cell.
    for (int i = 0; i < n; ++i) {
        bool row = true, column = true;
        for (int j = 0; j < n; ++j) {
            row = row && board.GetCellData(j, i)->IsFilled(false);
            column = column && board.GetCellData(i, j)->IsFilled(false);
        }
        if (row || column) return true;
    }
    return false;
}

// The block puzzle's journey rows, their packaged starting boards and the tile activity's block week
// (with the catalogue of CheckBlockPool).
void CheckBlockContent(const std::string& file, sqlite3* db, const fs::path& assets, std::vector<std::string>& errors) {
    // Reads the journey rows first, then the week that names them, then the tutorials, which need
    // both the rows and the boards collected on the way.
    if (!HasTable(db, "BlockJourneyLevel")) {
        errors.push_back(file + ": no table BlockJourneyLevel");
        return;
    }
    std::map<int, std::map<std::string, std::string>> rows;
    // Keyed by id so that the week's lists can be looked up. If two rows share an ID, the later
    // one stays.
    for (auto& r : Rows(db, "SELECT * FROM BlockJourneyLevel")) rows[Int(r, "ID")] = r;
    // The count comes first so that rows[1] does not add an empty row 1 to the map, which the loop
    // below would then check like a real one.
    if (!rows.count(1) || Int(rows[1], "target") != 2) errors.push_back(file + ": BlockJourneyLevel 1 must exist and be a score level (target 2)");
    std::map<int, std::string> boards;  // row id -> board text
    for (auto& [id, r] : rows) {
        const std::string where = file + ": BlockJourneyLevel " + std::to_string(id);
        if (const std::string problem = BlockParamsProblem(Int(r, "target"), r["targetParams"]); !problem.empty()) {
            errors.push_back(where + ": targetParams \"" + r["targetParams"] + "\": " + problem);
        }
        const fs::path path = assets / kBlockBoardFolder / (r["levelID"] + ".txt");
        // Binary mode keeps the bytes as they are, because the text is compared below with what
        // the board writes back.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            errors.push_back(where + ": no starting board " + path.string());
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        block::ChessboardData board;
        board.Deserialize(text.str());
        // Deserialize gives no result to test here. Writing the board out again and comparing the
        // whole text shows anything the reader dropped or changed.
        if (board.Serialize() != text.str()) errors.push_back(where + ": the starting board does not read back whole");
        // A line that is complete before the first move would not have been completed by the
        // player.
        if (HasFullLine(board)) errors.push_back(where + ": the starting board holds a completed line");
        boards[id] = text.str();
    }
    if (!HasTable(db, "Tile_LevelConfig_Block")) {
        errors.push_back(file + ": no table Tile_LevelConfig_Block");
        return;
    }
    std::map<int, std::vector<int>> levels;
    int position = 0;
    for (auto& r : Rows(db, "SELECT Id, Chessboard, Time1 FROM Tile_LevelConfig_Block ORDER BY rowid")) {
        const int id = Int(r, "Id");
        const std::string where = file + ": Tile_LevelConfig_Block " + std::to_string(id);
        // The counter moves on for each row, also after a wrong Id, so rows with the ids 1, 2, 4
        // report the third row only. The query orders by rowid because the row's place is what
        // counts here.
        if (id != ++position) errors.push_back(where + ": the Id is not the level's position " + std::to_string(position));
        if (Int(r, "Time1") < 1 || Int(r, "Time1") > 100) errors.push_back(where + ": Time1 (the hardness percentage) is not 1 to 100");
        for (const std::string& entry : Split(r["Chessboard"], ',')) {
            const int row = std::atoi(entry.c_str());
            if (!rows.count(row)) errors.push_back(where + ": Chessboard names the journey row \"" + entry + "\", which does not exist");
            // Unknown rows are kept in the list as well. That way only an empty Chessboard counts
            // as naming no row, and the tutorial loop skips the unknown ones itself.
            levels[id].push_back(row);
        }
        if (levels[id].empty()) errors.push_back(where + ": Chessboard names no journey row");
    }
    // The tutorials' levels: rows of the tutorial's mode whose board lets the first piece complete a line
    // at its only position.
    for (const block::BlockTutorial& tutorial : block::kBlockTutorials) {
        const std::string where = file + ": Tile_LevelConfig_Block " + std::to_string(tutorial.levelIndex);
        for (int64_t key : tutorial.pieces) {
            if (!block::PuzzleDataManager::GetPuzzle(key)) errors.push_back(where + ": the tutorial piece " + std::to_string(key) + " is not in the catalogue");
        }
        const block::PuzzlePtr first = block::PuzzleDataManager::GetPuzzle(tutorial.pieces[0]);
        for (int row : levels[tutorial.levelIndex]) {
            // Rows without an entry or a starting board were reported above and leave nothing to
            // place the piece on.
            if (!rows.count(row) || !boards.count(row)) continue;
            const std::string at = where + " (row " + std::to_string(row) + ")";
            if (Int(rows[row], "target") != tutorial.mode) errors.push_back(at + ": the tutorial level's row must be of mode " + std::to_string(tutorial.mode));
            if (!first) continue;
            block::ChessboardData board;
            board.Deserialize(boards[row]);
            const block::Vector2Int p = tutorial.firstPiecePosition;
            // The fit is tested on the untouched board. Only then are the cells written, so that
            // no cell outside the board or already taken is used.
            if (!board.CanPlaceAt(p.x, p.y, first.get())) {
                errors.push_back(at + ": the tutorial piece " + std::to_string(tutorial.pieces[0]) + " does not fit at (" + std::to_string(p.x) +
                                 ", " + std::to_string(p.y) + ")");
                continue;
            }
            // The piece is put down cell by cell, each one offset from the placement position,
            // before the board is asked for lines. A completed row or a completed column is
            // enough.
            for (const block::Vector2Int& c : first->FilledCells()) board.GetCellData(p.x + c.x, p.y + c.y)->SetState(block::CellState::Filled);
            if (board.GetCanEraseLinesHorizontal(p.x, p.y, first.get(), false).empty() &&
                board.GetCanEraseLinesVertical(p.x, p.y, first.get(), false).empty()) {
                errors.push_back(at + ": the tutorial piece placed at its position completes no line");
            }
        }
    }
}

// The piece generator's rule rows, with the game's own checks: rows of both modes, cull lists of
// integers, five weights.
void CheckBlockGenerateLogic(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    if (!HasTable(db, "BlockGenerateLogic")) {
        errors.push_back(file + ": no table BlockGenerateLogic");
        return;
    }
    // Copies the rows into the game's own row type, so that the generator's validator judges what
    // the game would load. Its messages get the file name passed in and are moved over as they
    // are.
    std::vector<block::BlockGenerateLogic> rows;
    for (auto& r : Rows(db, "SELECT * FROM BlockGenerateLogic")) {
        auto real = [&r](const char* col) { return static_cast<float>(std::atof(r[col].c_str())); };
        rows.emplace_back(Int(r, "ID"), Int(r, "mode"), real("scoreMin"), real("scoreMax"), Int(r, "cellsCountMin"), Int(r, "cellsCountMax"),
                          Int(r, "isCanPlace") != 0, real("fillUpProbability"), real("continuousFillUpProbability"),
                          real("replaceProbability"), r["cullHeapUp"], r["cullFillUp"], r["fillUpWeight"]);
    }
    for (std::string& error : block::ValidateBlockGenerateLogic(rows, file)) errors.push_back(std::move(error));
}

// The bingo tables, by the rules the game checks them with when it loads them (BingoTableCheck.h).
void CheckBingo(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    // Content without the bingo constants has no bingo to check and passes. From here on the
    // tables are read in row order and rows with an id of 0 or less are left out.
    if (!HasTable(db, "BingoConstantConfig")) return;
    bingo::CheckTables t;
    for (auto& row : Rows(db, "SELECT id, constant FROM BingoConstantConfig WHERE id > 0 ORDER BY rowid")) {
        t.constants.emplace_back(Int(row, "id"), static_cast<float>(std::atof(row["constant"].c_str())));
    }
    for (auto& row : Rows(db, "SELECT * FROM BingoBoardOrderConfig WHERE Id > 0 ORDER BY rowid")) {
        t.orders.push_back({Int(row, "Id"), Int(row, "boardOrderGroupId"), Int(row, "size")});
    }
    for (auto& row : Rows(db, "SELECT * FROM BingoRewardConfig WHERE Id > 0 ORDER BY rowid")) {
        bingo::CheckTables::Reward r;
        r.group = Int(row, "bingoRewardGroupId");
        r.id = Int(row, "Id");
        // The three board sizes 3, 4 and 5 take the array places 0, 1 and 2, and their columns
        // carry the size as a suffix, such as weight_s4.
        for (int size = 3; size <= 5; ++size) {
            const std::string s = std::to_string(size);
            r.weight[size - 3] = Int(row, "weight_s" + s);
            // Counts how many reward columns of this size are filled: with reward1_s4 and
            // reward3_s4 set, alternatives[1] goes up by 2.
            for (const char* k : {"reward1_s", "reward2_s", "reward3_s"}) r.alternatives[size - 3] += !row[k + s].empty();
        }
        t.rewards.push_back(r);
    }
    for (auto& row : Rows(db, "SELECT * FROM BingoStepLayoutConfig WHERE Id > 0 ORDER BY rowid")) {
        t.layouts.push_back({Int(row, "Id"), row["stepLayout"], Int(row, "goalLine"), Int(row, "boardSize")});
    }
    for (auto& row : Rows(db, "SELECT * FROM FestivalEventProgressConfig WHERE rewardId > 0 ORDER BY rowid")) {
        t.stages.push_back({Int(row, "rewardId"), Int(row, "progressGroupId"), Int(row, "sumValue")});
    }
    for (auto& row : Rows(db, "SELECT * FROM FestivalOpenConfig WHERE Id > 0 ORDER BY rowid")) {
        t.festivals.push_back({Int(row, "Id"), Int(row, "param1"), Int(row, "param2"), Int(row, "progressGroupId")});
        if (row["eventType"] != "Bingo" && row["eventType"] != "0") {
            errors.push_back(file + ": FestivalOpenConfig " + row["Id"] + ": eventType \"" + row["eventType"] + "\" is no festival kind");
        }
    }
    for (const std::string& e : bingo::CheckBingoTables(t)) errors.push_back(file + ": " + e);

    // The second half covers what surrounds the boards: check-in days, tasks with their
    // placements, and shop orders. It needs all three of the tables tested next, so one missing
    // table ends the check with one message.
    bingo::FestivalTables f;
    if (!HasTable(db, "Festival7DayLoginRewardConfig") || !HasTable(db, "FestivalTaskConfig") ||
        !HasTable(db, "FestivalTaskPlacementConfig")) {
        errors.push_back(file + ": the festival's task and check-in tables are missing");
        return;
    }
    f.checkInRows = static_cast<int>(Rows(db, "SELECT id FROM Festival7DayLoginRewardConfig WHERE id > 0").size());
    for (auto& row : Rows(db, "SELECT placementId FROM FestivalTaskPlacementConfig WHERE placementId > 0 ORDER BY rowid")) {
        f.placements.push_back(Int(row, "placementId"));
    }
    for (auto& row : Rows(db, "SELECT * FROM FestivalTaskConfig WHERE taskId > 0 ORDER BY rowid")) {
        f.tasks.push_back({Int(row, "taskId"), Int(row, "placeId"), Int(row, "missionType"), Int(row, "assignStopHour")});
    }
    for (auto& row : Rows(db, "SELECT ID FROM EventConfig")) f.eventConfigIds.push_back(Int(row, "ID"));
    // Only the shop orders of this type are handed over, for the checker to hold against the
    // productOrderID of the festivals below.
    for (auto& row : Rows(db, "SELECT OrderID FROM ShopConfig WHERE Type = 11")) f.bingoShopOrderIds.push_back(Int(row, "OrderID"));
    for (auto& row : Rows(db, "SELECT Id, productOrderID FROM FestivalOpenConfig WHERE Id > 0 ORDER BY rowid")) {
        f.festivals.push_back({Int(row, "Id"), row["productOrderID"]});
    }
    for (const std::string& e : bingo::CheckFestivalTables(f)) errors.push_back(file + ": " + e);
}

// The mining stages, candy kinds and plates, by the rules of events/mining/MiningTableCheck.h.
void CheckMining(const std::string& file, sqlite3* db, const fs::path& assets, std::vector<std::string>& errors) {
    if (!HasTable(db, "MiningStageConfig")) return;
    mining::CheckTables t;
    if (HasTable(db, "MiningCandyConfig")) {
        for (auto& row : Rows(db, "SELECT * FROM MiningCandyConfig WHERE id > 0 ORDER BY rowid")) {
            // Keyed by id, so that the checker can look up the width and height of the kinds.
            t.kinds[Int(row, "id")] = {Int(row, "width"), Int(row, "height")};
        }
    }
    for (auto& row : Rows(db, "SELECT * FROM MiningStageConfig WHERE id > 0 ORDER BY rowid")) {
        mining::CheckStage s;
        s.id = Int(row, "id");
        s.size = Int(row, "size");
        s.gemInfo = row["gemInfo"];
        s.chestReward = row["chestReward"];
        s.DefultLayout = row["DefultLayout"];
        // The plate template is found by the stage's id: stage 7 uses CandyPlate7.prefab.json.
        const fs::path plate = assets / "Bundles" / ("UI/MiningGame/CandyPlates/CandyPlate" + std::to_string(s.id) + ".prefab.json");
        std::ifstream in(plate);
        const nlohmann::json tpl = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        // A file that is missing or does not parse leaves hasPlate as it was, so the checker can
        // tell a stage without a plate from a plate without slots.
        if (tpl.is_object()) {
            s.hasPlate = true;
            for (const auto& child : tpl.value("children", nlohmann::json::array())) {
                for (const auto& c : child.value("components", nlohmann::json::array())) {
                    // Gathers the candy types in the template's order, from the components of the
                    // root's direct children; deeper levels of the tree are not searched.
                    if (c.value("type", "") == "PlateCandy") s.plateSlots.push_back(c.value("candyType", 0));
                }
            }
        }
        t.stages.push_back(std::move(s));
    }
    for (const std::string& e : mining::CheckMiningTables(t)) errors.push_back(file + ": " + e);
}

// The portrait tables by the rules of events/portrait/PortraitTableCheck.h, and the templates they name:
// each case's board decoration and the picture of every portrait of kind 1.
void CheckPortrait(const std::string& file, sqlite3* db, const fs::path& assets, std::vector<std::string>& errors) {
    if (!HasTable(db, "PortraitCaseConfig")) return;
    portrait::CheckTables t;
    for (auto& row : Rows(db, "SELECT * FROM PortraitCaseConfig WHERE Id > 0 ORDER BY rowid")) {
        t.cases.push_back({Int(row, "Id"), row["AvatarID"], row["PatternType"], row["PopupsId"], row["BackgroundId"]});
        const fs::path board = assets / "Bundles" / ("UI/Portraits/Bg_Board/" + row["PatternType"] + ".prefab.json");
        // The name becomes part of a path, so the file is looked for only if the name is plain.
        if (portrait::IsPlainAssetName(row["PatternType"]) && !fs::exists(board)) {
            errors.push_back(file + ": PortraitCaseConfig " + row["Id"] + ": no board template UI/Portraits/Bg_Board/" + row["PatternType"]);
        }
    }
    if (HasTable(db, "PortraitConfig")) {
        // Unlike the tables around it this one also takes id 0, which is a valid head icon here.
        for (auto& row : Rows(db, "SELECT * FROM PortraitConfig WHERE headIconId >= 0 ORDER BY rowid")) {
            const int id = Int(row, "headIconId");
            t.avatars[id] = {Int(row, "chipCount"), Int(row, "isPortraitEvent"), Int(row, "portraitRarity")};
            // The folder comes from the hundreds of the id's last four digits: 120305 % 10000 is
            // 305, and 305 / 100 is 3, so the picture is
            // UI/Portraits/Avatar/3/PortraitItem_120305.
            const std::string picture = "UI/Portraits/Avatar/" + std::to_string((id % 10000) / 100) + "/PortraitItem_" + std::to_string(id);
            if (Int(row, "isPortraitEvent") == 1 && !fs::exists(assets / "Bundles" / (picture + ".prefab.json"))) {
                errors.push_back(file + ": portrait " + std::to_string(id) + " has no picture template " + picture);
            }
        }
    }
    if (HasTable(db, "PortraitRateConfig")) {
        for (auto& row : Rows(db, "SELECT * FROM PortraitRateConfig WHERE Id > 0 ORDER BY rowid")) t.rateStages.emplace_back(Int(row, "Stage"), Int(row, "Range2"));
    }
    if (HasTable(db, "BasicOutputConfig")) {
        for (auto& row : Rows(db, "SELECT * FROM BasicOutputConfig WHERE Id > 0 ORDER BY rowid")) {
            t.outputRanges.emplace_back(Int(row, "LevelNumStart"), Int(row, "LevelNumEnd"));
        }
    }
    if (HasTable(db, "PortraitOpenConfig")) {
        for (auto& row : Rows(db, "SELECT * FROM PortraitOpenConfig WHERE id > 0 ORDER BY rowid")) t.windowScenes.push_back(Int(row, "sceneId"));
    }
    for (const std::string& e : portrait::CheckPortraitTables(t)) errors.push_back(file + ": " + e);
}

// The card event's tables, by the rules of events/cards/CardTableCheck.h; the card faces are the sprites
// of the atlas's drawings (content/art/Atlas/CollectionEventCardPatterns: one a .variants line, else
// one a drawing).
void CheckCards(const std::string& file, sqlite3* db, const fs::path& content, std::vector<std::string>& errors) {
    if (!HasTable(db, "CollectionEventCardConfig")) return;
    cards::CheckTables t;
    if (HasTable(db, "CardConfig")) t.cards = Ids(db, "SELECT cardId FROM CardConfig WHERE cardId > 0");
    for (auto& row : Rows(db, "SELECT * FROM CollectionEventCardConfig WHERE themeId > 0 ORDER BY rowid")) {
        t.themes.push_back({Int(row, "themeId"), row["themeCard"], row["ThemeReward"], Int(row, "Icon")});
    }
    if (HasTable(db, "CollectionEventOpenConfig")) {
        for (auto& row : Rows(db, "SELECT * FROM CollectionEventOpenConfig WHERE Id > 0 ORDER BY rowid")) {
            t.instances.push_back({Int(row, "Id"), row["Theme"], row["Reward"]});
        }
    }
    if (HasTable(db, "CollectionEventExchangeConfig")) {
        for (auto& row : Rows(db, "SELECT Id FROM CollectionEventExchangeConfig WHERE Id > 0 ORDER BY rowid")) t.exchangeIds.push_back(Int(row, "Id"));
    }
    for (const char* items : {"ItemConfig", "ItemConfig_New"}) {
        if (!HasTable(db, items)) continue;
        for (auto& row : Rows(db, std::string("SELECT Id, Type, Param1 FROM ") + items)) {
            // Both item tables go into one map, so an id found in both keeps the type from
            // ItemConfig_New.
            t.itemTypes[Int(row, "Id")] = Int(row, "Type");
            // For this item type Param1 is passed on as text; reading it is left to the checker.
            if (Int(row, "Type") == 42) t.packSizes[Int(row, "Id")] = row["Param1"];
        }
    }
    for (auto& row : Rows(db, "SELECT Value FROM ConstantConfig WHERE Id = 39")) {
        // The flag tells a missing constant from one whose value is empty.
        t.hasConstant39 = true;
        t.constant39 = row["Value"];
    }
    const fs::path atlas = content / "art" / "Atlas" / "CollectionEventCardPatterns";
    std::error_code ec;
    t.hasAtlas = fs::is_directory(atlas, ec);
    // With an error code the iterator of a missing folder is simply at its end, so the loop does
    // not run and nothing is thrown; hasAtlas carries that fact to the checker.
    for (const auto& entry : fs::directory_iterator(atlas, ec)) {
        if (entry.path().extension() != ".svg") continue;
        fs::path variants = entry.path();
        variants.replace_extension(".variants");
        std::ifstream in(variants);
        if (!in) {
            // Without a .variants file the drawing gives one sprite, named after the file without
            // its extension.
            t.atlasSprites.insert(entry.path().stem().string());
            continue;
        }
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            // The sprite's name runs up to the first space. On a line without one, find gives npos
            // and substr takes the whole line.
            t.atlasSprites.insert(line.substr(0, line.find(' ')));
        }
    }
    for (const std::string& e : cards::CheckCardTables(t)) errors.push_back(file + ": " + e);
}

// The butterfly tables: every season's scene and every kind a scene or a hatch order names exists, each
// scene has points and hatch order rows, the points a level opens exist, hatch costs start at round 1 and
// are above 0, and the cocoon output ranges cover every main level.
void CheckButterfly(const std::string& file, sqlite3* db, const std::map<int, int>& mainChapters, std::vector<std::string>& errors) {
    if (!HasTable(db, "ButterflySceneConfig")) {
        // No scene table is fine as long as no season needs one. A missing ButterflyOpenConfig
        // counts as no seasons.
        if (HasTable(db, "ButterflyOpenConfig") && !Rows(db, "SELECT id FROM ButterflyOpenConfig WHERE id > 0").empty()) {
            errors.push_back(file + ": butterfly seasons without the table ButterflySceneConfig");
        }
        return;
    }
    // Once there are scenes the tables they refer to are required. The first missing one ends the
    // check, since the lookups below would otherwise blame rows that are correct.
    for (const char* table : {"ButterflyConfig", "ButterflyPointConfig", "ButterflyHatchConfig", "ButterflyHatchOrderConfig",
                              "ButterflyOutputConfig"}) {
        if (!HasTable(db, table)) {
            errors.push_back(file + ": no table " + table);
            return;
        }
    }
    // The ids are read into sets once, so that the many references below need no query of their
    // own.
    const std::set<int> scenes = Ids(db, "SELECT id FROM ButterflySceneConfig WHERE id > 0");
    const std::set<int> kinds = Ids(db, "SELECT id FROM ButterflyConfig WHERE id > 0");
    const std::set<int> points = Ids(db, "SELECT id FROM ButterflyPointConfig WHERE id > 0");
    auto checkKinds = [&](const std::string& where, const std::string& text) {
        for (const std::string& k : Split(text, ',')) {
            if (k.empty() || !kinds.count(std::atoi(k.c_str()))) errors.push_back(where + " names the kind \"" + k + "\", which does not exist");
        }
    };
    if (HasTable(db, "ButterflyOpenConfig")) {
        for (auto& row : Rows(db, "SELECT id, sceneId FROM ButterflyOpenConfig WHERE id > 0")) {
            if (!scenes.count(Int(row, "sceneId"))) {
                errors.push_back(file + ": butterfly season " + row["id"] + " names the scene " + row["sceneId"] + ", which does not exist");
            }
        }
    }
    for (auto& row : Rows(db, "SELECT * FROM ButterflySceneConfig WHERE id > 0")) {
        const std::string where = file + ": butterfly scene " + row["id"];
        checkKinds(where, row["butterflyType"]);
        for (int k = 1; k <= 10; ++k) {
            char column[32];
            // Builds the column names unlockPoint_01 to unlockPoint_10, one for each scene level;
            // an empty column opens nothing and passes.
            std::snprintf(column, sizeof column, "unlockPoint_%02d", k);
            for (const std::string& p : Split(row[column], ',')) {
                if (!p.empty() && !points.count(std::atoi(p.c_str()))) errors.push_back(where + ": level " + std::to_string(k) + " opens the unknown point " + p);
            }
        }
        if (Rows(db, "SELECT id FROM ButterflyPointConfig WHERE scene = " + row["id"]).empty()) errors.push_back(where + " has no points");
        if (Rows(db, "SELECT id FROM ButterflyHatchOrderConfig WHERE id > 0 AND sceneID = " + row["id"]).empty()) {
            errors.push_back(where + " has no hatch order rows");
        }
    }
    for (auto& row : Rows(db, "SELECT * FROM ButterflyHatchOrderConfig WHERE id > 0")) {
        const std::string where = file + ": butterfly hatch order " + row["id"];
        if (!scenes.count(Int(row, "sceneID"))) errors.push_back(where + " names the scene " + row["sceneID"] + ", which does not exist");
        checkKinds(where, row["butterflyType"]);
        // The lists are parallel, the second giving a number for the kind at the same place in the
        // first, so a different length leaves one side without a partner.
        if (Split(row["butterflyType"], ',').size() != Split(row["butterflyNum"], ',').size()) {
            errors.push_back(where + ": butterflyType and butterflyNum differ in length");
        }
    }
    auto hatch = Rows(db, "SELECT * FROM ButterflyHatchConfig WHERE Id > 0 ORDER BY rowid");
    // The rows are read in table order, so it is the first row, not merely some row, that must be
    // round 1.
    if (hatch.empty() || Int(hatch.front(), "round") != 1) errors.push_back(file + ": butterfly hatch costs do not start at round 1");
    for (auto& row : hatch) {
        if (Int(row, "needNum") <= 0) errors.push_back(file + ": butterfly hatch round " + row["round"] + " costs " + row["needNum"] + ", not above 0");
    }
    // Every main level's number (id - 40000) lies in some output range.
    std::vector<std::pair<int, int>> ranges;
    for (auto& row : Rows(db, "SELECT LevelNumStart, LevelNumEnd FROM ButterflyOutputConfig WHERE Id > 0 ORDER BY rowid")) {
        ranges.emplace_back(Int(row, "LevelNumStart"), Int(row, "LevelNumEnd"));
    }
    if (ranges.empty()) errors.push_back(file + ": no butterfly cocoon output rows");
    // mainChapters is ordered by level id, so its last key is the highest main level. With no
    // levels collected, only the first main level is tested.
    const int highest = mainChapters.empty() ? kMainStart : mainChapters.rbegin()->first;
    // Counts from 0, so the first main level is n = 0 here while its LevelId is 1. Both ends of a
    // range belong to it.
    for (int n = 0; n <= highest - kMainStart && !ranges.empty(); ++n) {
        const bool covered = std::any_of(ranges.begin(), ranges.end(), [n](const auto& r) { return r.first <= n && n <= r.second; });
        if (!covered) {
            errors.push_back(file + ": no butterfly cocoon output range covers main level " + std::to_string(kMainStart + n));
            // One uncovered level is enough to show the gap; a wide one would otherwise fill the
            // list with a message per level.
            break;
        }
    }
    // Names the game puts into resource paths: plain names that stay inside their folder.
    auto plain = [](const std::string& name) {
        // The characters allowed below leave out slashes but not dots, so "." and any ".." are
        // turned away first. An empty name passes, because all_of holds for an empty text.
        if (name == "." || name.find("..") != std::string::npos) return false;
        return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; });
    };
    for (auto& row : Rows(db, "SELECT * FROM ButterflySceneConfig WHERE id > 0")) {
        std::vector<std::string> columns = {"scenePreviewRes", "sceneBanner"};
        for (int k = 1; k <= 10; ++k) {
            char column[32];
            std::snprintf(column, sizeof column, "unlockRes_%02d", k);
            columns.emplace_back(column);
        }
        for (const std::string& c : columns) {
            if (!plain(row[c])) errors.push_back(file + ": butterfly scene " + row["id"] + ": " + c + " \"" + row[c] + "\" is not a plain name");
        }
    }
    for (auto& row : Rows(db, "SELECT * FROM ButterflyConfig WHERE id > 0")) {
        for (const char* c : {"butterflyPic", "butterfly3D1", "butterfly3D2", "butterfly3D3", "butterfly2D1", "butterfly2D2", "butterfly2D3"}) {
            if (!plain(row[c])) errors.push_back(file + ": butterfly kind " + row["id"] + ": " + c + " \"" + row[c] + "\" is not a plain name");
        }
    }
}

// The crown seasons: every season window reads as "yyyy-MM-dd HH:mm:ss" (UTC), starts before it ends
// and after the previous one ended, and there is a last row; the crown rows are the levels 0, 1, 2 ...
// in order (the crown scroller takes a row's position as its level), from threshold 0 up, thresholds
// and cups never falling.
void CheckSeasons(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    if (HasTable(db, "SeasonConfig")) {
        // The smallest possible value, so the first season cannot seem to start too early.
        int64_t previousEnd = INT64_MIN;
        int count = 0;
        for (auto& row : Rows(db, "SELECT * FROM SeasonConfig WHERE Id > 0 ORDER BY rowid")) {
            ++count;
            const std::string where = file + ": SeasonConfig " + row["Id"];
            engine::DateTime start, end;
            if (!engine::DateTimeFormat::TryParseExact(row["StartTime"], "yyyy-MM-dd HH:mm:ss", start) ||
                !engine::DateTimeFormat::TryParseExact(row["EndTime"], "yyyy-MM-dd HH:mm:ss", end)) {
                errors.push_back(where + ": a date is not \"yyyy-MM-dd HH:mm:ss\"");
                // Leaves previousEnd at the last season that could be read, so the next one is
                // still compared with a real end.
                continue;
            }
            const int64_t s = start.ToUnixMilliseconds(), e = end.ToUnixMilliseconds();
            if (s >= e) errors.push_back(where + ": starts at or after its end");
            // Starting at the very moment the previous season ends is allowed.
            if (s < previousEnd) errors.push_back(where + ": starts before the previous season ended");
            previousEnd = e;
        }
        if (count == 0) errors.push_back(file + ": SeasonConfig has no season");
    }
    if (HasTable(db, "CrownConfig")) {
        // point and cup start at -1, so that the first row's 0 counts as a rise and passes the
        // same comparisons as later rows.
        int level = 0, point = -1, cup = -1;
        for (auto& row : Rows(db, "SELECT * FROM CrownConfig WHERE Id > 0 ORDER BY rowid")) {
            const std::string where = file + ": CrownConfig " + row["Id"];
            if (Int(row, "CrownLevel") != level) errors.push_back(where + ": level " + row["CrownLevel"] + " where " + std::to_string(level) + " belongs");
            if (level == 0 && Int(row, "CrownPoint") != 0) errors.push_back(where + ": level 0 needs threshold 0");
            // Thresholds have to rise strictly, because two levels at the same threshold could not
            // be told apart; cups may stay equal from one level to the next.
            if (Int(row, "CrownPoint") <= point) errors.push_back(where + ": threshold does not rise");
            if (Int(row, "CrownCup") < cup) errors.push_back(where + ": cups fall");
            point = Int(row, "CrownPoint");
            cup = Int(row, "CrownCup");
            // The expected level moves on even after a mismatch, so with one level left out each
            // row after it is reported too.
            ++level;
        }
        if (level == 0) errors.push_back(file + ": CrownConfig has no level");
    }
}

// The dated calendars (see CheckCalendars): the timed events' open tables, the passes', the medal
// missions' weekly rows and the crown seasons, as the game reads their dates.
void CheckCalendarTables(const std::string& file, sqlite3* db, engine::DateTime today, std::vector<std::string>& errors) {
    struct Source {
        const char* table;
        const char* start;
        const char* end;
        bool timedEvent;
    };
    // The column names are spelled as in their tables, since the lookup in a row's map is
    // case-sensitive: StartTime and startTime are different keys. A new dated table needs just a
    // line here, with true for a timed event.
    static const Source kSources[] = {
        {"ButterflyOpenConfig", "startTime", "endTime", true},  {"FestivalOpenConfig", "startTime", "endTime", true},
        {"MiningOpenConfig", "startTime", "endTime", true},     {"PortraitOpenConfig", "startTime", "endTime", true},
        {"CollectionEventOpenConfig", "OpenTime", "EndTime", true}, {"MtLuckOpenConfig", "StartTime", "EndTime", true},
        {"MiniBPOpenConfig", "startTime", "endTime", false},    {"BattlePassConfig", "startTime", "endTime", false},
        {"AchievementConfig", "startTime", "endTime", false},   {"SeasonConfig", "StartTime", "EndTime", false},
    };
    const auto parse = [](const std::string& text, int64_t& ms) {
        engine::DateTime t;
        // Accepts slashes or dashes between the date parts. This is looser than CheckSeasons,
        // which asks for one fixed form, so a SeasonConfig row can pass here and still be reported
        // there.
        if (!engine::DateTimeFormat::TryParseExact(text, "yyyy/M/d H:m:s", t) && !engine::DateTimeFormat::TryParseExact(text, "yyyy-M-d H:m:s", t)) {
            return false;
        }
        ms = t.ToUnixMilliseconds();
        return true;
    };
    std::vector<CalendarWindows> calendars;
    for (const Source& source : kSources) {
        if (!HasTable(db, source.table)) continue;
        CalendarWindows c{source.table, source.timedEvent, {}};
        for (auto& row : Rows(db, std::string("SELECT * FROM ") + source.table + " ORDER BY rowid")) {
            int64_t from = 0, to = 0;
            // Rows without dates (the medal missions that are not timed) are not in the calendar.
            if (parse(row[source.start], from) && parse(row[source.end], to)) c.windows.emplace_back(from, to);
        }
        // A table that exists is passed on even if none of its rows has dates, so CheckCalendars
        // sees the empty calendar too.
        calendars.push_back(std::move(c));
    }
    for (const std::string& e : CheckCalendars(calendars, today)) errors.push_back(file + ": " + e);
}

// The achievement rows, by the rules of meta/achievements/AchievementTableCheck.h.
void CheckAchievements(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    if (!HasTable(db, "AchievementConfig")) return;
    achievement::CheckTables t;
    // The rows go over as plain text maps, so the checker chooses and converts the columns itself.
    t.rows = Rows(db, "SELECT * FROM AchievementConfig WHERE Id > 0 ORDER BY rowid");
    if (HasTable(db, "ItemConfig")) {
        for (auto& row : Rows(db, "SELECT Id, Type FROM ItemConfig")) t.itemTypes[Int(row, "Id")] = Int(row, "Type");
    }
    if (HasTable(db, "LanguageConfig")) t.textIds = Ids(db, "SELECT Id FROM LanguageConfig");
    for (const std::string& e : achievement::CheckAchievementTables(t)) errors.push_back(file + ": " + e);
}

// The info page's tabs, the badge case tree and the templates of its views (meta/info/InfoTableCheck.h).
void CheckInfo(const std::string& file, sqlite3* db, const fs::path& assets, std::vector<std::string>& errors) {
    if (!HasTable(db, "InfoSubtubConfig")) {
        errors.push_back(file + ": no table InfoSubtubConfig");
        return;
    }
    infocheck::Tables t;
    t.subtubRows = Rows(db, "SELECT * FROM InfoSubtubConfig ORDER BY rowid");
    if (HasTable(db, "BadgeCaseStructure")) t.caseRows = Rows(db, "SELECT * FROM BadgeCaseStructure ORDER BY rowid");
    if (HasTable(db, "ItemConfig")) {
        for (auto& row : Rows(db, "SELECT Id, Type FROM ItemConfig")) t.itemTypes[Int(row, "Id")] = Int(row, "Type");
    }
    if (HasTable(db, "LanguageConfig")) t.textIds = Ids(db, "SELECT Id FROM LanguageConfig");
    for (auto& row : Rows(db, "SELECT Name FROM UISystemConfig")) t.pages.insert(row["Name"]);
    // Hands the checker a way to read templates without knowing the folders. The path is captured
    // by value, so the function does not depend on the argument's lifetime; a missing file and a
    // malformed one both give nothing.
    t.readTemplate = [assets](const std::string& path) -> std::optional<nlohmann::ordered_json> {
        std::ifstream in(assets / "Bundles" / (path + ".prefab.json"));
        if (!in) return std::nullopt;
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    };
    for (const std::string& e : infocheck::CheckInfoTables(t)) errors.push_back(file + ": " + e);
}

// The daily calendar's month rewards: a row for each month 1 to 12, one more reward than milestones (the
// last for the whole month, a daily theme of ThemeConfig), a count for each reward, and a replacement item.
void CheckDailyRewards(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    if (!HasTable(db, "DailyLevelRewardConfig")) return;
    // Counts separators plus one, so an empty part at the end counts too, unlike in Split: "5&10&"
    // has 3 entries here.
    auto count = [](const std::string& list) { return list.empty() ? 0 : static_cast<int>(std::count(list.begin(), list.end(), '&')) + 1; };
    std::set<std::string> months;
    for (auto& row : Rows(db, "SELECT * FROM DailyLevelRewardConfig ORDER BY rowid")) {
        const std::string where = file + ": DailyLevelRewardConfig " + row["ID"];
        // Recorded before the row's own tests, so a faulty row is not also reported as a missing
        // month.
        months.insert(row["ID"]);
        const int stars = count(row["StarCounts"]), ids = count(row["RewardIDs"]), counts = count(row["RewardCounts"]);
        // StarCounts "5&10&20" has 3 milestones, so RewardIDs and RewardCounts need 4 entries
        // each: one per milestone and one for the whole month.
        if (ids != stars + 1 || counts != ids) {
            errors.push_back(where + ": " + std::to_string(stars) + " milestones, " + std::to_string(ids) + " rewards and " +
                             std::to_string(counts) + " counts (one reward more than milestones, a count each)");
            continue;
        }
        const std::string& list = row["RewardIDs"];
        // For a list with a single reward rfind gives npos, and npos + 1 wraps to 0, so substr
        // takes the whole text.
        const std::string last = list.substr(list.rfind('&') + 1);
        // Going through atoi and back leaves nothing but a number to be joined to the query; a
        // text that is no number becomes 0.
        if (Rows(db, "SELECT Id FROM ThemeConfig WHERE ThemeType = 1 AND Id = " + std::to_string(std::atoi(last.c_str()))).empty()) {
            errors.push_back(where + ": the month's last reward " + last + " is not a daily theme of ThemeConfig");
        }
        if (Int(row, "ReplaceProp") <= 0 || Int(row, "ReplaceCount") <= 0) errors.push_back(where + ": no replacement item");
    }
    for (int m = 1; m <= 12; ++m) {
        // Months are compared as text, so an ID written "01" does not stand for month 1.
        if (!months.count(std::to_string(m))) errors.push_back(file + ": DailyLevelRewardConfig has no row for month " + std::to_string(m));
    }
}

// The level themes: row 1 (the default and fallback), colours that read as HTML colours, one endless
// theme, art names that are plain names with their background and effect templates, and theme text
// colours that read.
void CheckThemes(const std::string& file, sqlite3* db, const fs::path& assets, std::vector<std::string>& errors) {
    if (!HasTable(db, "ThemeConfig")) return;
    const char* colours[] = {"BgTop", "BgBottom", "CloseBtn", "CharColor", "SelectCellBg", "BtnTop", "BtnBottom", "WordTop",
                             "WordBottom", "AnswerTop", "AnswerBottom", "Cell", "CellSelected", "Hint3"};
    auto plain = [](const std::string& name) {
        // Stricter than the check of the same name in CheckButterfly: an empty name fails, and
        // dots and dashes are not allowed.
        return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    };
    bool first = false;
    int endless = 0;
    for (auto& row : Rows(db, "SELECT * FROM ThemeConfig ORDER BY rowid")) {
        const std::string where = file + ": ThemeConfig " + row["Id"];
        if (row["Id"] == "1") first = true;
        if (row["ThemeType"] == "2") ++endless;
        for (const char* column : colours) {
            engine::Color32 c;
            // Only whether the text reads as a colour matters; the parsed value is dropped.
            if (!engine::ParseHtmlColor(row[column], &c)) errors.push_back(where + ": " + column + " \"" + row[column] + "\" is no colour");
        }
        for (const char* column : {"MapIcon", "BgName"}) {
            if (!plain(row[column])) errors.push_back(where + ": " + column + " \"" + row[column] + "\" is not a plain name");
        }
        // The templates are looked for only with a plain background name, so a bad name gives one
        // message and does not become part of a path.
        if (!assets.empty() && plain(row["BgName"])) {
            for (const char* folder : {"Bg", "BgEffect"}) {
                if (!fs::exists(assets / "Bundles/UI/Theme" / folder / (row["BgName"] + ".prefab.json"))) {
                    errors.push_back(where + ": no template UI/Theme/" + folder + "/" + row["BgName"]);
                }
            }
        }
    }
    if (!first) errors.push_back(file + ": ThemeConfig has no row 1");
    // Counts rather than just looks for one, because two endless themes are as wrong as none.
    if (endless != 1) errors.push_back(file + ": ThemeConfig has " + std::to_string(endless) + " endless themes, expected one");
    if (!HasTable(db, "ThemeTextColorConfig")) return;
    for (auto& row : Rows(db, "SELECT * FROM ThemeTextColorConfig ORDER BY rowid")) {
        for (int k = 1; k <= 11; ++k) {
            const std::string column = "Theme" + std::to_string(k);
            engine::Color32 c;
            if (!engine::ParseHtmlColor(row[column], &c)) {
                errors.push_back(file + ": ThemeTextColorConfig " + row["Id"] + ": " + column + " \"" + row[column] + "\" is no colour");
            }
        }
    }
}

// The lucky climb's tables by the rules of events/luckyclimb/LuckyClimbTableCheck.h, with the avatar rows of
// its kind and the cases its runs award.
void CheckLuckyClimb(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    if (!HasTable(db, "MtLuckMapRewardConfig")) return;
    luckyclimb::CheckTables t;
    // Reads the rows whose key column is above 0, in table order. The key is passed in because the
    // tables spell it differently. A missing table is reported and then reads as empty, so the
    // remaining tables are still gathered.
    const auto rows = [&](const char* table, const char* key) {
        if (!HasTable(db, table)) {
            errors.push_back(file + ": no table " + table);
            return std::vector<std::map<std::string, std::string>>{};
        }
        return Rows(db, std::string("SELECT * FROM ") + table + " WHERE " + key + " > 0 ORDER BY rowid");
    };
    for (auto& r : rows("MtLuckConstantConfig", "ConstantId")) t.constants.push_back({Int(r, "ConstantId"), r["Constantvalue"]});
    for (auto& r : rows("MtLuckFailRarityConfig", "Id")) t.plans.push_back({Int(r, "Id"), Int(r, "Probability"), r["StageFailTimes"]});
    for (auto& r : rows("MtLuckStageFailRarityConfig", "ID")) {
        t.stageRows.push_back({Int(r, "ID"), Int(r, "FailNum"), Int(r, "RateNum"), r["FailStageId"], r["StageFailRarity"]});
    }
    for (auto& r : rows("MtLuckMapRewardConfig", "Id")) t.mapRows.push_back({Int(r, "Id"), r["StageId"], r["RewardIdNum"], r["RewardRate"]});
    for (auto& r : rows("MtLuckRewardPoolConfig", "ID")) t.pools.push_back({Int(r, "ID"), r["RewardGroupId"], r["RewardIdNums"], r["RewardRality"]});
    for (auto& r : rows("MtLuckPortraitPoolConfig", "ID")) {
        t.portraitGroups.push_back({Int(r, "ID"), Int(r, "RarityLookup"), Int(r, "PotraitPiecesNum"), r["PortraitGroupId"]});
    }
    for (auto& r : rows("MtLuckPortraitRateConfig", "ID")) t.rates.push_back({Int(r, "ID"), r["RarityGroup"], r["PortraitRate"]});
    if (HasTable(db, "PortraitConfig")) {
        // Takes only the portraits of kind 3; CheckPortrait looks for picture templates for those
        // of kind 1.
        for (auto& r : Rows(db, "SELECT * FROM PortraitConfig WHERE headIconId >= 0 AND isPortraitEvent = 3 ORDER BY rowid")) {
            t.portraits.push_back({Int(r, "headIconId"), Int(r, "chipId"), Int(r, "chipCount"), Int(r, "portraitRarity")});
        }
    }
    if (HasTable(db, "MtLuckOpenConfig")) {
        for (auto& r : Rows(db, "SELECT PortraitId FROM MtLuckOpenConfig WHERE Id > 0 ORDER BY rowid")) t.runCases.push_back(Int(r, "PortraitId"));
    }
    for (const std::string& e : luckyclimb::CheckLuckyClimbTables(t)) errors.push_back(file + ": " + e);
}

// The home gifts: every sign-in day 1 to 30 of both cycles has rows with a positive total weight, each
// a known item with a positive count; each return reward pairs known items with positive counts.
void CheckHomeGifts(const std::string& file, sqlite3* db, std::vector<std::string>& errors) {
    auto known = [db](const std::string& id) {
        // Runs a query for each id asked for. The id goes through atoi first, so the query is
        // joined with a number whatever the column holds.
        return !Rows(db, "SELECT Id FROM ItemConfig WHERE Id = " + std::to_string(std::atoi(id.c_str()))).empty();
    };
    if (HasTable(db, "DailyGiftConfig")) {
        std::map<std::pair<int, int>, int> weights;
        for (auto& row : Rows(db, "SELECT * FROM DailyGiftConfig ORDER BY rowid")) {
            const std::string where = file + ": DailyGiftConfig " + row["id"];
            const int day = Int(row, "days"), type = Int(row, "Rewardtype");
            if (day < 1 || day > 30 || (type != 0 && type != 1)) errors.push_back(where + ": day " + row["days"] + " of type " + row["Rewardtype"]);
            if (!known(row["prop"]) || Int(row, "number") <= 0) errors.push_back(where + ": item " + row["prop"] + " x " + row["number"]);
            if (Int(row, "Probability") < 0) errors.push_back(where + ": a negative weight");
            // A negative weight counts as 0, so it cannot cancel a good row: 5 and -5 on one day
            // leave 5, and the bad row has its own message above.
            weights[{day, type}] += std::max(0, Int(row, "Probability"));
        }
        for (int type = 0; type <= 1; ++type) {
            for (int day = 1; day <= 30; ++day) {
                // Looks at all 60 pairs of day and cycle, also those without a row, for which
                // operator[] gives 0.
                if (weights[{day, type}] <= 0) {
                    errors.push_back(file + ": DailyGiftConfig has nothing to draw on day " + std::to_string(day) + " of type " + std::to_string(type));
                }
            }
        }
    }
    if (HasTable(db, "ReturnRewardConfig")) {
        for (auto& row : Rows(db, "SELECT * FROM ReturnRewardConfig ORDER BY rowid")) {
            const std::string where = file + ": ReturnRewardConfig " + row["Id"];
            auto split = [](const std::string& text) {
                std::vector<std::string> parts;
                std::stringstream in(text);
                for (std::string part; std::getline(in, part, '&');) parts.push_back(part);
                return parts;
            };
            const std::vector<std::string> ids = split(row["rewardIDs"]), counts = split(row["rewardCounts"]);
            // The test for an empty list is needed on its own, because two empty lists have equal
            // lengths.
            if (row["rewardIDs"].empty() || ids.size() != counts.size()) {
                errors.push_back(where + ": " + std::to_string(ids.size()) + " items and " + std::to_string(counts.size()) + " counts");
                continue;
            }
            for (size_t i = 0; i < ids.size(); ++i) {
                if (!known(ids[i]) || std::atoi(counts[i].c_str()) <= 0) errors.push_back(where + ": item " + ids[i] + " x " + counts[i]);
            }
            if (Int(row, "offlineTime") < 0) errors.push_back(where + ": a negative absence");
        }
    }
}

// Runs the table checks on one static database. Most of them pass over an event whose main table
// is absent. mainChapters must already be filled from LevelConfig.db, and the block checks at the
// end depend on their order.
void CheckStatic(const std::string& file, sqlite3* db, const fs::path& assets, const std::map<int, int>& mainChapters, engine::DateTime today,
                 std::vector<std::string>& errors) {
    CheckBingo(file, db, errors);
    CheckMining(file, db, assets, errors);
    CheckPortrait(file, db, assets, errors);
    CheckLuckyClimb(file, db, errors);
    CheckButterfly(file, db, mainChapters, errors);
    CheckSeasons(file, db, errors);
    CheckCalendarTables(file, db, today, errors);
    CheckAchievements(file, db, errors);
    CheckDailyRewards(file, db, errors);
    CheckThemes(file, db, assets, errors);
    CheckHomeGifts(file, db, errors);
    CheckInfo(file, db, assets, errors);
    // Chapters: ids from 1 without gaps, each holding a run of levels that follows the previous one.
    std::map<int, std::pair<int, int>> chapters;  // id -> (start, count)
    std::vector<int> ids;
    int nextStart = kMainStart;
    for (auto& row : Rows(db, "SELECT * FROM ChapterConfig ORDER BY Id")) {
        const int id = Int(row, "Id");
        const std::string where = file + ": chapter " + std::to_string(id);
        ids.push_back(id);
        chapters[id] = {Int(row, "StartLevelId"), Int(row, "LevelCount")};
        // The chapters are read in id order and each one has to start where the one before ended:
        // 20 levels from kMainStart make the next start kMainStart + 20.
        if (Int(row, "StartLevelId") != nextStart) {
            errors.push_back(where + ": starts at " + row["StartLevelId"] + ", expected " + std::to_string(nextStart));
        }
        // Goes on from the row's own start, not from the expected one, so a single shifted chapter
        // does not make all later ones look wrong.
        nextStart = Int(row, "StartLevelId") + Int(row, "LevelCount");
        if (Split(row["RewardIds"], ',').size() != Split(row["RewardNums"], ',').size()) {
            errors.push_back(where + ": RewardIds and RewardNums differ in length");
        }
    }
    CheckContiguous(ids, 1, file + " chapters", errors);
    for (auto [level, chapter] : mainChapters) {
        auto it = chapters.find(chapter);
        if (it == chapters.end()) {
            // The level's own row names its chapter, and the chapter's row names its levels; this
            // loop finds the places where the two disagree. The end of a chapter, start plus
            // count, is already outside it.
            errors.push_back(file + ": level " + std::to_string(level) + " names chapter " + std::to_string(chapter) + ", which does not exist");
        } else if (level < it->second.first || level >= it->second.first + it->second.second) {
            errors.push_back(file + ": level " + std::to_string(level) + " lies outside its chapter " + std::to_string(chapter));
        }
    }
    // Pages: one row per name, and a template for each.
    std::set<std::string> pages;
    if (!HasTable(db, "UISystemConfig")) errors.push_back(file + ": no table UISystemConfig");
    for (auto& row : Rows(db, "SELECT Name, Path FROM UISystemConfig")) {
        // The set also shows a repeated name, for which a lookup by name would have two
        // candidates.
        if (!pages.insert(row["Name"]).second) errors.push_back(file + ": page " + row["Name"] + " has two rows");
        fs::path tpl = assets / "Bundles" / (row["Path"] + ".prefab.json");
        // An empty path or one with ".." is refused even if a file happens to be there, so a page
        // cannot name a template outside the bundle folder by climbing up.
        if (row["Path"].empty() || row["Path"].find("..") != std::string::npos || !fs::exists(tpl)) {
            errors.push_back(file + ": page " + row["Name"] + " names the template \"" + row["Path"] + "\", which does not exist");
        }
    }
    CheckTexts(file, db, errors);
    // Fills the shape catalogue that CheckBlockContent reads two lines below. Swapping the two
    // would test journey rows and tutorials against shapes that are not this database's.
    CheckBlockPool(file, db, errors);
    CheckBlockGenerateLogic(file, db, errors);
    CheckBlockContent(file, db, assets, errors);
    // Hands over an empty row list, so that the shapes of this database do not stay in the shared
    // catalogue when the next one is checked.
    block::PuzzleDataManager::Init({});
}

}  // namespace

// The part of the validation that needs nothing but Static.db and the packaged boards. It does not
// look at the generator's rules, which CheckStatic also checks.
std::vector<std::string> ValidateBlock(const std::string& assetsDir) {
    std::vector<std::string> errors;
    const fs::path assets(assetsDir);
    engine::Debug::SetConsoleEnabled(false);
    DbPtr db = Open(assets / "Static.db");
    if (!db) return {"Static.db: missing"};
    // Same order as in CheckStatic: shapes first, then the content that names them, then the
    // catalogue emptied again.
    CheckBlockPool("Static.db", db.get(), errors);
    CheckBlockContent("Static.db", db.get(), assets, errors);
    block::PuzzleDataManager::Init({});
    return errors;
}

// Gathers the problems of all areas in one run instead of stopping at the first; only unusable
// lexicons end it early. An empty contentDir leaves out what needs the sources: hand-laid levels,
// card faces and blocked words. today is for the calendars and defaults to the current UTC time.
std::vector<std::string> Validate(const std::string& assetsDir, const std::string& contentDir, std::optional<engine::DateTime> today) {
    std::vector<std::string> errors;
    const fs::path assets(assetsDir);
    engine::Debug::SetConsoleEnabled(false);
    Lexicon american(assets / "Lexicon.db"), british(assets / "LexiconBritish.db");
    for (const Lexicon* lexicon : {&american, &british}) {
        if (!lexicon->Valid()) errors.push_back(lexicon->Name() + ": missing or without the table Lexicon");
    }
    // Has() needs a prepared statement, and with a broken lexicon every answer would be reported,
    // so nothing else is checked.
    if (!errors.empty()) return errors;
    Layouts english(assets, LevelMapLoadUtility::kEnglishFolder), englishB(assets, "LevelMapData_English_B/"),
        britishLayouts(assets, LevelMapLoadUtility::kBritishFolder), endlessLayouts(assets, LevelMapLoadUtility::kEndlessFolder);
    // Each database with the lexicons its answers must be in and its layout folders in order of
    // fallback. LevelConfigB.db and the British table fall back to the English layouts; the
    // endless table has no fallback, and its answers must be in both lexicons.
    const struct {
        const char* file;
        std::vector<Lexicon*> lexicons;
        std::vector<Layouts*> layouts;
    } tables[] = {{"LevelConfig.db", {&american}, {&english}},
                  {"LevelConfigB.db", {&american}, {&englishB, &english}},
                  {"LevelConfigBritish.db", {&british}, {&britishLayouts, &english}},
                  {"EndlessLevelConfig.db", {&american, &british}, {&endlessLayouts}}};
    std::map<int, int> mainChapters;  // level id -> chapter id, of the group A level database
    std::map<int, FixedLevel> fixed;
    // A failed read is reported, and the tables are still checked against whatever fixed then
    // holds.
    if (std::string why; !contentDir.empty() && !ReadFixedLevels(contentDir, fixed, why)) errors.push_back(why);
    for (const auto& t : tables) {
        DbPtr db = Open(assets / t.file);
        LevelTable table{t.file, {}, t.lexicons, t.layouts};
        std::string why;
        // Covers a missing file as well as a table that does not read; in both cases there are no
        // rows to judge, and the loop goes on to the next database.
        if (!db || !ReadLevelRows((assets / t.file).string(), table.rows, why)) {
            errors.push_back(std::string(t.file) + ": missing or without the table LevelConfig");
            continue;
        }
        const bool endless = std::string(t.file) == "EndlessLevelConfig.db";
        const std::set<int> names = Ids(db.get(), "SELECT Id FROM LevelNameConfig");
        // The chapters are taken from LevelConfig.db alone. If it is missing the map stays empty,
        // and the later chapter checks have no levels to compare.
        CheckLevels(table, endless ? nullptr : &names, std::string(t.file) == "LevelConfig.db" ? &mainChapters : nullptr, errors);
        if (endless) {
            CheckEndlessPools(db.get(), table.rows, errors);
        } else {
            CheckFixedLevels(table, fixed, errors);
        }
    }
    // Comes after the level databases because CheckStatic needs mainChapters. Both static files
    // are held against the chapters of the same level table.
    for (const char* file : {"Static.db", "StaticB.db"}) {
        DbPtr db = Open(assets / file);
        if (!db) {
            errors.push_back(std::string(file) + ": missing");
            continue;
        }
        CheckStatic(file, db.get(), assets, mainChapters, today.value_or(engine::Clock::UtcNow()), errors);
        if (!contentDir.empty()) CheckCards(file, db.get(), contentDir, errors);
    }
    if (!contentDir.empty()) {
        std::map<int, Theme> themes;
        WordSet blocklist;
        std::string why;
        // The second read is not tried when the first one fails, so why holds the reason of the
        // one that did.
        if (!ReadThemes(contentDir, themes, why) || !ReadWordLines((fs::path(contentDir) / kBlocklistFile).string(), blocklist, why)) {
            errors.push_back(why);
        } else {
            for (auto& e : BlockedThemeWords(themes, blocklist)) errors.push_back(e);
        }
    }
    // Runs last and adds its problems to the same list.
    ValidateTileBoards(assetsDir, errors);
    return errors;
}

}  // namespace lexora::content
