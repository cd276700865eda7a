// MD5 digests, gzip streams and confined zip extraction.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Gzip.h"
#include "engine/Md5.h"
#include "engine/ZipArchive.h"
#include "support/EngineOnlyFixture.h"
#include "support/ZipWriter.h"

using namespace engine;
using lexora::testing::WriteZip;
using lexora::testing::ZipItem;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing file shows up as a mismatch against the expected text instead of an
// exception.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Md5Test, DigestsOfTextsAndFiles) {
    EXPECT_EQ(Md5::Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::Hex(std::string_view("The quick brown fox jumps over the lazy dog")), "9e107d9d372bb6826bd81d3542a419d6");
    lexora::testing::TempDir dir;
    fs::path empty = dir.Path() / "empty.bin";
    // Opening the stream is what creates the file. It holds no bytes, so its digest must equal
    // that of the empty text above.
    std::ofstream(empty).close();
    auto digest = Md5::OfFile(empty.string());
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(Md5::ToHex(*digest), "d41d8cd98f00b204e9800998ecf8427e");
    // A file larger than one read buffer.
    std::string big(200000, 'x');
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it.
    std::ofstream(dir.Path() / "big.bin", std::ios::binary) << big;
    // The digest of the file is compared with that of the same bytes in memory, so an error in
    // carrying state from one read to the next shows without a stored constant.
    EXPECT_EQ(Md5::ToHex(*Md5::OfFile((dir.Path() / "big.bin").string())), Md5::Hex(std::string_view(big)));
    // A file that cannot be read is reported by an empty optional, not by an exception or the
    // digest of nothing.
    EXPECT_FALSE(Md5::OfFile((dir.Path() / "missing").string()).has_value());
}

TEST(ZipTest, SafeRelativePaths) {
    // An empty safe name stands for a refusal. Backslashes count as separators, "." parts and a
    // trailing slash are dropped, and a drive prefix refuses even without a slash after it
    // ("c:x"). Dots inside a longer part are harmless, so "a..b/c" passes unchanged.
    struct Case {
        const char* name;
        const char* safe;
    } cases[] = {
        {"a.txt", "a.txt"},  {"dir/a.txt", "dir/a.txt"}, {"dir\\a.txt", "dir/a.txt"}, {"./a/./b", "a/b"},
        {"dir/", "dir"},     {"../evil", ""},            {"a/../../evil", ""},         {"a/..", ""},
        {"..\\evil", ""},    {"/etc/passwd", ""},        {"\\abs", ""},                {"C:/x", ""},
        {"c:x", ""},         {"", ""},                   {"a..b/c", "a..b/c"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZipArchive::SafeRelativePath(c.name), c.safe) << c.name;
}

TEST(ZipTest, ExtractsIntoTheFolderAndReplacesFiles) {
    lexora::testing::TempDir dir;
    fs::path zip = dir.Path() / "patch.zip";
    // "Fix/" is an entry for the folder itself, while "levels/1.txt" has no such entry, so its
    // parent folder has to be made during extraction.
    WriteZip(zip, {{"Fix/", ""}, {"Fix/code.bin", "new code"}, {"levels/1.txt", "one"}, {"root.txt", "r"}});
    fs::path out = dir.Path() / "out";
    fs::create_directories(out / "Fix");
    std::ofstream(out / "Fix" / "code.bin") << "old";
    ZipArchive::ExtractToDirectory(zip.string(), out.string());
    EXPECT_EQ(ReadFile(out / "Fix" / "code.bin"), "new code");
    EXPECT_EQ(ReadFile(out / "levels" / "1.txt"), "one");
    EXPECT_EQ(ReadFile(out / "root.txt"), "r");
    // The folder entry is counted along with the three files.
    EXPECT_EQ(ZipArchive::EntryNames(zip.string()).size(), 4u);
}

TEST(ZipTest, RefusesEscapingArchivesBeforeWritingAnything) {
    lexora::testing::TempDir dir;
    // The harmless entry comes first in each archive: an extraction that checked names only as it
    // wrote them would leave good.txt behind.
    const std::vector<std::vector<ZipItem>> archives = {
        {{"good.txt", "g"}, {"../evil", "x"}},
        {{"good.txt", "g"}, {"/tmp/evil-absolute", "x"}},
        {{"good.txt", "g"}, {"sub/../../evil", "x"}},
        {{"good.txt", "g"}, {"..\\evil", "x"}},
        {{"good.txt", "g"}, {"link", "/etc", true}},
    };
    int n = 0;
    for (const auto& items : archives) {
        fs::path zip = dir.Path() / ("bad" + std::to_string(n) + ".zip");
        // The extra "target" level makes "../evil" land in this round's own outN folder, where the
        // last check looks for it. The counter rises only here, after the archive's name has used
        // it.
        fs::path out = dir.Path() / ("out" + std::to_string(n++)) / "target";
        WriteZip(zip, items);
        EXPECT_THROW(ZipArchive::ExtractToDirectory(zip.string(), out.string()), ZipException) << items[1].name;
        EXPECT_FALSE(fs::exists(out / "good.txt")) << items[1].name;
        EXPECT_FALSE(fs::exists(out.parent_path() / "evil")) << items[1].name;
    }
}

TEST(ZipTest, DoesNotFollowALinkedFolderOutOfTheTarget) {
    lexora::testing::TempDir dir;
    fs::path outside = dir.Path() / "outside";
    fs::path out = dir.Path() / "out";
    fs::create_directories(outside);
    fs::create_directories(out);
    // The entry name "linked/evil.txt" is harmless as text. Only the link already on disk leads
    // outside, so checking names alone cannot catch this case.
    fs::create_directory_symlink(outside, out / "linked");
    fs::path zip = dir.Path() / "a.zip";
    WriteZip(zip, {{"linked/evil.txt", "x"}});
    EXPECT_THROW(ZipArchive::ExtractToDirectory(zip.string(), out.string()), ZipException);
    EXPECT_FALSE(fs::exists(outside / "evil.txt"));
}

// "s.txt" encrypted with the password "pw" by Info-ZIP (traditional encryption, deflated, data descriptor).
const unsigned char kEncryptedZip[] = {
    0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x09, 0x00, 0x08, 0x00, 0xf0, 0x1c, 0x9a, 0x5d, 0x05, 0x21,
    0xf5, 0x26, 0x1d, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00, 0x05, 0x00, 0x1c, 0x00, 0x73, 0x2e,
    0x74, 0x78, 0x74, 0x55, 0x54, 0x09, 0x00, 0x03, 0xf3, 0x36, 0x2f, 0x6b, 0xf3, 0x36, 0x2f, 0x6b,
    0x75, 0x78, 0x0b, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x8e,
    0xed, 0x8b, 0x14, 0x95, 0xdf, 0xc3, 0x2a, 0x1d, 0x39, 0x3f, 0x91, 0xf8, 0x8d, 0xcf, 0x56, 0x25,
    0xaf, 0x7c, 0x47, 0x3f, 0x04, 0x74, 0x89, 0x82, 0xf4, 0xad, 0xff, 0x85, 0x50, 0x4b, 0x07, 0x08,
    0x05, 0x21, 0xf5, 0x26, 0x1d, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00, 0x50, 0x4b, 0x01, 0x02,
    0x1e, 0x03, 0x14, 0x00, 0x09, 0x00, 0x08, 0x00, 0xf0, 0x1c, 0x9a, 0x5d, 0x05, 0x21, 0xf5, 0x26,
    0x1d, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00, 0x05, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x00, 0x00, 0x00, 0x00, 0x73, 0x2e, 0x74, 0x78, 0x74, 0x55,
    0x54, 0x05, 0x00, 0x03, 0xf3, 0x36, 0x2f, 0x6b, 0x75, 0x78, 0x0b, 0x00, 0x01, 0x04, 0x00, 0x00,
    0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x4b, 0x00, 0x00, 0x00, 0x6c, 0x00, 0x00, 0x00, 0x00, 0x00};

// A small archive cannot fill the disk: too many entries, or more unpacked bytes than the limit, refuse
// the archive before anything is written.
TEST(ZipTest, ExtractionIsBoundedByEntryCountAndUnpackedSize) {
    lexora::testing::TempDir dir;
    fs::path bomb = dir.Path() / "bomb.zip";
    WriteZip(bomb, {{"a.txt", "small"}, {"zeros.bin", std::string(4 << 20, '\0')}});
    // Shows the archive really is disproportionate: 4 MiB of zeros packed into less than 64 KiB.
    EXPECT_LT(fs::file_size(bomb), 64u << 10);
    fs::path many = dir.Path() / "many.zip";
    std::vector<ZipItem> items;
    for (int i = 0; i < 12; ++i) items.push_back({"f" + std::to_string(i) + ".txt", "x"});
    WriteZip(many, items);
    // The limits are an entry count, then a total of unpacked bytes, and both are inclusive.
    // Twelve entries fail against 11 but pass against 12. The same twelve files of one byte each
    // fail against 11 bytes, so the sum counts and not the largest entry. The bomb unpacks to 5 +
    // 4194304 bytes, which is over 1 MiB and under 5 MiB, and the default limits admit it.
    struct Case {
        fs::path zip;
        ZipLimits limits;
        bool refused;
    };
    int n = 0;
    for (const Case& c : {Case{bomb, {100, 1 << 20}, true}, Case{bomb, {100, 5 << 20}, false}, Case{many, {11, 1 << 20}, true},
                          Case{many, {12, 1 << 20}, false}, Case{many, {100, 11}, true}, Case{bomb, ZipLimits{}, false}}) {
        // The counter is raised here, so a failure message below shows one more than the number in
        // the folder's name.
        fs::path out = dir.Path() / ("out" + std::to_string(n++));
        if (c.refused) {
            EXPECT_THROW(ZipArchive::ExtractToDirectory(c.zip.string(), out.string(), "", c.limits), ZipException) << n;
            // The target folder itself may or may not have been made before the refusal; what
            // counts is that it holds nothing.
            EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << n;
        } else {
            EXPECT_NO_THROW(ZipArchive::ExtractToDirectory(c.zip.string(), out.string(), "", c.limits)) << n;
        }
    }
    // The encrypted entry is read whole before it is written: the budget bounds it too.
    fs::path secret = dir.Path() / "secret.zip";
    // The length is passed explicitly because the array contains zero bytes, which would end it
    // early if it were written as a C string.
    std::ofstream(secret, std::ios::binary).write(reinterpret_cast<const char*>(kEncryptedZip), sizeof kEncryptedZip);
    // The password is right and one entry is within the ten allowed, so only the size can refuse
    // it: the text unpacks to 35 bytes against a limit of 20.
    EXPECT_THROW(ZipArchive::ExtractToDirectory(secret.string(), (dir.Path() / "s").string(), "pw", ZipLimits{10, 20}), ZipException);
}

TEST(ZipTest, PasswordsAndBrokenArchives) {
    lexora::testing::TempDir dir;
    fs::path zip = dir.Path() / "secret.zip";
    std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(kEncryptedZip), sizeof kEncryptedZip);
    ZipArchive::ExtractToDirectory(zip.string(), (dir.Path() / "ok").string(), "pw");
    EXPECT_EQ(ReadFile(dir.Path() / "ok" / "s.txt"), "secret text secret text secret text");
    EXPECT_THROW(ZipArchive::ExtractToDirectory(zip.string(), (dir.Path() / "nopw").string()), ZipException);
    EXPECT_THROW(ZipArchive::ExtractToDirectory(zip.string(), (dir.Path() / "bad").string(), "wrong"), ZipException);
    // A wrong password must not leave garbled output behind under the entry's name.
    EXPECT_FALSE(fs::exists(dir.Path() / "bad" / "s.txt"));

    fs::path junk = dir.Path() / "junk.zip";
    std::ofstream(junk) << "this is not a zip archive";
    EXPECT_THROW(ZipArchive::ExtractToDirectory(junk.string(), (dir.Path() / "j").string()), ZipException);
    // An archive that does not exist raises the same exception type as a damaged one, so a caller
    // needs a single handler.
    EXPECT_THROW(ZipArchive::ExtractToDirectory((dir.Path() / "missing.zip").string(), (dir.Path() / "m").string()),
                 ZipException);

    // A name the file system cannot hold (a part over 255 bytes) is a refused archive, not another kind
    // of exception that ends the game (found by fuzz/zip_extract).
    fs::path longName = dir.Path() / "long.zip";
    // The second part of the name is 300 + 4 = 304 bytes long.
    WriteZip(longName, {{"ok.txt", "x"}, {"dir/" + std::string(300, 'n') + ".txt", "y"}});
    EXPECT_THROW(ZipArchive::ExtractToDirectory(longName.string(), (dir.Path() / "l").string()), ZipException);
}

TEST(GzipTest, RoundTripsAndRefusesWhatIsNotWholeGzip) {
    std::string big;
    // The numbers repeat every 97 lines, so these 157930 bytes compress well, which the size check
    // below relies on.
    for (int i = 0; i < 20000; ++i) big += "word " + std::to_string(i % 97) + "\n";
    for (const std::string& text : {std::string(), std::string("{\"words\":[\"Apple\"]}"), big}) {
        std::string packed = Gzip::Compress(text);
        // A gzip member has at least a 10-byte header and an 8-byte trailer, even for the empty
        // text. The assertion also guards the indexing that follows.
        ASSERT_GE(packed.size(), 18u);  // header and trailer
        // The casts matter where char is signed: there 0x8B would compare as -117.
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1F);
        EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8B);
        EXPECT_EQ(Gzip::Decompress(packed), text);
    }
    EXPECT_LT(Gzip::Compress(big).size(), big.size() / 4);
    // Members one after another read as one text.
    EXPECT_EQ(Gzip::Decompress(Gzip::Compress("ab") + Gzip::Compress("cd")), "abcd");
    std::string packed = Gzip::Compress(big);
    // A stream cut in half must throw, not return the part that could be unpacked.
    EXPECT_THROW(Gzip::Decompress(packed.substr(0, packed.size() / 2)), GzipException);
    EXPECT_THROW(Gzip::Decompress("plain text"), GzipException);
    // The stream is whole here, so the refusal comes from the second argument, a cap on the
    // unpacked size: 157930 bytes against 1000.
    EXPECT_THROW(Gzip::Decompress(packed, 1000), GzipException);
}

}  // namespace
