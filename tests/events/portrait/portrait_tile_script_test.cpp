// The tile activity's portrait copy played through the automation driver in a screw week (the game
// server publishing it on loopback, Monday 2027-01-18, week 160, case 17, whose five levels are followed
// by three acorn levels): the map first points at the acorn on the first add level; once the five
// levels are passed the introduction's acorn (screenshot) flies into the portrait entrance and the map
// grows to the add levels; the won level's ten acorns fly into the entrance; its tap opens the box,
// whose chips land on "UIPortraitEventMiniGamePage" (screenshot); the page's play button enters the
// week's level, and the page closes when the week ends. After a restart no add-level guide shows again.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/startup/GameManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitPageParams.h"
#include "events/portrait/PortraitViews.h"
#include "events/portrait/tileactivity/PortraitMiniGameEntrance.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/MinigameWeek.h"
#include "support/Popups.h"
#include "tile/TileGameManager.h"
#include "tile/TileGuideSupport.h"
#include "tile/UITileGameStart.h"
#include "tile/guide/UITileGameGuide.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing::portrait_tile_script_test {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kStartPage = kRoot + "UITileGameStart";
const std::string kEntrance = kStartPage + "/Panel/Portrait";
const std::string kSuccess = kRoot + "UITileGameSuccess";
const std::string kGift = kRoot + "UIPortraitGift";
const std::string kSpotted = kRoot + "UIPortraitSpotted";
const std::string kPage = kRoot + "UIPortraitEventMiniGamePage";

bool Open(const std::string& page) {
    PageManager* pages = PageManager::CurrentInstance();
    return pages && pages->CheckPageIsOpen(page);
}

template <class T>
T* OpenPageOf() {
    for (const auto& p : PageManager::Instance()->ActivePages()) {
        if (auto* page = dynamic_cast<T*>(p.Get())) return page;
    }
    return nullptr;
}

PortraitMiniGameEntrance* Entrance() {
    for (const auto& p : PageManager::Instance()->ActivePages()) {
        if (p && p->PageName() == "UITileGameStart") {
            if (engine::GameObject* host = p->gameObject()->FindChild("Panel/Portrait")) return host->GetComponent<PortraitMiniGameEntrance>();
        }
    }
    return nullptr;
}

int Locks() { return InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : -1; }

const std::string kGuide = kStartPage + "/UITileGameGuideStartGame";
const std::string kAcorn = kStartPage + "/Panel/Viewport/Content/Acorn/Icon";

// The message of the map's guide on screen; "" without one.
std::string GuideMessage() {
    UITileGameStart* map = OpenPageOf<UITileGameStart>();
    engine::GameObject* go = map ? map->gameObject()->FindChild("UITileGameGuideStartGame") : nullptr;
    UITileGameGuide* guide = go ? go->GetComponent<UITileGameGuide>() : nullptr;
    return guide && guide->messageText ? guide->messageText->text() : "";
}

bool EntranceShown() {
    UITileGameStart* map = OpenPageOf<UITileGameStart>();
    return map && map->portraitEntrance && map->portraitEntrance->ActiveSelf();
}

TEST(PortraitTileScriptTest, WonAcornsFlyIntoTheEntranceOpenABoxAndThePagesPlayButtonEntersTheLevel) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(minigame::Ms(2027, 1, 18, 10));
    // Level 5, the last before the acorn levels, gives ten jam acorns.
    minigame::PublishWeek(server, dir.Str(), 7, "portraittile", "UPDATE Tile_LevelConfig_Screw SET LevelReward = '19031,10;10010,20' WHERE Id = 5");
    // The screw tutorials and the map's were seen; the add-level guides are still to come. The player
    // plays level 5.
    std::vector<std::string> seen = {"ScrewGuideRules", "ScrewGuideProps"};
    for (TileGuide g : kHubGuides) seen.push_back(TileGuideFlags::Key(g));
    minigame::MakePlayer(data, "portraittile", seen);
    minigame::SetLevel(data, 5);
    const std::string shot = (dir.Path() / "portrait-tile-page.png").string();
    const std::string introShot = (dir.Path() / "tile-addlevel-intro.png").string();
    {
        DriverSession run(data);
        run(minigame::kStart + "random 5\n");
        PortraitMiniGameManager& m = *PortraitMiniGameManager::Instance();
        ASSERT_TRUE(m.IsOpen()) << "the screw week hosts the copy";
        EXPECT_EQ(m.CurStageIndex(), 17);
        EXPECT_EQ(m.CurOpenID(), 160);
        EXPECT_EQ(m.IsCompleteEnterFirst(), "160_0");
        ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));

        // The map shows the five levels and points at the acorn on the first add level; the entrance
        // waits for the add levels' introduction.
        TileGameManager& hub = *TileGameManager::Instance();
        EXPECT_EQ(hub.EndLevelIndex(), 8) << "the week's three acorn levels are in its list";
        TileGameManager::Instance()->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
        run("wait 3\n");
        ASSERT_TRUE(ClearPopups(run, {"UITileGameStart"}));
        EXPECT_EQ(GuideMessage(), "Pass the first 5 levels to open the acorn levels!");
        EXPECT_FALSE(EntranceShown());
        EXPECT_EQ(OpenPageOf<UITileGameStart>()->ShownLevelCount(), 5);
        run("press " + kAcorn + "\nwait 1\n");
        EXPECT_EQ(GuideMessage(), "") << "tapped through; the introduction waits for level 5";
        EXPECT_FALSE(UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevel, true));
        EXPECT_EQ(Locks(), 0);

        // Level 5 won: its page grants the acorns (the item grant reaches the copy) and the claim goes
        // back to the map, whose introduction points at the acorn.
        hub.SetPlayingLevelIndex(5);
        hub.SettleLevelWin();
        PageManager::Instance()->OpenUI("UITileGameSuccess", nlohmann::json{{"level", 5}, {"firstClear", true}});
        run("wait 1\npress " + kSuccess + "/Panel/Claim\nwait 1\n");
        EXPECT_EQ(m.GetAcornNum(), 10);
        EXPECT_EQ(DataManager::Instance()->GetInt(PortraitMiniGameManager::Acorn_Jam_Item, 0), 10);
        ASSERT_TRUE(Open("UITileGameStart"));
        EXPECT_EQ(GuideMessage(), "The acorn levels are open! Tap the acorn: the acorns you win fill boxes of portrait chips.");
        run("screenshot " + introShot + "\n");
        EXPECT_FALSE(EntranceShown());
        // The tap on the acorn: it flies into the entrance, which shows, and the map grows to the add
        // levels; the plane flies on to level 6.
        run("press " + kAcorn + "\nwait 1.2\n");
        EXPECT_TRUE(EntranceShown()) << "the entrance shows where the acorn landed";
        UITileGameStart* map = OpenPageOf<UITileGameStart>();
        ASSERT_TRUE(map);
        EXPECT_FALSE(map->acornTrans->ActiveSelf());
        EXPECT_EQ(map->ShownLevelCount(), 8);
        EXPECT_FALSE(UPlayerPrefs::GetBool(TileGameManager::kGuideAddLevelInit, true));
        PortraitMiniGameEntrance* entrance = Entrance();
        ASSERT_TRUE(entrance) << "the start page holds the entrance";
        EXPECT_NEAR(entrance->Fill(), 0, 1e-4) << "the bar first shows the acorns before the level";
        EXPECT_FALSE(entrance->RedPointShown());
        // Then the won level's acorns fly into it.
        bool seenFlying = false;
        for (int i = 0; i < 200 && !seenFlying; ++i) {
            run("frames 5\n");
            seenFlying = entrance->FlyObject() && entrance->FlyObject()->ActiveSelf();
        }
        EXPECT_EQ(UITileGameStart::showingLevelId, 6);
        EXPECT_TRUE(seenFlying) << "an acorn flies into the entrance";
        run("wait 2\n");
        EXPECT_EQ(entrance->Flights(), 1);
        EXPECT_NEAR(entrance->Fill(), 1, 1e-4) << "ten acorns fill the bar";
        EXPECT_EQ(entrance->RedPointText(), "1");
        EXPECT_EQ(Locks(), 0);
        const auto basic = ReportRowsOf("PortraitBasicOutput");
        ASSERT_EQ(basic.size(), 1u);
        EXPECT_EQ(basic[0].value("acornNum", 0), 10);
        EXPECT_EQ(basic[0].value("portraitEventId", 0), 160);
        EXPECT_EQ(basic[0].value("portraitThemeId", 0), 17);
        EXPECT_EQ(basic[0].value("totalAcornNum", 0), 10);

        // Level 5's checkpoint gift opened after the flight; once claimed, the entrance's tap opens the box
        // page of the copy, whose box draws two chips of case 17.
        ASSERT_TRUE(Open("GameReward"));
        run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2.5\n");
        ASSERT_TRUE(ClearPopups(run, {"UITileGameStart"}));
        EXPECT_EQ(Locks(), 0);
        run("press " + kEntrance + "\nwait 1\n");
        ASSERT_TRUE(Open("UIPortraitGift"));
        run("press " + kGift + "/Panel/Bottom/Open\nwait 2.5\n");
        ASSERT_TRUE(Open("UIPortraitSpotted"));
        EXPECT_EQ(m.GetAcornNum(), 0);
        EXPECT_EQ(DataManager::Instance()->GetInt(PortraitMiniGameManager::Acorn_Jam_Item, 0), 0);
        const std::vector<int> drawn = m.ResultChips();
        ASSERT_EQ(drawn.size(), 2u);
        for (int id : drawn) EXPECT_EQ(id / 100, 1017);
        const auto pieces = ReportRowsOf("PortraitPieceOutput");
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0].value("portraitThemeId", 0), 17);
        EXPECT_EQ(pieces[0].value("levelNum", 0), 5) << "the copy's rows carry the tile level index played";

        // Collect: the chips land on the copy's page.
        run("wait 2\npress " + kSpotted + "/Panel/Button\nwait 4\nscreenshot " + shot + "\n");
        ASSERT_TRUE(Open("UIPortraitEventMiniGamePage"));
        auto* page = OpenPageOf<UIPortraitEventMiniGamePage>();
        ASSERT_TRUE(page);
        const nlohmann::ordered_json s = page->StateJson();
        EXPECT_EQ(s.value("title", ""), "Ocean Friends");
        EXPECT_EQ(s.value("acornText", ""), "0/10");
        EXPECT_EQ(s.value("box", ""), "Idle2");
        int landed = 0;
        for (const auto& cell : s["cells"]) {
            for (int id : drawn) landed += cell.value("id", 0) == id && cell.value("text", "") != "0/3" ? 1 : 0;
        }
        EXPECT_EQ(landed, 2) << s.dump();
        EXPECT_EQ(Locks(), 0);

        // The play button (shown 2 s after the opening) enters the week's current level.
        run("wait 1\npress " + kPage + "/Panel/Bottom/PlayGroup/Play\nwait 2\n");
        EXPECT_EQ(hub.PlayingLevelIndex(), 6) << "the first acorn level";
        EXPECT_EQ(hub.TileScene, "Tile_Level");

        // Opened again three seconds before the week ends, the page closes itself at its end.
        // The server's time, as its next reply would set it.
        TimeUtils::UpdateTimeStamp(minigame::Ms(2027, 1, 22, 5) - 3000);
        run("frames 2\n");
        ASSERT_LT((m.EndTime() - GameManager::ServerTime()).TotalSeconds(), 4);
        PageManager::Instance()->OpenUI("UIPortraitEventMiniGamePage", UIPortraitEventMiniGamePageParam(true, std::nullopt, false, 1));
        run("wait 1\n");
        ASSERT_TRUE(Open("UIPortraitEventMiniGamePage"));
        run("wait 3\n");
        EXPECT_FALSE(Open("UIPortraitEventMiniGamePage")) << "the countdown's end closes the page";
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::exists(introShot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/portrait-tile-page.png", std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::copy_file(introShot, std::string(LEXORA_BINARY_DIR) + "/tile-addlevel-intro.png", std::filesystem::copy_options::overwrite_existing, ec);

    // The next start: the map offers no add-level guide again and shows the entrance and the add levels.
    {
        DriverSession run(data);
        run(minigame::kStart);
        ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
        TileGameManager::Instance()->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
        run("wait 3\n");
        ASSERT_TRUE(ClearPopups(run, {"UITileGameStart"}));
        EXPECT_EQ(GuideMessage(), "");
        EXPECT_TRUE(EntranceShown());
        UITileGameStart* map = OpenPageOf<UITileGameStart>();
        ASSERT_TRUE(map);
        EXPECT_FALSE(map->acornTrans->ActiveSelf());
        EXPECT_EQ(map->ShownLevelCount(), 8);
        const std::string state = run("tile state\n");
        EXPECT_NE(state.find("\"inputLocks\":0"), std::string::npos) << state;

        // With no box ready the entrance's tap opens the copy's page from home: no chips fly in.
        run("press " + kEntrance + "\nwait 1.5\n");
        ASSERT_TRUE(Open("UIPortraitEventMiniGamePage"));
        auto* page = OpenPageOf<UIPortraitEventMiniGamePage>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->StateJson().value("box", ""), "Idle2");
        EXPECT_EQ(Locks(), 0) << "no chip flight holds the input";
    }
}

}  // namespace
}  // namespace lexora::testing::portrait_tile_script_test
