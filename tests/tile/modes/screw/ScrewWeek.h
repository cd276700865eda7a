// A screw week of the tile activity on the loopback game server, and a player who joined it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/MinigameWeek.h"
#include "support/Process.h"
#include "tile/TileGameManager.h"

namespace lexora::testing::screwweek {

inline std::vector<std::string> GameArgs(const std::string& dir) { return {"--headless", "--verbose", "--data-dir", dir, "--script", "-"}; }

using minigame::Ms;

// The configuration databases the game server publishes with every week a screw week (constant 21),
// changed by the statement.
inline void PublishScrewWeek(LoopbackGameServer& server, const std::string& folder, SqlText change = "") {
    minigame::PublishWeek(server, folder, 7, "screw", change);
}

// A player past the tile activity's unlock level with 5 hearts, who joined the week (id 160 of Monday
// 2027-01-18), at the week's level given, with the screw tutorials seen or not.
inline void MakePlayer(const std::string& dir, int level = 1, bool tutorialsSeen = false) {
    minigame::MakePlayer(dir, "screw", tutorialsSeen ? std::vector<std::string>{"ScrewGuideRules", "ScrewGuideProps"} : std::vector<std::string>{});
    minigame::SetLevel(dir, level);
}

using minigame::kStart;

// A driver tap on the screen point (720 x 1280, y down) of a world point of the screw scene.
inline std::string TapWorld(float x, float y) {
    return "tap " + std::to_string(static_cast<int>(360 + x * 80)) + " " + std::to_string(static_cast<int>(640 - y * 80)) + "\n";
}

}  // namespace lexora::testing::screwweek
