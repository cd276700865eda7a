// What the cocoon tests share: a player past the butterfly's unlock level on the first season's first
// day, the level's cocoons as its saved board holds them, and the text of a dumped node.
#pragma once

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing::cocoon_play {

inline constexpr int kLevel = 40030;  // past the butterfly's unlock level 40022
inline const std::string kBoard = "Root/Game/Board/CellRoot";
inline const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";
inline const std::string kStart = "clock 2026-01-12T10:00:00Z\nframes 400\npress " + kHomePlay + "\nwait 4\n";

struct Cocoons {
    std::set<std::pair<int, int>> cells;  // where the saved board carries one
    int total = 0;                        // the sum of the saved counts
    std::vector<std::string> remain;      // the answers left
};

inline Cocoons SavedCocoons(const DumpedBoard& board) {
    Cocoons c;
    const auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
    if (!save.is_object()) return c;
    for (const auto& cell : save.value("cellsData", nlohmann::json::array())) {
        const int n = cell.value("cocoon", 0);
        c.total += n;
        if (n > 0) c.cells.insert({cell.value("column", 0), cell.value("row", 0)});
    }
    c.remain = save.value("remainAnswers", std::vector<std::string>{});
    return c;
}

// The text of a node of the run's dump, or "" when it has none.
inline std::string TextOf(const std::string& out, const std::string& path) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path && j["text"].is_string()) return j["text"].get<std::string>();
    }
    return "";
}

// The swipe of an answer over a cocoon when one reads straight, else of any readable answer but the
// level's last (so that the level stays unfinished); none when only the last is left or none reads.
inline std::optional<std::string> SwipeTowardACocoon(const DumpedBoard& board) {
    const auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
    if (!save.is_object()) return std::nullopt;
    const std::vector<std::string> all = save.value("allAnswers", std::vector<std::string>{});
    std::vector<std::string> remain = save.value("remainAnswers", std::vector<std::string>{});
    if (remain.size() <= 1) return std::nullopt;
    for (const auto& cell : save.value("cellsData", nlohmann::json::array())) {
        const int index = cell.value("belongWordIndex", -1);
        if (cell.value("cocoon", 0) < 1 || index < 0 || index >= static_cast<int>(all.size())) continue;
        if (std::optional<std::string> swipe = board.SwipeFor(all[static_cast<size_t>(index)])) return swipe;
    }
    return board.TakeReadable(remain);
}

// A new player's archive moved on to the level.
inline std::string MakePlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 120\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kLevel)}));
    QuietSignInReminder(data);
    // The mini pass of the week these runs play in was introduced.
    QuietMiniPassPopUps(data, "2026-01-12T10:00:00");
    // The home page's first visit in the season shows its once-only pop-ups (the festival's among them).
    auto visit = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "clock 2026-01-12T10:00:00Z\nframes 400\n");
    EXPECT_EQ(visit.exitCode, 0) << visit.err;
    return data;
}

}  // namespace lexora::testing::cocoon_play
