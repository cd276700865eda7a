// The shipped data set: built databases, the MD5 asset, the level generator and the validator.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/sqlite/SQLite3Factory.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs the content tool as a child process and judges it by its exit code, its error text and the
// files it leaves behind. Its validate command is run over built databases and content folders,
// levels over generator sources, and build over small CSV and word-list sources. Where a test
// needs bad input, it copies or writes the sources into a TempDir, alters one thing there, and
// expects exit code 1 together with a particular message. The tests themselves write only inside
// those temporary folders, so the built assets and the content folder can be shared by all of
// them.
const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-content";
const fs::path kAssets = LEXORA_BUILD_ASSETS;
const fs::path kContent = fs::path(LEXORA_SOURCE_DIR) / "content";

// sqlite3_exec runs every statement in the string, so one case may pass several separated by
// semicolons. An UPDATE or DELETE that matches no row also returns SQLITE_OK; a wrong id in a case
// therefore shows up only later, as a validator message that is missing. The function returns void
// because the ASSERT macros need it, and a failed ASSERT leaves this helper but not the calling
// test.
void Exec(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// Binary mode keeps the bytes as they are on disk, which the exact comparisons rely on. A file
// that cannot be opened gives an empty string and no error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The built assets in `to`: `changed` copied, everything else linked.
void LinkAssets(const fs::path& to, const std::string& changed) {
    for (const auto& e : fs::directory_iterator(kAssets)) {
        // The changed database has to be a real copy: Exec writes to it, and through a link that
        // write would land in the shared build output and spoil the other tests.
        if (e.path().filename() == changed) {
            fs::copy_file(e.path(), to / changed);
        } else {
            // A link stores the target path as given, so kAssets must be absolute for the links to
            // resolve from the temporary folder. The iterator is not recursive; a subfolder is
            // linked as a whole.
            fs::create_symlink(e.path(), to / e.path().filename());
        }
    }
}

TEST(ContentTest, ShippedDataIsValidAndListedWithItsMd5) {
    auto r = RunProcess(kTool, {"validate", "--assets", kAssets.string(), "--content", kContent.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(Read(kAssets / "SQLite3Version.json"));
    // The names are spelled out rather than read from the folder, so a database that drops out of
    // the build or out of the list fails here.
    for (const char* db : {"Static.db", "StaticB.db", "LevelConfig.db", "LevelConfigB.db", "LevelConfigBritish.db", "EndlessLevelConfig.db",
                           "ADConfig.db", "ADConfigB.db", "Iap.db", "Lexicon.db", "LexiconBritish.db", "IPLocation.db"}) {
        // The key is checked first because operator[] on this non-const json object would insert a
        // null entry for a missing name.
        ASSERT_TRUE(j["DBMd5Dic"].contains(db)) << db;
        EXPECT_EQ(j["DBMd5Dic"][db], lexora::SQLite3Factory::FileMd5((kAssets / db).string())) << db;
    }
}

// One broken change to a built database and the validator's message for it. Each case is a test of its
// own: a case runs the whole validator, and the cases together take minutes on a loaded machine.
struct BrokenData {
    // File name inside the assets folder. LinkAssets copies this one file and Exec then opens it.
    const char* db;
    const char* sql;
    // Looked for as a substring of the error output, so it may be only the telling part of a
    // message, such as "appears twice", or stop in the middle of a date.
    const char* error;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenData. Without it a failing case would be shown as the raw bytes of its pointers instead of
// its SQL.
void PrintTo(const BrokenData& c, std::ostream* os) { *os << c.sql; }
// Each row starts from a fresh copy of the built database, so rows do not build on each other and
// their order carries no meaning. They do depend on the shipped ids and values: deleting level
// 40007 must leave a gap that is reported as "expected id 40007", and deleting BingoRewardConfig
// row 11 must leave group 1 with 10 levels where a 5x5 board needs 11. When the shipped data is
// renumbered, the SQL and the message of a row have to change together.
const BrokenData kBrokenData[] = {
    {"LevelConfig.db", "UPDATE LevelConfig SET Word2 = 'QZXV' WHERE Id = 40003", "the answer QZXV is not in the lexicon Lexicon.db"},
    {"LevelConfigBritish.db", "UPDATE LevelConfig SET Word2 = 'COLOR' WHERE Id = 40004",
     "the answer COLOR is not in the lexicon LexiconBritish.db"},
    {"EndlessLevelConfig.db", "UPDATE LevelConfig SET Word2 = 'COLOUR' WHERE Id = 9000005",
     "the answer COLOUR is not in the lexicon Lexicon.db"},
    {"LevelConfig.db", "UPDATE LevelConfig SET Word2 = Word1 WHERE Id = 40004", "appears twice"},
    {"LevelConfig.db", "UPDATE LevelConfig SET MaxCols = 2 WHERE Id = 40480", "do not fit its grid of 2 columns"},
    {"LevelConfig.db", "UPDATE LevelConfig SET Word1 = 'SUNFLOWER' WHERE Id = 40001", "its packaged layout does not"},
    {"LevelConfig.db", "UPDATE LevelConfig SET LevelId = 3 WHERE Id = 100001", "LevelId 3 is also level 40002's"},
    {"LevelConfig.db", "INSERT INTO LevelConfig SELECT * FROM LevelConfig WHERE Id = 40005", "two levels share the id 40005"},
    {"EndlessLevelConfig.db", "UPDATE LevelConfig SET LevelId = 1 WHERE Id = 9000002", "LevelId 1 is also level 9000001's"},
    {"LevelConfig.db", "DELETE FROM LevelConfig WHERE Id = 40007", "main levels: expected id 40007"},
    {"LevelConfig.db", "DELETE FROM LevelConfig WHERE Id = 100200", "daily levels: expected id 100200"},
    {"LevelConfig.db", "DELETE FROM LevelConfig WHERE Id = 100366", "the daily calendar has 365 days, a leap year 366"},
    {"LevelConfig.db", "UPDATE LevelConfig SET ChapterId = 20 WHERE Id > 100000 AND ChapterId = 5",
     "daily group 5 has no levels, so the groups after it are never dealt"},
    {"LevelConfig.db", "UPDATE LevelConfig SET ChapterId = 99 WHERE Id = 40001", "names chapter 99"},
    {"LevelConfig.db", "DELETE FROM LevelNameConfig WHERE Id = 2", "theme 2 has no LevelNameConfig row"},
    {"EndlessLevelConfig.db", "DELETE FROM ThemeGeneratedLevelsConfig WHERE ThemeID IN (SELECT ThemeID FROM ThemeNames LIMIT 10)",
     "can run out at endless level"},
    {"EndlessLevelConfig.db", "DELETE FROM ThemeNames WHERE ThemeID = 1", "theme 1: no ThemeNames row"},
    {"EndlessLevelConfig.db", "UPDATE LevelConfig SET Theme = '2' WHERE Id = 9000001", "level 9000001 is no endless level of this theme"},
    {"EndlessLevelConfig.db", "DELETE FROM EndlessLevelDifficultyCurve WHERE Id = 42", "the difficulty curve needs row 42"},
    {"Static.db", "INSERT INTO UISystemConfig VALUES('UIHomePage','UI/Pages/NoSuchPage',1,1,0,0,'',-1,1,0,'','')",
     "names the template \"UI/Pages/NoSuchPage\", which does not exist"},
    {"Static.db", "UPDATE ChapterConfig SET StartLevelId = 40011 WHERE Id = 2", "starts at 40011"},
    {"Static.db", "DELETE FROM LanguageConfig WHERE Id = 70013", "text 70013, which the code asks for, has no LanguageConfig row"},
    {"Static.db", "DELETE FROM ThemeTextColorConfig WHERE Id = 20029", "text 20029, which the code asks for, has no ThemeTextColorConfig row"},
    {"Static.db", "DELETE FROM LanguageConfig WHERE Id = 80013", "ItemConfig 10013 names the text 80013"},
    {"Static.db", "UPDATE BlockPool SET layout = '3.2.11101' WHERE ID = 10",
     "BlockPool 10: the layout \"3.2.11101\" does not read (invalid layout)"},
    {"Static.db", "UPDATE BlockPool SET layout = '2.2.0000' WHERE ID = 2", "BlockPool 2: the layout \"2.2.0000\" fills no cell"},
    {"Static.db", "INSERT INTO BlockPool SELECT * FROM BlockPool WHERE ID = 3", "BlockPool 3: the id is repeated"},
    {"Static.db", "UPDATE BlockPool SET layout = '3.1.111' WHERE ID = 11", "BlockPool has no shape for the key 112"},
    {"Static.db", "DELETE FROM BlockPool WHERE ID = 18", "BlockPool has no shape for the key 180"},
    {"Static.db", "UPDATE BlockPool SET layout = '3.3.111101111' WHERE ID = 18", "BlockPool 18 must be the 3 by 3 square"},
    {"Static.db", "UPDATE BlockPool SET isAlien = 1 WHERE ID > 2", "BlockPool has 2 shapes that are not alien"},
    {"Static.db", "DROP TABLE BlockPool", "Static.db: no table BlockPool"},
    {"Static.db", "DELETE FROM BlockGenerateLogic WHERE mode = 1", "BlockGenerateLogic has no row of mode 1"},
    {"Static.db", "UPDATE BlockGenerateLogic SET cullHeapUp = '3&x' WHERE ID = 2", "BlockGenerateLogic 2: cullHeapUp \"3&x\""},
    {"Static.db", "UPDATE BlockGenerateLogic SET cullFillUp = '' WHERE ID = 1", "BlockGenerateLogic 1: cullFillUp"},
    {"Static.db", "UPDATE BlockGenerateLogic SET fillUpWeight = '1&2' WHERE ID = 4", "BlockGenerateLogic 4: fillUpWeight"},
    {"Static.db", "UPDATE BingoConstantConfig SET constant = 0.5 WHERE id = 1", "tokenConsume must be at least 1"},
    {"Static.db", "UPDATE BingoStepLayoutConfig SET stepLayout = '1,0,1;0,1,0;0,1,0' WHERE Id = 1",
     "BingoStepLayoutConfig 1: a cell of goal line 1 is off the path"},
    {"Static.db", "DELETE FROM BingoStepLayoutConfig WHERE boardSize = 4 AND Id > 4", "size 4 has 1 sound layouts"},
    {"Static.db", "DELETE FROM BingoRewardConfig WHERE Id = 11", "BingoRewardConfig group 1: 10 levels, a 5x5 board needs 11"},
    {"Static.db", "UPDATE FestivalOpenConfig SET eventType = 'Lotto' WHERE Id = 2", "FestivalOpenConfig 2: eventType \"Lotto\""},
    {"Static.db", "DELETE FROM MtLuckOpenConfig WHERE StartTime > '2026/02/01'", "MtLuckOpenConfig: the calendar ends on 2026-01-19, within a year of 2026-12-29"},
    {"Static.db", "DELETE FROM MiningOpenConfig WHERE startTime > '2027/03/01' AND startTime < '2027/06/01'", "MiningOpenConfig: not open in the eight weeks from 2027-02-"},
    {"Static.db", "DELETE FROM ButterflyOpenConfig WHERE startTime > '2027/06/01' AND startTime < '2027/08/01'; "
                  "DELETE FROM PortraitOpenConfig WHERE startTime > '2027/06/01' AND startTime < '2027/08/01'; "
                  "DELETE FROM FestivalOpenConfig WHERE startTime > '2027/06/01' AND startTime < '2027/08/01'; "
                  "DELETE FROM MiningOpenConfig WHERE startTime > '2027/06/01' AND startTime < '2027/08/01'; "
                  "DELETE FROM CollectionEventOpenConfig WHERE OpenTime > '2027/06/01' AND OpenTime < '2027/08/01'; "
                  "DELETE FROM MtLuckOpenConfig WHERE StartTime > '2027/06/01' AND StartTime < '2027/08/01'",
     "no timed event is open in the week of 2027-06-07"},
    {"Static.db", "UPDATE ButterflySceneConfig SET unlockRes_02 = '../bg2' WHERE id = 101",
     "butterfly scene 101: unlockRes_02 \"../bg2\" is not a plain name"},
    {"Static.db", "DELETE FROM DailyGiftConfig WHERE days = 7 AND Rewardtype = 1", "DailyGiftConfig has nothing to draw on day 7 of type 1"},
    {"Static.db", "UPDATE ReturnRewardConfig SET rewardCounts = '100' WHERE Id = 1", "ReturnRewardConfig 1: 2 items and 1 counts"},
};

// Holds no state; it only ties the parameter type to the TEST_P below.
class ValidatorRefusesBrokenData : public ::testing::TestWithParam<BrokenData> {};

TEST_P(ValidatorRefusesBrokenData, WithItsMessage) {
    const BrokenData& c = GetParam();
    TempDir dir;
    // Must come before Exec. sqlite3_open would otherwise create an empty database under that
    // name, and copy_file throws when its target already exists.
    LinkAssets(dir.Path(), c.db);
    Exec(dir.Path() / c.db, c.sql);
    // The calendars as on a day the shipped ones cover a year beyond.
    auto r = RunProcess(kTool, {"validate", "--assets", dir.Str(), "--today", "2026-12-29"});
    EXPECT_EQ(r.exitCode, 1) << c.sql;
    // The whole error text is searched; only the part printed on failure is cut, to 2000
    // characters.
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.sql << "\n" << r.err.substr(0, 2000);
}

// Makes one test per row. No name generator is given, so tests are numbered by position, starting
// at 0 for the QZXV row, and a row inserted in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(ContentTest, ValidatorRefusesBrokenData, ::testing::ValuesIn(kBrokenData));

TEST(ContentTest, ValidatorRefusesABlockedThemeWord) {
    TempDir dir;
    // The recursive option brings the themes subfolder along; a plain directory copy would take
    // only the files directly in levels.
    fs::copy(kContent / "levels", dir.Path() / "levels", fs::copy_options::recursive);
    fs::copy(kContent / "words", dir.Path() / "words", fs::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool starts. The word is written in lower case, while the message names it in upper
    // case.
    std::ofstream(dir.Path() / "levels" / "themes" / "99-extra.txt") << "# extra\n999 Unsuitable: cat dog damn\n";
    auto r = RunProcess(kTool, {"validate", "--assets", kAssets.string(), "--content", dir.Str()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("theme 999 (Unsuitable): DAMN is in the blocklist"), std::string::npos) << r.err;
}

TEST(ContentTest, GeneratedLevelsAreTheSameOnEveryRun) {
    TempDir dir;
    auto r = RunProcess(kTool, {"levels", "--content", kContent.string(), "--out", dir.Str()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The output of the generator run made by the build, against which the fresh run is compared
    // byte for byte.
    const fs::path built = fs::path(LEXORA_BINARY_DIR) / "content-generated";
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), dir.Path());
        // A file that the build did not produce reads as an empty string and so differs from any
        // fresh file with content.
        EXPECT_EQ(Read(e.path()), Read(built / rel)) << rel;
        ++files;
    }
    // With an empty output folder the loop would compare nothing and pass, so the count is checked
    // too. It has to be raised or lowered when the generator writes a different number of files.
    EXPECT_EQ(files, 9u);
}

// A small content folder for the generator: two themes and one band per mode.
struct GeneratorFixture {
    // Serves as the content folder and also holds the output, in its subfolder out. Every fixture
    // object has its own, so cases cannot see each other's files.
    TempDir dir;
    // Kept small enough to check by hand: 2 main levels with 10 to a chapter give a single
    // chapter, which appears in ChapterConfig.csv with LevelCount 2. The two dictionary paths are
    // absolute and point at word lists of the machine, not at files of this fixture.
    std::string settings =
        "seed = 1\nmain-levels = 2\nchapter-levels = 10\nchapter-coins = 50 10 200\nopening-themes = 1\n"
        "daily-levels = 2\ndaily-opening = 1\ndaily-group = 1\nendless-levels-per-entry = 1\nprobe-seeds = 2\n"
        "american-small = /usr/share/dict/american-english-small\nbritish-small = /usr/share/dict/british-english-small\n";
    // The main row covers levels 1 to 2 and asks for 3 answers of 3 to 5 letters on 6 columns.
    // Each theme has five words, so 3 answers can be met from one theme and 6 cannot.
    std::string curve =
        "Mode,First,Last,Answers,Lengths,Columns,ReverseRate,FreeReverseRate,FreeNum,AnswerNum\n"
        "main,1,2,3,3-5,6,0,0,2,2\ndaily-opening,1,1,3,3-5,6,0,0,2,2\ndaily,1,1,3,3-5,6,0,0,2,2\nendless,1,1,3,3-5,6,0,0,2,2\n";
    // One theme per line: id, name, then its words. In theme 2 both the name and the word gray
    // have another British spelling, while theme 1 has none, which is what separates the two
    // themes in the endless levels.
    std::string themes = "1 Animals: cat dog cow pig hen\n2 Colors: red tan gray blue pink\n";
    std::string blocklist = "damn\n";
    std::string fixed;  // levels/fixed-levels.txt, written when not empty

    // Writes the texts as they are at the moment of the call, so a test must change the members
    // before it calls Run.
    lexora::testing::ProcessResult Run() {
        // The folders come first because an ofstream does not create them; it would fail silently
        // and the tool would find no sources.
        fs::create_directories(dir.Path() / "levels" / "themes");
        fs::create_directories(dir.Path() / "words");
        std::ofstream(dir.Path() / "levels" / "settings.txt") << settings;
        std::ofstream(dir.Path() / "levels" / "curve.csv") << curve;
        std::ofstream(dir.Path() / "levels" / "themes" / "a.txt") << themes;
        std::ofstream(dir.Path() / "words" / "blocklist.txt") << blocklist;
        // Pairs of American and British spelling. The second pair is there for the theme name
        // Colors and for the hand-laid case that uses the word colors.
        std::ofstream(dir.Path() / "words" / "british.txt") << "gray grey\ncolors colours\n";
        if (!fixed.empty()) std::ofstream(dir.Path() / "levels" / "fixed-levels.txt") << fixed;
        return RunProcess(kTool, {"levels", "--content", dir.Str(), "--out", (dir.Path() / "out").string()});
    }
};

TEST(ContentTest, LevelGeneratorSpellsTheBritishSetAndKeepsEndlessLevelsToSharedSpellings) {
    GeneratorFixture f;
    auto r = f.Run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The generator writes one folder per database and in it one CSV per table.
    const fs::path db = f.dir.Path() / "out" / "db";
    const std::string american = Read(db / "LevelConfig.db" / "LevelConfig.csv");
    const std::string british = Read(db / "LevelConfigBritish.db" / "LevelConfig.csv");
    const std::string endless = Read(db / "EndlessLevelConfig.db" / "LevelConfig.csv");
    // Needs at least one American level that uses gray. A level takes 3 of the theme's 5 words, so
    // a changed seed or word list may drop it and fail this check although the spelling still
    // works.
    EXPECT_NE(american.find("GRAY"), std::string::npos) << american;
    EXPECT_EQ(british.find("GRAY"), std::string::npos) << british;
    // Paired with the check before it: the absence of GRAY alone would also hold for an empty
    // file.
    EXPECT_NE(british.find("GREY"), std::string::npos) << british;
    EXPECT_NE(Read(db / "LevelConfigBritish.db" / "LevelNameConfig.csv").find("2,Colours,Colours"), std::string::npos);
    // The Colors theme is named differently in British, so only the Animals theme has endless levels.
    EXPECT_EQ(Read(db / "EndlessLevelConfig.db" / "ThemeNames.csv"), "ThemeID:INTEGER,TextIDs:TEXT\n1,1\n");
    EXPECT_EQ(endless.find("GRAY"), std::string::npos);
    EXPECT_EQ(endless.find("GREY"), std::string::npos);
    // The first chapter earns 50, the first number of chapter-coins, and starts at 40000, the id
    // of main level 1.
    EXPECT_EQ(Read(db / "Static.db" / "ChapterConfig.csv"),
              "Id:INTEGER,ChapterId:INTEGER,RewardIds:TEXT,RewardNums:TEXT,GroupId:INTEGER,LevelCount:INTEGER,StartLevelId:INTEGER\n"
              "1,1,10010,50,0,2,40000\n");
}

TEST(ContentTest, LevelGeneratorReportsSourcesItCannotUse) {
    // The field is a pointer to member that picks which source text of the fixture is altered;
    // from is replaced by to in it.
    struct Case {
        std::string GeneratorFixture::*field;
        std::string from, to, error;
    };
    // Each from must hit the right place at its first occurrence. "daily,1,1," does so because the
    // comma after daily keeps it from matching the daily-opening row above. The first case asks
    // for 6 answers where a theme has five words, so no theme can supply main level 1.
    const Case cases[] = {
        {&GeneratorFixture::curve, "main,1,2,3,", "main,1,2,6,", "no theme gives main level 1"},
        {&GeneratorFixture::curve, "daily,1,1,", "daily,2,2,", "curve.csv has no daily band for 2"},
        {&GeneratorFixture::themes, "hen", "hen damn", "theme 1 (Animals): DAMN is in the blocklist"},
        {&GeneratorFixture::themes, "2 Colors", "1 Colors", "theme id 1 is used twice"},
        {&GeneratorFixture::settings, "probe-seeds = 2\n", "", "settings.txt has no \"probe-seeds\""},
        {&GeneratorFixture::settings, "main-levels = 2", "main-levels = 1000", "main-levels below 1000"},
    };
    for (const auto& c : cases) {
        GeneratorFixture f;
        // Member access binds tighter than .*, so this reads as f.*(c.field): the text in this
        // case's own fixture.
        std::string& text = f.*c.field;
        // If from is not in the text, find returns npos and replace throws, so an outdated case
        // fails instead of running with unaltered sources.
        text.replace(text.find(c.from), c.from.size(), c.to);
        auto r = f.Run();
        EXPECT_EQ(r.exitCode, 1) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.error << "\n" << r.err;
        // A refused run must not leave any tables behind, not even those that could have been
        // written before the error.
        EXPECT_FALSE(fs::exists(f.dir.Path() / "out" / "db")) << c.error;
    }
}

TEST(ContentTest, LevelGeneratorTakesALevelLaidByHandAndRefusesOneItCannotUse) {
    // FINGER fills a row of six columns and SWIPE leaves one cell over, written as the dot in the
    // board. The board line must equal what replaying the layout gives. The remark after the
    // layout also checks that a trailing # comment is accepted.
    const std::string laid =
        "[level 1]\ntheme = 2\ncolumns = 6\nanswers = finger swipe\nlayout = 0,0,1,0,0,0-1,0,1,0,0,0&  # by hand\n"
        "board = SWIPE. FINGER\n";
    {
        GeneratorFixture f;
        f.fixed = laid;
        auto r = f.Run();
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const fs::path db = f.dir.Path() / "out" / "db";
        // Theme 2, the band's settings, FINGER and SWIPE forward, six columns; the next level is generated.
        const std::string row = "40000,1,1,2,2,0,0,2,FINGER,SWIPE,,,,,,,,,,,,,,,,,,,0,6,1,1,0,";
        // Neither answer has a British spelling in british.txt, so the same row is expected in
        // both sets.
        for (const char* table : {"LevelConfig.db", "LevelConfigBritish.db"}) {
            const std::string levels = Read(db / table / "LevelConfig.csv");
            // The leading newline ties the match to the start of a row. The text ends at a comma,
            // so the columns after it are left open.
            EXPECT_NE(levels.find("\n" + row), std::string::npos) << levels;
            // Level 2 follows as id 40001, which shows that a laid level takes only its own place
            // in the sequence.
            EXPECT_NE(levels.find("\n40001,2,1,"), std::string::npos) << levels;
        }
    }
    struct Case {
        std::string from, to, error;
    };
    // The search is case-sensitive: "swipe" hits the answers line and leaves SWIPE in the board
    // alone. With 5 columns the six letters of FINGER no longer fit, so the layout cannot replay;
    // FIN is refused because it can be read inside FINGER; level 3 is out of range because the
    // settings ask for 2 main levels.
    const Case cases[] = {
        {"board = SWIPE. FINGER", "board = FINGER SWIPE.", "level 1: its layout replays to the board SWIPE. FINGER, not FINGER SWIPE."},
        {"columns = 6", "columns = 5", "level 1: its layout does not replay"},
        {"swipe", "fin", "level 1: FIN and another answer read inside each other"},
        {"swipe", "colors", "level 1: COLORS is spelled COLOURS in British"},
        {"swipe", "damn", "level 1: DAMN is in the blocklist"},
        {"theme = 2", "theme = 9", "level 1: there is no theme 9"},
        {"[level 1]", "[level 3]", "level 3 lies beyond the main levels"},
        {"answers = finger swipe\n", "", "level 1: no \"answers\""},
        {"swipe", "Swipe", "\"Swipe\" is not a plain lower-case word"},
    };
    for (const auto& c : cases) {
        GeneratorFixture f;
        f.fixed = laid;
        f.fixed.replace(f.fixed.find(c.from), c.from.size(), c.to);
        auto r = f.Run();
        EXPECT_EQ(r.exitCode, 1) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.error << "\n" << r.err;
        EXPECT_FALSE(fs::exists(f.dir.Path() / "out" / "db")) << c.error;
    }
}

// The shipped levels against a content folder whose level laid by hand differs from them.
TEST(ContentTest, ValidatorRefusesALevelNotAsLaid) {
    struct Case {
        std::string from, to, error;
    };
    // These texts must occur literally in the shipped fixed-levels.txt. Renaming the heading holds
    // the answers laid for level 1 against packaged level 2, id 40001. The second case changes
    // layout and board together, since a new layout with the old board would already disagree with
    // itself before any comparison with the package.
    const Case cases[] = {
        {"[level 1]", "[level 2]", "LevelConfig.db: level 40001 (laid in levels/fixed-levels.txt): its answers are "},
        {"layout = 0,0,1,0,0,0-1,0,1,0,0,0&\nboard = SWIPE. FINGER", "layout = 1,0,1,0,0,0-0,0,1,0,0,0&\nboard = FINGE. SWIPER",
         "LevelConfig.db: level 40000 (laid in levels/fixed-levels.txt): its packaged layout is not the one laid"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::copy(kContent / "levels", dir.Path() / "levels", fs::copy_options::recursive);
        fs::copy(kContent / "words", dir.Path() / "words", fs::copy_options::recursive);
        std::string fixed = Read(dir.Path() / "levels" / "fixed-levels.txt");
        // Gives a readable failure when the shipped file has been edited, where replace would only
        // throw. It ends the whole test, including the cases still to come.
        ASSERT_NE(fixed.find(c.from), std::string::npos) << c.from;
        fixed.replace(fixed.find(c.from), c.from.size(), c.to);
        std::ofstream(dir.Path() / "levels" / "fixed-levels.txt", std::ios::trunc) << fixed;
        // Here the assets are the untouched ones and the content folder is altered, the reverse of
        // the broken database cases.
        auto r = RunProcess(kTool, {"validate", "--assets", kAssets.string(), "--content", dir.Str()});
        EXPECT_EQ(r.exitCode, 1) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.error << "\n" << r.err.substr(0, 2000);
    }
}

TEST(ContentTest, BuildReportsBadSources) {
    TempDir dir;
    fs::create_directories(dir.Path() / "db" / "X.db");
    // The header counts as row 1. Row 2 has a comma inside quotes and must still count as two
    // cells, so the error has to name row 3, whose three cells exceed the two columns.
    std::ofstream(dir.Path() / "db" / "X.db" / "T.csv") << "Id:INTEGER,Name:TEXT\n1,\"quoted, with comma\"\n2,x,extra\n";
    auto r = RunProcess(kTool, {"build", "--content", dir.Str(), "--out", (dir.Path() / "out").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("row 3 has 3 cells"), std::string::npos) << r.err;
    // The database must not exist after a failed build, so a later step cannot pick up a partial
    // one.
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / "X.db"));
}

TEST(ContentTest, WordListsLeaveOutTheBlocklistAndKeepLongWords) {
    TempDir dir;
    fs::create_directories(dir.Path() / "db" / "W.db");
    // Each word tests one rule: damn is excluded, ox has only 2 letters, Capital and don't are not
    // plain lower-case words. Of the two long ones, the 13 letters of unbelievables are kept and
    // the 15 of unbelievability are not.
    std::ofstream(dir.Path() / "list.txt") << "cat\ndog\ndamn\nox\nCapital\ndon't\nunbelievables\nunbelievability\n";
    std::ofstream(dir.Path() / "block.txt") << "# comment\ndamn\n";
    // The part of the file name before .wordlist becomes the table. The list is given by its full
    // path, the exclusion by a name in the content folder.
    std::ofstream(dir.Path() / "db" / "W.db" / "Lexicon.wordlist") << (dir.Path() / "list.txt").string() << "\nexclude block.txt\n";
    auto r = RunProcess(kTool, {"build", "--content", dir.Str(), "--out", (dir.Path() / "out").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "out" / "W.db").c_str(), &h), SQLITE_OK);
    std::string words;
    // The lambda captures nothing, so it converts to the C callback; the result string travels
    // through the void pointer. A failed query leaves the string empty, and the final comparison
    // then fails.
    sqlite3_exec(
        h, "SELECT Word FROM Lexicon ORDER BY Word",
        [](void* out, int, char** v, char**) {
            *static_cast<std::string*>(out) += std::string(v[0]) + " ";
            // Any other value would make sqlite3_exec stop after this row.
            return 0;
        },
        &words, nullptr);
    sqlite3_close(h);
    // ORDER BY makes the text predictable, and the trailing space comes from the separator added
    // after each word.
    EXPECT_EQ(words, "CAT DOG UNBELIEVABLES ");
}

}  // namespace
