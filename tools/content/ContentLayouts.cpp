/*
 * Turns level rows into board layouts and checks that each layout leads back to its board.
 * GenerateLayout seeds the engine's shared random generator, builds a board, writes it as text and
 * replays that text through ReplayLayout, which the replay command also uses alone. LayoutsCommand
 * reads the three level databases, picks the British rows that need their own boards and passes
 * each set to WriteLayouts, which stores the texts in JSON files of up to a hundred levels. Errors
 * travel up in an error string, and the commands turn them into an exit code.
 */
#include "ContentLayouts.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "ContentLevels.h"
#include "data/remote/LevelMapLoadUtility.h"
#include "engine/Debug.h"
#include "engine/Number.h"
#include "engine/Random.h"
#include "engine/Split.h"
#include "word/LevelMapBuilder.h"

namespace lexora::content {

namespace {

namespace fs = std::filesystem;

// Returns the code it was given, so a command can print and leave in one statement. The commands
// here use 2 for a wrong command line and 1 for work that failed.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "lexora-content: %s\n", message.c_str());
    return code;
}

// Parses into a local first, so out keeps its old value when the text is refused.
bool ParseInt(const std::string& text, int& out) {
    int32_t v = 0;
    if (!engine::Number::TryParseInt32(text, v)) return false;
    out = v;
    return true;
}

// The first match wins. The loop stops one short of the end, so an option that comes last with no
// value after it counts as not given and yields the fallback.
std::string Option(const std::vector<std::string>& args, const std::string& name, const std::string& fallback = "") {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

// The answers (comma-separated, list order) and the board width of a command line.
bool RowFromArgs(const std::string& answers, const std::string& columns, LevelMapRow& row, std::string& error) {
    auto words = engine::Split(answers, ',');
    // Words are stored by position, so the count must be within kMaxAnswers before the loop below
    // writes any slot.
    if (answers.empty() || words.size() > static_cast<size_t>(LevelMapConfigInfos::kMaxAnswers)) {
        error = "ANSWERS must be 1 to 20 comma-separated answers";
        return false;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        // An empty slot ends a row's answers (FixedLevelMismatch stops reading at the first one),
        // so "CAT,,DOG" is refused rather than stored with a hole.
        if (words[i].empty()) {
            error = "ANSWERS holds an empty answer";
            return false;
        }
        row.Words[i] = std::string(words[i]);
    }
    if (!ParseInt(columns, row.MaxCols) || row.MaxCols < 1 || row.MaxCols > LevelMapBuilder::kMaxWidth) {
        error = "COLUMNS must be a number from 1 to 10";
        return false;
    }
    return true;
}

// SQLite gives a null pointer for an SQL NULL, which becomes an empty text here. The text is
// copied because SQLite's pointer lasts no longer than the next step of the statement.
std::string ColumnText(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

// Returns the builder itself so that callers can compare or print its GridRows. On failure it
// returns null and sets error: the builder's own reason if it marked itself bad, otherwise the
// message about the "&".
std::unique_ptr<LevelMapBuilder> ReplayLayout(const LevelMapRow& row, const std::string& layout, std::string& error) {
    auto builder = std::make_unique<LevelMapBuilder>(std::make_shared<LevelMapConfigInfos>(row), nullptr, 0);
    if (builder->GenerateByLayout(layout)) return builder;
    error = builder->isBad ? "malformed layout: " + builder->BadReason() : "malformed layout: it needs exactly one \"&\"";
    return nullptr;
}

bool GenerateLayout(const LevelMapRow& row, uint32_t seed, std::string& layout, std::string& error) {
    // The seed goes into the engine's shared generator right before the board is made, so earlier
    // draws have no influence and the same row and seed give the same layout.
    engine::Random::InitState(seed);
    auto infos = std::make_shared<LevelMapConfigInfos>(row);
    LevelMapBuilder gen(infos, nullptr, 0);
    gen.GenerateRandomMap(infos->levelConfig.MaxCols, LevelMapBuilder::kMaxHeight, -1);
    if (gen.isBad) {
        error = "no board fits the answers of level " + std::to_string(row.LevelId);
        return false;
    }
    layout = gen.ToLayoutString();
    // The text is what gets stored, so it must rebuild the same board without any random draw. A
    // difference in a single grid row refuses the layout. The layout argument is already filled by
    // then, so callers must go by the return value.
    auto replayed = ReplayLayout(row, layout, error);
    if (!replayed) return false;
    if (replayed->GridRows() != gen.GridRows()) {
        error = "the layout of level " + std::to_string(row.LevelId) + " does not replay to its board";
        return false;
    }
    return true;
}

// Stops at the first seed whose board does not fit. With firstSeed 0 and seeds 20 it tries the
// seeds 0 to 19; with seeds 0 or less it tries none and returns true.
bool BoardsFit(const LevelMapRow& row, uint32_t firstSeed, int seeds) {
    auto infos = std::make_shared<LevelMapConfigInfos>(row);
    for (int i = 0; i < seeds; ++i) {
        engine::Random::InitState(firstSeed + static_cast<uint32_t>(i));
        LevelMapBuilder gen(infos, nullptr, 0);
        gen.GenerateRandomMap(row.MaxCols, LevelMapBuilder::kMaxHeight, -1);
        if (gen.isBad) return false;
    }
    return true;
}

// Appends to rows without clearing them first. The order by Id keeps the files and messages made
// from the rows the same from run to run.
bool ReadLevelRows(const std::string& dbPath, std::vector<LevelMapRow>& rows, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "cannot open " + dbPath;
        // SQLite usually hands out a connection even when opening fails, so it has to be closed on
        // this path too; closing a null one does nothing.
        sqlite3_close(db);
        return false;
    }
    // The order of this list fixes the column numbers read below: 0 to 7 the leading fields, 8 to
    // 27 the words, 28 Graphic, 29 MaxCols, 30 to 49 the reverse flags. A column added in the
    // middle shifts all the numbers after it.
    std::string sql = "SELECT Id, LevelId, ChapterId, AnswerNum, FreeNum, FreeReverseRate, ReverseRate, Theme";
    for (int i = 1; i <= 20; ++i) sql += ", Word" + std::to_string(i);
    sql += ", Graphic, MaxCols";
    for (int i = 1; i <= 20; ++i) sql += ", Word" + std::to_string(i) + "Reverse";
    sql += " FROM LevelConfig ORDER BY Id";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied into error before the close.
        error = "cannot read LevelConfig of " + dbPath + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        LevelMapRow r;
        r.Id = sqlite3_column_int(s, 0);
        r.LevelId = sqlite3_column_int(s, 1);
        r.ChapterId = sqlite3_column_int(s, 2);
        r.AnswerNum = sqlite3_column_int(s, 3);
        r.FreeNum = sqlite3_column_int(s, 4);
        r.FreeReverseRate = sqlite3_column_int(s, 5);
        r.ReverseRate = sqlite3_column_int(s, 6);
        r.Theme = ColumnText(s, 7);
        for (int i = 0; i < 20; ++i) r.Words[static_cast<size_t>(i)] = ColumnText(s, 8 + i);
        r.Graphic = sqlite3_column_int(s, 28);
        r.MaxCols = sqlite3_column_int(s, 29);
        for (int i = 0; i < 20; ++i) r.WordsReverse[static_cast<size_t>(i)] = sqlite3_column_int(s, 30 + i);
        rows.push_back(std::move(r));
    }
    // The statement goes first: sqlite3_close refuses a connection that still has an open
    // statement.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return true;
}

int ReplayCommand(const std::vector<std::string>& args) {
    // args[0] is the command word, so three arguments make four entries.
    if (args.size() != 4) return Fail("usage: lexora-content replay ANSWERS COLUMNS LAYOUT", 2);
    LevelMapRow row;
    std::string error;
    if (!RowFromArgs(args[1], args[2], row, error)) return Fail(error, 2);
    engine::Debug::SetConsoleEnabled(false);
    auto builder = ReplayLayout(row, args[3], error);
    if (!builder) return Fail(error);
    for (const auto& line : builder->GridRows()) std::printf("%s\n", line.c_str());
    return 0;
}

int GenerateCommand(const std::vector<std::string>& args) {
    if (args.size() < 3) return Fail("usage: lexora-content generate ANSWERS COLUMNS [--seed N] [--free-num F] "
                                     "[--answer-num A] [--reverse-rate R] [--free-reverse-rate R] [--never-reverse I,J]", 2);
    LevelMapRow row;
    std::string error;
    if (!RowFromArgs(args[1], args[2], row, error)) return Fail(error, 2);
    int seed = 0;
    // The chain stops at the first value that is not a number. An option that is absent parses its
    // default, so the row's settings are set in either case.
    bool ok = ParseInt(Option(args, "--seed", "0"), seed) && ParseInt(Option(args, "--free-num", "0"), row.FreeNum) &&
              ParseInt(Option(args, "--answer-num", "2"), row.AnswerNum) &&
              ParseInt(Option(args, "--reverse-rate", "0"), row.ReverseRate) &&
              ParseInt(Option(args, "--free-reverse-rate", "0"), row.FreeReverseRate);
    std::string never = Option(args, "--never-reverse");
    if (!never.empty()) {
        // The indexes count from 0: "0,3" keeps the first and the fourth answer forward. Once ok
        // is false no further flag is written, which also keeps an index outside 0 to 19 away from
        // the array.
        for (auto piece : engine::Split(never, ',')) {
            int i = -1;
            ok = ok && ParseInt(std::string(piece), i) && i >= 0 && i < 20;
            if (ok) row.WordsReverse[static_cast<size_t>(i)] = 1;
        }
    }
    if (!ok) return Fail("an option value is not a valid number", 2);
    engine::Debug::SetConsoleEnabled(false);
    std::string layout;
    // A negative seed is allowed and wraps: -1 becomes 4294967295.
    if (!GenerateLayout(row, static_cast<uint32_t>(seed), layout, error)) return Fail(error);
    std::printf("%s\n", layout.c_str());
    return 0;
}

namespace {

// A level of `fixed` (by level id) keeps its layout laid by hand; the others get generated ones.
bool WriteLayouts(const std::vector<LevelMapRow>& rows, const std::map<int, const FixedLevel*>& fixed, const fs::path& folder,
                  std::string& error) {
    // File number, then level number, then layout. Levels 1 to 100 go to 0.json and level 101
    // opens 1.json, as (101 - 1) / 100 is 1.
    std::map<int, std::map<int, std::string>> texts;
    std::map<int, int> owners;  // level number -> the row laid out under it
    // The whole set is laid out before the first file is opened, so a refused row leaves the set's
    // folder as it was.
    for (const auto& row : rows) {
        if (row.LevelId < 1) {
            error = "level " + std::to_string(row.Id) + " has no level number";
            return false;
        }
        // The level number is the key in the JSON file, so a second row with the same number would
        // replace the first one's layout. emplace keeps the first owner, which the message can
        // then name.
        if (auto [it, fresh] = owners.emplace(row.LevelId, row.Id); !fresh) {
            error = "levels " + std::to_string(it->second) + " and " + std::to_string(row.Id) + " share level number " +
                    std::to_string(row.LevelId);
            return false;
        }
        std::string layout;
        // Levels laid by hand are found by row id, while the seed of the others is the level
        // number. Generator::Fits tries a row with that same seed, so an unchanged row gets the
        // layout that was accepted there.
        if (auto f = fixed.find(row.Id); f != fixed.end()) {
            if (const std::string why = FixedLevelMismatch(*f->second, row); !why.empty()) {
                error = "level " + std::to_string(row.Id) + " is not the one laid in " + kFixedLevelsFile + ": " + why;
                return false;
            }
            layout = f->second->layout;
        } else if (!GenerateLayout(row, static_cast<uint32_t>(row.LevelId), layout, error)) {
            return false;
        }
        texts[(row.LevelId - 1) / 100][row.LevelId] = layout;
    }
    std::error_code ec;
    // The error code is not looked at here; a folder that could not be made shows up below, when
    // the file in it cannot be written.
    fs::create_directories(folder, ec);
    for (const auto& [n, level] : texts) {
        // The ordered object keeps the order of insertion, here by number. A plain JSON object
        // would sort the keys as text and put "10" before "2".
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& [levelId, layout] : level) j[std::to_string(levelId)] = layout;
        const fs::path path = folder / (std::to_string(n) + ".json");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << j.dump(1) << "\n";
        // Tested after the write, so it catches a file that did not open as well as a write that
        // failed.
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace

int LayoutsCommand(const std::vector<std::string>& args) {
    const std::string assets = Option(args, "--assets");
    if (assets.empty()) return Fail("usage: lexora-content layouts --assets DIR [--content DIR]", 2);
    std::vector<LevelMapRow> levels, british, endless;
    std::string error;
    std::map<int, FixedLevel> fixedLevels;
    const std::string content = Option(args, "--content");
    if (!content.empty() && !ReadFixedLevels(content, fixedLevels, error)) return Fail(error);
    std::map<int, const FixedLevel*> fixed;
    // Keyed by row id instead of level number. The pointers lead into fixedLevels, which must stay
    // unchanged until the sets are written.
    for (const auto& [number, level] : fixedLevels) fixed[level.Id()] = &level;
    if (!ReadLevelRows((fs::path(assets) / "LevelConfig.db").string(), levels, error) ||
        !ReadLevelRows((fs::path(assets) / "LevelConfigBritish.db").string(), british, error) ||
        !ReadLevelRows((fs::path(assets) / "EndlessLevelConfig.db").string(), endless, error)) {
        return Fail(error);
    }
    engine::Debug::SetConsoleEnabled(false);
    // The British level set keeps the American layout of a level whose answers are spelled alike
    // (the game falls back to it) and gets its own where a spelling differs.
    std::map<int, const LevelMapRow*> american;
    // These pointers lead into levels, so that vector must not grow from here on.
    for (const auto& row : levels) american[row.Id] = &row;
    std::vector<LevelMapRow> respelled;
    for (const auto& row : british) {
        auto it = american.find(row.Id);
        // The word lists are compared whole, in order: one respelled answer gives the level its
        // own British layout, and so does a row that the American set lacks.
        if (it == american.end() || it->second->Words != row.Words) respelled.push_back(row);
    }
    const struct {
        const std::vector<LevelMapRow>& rows;
        const char* folder;
    } sets[] = {{levels, LevelMapLoadUtility::kEnglishFolder},
                {respelled, LevelMapLoadUtility::kBritishFolder},
                {endless, LevelMapLoadUtility::kEndlessFolder}};
    // The sets are written one after the other. If a later one fails, the files of the earlier
    // ones stay on disk.
    for (const auto& set : sets) {
        if (!WriteLayouts(set.rows, fixed, fs::path(assets) / "Bundles" / set.folder / LevelMapLoadUtility::kMergeFolder, error)) {
            return Fail(error);
        }
    }
    std::fprintf(stderr, "lexora-content: laid out %zu main and daily levels, %zu British and %zu endless levels\n",
                 levels.size(), respelled.size(), endless.size());
    return 0;
}

}  // namespace lexora::content
