// The Pebblix page over the Lua game in a running game (a Pebblix week on the loopback game server,
// played in this process, on level 2 with its guides seen): a prop with none owned and no pack on offer
// does nothing; the magnet pressed twice disarms, a cancel
// from the game disarms, the shuffle is refused while armed or busy and spent at its press, the input it
// locks comes back at its end, at the page's close and after 3 s; a prop with none owned opens its pack;
// the obstacle guide shows once a type and never for type 0 or a type outside 1 to 10, and a frozen tile
// the game reports as it comes free shows the freeze guide; the rules guide
// refuses fewer than three blocks; the toast drops a repeat of the message on screen or of the oldest
// waiting one and sizes its bar to the text within the screen.
#include <gtest/gtest.h>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/script/XLuaManager.h"
#include "support/LoopbackGameServer.h"
#include "support/MinigameWeek.h"
#include "tile/TileApi.h"
#include "tile/TileScriptSupport.h"
#include "tile/guide/UITileGameGuide.h"
#include "tile/modes/pebblix/PebblixBoard.h"
#include "tile/modes/pebblix/PebblixToast.h"
#include "tile/modes/pebblix/UIPebblixLevel.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing::pebblix_page_test {
namespace {

using pebblix::PebblixBoard;
using pebblix::Toast;
using pebblix::UIPebblixLevel;

void RunAll(engine::ScriptDriver& driver, const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            EXPECT_TRUE(driver.Execute(line, 1)) << line;
        }
    }
}

int Guides(UIPebblixLevel* page) {
    int n = 0;
    for (engine::GameObject* child : page->gameObject()->Children()) n += child->GetComponent<UITileGameGuide>() ? 1 : 0;
    return n;
}

class PebblixPageTest : public ::testing::Test {
protected:
    PebblixPageTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(minigame::Ms(2027, 1, 18, 10));
        minigame::PublishWeek(server, dir.Str(), 6, "pebblix", SqlText(""));
        minigame::MakePlayer(data, "pebblix", {"TileGameGuideRules", "TileGameGuideProps"});
        minigame::SetLevel(data, 2);
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

TEST_F(PebblixPageTest, TheMagnetAndShuffleFlagsFollowTheGameAndEveryPropLockComesBack) {
    LogCapture log;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream&) {
        RunAll(driver, minigame::kStart + "tile enter\nframes 60\n");
        UIPebblixLevel* page = UIPebblixLevel::Current();
        PebblixBoard* board = PebblixBoard::Current();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->Tiles().size(), 21u);
        TileApi& tile = TileApi::Current();
        // None owned and no prop pack on offer (the activity is locked for a player below its level): the
        // press does nothing at all, the game performs no unpaid prop.
        ASSERT_EQ(tile.PropCount(UIPebblixLevel::kMagnet), 0);
        UIPebblixLevel::Heard() = {};
        const int level = DataManager::Player->CurrentLevel;
        DataManager::Player->CurrentLevel = 40000;
        ASSERT_FALSE(tile.CanShowEntrance());
        for (auto press : {&UIPebblixLevel::OnUseWithDraw, &UIPebblixLevel::OnUseMagnet, &UIPebblixLevel::OnUseShuffle}) (page->*press)();
        RunAll(driver, "frames 40\n");
        EXPECT_FALSE(page->isMask);
        EXPECT_FALSE(board->Armed());
        EXPECT_EQ(board->Tiles().size(), 21u);
        EXPECT_EQ(page->HeldLocks(), 0);
        EXPECT_EQ(UIPebblixLevel::Heard().lastPage, "") << "no page opens";
        DataManager::Player->CurrentLevel = level;
        // None owned: the pack of the prop's buy address opens; the game does nothing.
        page->OnUseMagnet();
        RunAll(driver, "frames 5\n");
        EXPECT_FALSE(page->isMask);
        EXPECT_FALSE(board->Armed()) << "no prop, no magnet";
        EXPECT_EQ(UIPebblixLevel::Heard().lastPage, "UITilePropPack");
        PageManager::Instance()->CloseCurrentPage();
        RunAll(driver, "frames 5\n");
        for (int id : {UIPebblixLevel::kWithDraw, UIPebblixLevel::kMagnet, UIPebblixLevel::kShuffle}) tile.AddProp(id, 2);

        // Pressed twice, the magnet is armed and disarmed in the game and on the page; nothing is spent.
        page->OnUseMagnet();
        EXPECT_TRUE(page->isMask);
        EXPECT_TRUE(board->Armed());
        // Armed: the shuffle and the withdraw are refused.
        page->OnUseShuffle();
        page->OnUseWithDraw();
        EXPECT_EQ(tile.PropCount(UIPebblixLevel::kShuffle), 2);
        page->OnUseMagnet();
        EXPECT_FALSE(page->isMask);
        EXPECT_FALSE(board->Armed());
        EXPECT_EQ(tile.PropCount(UIPebblixLevel::kMagnet), 2);
        // A cancel the game reports disarms the page too.
        page->OnUseMagnet();
        EventDispatcher::TriggerEvent<EventKey::E_PebblixMagnetCancel>();
        EXPECT_FALSE(page->isMask) << "196 clears the armed flag";
        page->OnUseMagnet();  // the game disarms: its cancel arrives
        EXPECT_FALSE(page->isMask);
        // The magnet on tile 1 clears its three; one magnet is spent and input waits 2.3 s.
        page->OnUseMagnet();
        EXPECT_TRUE(page->isMask);
        board->TapTile(1);
        EXPECT_FALSE(page->isMask);
        EXPECT_EQ(tile.PropCount(UIPebblixLevel::kMagnet), 1);
        EXPECT_EQ(board->Tiles().size(), 18u);
        EXPECT_TRUE(page->usingProp);
        // Busy: the shuffle is refused.
        page->OnUseShuffle();
        EXPECT_EQ(tile.PropCount(UIPebblixLevel::kShuffle), 2);
        RunAll(driver, "wait 2.5\n");
        EXPECT_FALSE(page->usingProp);
        EXPECT_EQ(page->HeldLocks(), 0);

        // The shuffle is spent at the press and locks input until the game reports its end.
        page->OnUseShuffle();
        EXPECT_EQ(tile.PropCount(UIPebblixLevel::kShuffle), 1);
        EXPECT_TRUE(page->usingProp);
        EXPECT_EQ(page->HeldLocks(), 1);
        RunAll(driver, "frames 40\n");
        EXPECT_EQ(page->HeldLocks(), 0) << "released at the shuffle's end";
        EXPECT_FALSE(page->usingProp);
        // A shuffle whose end never comes (the game's window closed) gives input back after 3 s.
        XLuaManager::CurrentInstance()->CloseGameWindow();
        page->OnUseShuffle();
        EXPECT_EQ(page->HeldLocks(), 1);
        RunAll(driver, "wait 2.5\n");
        EXPECT_EQ(page->HeldLocks(), 1);
        RunAll(driver, "wait 1\n");
        EXPECT_EQ(page->HeldLocks(), 0) << "released after 3 s";
        EXPECT_TRUE(log.Contains("did not report its end within 3 s"));
        // And a lock still held goes with the page.
        tile.AddProp(UIPebblixLevel::kShuffle, 1);
        page->OnUseShuffle();
        EXPECT_EQ(page->HeldLocks(), 1);
        const int before = InputLockManager::Instance()->LockTimes();
        PageManager::Instance()->ClosePage(page);
        RunAll(driver, "frames 5\n");
        if (UIPebblixLevel* still = UIPebblixLevel::Current()) {
            EXPECT_EQ(still->HeldLocks(), 0);
        }
        EXPECT_EQ(InputLockManager::Instance()->LockTimes(), before - 1);
    });
}

TEST_F(PebblixPageTest, GuidesShowOnceAndBadReportsAreIgnoredAndTheToastKeepsItsQueueAndBarRules) {
    for (const auto& [entry, radius, texts] : std::vector<std::tuple<std::string, float, std::vector<int>>>{
             {"200,95155,95156,95157", 200, {95155, 95156, 95157}}, {"500,95153", 500, {95153}}}) {
        auto guide = pebblix::ParseBarrierGuide(entry);
        ASSERT_TRUE(guide) << entry;
        EXPECT_EQ(guide->radius, radius);
        EXPECT_EQ(guide->texts, texts);
    }
    for (const char* bad : {"", "200", "x,95150", "200,", "200,abc", "-5,95150"}) EXPECT_FALSE(pebblix::ParseBarrierGuide(bad)) << bad;

    LogCapture log;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream&) {
        RunAll(driver, minigame::kStart + "tile enter\nframes 60\n");
        UIPebblixLevel* page = UIPebblixLevel::Current();
        PebblixBoard* board = PebblixBoard::Current();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(Guides(page), 0);
        for (int type : {0, -1, 11, 99}) EventDispatcher::TriggerEvent<EventKey::E_PebblixBarrierCanHandle>(int32_t(type), board->Node(1));
        RunAll(driver, "frames 2\n");
        EXPECT_EQ(Guides(page), 0) << "type 0 and types outside 1 to 10 show nothing";
        EXPECT_EQ(log.Count("outside 1 to 10"), 1u) << "logged once";
        EventDispatcher::TriggerEvent<EventKey::E_PebblixBarrierCanHandle>(int32_t(1), board->Node(1));
        RunAll(driver, "frames 2\n");
        EXPECT_EQ(Guides(page), 1);
        EventDispatcher::TriggerEvent<EventKey::E_PebblixBarrierCanHandle>(int32_t(1), board->Node(2));
        RunAll(driver, "frames 2\n");
        EXPECT_EQ(Guides(page), 1) << "a type's guide shows once";
        EventDispatcher::TriggerEvent<EventKey::E_PebblixSetGuideBlock>(std::vector<engine::GameObject*>{board->Node(1), board->Node(2)});
        EventDispatcher::TriggerEvent<EventKey::E_PebblixSetGuideBlock>(std::vector<engine::GameObject*>{});
        EXPECT_EQ(log.Count("the rules guide wants three blocks"), 1u);

        Toast* toast = Toast::CurrentInstance();
        ASSERT_NE(toast, nullptr);
        toast->ShowMessage("one", 1);
        toast->ShowMessage("one", 1);
        RunAll(driver, "frames 1\n");
        ASSERT_TRUE(toast->Showing());
        EXPECT_EQ(toast->Showing()->message, "one");
        EXPECT_TRUE(toast->Waiting().empty()) << "the message on screen is not queued again";
        toast->ShowMessage("two", 1);
        toast->ShowMessage("two", 1);
        toast->ShowMessage("three", 1);
        toast->ShowMessage("two", 1);
        EXPECT_EQ(toast->Waiting().size(), 2u) << "a repeat of the oldest waiting message is dropped";
        toast->ShowMessage("three", 1);
        EXPECT_EQ(toast->Waiting().size(), 3u) << "a repeat of a later waiting one is queued";
        // Short: the bar is the text and the padding; long: the screen less its margins, wrapped.
        engine::RectTransform* bar = toast->backgroundTransform.Get();
        ASSERT_NE(bar, nullptr);
        const float shortWidth = toast->messageText.Get()->preferredWidth();
        EXPECT_NEAR(bar->SizeDelta().x, shortWidth + Toast::BACKGROUND_TEXT_XSPACE, 0.5f);
        RunAll(driver, "wait 2.5\n");
        EXPECT_EQ(toast->Showing()->message, "two");
        toast->messageText.Get()->SetText(std::string(300, 'W'));
        toast->SetToastSize();
        EXPECT_NEAR(bar->SizeDelta().x, toast->mScreenWidth - Toast::SCREEN_BACKGROUND_XSPACE, 0.5f);
        EXPECT_GT(bar->SizeDelta().y, 60) << "the long text wraps";
    });

    // Level 3: tile 9 is frozen under tile 16. Taking 16 frees it: the game reports a frozen tile
    // (type 5) with its node, and the freeze guide circles it, once; a tap on the frozen tile leaves it
    // where it is and says why in the game's toast.
    minigame::SetLevel(data, 3);
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream&) {
        RunAll(driver, minigame::kStart + "tile enter\nframes 60\n");
        UIPebblixLevel* page = UIPebblixLevel::Current();
        PebblixBoard* board = PebblixBoard::Current();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->Tiles().size(), 18u);
        ASSERT_EQ(board->Tiles().at(9).ice, 1);
        EXPECT_FALSE(board->Tiles().at(9).free);
        EXPECT_EQ(Guides(page), 0);
        board->TapTile(16);
        RunAll(driver, "frames 2\n");
        EXPECT_TRUE(board->Tiles().at(9).free);
        ASSERT_EQ(Guides(page), 1) << "the freeze guide";
        EXPECT_FALSE(UPlayerPrefs::GetBool("TileGameCanGuideFreeze", true));
        board->TapTile(9);
        RunAll(driver, "frames 2\n");
        EXPECT_FALSE(board->Tiles().at(9).inBar) << "a frozen tile stays";
        ASSERT_NE(Toast::CurrentInstance(), nullptr);
        ASSERT_TRUE(Toast::CurrentInstance()->Showing());
        EXPECT_EQ(Toast::CurrentInstance()->Showing()->message, "Frozen! Make a match to thaw it");
    });
}

}  // namespace
}  // namespace lexora::testing::pebblix_page_test
