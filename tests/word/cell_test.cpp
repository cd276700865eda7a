// The letter cell: its two marks, its delayed hover states, its collectibles and its theme colours.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "data/records/ThemeConfig.h"

namespace lexora::testing {
namespace {

// Each test gets a settled board of one row, with C, A and T in columns 0 to 2. Settling first
// keeps the start's own animations out of the checks.
class CellTest : public BoardTest {
protected:
    CellTest() {
        StartBoard({"CAT"}, {"CAT"});
        SettleStart();
    }
    Cell* At(int column) { return Board()->GetCell(column, 0); }
};

TEST_F(CellTest, TheBoardHintMarkReplacesTheDailyMarkAndRefusesIt) {
    Cell* cell = At(0);
    cell->SetDailyPromtActive(true);
    EXPECT_TRUE(cell->DailyHintFind);
    EXPECT_TRUE(cell->HasDailyPromptEffect());
    // The board hint takes over the cell: it clears the daily flag and its effect together, and
    // the daily call after it changes nothing while the hint is on.
    cell->SetPromptActive(true);
    EXPECT_TRUE(cell->HintFind);
    EXPECT_TRUE(cell->HasPromptEffect());
    EXPECT_FALSE(cell->DailyHintFind);
    EXPECT_FALSE(cell->HasDailyPromptEffect());
    cell->SetDailyPromtActive(true);
    EXPECT_FALSE(cell->DailyHintFind);
    EXPECT_FALSE(cell->HasDailyPromptEffect());
    cell->SetPromptActive(false);
    EXPECT_FALSE(cell->HasPromptEffect());
}

TEST_F(CellTest, HoverStatesPlayAfterTheirDelay) {
    Cell* cell = At(1);
    engine::Animator* anim = cell->anim.Get();
    ASSERT_TRUE(anim);
    cell->SetHoverState(true, false, 0);
    EXPECT_TRUE(anim->GetBool("Hover"));
    // The delayed call must leave the animator as it is until its time is up. At 60 frames a
    // second, 12 frames are 0.2 s and 19 are about 0.32 s, either side of the 0.3 s delay.
    cell->SetHoverState(false, true, 0.3f);
    Frames(12);  // 0.2 s
    EXPECT_TRUE(anim->GetBool("Hover"));
    Frames(7);
    EXPECT_FALSE(anim->GetBool("Hover"));
    EXPECT_TRUE(anim->GetBool("HoverFadeOut"));
    cell->SetHoverState(false, false, 0);
    EXPECT_FALSE(anim->GetBool("HoverFadeOut"));
}

TEST_F(CellTest, CocoonsAreKeptWithoutShowing) {
    Cell* cell = At(2);
    cell->SetCocoon(5);
    EXPECT_EQ(cell->Cocoon, 5);
    EXPECT_FALSE(cell->cocoonImg->gameObject()->ActiveSelf());
    cell->RefreshCellCollectState(CellCollectType::Acron);
    EXPECT_TRUE(cell->acronImg->gameObject()->ActiveSelf());
    // Clearing resets the collectible's type and hides its image, but the cocoon count is separate
    // and must survive.
    cell->ClearCollectItem();
    EXPECT_FALSE(cell->acronImg->gameObject()->ActiveSelf());
    EXPECT_EQ(cell->CollectType, CellCollectType::None);
    EXPECT_EQ(cell->Cocoon, 5);
}

TEST_F(CellTest, ThemeColoursAndTheirSpyglassShades) {
    Cell* cell = At(0);
    ThemeConfig theme;
    theme.CharColor = "#102030";
    theme.SelectCellBg = "#FFFFFF";
    theme.Cell = "#80401A";  // 0.502, 0.251, 0.102
    theme.CellSelected = "#F59E2E";
    cell->UpdateTheme(&theme);
    // The shade is 0.7 of each channel of the Cell colour, for instance 0.502 * 0.7 = 0.3514 for
    // red, with alpha kept at 1.
    EXPECT_NEAR(cell->cellDailyFadeColor.r, 0.3514f, 1e-3);
    EXPECT_NEAR(cell->cellDailyFadeColor.g, 0.1757f, 1e-3);
    EXPECT_NEAR(cell->cellDailyFadeColor.b, 0.0714f, 1e-3);
    EXPECT_EQ(cell->cellDailyFadeColor.a, 1);
    EXPECT_EQ(cell->cellImg->color(), cell->cellColor);
    // A null theme is a valid argument, and the image must still match cellColor afterwards.
    cell->UpdateTheme(nullptr);
    EXPECT_EQ(cell->cellImg->color(), cell->cellColor);
}

}  // namespace
}  // namespace lexora::testing
