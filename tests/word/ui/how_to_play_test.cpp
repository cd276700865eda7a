// The how-to-play page from its packaged template, paged with swipes and buttons through the
// automation driver: short drags snap back, the pages stay within their bounds, only the page shown
// animates, and closing resets the first page.
#include <gtest/gtest.h>

#include <sstream>

#include "app/helpers/LocalizationAdapter.h"
#include "engine/driver/ScriptDriver.h"
#include "ui/framework/pages/PagesFixture.h"
#include "ui/framework/widgets/WidgetComponents.h"
#include "word/ui/UiHowToPlay.h"
#include "word/ui/WordUiComponents.h"

using namespace lexora;

namespace {

class HowToPlayTest : public lexora::testing::UiPagesTest {
protected:
    HowToPlayTest() {
        RegisterWidgetComponents();
        RegisterHelperComponents();
        RegisterWordUiComponents();
        Row("HowToPlay", false, false, 0, "", 0.7f, false, "UI/HowToPlay/HowToPlay");
        Page("Home", true);
        MakeUiRoot();
        manager->OpenUI("Home");
        Frames(1);
        page = dynamic_cast<UiHowToPlay*>(manager->OpenUI("HowToPlay"));
        Frames(3);
    }
    void Drive(const std::string& script) {
        std::ostringstream out, err;
        engine::ScriptDriver driver(Eng(), out, err);
        std::istringstream in(script);
        EXPECT_EQ(driver.Run(in), 0) << err.str();
    }
    // A horizontal swipe across the scroll view's middle (reference pixels, negative to the left), then
    // time for the move.
    void Swipe(int dx) {
        Drive("swipe " + std::to_string(360 - dx / 2) + " 580 " + std::to_string(360 + dx / 2) + " 580 10\nframes 20\n");
    }
    void Press(const std::string& button) { Drive("press UIRoot/PageRoot/HowToPlay/Panel/LastOrNextButton/" + button + "\nframes 20\n"); }
    float Position() const { return page->scrollRect->horizontalNormalizedPosition(); }
    bool Visible(const engine::Handle<engine::Button>& b) const { return b->gameObject()->ActiveSelf(); }
    // The index of the one dot shown (-1 when not exactly one is).
    int Dot() const {
        int shown = -1, count = 0;
        for (int i = 0; i < page->signCount; ++i) {
            if (page->signs[i]->ActiveSelf()) shown = i, ++count;
        }
        return count == 1 ? shown : -1;
    }
    // The index of the one page whose animation runs (-1 when not exactly one does).
    int Animating() const {
        int on = -1, count = 0;
        for (size_t i = 0; i < page->animations.size(); ++i) {
            if (page->animations[i]->Enabled()) on = static_cast<int>(i), ++count;
        }
        return count == 1 ? on : -1;
    }
    void ExpectPage(int index) {
        EXPECT_EQ(page->pageIndex, index);
        EXPECT_NEAR(Position(), index / 2.0f, 1e-4);
        EXPECT_FALSE(page->startMove);
        EXPECT_EQ(Dot(), index);
        EXPECT_EQ(Visible(page->lastBtn), index != 0);
        EXPECT_EQ(Visible(page->nextBtn), index != 2);
    }

    UiHowToPlay* page = nullptr;
};

TEST_F(HowToPlayTest, OpensOnTheFirstPageWithItsPictures) {
    ASSERT_TRUE(page);
    ASSERT_EQ(page->signCount, 3);
    ASSERT_EQ(page->animations.size(), 3u);
    ExpectPage(0);
    EXPECT_EQ(Animating(), 0);
    for (const char* guide : {"Item0/HowToPlaySwipe", "Item1/HowToUseHint", "Item2/HowToUseShuffle"}) {
        EXPECT_TRUE(page->gameObject()->FindChild(std::string("Panel/Scroll View/Viewport/Content/") + guide)) << guide;
    }
    EXPECT_EQ(page->gameObject()->FindChild("Panel/Scroll View/Viewport/Content/Item2/HowToUseShuffle")->LocalPosition(),
              engine::Vec3(0, -40, 0));
}

TEST_F(HowToPlayTest, SwipesTurnPagesWithinBoundsAndShortOnesSnapBack) {
    ASSERT_TRUE(page);
    struct Step {
        int dx;
        int page;
    };
    const Step steps[] = {
        {40, 0},    // right on the first page
        {-40, 0},   // too short: snaps back
        {-50, 0},   // exactly 50 still snaps back
        {-200, 1},
        {-120, 2},
        {-200, 2},  // left on the last page
        {30, 2},
        {160, 1},
        {400, 0},   // one page at a time
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dx);
        Swipe(s.dx);
        ExpectPage(s.page);
        EXPECT_EQ(Animating(), s.page);
    }
}

TEST_F(HowToPlayTest, ButtonsStepThroughThePagesAndStopAtTheEnds) {
    ASSERT_TRUE(page);
    Press("NextBtn");
    ExpectPage(1);
    Press("NextBtn");
    ExpectPage(2);
    page->NextPageEvent();  // the button is hidden here; a call does nothing
    Frames(20);
    ExpectPage(2);
    Press("LastBtn");
    Press("LastBtn");
    ExpectPage(0);
    page->LastPageEvent();
    Frames(20);
    ExpectPage(0);
    EXPECT_EQ(Animating(), 0);
}

TEST_F(HowToPlayTest, AMoveTakesFifteenFramesFromEitherSide) {
    ASSERT_TRUE(page);
    page->NextPageEvent();
    Frames(14);
    EXPECT_TRUE(page->startMove);
    EXPECT_LT(Position(), 0.5f);
    Frames(1);
    EXPECT_FALSE(page->startMove);
    EXPECT_FLOAT_EQ(Position(), 0.5f);
    page->LastPageEvent();
    Frames(15);
    EXPECT_FALSE(page->startMove);
    EXPECT_NEAR(Position(), 0.0f, 1e-6);
}

TEST_F(HowToPlayTest, ClosingResetsTheFirstPageAndReopeningStartsOver) {
    ASSERT_TRUE(page);
    Press("NextBtn");
    struct Closed {
        std::string state;
        float time = -1;
        bool enabled = true;
        float position = -1;
    } closed;
    auto listener = Callback<std::string, PageBase*>::Make([&](const std::string& name, PageBase* p) {
        auto* howTo = dynamic_cast<UiHowToPlay*>(p);
        if (name != "HowToPlay" || !howTo) return;
        engine::Animator* first = howTo->animations[0].Get();
        closed = {first->GetCurrentAnimatorStateInfo(0).name, first->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  first->Enabled(), howTo->scrollRect->horizontalNormalizedPosition()};
    });
    PageManager::RegisterUiClosedEvent(listener);
    page->Close();
    Frames(2);
    PageManager::UnRegisterUiClosedEvent(listener);
    EXPECT_EQ(closed.state, "Item1 0");
    EXPECT_FLOAT_EQ(closed.time, 0.0f);
    EXPECT_FALSE(closed.enabled);
    EXPECT_NEAR(closed.position, 0.0f, 1e-6);
    page = dynamic_cast<UiHowToPlay*>(manager->OpenUI("HowToPlay"));
    Frames(3);
    ExpectPage(0);
    EXPECT_EQ(Animating(), 0);
}

}  // namespace
