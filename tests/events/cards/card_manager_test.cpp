// The card event's model: the gain-id protocol through the item grant, the collecting gate, the weighted
// draw with its guarantee, the settle map's cap, stages, stars and the per-instance reset.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

#include "app/core/FeatureGates.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantException.h"
#include "app/items/ItemGrantTable.h"
#include "events/cards/CardsFixture.h"
#include "engine/Random.h"

namespace lexora::testing {
namespace {

// The gain id is made before the grant and travels with it, so the caller can find the drawn packs
// afterwards through CheckCardPacksByGainId. force goes to both calls, which lets a pack be drawn
// while the event does not collect.
int Grant(int item, int count, bool force = false) {
    const int gainId = ItemGrantTable::NewGainId(force);
    CommonMethod::AddItem({.id = item, .count = count, .from = PropFrom::CollectionEvent, .gainId = gainId,
                           .forceGetCard = force});
    return gainId;
}

// Only repeated cards add to ConvertStarCount, so this sum is what the packs should have added to
// the star balance; no packs give 0.
int StarsOfPacks(const std::vector<CardPack>& packs) {
    int sum = 0;
    for (const CardPack& p : packs) sum += p.ConvertStarCount;
    return sum;
}

// Two packs of three cards under one id must give six report rows, and settling the same id again
// must change nothing.
TEST_F(CardsTest, TwoPacksUnderOneGainIdSettleOnceWithARowPerCard) {
    ASSERT_TRUE(Event().IsInCollecting());
    const int gainId = Grant(19033, 2);
    ASSERT_NE(gainId, 0);
    const std::vector<CardPack> packs = Cards().GetCardPacksByIds(Cards().CheckCardPacksByGainId(gainId));
    ASSERT_EQ(packs.size(), 2u);
    for (const CardPack& p : packs) {
        EXPECT_EQ(p.PropId, 19033);
        EXPECT_EQ(p.CardIds.size(), 3u);
        EXPECT_TRUE(p.IsCollected);
        EXPECT_EQ(p.IsRepeat.size(), 3u);
    }
    EXPECT_EQ(rows->size(), 6u);
    // Repeats (also within one pack) are worth their card's stars, and the balance holds them all.
    int repeats = 0;
    // The draw is random, so the expected numbers are derived from the recorded rows: isChange
    // marks a repeat turned into stars, and a new card must report 0 stars.
    for (const CardRow& r : *rows) {
        if (r.isChange) {
            ++repeats;
            EXPECT_EQ(r.starsNum, Cards().GetCardById(r.cardId).StarCount);
        } else {
            EXPECT_EQ(r.starsNum, 0);
        }
        // Integer division gives the theme from the card id, for example 101 / 100 = 1.
        EXPECT_EQ(r.themeId, r.cardId / 100);
    }
    // No card was held before the grant, so each draw that is not a repeat adds one held card:
    // with 2 repeats among the 6 draws, 4 cards are held.
    EXPECT_EQ(static_cast<int>(Cards().HoldCardIds().size()), 6 - repeats);
    EXPECT_EQ(Event().StarCount(), StarsOfPacks(packs));
    EXPECT_EQ(Cards().RepeatCount(gainId), StarsOfPacks(packs));

    // The grant has already settled this id. A second settle must add no stars and no rows, and
    // must keep the repeat count, otherwise a repeated call would pay the same cards twice.
    const int stars = Event().StarCount();
    Cards().SettleCardPackByGainId(gainId);
    EXPECT_EQ(Event().StarCount(), stars);
    EXPECT_EQ(rows->size(), 6u);
    EXPECT_EQ(Cards().RepeatCount(gainId), stars);
}

TEST_F(CardsTest, HeldCardsTurnIntoStarsAndTheStateSurvivesARestart) {
    // With every active card held beforehand, whatever the draw picks is a repeat, so the expected
    // stars follow from the pack alone in spite of the random draw.
    HoldAll();
    const int gainId = Grant(19035, 1);
    const CardPack pack = Cards().GetCardPackById(Cards().CheckCardPacksByGainId(gainId).at(0));
    int expected = 0;
    for (int id : pack.CardIds) expected += Cards().GetCardById(id).StarCount;
    EXPECT_EQ(pack.ConvertStarCount, expected);
    EXPECT_EQ(Event().StarCount(), expected);
    EXPECT_EQ(std::vector<bool>(8, true), pack.IsRepeat);

    // The restart opens activity 1 again; the same id keeps the cards, packs and stars, where
    // another id would reset the cards.
    Restart();
    EXPECT_EQ(Event().StarCount(), expected);
    EXPECT_EQ(Cards().GetCardPackById(pack.Id).CardIds, pack.CardIds);
    EXPECT_EQ(Cards().CheckCardPacksByGainId(gainId), std::vector<int64_t>{pack.Id});
}

TEST_F(CardsTest, ACardDrawnTwiceInOnePackIsNewThenARepeat) {
    // One theme of one card: every draw is that card.
    ChangeConfig("INSERT INTO CollectionEventCardConfig VALUES (9, 76001, '101', 1,0,0,0,0,0,0,0,0, 1001, '', '10010,5')");
    // A new activity id starts with no held cards, and theme 9 as the only theme leaves card 101
    // as the whole pool.
    CollectionEventOpenConfig row = Row(2);
    row.Theme = "9";
    Open(row);
    const int gainId = Grant(19032, 1);
    const CardPack pack = Cards().GetCardPackById(Cards().CheckCardPacksByGainId(gainId).at(0));
    EXPECT_EQ(pack.CardIds, (std::vector<int32_t>{101, 101}));
    // Repeats are judged card by card in draw order, so the first 101 counts as held when the
    // second is settled. Only the second is converted, which is why the pack is worth the stars of
    // one card.
    EXPECT_EQ(pack.IsRepeat, (std::vector<bool>{false, true}));
    EXPECT_EQ(pack.ConvertStarCount, Cards().GetCardById(101).StarCount);
    EXPECT_EQ(Cards().HoldCardIds(), std::vector<int32_t>{101});
}

// --- The collecting gate ----------------------------------------------------------------------------

TEST_F(CardsTest, PacksAreDroppedOrStrippedWhileTheEventDoesNotCollectButAForcedGrantGrants) {
    // Each case closes the gate for one reason alone. The level case shows that the player must be
    // past 40034, since being equal to it is not enough.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"function off", [this] { ChangeConfig("UPDATE FunctionConfig SET A = 0, B = 0 WHERE ID = 33"); }},
        {"level equal to the unlock level", [this] { Player().CurrentLevel = 40034; }},
        {"offline", [] { platform::Reachability::notReachable = true; }},
        {"finished", [this] {
             // The stage index is stored per activity id: key 1 is the open instance, and -1 is
             // the index that NextIndex leaves after the last stage.
             Archive().SetString(CollectionEventManager::kRewardIndex, "{\"1\":-1}");
         }},
    };
    for (const auto& [name, apply] : cases) {
        SCOPED_TRACE(name);
        // Start puts the level back to 40040 and opens the instance again, so the level change of
        // one case does not reach the next.
        Restart();
        apply();
        ConstantData::Instance()->RefreshConstantConfigs();
        EXPECT_FALSE(Event().IsInCollecting());
        EXPECT_FALSE(FeatureGates::Ask(FeatureGate::CardEventCollecting));
        EXPECT_EQ(Cards().GenerateGainId(false), 0);
        // One pack between two ordinary items: the filter must take out only the pack and keep the
        // order of the others.
        std::vector<PropLocalData> rewards{{10010, 5}, {19032, 1}, {10002, 1}};
        Event().FilterRewardData(rewards);
        ASSERT_EQ(rewards.size(), 2u);
        EXPECT_EQ(rewards[0].Id, 10010);
        EXPECT_EQ(rewards[1].Id, 10002);
        const size_t before = Cards().CardPacks().size();
        // While the gate is closed, a pack without a gain id is dropped without an exception;
        // while it is open, the same call throws ItemGrantException.
        EXPECT_NO_THROW(CommonMethod::AddItem({.id = 19032, .count = 1, .from = PropFrom::CollectionEvent}));
        EXPECT_EQ(Cards().CardPacks().size(), before);
        const int forced = Grant(19032, 1, true);
        EXPECT_NE(forced, 0);
        EXPECT_EQ(Cards().CheckCardPacksByGainId(forced).size(), 1u);
        // Reachability is a static flag and the stage index lives in the archive, so Restart does
        // not put them back; they are undone here before the next case.
        platform::Reachability::notReachable = false;
        ChangeConfig("UPDATE FunctionConfig SET A = 1, B = 1 WHERE ID = 33");
        Archive().SetString(CollectionEventManager::kRewardIndex, "");
    }
}

TEST_F(CardsTest, WithoutAnInstanceNothingIsHandedOut) {
    Restart();
    // Restart has opened instance 1 through Start. Both managers are disposed and only Init runs
    // again, with no Open after it, which leaves the event started but without an activity.
    CollectionEventManager::Instance()->Dispose();
    CardCollectionManager::Instance()->Dispose();
    Event().Init();
    EXPECT_FALSE(Event().IsOpening());
    EXPECT_EQ(Cards().GenerateGainId(false), 0);
    std::vector<PropLocalData> rewards{{19033, 2}};
    Event().FilterRewardData(rewards);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Event().ActivityID(), 0);
    EXPECT_EQ(Event().MaxIndex(), 0);
}

TEST_F(CardsTest, APackWithoutAGainIdIsRefusedWhileCollecting) {
    EXPECT_THROW(CommonMethod::AddItem({.id = 19032, .count = 1,
                                        .from = PropFrom::CollectionEvent}), ItemGrantException);
    EXPECT_TRUE(Cards().CardPacks().empty());
}

// --- Gain ids ---------------------------------------------------------------------------------------

TEST_F(CardsTest, GainIdsOfOneSecondAreConsecutiveAndNeverZero) {
    const int a = Cards().GenerateGainId(false), b = Cards().GenerateGainId(false);
    EXPECT_EQ(b, a + 1);
    // A server second whose low digits make 0 skips to 1.
    SetServerTime(engine::DateTime::FromUnixMilliseconds(int64_t{100000000} * 17 * 1000));
    // 1700000000 seconds ends in eight zeros. 0 is what GenerateGainId returns while the event
    // does not collect, so a real id must not take that value.
    EXPECT_EQ(Cards().GenerateGainId(true), 1);
}

TEST_F(CardsTest, TheTwentySecondPendingGainIdEvictsTheSmallestOther) {
    std::vector<int> ids;
    // The ids ascend, so ids[0] is the smallest and ids[1] the next. The cap is checked before an
    // id is added and evicts only when more than 20 are pending, so the 21st grant still fits.
    for (int i = 0; i < 21; ++i) ids.push_back(Grant(19032, 1));
    ASSERT_EQ(Cards().SettleMap().size(), 21u);
    // The pack id is read now because the settle entry that leads to it is gone after the
    // eviction.
    const int64_t firstPack = Cards().CheckCardPacksByGainId(ids[0]).at(0);
    // Binding more packs to the smallest pending id itself evicts the second smallest.
    Cards().AddSettleCache(ids[0], {});
    // The map held 21 entries, so one had to go. The id being bound is passed over, ids[1] is
    // evicted, and ids[0] was already present: 21 - 1 = 20.
    EXPECT_EQ(Cards().SettleMap().size(), 20u);
    EXPECT_TRUE(Cards().SettleMap().count(ids[0]));
    EXPECT_FALSE(Cards().SettleMap().count(ids[1]));
    Grant(19032, 1);
    // With 20 pending the grant evicts nothing and the map grows to 21; the next grant finds 21,
    // evicts one and adds its own, which gives 21 again.
    EXPECT_EQ(Cards().SettleMap().size(), 21u);
    // The 22nd pending id evicts the smallest, with its packs.
    Grant(19032, 1);
    EXPECT_FALSE(Cards().SettleMap().count(ids[0]));
    EXPECT_THROW(Cards().GetCardPackById(firstPack), CardCollectionError);
    EXPECT_EQ(Cards().SettleMap().size(), 21u);
}

// --- The draw ---------------------------------------------------------------------------------------

TEST(CardPoolTest, PrefixSumsPickAsTheRepeatedListDoes) {
    // The worked example: 101 x5, 102 x13, 103 x12.
    CardPool pool;
    // The running sums are 5, 8, 10, 20 and 30, so index 7 is still 102, 8 is 103 and 10 is 102
    // again. A card appended twice keeps two separate ranges. The weight of 0 for 104 adds no
    // range, so the length stays 30.
    pool.Append(101, 5);
    pool.Append(102, 3);
    pool.Append(103, 2);
    pool.Append(102, 10);
    pool.Append(103, 10);
    pool.Append(104, 0);
    ASSERT_EQ(pool.Length(), 30);
    std::vector<int32_t> flat;
    for (auto [id, w] : std::vector<std::pair<int, int>>{{101, 5}, {102, 3}, {103, 2}, {102, 10}, {103, 10}}) flat.insert(flat.end(), w, id);
    for (int64_t i = 0; i < 30; ++i) EXPECT_EQ(pool.At(i), flat[static_cast<size_t>(i)]) << i;
}

TEST_F(CardsTest, TheGuaranteeCountsFourEightThenBoostsAndSurvivesARestart) {
    // Packs of four (the working copy of the configuration is replaced at each start: set again).
    auto packsOfFour = [this] {
        ChangeConfig("UPDATE ItemConfig SET Param1 = '4' WHERE Id = 19034");
        ChangeConfig("UPDATE ItemConfig_New SET Param1 = '4' WHERE Id = 19034");
        Archive().LoadItemConfig();
        Cards().refreshCardInfos();
        ASSERT_EQ(Cards().GetCardPackSize(19034), 4);
    };
    // The counter goes up by the cards of each pack: 4, then 8, then 12, which reaches the
    // threshold of 10. It then restarts at 0 and does not carry the 2 left over.
    packsOfFour();
    ASSERT_EQ(Cards().Threshold(), 10);
    Grant(19034, 1);
    EXPECT_EQ(Cards().GuaranteedCount(), 4);
    Grant(19034, 1);
    EXPECT_EQ(Cards().GuaranteedCount(), 8);
    // Restarting at 8 and again at 0 shows that the counter comes from the archive and not from
    // memory, both before and after the boosted pack.
    Restart();
    packsOfFour();
    EXPECT_EQ(Cards().GuaranteedCount(), 8);
    Grant(19034, 1);
    EXPECT_EQ(Cards().GuaranteedCount(), 0);
    Restart();
    packsOfFour();
    EXPECT_EQ(Cards().GuaranteedCount(), 0);
    Grant(19034, 1);
    EXPECT_EQ(Cards().GuaranteedCount(), 4);
}

TEST_F(CardsTest, TheStoredCounterBelongsToItsActivityInSixtyFourBits) {
    // The stored number is the activity id times 100000 plus the counter: 500007 is activity 5
    // with 7 cards counted.
    Archive().SetLong(CardCollectionManager::kGuaranteed, 5 * 100000 + 7);
    // The cached event id must match the row opened next, otherwise the opening counts as a new
    // instance and resets the counter.
    Archive().SetInt(CardCollectionManager::kCacheEventId, 5);
    Open(Row(5));
    EXPECT_EQ(Cards().GuaranteedCount(), 7);
    Open(Row(6));
    EXPECT_EQ(Cards().GuaranteedCount(), 0);
    // Opening activity 6 writes its own zero at once, 6 * 100000 + 0, so the count of activity 5
    // cannot be read as its own.
    EXPECT_EQ(Archive().GetLong(CardCollectionManager::kGuaranteed, -1), 600000);
    // An activity id past 21474 no longer fits the encoding in 32 bits.
    Open(Row(30000));
    Grant(19032, 1);
    // 30000 * 100000 + 2 is 3000000002, above the 32-bit limit of 2147483647; the 2 is the two
    // cards of pack 19032.
    EXPECT_EQ(Archive().GetLong(CardCollectionManager::kGuaranteed, -1), int64_t{30000} * 100000 + 2);
    Open(Row(30000));
    EXPECT_EQ(Cards().GuaranteedCount(), 2);
}

TEST_F(CardsTest, ABoostedPackDrawsAnUnheldCardOfWeightZero) {
    ChangeConfig("INSERT INTO CollectionEventCardConfig VALUES (9, 76001, '101&102', 0,1,0,0,0,0,0,0,0, 1001, '', '10010,5')");
    CollectionEventOpenConfig row = Row(2);
    row.Theme = "9";
    Open(row);
    // A fixed seed makes the counts below repeatable.
    engine::Random::InitState(7);
    std::map<int, int> plain, boosted;
    for (int i = 0; i < 400; ++i) {
        for (int id : Cards().drawCards(1)) ++plain[id];  // one draw in ten reaches the threshold
    }
    // Draws of 10 cards reach the threshold every time: every one of them is boosted.
    for (int i = 0; i < 200; ++i) {
        for (int id : Cards().drawCards(10)) ++boosted[id];
    }
    // The boost gives each unheld card 20 extra entries: 101 has 0 + 20 and 102 has 1 + 20, 41 in
    // all. Over 2000 draws 101 is expected about 976 times, so 800 leaves room for chance.
    EXPECT_GT(boosted[101], 800);  // 20 of 41 entries
    EXPECT_GT(boosted[102], 800);
    // Only 40 of the 400 single draws are boosted, and without the boost a card of weight 0 has no
    // entry, so 101 can come up at most 40 times.
    EXPECT_LT(plain[101], 100);  // only the boosted tenth draws (1 in 10) may hold it
}

TEST_F(CardsTest, AnEmptyPoolFailsBeforeTheCounterOrAnyPackChanges) {
    ChangeConfig("INSERT INTO CollectionEventCardConfig VALUES (9, 76001, '101', 0,0,0,0,0,0,0,0,0, 1001, '', '10010,5')");
    CollectionEventOpenConfig row = Row(2);
    row.Theme = "9";
    Open(row);
    // The card must be held as well as weigh 0: an unheld one would enter the pool through the
    // boost, and the draw would succeed now and then.
    HoldAll();
    const int64_t counter = Cards().GuaranteedCount();
    // The gain id is already made when the draw throws, so the checks below confirm that neither a
    // pack nor a settle entry was left under it.
    EXPECT_THROW(Grant(19033, 2), CardCollectionError);
    EXPECT_THROW(Cards().drawCards(3), CardCollectionError);
    EXPECT_EQ(Cards().GuaranteedCount(), counter);
    EXPECT_TRUE(Cards().CardPacks().empty());
    EXPECT_TRUE(Cards().SettleMap().empty());
}

TEST_F(CardsTest, ThemeCardsWithoutACatalogueRowLeaveTheTheme) {
    ChangeConfig("INSERT INTO CollectionEventCardConfig VALUES (9, 76001, '101&999&102', 1,50,1,0,0,0,0,0,0, 1001, '', '10010,5')");
    CollectionEventOpenConfig row = Row(2);
    row.Theme = "9";
    Open(row);
    const CardCollection theme = Cards().GetCardCollectionByCollectionId(9);
    EXPECT_EQ(theme.CardIds, (std::vector<int32_t>{101, 102}));
    // The weight of 50 leaves together with card 999. If only the card were removed, the weights
    // would shift and 102 would be drawn with 50.
    EXPECT_EQ(theme.CardWeights, (std::vector<int32_t>{1, 1}));
    // Three packs of eight make 24 draws; with 999 still in the pool at 50 of 52 entries, one of
    // them would almost surely pick it.
    EXPECT_NO_THROW(Grant(19035, 3));
}

// --- Stages, stars and instances --------------------------------------------------------------------

TEST_F(CardsTest, ClaimingEveryThemeAndTheStageRewardAdvancesTheStage) {
    // The reward text holds two stages, so the last stage index is 1.
    ASSERT_EQ(Event().MaxIndex(), 1);
    HoldAll();
    EXPECT_EQ(Event().GetCurRewardIndex(), 0);
    // A stage advances only when every active theme is claimed and the stage reward is stored, in
    // that order; the first NextIndex below shows that the claims alone are not enough.
    for (int32_t id : Cards().GetActiveCardCollectionIds()) Cards().ClaimCollection(id);
    Event().NextIndex();  // the stage reward is not collected yet
    EXPECT_EQ(Event().GetCurRewardIndex(), 0);
    Event().CollectStageReward();
    // The entry is 1000 for stage 0 of activity 1 and 1001 for stage 1; the stored list is what
    // refuses a second collection.
    EXPECT_EQ(Archive().GetString(CollectionEventManager::kCollectedStageRewards, ""), "1000");
    Event().CollectStageReward();  // refused: stored once
    EXPECT_EQ(Archive().GetString(CollectionEventManager::kCollectedStageRewards, ""), "1000");
    Event().NextIndex();
    EXPECT_EQ(Event().GetCurRewardIndex(), 1);
    // Moving to the next stage empties the held cards and the theme claims, so the same themes can
    // be collected again.
    EXPECT_TRUE(Cards().HoldCardIds().empty());
    EXPECT_FALSE(Cards().CheckCollectionIsClaimed(1));
    EXPECT_TRUE(Event().IsInCollecting());

    int finished = 0;
    EventDispatcher::AddEventListener(EventKey::E_CollectionEventFinish, Callback<>::Make([&finished] { ++finished; }));
    HoldAll();
    // Collecting ends as soon as the last stage's cards are held, although the index is still 1
    // and its rewards can still be claimed.
    EXPECT_TRUE(Event().IsCollectedFinish());  // the last stage's cards all held: no more packs
    for (int32_t id : Cards().GetActiveCardCollectionIds()) Cards().ClaimCollection(id);
    Event().CollectStageReward();
    EXPECT_EQ(Archive().GetString(CollectionEventManager::kCollectedStageRewards, ""), "1000,1001");
    Event().NextIndex();
    EXPECT_EQ(Event().GetCurRewardIndex(), -1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Event().IsInCollecting());
    EXPECT_FALSE(Cards().HoldCardIds().empty());  // the last stage keeps its cards
}

TEST_F(CardsTest, StarsAreConsumedOnlyWhenTheBalanceCovers) {
    Event().GainStar(12);
    // A refused cost takes nothing, not even a part of it, while a cost equal to the balance is
    // allowed.
    EXPECT_FALSE(Event().ConsumeStar(13));
    EXPECT_EQ(Event().StarCount(), 12);
    EXPECT_TRUE(Event().ConsumeStar(12));
    EXPECT_EQ(Event().StarCount(), 0);
    EXPECT_EQ(Event().ExchangeCost(1), 10);
    EXPECT_EQ(Event().ExchangeReward(3), "19033,1&10013,1");
    // Level 4 has no configuration row, so it reads as cost 0 and no reward instead of throwing.
    EXPECT_EQ(Event().ExchangeCost(4), 0);
    EXPECT_EQ(Event().ExchangeReward(4), "");
}

TEST_F(CardsTest, ANewActivityIdResetsTheCardsButKeepsEachInstancesStars) {
    // Holding every card first makes the whole pack repeats, which guarantees stars to compare
    // later.
    HoldAll();
    Grant(19033, 1);
    Cards().ClaimCollection(1);
    const int stars = Event().StarCount();
    ASSERT_GT(stars, 0);
    Open(Row(1));  // the same id keeps everything
    EXPECT_FALSE(Cards().HoldCardIds().empty());
    Open(Row(2));
    EXPECT_TRUE(Cards().HoldCardIds().empty());
    EXPECT_TRUE(Cards().CardPacks().empty());
    EXPECT_TRUE(Cards().SettleMap().empty());
    EXPECT_FALSE(Cards().CheckCollectionIsClaimed(1));
    EXPECT_EQ(Event().StarCount(), 0);
    // Stars are stored under the activity id, so going back to instance 1 finds its old balance
    // although instance 2 showed 0.
    Open(Row(1));
    EXPECT_EQ(Event().StarCount(), stars);
}

TEST_F(CardsTest, StageRewardsReadAsStagesOfItems) {
    // The text is split at & into stages, at ; into items and at , into id and count. The
    // unreadable third stage stays as an empty one, so the stage indexes do not shift.
    const auto activity = Open(Row(3, "10010,300;60101,1;19033,1&10010,500;60102,1&bad"));
    ASSERT_EQ(activity->CollectionRewards.size(), 3u);
    EXPECT_EQ(activity->CollectionRewards[0].size(), 3u);
    EXPECT_EQ(activity->CollectionRewards[1].size(), 2u);
    EXPECT_TRUE(activity->CollectionRewards[2].empty());
    EXPECT_THROW(Event().GetCollectionRewardByIndex(3), std::out_of_range);
}

TEST(CardDataTest, ThemeAndCardRecordsReadTheirColumns) {
    CollectionEventCardConfig row;
    row.themeId = 6;
    row.themeCard = "13&14&15";
    row.card1Rate = 4;
    row.card2Rate = 5;
    row.card3Rate = 6;
    // Three cards are listed, so this fourth rate has no card and must not appear among the
    // weights.
    row.card4Rate = 99;
    row.GoldenCard = "77";
    // A reward with an id but no count is not a complete item, so the theme ends up without a
    // reward.
    row.ThemeReward = "10010";
    const CardCollection theme(row);
    EXPECT_EQ(theme.CollectionColor, CollectionItemColor::Pink);
    EXPECT_EQ(theme.CardWeights, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_FALSE(theme.RewardData.has_value());
    EXPECT_EQ(theme.GoldenCards, std::vector<int32_t>{77});
    CollectionEventCardConfig empty;
    EXPECT_TRUE(CardCollection(empty).CardIds.empty());
    CardConfig card;
    card.cardId = 13;
    EXPECT_EQ(CardInfo(card).BottomColor, 1);
    const CardPack pack{5, 1, 19032, {101, 101}, true, {false, true}, 1};
    // The pack goes through text and back, as it does between the archive and the manager, so the
    // repeat flags must keep their order beside the card ids.
    const std::optional<CardPack> back = CardPack::FromJson(nlohmann::json::parse(pack.ToJson().dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CardIds, pack.CardIds);
    EXPECT_EQ(back->IsRepeat, pack.IsRepeat);
    // The whole text is compared because these keys are the stored format: the kill test reads Id,
    // CardIds, IsCollected, IsRepeat and ConvertStarCount from CardPacksCache by name.
    EXPECT_EQ(pack.ToJson().dump(), R"({"Id":5,"ActivityId":1,"PropId":19032,"CardIds":[101,101],"IsCollected":true,"IsRepeat":[false,true],"ConvertStarCount":1})");
}

}  // namespace
}  // namespace lexora::testing
