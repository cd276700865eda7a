// The portrait entrance on a host node: the level-complete view's count-up from the acorns before the
// level (the bar maps a box onto 0.1..0.9 and stops at the full box), the home refresh with its badge
// and one-time top-up, the finished case, and the pack offer's limit text.
#include <gtest/gtest.h>

#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "events/portrait/PortaritPackEntry.h"
#include "events/portrait/PortraitService.h"
#include "events/portrait/UIPortraitEntry.h"
#include "events/portrait/PortraitFixture.h"

namespace lexora::testing {
namespace {

using State = UIPortraitEntry::EntryState;

class PortraitEntryTest : public PortraitTest {
protected:
    PortraitEntryTest() {
        host = engine::GameObject::Create("Portrait");
        Open(Row(1));
        UPlayerPrefs::SetInt("GuideCollectFinish", 1);
    }
    UIPortraitEntry& Entry() {
        UIPortraitEntry* entry = UIPortraitEntry::On(host);
        EXPECT_TRUE(entry);
        return *entry;
    }
    // The level just won brought `gained` acorns on top of `before`.
    void Won(int before, int gained) {
        Record().AcornCount = before + gained;
        board->output = WordGameApi::CollectOutput{2, gained, gained};
    }
    engine::GameObject* host = nullptr;
};

TEST_F(PortraitEntryTest, TheLevelCompleteCountUpStepsTheBarToTheFullBoxAndStops) {
    struct Case {
        const char* what;
        int before, gained;
        std::vector<float> fills;
        std::vector<State> states;
        // The bar at the end: a full box empties once its tween ends away from the play page (no page
        // here; the driver test sees it stay full on the level-complete view).
        float after;
    };
    const std::vector<Case> cases = {
        {"8 + 5 crosses the box: two steps, the badge at the full box", 8, 5, {0.74f, 0.82f, 0.90f}, {State::NoTip, State::NoTip, State::TipOne}, 0},
        {"2 + 3 inside the box: three steps", 2, 3, {0.26f, 0.34f, 0.42f, 0.50f}, {State::NoTip, State::NoTip, State::NoTip, State::NoTip}, 0.5f},
        {"18 + 4 with a box already waiting", 18, 4, {0.74f, 0.82f, 0.90f}, {State::TipOne, State::TipOne, State::TipLargeNum}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Won(c.before, c.gained);
        UIPortraitEntry& entry = Entry();
        entry.BeginRefresh();
        EXPECT_TRUE(host->ActiveSelf());
        EXPECT_TRUE(entry.needProgress);
        EXPECT_NEAR(entry.BarFill(), c.fills[0], 1e-4);
        EXPECT_EQ(entry.CurState(), c.states[0]);
        entry.Refresh(true);
        EXPECT_NEAR(entry.BarFill(), c.fills[0], 1e-4) << "a pending count-up is not overwritten";
        entry.Refresh(false);
        EXPECT_FALSE(entry.needProgress);
        for (size_t step = 1; step < c.fills.size(); ++step) {
            Frames(9);
            if (step + 1 < c.fills.size() || c.after != 0) {
                EXPECT_NEAR(entry.BarFill(), c.fills[step], 0.02) << "step " << step;
            }
        }
        Frames(30);
        EXPECT_FALSE(entry.CountUpRunning());
        EXPECT_NEAR(entry.BarFill(), c.after, 1e-4);
        EXPECT_EQ(entry.CurState(), c.states.back());
        EXPECT_TRUE(entry.HasBeginRefreshSucceedProgress());
        entry.ResetState();
    }
}

TEST_F(PortraitEntryTest, TheHomeRefreshShowsTheBarTheBadgeAndTheOneTimeTopUp) {
    Record().AcornCount = 27;
    Entry().HomePageRefresh();
    EXPECT_NEAR(Entry().BarFill(), 0.66f, 1e-4);
    EXPECT_EQ(Entry().CurState(), State::TipLargeNum);
    EXPECT_EQ(Entry().BadgeText(), "2");

    // A player who never saw the first box explained gets the acorns up to the box, once.
    UPlayerPrefs::SetInt("GuideCollectFinish", 0);
    Record().AcornCount = 4;
    Record().FreeAcorn = false;
    Entry().HomePageRefresh();
    EXPECT_EQ(Manager().GetAcornNum(), 10);
    EXPECT_EQ(UPlayerPrefs::GetInt("GuideCollectFinish", 0), 1);
    EXPECT_EQ(Entry().BadgeText(), "1");
    Record().AcornCount = 4;
    UPlayerPrefs::SetInt("GuideCollectFinish", 0);
    Entry().HomePageRefresh();
    EXPECT_EQ(Manager().GetAcornNum(), 4) << "the top-up is given once";

    // A complete case shows the finished mark, no bar and no badge.
    SetChips(std::vector<int>(12, 3));
    Manager().IsCurCaseComplete = true;
    Entry().HomePageRefresh();
    EXPECT_EQ(Entry().CurState(), State::Complete);
    EXPECT_EQ(Entry().BarFill(), 0);
    EXPECT_EQ(Entry().BadgeText(), "");
    ASSERT_TRUE(Entry().finishText.Get());
    EXPECT_TRUE(Entry().finishText->ActiveSelf());

    // Closed: hidden.
    Manager().OnCloseActivity(1);
    Entry().HomePageRefresh();
    EXPECT_FALSE(host->ActiveSelf());
}

TEST_F(PortraitEntryTest, TheCountdownsEndEmptiesTheBarAndHidesTheBadgeForGood) {
    Record().AcornCount = 15;
    Entry().OnTimeOut();
    Entry().HomePageRefresh();
    EXPECT_EQ(Entry().BarFill(), 0);
    EXPECT_EQ(Entry().BadgeText(), "");
}

TEST_F(PortraitEntryTest, TheInterfaceBuildsTheEntranceOnceOnTheHost) {
    PortraitService service;
    Record().AcornCount = 3;
    service.HomePageRefresh(host);
    service.HomePageRefresh(host);
    EXPECT_EQ(host->GetComponents<UIPortraitEntry>().size(), 1u);
    EXPECT_TRUE(host->FindChild(UIPortraitEntry::kViewName));
    EXPECT_TRUE(host->GetComponent<ActivityEntrance>()) << "the level-complete view finds it on the host";
    service.HomePageRefresh(nullptr);
    service.RefreshSucceedEntry(nullptr, true);
}

TEST(PortraitPackTest, TheLimitTextNamesOnlyTheUnitsAboveZero) {
    using engine::TimeSpan;
    struct Case {
        TimeSpan left;
        std::string text;
    };
    const std::vector<Case> cases = {
        {TimeSpan::FromDays(1) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(7), "制限時間：1日5分7秒"},
        {TimeSpan::FromSeconds(42), "制限時間：42秒"},
        {TimeSpan::FromHours(2), "制限時間：2時間0秒"},
    };
    for (const Case& c : cases) EXPECT_EQ(PackLimitText(c.left), c.text);
}

}  // namespace
}  // namespace lexora::testing
