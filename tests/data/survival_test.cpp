// The game as a child process on a data folder as an unlucky player's machine would hold it: a file
// damaged, emptied or lost, a write cut off. Every case starts from a played folder (level 40123, 777
// coins, an install time, an archive backup), damages it, starts the game and checks the one line it
// logged, what survived and that no temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/ArchiveBackup.h"
#include "data/archive/ArchiveRecords.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/AtomicFile.h"
#include "engine/Md5.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using namespace lexora;
using lexora::testing::ProcessResult;
using lexora::testing::RunProcess;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 40123;
constexpr int kCoins = 777;

ProcessResult Game(const fs::path& data, std::map<std::string, std::string> env = {}, int frames = 60) {
    return RunProcess(LEXORA_EXECUTABLE,
                      {"--headless", "--frames", std::to_string(frames), "--data-dir", data.string(), "--assets-dir",
                       LEXORA_BUILD_ASSETS},
                      {}, env, 60);
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The preferences as the next start reads them: {"key": value, ...}.
nlohmann::json Prefs(const fs::path& data) {
    return nlohmann::json::parse(engine::PlayerPrefsStore((data / "prefs.db").string()).ToJson());
}

std::string PrefText(const fs::path& data, const std::string& key) {
    auto entries = Prefs(data);
    return entries.contains(key) && entries[key].is_string() ? entries[key].get<std::string>() : "";
}

// The previous version's preferences file holding these entries ({"key": [type, value]}), in place of
// the preferences database.
void WriteOldPrefs(const fs::path& data, const nlohmann::json& entries) {
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(data / file);
    std::ofstream(data / "prefs.json") << nlohmann::json{{"version", 1}, {"entries", entries}}.dump();
}

// Whether the preferences database holds a row of the key, readable or not.
bool HasRow(const fs::path& data, const std::string& key) {
    SQLite3Operate db((data / "prefs.db").string(), SQLite3OpenFlags::ReadWrite);
    const bool found = db.CheckExists("SELECT 1 FROM Prefs WHERE Key = ?", {Value(key)});
    db.CloseDb();
    return found;
}

// The entries of the preferences database in the previous version's form.
nlohmann::json OldEntries(const fs::path& data) {
    nlohmann::json entries = nlohmann::json::object();
    SQLite3Operate db((data / "prefs.db").string(), SQLite3OpenFlags::ReadWrite);
    std::vector<std::vector<Value>> rows;
    auto found = db.SelectObject("*", "Prefs", {"Key"}, {"LIKE"}, {Value(std::string("%"))}, {});
    for (const auto& row : found ? *found : rows) {
        const std::string type = std::get<std::string>(row[1]);
        if (type == "s") entries[std::get<std::string>(row[0])] = {type, std::get<std::string>(row[2])};
        if (type == "i") entries[std::get<std::string>(row[0])] = {type, std::get<int32_t>(row[2])};
        if (type == "f") entries[std::get<std::string>(row[0])] = {type, std::get<double>(row[2])};
    }
    db.CloseDb();
    return entries;
}

struct Progress {
    int level = 0;
    int coins = 0;
};

// Read-write, as the game opens it: closing leaves no empty log behind.
Progress Saved(const fs::path& data) {
    SQLite3Operate db((data / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
    Progress p;
    if (auto player = db.SelectTbyId<PlayerData>(Value(0))) p.level = player->CurrentLevel;
    if (auto coins = db.SelectTbyId<PropLocalData>(Value(10010))) p.coins = coins->Count;
    return p;
}

void Sql(const fs::path& db, SqlText sql) {
    SQLite3Operate c(db.string(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(c.Exec(sql));
    c.CloseDb();
}

// Bytes written over the file at the offset (the file keeps its size unless it grows).
void Overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> TempFiles(const fs::path& data) {
    std::vector<std::string> found;
    for (auto& e : fs::recursive_directory_iterator(data)) {
        if (engine::AtomicFile::IsTempName(e.path().filename().string())) found.push_back(e.path().filename().string());
    }
    return found;
}

size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// A run whose terminal shows what a player sees (failures only).
ProcessResult QuietGame(const fs::path& data, std::map<std::string, std::string> env = {},
                        const std::string& assets = LEXORA_BUILD_ASSETS) {
    env["LEXORA_VERBOSE"] = "0";
    return RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "60", "--data-dir", data.string(), "--assets-dir", assets},
                      {}, env, 60);
}

// The terminal's first line, which names the data folder and the log folder.
std::string StartLine(const fs::path& data) {
    return "lexora: data in " + data.string() + "; log files in " + data.string() + "/Logs/\n";
}

// The terminal's lines after the start line.
std::vector<std::string> SaidLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("lexora: data in ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

// What the log files under Logs/ hold.
std::string LogFileText(const fs::path& data) {
    std::string all;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(data / "Logs", ec)) {
        if (e.path().extension() == ".txt") all += Text(e.path());
    }
    return all;
}

// A folder with a file in it, a link to nothing or a pipe, in the place of the file.
void PutInPlace(const fs::path& file, const std::string& kind) {
    fs::remove(file);
    if (kind == "folder") {
        fs::create_directories(file);
        std::ofstream(file / "kept.txt") << "a player's own file";
    } else if (kind == "link") {
        fs::create_symlink(file.parent_path() / "nowhere", file);
    } else {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
}

// How the game names what stood there.
std::string Named(const std::string& kind) {
    return kind == "folder" ? "a folder" : kind == "link" ? "a link to nothing" : "not a regular file";
}

// The entry in the folder whose name begins with the prefix ("" when none).
fs::path Aside(const fs::path& data, const std::string& prefix) {
    for (auto& e : fs::directory_iterator(data)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) return e.path();
    }
    return {};
}

std::string PackagedMd5(const std::string& name) {
    auto j = nlohmann::json::parse(Text(fs::path(LEXORA_BUILD_ASSETS) / "SQLite3Version.json"));
    return j["DBMd5Dic"].value(name, "");
}

std::string Md5Of(const fs::path& file) {
    auto d = engine::Md5::OfFile(file.string());
    return d ? engine::Md5::ToHex(*d) : "";
}

// A folder as a player's machine holds it after some play: the game ran twice (the second run's quit
// wrote the backup of the progress set in between).
class SurvivalTest : public ::testing::Test {
protected:
    SurvivalTest() {
        data_ = dir_.Path() / "data";
        auto first = Game(data_);
        EXPECT_EQ(first.exitCode, 0) << first.err;
        Sql(data_ / "Dynamic.db", "UPDATE PlayerData SET CurrentLevel = 40123");
        Sql(data_ / "Dynamic.db", "UPDATE PropLocalData SET Count = 777 WHERE Id = 10010");
        auto second = Game(data_);
        EXPECT_EQ(second.exitCode, 0) << second.err;
        install_ = PrefText(data_, "InstallApkTimeNew");
        device_ = PrefText(data_, "NativeDeviceId");
        EXPECT_FALSE(install_.empty());
        EXPECT_FALSE(device_.empty());
        EXPECT_TRUE(fs::exists(data_ / "Dynamic.db.bak"));
        staticName_ = fs::exists(data_ / "StaticB.db") ? "StaticB.db" : "Static.db";
    }
    // The played folder copied, for one case.
    fs::path Copy(const std::string& name) {
        fs::path to = dir_.Path() / name;
        fs::copy(data_, to, fs::copy_options::recursive);
        return to;
    }
    // What every case keeps: the progress, the installation, no temporary file, no empty message.
    void ExpectSurvived(const fs::path& data, const ProcessResult& r, const std::string& what) {
        ExpectSurvivedWith(data, r, what, kCoins);
    }
    void ExpectSurvivedWith(const fs::path& data, const ProcessResult& r, const std::string& what, int coins) {
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err;
        Progress p = Saved(data);
        EXPECT_EQ(p.level, kLevel) << what;
        EXPECT_EQ(p.coins, coins) << what;
        EXPECT_EQ(PrefText(data, "InstallApkTimeNew"), install_) << what;
        EXPECT_EQ(PrefText(data, "NativeDeviceId"), device_) << what;
        EXPECT_TRUE(TempFiles(data).empty()) << what;
        EXPECT_EQ(r.err.find("not an error"), std::string::npos) << what << "\n" << r.err;
        EXPECT_EQ(r.err.find("\nError: "), std::string::npos) << what << ": no failed statement\n" << r.err;
        // The group did not change: no configuration copy of the other group appeared.
        EXPECT_FALSE(fs::exists(data / (staticName_ == "Static.db" ? "StaticB.db" : "Static.db"))) << what;
    }

    TempDir dir_;
    fs::path data_;
    std::string install_, device_, staticName_;
};

TEST_F(SurvivalTest, AnUnusableArchiveIsMovedAsideAndTheBackupRestored) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::string line;
        bool keptAside;
    };
    const std::vector<Case> cases = {
        {"empty", [](const fs::path& d) { std::ofstream(d / "Dynamic.db", std::ios::trunc); },
         "the archive Dynamic.db holds no player data; the backup written", false},
        {"tables-dropped",
         [](const fs::path& d) {
             Sql(d / "Dynamic.db", "DROP TABLE PlayerData");
             Sql(d / "Dynamic.db", "DROP TABLE PropLocalData");
         },
         "the archive Dynamic.db is unreadable (it has tables but no PlayerData table); it was moved to", true},
        {"header", [](const fs::path& d) { Overwrite(d / "Dynamic.db", 0, std::string(64, 'x')); },
         "the archive Dynamic.db is unreadable (file is not a database", true},
        {"page",
         [](const fs::path& d) {
             // The page that holds the player's table, in the middle of the file.
             int64_t page = 0;
             {
                 SQLite3Operate db((d / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
                 auto root = db.SelectSingleObject("rootpage", "sqlite_master", "name", Value(std::string("PlayerData")));
                 ASSERT_TRUE(root);
                 page = std::get<int32_t>(*root);
                 db.CloseDb();
             }
             ASSERT_GT(page, 1);
             Overwrite(d / "Dynamic.db", (page - 1) * 4096, std::string(4096, '\xA5'));
         },
         "the archive Dynamic.db is unreadable (", true},
        {"deleted", [](const fs::path& d) { fs::remove(d / "Dynamic.db"); }, "the archive Dynamic.db is missing; the backup", false},
    };
    for (const Case& c : cases) {
        fs::path data = Copy(c.name);
        c.damage(data);
        auto r = Game(data);
        ExpectSurvived(data, r, c.name);
        EXPECT_EQ(Count(r.err, c.line), 1u) << c.name << "\n" << r.err;
        EXPECT_EQ(Count(r.err, "was restored"), 1u) << c.name << "\n" << r.err;
        bool aside = false;
        for (auto& e : fs::directory_iterator(data)) aside |= e.path().filename().string().rfind("Dynamic.db.damaged-", 0) == 0;
        EXPECT_EQ(aside, c.keptAside) << c.name;
        // The next start finds a sound archive and says nothing about it.
        auto again = Game(data);
        EXPECT_EQ(again.err.find("DataManager: the archive"), std::string::npos) << c.name << "\n" << again.err;
    }
}

// The archive as a killed game leaves it: after the backup (777 coins) its log holds the log's beginning
// and ten commits (coins 778 to 787); what a damaged, cut or lost log, or a damaged index, costs at the
// next start.
TEST_F(SurvivalTest, ADamagedOrLostLogCostsOnlyTheCommitsInIt) {
    constexpr size_t kHeader = 32, kFrame = 24 + 4096;
    SQLite3Operate live((data_ / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(live.UseWriteAheadLog());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(live.Exec("UPDATE PropLocalData SET Count = Count + 1 WHERE Id = 10010"));
    ASSERT_EQ(fs::file_size(data_ / "Dynamic.db-wal"), kHeader + 11 * kFrame) << "one frame a commit";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        int coins;
        std::string line;  // "" for none
        bool copied;       // the damaged log copied aside
    };
    const std::vector<Case> cases = {
        {"log-frame", [&](const fs::path& d) { Overwrite(d / "Dynamic.db-wal", kHeader + 5 * kFrame + 500, std::string(64, '\xA5')); },
         781, "the log Dynamic.db-wal of the archive Dynamic.db is damaged (frame 6 fails its checksum and commits follow it); the archive keeps the 5 commits before the damage", true},
        {"log-header", [&](const fs::path& d) { Overwrite(d / "Dynamic.db-wal", 0, std::string(16, 'x')); }, kCoins,
         "the log Dynamic.db-wal of the archive Dynamic.db is damaged (its header is not a log header)", true},
        {"log-missing", [&](const fs::path& d) { fs::remove(d / "Dynamic.db-wal"); }, kCoins,
         "the log Dynamic.db-wal of the archive Dynamic.db is missing; the archive stands as it was at its last checkpoint", false},
        {"log-cut", [&](const fs::path& d) { fs::resize_file(d / "Dynamic.db-wal", kHeader + 10 * kFrame + 100); }, 786, "", false},
        {"index", [&](const fs::path& d) { Overwrite(d / "Dynamic.db-shm", 0, std::string(4096, '\x5A')); }, 787, "", false},
        // The archive lost and its log left: the log never meets the restored backup.
        {"archive-lost", [&](const fs::path& d) { fs::remove(d / "Dynamic.db"); }, kCoins,
         "the log files of the archive Dynamic.db stood without its data; they were moved to Dynamic.db.damaged-", true},
    };
    for (const Case& c : cases) {
        fs::path data = Copy(c.name);
        c.damage(data);
        auto r = Game(data);
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;
        // The quit left a whole archive: no log beside it.
        EXPECT_FALSE(fs::exists(data / "Dynamic.db-wal")) << c.name;
        const Progress p = Saved(data);
        EXPECT_EQ(p.level, kLevel) << c.name;
        EXPECT_EQ(p.coins, c.coins) << c.name;
        if (!c.line.empty()) {
            EXPECT_EQ(Count(r.err, c.line), 1u) << c.name << "\n" << r.err;
        }
        EXPECT_EQ(r.err.find("a new player starts"), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err.find("\nError: "), std::string::npos) << c.name << ": no failed statement\n" << r.err;
        EXPECT_EQ(PrefText(data, "InstallApkTimeNew"), install_) << c.name;
        bool copied = false;
        for (auto& e : fs::directory_iterator(data)) {
            const std::string name = e.path().filename().string();
            copied |= name.rfind("Dynamic.db.damaged-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == "-wal";
        }
        EXPECT_EQ(copied, c.copied) << c.name;
        EXPECT_TRUE(TempFiles(data).empty()) << c.name;
        // The next start says nothing.
        auto again = Game(data);
        EXPECT_EQ(again.err.find("DataManager: the "), std::string::npos) << c.name << "\n" << again.err;
        EXPECT_EQ(Saved(data).coins, c.coins) << c.name;
    }
    live.CloseDb();
}

// The preferences as a killed game leaves them: the entry "Probe" written 0 before the log began, then
// ten commits of it (1 to 10) in the log; what a damaged or lost log costs at the next start: only the
// commits in it from the damage on, said in one line, with the installation and the progress kept.
TEST_F(SurvivalTest, ADamagedOrLostLogOfThePreferencesCostsOnlyTheWritesInIt) {
    constexpr size_t kHeader = 32, kFrame = 24 + 4096;
    Sql(data_ / "prefs.db", "INSERT INTO Prefs VALUES ('Probe', 'i', 0)");
    SQLite3Operate live((data_ / "prefs.db").string(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(live.UseWriteAheadLog());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(live.Exec("UPDATE Prefs SET Value = Value + 1 WHERE Key = 'Probe'"));
    ASSERT_EQ(fs::file_size(data_ / "prefs.db-wal"), kHeader + 11 * kFrame) << "one frame a commit";
    const std::string said = "PlayerPrefs: the log of ";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        int probe;
        std::string line;  // "" for none
    };
    const std::vector<Case> cases = {
        {"frame", [](const fs::path& d) { Overwrite(d / "prefs.db-wal", kHeader + 5 * kFrame + 500, std::string(64, '\xA5')); }, 4,
         "prefs.db is damaged ("},
        {"header", [](const fs::path& d) { Overwrite(d / "prefs.db-wal", 0, std::string(16, 'x')); }, 0, "prefs.db is damaged ("},
        {"missing", [](const fs::path& d) { fs::remove(d / "prefs.db-wal"); }, 0, "prefs.db is missing"},
        // Cut by the kill in its last frame: that commit never happened, and that is no damage.
        {"cut", [](const fs::path& d) { fs::resize_file(d / "prefs.db-wal", kHeader + 10 * kFrame + 100); }, 9, ""},
    };
    for (const Case& c : cases) {
        fs::path data = Copy(std::string("prefs-log-") + c.name);
        c.damage(data);
        auto r = Game(data);
        ExpectSurvived(data, r, c.name);
        EXPECT_EQ(Count(r.err, said), c.line.empty() ? 0u : 1u) << c.name << "\n" << r.err;
        if (!c.line.empty()) {
            EXPECT_EQ(Count(r.err, c.line + (c.line.back() == '(' ? "" : "; the preferences keep the writes before it")), 1u)
                << c.name << "\n" << r.err;
        }
        EXPECT_EQ(r.err.find("is unreadable"), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err.find("InstallIdentity"), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_FALSE(fs::exists(data / "prefs.db.corrupt")) << c.name;
        EXPECT_EQ(Prefs(data)["Probe"], c.probe) << c.name;
        // The next start finds sound preferences and says nothing about them.
        auto again = Game(data);
        EXPECT_EQ(again.err.find(said), std::string::npos) << c.name << "\n" << again.err;
        EXPECT_EQ(Prefs(data)["Probe"], c.probe) << c.name;
    }
    live.CloseDb();
}

TEST_F(SurvivalTest, WithoutAUsableBackupANewPlayerStartsAndSaysSo) {
    for (const char* backup : {"missing", "damaged"}) {
        fs::path data = Copy(backup);
        if (std::string(backup) == "missing") {
            fs::remove(data / "Dynamic.db.bak");
        } else {
            Overwrite(data / "Dynamic.db.bak", 0, std::string(64, 'x'));
        }
        Overwrite(data / "Dynamic.db", 0, std::string(64, 'x'));
        auto r = Game(data);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Count(r.err, "and a new player starts"), 1u) << r.err;
        EXPECT_EQ(Count(r.err, std::string(backup) == "missing" ? "and there is no backup" : "and the backup is unreadable"), 1u)
            << r.err;
        EXPECT_EQ(Saved(data).level, 40000);
        EXPECT_EQ(PrefText(data, "InstallApkTimeNew"), install_);  // the preferences were not touched
        EXPECT_TRUE(TempFiles(data).empty());
    }
}

// Whatever stands in the archive's place (a folder, a link to nothing, a pipe) is never opened: it is
// moved aside and the backup restored, said in one line on the terminal and in the log file; without a
// usable backup a new player starts, said the same way. A folder in the backup's place is moved aside at
// the next backup.
TEST_F(SurvivalTest, AnEntryInTheArchivesPlaceThatIsNoFileIsSetAsideAndTheBackupRestored) {
    for (const std::string kind : {"folder", "link", "pipe"}) {
        fs::path data = Copy("archive-" + kind);
        PutInPlace(data / "Dynamic.db", kind);
        auto r = QuietGame(data);
        ExpectSurvived(data, r, kind);
        const std::vector<std::string> said = SaidLines(r.err);
        ASSERT_EQ(said.size(), 1u) << kind << "\n" << r.err;
        const std::string line = "[Error] DataManager: the archive Dynamic.db is unreadable (it is " + Named(kind) +
                                 "); it was moved to Dynamic.db.damaged-";
        EXPECT_EQ(said[0].rfind(line, 0), 0u) << kind << "\n" << r.err;
        EXPECT_NE(said[0].find("; the backup written "), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(" was restored"), std::string::npos) << said[0];
        EXPECT_NE(LogFileText(data).find(said[0].substr(std::string("[Error] ").size())), std::string::npos) << kind;
        // Kept as it was, the player's own file in the folder included.
        const fs::path aside = Aside(data, "Dynamic.db.damaged-");
        ASSERT_FALSE(aside.empty()) << kind;
        EXPECT_EQ(fs::symlink_status(aside).type(), kind == "folder" ? fs::file_type::directory
                                                    : kind == "link"  ? fs::file_type::symlink
                                                                      : fs::file_type::fifo)
            << kind;
        if (kind == "folder") {
            EXPECT_EQ(Text(aside / "kept.txt"), "a player's own file");
        }
        // The next start finds a sound archive and the terminal says nothing but where things are.
        auto again = QuietGame(data);
        EXPECT_EQ(again.err, StartLine(data)) << kind;
    }
    // No usable backup beside the folder: a new player, the folder kept aside.
    {
        fs::path data = Copy("archive-folder-no-backup");
        fs::remove(data / "Dynamic.db.bak");
        PutInPlace(data / "Dynamic.db", "folder");
        auto r = QuietGame(data);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> said = SaidLines(r.err);
        ASSERT_EQ(said.size(), 1u) << r.err;
        EXPECT_EQ(said[0].rfind("[Error] DataManager: the archive Dynamic.db is unreadable (it is a folder) and there is no backup; "
                                "it was moved to Dynamic.db.damaged-",
                                0),
                  0u)
            << r.err;
        EXPECT_NE(said[0].find(" and a new player starts"), std::string::npos) << said[0];
        EXPECT_EQ(Saved(data).level, 40000);
        EXPECT_EQ(PrefText(data, "InstallApkTimeNew"), install_);
        EXPECT_TRUE(fs::is_directory(Aside(data, "Dynamic.db.damaged-")));
    }
    // A folder in the backup's place: the archive is sound, so only the next backup meets it.
    {
        fs::path data = Copy("backup-folder");
        PutInPlace(data / "Dynamic.db.bak", "folder");
        auto r = QuietGame(data);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> said = SaidLines(r.err);
        ASSERT_EQ(said.size(), 1u) << r.err;
        EXPECT_EQ(said[0].rfind("[Error] DataManager: the archive backup Dynamic.db.bak is a folder; it was moved to "
                                "Dynamic.db.bak.damaged-",
                                0),
                  0u)
            << r.err;
        EXPECT_EQ(ArchiveBackup::InspectFile((data / "Dynamic.db.bak").string()).state, ArchiveBackup::State::Good);
        EXPECT_TRUE(fs::is_directory(Aside(data, "Dynamic.db.bak.damaged-")));
        EXPECT_EQ(Saved(data).level, kLevel);
        // A damaged archive beside a folder backup: the folder is no backup, and a new player starts.
        PutInPlace(data / "Dynamic.db.bak", "folder");
        Overwrite(data / "Dynamic.db", 0, std::string(64, 'x'));
        auto lost = QuietGame(data);
        EXPECT_EQ(lost.exitCode, 0) << lost.err;
        EXPECT_NE(lost.err.find("and the backup is unreadable (it is a folder); it was moved to Dynamic.db.damaged-"), std::string::npos)
            << lost.err;
    }
}

// A folder in the place of a log, its index or a journal of the archive or the preferences kept SQLite
// from using the sound file beside it (the archive was taken for unreadable and the backup restored, or
// it could not be written; the preferences were never saved): it is moved aside, said in one line, and
// nothing is lost, not even the progress made since the backup.
TEST_F(SurvivalTest, AFolderInTheCompanionFilesPlaceIsSetAsideAndTheFileBesideItUsed) {
    struct Case {
        const char* companion;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"Dynamic.db-wal", "DataManager: the file Dynamic.db-wal of the archive Dynamic.db is a folder; it was moved to Dynamic.db.damaged-"},
        {"Dynamic.db-shm", "DataManager: the file Dynamic.db-shm of the archive Dynamic.db is a folder; it was moved to Dynamic.db.damaged-"},
        {"Dynamic.db-journal", "DataManager: the file Dynamic.db-journal of the archive Dynamic.db is a folder; it was moved to "},
        {"prefs.db-wal", "PlayerPrefs: the file {data}/prefs.db-wal of the preferences is a folder; it was moved to {data}/prefs.db-wal.corrupt"},
        {"prefs.db-shm", "PlayerPrefs: the file {data}/prefs.db-shm of the preferences is a folder; it was moved to {data}/prefs.db-shm.corrupt"},
    };
    for (const Case& c : cases) {
        fs::path data = Copy(c.companion);
        // One coin more than the backup holds: a restored backup would lose it.
        Sql(data / "Dynamic.db", "UPDATE PropLocalData SET Count = 778 WHERE Id = 10010");
        PutInPlace(data / c.companion, "folder");
        auto r = QuietGame(data);
        EXPECT_EQ(r.exitCode, 0) << c.companion << "\n" << r.err;
        std::string line = c.line;
        for (size_t at; (at = line.find("{data}")) != std::string::npos;) line.replace(at, 6, data.string());
        const std::vector<std::string> said = SaidLines(r.err);
        ASSERT_EQ(said.size(), 1u) << c.companion << "\n" << r.err;
        EXPECT_EQ(said[0].rfind("[Error] " + line, 0), 0u) << c.companion << "\n" << r.err;
        EXPECT_NE(LogFileText(data).find(line), std::string::npos) << c.companion;
        // The file beside it was used and written: the next start, verbose, fails no statement.
        auto again = Game(data);
        ExpectSurvivedWith(data, again, c.companion, 778);
        EXPECT_EQ(again.err.find(" is a folder"), std::string::npos) << c.companion << "\n" << again.err;
    }
}

// A preferences file replaced by bytes that are no database.
void Garble(const fs::path& data, const std::string& bytes) {
    for (const char* file : {"prefs.db-wal", "prefs.db-shm"}) fs::remove(data / file);
    std::ofstream(data / "prefs.db", std::ios::trunc) << bytes;
}

TEST_F(SurvivalTest, DamagedPreferencesKeepTheInstallationAndTheGoodEntries) {
    // The whole file unreadable: set aside, and the installation taken back from the archive.
    {
        fs::path data = Copy("garbage");
        Garble(data, "{\"version\":1,\"entries\":{\"InstallApkTimeNew\":[\"s\",");
        auto r = Game(data);
        ExpectSurvived(data, r, "garbage");
        EXPECT_EQ(Count(r.err, "is unreadable"), 1u) << r.err;
        EXPECT_EQ(Count(r.err, "InstallIdentity: the preferences had lost InstallApkTimeNew, InstallAppLocalTick, NativeDeviceId"), 1u)
            << r.err;
        EXPECT_TRUE(fs::exists(data / "prefs.db.corrupt"));
        EXPECT_EQ(r.err.find("SetInstallTime"), std::string::npos) << r.err;
    }
    // Entries that cannot be read as they stand: one line each, every other entry kept.
    struct Bad {
        const char* key;
        const char* why;
    };
    const std::vector<Bad> bad = {{"Volume", "a float entry holding null"},      {"Huge", "the float 1e+39 is out of range"},
                                  {"Wide", "the int 4294967296 is outside 32 bits"}, {"Half", "an int entry without a whole number"},
                                  {"Odd", "the unknown type \"q\""},             {"Bytes", "a string entry without a text"}};
    fs::path data = Copy("entries");
    Sql(data / "prefs.db",
        "INSERT INTO Prefs VALUES ('Volume', 'f', NULL), ('Huge', 'f', 1e39), ('Wide', 'i', 4294967296), ('Half', 'i', 1.5), "
        "('Odd', 'q', 1), ('Bytes', 's', x'00ff')");
    auto r = Game(data);
    ExpectSurvived(data, r, "entries");
    for (const Bad& b : bad) {
        EXPECT_EQ(Count(r.err, std::string("the entry \"") + b.key + "\" of "), 1u) << b.key << "\n" << r.err;
        EXPECT_NE(r.err.find(b.why), std::string::npos) << b.key;
        EXPECT_FALSE(HasRow(data, b.key)) << b.key;  // dropped at the next save
    }
    EXPECT_EQ(r.err.find("is unreadable"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("InstallIdentity"), std::string::npos) << r.err;
}

// A preferences file that is no database, or whatever stands in its place, is moved aside and said in
// one line on the terminal and in the log file, with the installation taken back from the archive; the
// preferences are saved again from that start on, so the next start finds them sound and says nothing.
TEST_F(SurvivalTest, UnreadablePreferencesAreSetAsideSaidAndSavedAgain) {
    for (const std::string kind : {"garbage", "folder", "link", "pipe"}) {
        fs::path data = Copy("prefs-" + kind);
        if (kind == "garbage") {
            Garble(data, "{\"version\":1,\"entries\":{\"InstallApkTimeNew\":[\"s\",");
        } else {
            PutInPlace(data / "prefs.db", kind);
        }
        auto r = QuietGame(data);
        const std::string prefs = (data / "prefs.db").string();
        EXPECT_TRUE(fs::is_regular_file(data / "prefs.db")) << kind << ": saved again";
        ExpectSurvived(data, r, kind);
        const std::vector<std::string> said = SaidLines(r.err);
        ASSERT_EQ(said.size(), 2u) << kind << "\n" << r.err;
        const std::string why = kind == "garbage" ? "file is not a database" : "it is " + Named(kind);
        EXPECT_EQ(said[0], "[Error] PlayerPrefs: the preferences file " + prefs + " is unreadable (" + why + "); it was moved to " +
                               prefs + ".corrupt and the preferences start empty")
            << kind;
        EXPECT_EQ(said[1], "[Error] InstallIdentity: the preferences had lost InstallApkTimeNew, InstallAppLocalTick, NativeDeviceId; "
                           "they were restored from the archive")
            << kind;
        const std::string logged = LogFileText(data);
        for (const std::string& line : said) EXPECT_NE(logged.find(line.substr(std::string("[Error] ").size())), std::string::npos) << line;
        EXPECT_TRUE(fs::exists(fs::symlink_status(data / "prefs.db.corrupt"))) << kind;
        if (kind == "folder") {
            EXPECT_EQ(Text(data / "prefs.db.corrupt" / "kept.txt"), "a player's own file");
        }
        auto again = QuietGame(data);
        EXPECT_EQ(again.err, StartLine(data)) << kind;
        EXPECT_EQ(PrefText(data, "InstallApkTimeNew"), install_) << kind;
    }
}

TEST_F(SurvivalTest, ThePreviousVersionsPreferencesFileIsTakenOverOnceWithItsGoodEntries) {
    struct Bad {
        const char* key;
        nlohmann::json entry;
        const char* why;
    };
    const std::vector<Bad> bad = {{"Volume", {"f", nullptr}, "a float entry holding null"},
                                  {"Huge", {"f", 1e39}, "the float 1e+39 is out of range"},
                                  {"Wide", {"i", 4294967296LL}, "the int 4294967296 is outside 32 bits"},
                                  {"Half", {"i", 1.5}, "an int entry without a whole number"},
                                  {"Odd", {"q", 1}, "the unknown type \"q\""},
                                  {"Bare", 7, "not a [type, value] pair"}};
    fs::path data = Copy("old-version");
    nlohmann::json good = OldEntries(data);
    ASSERT_GT(good.size(), 10u);
    good["Volume2"] = {"f", 0.25};
    nlohmann::json entries = good;
    for (const Bad& b : bad) entries[b.key] = b.entry;
    WriteOldPrefs(data, entries);
    auto r = Game(data);
    ExpectSurvived(data, r, "old-version");
    EXPECT_FALSE(fs::exists(data / "prefs.json"));
    for (const Bad& b : bad) {
        EXPECT_EQ(Count(r.err, std::string("the entry \"") + b.key + "\" of "), 1u) << b.key << "\n" << r.err;
        EXPECT_NE(r.err.find(b.why), std::string::npos) << b.key;
    }
    const nlohmann::json now = OldEntries(data);
    for (const Bad& b : bad) EXPECT_FALSE(HasRow(data, b.key)) << b.key;
    // Every good entry came across with its type and value (the start may have changed some since).
    for (const char* key : {"InstallApkTimeNew", "NativeDeviceId", "Volume2"}) EXPECT_EQ(now[key], good[key]) << key;
    for (auto& [key, entry] : good.items()) EXPECT_TRUE(now.contains(key)) << key;
    EXPECT_EQ(r.err.find("is unreadable"), std::string::npos) << r.err;
    // Once: a later start takes nothing over again.
    auto again = Game(data);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err.find("moved into"), std::string::npos) << again.err;
    EXPECT_EQ(again.err.find("PlayerPrefs"), std::string::npos) << again.err;
}

TEST_F(SurvivalTest, DamagedOrPlantedWorkingCopiesAreReplaced) {
    for (const std::string& name : {staticName_, std::string(staticName_ == "Static.db" ? "LevelConfig.db" : "LevelConfigB.db"),
                                    std::string("EndlessLevelConfig.db"),
                                    std::string(staticName_ == "Static.db" ? "ADConfig.db" : "ADConfigB.db"),
                                    std::string("Lexicon.db")}) {
        ASSERT_TRUE(fs::exists(data_ / name)) << name;
        struct Damage {
            const char* kind;
            std::function<void(const fs::path&)> apply;
        };
        const std::vector<Damage> damages = {
            {"byte", [](const fs::path& f) { Overwrite(f, 1000, "\x01\x02"); }},
            {"truncated", [](const fs::path& f) { fs::resize_file(f, 1000); }},
            {"folder", [](const fs::path& f) { PutInPlace(f, "folder"); }},
            {"planted",
             [](const fs::path& f) {
                 // A view over an endless query where the game expects its tables.
                 fs::remove(f);
                 SQLite3Operate db(f.string(), SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
                 db.Exec("CREATE VIEW ItemConfig AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT x AS Id FROM r");
                 db.CloseDb();
             }},
        };
        for (const Damage& d : damages) {
            const std::string what = name + " " + d.kind;
            fs::path data = Copy(name + "-" + d.kind);
            d.apply(data / name);
            auto r = Game(data);
            ExpectSurvived(data, r, what);
            EXPECT_EQ(Count(r.err, "the working copy " + name + " is damaged or replaced"), 1u) << what << "\n" << r.err;
            EXPECT_EQ(Md5Of(data / name), PackagedMd5(name)) << what;
        }
    }
}

// A settings file that cannot be read, whatever stands in its place, never stops the game: one line on
// the terminal and in the log file, and the packaged settings are used (for the packaged file itself,
// the built-in defaults).
TEST(SettingsFileTest, ASettingsFileThatCannotBeReadIsSaidAndThePackagedSettingsAreUsed) {
    TempDir dir;
    const std::string packaged = std::string(LEXORA_BUILD_ASSETS) + "/Settings.json";
    for (const std::string kind : {"folder", "link", "pipe"}) {
        const fs::path data = dir.Path() / ("named-" + kind);
        const fs::path named = dir.Path() / ("settings-" + kind + ".json");
        PutInPlace(named, kind);
        auto r = QuietGame(data, {{"LEXORA_SETTINGS", named.string()}});
        EXPECT_EQ(r.exitCode, 0) << kind << "\n" << r.err;
        const std::string line = "Settings file cannot be read: " + named.string() + " (it is " + Named(kind) +
                                 "); the packaged settings " + packaged + " are used";
        EXPECT_EQ(SaidLines(r.err), std::vector<std::string>{"[Error] " + line}) << kind << "\n" << r.err;
        EXPECT_NE(LogFileText(data).find(line), std::string::npos) << kind;
    }
    // The packaged file itself a folder, in assets whose other entries are the build's.
    const fs::path assets = dir.Path() / "assets";
    fs::create_directories(assets);
    for (auto& e : fs::directory_iterator(LEXORA_BUILD_ASSETS)) {
        if (e.path().filename() != "Settings.json") fs::create_symlink(e.path(), assets / e.path().filename());
    }
    PutInPlace(assets / "Settings.json", "folder");
    const fs::path data = dir.Path() / "packaged-folder";
    auto r = QuietGame(data, {}, assets.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string line = "Settings file cannot be read: " + (assets / "Settings.json").string() +
                             " (it is a folder); the built-in defaults are used";
    EXPECT_EQ(SaidLines(r.err), std::vector<std::string>{"[Error] " + line}) << r.err;
    EXPECT_NE(LogFileText(data).find(line), std::string::npos);
}

TEST_F(SurvivalTest, StaleTemporaryFilesOfInterruptedWritesAreRemoved) {
    fs::path data = Copy("temps");
    // Process ids above the kernel's limit belong to no running process.
    // One of them without the file it would have replaced (a kill during the first write of a file).
    const std::vector<std::string> stale = {"Dynamic.db.bak.tmp999999999", "prefs.db.tmp999999998", staticName_ + ".tmp999999997",
                                            "Lexicon.db.tmp999999996-journal", "report.txt.tmp999999994"};
    for (const auto& f : stale) std::ofstream(data / f) << std::string(1 << 16, 'x');
    fs::create_directories(data / "levelmap");
    std::ofstream(data / "levelmap" / "1.txt") << "x";
    std::ofstream(data / "levelmap" / "1.txt.tmp999999995") << "x";
    // A running writer's file and names that only look alike.
    const std::string mine = staticName_ + ".tmp" + std::to_string(::getpid());
    const std::vector<std::string> others = {mine, "notes.tmp", "level.tmpl"};
    for (const std::string& other : others) std::ofstream(data / other) << "x";
    auto r = Game(data);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const auto& f : stale) {
        EXPECT_FALSE(fs::exists(data / f)) << f;
        EXPECT_EQ(Count(r.err, "Removed the stale temporary file " + (data / f).string()), 1u) << f << "\n" << r.err;
    }
    EXPECT_FALSE(fs::exists(data / "levelmap" / "1.txt.tmp999999995"));
    for (const std::string& other : others) EXPECT_TRUE(fs::exists(data / other)) << other;
    EXPECT_EQ(Saved(data).level, kLevel);
}

TEST_F(SurvivalTest, AFailedMoveOfTheBrokenPreferencesIsReportedAsFailed) {
    fs::path data = Copy("readonly");
    Garble(data, "{broken");
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    ProcessResult r;
    if (::geteuid() == 0) {
        // Root writes anywhere: run the game as an unprivileged user, as a player's app would run.
        if (!lexora::testing::OnPath("setpriv")) GTEST_SKIP() << "setpriv is not installed";
        r = RunProcess("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", LEXORA_EXECUTABLE, "--headless", "--frames",
                                   "30", "--data-dir", data.string(), "--assets-dir", LEXORA_BUILD_ASSETS},
                       {}, {{"HOME", "/tmp"}}, 60);
    } else {
        r = Game(data, {}, 30);
    }
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(Count(r.err, "prefs.db is unreadable"), 1u) << r.err;
    EXPECT_NE(r.err.find("; moving it to " + (data / "prefs.db.corrupt").string() + " failed ("), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("it was moved to"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(data / "prefs.db"));
}

TEST_F(SurvivalTest, TheInstallTimeFromAnOlderLocalTickUsesTheInstallsTimeZone) {
    // Installed in a zone 8 hours ahead of UTC, by an older version that kept only the local tick.
    TempDir other;
    const fs::path data = other.Path() / "data";
    auto first = Game(data, {{"TZ", "XST-8"}});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    SQLite3Operate db((data / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
    auto offset = db.SelectTbyId<PlayerPrefsData>(Value(std::string("LocalTimeOffsetHoursToUTC")));
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->GetString(), "08:00");
    db.CloseDb();
    Sql(data / "Dynamic.db", "DELETE FROM PlayerPrefsData WHERE PrefsKey = 'InstallApkTimeNew'");
    fs::remove(data / "Dynamic.db.bak");
    {
        engine::PlayerPrefsStore prefs((data / "prefs.db").string());
        prefs.DeleteKey("InstallApkTimeNew");
        // 2026-03-01 20:00 on the install's clock, in seconds since year 1.
        prefs.SetString("InstallAppLocalTick",
                        std::to_string(engine::DateTime(2026, 3, 1, 20, 0, 0).Ticks() / engine::TimeSpan::TicksPerSecond));
        ASSERT_TRUE(prefs.Save());
    }
    // Started again 16 hours of zones away.
    auto moved = Game(data, {{"TZ", "PST8"}});
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    EXPECT_EQ(PrefText(data, "InstallApkTimeNew"), "2026-03-01 12:00:00") << moved.err;
}

}  // namespace
