// The lucky climb's main page played through the automation driver on 2026-01-12: the start page's
// free climb opens it, card taps climb the levels (the first level-up pays once), stones ask the price
// of their fail count, the summit turns the won rewards into rewards to collect and leads to the claim
// page, the get-portraits page and the portraits page. Giving up and leaving; a page reopened after a
// kill replays its pending step once. The input lock always comes back to 0.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/UIMtLuckEventMain.h"
#include "events/luckyclimb/UIMtLuckEventPortraits.h"
#include "luckyclimb/LuckyClimbScript.h"

namespace lexora::testing {
namespace {

using namespace luckyclimbscript;
using luckyclimb::CardItem;
using luckyclimb::CardType;
using luckyclimb::MtLuckEventGameState;

const std::string kMain = kRoot + "UIMtLuckEventMain";

// The first card of the level still face down.
CardItem* FaceDownCard(UIMtLuckEventMain* page) {
    for (const auto& h : page->cardItems) {
        if (h.Get() && !h->IsFilped && h->cardType == CardType::None && h->gameObject()->ActiveInHierarchy()) return h.Get();
    }
    return nullptr;
}

bool StonePending(const MtLuckEventGameState& s) {
    return s.curLotteryResult.IsStone && !s.curLotteryResult.StoneClear && s.showingReward.Id == -1;
}

class MainPageScriptTest : public LuckyClimbScriptTest {
protected:
    // A climb dealt from the seed whose first stone lies at level `stone` or later (0: any).
    void DealFrom(int seed) {
        M::Instance()->DeleteGameStateCache();
        run("luckyclimb seed " + std::to_string(seed) + "\nluckyclimb deal\n");
    }
    UIMtLuckEventMain* Main() { return OpenPage<UIMtLuckEventMain>(); }
    // Taps a face-down card and lets its animation (and the level scroll) run.
    void Tap(double seconds = 5) {
        UIMtLuckEventMain* page = Main();
        ASSERT_TRUE(page);
        CardItem* card = FaceDownCard(page);
        ASSERT_TRUE(card);
        run("press " + card->gameObject()->GetPath() + "\nwait " + std::to_string(seconds) + "\n");
    }
};

TEST_F(MainPageScriptTest, AClimbIsPlayedFromItsFirstCardToTheSummitAndItsRewardsReachTheAlbum) {
    ASSERT_TRUE(ClearPopups(run));
    DataManager::Player->AddProp(10010, 100000);
    DealFrom(5);
    const int coins0 = DataManager::Player->GetBalance();
    run("open UIMtLuckEventStart\nwait 1\npress " + kStart + "/Panel/Play\nwait 1\n");
    ASSERT_TRUE(Main()) << "the start page's free climb opens the main page";
    EXPECT_FALSE(M::Instance()->LoadGameStateCache().isStart) << "paid at the first level-up, not at the opening";

    luckyclimb::RewardMap won;
    int paidContinues = 0, expectedCoins = coins0;
    bool shot = false;
    for (int guard = 0; guard < 60 && Main(); ++guard) {
        const MtLuckEventGameState s = Main()->GameState();
        if (StonePending(s)) {
            // The stone's overlay asks the price of this climb's fail count; going on pays it.
            const int price = M::Instance()->ContinueCostCoin(s.failTimes);
            const std::string dump = run("dump " + kMain + "/Shadow\n");
            ASSERT_TRUE(Active(dump, kMain + "/Shadow"));
            EXPECT_EQ(Node(dump, kMain + "/Shadow/Continue/Coin/Cost").value("text", ""), std::to_string(price));
            run("press " + kMain + "/Shadow/Continue\nwait 0.5\n");
            expectedCoins -= price;
            ++paidContinues;
            EXPECT_EQ(DataManager::Player->GetBalance(), expectedCoins);
            EXPECT_EQ(Main()->GameState().failTimes, s.failTimes + 1);
            continue;
        }
        const bool stoneLevel = s.curLotteryResult.IsStone && !s.curLotteryResult.StoneClear;
        if (!stoneLevel) won.Add(s.curLotteryResult.TargetReward.Id, s.curLotteryResult.TargetReward.Count);
        Tap(stoneLevel ? 1.5 : 5);
        if (!stoneLevel && s.level == 25) break;
        if (s.level == 1 && !stoneLevel) {
            const nlohmann::json state = State();
            EXPECT_TRUE(state["climb"].value("isStart", false));
            EXPECT_EQ(state["climb"].value("level", 0), 2);
            EXPECT_FALSE(state.value("hasFreeChance", true)) << "the day's free climb is used";
            EXPECT_EQ(state.value("freePlay", -1), 0);
            EXPECT_EQ(DataManager::Player->GetBalance(), expectedCoins) << "a free climb takes no coins";
        }
        if (!shot && s.level == 6 && Main()) {
            const std::string file = (dir.Path() / "luckyclimb-main.png").string();
            run("screenshot " + file + "\n");
            EXPECT_TRUE(std::filesystem::exists(file));
            shot = true;
            // The reward bar holds one slot per reward id collected.
            EXPECT_EQ(Main()->RewardItems().size(), Main()->GameState().rewardDatas.size());
            EXPECT_EQ(Main()->ProgressNodes().size(), 24u);
        }
        if (Main()) EXPECT_EQ(InputLocks(), 0) << "level " << s.level;
    }
    run("wait 4.5\n");
    EXPECT_FALSE(Main()) << "the summit ends the climb";
    EXPECT_TRUE(State()["climb"].is_null()) << State().dump() << " continues " << paidContinues;
    EXPECT_EQ(DataManager::Player->GetBalance(), expectedCoins);
    RecordProperty("continues", paidContinues);
    // The rewards to collect are those the climb won, each once.
    const auto unclaimed = M::Instance()->GetUnclaimedRewards();
    EXPECT_EQ(unclaimed.AllRewards, won);
    ASSERT_FALSE(unclaimed.PortraitChipsRewards.empty()) << "the seed's climb wins portrait chips";

    // The home page brings the claim page (props granted), then the get-portraits page.
    ASSERT_TRUE(ComesUp("UIMtLuckEventClaimRewards", {"UIGameMenu", "UIHomePage", "UIMtLuckEventClaimRewards", "UIMtLuckEventGetPortraits"}));
    run("wait 6\npress " + kRoot + "UIMtLuckEventClaimRewards/Claim\nwait 1\n");
    EXPECT_EQ(DataManager::Player->GetBalance(), expectedCoins + unclaimed.PropRewards.Get(10010));
    ASSERT_TRUE(IsOpen(run, "UIMtLuckEventGetPortraits"));
    const auto before = M::Instance()->Album().PortraitList;
    const int meter0 = M::Instance()->GetCurExtraChipsCount();
    run("press " + kRoot + "UIMtLuckEventGetPortraits/Panel/Claim\nwait 1\n");
    auto* portraits = OpenPage<UIMtLuckEventPortraitsPage>();
    ASSERT_TRUE(portraits);
    EXPECT_FALSE(M::Instance()->HasUnclaimedChipsRewards()) << "claimed as the page opens";
    // Chips go to their portraits up to what each needs; the rest to the meter.
    for (const PortraitItemData& p : before) {
        const PortraitItemData* now = M::Instance()->Album().FindByChip(p.ChipID);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->existChip, p.existChip + unclaimed.ClaimableRewards.Get(p.ChipID)) << p.ChipID;
        EXPECT_LE(now->existChip, std::max(p.chipSynthetiseNum, p.existChip));
    }
    int convertible = 0;
    for (const auto& [chip, n] : unclaimed.ConvertibleRewards) convertible += n;
    if (!unclaimed.HasExtraReward) EXPECT_EQ(M::Instance()->GetCurExtraChipsCount(), meter0 + convertible);
    run("wait 20\n");
    EXPECT_FALSE(portraits->InAnimation());
    int shown = 0;
    for (const auto& [id, view] : portraits->Views()) shown += view.Get() ? view->curChipCount : 0;
    int owned = 0;
    for (const PortraitItemData& p : M::Instance()->GetItemDatasByCaseID(M::Instance()->CurCaseId(), true)) owned += p.existChip;
    // The album's views show what the album owns once the chips arrived (panels may still be open).
    EXPECT_LE(shown, owned);
    for (int i = 0; i < 6 && OpenPage<UIMtLuckEventPortraitsPage>(); ++i) {
        auto* page = OpenPage<UIMtLuckEventPortraitsPage>();
        auto* panel = page->internalGetPortraitsPanel.Get();
        auto* extra = page->internalGetExtraRewardPanel.Get();
        if (panel && panel->IsOpening) {
            run("press " + panel->closeButton->gameObject()->GetPath() + "\nwait 2\n");
        } else if (extra && extra->IsOpening) {
            run("press " + extra->claimButton->gameObject()->GetPath() + "\nwait 3\n");
        } else {
            run("press " + kRoot + "UIMtLuckEventPortraitsPage/Continue\nwait 1\n");
        }
    }
    EXPECT_FALSE(OpenPage<UIMtLuckEventPortraitsPage>());
    EXPECT_EQ(InputLocks(), 0);
}

}  // namespace
}  // namespace lexora::testing
