// The shipped mahjong week: the rotation takes mode 2 in turn with mode 0, the automatic finish is on,
// and the level table (written by the content tool) has 30 levels whose first plays the hand-laid board
// its rules guide points at, with the layouts' own faces; the other levels deal 6 to 10 kinds or keep
// their layouts' even faces.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/helpers/CommonMethod.h"
#include "data/records/Value.h"
#include "data/sqlite/SQLite3Operate.h"
#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora::testing {
namespace {

std::string Column(SQLite3Operate& db, const std::string& column, const std::string& table, int id) {
    auto v = db.SelectSingleObject(column, table, "Id", Value(id));
    return v ? ValueText(*v) : std::string("(none)");
}

TEST(MahjongContentTest, TheShippedWeekTableAndFirstBoard) {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    ASSERT_TRUE(db.IsOpen());
    // Every built play mode takes its week in turn; the driver tests' weeks 160 and 161 (weeks 159 and 160
    // after the base date) stay the mahjong and the triple week.
    const std::string rotation = Column(db, "Value", "ConstantConfig", 21);
    const std::vector<int> modes = CommonMethod::TryParseListInt(rotation, '&');
    EXPECT_EQ(std::set<int>(modes.begin(), modes.end()), (std::set<int>{0, 2, 3, 4, 5, 6, 7})) << rotation;
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes[159 % modes.size()], 2);
    EXPECT_EQ(modes[160 % modes.size()], 0);
    EXPECT_EQ(Column(db, "Value", "ConstantConfig", 19), "1");
    ASSERT_TRUE(db.TableExists("Tile_LevelConfig_Majiang"));
    EXPECT_EQ(Column(db, "Chessboard", "Tile_LevelConfig_Majiang", 1), "2001");
    EXPECT_EQ(Column(db, "IconNumber", "Tile_LevelConfig_Majiang", 1), "0");
    std::map<int, int> icons;
    for (int id = 1; id <= 30; ++id) {
        const std::string icon = Column(db, "IconNumber", "Tile_LevelConfig_Majiang", id);
        ASSERT_NE(icon, "(none)") << id;
        const int n = std::stoi(icon);
        EXPECT_TRUE(n == 0 || (n >= 6 && n <= 10)) << id << ": " << n;
        ++icons[n];
        EXPECT_EQ(Column(db, "ReDealCardNew", "Tile_LevelConfig_Majiang", id), "1");
    }
    EXPECT_EQ(Column(db, "Id", "Tile_LevelConfig_Majiang", 31), "(none)");
    EXPECT_GT(icons[0], 1);
    EXPECT_GT(icons[10], 0);
    // The first board: tiles 0, 1, 10, 11, 5 and 4 (the rules guide's), its faces in pairs.
    std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/TileGameLevelData/2001.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto layout = ParseDataAsset(text.str(), &why);
    ASSERT_TRUE(layout) << why;
    EXPECT_GE(layout->blocks.size(), 12u);
    std::map<int, int> kinds;
    for (const DataBlock& b : layout->blocks) ++kinds[b.card];
    for (const auto& [kind, count] : kinds) EXPECT_EQ(count % 2, 0) << kind;
    // The guide's pairs are pairs.
    EXPECT_EQ(layout->blocks[0].card, layout->blocks[1].card);
    EXPECT_EQ(layout->blocks[10].card, layout->blocks[11].card);
    EXPECT_EQ(layout->blocks[5].card, layout->blocks[4].card);
}

}  // namespace
}  // namespace lexora::testing
