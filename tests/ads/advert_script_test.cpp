// Adverts played through the automation driver: a returning player past the resume interstitial's
// level comes back to the app after the first wait, and the stand-in library's advert stands on screen
// for two seconds, then closes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

// The "active" flag of the advert panel at each dump of the script (absent: the panel was never made).
std::vector<std::string> PanelStates(const TempDir& dir, const std::string& script) {
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> states;
    std::istringstream lines(r.out);
    bool inDump = false;
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        std::string path = j["path"].get<std::string>();
        if (path == "UIRoot") {
            if (inDump) states.push_back("absent");
            inDump = true;
        }
        if (path == "AdvertPanel") {
            states.push_back(j["active"].get<bool>() ? "shown" : "hidden");
            inDump = false;
        }
    }
    if (inDump) states.push_back("absent");
    return states;
}

TEST(AdvertScriptTest, TheResumeInterstitialStandsOnScreenForTwoSeconds) {
    TempDir dir;
    PanelStates(dir, "frames 400\nquit\n");
    {
        SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.IsOpen());
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40030"));
    }
    // The library starts 10 s after start-up (no attribution data); the first wait of the resume trigger
    // is 60 s from the home page.
    auto states = PanelStates(dir,
                              "frames 400\nwait 20\npause\nwait 5\nresume\nframes 5\ndump\n"
                              "wait 60\npause\nwait 5\nresume\nframes 5\ndump\nwait 3\ndump\nquit\n");
    std::vector<std::string> expected = {"absent", "shown", "hidden"};
    EXPECT_EQ(states, expected);
}

}  // namespace
}  // namespace lexora::testing
