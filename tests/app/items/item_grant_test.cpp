// The item grant: each id range reaches its owner with the right arguments, and the report rows.
#include <gtest/gtest.h>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/items/ItemGrantException.h"
#include "data/archive/TimeLimitPropManager.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/portrait/PortraitMiniGameManager.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "meta/profile/ThemeManager.h"
#include "support/HelpersFixture.h"
#include "tile/TilePropManager.h"

using namespace lexora;
using lexora::testing::HelpersTest;
using lexora::testing::LogCapture;

namespace {

class ItemGrantTest : public HelpersTest {
protected:
    ItemGrantTest() {
        BQAnalyReport::Clear();
        // Kinds of the configured items used below.
        db->itemTypes = {{10010, 1}, {10003, 2}, {10002, 3}, {10011, 4}, {20002, 5}, {10013, 6}, {1, 7},     {3001, 8},
                         {3101, 9},  {10015, 10}, {4001, 11}, {4101, 12}, {701, 14},  {702, 15},  {703, 16}, {704, 17},
                         {705, 22},  {19001, 18}, {19002, 19}, {19024, 35}, {19037, 44}, {29001, 29}, {30001, 30},
                         {19030, 41}, {19032, 42}, {19033, 42}};
    }
    ~ItemGrantTest() override { BQAnalyReport::Clear(); }
    PlayerData& Player() { return *DataManager::Player; }
    std::vector<BQAnalyReport::Row> RewardRows() {
        std::vector<BQAnalyReport::Row> out;
        for (const auto& r : BQAnalyReport::Rows()) {
            if (r.table == "getreward_new") out.push_back(r);
        }
        return out;
    }
    void SetCollecting(bool on) { CollectionEventManager::Instance()->collecting = on; }
};

TEST_F(ItemGrantTest, EachKindReachesItsOwner) {
    HeadFrameManager::Instance()->frameOfChip[3101] = 3001;
    HeadFrameManager::Instance()->tasks["3001"] = {10, 0, false, false};
    HeadIconManager::Instance()->iconOfChip[4101] = 4001;
    HeadIconManager::Instance()->known.insert(4001);
    const int coinsBefore = Player().GetPropCount(10010);

    CommonMethod::AddItem(10010, 25, PropFrom::Shop);
    CommonMethod::AddItem(10003, 2, PropFrom::Shop);
    CommonMethod::AddItem(10013, 1, PropFrom::Shop);
    CommonMethod::AddItem(20002, 30, PropFrom::Shop);
    CommonMethod::AddItem(1, 2, PropFrom::Achievement, true, true, true, "custom source");
    CommonMethod::AddItem(3101, 4, PropFrom::HeadFrame);
    CommonMethod::AddItem(4001, 1, PropFrom::Shop);
    CommonMethod::AddItem(4101, 3, PropFrom::Shop);
    CommonMethod::AddItem(19001, 2, PropFrom::TileGameSuccess);
    CommonMethod::AddItem(19002, 3, PropFrom::TileGameSuccess);
    CommonMethod::AddItem(19024, 4, PropFrom::TileGameSuccess);
    CommonMethod::AddItem(19037, 5, PropFrom::TileGameSuccess);
    CommonMethod::AddItem(29001, 6, PropFrom::Bingo);
    CommonMethod::AddItem(19030, 7, PropFrom::TileGameSuccess);

    EXPECT_EQ(Player().GetPropCount(10010), coinsBefore + 25);
    EXPECT_EQ(Player().GetPropCount(10003), 2);
    EXPECT_EQ(Player().GetPropCount(10013), 1);
    EXPECT_EQ(TimeLimitPropManager::Instance()->GetRemainSeconds(20002), 30 * 60);
    EXPECT_EQ(AchivimentManager::Instance()->medals[1], 2);
    EXPECT_EQ(HeadFrameManager::Instance()->tasks["3001"].collected, 4);
    EXPECT_TRUE(HeadIconManager::Instance()->owned.count(4001));
    EXPECT_EQ(HeadIconManager::Instance()->chips[4001], 3);
    EXPECT_EQ(TilePropManager::Instance()->hearts, 2);
    EXPECT_EQ(TilePropManager::Instance()->GetCount(19002), 3);
    EXPECT_EQ(TilePropManager::Instance()->GetCount(19024), 4);
    EXPECT_EQ(TilePropManager::Instance()->GetCount(19037), 5);
    EXPECT_EQ(BingoGameDataManager::Instance()->tokens[29001], 6);
    EXPECT_EQ(PortraitMiniGameManager::Instance()->tileAcorns, 7);

    // One row per grant; the coin row carries its source and counter.
    std::vector<BQAnalyReport::Row> rows = RewardRows();
    ASSERT_EQ(rows.size(), 14u - 2u);  // the medal and the acorn kinds are not recorded, so not due
    EXPECT_EQ(rows[0].fields.at("source"), "Shop");
    EXPECT_EQ(rows[0].fields.at("getCoin"), "25");
    EXPECT_EQ(rows[3].fields.at("limitItem"), "1800");
}

TEST_F(ItemGrantTest, FixedIdsAndFallBacks) {
    LogCapture log;
    bool removed = false;
    auto onRemove = Callback<>::Make([&] { removed = true; });
    EventDispatcher::AddEventListener(EventKey::E_RemoveAD, onRemove);
    CommonMethod::AddItem(10024, 1, PropFrom::Shop, true, true, true, "", "", false);
    EXPECT_EQ(Player().GetPropCount(10024), 1);
    EXPECT_TRUE(CommonMethod::HaveRemoveAdsProp());
    EXPECT_TRUE(removed);

    CommonMethod::AddItem(5000001, 3, PropFrom::Levelcomplete, true);
    EXPECT_EQ(DataManager::Instance()->GetInt("WheelRemainLevelFreeCount", 0), 3);
    EXPECT_TRUE(RewardRows().empty());  // neither writes a row

    // Crown points without a configuration row reach the season manager.
    CommonMethod::AddItem(10006, 5, PropFrom::Tournament);
    CommonMethod::AddItem(5000004, 5, PropFrom::Tournament);
    EXPECT_EQ(log.Count("TournamentSeason: There is no season !!!"), 2u);

    // A configuration row wins over the fixed fall-back.
    db->itemTypes[10006] = 1;
    const int coins = Player().GetPropCount(10010);
    CommonMethod::AddItem(10006, 5, PropFrom::Tournament);
    EXPECT_EQ(Player().GetPropCount(10006), 5);
    EXPECT_EQ(Player().GetPropCount(10010), coins);

    // Kinds 14 to 17 and 22 with a row: 14 routes to the season, the others change nothing.
    log.Clear();
    for (int id : {702, 703, 704, 705, 5000003}) CommonMethod::AddItem(id, 9, PropFrom::Shop);
    EXPECT_TRUE(log.Entries().empty());

    // An unknown id grants nothing; the report record and the routing each look it up.
    log.Clear();
    BQAnalyReport::Clear();
    CommonMethod::AddItem(123456, 1, PropFrom::Shop);
    EXPECT_EQ(log.Of(engine::LogType::Error),
              (std::vector<std::string>{"NO CONFIG, itemConfig:123456", "NO CONFIG, itemConfig:123456"}));
    EXPECT_TRUE(RewardRows().empty());  // kind 0 is not recorded, so the row is not due
}

TEST_F(ItemGrantTest, ThemesFramesAndNickNames) {
    ThemeManager::Instance()->configs[501] = ThemeConfig{501, "map501", 0};
    EXPECT_EQ(CommonMethod::GetItemType(501), ItemType::Theme);
    CommonMethod::AddItem(501, 1, PropFrom::Shop);
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(501));
    ASSERT_NE(ThemeManager::Instance()->CurrentUseTheme(), nullptr);
    EXPECT_EQ(ThemeManager::Instance()->CurrentUseTheme()->Id, 501);

    // A head frame completes the missing chips whatever the amount, and is worn.
    HeadFrameManager::Instance()->tasks["3001"] = {10, 3, false, false};
    CommonMethod::AddItem(3001, 1, PropFrom::HeadFrame);
    EXPECT_EQ(HeadFrameManager::Instance()->tasks["3001"].collected, 10);
    EXPECT_EQ(HeadFrameManager::Instance()->selectedFrame, "3001");
    EXPECT_EQ(DataManager::Instance()->GetString("HeadFrameIcon", ""), "3001");

    CommonMethod::AddItem(30001, 1, PropFrom::Bingo);
    EXPECT_EQ(engine::PlayerPrefs::GetString("FestivalNickNameEffectSelf"), "30001");
}

TEST_F(ItemGrantTest, CardPacks) {
    CardCollectionManager* cards = CardCollectionManager::Instance();
    // Event closed: the row is written, no pack is made.
    SetCollecting(false);
    CommonMethod::AddItem(19032, 2, PropFrom::Shop, true, true, true, "", "", true, 77);
    EXPECT_TRUE(cards->packs.empty());
    ASSERT_EQ(RewardRows().size(), 1u);
    EXPECT_EQ(RewardRows()[0].fields.at("cardPackNum"), "2");
    BQAnalyReport::Clear();
    CommonMethod::AddItems({{19032, 2}, {10010, 5}}, PropFrom::Shop, true, true, true, "", "", true, 77);
    EXPECT_TRUE(cards->packs.empty());
    ASSERT_EQ(RewardRows().size(), 1u);
    EXPECT_EQ(RewardRows()[0].fields.at("cardPackNum"), "0");  // left out of the row
    EXPECT_EQ(RewardRows()[0].fields.at("getCoin"), "5");

    // Forced, or while collecting: packs are made, cached under the gain id and settled.
    CommonMethod::AddItem(19033, 1, PropFrom::Shop, false, true, true, "", "", true, 55, true);
    ASSERT_EQ(cards->packs.size(), 1u);
    SetCollecting(true);
    CommonMethod::AddItem(19032, 2, PropFrom::Shop, false, true, true, "", "", true, 66);
    ASSERT_EQ(cards->packs.size(), 3u);
    ASSERT_EQ(cards->settleCache[66].size(), 2u);
    EXPECT_EQ(cards->settleCache[66][0], cards->packs[1].Id);
    EXPECT_EQ(cards->settleCache[66][1], cards->packs[2].Id);
    EXPECT_TRUE(cards->packs[1].opened && cards->packs[2].opened);
    CommonMethod::AddItem(19032, 0, PropFrom::Shop, false, true, true, "", "", true, 67);  // none made, still settled
    EXPECT_EQ(cards->packs.size(), 3u);
    EXPECT_TRUE(cards->settleCache.count(67));

    // Without a gain id: the caller's error with the exact message, nothing granted.
    try {
        CommonMethod::AddItem(19032, 1, PropFrom::Shop);
        FAIL();
    } catch (const ItemGrantException& e) {
        EXPECT_STREQ(e.what(), "获取卡包时，应该给GainId赋唯一值");
    }
    EXPECT_EQ(cards->packs.size(), 3u);
    // In a list it is refused before anything of the list is granted.
    BQAnalyReport::Clear();
    const int coins = Player().GetPropCount(10010);
    EXPECT_THROW(CommonMethod::AddItems({{10010, 5}, {19032, 1}, {10003, 1}}, PropFrom::Shop), ItemGrantException);
    EXPECT_EQ(Player().GetPropCount(10010), coins);
    EXPECT_EQ(cards->packs.size(), 3u);
    EXPECT_TRUE(RewardRows().empty());
}

TEST_F(ItemGrantTest, ListsWriteOneRow) {
    CommonMethod::AddItems({}, PropFrom::Shop);
    EXPECT_TRUE(RewardRows().empty());
    LogCapture log;
    CommonMethod::AddItems({{10010, 5}, {10002, 1}, {19001, 1}, {999999, 1}}, PropFrom::DailyReward, true, true, true, "", "Home");
    std::vector<BQAnalyReport::Row> rows = RewardRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields.at("getCoin"), "5");
    EXPECT_EQ(rows[0].fields.at("getHint1"), "1");
    EXPECT_EQ(rows[0].fields.at("source"), "DailyReward");
    EXPECT_EQ(rows[0].fields.at("sceneName"), "Home");
    EXPECT_EQ(TilePropManager::Instance()->hearts, 1);
    EXPECT_EQ(log.Count("NO CONFIG, itemConfig:999999"), 3u);  // the filter, the grant and the row
    BQAnalyReport::Clear();
    CommonMethod::AddItems({{10010, 5}}, PropFrom::DailyReward, false);
    EXPECT_TRUE(RewardRows().empty());
}

TEST_F(ItemGrantTest, PropPredicates) {
    EXPECT_FALSE(CommonMethod::IsTimeLimitProp(19999));
    EXPECT_TRUE(CommonMethod::IsTimeLimitProp(20000));
    db->functions = {{2, 40005, 0, 0, 0, ""}, {3, 40010, 0, 0, 0, ""}, {4, 40003, 0, 0, 0, ""}};
    ConstantData::Instance()->RefreshConstantConfigs();
    Player().CurrentLevel = 40004;
    EXPECT_FALSE(CommonMethod::IsPropUnlocked(10002));  // first hint: function 2
    EXPECT_TRUE(CommonMethod::IsPropUnlocked(10003));   // shuffle: function 4
    EXPECT_FALSE(CommonMethod::IsPropUnlocked(10011));  // second hint: function 3
    EXPECT_TRUE(CommonMethod::IsPropUnlocked(10013));
    Player().CurrentLevel = 40010;
    EXPECT_TRUE(CommonMethod::IsPropUnlocked(10002));
    EXPECT_TRUE(CommonMethod::IsPropUnlocked(10011));
    EXPECT_FALSE(CommonMethod::HaveRemoveAdsProp());
}

}  // namespace
