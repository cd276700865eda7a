// A block level played through the automation driver on the packaged content: the erase level (row 3)
// starts on its starting board in its mode, taps place its five pieces, the score shows, pausing saves
// the game, and erasing the 40th cell ends the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kPage = "UIRoot/PageRoot/UIBlockGamePage";

// Taps offered piece `slot`, then the board cell for its top-left corner.
std::string Place(int slot, int x, int y) {
    return "press " + kPage + "/Pieces/Piece" + std::to_string(slot) + "\npress " + kPage + "/Board/Cell_" + std::to_string(x) + "_" +
           std::to_string(y) + "\nframes 5\nblock state\n";
}

TEST(BlockScriptTest, AnEraseLevelIsPlayedByTapsSavedOnPauseAndWonAtItsTarget) {
    TempDir dir;
    const std::string shot = (dir.Path() / "block.png").string();
    const std::string script = "frames 400\nblock start 3\nframes 60\nblock state\n" +
                               Place(2, 0, 5) +  // the square: rows 5 and 6
                               Place(0, 0, 0) + Place(1, 5, 0) +  // the two S pieces, off the lines
                               "pause\nprefs\nresume\n" +
                               Place(0, 0, 7) +  // the bar of three: row 7
                               "screenshot " + shot + "\n" + Place(1, 0, 3) +  // the 3 by 2 block: rows 3 and 4
                               "dump " + kPage + "/Status\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", "-"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> states;
    nlohmann::json prefs, status;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("gameStart")) {
            states.push_back(j);
        } else if (j.contains("path")) {
            status = j;
        } else if (j.contains("ArchiveKey_Journey")) {
            prefs = j;
        }
    }
    ASSERT_EQ(states.size(), 6u) << r.out;
    EXPECT_EQ(states[0]["mode"], "Journey_EraseCellsCount");
    EXPECT_EQ(states[0]["level"], 3);
    EXPECT_EQ(states[0]["pieces"], nlohmann::json::parse("[120, 121, 70]"));
    // The square erased two rows: 4 cells and the two-line bonus.
    EXPECT_EQ(states[1]["score"], 24);
    EXPECT_EQ(states[3]["round"], 2);
    EXPECT_EQ(states[3]["pieces"], nlohmann::json::parse("[30, 80, null]"));
    const std::string saved = prefs.value("ArchiveKey_Journey", "");
    EXPECT_NE(saved.find("|True|3|16,0,0|"), std::string::npos) << saved;
    EXPECT_EQ(states[4]["score"], 55);
    EXPECT_FALSE(states[5]["gameStart"]);
    EXPECT_EQ(states[5]["score"], 121);
    EXPECT_EQ(status.value("text", ""), "Level complete!");
    EXPECT_NE(r.err.find("Block game over: Journey_EraseCellsCount won with 121 points"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace lexora::testing
