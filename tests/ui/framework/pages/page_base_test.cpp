// The page base: top-bar flags.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora::testing {
namespace {

using PageBaseTest = PagesTest;

// The seven-part row shows that parts after the sixth are ignored, and the two-part row that
// missing parts read as off without a parse error. The medal has no part of its own in the text:
// the call turns it off for every row here.
TEST_F(PageBaseTest, TopBarFlagsParseUpToSixPartsAndAlwaysHideTheMedal) {
    MakeRoot();
    PageBase* page = engine::GameObject::Create("Page")->AddComponent<PageBase>();
    struct Case {
        const char* flags;
        std::array<bool, 6> on;  // setting, back, shop, map, info, cup
        bool logsParse;
    };
    // Row order matters: the fourth row runs after one that turned all six buttons on, so its two
    // false values must really be written. In that row x cannot be parsed and gives off, 2 parses
    // but is not 1 and gives off, and 01 parses to 1 and gives on.
    const Case cases[] = {
        {"0&0&0&0&0&0", {false, false, false, false, false, false}, false},
        {"1&1", {true, true, false, false, false, false}, false},
        {"1&1&1&1&1&1&1", {true, true, true, true, true, true}, false},
        {"1&x&1&2&1&01", {true, false, true, false, true, true}, true},
    };
    for (const Case& c : cases) {
        // Turned on again before each row, so that a hidden medal can only come from the call
        // below.
        bar->SetMedalButtonActive(true);
        LogCapture log;
        page->SetMainUIButtons(c.flags);
        std::array<bool, 6> shown{bar->settingShown, bar->backShown, bar->shopShown,
                                  bar->mapShown,     bar->infoShown, bar->cupShown};
        EXPECT_EQ(shown, c.on) << c.flags;
        EXPECT_FALSE(bar->medalShown) << c.flags;
        // Only the row with x expects the log line; the 2 in the same row is a valid number and
        // simply counts as off.
        EXPECT_EQ(log.Contains("TryParseInt"), c.logsParse) << c.flags;
    }
    // An empty text leaves every button as it was.
    bar->SetMedalButtonActive(true);
    // The last row left the setting button on and the medal was just turned on, so a call that
    // wrote anything off for these two would show here.
    page->SetMainUIButtons("");
    EXPECT_TRUE(bar->medalShown);
    EXPECT_TRUE(bar->settingShown);
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

class PageAnimationTest : public UiPagesTest {
protected:
    // Pages are registered before MakeUiRoot, and Home is opened at the end so that each pop-up
    // has a full page under it. Without one, closing a lone pop-up would leave it open.
    PageAnimationTest() {
        Page("Home", true);
        // The two lengths are those of the On and Off clips in seconds, followed by the mask
        // alpha; a length of -1 means the page has no such clip.
        AnimatedPage("Anim", false, true, 0.5f, 0.3f, 0.6f, "", true);
        AnimatedPage("OffOnly", false, true, -1, 0.25f);
        AnimatedPage("NoClips", false, true, -1, -1, 0.4f, "", true);
        Page("Plain", false, true, 0, "", 0.5f, true);
        Page("Clear", false, true, 0, "", 0.0f);
        MakeUiRoot();
        Open("Home");
    }
    // Runs 1/60 s frames until the hook shows in the journal; the seconds it took.
    float SecondsUntil(const std::string& line, int maxFrames = 120) {
        // The search covers the whole journal, so a line left from an earlier opening, or already
        // there before the first frame, is reported as 1/60 s. Callers wait for a hook that has
        // not run yet.
        for (int i = 1; i <= maxFrames; ++i) {
            Frames(1);
            const auto& j = Journal();
            if (std::find(j.begin(), j.end(), line) != j.end()) return i / 60.0f;
        }
        // Negative, so a hook that never came fails every EXPECT_NEAR that uses the result.
        return -1;
    }
    float MaskAlpha(PageBase* page) { return page->PageMask()->color().a; }
};

// isOpen and isOpened change at different moments: isOpened becomes true only when the entering
// clip's time is over, while isOpen is false as soon as Close is called, before OnClosed runs.
TEST_F(PageAnimationTest, EnterAndLeaveTimesComeFromTheOnAndOffClipsAndTheMaskFadesAlong) {
    RecordingPage* page = Open("Anim");
    EXPECT_FLOAT_EQ(page->GetAnimationTime(true), 0.5f);
    EXPECT_FLOAT_EQ(page->GetAnimationTime(false), 0.3f);
    EXPECT_FALSE(page->isOpened);
    EXPECT_EQ(lock->LockTimes(), 2);  // the locked task and the open routine
    EXPECT_TRUE(lock->mLockPanel->ActiveSelf());
    Frames(15);
    EXPECT_GT(MaskAlpha(page), 0.1f);  // on its way from 0 to 0.6
    EXPECT_LT(MaskAlpha(page), 0.5f);
    // The 15 frames above already used 0.25 s of the 0.5 s. The tolerance of one and a half frames
    // (0.025 s) allows for the wait ending on a frame boundary.
    EXPECT_NEAR(0.25f + SecondsUntil("Anim.OnOpened(false)"), 0.5f, 1.5f / 60);
    EXPECT_TRUE(page->isOpened);
    EXPECT_FLOAT_EQ(MaskAlpha(page), 0.6f);
    EXPECT_EQ(lock->LockTimes(), 0);
    EXPECT_FALSE(lock->mLockPanel->ActiveSelf());

    page->Close();
    EXPECT_FALSE(page->isOpen);
    EXPECT_EQ(lock->LockTimes(), 2);
    EXPECT_NEAR(SecondsUntil("Anim.OnClosed"), 0.3f, 1.5f / 60);
    EXPECT_FLOAT_EQ(MaskAlpha(page), 0.0f);
    EXPECT_EQ(lock->LockTimes(), 0);
}

TEST_F(PageAnimationTest, AnOffClipAloneWaitsNothingOnEnteringAndItsLengthOnLeaving) {
    RecordingPage* page = Open("OffOnly");
    EXPECT_FLOAT_EQ(page->GetAnimationTime(true), 0.0f);
    EXPECT_NEAR(SecondsUntil("OffOnly.OnOpened(false)"), 1.0f / 60, 1e-4);  // a zero wait ends on the next frame
    page->Close();
    EXPECT_NEAR(SecondsUntil("OffOnly.OnClosed"), 0.25f, 1.5f / 60);
}

// No frame runs between Open, Close and the checks, so everything asserted here must happen inside
// those calls. The mask jumps to its configured alpha, 0.4 for NoClips and 0.5 for Plain, and back
// to 0.
TEST_F(PageAnimationTest, PagesWithoutClipsOpenAndCloseInOnePassWithTheMaskAtOnce) {
    for (const char* name : {"NoClips", "Plain"}) {
        RecordingPage* page = Open(name);
        EXPECT_TRUE(page->isOpened) << name;
        EXPECT_FALSE(page->HaveAnimationClipper()) << name;
        EXPECT_FLOAT_EQ(MaskAlpha(page), page->pageConfig->MaskAlpha) << name;
        page->Close();
        EXPECT_FALSE(page->isOpen) << name;
        EXPECT_FLOAT_EQ(MaskAlpha(page), 0.0f) << name;
        EXPECT_EQ(lock->LockTimes(), 0) << name;
    }
    RecordingPage* clear = Open("Clear");
    ASSERT_NE(clear->PageMask(), nullptr);  // MaskAlpha 0 still makes a mask
    EXPECT_FLOAT_EQ(MaskAlpha(clear), 0.0f);
    EXPECT_EQ(Active("Home")->PageMask(), nullptr);  // -1: none
}

// Show and Hide are driven directly here, without the manager, so only their own hooks appear and
// none of the open or close hooks. The flag in the journal tells whether an animation really
// plays, not whether one was asked for.
TEST_F(PageAnimationTest, SecondShowPlaysNoAnimationButRunsItsHooksAgain) {
    RecordingPage* page = Open("Anim");
    // 40 frames are 0.667 s, enough for the 0.5 s entering clip to end; Take then empties the
    // journal of the opening's hooks.
    Frames(40);
    Take();
    auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
    host->StartRoutine(page->Show(true));
    EXPECT_EQ(Take(), (Lines{"Anim.OnBeginShow(false)", "Anim.OnShowed"}));
    host->StartRoutine(page->Hide(true));
    EXPECT_EQ(Take(), (Lines{"Anim.OnBeginHide(true)"}));
    // 20 frames are 0.333 s, just past the 0.3 s Off clip that holds back OnHided.
    Frames(20);
    EXPECT_EQ(Take(), (Lines{"Anim.OnHided"}));
    // The page is hidden already, so the request for an animation is dropped and both hooks run
    // within the call.
    host->StartRoutine(page->Hide(true));
    EXPECT_EQ(Take(), (Lines{"Anim.OnBeginHide(false)", "Anim.OnHided"}));
}

TEST_F(PageAnimationTest, AClosedWithoutAnimationPageKeepsOnAndAShownOneSnapsToTheEnd) {
    RecordingPage* page = Open("Anim");
    Frames(40);
    auto* animator = page->gameObject()->FindChild("Panel")->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator->GetBool("On"));
    Open("Home");  // the full page closes the pop-ups above it without animation
    EXPECT_FALSE(page->isOpen);
    EXPECT_TRUE(animator->GetBool("On"));

    // Back from history a pop-up opens without animation: its animator goes straight to the end of "On".
    Page("Other", true);
    // Opening Other moves Home and this pop-up into the history; closing Other brings both back,
    // the pop-up last.
    Open("Anim");
    Frames(40);
    Open("Other");
    Frames(40);
    manager->ClosePage(Active("Other"));
    Frames(40);
    // Looked up again because the page that comes back need not be the object opened before.
    RecordingPage* back = Active("Anim");
    ASSERT_NE(back, nullptr);
    auto* again = back->gameObject()->FindChild("Panel")->GetComponent<engine::Animator>();
    EXPECT_TRUE(again->GetBool("On"));
    engine::AnimatorStateInfo info = again->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("On"));
    // normalizedTime counts in clip lengths: 0.25 s into the 0.5 s clip would be 0.5, and 1 is its
    // end.
    EXPECT_GE(info.normalizedTime, 1.0f);
}

}  // namespace
}  // namespace lexora::testing
