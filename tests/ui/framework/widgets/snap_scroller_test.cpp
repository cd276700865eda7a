// The snapping list scroller under a finger: a drag moves its position with the finger (an item per
// item size), clamped to the list, takes over from a running scroll, and the release snaps to the
// nearest index; the owner hears the drag begin and end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/framework/widgets/SnapScroller.h"
#include "WidgetFixture.h"

namespace lexora::testing {
namespace {

class SnapScrollerTest : public WidgetTest {
protected:
    SnapScrollerTest() {
        engine::GameObject* go = Node("List", nullptr, {600, 200});
        go->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
        scroller = go->AddComponent<SnapScroller>();
        scroller->itemSize = 100;
        scroller->SetTotalCount(5);
        scroller->onDragChanged = [this](bool dragging) { drags.push_back(dragging); };
        Eng().RunFrames(1);
        const engine::Vec3 centre = go->TransformPoint(engine::Vec3(0, 0, 0));
        middle = {centre.x, centre.y};
    }
    // Presses at the middle, moves the finger by dx in steps, and lets go unless held.
    void Drag(float dx, int steps, bool release = true) {
        engine::EventSystem& events = engine::EventSystem::Current();
        events.InjectPointerDown(middle);
        Eng().RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            events.InjectPointerMove({middle.x + dx * static_cast<float>(i) / static_cast<float>(steps), middle.y});
            Eng().RunFrames(1);
        }
        if (release) {
            events.InjectPointerUp({middle.x + dx, middle.y});
            Eng().RunFrames(1);
        }
    }

    SnapScroller* scroller = nullptr;
    engine::Vec2 middle;
    std::vector<bool> drags;
};

TEST_F(SnapScrollerTest, ADragFollowsTheFingerAndTheReleaseSnapsToTheNearestIndex) {
    scroller->JumpTo(1);
    Drag(-160, 8, false);
    EXPECT_TRUE(scroller->Dragging());
    // The drag threshold eats the first pixels of the move: the position follows the finger after it.
    EXPECT_GT(scroller->Position(), 2.3f);
    EXPECT_LE(scroller->Position(), 2.6f + 1e-4f);
    EXPECT_EQ(scroller->SelectedIndex(), static_cast<int>(std::lround(scroller->Position())));
    engine::EventSystem::Current().InjectPointerUp({middle.x - 160, middle.y});
    Eng().RunFrames(1);
    EXPECT_FALSE(scroller->Dragging());
    FramesUntil([&] { return !scroller->Scrolling(); }, 120);
    EXPECT_FLOAT_EQ(scroller->Position(), static_cast<float>(scroller->SelectedIndex()));
    EXPECT_TRUE(scroller->SelectedIndex() == 2 || scroller->SelectedIndex() == 3);
    EXPECT_EQ(drags, (std::vector<bool>{true, false}));
}

TEST_F(SnapScrollerTest, ADragStopsAtTheEndsAndTakesOverFromARunningScroll) {
    // Dragged right from the first item: nothing before it.
    Drag(250, 5);
    FramesUntil([&] { return !scroller->Scrolling(); }, 120);
    EXPECT_FLOAT_EQ(scroller->Position(), 0);
    // Dragged far left: it stops at the last item.
    Drag(-2000, 10);
    FramesUntil([&] { return !scroller->Scrolling(); }, 120);
    EXPECT_FLOAT_EQ(scroller->Position(), 4);
    // A scroll under way is stopped by the finger and the finger's drag decides.
    scroller->ScrollTo(0, 5);
    Eng().RunFrames(3);
    const float before = scroller->Position();
    Drag(-30, 3, false);
    EXPECT_GT(scroller->Position(), before) << "the finger, not the scroll, moves it now";
    const float held = scroller->Position();
    Eng().RunFrames(30);
    EXPECT_FLOAT_EQ(scroller->Position(), held) << "a held finger keeps the list still";
    engine::EventSystem::Current().InjectPointerUp(middle);
    Eng().RunFrames(1);
}

}  // namespace
}  // namespace lexora::testing
