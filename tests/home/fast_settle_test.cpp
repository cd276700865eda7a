// The activity entrances' fast settle: the collect label, the multiplier jumping onto it, the refresh 1 s
// after the start, and the entrances that ignore the skip button.
#include <gtest/gtest.h>

#include "app/core/Registrations.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/ActivityEntrance.h"
#include "ui/framework/widgets/FastSettleModule.h"
#include "support/EngineFixture.h"

namespace lexora::testing {
namespace {

// Answers the module's questions from plain fields that a test sets directly, and counts the
// refresh instead of drawing progress, so the timing can be observed on its own.
class TestEntrance : public ActivityEntrance {
public:
    // `collect` and `begun` decide whether the skip button does anything: an entrance with nothing
    // to collect, or one already begun, ignores it.
    bool collect = true, begun = false;
    int count = 5, multiple = 1, refreshes = 0;
    bool HasCollcetProgress() const override { return collect; }
    bool HasBeginRefreshSucceedProgress() const override { return begun; }
    void SetHasBeginRefreshSucceedProgress(bool value) override { begun = value; }
    void RefreshProgressInSucceed() override { ++refreshes; }
    int GetCollectNum() override { return count; }
    int GetMultipleNum() override { return multiple; }
    std::shared_ptr<engine::Sprite> GetCollectItemIconSprite() override { return nullptr; }
};

// Builds the smallest entrance that can settle: one object with the module, an animator and the
// entrance, and two child labels for the count and the multiplier.
class FastSettleTest : public EngineTest {
protected:
    FastSettleTest() {
        // No manager or listener of the features' registration looks at the entrance.
        Registrations::ResetPlayState();
        engine::GameObject* go = engine::CreateUINode("Entrance");
        engine::GameObject* label = engine::CreateUINode("Collect", go);
        engine::GameObject* multiple = engine::CreateUINode("Multiple", go);
        label->GetComponent<engine::RectTransform>()->SetAnchoredPosition(engine::Vec2(0, 10));
        multiple->GetComponent<engine::RectTransform>()->SetAnchoredPosition(engine::Vec2(60, 10));
        module = go->AddComponent<FastSettleModule>();
        module->animator = go->AddComponent<engine::Animator>();
        module->collectNumText = label->AddComponent<engine::Text>();
        module->multipleNumText = multiple->AddComponent<engine::Text>();
        // The rest positions repeat the ones given to the labels above, since a reset puts the
        // labels back at these values; the labels lie 60 apart at the same height.
        module->collectNumOriginalAnchoredPos = engine::Vec2(0, 10);
        module->multipleNumOriginalAnchoredPos = engine::Vec2(60, 10);
        module->ResetState();
        // Added once the module is fully wired, because the entrance's start hook, run in the next
        // frame, works on that module.
        entrance = go->AddComponent<TestEntrance>();
        entrance->fastSettleModule = module;
        Frames(1);  // the entrance's start hook hands the module its refresh
    }
    engine::Text* Label() { return module->collectNumText.Get(); }
    engine::Text* Multiplier() { return module->multipleNumText.Get(); }
    // Frames until the entrance refreshed; the seconds it took (-1 when it did not).
    float SecondsToRefresh(int maxFrames = 120) {
        // Looks before it steps, so a refresh that has already happened gives 0 s. The caller must
        // clear `refreshes` before a second measurement, or the old one is returned at once.
        for (int i = 0; i <= maxFrames; ++i) {
            if (entrance->refreshes > 0) return i / 60.0f;
            Frames(1);
        }
        return -1;
    }

    FastSettleModule* module = nullptr;
    TestEntrance* entrance = nullptr;
};

TEST_F(FastSettleTest, AMultiplierJumpsOntoTheCollectLabelWhichTurnsGreen) {
    entrance->multiple = 2;
    entrance->FastSettle();
    EXPECT_TRUE(module->isPlayAni);
    EXPECT_TRUE(entrance->FastSettleAnimationPlaying());
    // The jump starts with the bare count; the product, 5 x 2 = 10, is written only when the
    // multiplier lands.
    EXPECT_EQ(Label()->text(), "+5");
    EXPECT_TRUE(Label()->gameObject()->ActiveSelf());
    EXPECT_EQ(Multiplier()->text(), "x2");
    EXPECT_TRUE(Multiplier()->gameObject()->ActiveSelf());
    Frames(23);  // 0.38 s: mid-jump
    EXPECT_EQ(Label()->text(), "+5");
    Frames(2);  // 0.42 s: the jump ended on the label
    EXPECT_EQ(Label()->text(), "+10");
    EXPECT_EQ(Label()->color(), engine::Color(0, 1, 0, 1));
    EXPECT_FALSE(Multiplier()->gameObject()->ActiveSelf());
    // The second runs from FastSettle, not from the landing: 25 frames have passed, so 35 / 60 =
    // 0.58 s remain, with a frame and a half of tolerance.
    EXPECT_NEAR(SecondsToRefresh(), 1.0f - 25 / 60.0f, 1.5f / 60);
    EXPECT_FALSE(module->isPlayAni);
    EXPECT_GT(Label()->gameObject()->LocalPosition().y, 10);  // floated up
    EXPECT_LT(Label()->color().a, 1);

    // The next level's reset puts the labels back at rest.
    entrance->begun = true;
    // Undoes both the flag set by hand just above and what the animation left: the product in the
    // label, its green and faded colour, and its raised position.
    entrance->ResetState();
    EXPECT_FALSE(entrance->begun);
    EXPECT_FALSE(Label()->gameObject()->ActiveSelf());
    EXPECT_EQ(module->collectNumInt, 0);
    EXPECT_EQ(module->multipleNumInt, 1);
    EXPECT_EQ(Label()->color(), FastSettleModule::normalTextColor);
    EXPECT_EQ(Label()->gameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition(), engine::Vec2(0, 10));
}

// The delay does not depend on what there is to show: even with nothing collected and both labels
// hidden, the refresh comes after one second.
TEST_F(FastSettleTest, EveryFormRefreshesOneSecondAfterItsStart) {
    struct Case {
        const char* name;
        int count, multiple;
        bool labelShown, multiplierShown;
    };
    const Case cases[] = {
        {"collect only", 5, 1, true, false},
        {"nothing collected", 0, 1, false, false},
        {"a multiplier without a count stays", 0, 3, false, true},
    };
    for (const Case& c : cases) {
        // The cases share one entrance, so the labels and the begun flag of the previous run are
        // cleared first; the refresh count is the test's own and is set back separately.
        entrance->ResetState();
        entrance->refreshes = 0;
        entrance->count = c.count;
        entrance->multiple = c.multiple;
        entrance->FastSettle();
        EXPECT_EQ(Label()->gameObject()->ActiveSelf(), c.labelShown) << c.name;
        EXPECT_NEAR(SecondsToRefresh(), 1.0f, 1.5f / 60) << c.name;
        // Checked after the refresh, unlike the collect label: a multiplier with no count has no
        // label to jump onto and is still visible at the end.
        EXPECT_EQ(Multiplier()->gameObject()->ActiveSelf(), c.multiplierShown) << c.name;
    }
}

// Each of the three blocked calls has exactly one obstacle, and the previous one is lifted first,
// so each condition is shown to be enough by itself.
TEST_F(FastSettleTest, TheSkipButtonIsIgnoredByInactiveBegunOrEmptyEntrancesAndWithoutAnAnimatorRefreshesAtOnce) {
    entrance->begun = true;
    entrance->FastSettle();
    entrance->begun = false;
    entrance->collect = false;
    entrance->FastSettle();
    entrance->collect = true;
    entrance->gameObject()->SetActive(false);
    entrance->FastSettle();
    entrance->gameObject()->SetActive(true);
    // One and a half seconds, longer than the one-second delay, so a settle that had started in
    // spite of its obstacle would have refreshed by now.
    Frames(90);
    EXPECT_EQ(entrance->refreshes, 0);
    EXPECT_FALSE(Label()->gameObject()->ActiveSelf());

    module->animator = nullptr;
    entrance->FastSettle();
    // No frame has run since the call: without an animator the refresh happens inside FastSettle,
    // and neither the label nor the playing flag is touched.
    EXPECT_EQ(entrance->refreshes, 1);
    EXPECT_FALSE(Label()->gameObject()->ActiveSelf());
    EXPECT_FALSE(module->isPlayAni);
}

}  // namespace
}  // namespace lexora::testing
