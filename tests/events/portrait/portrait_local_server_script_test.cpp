// The portrait event of the shipped calendar against the local server, its clock on a portrait week: a
// fresh install past the unlock level wins a box of acorns and opens it; the box pays two chips of the
// week's case, shows them, and the album rises. Every portrait week of the calendar plays a case of the
// word game's collection (the tile activity's cases 16 and 17 hold no portrait a box here could draw).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/LocalServerProcess.h"

namespace lexora::testing::portrait_local_server_script_test {
namespace {

nlohmann::json PortraitState(DriverSession& run) {
    const std::string out = run("portrait state\n");
    nlohmann::json last;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("acorns")) last = j;
    }
    return last;
}

TEST(PortraitLocalServerScriptTest, ABoxOpenedInAPortraitWeekPaysTheChipsItDrawsAndShowsThem) {
    // 2 February 2027: the week B whose window played the tile activity's case 17.
    const std::string clock = "2027-02-02T10:00:00Z";
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40030);
    QuietMiniPassPopUps(data, "2027-02-02T10:00:00");
    QuietWheelPopUps(data, "2027-02-02");
    LocalServerProcess server(dir, clock);
    DriverSession run(data);
    run("clock " + clock + "\nframes 2\nsettle\nframes 400\nsettle\n");
    nlohmann::json state = PortraitState(run);
    ASSERT_EQ(state["open"], true) << state.dump();
    const int playedCase = state["case"];
    EXPECT_NE(playedCase, 16);
    EXPECT_NE(playedCase, 17);
    ASSERT_FALSE(state["portraits"].empty()) << "the week's case lists the collection's portraits: " << state.dump();
    const int chipsBefore = state["chipTotal"];

    // A won portrait level's ten acorns, then the box.
    run("portrait acorns 10\nframes 2\nrandom 7\nportrait box\nwait 3\n");
    state = PortraitState(run);
    EXPECT_EQ(state["acorns"], 0) << state.dump();
    EXPECT_EQ(state["lastDraw"].size(), 2u) << state.dump();
    EXPECT_EQ(state["chipTotal"], chipsBefore + 2) << "the box paid its two chips (a portrait's or excess ones)";
    EXPECT_EQ(state.value("spotted", 0), 2) << "the reveal shows both: " << state.dump();
    int owned = 0;
    for (const auto& p : state["portraits"]) owned += p.value("chips", 0);
    EXPECT_EQ(owned + state["excessChips"].get<int>(), chipsBefore + 2) << "the album rose: " << state.dump();
    EXPECT_GT(owned, 0) << "a first box of a case gives new chips";
}

}  // namespace
}  // namespace lexora::testing::portrait_local_server_script_test
