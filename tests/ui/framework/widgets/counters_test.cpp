// Animated sliders, counting texts, the eased slider and count-downs: state rules and timings on
// virtual time (60 frames per second).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/core/Registrations.h"
#include "app/startup/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/AnimatedText.h"
#include "ui/framework/widgets/MySlider.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/WidgetSound.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::WidgetTest;

namespace {

class CountersTest : public WidgetTest {
protected:
    // Builds a slider with its fill image and text as children. Without a marker completedText
    // stays unset, which changes what full progress shows: the text then remains instead of being
    // emptied.
    AnimatedSlider* MakeSlider(bool withMarker) {
        engine::GameObject* go = Node("Slider");
        auto* s = go->AddComponent<AnimatedSlider>();
        s->imageSlider = Node("Fill", go)->AddComponent<engine::Image>();
        s->text = TextNode("Text", go);
        if (withMarker) s->completedText = Node("Done", go);
        return s;
    }
    // The one reset before the engine goes: a test's sound sink writes into the test's own list.
    ~CountersTest() override { Registrations::ResetAll(); }
};

TEST_F(CountersTest, SetProgressRules) {
    struct Row {
        int current, total;
        bool marker;
        float fill;
        const char* text;
        bool markerShown;
    };
    std::vector<Row> rows = {
        {7, 5, true, 1.0f, "", true},      // cut to the total; the marker empties the text
        {7, 5, false, 1.0f, "5/5", false},
        {3, -2, false, 1.0f, "1/1", false},  // a negative total counts as 1
        {2, 4, true, 0.5f, "2/4", false},
    };
    // Every row gets a new slider, so no value or marker state carries over. For 3 of -2 the total
    // becomes 1, the current value is cut to 1, and the fill is 1.
    for (const Row& r : rows) {
        AnimatedSlider* s = MakeSlider(r.marker);
        s->SetProgress(r.current, r.total);
        EXPECT_FLOAT_EQ(s->imageSlider->fillAmount(), r.fill) << r.current << "/" << r.total;
        EXPECT_EQ(s->text->text(), r.text) << r.current << "/" << r.total;
        if (r.marker) {
            EXPECT_EQ(s->completedText->ActiveSelf(), r.markerShown);
        }
    }
}

// Incomplete progress is mapped into the range: 1 of 2 gives 0.1 + 0.5 * 0.8 = 0.5. Complete
// progress skips the mapping, so the fill is 1.0 and not the range's upper end of 0.9. A total of
// zero is logged and counts as complete, yet the text still reads "0/0".
TEST_F(CountersTest, RangeMapsOnlyIncompleteProgressAndZeroTotalIsFull) {
    AnimatedSlider* s = MakeSlider(false);
    s->sliderRangeMin = 0.1f;
    s->sliderRangeMax = 0.9f;
    s->SetProgress(1, 2);
    EXPECT_FLOAT_EQ(s->imageSlider->fillAmount(), 0.5f);
    s->SetProgress(2, 2);
    EXPECT_FLOAT_EQ(s->imageSlider->fillAmount(), 1.0f);
    LogCapture log;
    s->SetProgress(0, 0);
    EXPECT_FLOAT_EQ(s->imageSlider->fillAmount(), 1.0f);
    EXPECT_EQ(s->text->text(), "0/0");
    EXPECT_TRUE(log.Contains("InDenominator is Zero!"));
}

TEST_F(CountersTest, ChangeProgressRunsInAnimTimeThenShowsMarkerHalfASecondLater) {
    std::vector<int> sounds;
    SetWidgetSoundSink([&](int s) { sounds.push_back(s); });
    AnimatedSlider* s = MakeSlider(true);
    s->SetProgress(0, 10);
    Frames(1);
    double start = engine::Time::GameTime();
    // StartRoutine runs the routine up to its first wait before it returns. The sound and the
    // first step have therefore happened before any frame is run.
    host->StartRoutine(s->ChangeProgress(10, 24));
    EXPECT_EQ(sounds, std::vector<int>{24});
    EXPECT_GT(s->CurrentValue(), 0.0f);  // the first step runs at once
    Frames(14);
    // Ten units in 0.5 s are 20 per second. The first step and 14 frames make 15 steps of 1/60 s,
    // or 0.25 s, which gives 5.
    EXPECT_NEAR(s->CurrentValue(), 5.0f, 0.4f);
    // The text shows the value with its fraction cut off, not rounded.
    EXPECT_EQ(s->text->text(), std::to_string(static_cast<int>(s->CurrentValue())) + "/10");
    // An exact comparison, which holds only if the last step lands on the target itself.
    int n = FramesUntil([&] { return s->CurrentValue() == 10.0f; });
    double arrived = engine::Time::GameTime();
    EXPECT_NEAR(arrived - start, 0.5, 1.5 / 60);
    EXPECT_FALSE(s->completedText->ActiveSelf());
    n = FramesUntil([&] { return s->completedText->ActiveSelf(); });
    // The marker waits half a second after the arrival, plus one frame for the routine to go on.
    // Only then does the text become empty.
    EXPECT_NEAR(engine::Time::GameTime() - arrived, 0.5 + 1.0 / 60, 1.5 / 60) << n;
    EXPECT_EQ(s->text->text(), "");
}

// A lower target is recorded as the current target, but neither the value nor the text follows it.
// On a hidden slider SetProgressWithAni doesn't even take over the new total, which stays 10. The
// 40 frames are longer than the 0.5 s animation, so a late change would be seen.
TEST_F(CountersTest, ChangeProgressDownwardOrOnHiddenSliderMovesNothing) {
    AnimatedSlider* s = MakeSlider(false);
    s->SetProgress(6, 10);
    host->StartRoutine(s->ChangeProgress(3, kAudioNone));
    Frames(40);
    EXPECT_EQ(s->CurrentValue(), 6.0f);
    EXPECT_EQ(s->CurrentTarget(), 3);
    EXPECT_EQ(s->text->text(), "6/10");

    s->gameObject()->SetActive(false);
    host->StartRoutine(s->SetProgressWithAni(9, 20, kAudioNone, true));
    Frames(40);
    EXPECT_EQ(s->TotalValue(), 10);
    EXPECT_EQ(s->CurrentValue(), 6.0f);
}

TEST_F(CountersTest, SetProgressWithAniAnimatesUpAndJumpsDown) {
    AnimatedSlider* s = MakeSlider(false);
    s->SetProgress(5, 10);
    // Going down from 5 to 2 is applied inside the call, together with the new total of 8. The
    // checks below need no frame.
    host->StartRoutine(s->SetProgressWithAni(2, 8, kAudioNone, true));  // below the value: at once
    EXPECT_EQ(s->CurrentValue(), 2.0f);
    EXPECT_EQ(s->text->text(), "2/8");
    // Going up from 2 to 6 takes time, so the routine is still running when the call returns. It
    // is done within the 40 frames.
    auto run = host->StartRoutine(s->SetProgressWithAni(6, 8, kAudioNone, true));
    EXPECT_TRUE(run.IsRunning());
    Frames(40);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(s->text->text(), "6/8");
}

// The routine runs on the host, which outlives the slider. It isn't stopped along with the
// slider's object, so it has to notice that its slider is gone and end by itself.
TEST_F(CountersTest, DestroyedSliderEndsItsRoutineQuietly) {
    AnimatedSlider* s = MakeSlider(false);
    s->SetProgress(0, 10);
    auto run = host->StartRoutine(s->ChangeProgress(10, kAudioNone));
    engine::Destroy(s->gameObject());
    Frames(3);
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(CountersTest, AnimatedTextCountsInWholeNumbers) {
    auto* t = TextNode("Count")->gameObject()->AddComponent<AnimatedText>();
    Frames(1);
    EXPECT_EQ(t->GetComponent<engine::Text>()->text(), "0");
    auto run = host->StartRoutine(t->ChangeToTargetWithAni(100, 0.5f, false));
    std::vector<std::string> shown;
    // The predicate also records: it stores the text before each frame, so every step of the count
    // can be checked for a decimal point afterwards.
    int n = FramesUntil([&] {
        shown.push_back(t->GetComponent<engine::Text>()->text());
        return t->Current() == 100.0f;
    });
    // 0.5 s is 30 frames, and the first step already runs inside StartRoutine, which leaves about
    // 29.
    EXPECT_NEAR(n, 29, 2);
    for (auto& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    Frames(2);
    EXPECT_FALSE(run.IsRunning());

    t->postfix = "%";
    host->StartRoutine(t->ChangeToTargetWithAni(40, 0, false));  // duration 0: at once
    EXPECT_EQ(t->GetComponent<engine::Text>()->text(), "40%");
}

// The curve passes through 0, 0.4, 0.7 and 1 unchanged and bends in between. At 0.2, halfway
// through the first part, it gives (1 - 0.5^2.5) * 0.4, about 0.329.
TEST_F(CountersTest, MySliderEasesAndHidesTinyFill) {
    EXPECT_FLOAT_EQ(MySlider::Evaluate(0), 0);
    EXPECT_NEAR(MySlider::Evaluate(0.4f), 0.4f, 1e-6);
    EXPECT_NEAR(MySlider::Evaluate(0.7f), 0.7f, 1e-6);
    EXPECT_NEAR(MySlider::Evaluate(1), 1.0f, 1e-6);
    EXPECT_NEAR(MySlider::Evaluate(0.2f), (1 - std::pow(0.5f, 2.5f)) * 0.4f, 1e-6);
    engine::GameObject* go = Node("MySlider");
    auto* s = go->AddComponent<MySlider>();
    engine::GameObject* fill = Node("Fill", go);
    s->fillRect = fill->GetComponent<engine::RectTransform>();
    // A value this close to zero switches the fill object off instead of drawing a sliver. A
    // larger value switches it on again.
    s->SetValue(0.001f);
    EXPECT_FALSE(fill->ActiveSelf());
    s->SetValue(0.2f);
    EXPECT_TRUE(fill->ActiveSelf());
    // Since value() returns the eased number, about 0.329 here, passing it back to SetValue would
    // ease it a second time.
    EXPECT_NEAR(s->value(), MySlider::Evaluate(0.2f), 1e-6);  // reads back eased
}

class CountDownTest : public WidgetTest {
protected:
    // The text sits on the count-down's own object, so hiding the count-down hides its text too.
    // Call Show before running a frame: a count-down that was never shown ends on its first one.
    UICountDown* Make() {
        engine::GameObject* go = Node("CountDown");
        auto* c = go->AddComponent<UICountDown>();
        c->timeText = go->AddComponent<engine::Text>();
        return c;
    }
    std::string Shown(UICountDown* c) { return c->timeText->text(); }
};

// Hours appear only from 3600 seconds on and aren't padded, while minutes and seconds have two
// digits: 3725 is 1 hour, 2 minutes and 5 seconds.
TEST_F(CountDownTest, FormatsPlainSeconds) {
    EXPECT_EQ(UICountDown::FormatSeconds(75), "01:15");
    EXPECT_EQ(UICountDown::FormatSeconds(3725), "1:02:05");
    EXPECT_EQ(UICountDown::FormatSeconds(3599), "59:59");
}

TEST_F(CountDownTest, CountsOnUnscaledTimeOnceASecond) {
    UICountDown* c = Make();
    int over = 0;
    c->Show(3600, "Done", [&] { ++over; });
    Frames(1);
    // After one frame 3599.98 s are left, and the fraction is cut off, hence 59:59. After 61
    // frames it is 3598.98 s, or 59:58.
    EXPECT_EQ(Shown(c), "59:59");
    engine::Time::SetTimeScale(0);  // a paused game does not stop it
    Frames(60);
    EXPECT_EQ(Shown(c), "59:58");
    engine::Time::SetTimeScale(1);
    c->Show(2, "Done", [&] { ++over; });
    // Two seconds are 120 frames: the count-down is still running after 119 and over by 121. The
    // second Show has replaced the hour-long count.
    Frames(119);
    EXPECT_EQ(over, 0);
    Frames(2);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(Shown(c), "Done");
    EXPECT_TRUE(c->Finished());
}

// Given a moment instead of seconds, the count starts one second higher. An hour ahead still reads
// 1:00:00 after the first frame, where plain 3600 seconds read 59:59. A moment already past calls
// back and sets the end text inside Show itself.
TEST_F(CountDownTest, MomentAheadCountsFromOneSecondMoreAndPastMomentEndsInShow) {
    UICountDown* c = Make();
    c->Show(GameManager::ServerTime() + engine::TimeSpan::FromSeconds(3600), {}, false, "End");
    Frames(1);
    EXPECT_EQ(Shown(c), "1:00:00");
    int over = 0;
    c->Show(GameManager::ServerTime() - engine::TimeSpan::FromSeconds(1), [&] { ++over; }, false, "End");
    EXPECT_EQ(over, 1);
    EXPECT_EQ(Shown(c), "End");
}

TEST_F(CountDownTest, DayHourFormatReadsTheServerClock) {
    UICountDown* c = Make();
    int over = 0;
    // The 30 spare seconds keep the remainder just above 29 hours, or 1 day and 5 hours, while the
    // frame runs. Below a day the format changes to hours, minutes and seconds.
    c->Show(GameManager::ServerTime() + engine::TimeSpan::FromHours(29) + engine::TimeSpan::FromSeconds(30), [&] { ++over; },
            true, "Over");
    Frames(1);
    EXPECT_EQ(Shown(c), "1d 5h");
    c->Show(GameManager::ServerTime() + engine::TimeSpan::FromSeconds(3), [&] { ++over; }, true, "Over");
    Frames(1);
    EXPECT_EQ(Shown(c), "00:00:02");
    FramesUntil([&] { return over > 0; });
    EXPECT_EQ(Shown(c), "Over");
    EXPECT_EQ(over, 1);
}

TEST_F(CountDownTest, ActiveBeforeShowEndsOnFirstFrameAndEmptyEndTextHides) {
    UICountDown* c = Make();
    Frames(1);
    EXPECT_TRUE(c->Finished());
    EXPECT_FALSE(c->gameObject()->ActiveSelf());  // no end text: hidden
}

TEST_F(CountDownTest, FixedEndTextWinsAfterTheCallback) {
    UICountDown* c = Make();
    c->CodeSetEndTimeText("Closed");
    EXPECT_EQ(Shown(c), "Closed");
    Frames(3);
    EXPECT_EQ(Shown(c), "Closed");
    std::string atCallback;
    bool activeAtCallback = true;
    // At zero the empty end text hides the object first, then the callback runs, and only then
    // does the fixed text show the object again. The callback therefore still sees "00:00" on an
    // inactive object.
    c->Show(3, "", [&] {
        atCallback = Shown(c);
        activeAtCallback = c->gameObject()->ActiveSelf();
    });
    Frames(1);
    EXPECT_EQ(Shown(c), "00:02");
    Frames(180);
    EXPECT_EQ(atCallback, "00:00");
    EXPECT_FALSE(activeAtCallback);  // hidden (empty end text) when the callback ran
    EXPECT_TRUE(c->gameObject()->ActiveSelf());
    EXPECT_EQ(Shown(c), "Closed");
}

// The half second before Hide is counted. The 600 hidden frames are 10 s, enough to use up the
// rest, but 9.5 s must remain.
TEST_F(CountDownTest, HiddenCountDownKeepsItsSeconds) {
    UICountDown* c = Make();
    c->Show(10, "x");
    Frames(30);
    c->Hide();
    Frames(600);
    EXPECT_NEAR(c->RemainSeconds(), 9.5, 0.02);
}

}  // namespace
