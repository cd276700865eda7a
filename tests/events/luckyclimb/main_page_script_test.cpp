// The lucky climb's main page played through the automation driver on 2026-01-12: the start page's
// free climb opens it, card taps climb the levels (the first level-up pays once), stones ask the price
// of their fail count, the summit turns the won rewards into rewards to collect and leads to the claim
// page, the get-portraits page and the portraits page. Giving up and leaving; a page reopened after a
// kill replays its pending step once. The input lock always comes back to 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/UIMtLuckEventMain.h"
#include "events/luckyclimb/UIMtLuckEventPortraits.h"
#include "engine/Random.h"
#include "events/luckyclimb/LuckyClimbScript.h"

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
    DataManager::Player->AddProp(kCoinItemId, 100000);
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
        if (Main()) {
            EXPECT_EQ(InputLocks(), 0) << "level " << s.level;
        }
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
    EXPECT_EQ(DataManager::Player->GetBalance(), expectedCoins + unclaimed.PropRewards.Get(kCoinItemId));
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
    if (!unclaimed.HasExtraReward) {
        EXPECT_EQ(M::Instance()->GetCurExtraChipsCount(), meter0 + convertible);
    }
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


const std::string kCards = kRoot + "UIMtLuckEventMain/Cards/";

// A dealt climb made to stand on that level: a stone there or none on the whole climb, the rewards of
// the levels below collected.
MtLuckEventGameState Craft(int level, bool stone, bool started) {
    M& m = *M::Instance();
    m.DeleteGameStateCache();
    engine::Random::InitState(11);
    MtLuckEventGameState s = m.CreateMtLuckEventGameState();
    for (auto& r : s.lotteryResults) {
        r.IsStone = false;
        r.StoneClear = true;
    }
    if (stone) {
        s.lotteryResults[static_cast<size_t>(level - 1)].IsStone = true;
        s.lotteryResults[static_cast<size_t>(level - 1)].StoneClear = false;
    }
    for (int l = 1; l < level; ++l) s.rewardDatas.Add(s.lotteryResults[static_cast<size_t>(l - 1)].TargetReward.Id, s.lotteryResults[static_cast<size_t>(l - 1)].TargetReward.Count);
    s.level = level;
    s.curLotteryResult = s.lotteryResults[static_cast<size_t>(level - 1)];
    s.isStart = started;
    m.SaveGameState(s);
    return s;
}

UIMtLuckEventMain* MainPage() { return OpenPage<UIMtLuckEventMain>(); }

void OpenMain(luckyclimb::PayType pay = luckyclimb::PayType::None) {
    PageManager::CurrentInstance()->OpenUI("UIMtLuckEventMain", UIMtLuckEventMainParam(pay));
}

TEST_F(LuckyClimbScriptTest, AStoneIsGivenUpWithOrWithoutConfirmationAndAClimbLeftBeforeItsFirstPlayIsKept) {
    ASSERT_TRUE(ClearPopups(run));
    M& m = *M::Instance();
    // Distance 1 to the jackpot (level 4): giving up ends the climb at once, its rewards lost.
    Craft(4, true, true);
    OpenMain();
    run("wait 1\npress " + kCards + "Slot2/Card\nwait 1.5\n");
    ASSERT_TRUE(MainPage());
    EXPECT_TRUE(MainPage()->shadow->ActiveSelf()) << "the stone's overlay";
    run("press " + kRoot + "UIMtLuckEventMain/Shadow/GiveUp\nwait 1\n");
    EXPECT_FALSE(IsOpen(run, "UIMtLuckEventConfirm"));
    EXPECT_FALSE(MainPage());
    EXPECT_TRUE(IsOpen(run, "UIMtLuckEventStart"));
    EXPECT_FALSE(m.LoadGameStateCache().isStart) << "the start page dealt a new climb";
    EXPECT_FALSE(m.HasUnclaimedRewards());
    EXPECT_EQ(InputLocks(), 0);

    // Distance 3 (level 7): the confirmation asks; quitting there ends the climb without its rewards.
    Craft(7, true, true);
    OpenMain();
    run("wait 1\npress " + kCards + "Slot0/Card\nwait 1.5\npress " + kRoot + "UIMtLuckEventMain/Shadow/GiveUp\nwait 1\n");
    ASSERT_TRUE(IsOpen(run, "UIMtLuckEventConfirm"));
    EXPECT_TRUE(MainPage());
    run("press " + kRoot + "UIMtLuckEventConfirm/Panel/Quit\nwait 1\n");
    EXPECT_FALSE(MainPage());
    EXPECT_EQ(m.LoadGameStateCache().level, 1) << "a new climb";
    EXPECT_FALSE(m.HasUnclaimedRewards());

    // A stone on level 1 before the climb started: leaving keeps the climb with its stone pending,
    // which shows again at the next opening; no payment was taken.
    DataManager::Player->AddProp(kCoinItemId, 5000);
    const int coins = DataManager::Player->GetBalance();
    Craft(1, true, false);
    OpenMain(luckyclimb::PayType::coin);
    run("wait 1\npress " + kCards + "Slot1/Card\nwait 1.5\npress " + kRoot + "UIMtLuckEventMain/Top/Close\nwait 1\n");
    ASSERT_TRUE(IsOpen(run, "UIMtLuckEventConfirm"));
    run("press " + kRoot + "UIMtLuckEventConfirm/Panel/Quit\nwait 1\n");
    EXPECT_FALSE(MainPage());
    EXPECT_TRUE(IsOpen(run, "UIMtLuckEventStart"));
    MtLuckEventGameState kept = m.LoadGameStateCache();
    EXPECT_FALSE(kept.isStart);
    EXPECT_EQ(kept.showingReward, (luckyclimb::RewardData{-1, 1}));
    EXPECT_EQ(kept.stoneIndex, 1);
    OpenMain(luckyclimb::PayType::coin);
    run("wait 2\n");
    ASSERT_TRUE(MainPage());
    EXPECT_TRUE(MainPage()->shadow->ActiveSelf()) << "the stone shows again";
    EXPECT_EQ(DataManager::Player->GetBalance(), coins);
    // Going on pays the first continue price; the next card climbs and pays the climb once.
    run("press " + kRoot + "UIMtLuckEventMain/Shadow/Continue\nwait 0.5\npress " + kCards + "Slot3/Card\nwait 5\n");
    const int paid = m.ContinueCostCoin(0) + m.GetPlayNeedCoin();
    EXPECT_EQ(DataManager::Player->GetBalance(), coins - paid);
    kept = m.LoadGameStateCache();
    EXPECT_TRUE(kept.isStart);
    EXPECT_EQ(kept.level, 2);
    EXPECT_EQ(kept.failTimes, 1);
    EXPECT_EQ(InputLocks(), 0);
}

TEST_F(LuckyClimbScriptTest, ACoinClimbWhoseCoinsAreShortAtItsFirstLevelUpStaysUnstartedAndUnpaid) {
    ASSERT_TRUE(ClearPopups(run));
    M& m = *M::Instance();
    DataManager::Player->UseProp(kCoinItemId, DataManager::Player->GetBalance());
    DataManager::Player->AddProp(kCoinItemId, m.GetPlayNeedCoin() - 1);
    const int coins = DataManager::Player->GetBalance();
    Craft(1, false, false);
    OpenMain(luckyclimb::PayType::coin);
    run("wait 1\npress " + kCards + "Slot0/Card\nwait 5\n");
    const MtLuckEventGameState s = m.LoadGameStateCache();
    EXPECT_FALSE(s.isStart);
    EXPECT_EQ(s.level, 1);
    EXPECT_TRUE(s.rewardDatas.empty()) << "the level's reward was taken back";
    EXPECT_EQ(s.showingReward, (luckyclimb::RewardData{0, 0}));
    EXPECT_EQ(DataManager::Player->GetBalance(), coins);
    EXPECT_TRUE(IsOpen(run, "LexoraShop"));
    EXPECT_EQ(InputLocks(), 0);
}

// The views' placement rules: the level column's marker and content, the summit above level 24.
TEST_F(LuckyClimbScriptTest, TheColumnTheSectionsAndTheRewardIconsFollowTheirTables) {
    using T = UIMtLuckEventMain;
    struct Case {
        int level;
        float marker, content;
    };
    // h = 840: half 420; the column is 24 x 140 = 3360 high.
    for (const Case& c : {Case{1, 70, 0}, Case{3, 350, 0}, Case{4, 420, -70}, Case{12, 420, -1190}, Case{22, 490, -2520},
                          Case{23, 630, -2520}, Case{25, 910, -2520}}) {
        const T::TargetPos at = T::getTargetPos(c.level, 840, 25);
        EXPECT_FLOAT_EQ(at.marker, c.marker) << c.level;
        EXPECT_FLOAT_EQ(at.content, c.content) << c.level;
    }
    ASSERT_TRUE(ClearPopups(run));
    Craft(24, false, true);
    OpenMain();
    run("wait 1\n");
    UIMtLuckEventMain* page = MainPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->part1->ActiveSelf());
    EXPECT_FALSE(page->part2->ActiveSelf());
    ASSERT_TRUE(page->finalPart->ActiveSelf());
    EXPECT_FLOAT_EQ(page->finalPart->LocalPosition().y, (T::kSectionHeight + T::kFinalSectionHeight) / 2) << "the summit stands straight above";
    // Moving up to the summit slides it in and puts the marker on the summit's place.
    run("press " + kCards + "Slot0/Card\nwait 5\n");
    ASSERT_TRUE(MainPage());
    EXPECT_EQ(page->GameState().level, 25);
    EXPECT_FALSE(page->part1->ActiveSelf());
    EXPECT_FLOAT_EQ(page->finalPart->LocalPosition().y, 0);
    EXPECT_NEAR(page->uiHead->Position().y, page->finalPos->Position().y, 0.5f);
    for (const auto& n : page->ProgressNodes()) EXPECT_EQ(n->CurState, luckyclimb::ProgressNodeState::Finished) << n->Level;
    EXPECT_EQ(InputLocks(), 0);

    // Reward icons by item type; an id without a row shows the coin.
    EXPECT_EQ(luckyclimb::RewardResourcesPath(10010), "UI/Prop/10010");
    EXPECT_EQ(luckyclimb::RewardResourcesPath(987654), "");
    luckyclimb::MtLuckRewardItem* item = page->rewardItemTemplate.Get();
    ASSERT_TRUE(item);
    item->SetData(987654, 2);
    EXPECT_EQ(item->IconPath(), "UI/Prop/10010");
    item->AddCount(3);
    EXPECT_EQ(item->Count->text(), "x5");
    const int chip = M::Instance()->HeadIcons().front().ChipID;
    item->SetData(chip, 1);
    EXPECT_EQ(item->IconPath(), luckyclimb::PortraitTemplatePath(M::Instance()->HeadIcons().front().PortraitID)) << "a chip shows its portrait";
}


class LuckyClimbKillTrial : public LuckyClimbScriptTest {
protected:
    // The climb stored on that level (started), the session closed so that the killed game owns the
    // folder; what was stored.
    MtLuckEventGameState Prepare(int level, bool stone) {
        EXPECT_TRUE(ClearPopups(run));
        DataManager::Player->AddProp(kCoinItemId, 10000);
        const MtLuckEventGameState s = Craft(level, stone, true);
        coins = DataManager::Player->GetBalance();
        run("wait 1\n");
        session.reset();
        return s;
    }
    // The game started again on the folder, its pop-ups closed, the main page opened on the climb.
    void Reopen(double wait) {
        Restart();
        ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage", "UIMtLuckEventInterrupt"}));
        run("open UIMtLuckEventMain\nwait " + std::to_string(wait) + "\n");
    }
    int coins = 0;
};

const std::string kOpenMain = "open UIMtLuckEventMain\nwait 1\npress " + kRoot + "UIMtLuckEventMain/Cards/Slot1/Card\n";

TEST_F(LuckyClimbKillTrial, KilledWhileARewardIsDrawnTheReopenedPageReplaysItAndCreditsItOnce) {
    const MtLuckEventGameState s = Prepare(3, false);
    const luckyclimb::RewardData won = s.curLotteryResult.TargetReward;
    const nlohmann::json killed = KilledAfter(data, kOpenMain + "wait 1\n");
    ASSERT_TRUE(killed.is_object());
    EXPECT_EQ(killed["climb"].value("level", 0), 3) << "killed in the middle of the card's animation";
    Reopen(6);
    const MtLuckEventGameState after = M::Instance()->LoadGameStateCache();
    EXPECT_EQ(after.level, 4) << "the replayed animation moved the climb up";
    EXPECT_EQ(after.rewardDatas.Get(won.Id), s.rewardDatas.Get(won.Id) + won.Count) << "credited once";
    EXPECT_EQ(after.showingReward, (luckyclimb::RewardData{0, 0}));
    EXPECT_EQ(DataManager::Player->GetBalance(), coins);
    auto* page = OpenPage<UIMtLuckEventMain>();
    ASSERT_TRUE(page);
    int shown = 0;
    for (const auto& v : page->RewardItems()) {
        if (v->RewardId() == won.Id) shown += v->rewardData.Count;
    }
    EXPECT_EQ(shown, after.rewardDatas.Get(won.Id)) << "the bar shows the reward once";
    EXPECT_EQ(InputLocks(), 0);
}

TEST_F(LuckyClimbKillTrial, KilledOnAStoneTheReopenedPageShowsTheStoneAgainAndItsContinueIsPaidOnce) {
    const MtLuckEventGameState s = Prepare(7, true);
    const nlohmann::json killed = KilledAfter(data, kOpenMain + "wait 0.7\n");
    ASSERT_TRUE(killed.is_object());
    EXPECT_EQ(killed.value("coins", 0), coins);
    Reopen(2);
    auto* page = OpenPage<UIMtLuckEventMain>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->shadow->ActiveSelf()) << "the stone's overlay again";
    EXPECT_EQ(page->GameState().stoneIndex, 1);
    EXPECT_EQ(DataManager::Player->GetBalance(), coins);
    run("press " + kRoot + "UIMtLuckEventMain/Shadow/Continue\nwait 0.5\npress " + kRoot + "UIMtLuckEventMain/Cards/Slot2/Card\nwait 5\n");
    EXPECT_EQ(DataManager::Player->GetBalance(), coins - M::Instance()->ContinueCostCoin(0));
    const MtLuckEventGameState after = M::Instance()->LoadGameStateCache();
    EXPECT_EQ(after.level, 8);
    EXPECT_EQ(after.failTimes, 1);
    EXPECT_EQ(after.rewardDatas.Get(s.curLotteryResult.TargetReward.Id),
              s.rewardDatas.Get(s.curLotteryResult.TargetReward.Id) + s.curLotteryResult.TargetReward.Count);
    EXPECT_EQ(InputLocks(), 0);
}

TEST_F(LuckyClimbKillTrial, KilledDuringTheLevelScrollTheReopenedPageStandsOnTheNewLevel) {
    const MtLuckEventGameState s = Prepare(4, false);
    const luckyclimb::RewardData won = s.curLotteryResult.TargetReward;
    const nlohmann::json killed = KilledAfter(data, kOpenMain + "wait 3.2\n");
    ASSERT_TRUE(killed.is_object());
    EXPECT_EQ(killed["climb"].value("level", 0), 5) << "killed during the scroll to the next level";
    Reopen(1);
    auto* page = OpenPage<UIMtLuckEventMain>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GameState().level, 5);
    EXPECT_EQ(page->GameState().rewardDatas.Get(won.Id), s.rewardDatas.Get(won.Id) + won.Count);
    EXPECT_EQ(page->ProgressNodes()[3]->CurState, luckyclimb::ProgressNodeState::Finished);
    EXPECT_EQ(page->ProgressNodes()[4]->CurState, luckyclimb::ProgressNodeState::InProgressing);
    EXPECT_TRUE(page->cardItems[0]->IsFilped == false) << "the new level's cards face down, golden";
    EXPECT_EQ(page->cardItems[0]->LastClip(), "CardItem_JinBG");
    EXPECT_EQ(InputLocks(), 0);
}


// Pages closed in the middle of their animations give the input back; the climb reopens where it was
// stored and its pending reward is credited once.
TEST_F(LuckyClimbScriptTest, PagesClosedMidAnimationGiveTheInputBack) {
    ASSERT_TRUE(ClearPopups(run));
    M& m = *M::Instance();
    engine::Random::InitState(11);
    luckyclimb::MtLuckEventGameState s = m.CreateMtLuckEventGameState();
    for (auto& r : s.lotteryResults) {
        r.IsStone = false;
        r.StoneClear = true;
    }
    s.curLotteryResult = s.lotteryResults[0];
    s.isStart = true;
    m.SaveGameState(s);
    PageManager* pages = PageManager::CurrentInstance();
    pages->OpenUI("UIMtLuckEventMain");
    run("wait 1\npress " + kRoot + "UIMtLuckEventMain/Cards/Slot0/Card\nwait 1\n");
    ASSERT_TRUE(OpenPage<UIMtLuckEventMain>());
    EXPECT_TRUE(OpenPage<UIMtLuckEventMain>()->Animating());
    EXPECT_GE(InputLocks(), 1);
    pages->ClosePage(OpenPage<UIMtLuckEventMain>());
    run("wait 1\n");
    EXPECT_EQ(InputLocks(), 0);
    pages->OpenUI("UIMtLuckEventMain");
    run("wait 5\n");
    const luckyclimb::RewardData won = s.curLotteryResult.TargetReward;
    EXPECT_EQ(m.LoadGameStateCache().level, 2);
    EXPECT_EQ(m.LoadGameStateCache().rewardDatas.Get(won.Id), won.Count);
    EXPECT_EQ(InputLocks(), 0);
    pages->ClosePage(OpenPage<UIMtLuckEventMain>());
    run("wait 1\n");

    // The portraits page closed during its arrival and with an announcement's flight under way.
    luckyclimb::RewardMap chips;
    chips.Set(m.Album().PortraitList[0].ChipID, m.Album().PortraitList[0].chipSynthetiseNum);
    m.CreateUnclaimedRewards(chips);
    pages->OpenUI("UIMtLuckEventPortraitsPage", UIMtLuckEventPortraitsPageParam{m.GetUnclaimedRewards()});
    run("wait 0.8\n");
    ASSERT_TRUE(OpenPage<UIMtLuckEventPortraitsPage>());
    pages->ClosePage(OpenPage<UIMtLuckEventPortraitsPage>());
    run("wait 1\n");
    EXPECT_EQ(InputLocks(), 0);
    EXPECT_FALSE(m.HasUnclaimedChipsRewards()) << "claimed once, at the opening";
}

}  // namespace
}  // namespace lexora::testing
