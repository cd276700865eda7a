// The 3D tile levels' loading: position codes, the editor side's list form, the checks a level text
// passes before anything is built, the packaged levels, and the downloaded pack that wins over them,
// refused whole when anything in it is unsafe or broken, and kept in place by a kill while unpacking.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/core/Registrations.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "engine/Md5.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "support/ZipWriter.h"
#include "tile/modes/tile3d/Tile3dLevelData.h"
#include "tile/modes/tile3d/Tile3dResLoader.h"

namespace lexora::testing {
namespace {

namespace fs = std::filesystem;
using namespace tile3d;

// Each axis takes ten bits, x highest and z lowest, and a field value v decodes to v / 10 - 10.
// The full field 1023 therefore gives 92.3, the top of the range.
TEST(Tile3dLevelDataTest, PositionCodesDecodeTheirThreeTenBitFields) {
    const auto near = [](engine::Vec3 a, engine::Vec3 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f; };
    EXPECT_TRUE(near(DecodePosition(0), {-10, -10, -10}));
    EXPECT_TRUE(near(DecodePosition(1073741823), {92.3f, 92.3f, 92.3f}));
    // 120719455 is (115 << 20) | (130 << 10) | 95, so x = 11.5 - 10 = 1.5, y = 13 - 10 = 3 and z =
    // 9.5 - 10 = -0.5.
    EXPECT_TRUE(near(DecodePosition(120719455), {1.5f, 3.0f, -0.5f}));
    EXPECT_EQ(EncodePosition({1.5f, 3.0f, -0.5f}), 120719455);
    EXPECT_EQ(EncodePosition({-50, 200, -10}), (0 << 20) | (1023 << 10) | 0) << "each axis is clamped to the code's range";
}

TEST(Tile3dLevelDataTest, TheListFormKeepsOnlyEntriesWithAnIdAndACountOfOneOrMore) {
    // Three of the four entries drop out: b for its zero count, the next for its empty id, and c
    // because x is not a number.
    EXPECT_EQ(Tile3dLevelAsset::Parse("a,3|b,0|,2|c,x"), (std::vector<CardGroup>{{"a", 3}}));
    EXPECT_TRUE(Tile3dLevelAsset::Parse("").empty());
    // The third field of c,1,9 is ignored and does not spoil the entry.
    EXPECT_EQ(Tile3dLevelAsset::Parse("a|b,2|c,1,9"), (std::vector<CardGroup>{{"b", 2}, {"c", 1}})) << "an entry without a count is skipped";
}

TEST(Tile3dLevelDataTest, ALevelTextIsCheckedBeforeAnythingIsBuiltFromIt) {
    // Stands in for the tile template lookup, so the parser can be tested without assets; ghost is
    // the one id it turns down.
    const auto known = [](const std::string& id) { return id != "ghost"; };
    const std::string ok = R"({"cardsLayout":[{"id":"apple","posInfos":[0,1073741823,120719455]}],"goalCards":[{"id":"apple","count":3}]})";
    std::string why;
    auto level = ParseLevel(ok, known, &why);
    ASSERT_TRUE(level) << why;
    EXPECT_EQ(level->TileCount(), 3);
    std::string many = R"({"cardsLayout":[{"id":"apple","posInfos":[)";
    // The loop includes kMaxLevelTiles itself, so it writes one code more than the limit: 601 for
    // a limit of 600. Every code is a valid 1, which leaves the number of tiles as the only reason
    // to refuse.
    for (int i = 0; i <= kMaxLevelTiles; ++i) many += (i ? ",1" : "1");
    many += R"(]}],"goalCards":[]})";
    const struct {
        std::string text, reason;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"goalCards":[]})", "\"cardsLayout\" is not a list"},
        {R"({"cardsLayout":[{"id":"apple","posInfos":[-1]}],"goalCards":[]})", "outside 30 bits"},
        {R"({"cardsLayout":[{"id":"apple","posInfos":[1073741824]}],"goalCards":[]})", "outside 30 bits"},
        {R"({"cardsLayout":[{"id":"apple","posInfos":[1.5]}],"goalCards":[]})", "is not an integer"},
        {R"({"cardsLayout":[{"id":"../apple","posInfos":[1]}],"goalCards":[]})", "is not a plain id"},
        {R"({"cardsLayout":[{"id":"ghost","posInfos":[1]}],"goalCards":[]})", "has no tile template"},
        {R"({"cardsLayout":[],"goalCards":[]})", "holds no tile"},
        {R"({"cardsLayout":[{"id":"apple","posInfos":[1]}],"goalCards":[{"id":"apple","count":0}]})", "asks for 0 tiles"},
        {R"({"cardsLayout":[{"id":"apple","posInfos":[1]}],"goalCards":[{"id":"apple","count":1},{"id":"apple","count":2}]})", "comes twice"},
        {many, "more than 600 tiles"},
        {std::string(kMaxLevelBytes + 1, ' '), "longer than"},
    };
    // The last case is all spaces, which is not JSON either. That it must be refused for its
    // length shows the size check comes before the parse.
    for (const auto& c : cases) {
        // Cleared for each case, or a reason left by the case before could satisfy the search
        // below.
        why.clear();
        EXPECT_FALSE(ParseLevel(c.text, known, &why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// The first level breaks two rules at once, and both must be reported in one call: one pear is no
// triple, and the goal wants 4 apples where 3 are laid. Its first card has three tiles, so the
// guide board's own rule adds no third problem.
TEST(Tile3dLevelDataTest, TheAuthoringRulesAskForTriplesGoalsThatCanBeMetAndAGuideBoardOfThree) {
    Tile3dLevelData level;
    for (int i = 0; i < 3; ++i) level.AddItem("apple", i);
    level.AddItem("pear", 9);
    level.AddGoalCard({"apple", 4});
    const std::vector<std::string> problems = CheckLevelRules(level, kRulesGuideBoard);
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("pear has 1 tiles"), std::string::npos);
    EXPECT_NE(problems[1].find("asks for 4 tiles of 3"), std::string::npos);
    // The rules guide moves the first tile and the next two of its card.
    Tile3dLevelData guide;
    // The pear group comes first but gets no tiles. Zero tiles pass the triple rule, so an
    // ordinary board accepts this level and the guide board alone objects.
    guide.AddItem(CardLayout("pear"));
    for (int i = 0; i < 3; ++i) guide.AddItem("apple", i);
    guide.AddGoalCard({"apple", 3});
    EXPECT_TRUE(CheckLevelRules(guide, 20002).empty());
    EXPECT_EQ(CheckLevelRules(guide, kRulesGuideBoard).size(), 1u) << "the guide needs three of its first tile's card first";
}

// Runs the pack installer and the loader against a real data folder. Zip writes and records an
// archive, InstallPack unpacks it, and FirstCard tells by the card id which source served a board.
class Tile3dPackTest : public EngineTest {
protected:
    Tile3dPackTest() {
        // Has to be set before Restart, so that the restarted engine finds the packaged levels in
        // the build's assets.
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        // The loader on its own: no feature wired, a data manager over no feature's tables.
        Registrations::ResetAll();
        DataManager::Instance()->Init();
        ResourcesManager::Instance()->Init(10);
    }
    // The smallest level that meets the authoring rules: three tiles of one card and a goal of
    // three. The card's id serves as the mark of the pack it came from.
    static std::string Level(const std::string& card) {
        return R"({"cardsLayout":[{"id":")" + card + R"(","posInfos":[1,2,3]}],"goalCards":[{"id":")" + card + R"(","count":3}]})";
    }
    // Writes the archive where downloads go and records its name, without installing it. The
    // record matters because LoadMap passes over an installed pack when no download is recorded.
    std::string Zip(const std::string& name, const std::vector<ZipItem>& items) {
        const fs::path folder = fs::path(engine::Application::PersistentDataPath()) / TileGame3DLevelMapLoadUtility::DOWNLOAD_TO_PATH;
        fs::create_directories(folder);
        WriteZip(folder / name, items);
        NetResources::SetLocalResourceName(ResourceID::TileGame3DLevelMap, name);
        return (folder / name).string();
    }
    // Gives an empty string both when the board cannot be loaded and when it has no cards.
    static std::string FirstCard(int board) {
        auto level = Tile3dResLoader::LoadMap(board);
        return level && !level->cardsLayout.empty() ? level->cardsLayout.front().id : "";
    }
};

TEST_F(Tile3dPackTest, AZippedPackWinsAndThePackagedTextServesTheLevelsItLacks) {
    // Read before any pack is installed, as the value to return to once the record is cleared.
    const std::string packaged = FirstCard(20002);
    ASSERT_FALSE(packaged.empty()) << "the build ships board 20002";
    EXPECT_EQ(FirstCard(99999), "") << "in neither";
    ASSERT_TRUE(TileGame3DLevelMapLoadUtility::InstallPack(Zip("pack-1.zip", {{"20002.json", Level("mint")}, {"30001.json", Level("grape")}})));
    EXPECT_EQ(FirstCard(20002), "mint");
    EXPECT_EQ(FirstCard(30001), "grape");
    EXPECT_FALSE(FirstCard(20003).empty()) << "not in the pack: the packaged level";
    // Without a recorded download the pack is not looked at.
    NetResources::SetLocalResourceName(ResourceID::TileGame3DLevelMap, "");
    EXPECT_EQ(FirstCard(20002), packaged);
}

// Every bad archive starts with a valid grape version of board 20002. If one were installed in
// part, that board would change from mint to grape.
TEST_F(Tile3dPackTest, APackWithAnythingUnsafeOrBrokenIsRefusedWholeAndNothingLeavesItsFolder) {
    ASSERT_TRUE(TileGame3DLevelMapLoadUtility::InstallPack(Zip("good.zip", {{"20002.json", Level("mint")}})));
    const struct {
        const char* name;
        std::vector<ZipItem> items;
        const char* reason;
    } cases[] = {
        {"dotdot", {{"20002.json", Level("grape")}, {"../evil.json", Level("grape")}}, "the archive is refused"},
        {"absolute", {{"20002.json", Level("grape")}, {"/tmp/evil.json", Level("grape")}}, "the archive is refused"},
        {"symlink", {{"20002.json", Level("grape")}, {"20005.json", "/etc/passwd", true}}, "the archive is refused"},
        {"broken level", {{"20002.json", Level("grape")}, {"20003.json", "{\"cardsLayout\": [}"}}, "level 20003"},
        {"unknown card", {{"20002.json", Level("grape")}, {"20003.json", Level("ghost")}}, "has no tile template"},
        {"other file", {{"20002.json", Level("grape")}, {"readme.txt", "hi"}}, "is not a level"},
        {"folder", {{"20002.json", Level("grape")}, {"sub/20003.json", Level("grape")}}, "is not a level"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that an earlier case's messages cannot satisfy these
        // checks.
        LogCapture log;
        EXPECT_FALSE(TileGame3DLevelMapLoadUtility::InstallPack(Zip(std::string(c.name) + ".zip", c.items))) << c.name;
        EXPECT_TRUE(log.Contains("The downloaded 3D tile levels are refused")) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name << ": " << ::testing::PrintToString(log.Of(engine::LogType::Error));
        // Zip has already recorded the refused archive's name by now, so the good pack has to be
        // served although the record names another file.
        EXPECT_EQ(FirstCard(20002), "mint") << c.name << ": the pack in use stays";
        // An entry that climbs out with ../ lands in a different place depending on the folder it
        // is unpacked from, so two parent folders are searched.
        EXPECT_FALSE(fs::exists(fs::path(engine::Application::PersistentDataPath()) / "evil.json")) << c.name;
        EXPECT_FALSE(fs::exists(fs::path(engine::Application::PersistentDataPath()) / "Tile3DLevels" / "evil.json")) << c.name;
        EXPECT_FALSE(fs::exists("/tmp/evil.json")) << c.name;
    }
    // A pack whose digest is not the published one is refused before it is opened.
    const std::string zip = Zip("digest.zip", {{"20002.json", Level("grape")}});
    const std::string right = engine::Sha256::HexOfFile(zip).value_or("");
    LogCapture log;
    EXPECT_FALSE(TileGame3DLevelMapLoadUtility::InstallPack(zip, std::string(64, '0')));
    EXPECT_TRUE(log.Contains("the pack's digest is not the published one"));
    EXPECT_EQ(FirstCard(20002), "mint");
    // The same archive goes in with its own digest, which shows that the digest alone caused the
    // refusal above.
    EXPECT_TRUE(TileGame3DLevelMapLoadUtility::InstallPack(zip, right));
    EXPECT_EQ(FirstCard(20002), "grape");
}

TEST_F(Tile3dPackTest, KillingTheGameDuringAnUnpackLeavesThePreviousPackInUse) {
    ASSERT_TRUE(TileGame3DLevelMapLoadUtility::InstallPack(Zip("old.zip", {{"20002.json", Level("mint")}})));
    const std::string zip = Zip("new.zip", {{"20002.json", Level("grape")}, {"20003.json", Level("grape")}});
    // The hook is set inside the forked child, so the parent's copy stays unset and its own
    // install further down runs to the end.
    ChildWriter child = ForkWriter([&](int fd) {
        TileGame3DLevelMapLoadUtility::installStep = [fd](const std::string& step) {
            // Unpacked and checked, never swapped: the kill comes first.
            if (step == "unpacked") {
                (void)!write(fd, "u", 1);
                // pause returns after a handled signal, so the loop holds the child at this step
                // until it is killed.
                for (;;) pause();
            }
        };
        TileGame3DLevelMapLoadUtility::InstallPack(zip);
    });
    ASSERT_GT(child.pid, 0);
    pollfd p{child.readFd, POLLIN, 0};
    // Waits at most 60 seconds, so a child that does not reach the step fails the test instead of
    // blocking it in read.
    ASSERT_EQ(poll(&p, 1, 60000), 1);
    char c = 0;
    // poll also returns when the pipe is closed. Reading exactly one byte tells a child that
    // reached the step from one that ended early.
    ASSERT_EQ(read(child.readFd, &c, 1), 1);
    // SIGKILL cannot be caught, so no destructor or cleanup code of the child runs, as in a real
    // kill.
    kill(child.pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer touches the folder when the
    // parent reads it.
    waitpid(child.pid, &status, 0);
    close(child.readFd);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FirstCard(20002), "mint") << "the previous pack stays in use";
    // The next install of the recorded download starts afresh from the leftovers.
    EXPECT_TRUE(TileGame3DLevelMapLoadUtility::InstallPack(zip));
    EXPECT_EQ(FirstCard(20002), "grape");
    EXPECT_EQ(FirstCard(20003), "grape");
}

// The fallback drops the last two characters of the name: apple_M becomes apple, and ab becomes
// the empty name.
TEST_F(Tile3dPackTest, EveryPackagedCardHasItsIconAndANameWithASuffixFallsBackToItsStem) {
    for (const char* card : {"apple", "pear", "plum", "lemon", "grape", "mint"}) {
        EXPECT_EQ(Tile3dResLoader::SpritePath(card), std::string(Tile3dResLoader::kIconFolder) + card) << card;
        EXPECT_EQ(Tile3dResLoader::SpritePath(std::string(card) + "_M"), std::string(Tile3dResLoader::kIconFolder) + card) << card;
    }
    EXPECT_EQ(Tile3dResLoader::SpritePath("ghost"), "") << "no icon under either name";
    // The result must be empty and not the bare icon folder, which is what joining the folder and
    // an empty name would give.
    EXPECT_EQ(Tile3dResLoader::SpritePath("ab"), "") << "falls back to the empty name, which names no icon";
}

}  // namespace
}  // namespace lexora::testing
