// A 3D tile week of the tile activity on the loopback game server, a player who joined it, and a driver
// session that reads the game's state line by line (for taps chosen from where the tiles lie).
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/MinigameWeek.h"
#include "support/Process.h"
#include "tile/TileGameManager.h"

namespace lexora::testing::tile3dweek {

inline std::vector<std::string> GameArgs(const std::string& dir) { return {"--headless", "--verbose", "--data-dir", dir, "--script", "-"}; }

using minigame::Ms;

// The configuration databases the game server publishes with every week a 3D tile week (constant 21),
// changed by the statement.
inline void PublishTile3dWeek(LoopbackGameServer& server, const std::string& folder, SqlText change = "") {
    minigame::PublishWeek(server, folder, 3, "tile3d", change);
}

// A player past the tile activity's unlock level with 5 hearts who joined the week, at the week's level
// given, with the 3D guides seen or not.
inline void MakePlayer(const std::string& dir, int level = 1, bool guidesSeen = false) {
    minigame::MakePlayer(dir, "tile3d",
                         guidesSeen ? std::vector<std::string>{"TileGameGuideTile3DRules", "TileGameGuideTile3DProps"} : std::vector<std::string>{});
    minigame::SetLevel(dir, level);
}

using minigame::kStart;

// A game driven line by line: each Ask sends commands and returns the next state line of "tile3d state".
class Session {
public:
    explicit Session(const std::string& dataDir) : child_(StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(dataDir))) {}
    ~Session() {
        if (child_.pid > 0) {
            Send("quit\n");
            close(child_.writeFd);
            int status = 0;
            waitpid(child_.pid, &status, 0);
            close(child_.readFd);
        }
    }
    bool Started() const { return child_.pid > 0; }
    void Send(const std::string& commands) {
        if (write(child_.writeFd, commands.data(), commands.size()) != static_cast<ssize_t>(commands.size())) failed_ = true;
    }
    // Sends the commands, then "tile3d state", and returns that state (null when the game stopped).
    nlohmann::json Ask(const std::string& commands) {
        Send(commands + "tile3d state\n");
        return NextLineWith("\"running\"");
    }
    // The next output line holding the fragment, parsed (null at the end or after 60 s).
    nlohmann::json NextLineWith(const std::string& fragment) {
        std::string line;
        while (ReadLine(child_.readFd, line, 60)) {
            if (line.find(fragment) == std::string::npos) continue;
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object()) return j;
        }
        return nullptr;
    }
    // Sends the commands (dumps), then "tile3d state"; the dumped nodes by path, up to that state.
    std::map<std::string, nlohmann::json> Nodes(const std::string& commands) {
        Send(commands + "tile3d state\n");
        std::map<std::string, nlohmann::json> nodes;
        std::string line;
        while (ReadLine(child_.readFd, line, 60)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object()) continue;
            if (j.contains("running")) break;
            if (j.contains("path")) nodes[j.value("path", "")] = j;
        }
        return nodes;
    }
    // Kills the game where it stands.
    void Kill() {
        lexora::testing::Kill(child_);
        child_.pid = -1;
    }

private:
    ChildInput child_;
    bool failed_ = false;
};

// The pile tile to tap next: one a tap picks, preferring the card most present in the bar, then a goal
// card, then the card with the most pickable tiles; a card that would leave no room for its run is
// avoided while another fits. -1 when no tile can be picked.
inline int ChooseTile(const nlohmann::json& state) {
    std::map<std::string, int> inBar, pickable;
    for (const auto& id : state["bar"]) ++inBar[id.get<std::string>()];
    const auto& pile = state["pile"];
    for (const auto& t : pile) {
        if (t["picks"]) ++pickable[t["id"].get<std::string>()];
    }
    int best = -1, bestScore = -1;
    const int free = 7 - static_cast<int>(state["bar"].size());
    for (size_t i = 0; i < pile.size(); ++i) {
        if (!pile[i]["picks"]) continue;
        const std::string id = pile[i]["id"];
        const int have = inBar[id];
        const bool fits = 3 - have <= free || have == 2;
        int score = have * 100 + (state["goals"].contains(id) && state["goals"][id].get<int>() > 0 ? 50 : 0) + pickable[id] * 5 + (fits ? 1000 : 0);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

inline std::string TapAt(const nlohmann::json& tile) {
    return "tap " + std::to_string(tile["x"].get<int>()) + " " + std::to_string(tile["y"].get<int>()) + "\n";
}

}  // namespace lexora::testing::tile3dweek
