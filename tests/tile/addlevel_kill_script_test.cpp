// The add levels' introduction in a screw week played through the automation driver (the game server on
// loopback): the game killed while the introduction is up shows it again at the next start; tapped
// through, its acorn flies into the portrait entrance, the flag is cleared and no count of the input
// lock is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/archive/UPlayerPrefs.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "support/DriverSession.h"
#include "support/LoopbackGameServer.h"
#include "support/MinigameWeek.h"
#include "tile/TileDumpSupport.h"
#include "tile/TileGuideSupport.h"
#include "tile/UITileGameStart.h"
#include "tile/guide/UITileGameGuide.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing::addlevel_kill_script_test {
namespace {

const std::string kPages = "UIRoot/PageRoot";
const std::string kGuide = kPages + "/UITileGameStart/UITileGameGuideStartGame";
const std::string kAcorn = kPages + "/UITileGameStart/Panel/Viewport/Content/Acorn/Icon";
const std::string kIntro = "The acorn levels are open! Tap the acorn: the acorns you win fill boxes of portrait chips.";

int PrefInt(const std::string& dir, const char* key) {
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    return prefs.GetInt(key, -1);
}

UITileGameStart* Map() {
    PageManager* pages = PageManager::CurrentInstance();
    return pages ? dynamic_cast<UITileGameStart*>(pages->GetCurrentFullPage()) : nullptr;
}

TEST(AddLevelKillScriptTest, KilledDuringTheIntroductionItShowsAgainAndOnceTappedThroughNoLockIsLeft) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(minigame::Ms(2027, 1, 18, 10));
    minigame::PublishWeek(server, dir.Str(), 7, "addlevelkill", [](SQLite3Operate&) {});
    // The screw and map tutorials and the add-level guide were seen; the five levels were passed.
    std::vector<std::string> seen = {"ScrewGuideRules", "ScrewGuideProps", TileGameManager::kGuideAddLevel};
    for (TileGuide g : kHubGuides) seen.push_back(TileGuideFlags::Key(g));
    minigame::MakePlayer(data, "addlevelkill", seen);
    minigame::SetLevel(data, 6);

    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, minigame::GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::string map = Ask(game, minigame::kStart + "open UITileGameStart\nwait 2\ndump " + kGuide + "/MessageBox/Message\n");
    EXPECT_NE(map.find(kIntro), std::string::npos) << map;
    Kill(game);
    EXPECT_EQ(PrefInt(data, TileGameManager::kGuideAddLevelInit), -1) << "not cleared while shown";

    DriverSession run(data);
    run(minigame::kStart + "open UITileGameStart\nwait 2\n");
    UITileGameStart* page = Map();
    ASSERT_TRUE(page);
    engine::GameObject* guide = page->gameObject()->FindChild("UITileGameGuideStartGame");
    ASSERT_TRUE(guide) << "shown again";
    EXPECT_EQ(guide->GetComponent<UITileGameGuide>()->messageText->text(), kIntro);
    run("press " + kAcorn + "\nwait 6\n");
    page = Map();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->gameObject()->FindChild("UITileGameGuideStartGame"), nullptr);
    EXPECT_TRUE(page->portraitEntrance->ActiveSelf());
    EXPECT_EQ(page->ShownLevelCount(), 8);
    EXPECT_FALSE(UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevelInit, true));
    EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 0);
}

}  // namespace
}  // namespace lexora::testing::addlevel_kill_script_test
