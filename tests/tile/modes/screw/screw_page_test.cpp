// The screw play page and the package's bus in a running game (a screw week on the loopback game
// server, played in this process): props are spent only when the package reports they worked, the
// hammer pressed twice costs nothing, a coin continue spends no extra slot, a loss continued plays on,
// success comes after the box animation, and two levels leave one model and one view on the bus.
#include <gtest/gtest.h>

#include "ScrewWeek.h"
#include "analytics/BQAnalyReport.h"
#include "engine/Time.h"
#include "tile/TileApi.h"
#include "tile/TileScriptSupport.h"
#include "tile/modes/screw/EventManager.h"
#include "tile/modes/screw/GameModel.h"
#include "tile/modes/screw/GameView.h"
#include "tile/modes/screw/UIScrewGameLevel.h"

namespace lexora::testing {
namespace {

using screw::EventManager;
using screw::GameModel;
using screw::GameView;
using screw::UIScrewGameLevel;

void RunAll(engine::ScriptDriver& driver, const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            EXPECT_TRUE(driver.Execute(line, 1)) << line;
        }
    }
}

GameView* View() {
    GameModel* model = GameModel::Existing();
    return model ? model->gameObject()->GetComponent<GameView>() : nullptr;
}

class ScrewPageTest : public ::testing::Test {
protected:
    ScrewPageTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(screwweek::Ms(2027, 1, 18, 10));
        screwweek::PublishScrewWeek(server, dir.Str());
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

// Layout 70002 (level 2): the long bar (layer 2) at (0, 1.4) with blue 0 and green 1; the ell's red 2
// at (-2.1, -0.4); the square's red 5 at (0.9, -1.1); the short bar's blue 8, green 9, yellow 10.
TEST_F(ScrewPageTest, PropsAreSpentOnlyWhenThePackageReportsThatTheyWorked) {
    screwweek::MakePlayer(data, 2, true);
    LogCapture log;
    int hammers = -1, afterBreak = -1, boxes = -1, afterSecondBox = -1, slots = -1, afterCoinSlot = -1, afterThirdSlot = -1;
    bool armed = true, stillFree = true, brokenScrewTaken = false;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream&) {
        RunAll(driver, screwweek::kStart + "tile enter\nframes 60\n");
        UIScrewGameLevel* page = UIScrewGameLevel::Current();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(View(), nullptr);
        TileApi& tile = TileApi::Current();
        for (int id : {UIScrewGameLevel::kExtraSlot, UIScrewGameLevel::kHammer, UIScrewGameLevel::kExtraBox}) tile.AddProp(id, 2);
        // The hammer pressed twice is disarmed and costs nothing.
        page->OnUseHammer();
        page->OnUseHammer();
        RunAll(driver, "frames 5\n");
        armed = View()->usingHammer;
        hammers = tile.PropCount(UIScrewGameLevel::kHammer);
        // Armed, a tap on the long bar breaks it (one hammer); its screw is still taken, without its board.
        page->OnUseHammer();
        RunAll(driver, screwweek::TapWorld(0, 1.4f) + "frames 5\n");
        afterBreak = tile.PropCount(UIScrewGameLevel::kHammer);
        RunAll(driver, screwweek::TapWorld(-2, 1.4f) + "frames 5\n");
        brokenScrewTaken = !View()->ScrewShown(0);
        // The extra box: spent once it is in place; a second use reports nothing.
        page->OnUseExtraBox();
        RunAll(driver, "wait 1\n");
        boxes = tile.PropCount(UIScrewGameLevel::kExtraBox);
        page->OnUseExtraBox();
        RunAll(driver, "wait 1\n");
        afterSecondBox = tile.PropCount(UIScrewGameLevel::kExtraBox);
        // The extra slot: one spent; a coin continue opens the other for free; a third opens nothing.
        page->OnUseExtraSlot();
        RunAll(driver, "frames 5\n");
        slots = tile.PropCount(UIScrewGameLevel::kExtraSlot);
        page->OnUseExtraSlotNoCheck();
        RunAll(driver, "frames 5\n");
        afterCoinSlot = tile.PropCount(UIScrewGameLevel::kExtraSlot);
        stillFree = page->extraSlotIsFree;
        page->OnUseExtraSlot();
        RunAll(driver, "frames 5\n");
        afterThirdSlot = tile.PropCount(UIScrewGameLevel::kExtraSlot);
    });
    EXPECT_FALSE(armed);
    EXPECT_EQ(hammers, 2) << "pressing the hammer twice costs nothing";
    EXPECT_EQ(afterBreak, 1);
    EXPECT_TRUE(brokenScrewTaken) << "a broken board's screw stays to tap";
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(afterSecondBox, 1) << "a second extra box while one is in use costs nothing";
    EXPECT_EQ(slots, 1);
    EXPECT_EQ(afterCoinSlot, 1) << "a coin continue opens a slot without spending the prop";
    EXPECT_FALSE(stillFree) << "the free slot's completion clears the flag";
    EXPECT_EQ(afterThirdSlot, 1) << "no closed slot left: nothing opens, nothing is spent";
}

TEST_F(ScrewPageTest, ALossContinuedWithAnExtraSlotClearsTheFailureAndPlayGoesOn) {
    screwweek::MakePlayer(data, 2, true);
    LogCapture log;
    bool failed = false, failedAfterContinue = true, redTaken = false;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream&) {
        RunAll(driver, screwweek::kStart + "tile enter\nframes 60\n");
        for (auto [x, y] : {std::pair<float, float>{-2.3f, -2.8f}, {-1, -2.8f}, {0.3f, -2.8f}, {2.8f, -2.8f}, {2.1f, 0.1f}}) {
            RunAll(driver, screwweek::TapWorld(x, y) + "wait 1\n");
        }
        GameModel* model = GameModel::Existing();
        ASSERT_NE(model, nullptr);
        failed = model->Rules().isFailed;
        // The failure pop-up's continue, paid with coins: a slot opens, the model plays on and the pop-up
        // closes off the game.
        RunAll(driver, "frames 30\ntileresult right\nwait 1\n" + screwweek::TapWorld(0.9f, -1.1f) + "wait 1\n");
        failedAfterContinue = model->Rules().isFailed;
        redTaken = !View()->ScrewShown(5) && model->Rules().boxInfos[0].curNum == 1;
    });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(failedAfterContinue);
    EXPECT_TRUE(redTaken) << "the red screw goes into the red box";
}

// Layout 70001 (level 1, tutorial seen): the red box, then the blue box and nothing after it.
TEST_F(ScrewPageTest, TheExtraBoxOnTheLastBoxDoesNothingCostsNothingAndTheBoxKeepsTakingScrews) {
    screwweek::MakePlayer(data, 1, true);
    LogCapture log;
    bool waitingBox = true, extraBox = true, entryDone = false;
    int boxes = -1, inBlueBox = -1;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream&) {
        RunAll(driver, screwweek::kStart + "tile enter\nframes 60\n");
        TileApi::Current().AddProp(UIScrewGameLevel::kExtraBox, 1);
        for (auto [x, y] : {std::pair<float, float>{-1.6f, 1.5f}, {1.6f, 1.5f}, {-1.2f, -1}}) RunAll(driver, screwweek::TapWorld(x, y) + "wait 1\n");
        RunAll(driver, "wait 1\n");
        waitingBox = View()->NextBox() != nullptr;
        UIScrewGameLevel::Current()->OnUseExtraBox();
        RunAll(driver, "wait 1\n");
        GameModel* model = GameModel::Existing();
        extraBox = model->Rules().extraBoxEnabled;
        entryDone = model->Rules().boxEntryAnimationDone;
        boxes = TileApi::Current().PropCount(UIScrewGameLevel::kExtraBox);
        RunAll(driver, screwweek::TapWorld(1.2f, -1) + "wait 1\n");
        inBlueBox = model->Rules().boxInfos[1].curNum;
    });
    EXPECT_FALSE(waitingBox) << "no box waits behind the last one";
    EXPECT_FALSE(extraBox);
    EXPECT_TRUE(entryDone) << "nothing slid, so nothing is left waiting for a slide";
    EXPECT_EQ(boxes, 1) << "no completion, no prop spent";
    EXPECT_EQ(inBlueBox, 1) << "the current box still takes its screws";
}

// Layout 70001 (level 1), after its tutorial: screws 3, 4 and 5 are blue for the second box.
TEST_F(ScrewPageTest, SuccessComesOnceAfterTheLastBoxAnimationAndTwoLevelsLeaveOneModelAndOneViewOnTheBus) {
    screwweek::MakePlayer(data, 1, false);
    LogCapture log;
    int framesToSuccess = -1, readyAtTap = -1;
    double secondsToSuccess = -1;
    std::vector<size_t> counts;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream&) {
        RunAll(driver, screwweek::kStart + "tile enter\nframes 60\nscrew guide\nscrew guide\nscrew guide\nwait 2\n");
        RunAll(driver, screwweek::TapWorld(1.2f, -1) + "wait 1\n" + screwweek::TapWorld(-2.8f, -1.6f) + "wait 1\n");
        const int before = UIScrewGameLevel::Heard().success;
        const int readyBefore = UIScrewGameLevel::Heard().readyToSuccess;
        const double tapAt = engine::Time::GameTime();
        RunAll(driver, screwweek::TapWorld(-2.8f, -3.6f));
        readyAtTap = UIScrewGameLevel::Heard().readyToSuccess - readyBefore;
        for (int frame = 1; frame <= 240 && framesToSuccess < 0; ++frame) {
            RunAll(driver, "frames 1\n");
            if (UIScrewGameLevel::Heard().success > before) {
                framesToSuccess = frame;
                secondsToSuccess = engine::Time::GameTime() - tapAt;
            }
        }
        // The next level on the same bus.
        RunAll(driver, "wait 2\ntile enter\nframes 60\n");
        EventManager* bus = EventManager::Instance();
        counts = {bus->OnEliminateScrew.Count(), bus->OnBoxAddScrew.Count(), bus->OnHoleSlotAddScrew.Count(), bus->OnBoardJointEnabled.Count(),
                  bus->OnBoxRefresh.Count(), bus->OnClickToolbox.Count(), bus->EliminateScrewDirectly.Count(), bus->OnChangeClickState.Count(),
                  bus->GetScrews.Count()};
    });
    EXPECT_EQ(readyAtTap, 1) << "ready to succeed at the winning tap";
    // The flight (0.15 + 0.5 + 0.15 s) and the box animation (0.5 s), on virtual time.
    ASSERT_GT(framesToSuccess, 0);
    EXPECT_GE(secondsToSuccess, 1.3 - 1e-6);
    EXPECT_LE(secondsToSuccess, 1.3 + 4.0 / 60);
    // Model only; view only; model and view.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 1, 1, 2, 2, 2, 1}));
}

}  // namespace
}  // namespace lexora::testing
