// The tile prop pages in the running game through the automation driver, against the loopback game
// server and the local store stand-in: in a level without an undo, the undo button opens the pack page
// (a screenshot); closed unbought on a day without an undo advert it offers the advert page, whose
// stand-in advert pays one undo; once that undo is spent, the pack is bought, granted through the reward
// page, reads 98 purchases left, and closing the page lets the level go on (no second advert offer that
// day). And the game killed between the store's payment and the grant: the next start grants the pack
// once and lowers its count once. The play page's shop button lists the week's packs of the packaged
// catalogue, and does nothing while the magnet is armed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/LoopbackGameServer.h"
#include "tile/TileDumpSupport.h"
#include "tile/TileScriptSupport.h"

namespace lexora::testing {
namespace {

const std::string kPage = "UIRoot/PageRoot/UITileGameMain";
const std::string kBoard = kPage + "/Board/Root";
const std::string kHand = kPage + "/Board/Hand/Blocks";
const std::string kButtons = kPage + "/Board/Props/Buttons";
const std::string kPack = "UIRoot/PageRoot/UITilePropPack";
const std::string kPackRow = kPack + "/Panel/Rows/Item/Panel";
const std::string kWatch = "UIRoot/PageRoot/UITileWatchAds";
const std::string kReward = "UIRoot/PageRoot/GameReward";
const std::string kProduct = "com.lexora.tile_undo_3";
const std::string kEntry = kPage + "/Bar/PropShop";
const std::string kShop = "UIRoot/PageRoot/UITilePropShop";
const std::string kShopRows = kShop + "/Panel/Scroll View/Viewport/Content";

// The dumped node at the path: whether it is active, and its text.
struct Node {
    bool found = false, active = false;
    std::string text;
};
Node NodeAt(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    Node n;
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || j.value("path", "") != path) continue;
        n.found = true;
        n.active = j.value("active", false);
        if (j["text"].is_string()) n.text = j["text"];
        return n;
    }
    return n;
}

int ArchiveInt(const std::string& dir, const std::string& key, int fallback) {
    SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<PlayerPrefsData>(Value(key));
    return row ? row->GetInt() : fallback;
}

void SetProp(const std::string& dir, const std::string& key, int count) {
    SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(key).SetInt(count)));
}

std::vector<std::string> Rows(const std::vector<std::string>& rows, const std::string& table) {
    std::vector<std::string> out;
    for (const std::string& row : rows) {
        if (row.find("\"table\":\"" + table + "\"") != std::string::npos) out.push_back(row);
    }
    return out;
}

// A free tile of the board, nullptr when none.
const DumpedTile* FreeTile(const std::vector<DumpedTile>& board) {
    for (const DumpedTile& t : board) {
        if (!t.covered) return &t;
    }
    return nullptr;
}

// Whether the node at the path exists and is active (a dump of a missing node fails).
bool Shown(engine::ScriptDriver& driver, std::ostringstream& out, const std::string& path) {
    out.str("");
    return driver.Execute("dump " + path, 1) && NodeAt(out.str(), path).active;
}

std::string At(const DumpedTile& t) { return std::to_string(t.x) + " " + std::to_string(t.y); }

class PropShopScriptTest : public ::testing::Test {
protected:
    PropShopScriptTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(Ms(2027, 1, 25, 10));
        MakePlayer(data, 100, 5, false);
        SetProp(data, "tileundopropcount", 0);
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

TEST_F(PropShopScriptTest, TheUndoPackIsOfferedBoughtAndPaidByAnAdvertWhileTheLevelGoesOn) {
    LogCapture log;
    const std::string shot = (dir.Path() / "prop-pack.png").string();
    Node packShown, offerShown, rewardAfterBuy, remainingAfterBuy, undoAfterAdvert, undoAfterBuy;
    bool offeredAfterBuy = true, packOpenAfterClose = true;
    size_t handBefore = 0, handAfter = 0;
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kTileStart + "tile enter\nframes 60\n");
        // Two tiles into the hand, so that an undo has something to take back.
        for (int i = 0; i < 2; ++i) {
            const std::vector<DumpedTile> board = Tiles(Line(driver, out, "dump " + kBoard), kBoard);
            const DumpedTile* pick = FreeTile(board);
            ASSERT_NE(pick, nullptr);
            Line(driver, out, "tap " + At(*pick));
            Line(driver, out, "frames 50");
        }
        // No undo: the pack page.
        Line(driver, out, "press " + kButtons + "/Undo");
        Line(driver, out, "frames 40");
        packShown = NodeAt(Line(driver, out, "dump " + kPack), kPackRow + "/RemindText");
        Line(driver, out, "screenshot " + shot);
        // Closed unbought: the advert offer, whose advert pays one undo.
        Line(driver, out, "press " + kPack + "/Panel/Close");
        Line(driver, out, "frames 40");
        offerShown = NodeAt(Line(driver, out, "dump " + kWatch), kWatch);
        Line(driver, out, "press " + kWatch + "/Panel/WatchBtn");
        Line(driver, out, "frames 240");
        Line(driver, out, "press " + kReward + "/Panel/ClaimButton");
        Line(driver, out, "frames 90");
        Line(driver, out, "press " + kWatch + "/Panel/Close");
        Line(driver, out, "frames 40");
        undoAfterAdvert = NodeAt(Line(driver, out, "dump " + kButtons), kButtons + "/Undo/Badge/Count");
        // The undo spent on the hand, then the pack bought.
        Line(driver, out, "press " + kButtons + "/Undo");
        Line(driver, out, "frames 60");
        Line(driver, out, "press " + kButtons + "/Undo");
        Line(driver, out, "frames 40");
        Line(driver, out, "press " + kPackRow);
        Line(driver, out, "frames 60");
        rewardAfterBuy = NodeAt(Line(driver, out, "dump " + kReward), kReward);
        remainingAfterBuy = NodeAt(Line(driver, out, "dump " + kPack), kPackRow + "/RemindText");
        Line(driver, out, "press " + kReward + "/Panel/ClaimButton");
        Line(driver, out, "frames 90");
        Line(driver, out, "press " + kPack + "/Panel/Close");
        Line(driver, out, "frames 40");
        offeredAfterBuy = Shown(driver, out, kWatch);
        packOpenAfterClose = Shown(driver, out, kPack);
        undoAfterBuy = NodeAt(Line(driver, out, "dump " + kButtons), kButtons + "/Undo/Badge/Count");
        // The level goes on: a free tile goes into the hand.
        handBefore = Tiles(Line(driver, out, "dump " + kHand), kHand).size();
        const std::vector<DumpedTile> board = Tiles(Line(driver, out, "dump " + kBoard), kBoard);
        const DumpedTile* pick = FreeTile(board);
        ASSERT_NE(pick, nullptr);
        Line(driver, out, "tap " + At(*pick));
        Line(driver, out, "frames 50");
        handAfter = Tiles(Line(driver, out, "dump " + kHand), kHand).size();
    });
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-prop-pack.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_TRUE(packShown.active);
    EXPECT_EQ(packShown.text, "Remaining purchases: 99");
    EXPECT_TRUE(offerShown.active) << "closed unbought on a day without an undo advert";
    EXPECT_EQ(undoAfterAdvert.text, "1") << "the advert paid one undo";
    EXPECT_TRUE(rewardAfterBuy.active) << "the pack is granted through the reward page";
    EXPECT_EQ(remainingAfterBuy.text, "Remaining purchases: 98");
    EXPECT_FALSE(offeredAfterBuy) << "the undo advert was watched today";
    EXPECT_FALSE(packOpenAfterClose);
    EXPECT_EQ(undoAfterBuy.text, "3");
    EXPECT_EQ(handAfter, handBefore + 1);
    EXPECT_EQ(ArchiveInt(data, "tileundopropcount", -1), 3);
    EXPECT_EQ(ArchiveInt(data, kProduct, -1), 98);
    const std::vector<std::string> rewards = Rows(played.rows, "Tile_GetReward");
    int shopRows = 0, advertRows = 0;
    for (const std::string& row : rewards) {
        shopRows += row.find("TileShop_" + kProduct) != std::string::npos;
        advertRows += row.find("TileAdHint") != std::string::npos;
    }
    EXPECT_EQ(shopRows, 1);
    EXPECT_EQ(advertRows, 1);
}

TEST_F(PropShopScriptTest, TheShopButtonListsTheWeeksPacksExceptWhileTheMagnetIsArmed) {
    SetProp(data, "tilemagnetitepropcount", 1);
    LogCapture log;
    bool shopWhileArmed = true, shopShown = false;
    std::string rows, discount, noDiscount;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kTileStart + "tile enter\nframes 60\n");
        // While the magnet is armed the button does nothing.
        Line(driver, out, "press " + kButtons + "/Magnet");
        Line(driver, out, "frames 5");
        Line(driver, out, "press " + kEntry);
        Line(driver, out, "frames 40");
        shopWhileArmed = Shown(driver, out, kShop);
        Line(driver, out, "press " + kButtons + "/Magnet");
        Line(driver, out, "frames 5");
        Line(driver, out, "press " + kEntry);
        Line(driver, out, "frames 40");
        shopShown = Shown(driver, out, kShop);
        const std::string dump = Line(driver, out, "dump \"" + kShopRows + "\"");
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += NodeAt(dump, kShopRows + "/Item" + std::to_string(i)).active;
        rows = std::to_string(n);
        // The packaged catalogue: the third row's original price 30.9 shows 30%, the second has none.
        discount = NodeAt(dump, kShopRows + "/Item3/Panel/Discount/Vigour2").text;
        noDiscount = NodeAt(dump, kShopRows + "/Item2/Panel/Discount").active ? "shown" : "hidden";
    });
    EXPECT_FALSE(shopWhileArmed);
    EXPECT_TRUE(shopShown);
    EXPECT_EQ(rows, "4");
    EXPECT_EQ(discount, "30%");
    EXPECT_EQ(noDiscount, "hidden");
}

TEST_F(PropShopScriptTest, AKillBetweenThePaymentAndTheGrantGrantsThePackOnceAtTheNextStart) {
    {
        ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
        ASSERT_GT(game.pid, 0);
        Ask(game, kTileStart + "tile enter\nframes 60\npress " + kButtons + "/Undo\nframes 40\n");
        // The store takes the payment inside the tap; the grant waits for the next frame.
        Ask(game, "press " + kPackRow + "\n");
        Kill(game);
    }
    EXPECT_EQ(ArchiveInt(data, "tileundopropcount", -1), 0) << "killed before the grant";
    EXPECT_EQ(ArchiveInt(data, kProduct, -1), -1) << "no purchase counted yet";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        LogCapture log;
        Play(data, kTileStart + "frames 120\n", log);
        EXPECT_EQ(ArchiveInt(data, "tileundopropcount", -1), 3) << "granted once";
        EXPECT_EQ(ArchiveInt(data, kProduct, -1), 98) << "counted once";
    }
}

}  // namespace
}  // namespace lexora::testing
