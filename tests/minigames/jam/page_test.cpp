// The jam play page's own rules over a fixture map, with the tile activity, the report rows and the
// shop faked: the owed heart and the entry row only on a fresh opening, the map nodes, props spent only
// for an action the driver carried out, the prop pack's buy address, and no reward for a replay.
#include <gtest/gtest.h>

#include <map>

#include "JamSceneFixture.h"
#include "analytics/AnalyticsApi.h"
#include "data/archive/UPlayerPrefs.h"
#include "minigames/jam/JamItems.h"
#include "minigames/jam/UIJam3DGameLevel.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"

namespace lexora::jam {
namespace {

struct Seen {
    std::map<int, int> props;
    std::vector<std::string> calls;
    bool entrance = true;
    int playing = 1, maxReach = 1;
    bool repeat = false;
    bool advert = false;  // the settlement starts an interstitial
};

class FakeTile : public TileApi::Absent {
public:
    explicit FakeTile(std::shared_ptr<Seen> s) : s_(std::move(s)) {}
    int PlayMode() override { return 5; }
    int PlayingLevelIndex() override { return s_->playing; }
    int MaxReachLevelIndex() override { return s_->maxReach; }
    bool IsRepeatPlay() override { return s_->repeat; }
    bool CanShowEntrance() override { return s_->entrance; }
    int PropCount(int id) override { return s_->props[id]; }
    bool UseProp(int id, int count) override {
        if (s_->props[id] < count) return false;
        s_->props[id] -= count;
        s_->calls.push_back("use " + std::to_string(id));
        return true;
    }
    void SetHeartOwed(bool owed) override { s_->calls.push_back(owed ? "heart owed" : "heart cleared"); }
    std::vector<std::pair<int, int>> LevelTotalReward(int) override { return {{19027, 1}, {10010, 20}}; }
    bool SettleLevelWin() override {
        s_->calls.push_back("settled");
        return s_->advert;
    }

private:
    std::shared_ptr<Seen> s_;
};

class FakeAnalytics : public AnalyticsApi::Absent {
public:
    explicit FakeAnalytics(std::shared_ptr<Seen> s) : s_(std::move(s)) {}
    void PutTileLevelEntry(int) override { s_->calls.push_back("entry row"); }
    void PutTileHintConsume(int id) override { s_->calls.push_back("hint row " + std::to_string(id)); }

private:
    std::shared_ptr<Seen> s_;
};

class FakeShop : public ShopApi::Absent {
public:
    explicit FakeShop(std::shared_ptr<Seen> s) : s_(std::move(s)) {}
    void SetPurchaseSource(int address, int from) override {
        s_->calls.push_back("buy address " + std::to_string(address) + " from " + std::to_string(from));
    }

private:
    std::shared_ptr<Seen> s_;
};

class JamPageTest : public testing::JamSceneTest {
protected:
    JamPageTest() {
        RegisterJamKinds();
        seen = std::make_shared<Seen>();
        TileApi::Install(std::make_shared<FakeTile>(seen));
        AnalyticsApi::Install(std::make_shared<FakeAnalytics>(seen));
        ShopApi::Install(std::make_shared<FakeShop>(seen));
        // Four figures standing on the exit row of a 5 x 5 field, and three more of another colour.
        maps[1] = Draw({"xxxxx", "xxxxx", "xxxxx", "ooo..", "ooo.."}, 2);
        for (int id : {2, 3, 4}) maps[id] = maps[1];
        // The page's template parts it reads: the map nodes (a node with its reached mark and link).
        engine::GameObject* root = engine::GameObject::Create("Page");
        page = root->AddComponent<UIJam3DGameLevel>();
        engine::GameObject* row = engine::GameObject::Create("LevelNode", root);
        engine::GameObject* node = engine::GameObject::Create("Node", row);
        for (const char* child : {"Back", "Reached", "Link"}) engine::GameObject::Create(child, node);
        auto* nodes = row->AddComponent<LevelNodeControl>();
        nodes->node = node;
        page->levelNode = nodes;
        // The tutorials are not owed here.
        UPlayerPrefs::SetInt(UIJam3DGameLevel::kGuideRulesKey, 0);
        UPlayerPrefs::SetInt(UIJam3DGameLevel::kGuidePropsKey, 0);
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> out = seen->calls;
        seen->calls.clear();
        return out;
    }
    std::shared_ptr<Seen> seen;
    UIJam3DGameLevel* page = nullptr;
};

TEST_F(JamPageTest, OnlyAFreshOpeningOwesTheHeartAndReportsTheEntry) {
    ASSERT_TRUE(manager->StartGame({1}));
    page->OnBeginOpen(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"heart owed", "entry row"}));
    page->OnBeginOpen(true);
    EXPECT_TRUE(Calls().empty()) << "coming back to the page";
    // A replay of a won level owes no heart; its entry is reported.
    seen->repeat = true;
    page->OnBeginOpen(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"entry row"}));
}

TEST_F(JamPageTest, AChainOfFourShowsFourNodesMarkedUpToTheCurrentMap) {
    ASSERT_TRUE(manager->StartGame({1, 2, 3, 4}));
    page->OnBeginOpen(false);
    LevelNodeControl* nodes = page->levelNode.Get();
    ASSERT_EQ(nodes->NodeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(nodes->Marked(i), i == 0) << i;
        EXPECT_EQ(nodes->Linked(i), i < 3) << "the last node has no link: " << i;
    }
    page->OnSubLevelSuccess(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes->Marked(i), i <= 2) << i;
    // Opening again builds the row anew.
    page->OnBeginOpen(true);
    EXPECT_EQ(nodes->NodeCount(), 4);
}

TEST_F(JamPageTest, APropIsSpentOnlyWhenTheDriverCarriedTheActionOut) {
    ASSERT_TRUE(manager->StartGame({1}));
    page->OnBeginOpen(false);
    Calls();
    seen->props = {{UIJam3DGameLevel::kShuffle, 3}, {UIJam3DGameLevel::kReplace, 3}, {UIJam3DGameLevel::kRevert, 3}};
    // An empty tray: nothing to replace, nothing to revert.
    page->OnClickProp(UIJam3DGameLevel::kReplace);
    page->OnClickProp(UIJam3DGameLevel::kRevert);
    EXPECT_TRUE(Calls().empty());
    page->OnClickProp(UIJam3DGameLevel::kShuffle);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"use 19027", "hint row 19027"}));
    // A second shuffle while the first runs is refused.
    page->OnClickProp(UIJam3DGameLevel::kShuffle);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(seen->props[UIJam3DGameLevel::kShuffle], 2);
    Frames(120);
    // Two figures in the tray: the replace parks them and costs one.
    manager->FigureAt(20)->OnItemClick();
    manager->FigureAt(21)->OnItemClick();
    Frames(60);
    page->OnClickProp(UIJam3DGameLevel::kReplace);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"use 19028", "hint row 19028"}));
}

TEST_F(JamPageTest, WithoutTheRevertThePropPackOpensWithItsBuyAddress) {
    ASSERT_TRUE(manager->StartGame({1}));
    page->OnBeginOpen(false);
    Calls();
    page->OnClickProp(UIJam3DGameLevel::kRevert);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"buy address 22 from 0"}));
    ASSERT_FALSE(page->AskedPages().empty());
    EXPECT_EQ(page->AskedPages().back().page, UIJam3DGameLevel::kPropPackPage);
    EXPECT_EQ(page->AskedPages().back().param, "{\"buyAddress\":22}");
    // The activity's shop entrances closed: nothing opens.
    seen->entrance = false;
    const size_t asked = page->AskedPages().size();
    page->OnClickProp(UIJam3DGameLevel::kShuffle);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(page->AskedPages().size(), asked);
}

TEST_F(JamPageTest, AReplayedLevelIsWonWithoutReward) {
    seen->playing = 5;
    seen->maxReach = 5;
    EXPECT_EQ(UIJam3DGameLevel::GetLevelReward(5), (std::vector<std::pair<int, int>>{{19027, 1}, {10010, 20}}));
    seen->playing = 2;
    EXPECT_TRUE(UIJam3DGameLevel::GetLevelReward(2).empty());
}

TEST_F(JamPageTest, TheSuccessPageWaitsForTheInterstitialToGiveTheFocusBack) {
    auto successes = [&] {
        return std::count_if(page->AskedPages().begin(), page->AskedPages().end(),
                             [](const UIJam3DGameLevel::Asked& a) { return a.page == UIJam3DGameLevel::kSuccessPage; });
    };
    ASSERT_TRUE(manager->StartGame({1}));
    page->OnBeginOpen(false);
    seen->advert = true;
    page->OnLevelSuccess(1);
    page->OnApplicationFocus(false);  // the advert covers the game
    Frames(10);
    EXPECT_EQ(successes(), 0);
    page->OnApplicationFocus(true);
    Frames(2);
    EXPECT_EQ(successes(), 1);
    // Without an advert the page opens on the next frame.
    seen->advert = false;
    page->OnLevelSuccess(1);
    Frames(2);
    EXPECT_EQ(successes(), 2);
}

}  // namespace
}  // namespace lexora::jam
