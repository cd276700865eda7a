// The board's set-up for a level: the saved progress it takes over, the start animation's timing, the
// pause of the play page and of the app, and the answer notification's delay.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "word/GameSceneController.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing {
namespace {

class SetupTest : public BoardTest {
protected:
    // Frames from the board's start animation until it takes touches.
    int StartFrames() {
        Scene()->StopAllRoutines();
        Board()->StartRoutine(Board()->PlayStartAnim());
        int frames = 0;
        while (!Board()->IsInputEnabled() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SetupTest, TheStartAnimationWaitsRowByRowAndEndsAfterTheTopRow) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int frames;
    };
    const std::vector<Case> cases = {
        // Rows 0 to 3 wait 0.05 s each (3 frames); the top row 4 waits 0.5 + 0.02 s (32 frames).
        {"top row 4", {"VWXYZ", "QRSTU", "LMNOP", "FGHJK", "ABCDE"}, 4 * 3 + 32},
        // Lowest column 6, then 2 in the row above: 0.05 s; the top row from column 2: 0.5 + 2 x 0.02 s.
        {"columns 6 then 2", {"..XYZ...", "......AB"}, 3 + 33},
        // From column 0 to column 3 above: (1 + 1) x 0.02 + 0.05 s = 6 frames; then 0.5 + 2 x 0.02 s.
        {"columns 0 then 3", {"...XYZ", "ABCDEF"}, 6 + 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoard(c.rows, {c.rows.back().substr(c.rows.back().find_first_not_of('.'), 2)});
        EXPECT_EQ(StartFrames(), c.frames);
        // The rows have dropped into place.
        Frames(40);
        const MapSizeConfig& size = *Board()->GetMapSizeConfig();
        for (int col = 0; col < GameController::kColumns; ++col) {
            for (int r = 0; r < GameController::kRows; ++r) {
                if (Cell* cell = Board()->GetCell(col, r)) {
                    EXPECT_NEAR(cell->gameObject()->LocalPosition().y, size.RowPosArray[static_cast<size_t>(r)], 1e-3);
                }
            }
        }
    }
}

TEST_F(SetupTest, TheStartHoldsWhileThePlayPageIsClosed) {
    StartBoard({"CAT", "DOG"}, {"DOG"});
    Frames(2);
    Scene()->GamePause = true;
    Frames(300);
    // The rows have not begun to fall: the bottom cell still waits at its drop height.
    const float rowZero = Board()->GetMapSizeConfig()->RowPosArray.front();
    EXPECT_GT(Board()->GetCell(0, 0)->gameObject()->LocalPosition().y, rowZero + 1);
    Scene()->GamePause = false;
    Frames(120);
    EXPECT_TRUE(Board()->IsInputEnabled());
}

TEST_F(SetupTest, PausedTimeDoesNotCountForTheNextAnswer) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    Board()->OnApplicationPause(true);
    dynamic_cast<engine::VirtualClock&>(engine::Clock::Current()).Advance(600);
    Board()->OnApplicationPause(false);
    Swipe(0, 0, 2, 0);
    ASSERT_EQ(Board()->FindAnswerCostTimes().size(), 1u);
    ASSERT_TRUE(Board()->FindAnswerCostTimes().Find(0));
    EXPECT_LT(*Board()->FindAnswerCostTimes().Find(0), 5);
}

TEST_F(SetupTest, SavedProgressIsAnnouncedBeforeTheGridIsBuiltAndListedOnce) {
    std::vector<std::pair<std::string, bool>> announced;  // answer, whether a grid stood then
    auto listener = GameController::PlaceAnswer::Make([&](const std::string& answer, int level) {
        announced.emplace_back(answer, Board()->GetMapSizeConfig() != nullptr);
        EXPECT_EQ(level, 40001);
    });
    Board()->RegisterPlaceAnswerEliminatedAction(listener);
    NormalArchiveCache saved = Progress({"CAT"}, {"CAT"}, {"OWL", "EMU", "OWL", "ASP"});
    saved.FindAnswerTimes = std::map<std::string, int>{{"1", 7}};
    UPlayerPrefs::SetInt("step", 9);
    UPlayerPrefs::SetInt("answerCount", 3);
    StartBoard({"CAT"}, {"CAT", "OWL", "EMU", "ASP"}, 40001, true, saved);
    EXPECT_EQ(announced, (std::vector<std::pair<std::string, bool>>{{"OWL", false}, {"EMU", false}, {"OWL", false}, {"ASP", false}}));
    EXPECT_EQ(Board()->FoundAnswerList(), (std::vector<std::string>{"OWL", "EMU", "ASP"}));
    ASSERT_TRUE(Board()->FindAnswerCostTimes().Find(1));
    EXPECT_EQ(*Board()->FindAnswerCostTimes().Find(1), 7);
    // A tutorial level with saved answers keeps its counters.
    EXPECT_EQ(UPlayerPrefs::GetInt("step"), 9);
    Board()->UnRegisterPlaceAnswerEliminatedAction(listener);
}

TEST_F(SetupTest, ATutorialLevelStartedAfreshResetsItsCounters) {
    UPlayerPrefs::SetInt("step", 9);
    UPlayerPrefs::SetInt("wrongNum", 4);
    UPlayerPrefs::SetString("lastComboInfo", "2_3");
    StartLevel(40002);
    EXPECT_EQ(UPlayerPrefs::GetInt("step", -1), 0);
    EXPECT_EQ(UPlayerPrefs::GetInt("wrongNum", -1), 0);
    EXPECT_EQ(UPlayerPrefs::GetString("lastComboInfo", "x"), "");
    EXPECT_EQ(UPlayerPrefs::GetInt("lastPlayLevel"), 40002);
}

TEST(AnswerNotification, WaitsUntilSixInTheEveningOrTwoHours) {
    using engine::DateTime;
    const std::vector<std::pair<DateTime, int>> cases = {
        {DateTime(2026, 3, 2, 14, 30, 0), 12600}, {DateTime(2026, 3, 2, 20, 0, 0), 7200},
        {DateTime(2026, 3, 2, 4, 0, 0), 50400},   {DateTime(2026, 3, 2, 3, 59, 0), 7200},
        {DateTime(2026, 3, 2, 15, 59, 0), 7260},  {DateTime(2026, 3, 2, 16, 0, 0), 7200},
    };
    for (auto [now, delay] : cases) EXPECT_EQ(GameController::AnswerNotificationDelay(now), delay) << now.ToString();
}

TEST_F(SetupTest, NoNotificationInADailyLevelOrWithoutANextAnswer) {
    StartBoard({"CAT"}, {"CAT"});
    EXPECT_TRUE(Board()->NotifyAnswerDelay());
    DataManager::Player->PlayLevel = 100001;
    EXPECT_FALSE(Board()->NotifyAnswerDelay());
    DataManager::Player->PlayLevel = 40001;
    Board()->NextAnswer.reset();
    EXPECT_FALSE(Board()->NotifyAnswerDelay());
}

}  // namespace
}  // namespace lexora::testing
