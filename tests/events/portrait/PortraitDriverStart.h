// The player of the portrait driver tests: a first-run player past the event's unlock level, the mining
// and card events' first guides seen (they run in the same January window), and the preferences given.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing {

inline std::string StartPortraitPlayer(const TempDir& dir, const std::vector<std::pair<std::string, int>>& ints,
                                       const std::vector<std::pair<std::string, std::string>>& texts = {}) {
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40040, [](SQLite3Operate& archive) {
        EXPECT_TRUE(PutArchivePrefs(archive, {{"MiningGame_StartPopup", 1}, {"MiningGame_BoardFinishedGuideStep", 4}, {"CollectionEventGuideActivityOpen", 1}}));
    });
    // The mini pass of the week these runs play in was introduced.
    QuietMiniPassPopUps(data, "2026-01-12T10:00:00");
    engine::PlayerPrefsStore store(data + "/prefs.db");
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : texts) store.SetString(key, value);
    store.Save();
    return data;
}

}  // namespace lexora::testing
