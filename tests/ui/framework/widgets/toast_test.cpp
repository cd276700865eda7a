// Toasts: duplicate rule, queue order, timing on game time, sizing.
#include <gtest/gtest.h>

#include <vector>

#include "ui/framework/messages/Toast.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::WidgetTest;

namespace {

// Builds the toast's three nodes by hand instead of from a template: the toast, its background and
// the text inside that background.
class ToastTest : public WidgetTest {
protected:
    ToastTest() {
        engine::GameObject* root = Node("Toast", nullptr, {1000, 200});
        engine::GameObject* bg = Node("Background", root, {300, 60});
        engine::GameObject* label = Node("Text", bg);
        auto* rect = label->GetComponent<engine::RectTransform>();
        // The anchors stretch the text over its background and the negative sizes hold it 200
        // narrower and 30 lower. The sizing test expects the same two numbers added back around
        // the text.
        rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-BACKGROUND_PAD, -30});
        text = label->AddComponent<engine::Text>();
        text->SetFontSize(30);
        toast = root->AddComponent<Toast>();
        toast->messageText = text;
        toast->backgroundTransform = bg->GetComponent<engine::RectTransform>();
        // Fields are bound after creation here: hide as the template's creation would.
        toast->HideToast();
    }
    static constexpr float BACKGROUND_PAD = 200;
    std::vector<std::string> QueuedTexts() {
        std::vector<std::string> out;
        for (auto& t : toast->Queued()) out.push_back(t.message);
        return out;
    }
    // Empty when nothing shows.
    std::string ShowingText() { return toast->Showing() ? toast->Showing()->message : ""; }

    engine::Text* text = nullptr;
    Toast* toast = nullptr;
};

// The first call shows its toast at once, without a frame. The other two equal the showing toast
// and are dropped.
TEST_F(ToastTest, SameTextThreeTimesInOneFrameShowsOnce) {
    for (int i = 0; i < 3; ++i) toast->ShowMessage("Saved", 2.5f);
    EXPECT_EQ(ShowingText(), "Saved");
    EXPECT_TRUE(QueuedTexts().empty());
    EXPECT_EQ(text->text(), "Saved");
    EXPECT_TRUE(toast->backgroundTransform->gameObject()->ActiveSelf());
    EXPECT_TRUE(toast->ShowParameter());
}

TEST_F(ToastTest, OnlyShowingAndHeadAreCompared) {
    toast->ShowMessage("X", 2.5f);
    toast->ShowMessage("B", 2.5f);
    toast->ShowMessage("B", 2.5f);  // equals the head: ignored
    toast->ShowMessage("A", 2.5f);
    toast->ShowMessage("A", 2.5f);  // the head is B: queued again
    // The second "A" is kept because only the head, "B", is compared. An equal text further back
    // in the queue does not count.
    EXPECT_EQ(QueuedTexts(), (std::vector<std::string>{"B", "A", "A"}));
    toast->ShowMessage("X", 2.5f);  // equals the showing toast: ignored
    EXPECT_EQ(QueuedTexts().size(), 3u);
}

// A toast is visible for its duration and then hides for one second before the next may start. The
// first takes 2.5 + 1 = 3.5 s, and the second adds 2.0 + 1, which ends at 6.5 s.
TEST_F(ToastTest, ToastOccupiesItsDurationPlusOneSecondThenTheNextStarts) {
    toast->ShowMessage("First", 2.5f);
    toast->ShowMessage("Second", 2.0f);
    double start = engine::Time::GameTime();
    int n = FramesUntil([&] { return !toast->ShowParameter(); });
    EXPECT_NEAR(engine::Time::GameTime() - start, 2.5, 1.5 / 60) << n;
    EXPECT_EQ(ShowingText(), "First");  // hiding
    FramesUntil([&] { return ShowingText() == "Second"; });
    EXPECT_NEAR(engine::Time::GameTime() - start, 3.5, 1.5 / 60);
    EXPECT_EQ(text->text(), "Second");
    EXPECT_TRUE(toast->ShowParameter());
    FramesUntil([&] { return !toast->Showing(); });
    // The tolerance is doubled because both toasts can run over by part of a frame.
    EXPECT_NEAR(engine::Time::GameTime() - start, 6.5, 3.0 / 60);
    EXPECT_EQ(text->text(), "");
    EXPECT_FALSE(toast->backgroundTransform->gameObject()->ActiveSelf());
}

TEST_F(ToastTest, PausedGameHoldsTheToast) {
    toast->ShowMessage("Hold", 1.0f);
    engine::Time::SetTimeScale(0);
    // Five seconds of frames at a time scale of zero, far more than the toast's own second.
    Frames(300);
    EXPECT_EQ(ShowingText(), "Hold");
    EXPECT_TRUE(toast->ShowParameter());
    engine::Time::SetTimeScale(1);
    // A little over two seconds: one for showing, one for hiding, and a few frames to spare.
    Frames(125);
    EXPECT_FALSE(toast->Showing());
}

TEST_F(ToastTest, BackgroundFollowsTheTextAndWrapsWideTexts) {
    toast->ShowMessage("Hi", 2.5f);
    float w = text->preferredWidth();
    auto size = toast->backgroundTransform->SizeDelta();
    EXPECT_FLOAT_EQ(size.x, w + 200);
    float oneLine = size.y;
    EXPECT_FLOAT_EQ(oneLine, text->preferredHeight() + 30);
    // Five seconds outlast the first toast's 3.5, so the wide text is shown at once and not
    // queued.
    Frames(300);
    std::string wide(200, 'w');
    // Puts a space at 10, 21, 32 and so on, which makes words of ten letters that the text can
    // wrap between.
    for (size_t i = 10; i < wide.size(); i += 11) wide[i] = ' ';
    toast->ShowMessage(wide, 2.5f);
    size = toast->backgroundTransform->SizeDelta();
    // The text is limited to the screen width less 300, and the background adds its usual 200.
    EXPECT_FLOAT_EQ(size.x, toast->ScreenWidth() - 300 + 200);
    EXPECT_GT(size.y, oneLine * 2);
}

TEST_F(ToastTest, DeactivatedToastObjectResumesTheQueueWhenActiveAgain) {
    toast->ShowMessage("One", 2.5f);
    toast->ShowMessage("Two", 2.5f);
    toast->gameObject()->SetActive(false);
    Frames(10);
    toast->gameObject()->SetActive(true);
    // Nothing ran between activation and this check: the queue moves on in the activation itself.
    // "One", cut off while showing, does not come back.
    EXPECT_EQ(ShowingText(), "Two");
    FramesUntil([&] { return !toast->Showing(); });
    EXPECT_TRUE(QueuedTexts().empty());
    // Asked for while inactive: queued, and shown once the object is active again.
    toast->gameObject()->SetActive(false);
    toast->ShowMessage("Three", 2.5f);
    EXPECT_FALSE(toast->Showing());
    toast->gameObject()->SetActive(true);
    EXPECT_EQ(ShowingText(), "Three");
}

}  // namespace
