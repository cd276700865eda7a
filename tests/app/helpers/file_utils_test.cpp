// Files, folders, paths and digests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/helpers/FileUtils.h"
#include "app/helpers/MD5Utility.h"
#include "app/helpers/PathUtils.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ZipArchive.h"
#include "support/EngineFixture.h"

using namespace lexora;
using lexora::testing::EngineTest;
using lexora::testing::LogCapture;
namespace fs = std::filesystem;

namespace {

// Checks the path, file and digest helpers against real files under the fixture's dir_/files
// folder. P turns a relative name into a full path there, and Write and Read use plain standard
// streams, so what a helper produced is verified without relying on another helper. Both streams
// are binary, so line endings reach the disk and come back exactly as given. Failures show up as
// return values, as exceptions or as log lines, and a LogCapture is created before the calls whose
// messages are counted.
class FileUtilsTest : public EngineTest {
protected:
    // P("") yields the folder with a trailing separator, because appending an empty path adds one;
    // the listing tests pass that as their root.
    std::string P(const std::string& rel) { return (dir_.Path() / "files" / rel).string(); }
    // An output stream does not create folders, so the parent is made first. The temporary stream
    // closes at the end of its statement, which means the text is on disk when Write returns.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(P(rel)).parent_path());
        std::ofstream(P(rel), std::ios::binary) << text;
    }
    // A missing file also reads as an empty string, so tests that care about absence ask
    // fs::exists instead.
    std::string Read(const std::string& rel) {
        std::ifstream in(P(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(FileUtilsTest, SpecialPaths) {
    EXPECT_EQ(PathUtils::GetSpecialPath("a.db", SpecialPathType::Persistent), engine::Application::PersistentDataPath() + "/a.db");
    EXPECT_EQ(PathUtils::GetSpecialPath("a.db", SpecialPathType::StreamingAssets), engine::Application::AssetsPath() + "/a.db");
    EXPECT_EQ(PathUtils::GetSpecialPath("a", SpecialPathType::Resources), engine::Application::AssetsPath() + "/Resources/a");
    // A value outside the known kinds returns the name unchanged.
    EXPECT_EQ(PathUtils::GetSpecialPath("a", static_cast<SpecialPathType>(7)), "a");
}

TEST_F(FileUtilsTest, FolderListingsFilterByExactExtension) {
    for (const char* f : {"x.db", "x.DB", "x.db.bak", "y.txt", "sub/z.db", "sub/deeper/w.db"}) Write(f, "1");
    // The match is case-sensitive and looks at the last extension: x.DB is left out, and x.db.bak
    // counts as .bak. Without recursion the files under sub are skipped too.
    EXPECT_EQ(PathUtils::GetDirectoryFilePath(P(""), {".db"}, false), (std::vector<std::string>{P("x.db")}));
    // Comparing vectors also checks the order. Results come sorted by full path, not grouped by
    // extension, so sub/deeper/w.db precedes sub/z.db.
    EXPECT_EQ(PathUtils::GetDirectoryFilePath(P(""), {".db", ".txt"}, true),
              (std::vector<std::string>{P("sub/deeper/w.db"), P("sub/z.db"), P("x.db"), P("y.txt")}));
    // An empty filter accepts every file: x.db, x.DB, x.db.bak and y.txt make 4. The count relies
    // on a file system that tells x.db from x.DB.
    EXPECT_EQ(PathUtils::GetDirectoryFilePath(P(""), {}, false).size(), 4u);
    EXPECT_TRUE(PathUtils::GetDirectoryFilePath(P("missing"), {}, true).empty());
}

TEST_F(FileUtilsTest, ReadingTexts) {
    Write("two.txt", "first\nsecond");
    Write("crlf.txt", "a\r\nb\r\n");
    // The text is rebuilt line by line with a newline after each line, so the result is not byte
    // for byte the file: a missing final newline is added and CRLF becomes LF.
    EXPECT_EQ(FileUtils::LoadTextFileByPath(P("two.txt")), "first\nsecond\n");
    EXPECT_EQ(FileUtils::LoadTextFileByPath(P("crlf.txt")), "a\nb\n");
    EXPECT_EQ(*FileUtils::LoadTextFileLineByPath(P("two.txt")), (std::vector<std::string>{"first", "second"}));
    Write("cr.txt", "a\rb\n\nc");  // a lone carriage return ends a line too; empty lines stay
    EXPECT_EQ(*FileUtils::LoadTextFileLineByPath(P("cr.txt")), (std::vector<std::string>{"a", "b", "", "c"}));
    LogCapture log;
    EXPECT_EQ(FileUtils::LoadTextFileByPath(P("none.txt")), "");
    EXPECT_FALSE(FileUtils::LoadTextFileLineByPath(P("none.txt")).has_value());
    EXPECT_FALSE(FileUtils::LoadByteFileByPath(P("none.txt")).has_value());
    // One message from each of the three loaders. The text form reports the failure as an empty
    // string, the other two as a result without a value.
    EXPECT_EQ(log.Count("path dont exists ! : " + P("none.txt")), 3u);
}

TEST_F(FileUtilsTest, WritingReplacesWholeFilesAndDeletingMissingIsFine) {
    // The old text is longer than the new one, so an overwrite that failed to truncate would leave
    // a visible tail.
    Write("cfg/a.json", "old contents that are longer");
    EXPECT_TRUE(FileUtils::CreateTextFile(P("cfg/a.json"), "new"));
    EXPECT_EQ(Read("cfg/a.json"), "new");
    EXPECT_TRUE(FileUtils::CreateTextFile(P("made/on/demand.txt"), "x"));
    EXPECT_EQ(fs::directory_iterator(P("cfg")) == fs::directory_iterator(), false);
    // Exactly one entry means that a.json is alone in its folder after the write.
    EXPECT_EQ(std::distance(fs::directory_iterator(P("cfg")), fs::directory_iterator()), 1);  // no temporary left
    EXPECT_FALSE(FileUtils::CreateTextFile("", "x"));
    LogCapture log;
    // Deleting a file that is not there still counts as success and still writes the log line.
    EXPECT_TRUE(FileUtils::DeleteFile(P("never-there.txt")));
    EXPECT_EQ(log.Count("File Delete: " + P("never-there.txt")), 1u);
}

TEST_F(FileUtilsTest, MovingAndCopying) {
    Write("m/src.txt", "S");
    FileUtils::MoveFile(P("m/src.txt"), P("m/src.txt"));  // same path: nothing
    EXPECT_EQ(Read("m/src.txt"), "S");
    FileUtils::MoveFile(P("m/none.txt"), P("m/x.txt"));  // missing source: nothing
    EXPECT_FALSE(fs::exists(P("m/x.txt")));
    // Folder n does not exist yet, so the move has to create the target's parent.
    FileUtils::MoveFile(P("m/src.txt"), P("n/dst.txt"));
    EXPECT_FALSE(fs::exists(P("m/src.txt")));
    EXPECT_EQ(Read("n/dst.txt"), "S");
    Write("m/again.txt", "A");
    // With false as the last argument an existing target is not replaced: the call throws, and
    // both files must keep their contents.
    EXPECT_THROW(FileUtils::MoveFile(P("m/again.txt"), P("n/dst.txt"), false), fs::filesystem_error);
    EXPECT_EQ(Read("m/again.txt"), "A");
    EXPECT_EQ(Read("n/dst.txt"), "S");

    Write("tree/a.txt", "a");
    Write("tree/sub/b.txt", "b");
    // The copy creates the target folder, descends into sub and leaves the source tree in place.
    FileUtils::CopyDirectory(P("tree"), P("copy"));
    EXPECT_EQ(Read("copy/a.txt"), "a");
    EXPECT_EQ(Read("copy/sub/b.txt"), "b");
    EXPECT_EQ(Read("tree/sub/b.txt"), "b");
}

TEST_F(FileUtilsTest, UnzipRefusesEntriesLeavingTheFolder) {
    // An archive whose only entry is "../evil".
    const unsigned char zip[] = {
        0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x58, 0x83, 0x16,
        0xdc, 0x8c, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x2e, 0x2e,
        0x2f, 0x65, 0x76, 0x69, 0x6c, 0x78, 0x50, 0x4b, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x21, 0x58, 0x83, 0x16, 0xdc, 0x8c, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x2e, 0x2e, 0x2f, 0x65, 0x76, 0x69, 0x6c, 0x50, 0x4b, 0x05, 0x06, 0x00,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x35, 0x00, 0x00, 0x00, 0x26, 0x00, 0x00, 0x00, 0x00,
        0x00};
    fs::create_directories(P("z"));
    // zip is a real array here, so sizeof gives its full byte count and the zero bytes inside do
    // not cut the write short.
    std::ofstream(P("z/evil.zip"), std::ios::binary).write(reinterpret_cast<const char*>(zip), sizeof zip);
    // Proves first that the archive is readable and holds the expected name; otherwise the
    // exception below could come from a malformed archive instead of from the entry's path.
    ASSERT_EQ(engine::ZipArchive::EntryNames(P("z/evil.zip")), (std::vector<std::string>{"../evil"}));
    EXPECT_THROW(FileUtils::UnzipToDirectory(P("z/evil.zip"), P("z/out")), engine::ZipException);
    // From z/out the entry "../evil" would resolve to z/evil, so this is where an escaped file
    // would appear.
    EXPECT_FALSE(fs::exists(P("z/evil")));
}

TEST_F(FileUtilsTest, Digests) {
    Write("empty.bin", "");
    Write("a.txt", "a");
    EXPECT_EQ(FileUtils::GetFileMD5(P("empty.bin")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Utility::GetFileMD5(P("empty.bin")), "d41d8cd98f00b204e9800998ecf8427e");
    // A missing file gives an empty string, which keeps it distinct from an empty file, whose
    // digest is a full 32 digits.
    EXPECT_EQ(FileUtils::GetFileMD5(P("missing.bin")), "");
    EXPECT_EQ(MD5Utility::GetFileMD5(""), "");
    EXPECT_EQ(MD5Utility::GetStringMD5("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(MD5Utility::GetBytesMD5({'a'}), "0cc175b9c0f1b6a831c399e269772661");
    // The older unpadded form drops the leading zero of each byte below 16 (0c -> c, 0f -> f).
    EXPECT_EQ(MD5Utils::GetMD5({'a'}), "cc175b9c0f1b6a831c399e269772661");
    // a.txt holds the single byte 'a', so converting its padded digest must give the same text as
    // hashing that byte in the old form.
    EXPECT_EQ(MD5Utils::ToLegacyForm(FileUtils::GetFileMD5(P("a.txt"))), MD5Utils::GetMD5({'a'}));
}

TEST_F(FileUtilsTest, TextRoutineReadsOnTheNextFrame) {
    Write("r.txt", "line\n");
    // A plain component is enough here, since it only has to host the routines.
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    std::vector<std::string> got;
    host->StartRoutine(FileUtils::LoadTxtFileIEnumerator(P("r.txt"), [&](const std::string& t) { got.push_back(t); }));
    host->StartRoutine(FileUtils::LoadTxtFileIEnumerator("file://" + P("r.txt"), [&](const std::string& t) { got.push_back(t); }));
    LogCapture log;
    host->StartRoutine(FileUtils::LoadTxtFileIEnumerator(P("gone.txt"), [&](const std::string& t) { got.push_back("[" + t + "]"); }));
    // Starting a routine delivers nothing yet; the callbacks run during the next frame.
    EXPECT_TRUE(got.empty());
    Frames(1);
    // Callbacks arrive in the order the routines were started. The failed read still calls back,
    // with an empty text that the brackets make visible as "[]".
    EXPECT_EQ(got, (std::vector<std::string>{"line\n", "line\n", "[]"}));
    EXPECT_EQ(log.Count("LoadTxtFileIEnumerator cannot read: " + P("gone.txt")), 1u);
}

}  // namespace
