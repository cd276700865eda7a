// The item grant: each kind reaches its registered owner with the right arguments, the fixed ids, the
// kinds nobody owns, card packs, and the report rows.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/items/ItemGrantException.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/ItemIds.h"
#include "data/archive/TimeLimitPropManager.h"
#include "meta/profile/ThemeManager.h"
#include "support/HelpersFixture.h"

using namespace lexora;
using lexora::testing::HelpersTest;
using lexora::testing::LogCapture;

namespace {

// What a registered owner received.
struct Received {
    ItemType kind;
    int id;
    int count;
    PropFrom from;
    std::string customFrom;
    int gainId;
    bool operator==(const Received&) const = default;
};

class ItemGrantTest : public HelpersTest {
protected:
    ItemGrantTest() {
        // Kinds of the configured items used below.
        db->itemTypes = {{10010, 1}, {10003, 2}, {10002, 3}, {10011, 4}, {20002, 5}, {10013, 6}, {1, 7},     {3001, 8},
                         {3101, 9},  {10015, 10}, {4001, 11}, {4101, 12}, {701, 14},  {702, 15},  {703, 16}, {704, 17},
                         {705, 22},  {19001, 18}, {19002, 19}, {19024, 35}, {19037, 44}, {29001, 29}, {30001, 30},
                         {19030, 41}, {19032, 42}, {19033, 42}};
        // Owners that record what reaches them, for the kinds of the features that are not built.
        for (ItemType kind : {ItemType::Medal, ItemType::HeadFrame, ItemType::HeadFrameChip, ItemType::HeadIcon,
                              ItemType::HeadIconChip, ItemType::WininPoint, ItemType::Tile_Heart, ItemType::Tile_Undo,
                              ItemType::Block_Shuffle, ItemType::Screw_Hammer, ItemType::Bingo_Token,
                              ItemType::Festival_NickName_Effect, ItemType::Acorn_Mini_Game,
                              ItemType::CollectionEvent_CardPack}) {
            ItemGrantTable::RegisterKind(kind, [this, kind](const ItemGrant& g) {
                received.push_back({kind, g.id, g.count, g.from, g.customFrom, g.gainId});
            });
        }
        ItemGrantTable::RegisterId(5000001, [this](const ItemGrant& g) { wheelSpins += g.count; });
        ItemGrantTable::SetFrameOfChip([](int chip) { return chip == 3101 ? 3001 : 0; });
        ItemGrantTable::SetHeadIconOfChip([](int chip) { return chip == 4101 ? 4001 : 0; });
        FeatureGates::Register(FeatureGate::CardEventCollecting, [this] { return collecting; });
    }
    PlayerData& Player() { return *DataManager::Player; }
    std::vector<BQAnalyReport::Row> RewardRows() {
        std::vector<BQAnalyReport::Row> out;
        for (const auto& r : BQAnalyReport::Rows()) {
            if (r.table == "getreward_new") out.push_back(r);
        }
        return out;
    }
    void SetCollecting(bool on) { collecting = on; }
    std::vector<Received> Of(ItemType kind) const {
        std::vector<Received> out;
        for (const Received& r : received) {
            if (r.kind == kind) out.push_back(r);
        }
        return out;
    }

    std::vector<Received> received;
    int wheelSpins = 0;
    bool collecting = false;
};

TEST_F(ItemGrantTest, EachKindReachesItsOwner) {
    const int coinsBefore = Player().GetPropCount(kCoinItemId);

    CommonMethod::AddItem({.id = kCoinItemId, .count = 25, .from = PropFrom::Shop});
    CommonMethod::AddItem({.id = 10003, .count = 2, .from = PropFrom::Shop});
    CommonMethod::AddItem({.id = 10013, .count = 1, .from = PropFrom::Shop});
    CommonMethod::AddItem({.id = 20002, .count = 30, .from = PropFrom::Shop});
    CommonMethod::AddItem({.id = 1, .count = 2, .from = PropFrom::Achievement, .customFrom = "custom source"});
    CommonMethod::AddItem({.id = 3101, .count = 4, .from = PropFrom::HeadFrame});
    CommonMethod::AddItem({.id = 4001, .count = 1, .from = PropFrom::Shop});
    CommonMethod::AddItem({.id = 4101, .count = 3, .from = PropFrom::Shop});
    CommonMethod::AddItem({.id = 19001, .count = 2, .from = PropFrom::TileGameSuccess});
    CommonMethod::AddItem({.id = 19002, .count = 3, .from = PropFrom::TileGameSuccess});
    CommonMethod::AddItem({.id = 19024, .count = 4, .from = PropFrom::TileGameSuccess});
    CommonMethod::AddItem({.id = 19037, .count = 5, .from = PropFrom::TileGameSuccess});
    CommonMethod::AddItem({.id = 29001, .count = 6, .from = PropFrom::Bingo});
    CommonMethod::AddItem({.id = 19030, .count = 7, .from = PropFrom::TileGameSuccess});

    EXPECT_EQ(Player().GetPropCount(kCoinItemId), coinsBefore + 25);
    EXPECT_EQ(Player().GetPropCount(10003), 2);
    EXPECT_EQ(Player().GetPropCount(10013), 1);
    EXPECT_EQ(TimeLimitPropManager::Instance()->GetRemainSeconds(20002), 30 * 60);
    const std::vector<Received> expected = {
        {ItemType::Medal, 1, 2, PropFrom::Achievement, "custom source", 0},
        {ItemType::HeadFrameChip, 3101, 4, PropFrom::HeadFrame, "", 0},
        {ItemType::HeadIcon, 4001, 1, PropFrom::Shop, "", 0},
        {ItemType::HeadIconChip, 4101, 3, PropFrom::Shop, "", 0},
        {ItemType::Tile_Heart, 19001, 2, PropFrom::TileGameSuccess, "", 0},
        {ItemType::Tile_Undo, 19002, 3, PropFrom::TileGameSuccess, "", 0},
        {ItemType::Block_Shuffle, 19024, 4, PropFrom::TileGameSuccess, "", 0},
        {ItemType::Screw_Hammer, 19037, 5, PropFrom::TileGameSuccess, "", 0},
        {ItemType::Bingo_Token, 29001, 6, PropFrom::Bingo, "", 0},
        {ItemType::Acorn_Mini_Game, 19030, 7, PropFrom::TileGameSuccess, "", 0},
    };
    EXPECT_EQ(received, expected);
    // The chip lookups of CommonMethod ask the registered owners.
    EXPECT_EQ(CommonMethod::GetFrameIDByChipID(3101), 3001);
    EXPECT_EQ(CommonMethod::GetHeadIconIDByChipID(4101), 4001);
    EXPECT_EQ(CommonMethod::GetHeadIconIDByChipID(9), 0);

    // One row per grant; the coin row carries its source and counter.
    std::vector<BQAnalyReport::Row> rows = RewardRows();
    ASSERT_EQ(rows.size(), 14u - 2u);  // the medal and the acorn kinds are not recorded, so not due
    EXPECT_EQ(rows[0].fields.at("source"), "Shop");
    EXPECT_EQ(rows[0].fields.at("getCoin"), "25");
    EXPECT_EQ(rows[3].fields.at("limitItem"), "1800");
}

// The two texts of a grant are easy to swap: the source text names the row's source, the scene its scene.
TEST_F(ItemGrantTest, AGrantsRowCarriesItsSourceTextAndScene) {
    CommonMethod::AddItem({.id = kCoinItemId, .count = 5, .from = PropFrom::DailyReward, .customFrom = "Daily-Box",
                           .scene = "Home"});
    std::vector<BQAnalyReport::Row> rows = RewardRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields.at("source"), "Daily-Box");
    EXPECT_EQ(rows[0].fields.at("sceneName"), "Home");
    EXPECT_EQ(rows[0].fields.at("getCoin"), "5");
}

TEST_F(ItemGrantTest, AKindNobodyOwnsIsNotGranted) {
    ItemGrantTable::Clear();  // as in a game without the profile and tile features
    LogCapture log;
    CommonMethod::AddItem({.id = 4001, .count = 1, .from = PropFrom::Shop});
    CommonMethod::AddItem({.id = 19001, .count = 2, .from = PropFrom::TileGameSuccess});
    EXPECT_EQ(log.Of(engine::LogType::Error),
              (std::vector<std::string>{"AddItem: nothing in this game grants items of kind 11; item 4001 is not granted",
                                        "AddItem: nothing in this game grants items of kind 18; item 19001 is not granted"}));
    EXPECT_TRUE(received.empty());
    // The free wheel spins have no owner either: nothing is granted, and no kind is looked up.
    log.Clear();
    CommonMethod::AddItem({.id = 5000001, .count = 3, .from = PropFrom::Levelcomplete});
    EXPECT_EQ(wheelSpins, 0);
    EXPECT_EQ(log.Count("NO CONFIG"), 1u);
    EXPECT_EQ(CommonMethod::GetFrameIDByChipID(3101), 0);
}

TEST_F(ItemGrantTest, FixedIdsAndFallBacks) {
    LogCapture log;
    bool removed = false;
    auto onRemove = Callback<>::Make([&] { removed = true; });
    EventDispatcher::AddEventListener(EventKey::E_RemoveAD, onRemove);
    CommonMethod::AddItem({.id = 10024, .count = 1, .from = PropFrom::Shop, .playSound = false});
    EXPECT_EQ(Player().GetPropCount(10024), 1);
    EXPECT_TRUE(CommonMethod::HaveRemoveAdsProp());
    EXPECT_TRUE(removed);

    CommonMethod::AddItem({.id = 5000001, .count = 3, .from = PropFrom::Levelcomplete});
    EXPECT_EQ(wheelSpins, 3);
    EXPECT_TRUE(RewardRows().empty());  // neither writes a row

    // Crown points without a configuration row reach the season's owner.
    CommonMethod::AddItem({.id = 10006, .count = 5, .from = PropFrom::Tournament});
    CommonMethod::AddItem({.id = 5000004, .count = 5, .from = PropFrom::Tournament});
    EXPECT_EQ(Of(ItemType::WininPoint),
              (std::vector<Received>{{ItemType::WininPoint, 10006, 5, PropFrom::Tournament, "", 0},
                                     {ItemType::WininPoint, 5000004, 5, PropFrom::Tournament, "", 0}}));

    // A configuration row wins over the fixed fall-back.
    db->itemTypes[10006] = 1;
    const int coins = Player().GetPropCount(kCoinItemId);
    CommonMethod::AddItem({.id = 10006, .count = 5, .from = PropFrom::Tournament});
    EXPECT_EQ(Player().GetPropCount(10006), 5);
    EXPECT_EQ(Player().GetPropCount(kCoinItemId), coins);

    // Kinds 15 to 17 and 22 with a row change nothing.
    log.Clear();
    received.clear();
    for (int id : {702, 703, 704, 705, 5000003}) CommonMethod::AddItem({.id = id, .count = 9, .from = PropFrom::Shop});
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(received.empty());

    // An unknown id grants nothing; the report record and the routing each look it up.
    log.Clear();
    BQAnalyReport::Clear();
    CommonMethod::AddItem({.id = 123456, .count = 1, .from = PropFrom::Shop});
    EXPECT_EQ(log.Of(engine::LogType::Error),
              (std::vector<std::string>{"NO CONFIG, itemConfig:123456", "NO CONFIG, itemConfig:123456"}));
    EXPECT_TRUE(RewardRows().empty());  // kind 0 is not recorded, so the row is not due
}

TEST_F(ItemGrantTest, ThemesFramesAndNickNames) {
    ThemeManager::Instance()->configs[501] = ThemeConfig{501, "map501", 0};
    EXPECT_EQ(CommonMethod::GetItemType(501), ItemType::Theme);
    CommonMethod::AddItem({.id = 501, .count = 1, .from = PropFrom::Shop});
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(501));
    ASSERT_NE(ThemeManager::Instance()->CurrentUseTheme(), nullptr);
    EXPECT_EQ(ThemeManager::Instance()->CurrentUseTheme()->Id, 501);

    // A head frame and a nick-name effect reach their owners with the id.
    CommonMethod::AddItem({.id = 3001, .count = 1, .from = PropFrom::HeadFrame});
    CommonMethod::AddItem({.id = 30001, .count = 1, .from = PropFrom::Bingo});
    EXPECT_EQ(received, (std::vector<Received>{{ItemType::HeadFrame, 3001, 1, PropFrom::HeadFrame, "", 0},
                                              {ItemType::Festival_NickName_Effect, 30001, 1, PropFrom::Bingo, "", 0}}));
}

TEST_F(ItemGrantTest, CardPacks) {
    auto packs = [this] { return Of(ItemType::CollectionEvent_CardPack); };
    // Event closed: the row is written, no pack reaches the card owner.
    SetCollecting(false);
    CommonMethod::AddItem({.id = 19032, .count = 2, .from = PropFrom::Shop, .gainId = 77});
    EXPECT_TRUE(packs().empty());
    ASSERT_EQ(RewardRows().size(), 1u);
    EXPECT_EQ(RewardRows()[0].fields.at("cardPackNum"), "2");
    BQAnalyReport::Clear();
    CommonMethod::AddItems({{19032, 2}, {10010, 5}}, PropFrom::Shop, true, true, true, "", "", true, 77);
    EXPECT_TRUE(packs().empty());
    ASSERT_EQ(RewardRows().size(), 1u);
    EXPECT_EQ(RewardRows()[0].fields.at("cardPackNum"), "0");  // left out of the row
    EXPECT_EQ(RewardRows()[0].fields.at("getCoin"), "5");

    // Forced, or while collecting: the packs reach the card owner with their gain id (also 0 packs,
    // which still settle the gain id).
    CommonMethod::AddItem({.id = 19033, .count = 1, .from = PropFrom::Shop, .needReportLog = false, .gainId = 55,
                           .forceGetCard = true});
    SetCollecting(true);
    CommonMethod::AddItem({.id = 19032, .count = 2, .from = PropFrom::Shop, .needReportLog = false, .gainId = 66});
    CommonMethod::AddItem({.id = 19032, .count = 0, .from = PropFrom::Shop, .needReportLog = false, .gainId = 67});
    EXPECT_EQ(packs(), (std::vector<Received>{{ItemType::CollectionEvent_CardPack, 19033, 1, PropFrom::Shop, "", 55},
                                             {ItemType::CollectionEvent_CardPack, 19032, 2, PropFrom::Shop, "", 66},
                                             {ItemType::CollectionEvent_CardPack, 19032, 0, PropFrom::Shop, "", 67}}));

    // Without a gain id: the caller's error with the exact message, nothing granted.
    try {
        CommonMethod::AddItem({.id = 19032, .count = 1, .from = PropFrom::Shop});
        FAIL();
    } catch (const ItemGrantException& e) {
        EXPECT_STREQ(e.what(), "A card pack needs a unique GainId");
    }
    EXPECT_EQ(packs().size(), 3u);
    // In a list it is refused before anything of the list is granted.
    BQAnalyReport::Clear();
    const int coins = Player().GetPropCount(kCoinItemId);
    EXPECT_THROW(CommonMethod::AddItems({{10010, 5}, {19032, 1}, {10003, 1}}, PropFrom::Shop), ItemGrantException);
    EXPECT_EQ(Player().GetPropCount(kCoinItemId), coins);
    EXPECT_EQ(packs().size(), 3u);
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
    EXPECT_EQ(Of(ItemType::Tile_Heart).size(), 1u);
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
