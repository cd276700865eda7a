// The heart counters as a player meets them, through the automation driver against the loopback game
// server: the start page's counter shows the five hearts as full, and so does the play page's; leaving a
// level spends a heart, which the start page shows with the add mark and the time to the next one; 31
// minutes later, with the start page open all along, the heart is back and the counter full again. And
// the counter's tap: the toast while full, the refill page while a heart is missing.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/driver/ScriptDriver.h"
#include "support/DriverSession.h"
#include "support/LoopbackGameServer.h"
#include "tile/TileScriptSupport.h"
#include "ui/framework/messages/Toast.h"

namespace lexora::testing::hearts_script_test {
namespace {

const std::string kStartPage = "UIRoot/PageRoot/UITileGameStart";
const std::string kHeart = kStartPage + "/Panel/Heart";
const std::string kPlayPage = "UIRoot/PageRoot/UITileGameMain";
const std::string kGameHeart = kPlayPage + "/Heart";

// The text of the node at path in a dump; "?" when the dump has no such node.
std::string TextAt(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) {
            return j["text"].is_string() ? j["text"].get<std::string>() : "";
        }
    }
    return "?";
}

// Minutes and seconds of a "mm:ss" countdown text; -1 when it is not one.
int SecondsOf(const std::string& text) {
    int m = 0, s = 0;
    char colon = 0;
    std::istringstream in(text);
    if (!(in >> m >> colon >> s) || colon != ':') return -1;
    return m * 60 + s;
}

TEST(HeartsScriptTest, ASpentHeartComesBackAfterHalfAnHourOnTheStartPage) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 25, 10));
    MakePlayer(data, 1500, 5, false);
    engine::ScriptDriver::AddCommand("toast", [](const std::vector<std::string>&) -> std::string {
        const auto& showing = Toast::Instance()->Showing();
        std::cout << "{\"toast\":" << nlohmann::json(showing ? showing->message : "").dump() << "}" << std::endl;
        return "";
    });
    const std::string entrance = "UIRoot/PageRoot/UIHomePage/Panel/Right/Tile/UITileGameEntrance";
    LogCapture log;
    std::string full, playFull, spent, early, back;
    std::ostringstream printed;
    std::streambuf* kept = std::cout.rdbuf(printed.rdbuf());
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kTileStart + "press " + entrance + "\nframes 90\n");
        full = Line(driver, out, "dump " + kHeart);
        // Full: a tap only explains.
        RunAll(driver, "press " + kHeart + "\nframes 2\ntoast\n");
        RunAll(driver, "frames 200\npress " + kStartPage + "/Panel/Bottom/StartButton\nframes 60\n");
        playFull = Line(driver, out, "dump " + kGameHeart);
        // Leaving the level spends its heart and goes back to the map.
        RunAll(driver, "press " + kPlayPage + "/Top/Back\nframes 60\ntileresult left\nframes 120\n");
        spent = Line(driver, out, "dump " + kHeart);
        RunAll(driver, "wait 1200\n");
        early = Line(driver, out, "dump " + kHeart);
        RunAll(driver, "wait 660\n");
        back = Line(driver, out, "dump " + kHeart);
        // Missing a heart again, the tap opens the refill page.
        RunAll(driver, "frames 200\npress " + kStartPage + "/Panel/Bottom/StartButton\nframes 60\n"
                       "press " + kPlayPage + "/Top/Back\nframes 60\ntileresult left\nframes 120\n"
                       "press " + kHeart + "\nframes 30\n");
        EXPECT_TRUE(Active(Line(driver, out, "dump UIRoot/PageRoot/UITileStamina"), "UIRoot/PageRoot/UITileStamina"));
    });
    std::cout.rdbuf(kept);
    ASSERT_TRUE(Active(full, kHeart)) << full;
    EXPECT_EQ(TextAt(full, kHeart + "/Icon/Count"), "5");
    EXPECT_EQ(TextAt(full, kHeart + "/Time"), "Full");
    EXPECT_FALSE(Active(full, kHeart + "/Add")) << "no add mark while full";
    EXPECT_NE(printed.str().find("{\"toast\":\"Your lives are full.\"}"), std::string::npos) << printed.str();
    ASSERT_TRUE(Active(playFull, kGameHeart)) << playFull;
    EXPECT_EQ(TextAt(playFull, kGameHeart + "/Icon/Num"), "5");
    EXPECT_EQ(TextAt(playFull, kGameHeart + "/Time"), "Full");

    EXPECT_EQ(TextAt(spent, kHeart + "/Icon/Count"), "4") << spent;
    EXPECT_TRUE(Active(spent, kHeart + "/Add"));
    const int left = SecondsOf(TextAt(spent, kHeart + "/Time"));
    EXPECT_GT(left, 29 * 60) << spent;
    EXPECT_LE(left, 30 * 60);
    // Twenty minutes on, the heart is still to come.
    EXPECT_EQ(TextAt(early, kHeart + "/Icon/Count"), "4") << early;
    EXPECT_GT(SecondsOf(TextAt(early, kHeart + "/Time")), 0) << early;
    // Thirty-one minutes after the spend it is back.
    EXPECT_EQ(TextAt(back, kHeart + "/Icon/Count"), "5") << back;
    EXPECT_EQ(TextAt(back, kHeart + "/Time"), "Full");
    EXPECT_FALSE(Active(back, kHeart + "/Add"));
    EXPECT_EQ(played.hearts, 4) << "the second leave spent one of the five";
    EXPECT_EQ(played.err.find("script line"), std::string::npos) << played.err;
}

}  // namespace
}  // namespace lexora::testing::hearts_script_test
