// The lucky climb's portrait pages played through the automation driver: the get-portraits page lists
// the chips won and leads to the portraits page, which claims them as it opens, flies each chip to its
// portrait up to what it needs and the rest to the surplus meter (which starts again when full), then
// announces the completed portraits (worn from the announcement) and the extra chips a full meter pays.
// A skip shows the final counts at once and still runs the announcements.
#include <gtest/gtest.h>

#include "data/archive/DataManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/UIMtLuckEventPortraits.h"
#include "events/luckyclimb/LuckyClimbScript.h"

namespace lexora::testing {
namespace {

using namespace luckyclimbscript;

const std::string kPage = kRoot + "UIMtLuckEventPortraitsPage/";

class PortraitsPageTest : public LuckyClimbScriptTest {
protected:
    // Two ordinary portraits: p misses two chips and wins five, q misses one and wins one; the meter
    // one short of full. The climb's rewards to collect are made from that.
    void SetUpAlbum() {
        ASSERT_TRUE(ClearPopups(run));
        M& m = *M::Instance();
        auto& list = m.Album().PortraitList;
        ASSERT_GE(list.size(), 3u);
        p = list[0];
        q = list[1];
        list[0].existChip = p.existChip = p.chipSynthetiseNum - 2;
        list[1].existChip = q.existChip = q.chipSynthetiseNum - 1;
        m.Album().ExcessChip = m.ExtraChipCapacity() - 1;
        m.SaveAlbum();
        luckyclimb::RewardMap won;
        won.Set(p.ChipID, 5);
        won.Set(q.ChipID, 1);
        m.CreateUnclaimedRewards(won);
        ASSERT_TRUE(m.HasUnclaimedChipsRewards());
        ASSERT_TRUE(m.GetUnclaimedRewards().HasExtraReward) << "three surplus chips on a meter one short of full";
    }
    UIMtLuckEventPortraitsPage* Page() { return OpenPage<UIMtLuckEventPortraitsPage>(); }
    luckyclimb::MtLuckPortraitItem* View(int portraitId) {
        auto it = Page()->Views().find(portraitId);
        return it == Page()->Views().end() ? nullptr : it->second.Get();
    }
    PortraitItemData p, q;
};

TEST_F(PortraitsPageTest, ChipsFillTheirPortraitsUpToTheNeedTheRestFillTheMeterAndTheAnnouncementsFollow) {
    SetUpAlbum();
    M& m = *M::Instance();
    const int capacity = m.ExtraChipCapacity();
    // The get-portraits page: one row of 300 per two chip entries.
    PageManager::CurrentInstance()->OpenUI("UIMtLuckEventGetPortraits", UIMtLuckEventGetPortraitsParam{m.GetUnclaimedRewards()});
    run("wait 1\n");
    auto* get = OpenPage<UIMtLuckEventGetPortraits>();
    ASSERT_TRUE(get);
    EXPECT_FLOAT_EQ(get->scrollRect->content->SizeDelta().y, 300);
    EXPECT_EQ(get->scrollRect->content->gameObject()->ChildCount(), 2u);
    run("press " + kRoot + "UIMtLuckEventGetPortraits/Panel/Claim\nwait 0.2\n");
    ASSERT_TRUE(Page());
    EXPECT_FALSE(OpenPage<UIMtLuckEventGetPortraits>());
    // Claimed as the page opens: the album and the meter hold the chips, the views still the old counts.
    EXPECT_EQ(m.Album().FindByChip(p.ChipID)->existChip, p.chipSynthetiseNum);
    EXPECT_EQ(m.GetCurExtraChipsCount(), capacity - 1 + 3);
    EXPECT_EQ(View(p.PortraitID)->curChipCount, p.existChip);
    EXPECT_TRUE(Page()->InAnimation());
    EXPECT_EQ(Page()->animRoot->ChildCount(), 6u) << "one flying chip per chip won";
    run("wait 3\n");
    EXPECT_FALSE(Page()->InAnimation());
    EXPECT_EQ(View(p.PortraitID)->curChipCount, p.chipSynthetiseNum) << "two chips to p, three to the meter";
    EXPECT_EQ(View(q.PortraitID)->curChipCount, q.chipSynthetiseNum);
    // The meter: 9 of 10, then full, then from 0 again: 2.
    EXPECT_FLOAT_EQ(Page()->chipsGift->value(), 2);
    // Two portraits completed: the announcement's second layout; its claim closes it without wearing.
    auto* panel = Page()->internalGetPortraitsPanel.Get();
    ASSERT_TRUE(panel->IsOpening);
    EXPECT_EQ(panel->Layout(), 2);
    // Wearing one from its use button: it flies to the head, is worn and the announcement closes.
    run("press " + kPage + "GetPortraitsPanel/Mode2/Item2/Bottom/Bar\nwait 1\n");
    EXPECT_FALSE(panel->IsOpening);
    EXPECT_TRUE(m.Album().FindByChip(q.ChipID)->inUse);
    EXPECT_EQ(View(q.PortraitID)->CurState(), luckyclimb::PortraitState::InUsing) << "the album redraws on the wear";
    // The full meter's extra chips: claimed, flown to their portraits, then the page waits.
    auto* extra = Page()->internalGetExtraRewardPanel.Get();
    run("wait 1.5\n");
    ASSERT_TRUE(extra->IsOpening);
    EXPECT_TRUE(m.GetUnclaimedRewards().ExtraRewardHasClaimed);
    EXPECT_EQ(m.GetCurExtraChipsCount(), 2);
    run("press " + kPage + "ExtraRewardPanel/Body/Claim\nwait 3\n");
    EXPECT_FALSE(extra->IsOpening);
    run("wait 1\n");
    for (int i = 0; i < 3 && panel->IsOpening; ++i) run("press " + kPage + "GetPortraitsPanel/Close\nwait 1\n");
    EXPECT_FALSE(Page()->Claiming());
    int owned = 0, need = 0;
    for (const PortraitItemData& d : m.GetItemDatasByCaseID(m.CurCaseId(), true)) {
        owned += d.existChip;
        need += d.chipSynthetiseNum;
    }
    EXPECT_EQ(Page()->chipPercentText->text(), std::to_string(owned * 100 / need) + "%");
    run("press " + kPage + "Continue\nwait 1\n");
    EXPECT_FALSE(Page());
    EXPECT_EQ(InputLocks(), 0);
}

TEST_F(PortraitsPageTest, ASkipShowsTheFinalCountsAndStillRunsTheAnnouncementsAndTheOnePortraitLayoutWearsIt) {
    ASSERT_TRUE(ClearPopups(run));
    M& m = *M::Instance();
    auto& list = m.Album().PortraitList;
    p = list[0];
    list[0].existChip = p.chipSynthetiseNum - 1;
    m.Album().ExcessChip = 0;
    m.SaveAlbum();
    luckyclimb::RewardMap won;
    won.Set(p.ChipID, 3);
    won.Set(list[2].ChipID, 1);
    m.CreateUnclaimedRewards(won);
    PageManager::CurrentInstance()->OpenUI("UIMtLuckEventPortraitsPage", UIMtLuckEventPortraitsPageParam{m.GetUnclaimedRewards()});
    run("wait 0.6\n");
    ASSERT_TRUE(Page());
    ASSERT_TRUE(Page()->InAnimation());
    EXPECT_NE(View(p.PortraitID)->curChipCount, p.chipSynthetiseNum);
    run("press " + kPage + "FullPage\nwait 0.1\n");
    EXPECT_FALSE(Page()->InAnimation());
    EXPECT_EQ(View(p.PortraitID)->curChipCount, p.chipSynthetiseNum) << "the final counts at once";
    EXPECT_EQ(View(list[2].PortraitID)->curChipCount, list[2].existChip);
    EXPECT_FLOAT_EQ(Page()->chipsGift->value(), 2);
    EXPECT_EQ(Page()->animRoot->ChildCount(), 0u) << "the flying chips are gone";
    auto* panel = Page()->internalGetPortraitsPanel.Get();
    ASSERT_TRUE(panel->IsOpening) << "the announcements still run";
    EXPECT_EQ(panel->Layout(), 1);
    // One portrait: the claim button wears it at once, flies it to the head and closes.
    run("press " + kPage + "GetPortraitsPanel/Claim\n");
    EXPECT_TRUE(m.Album().FindByChip(p.ChipID)->inUse) << "worn at once";
    run("wait 1\n");
    EXPECT_FALSE(panel->IsOpening);
    EXPECT_FALSE(Page()->Claiming());
    // Worn for good: the album is stored with it.
    m.InitPortraitData();
    EXPECT_TRUE(m.Album().FindByChip(p.ChipID)->inUse);
    run("press " + kPage + "Continue\nwait 1\n");
    EXPECT_FALSE(Page());
    EXPECT_EQ(InputLocks(), 0);
}

TEST_F(PortraitsPageTest, NoChipsWonMeansNoArrivalAndSevenEntriesMakeFourRows) {
    ASSERT_TRUE(ClearPopups(run));
    M& m = *M::Instance();
    PageManager::CurrentInstance()->OpenUI("UIMtLuckEventPortraitsPage", UIMtLuckEventPortraitsPageParam{});
    run("wait 0.5\n");
    ASSERT_TRUE(Page());
    EXPECT_FALSE(Page()->InAnimation());
    EXPECT_FALSE(Page()->Claiming());
    // 13 records (12 ordinary and the special): 300 + 70 + 4 cells + 2 row spacings.
    EXPECT_FLOAT_EQ(UIMtLuckEventPortraitsPage::AlbumHeight(13, 300, 70, 200, 20), 300 + 70 + 4 * 200 + 2 * 20);
    run("press " + kPage + "Continue\nwait 1\n");
    EXPECT_FALSE(Page());
    luckyclimb::PortraitUnclaimRewardData seven;
    for (int i = 0; i < 7; ++i) seven.PortraitChipsRewards.Set(m.Album().PortraitList[static_cast<size_t>(i)].ChipID, 1);
    PageManager::CurrentInstance()->OpenUI("UIMtLuckEventGetPortraits", UIMtLuckEventGetPortraitsParam{seven});
    run("wait 1\n");
    auto* get = OpenPage<UIMtLuckEventGetPortraits>();
    ASSERT_TRUE(get);
    EXPECT_FLOAT_EQ(get->scrollRect->content->SizeDelta().y, 4 * 300);
    EXPECT_EQ(InputLocks(), 0);
}

}  // namespace
}  // namespace lexora::testing
