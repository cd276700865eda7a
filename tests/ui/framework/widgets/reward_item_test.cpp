// Reward item views: id, count text, icon by item kind, grey, claimed, star and shine states.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/core/SingletonPool.h"
#include "app/helpers/IConfigDatabase.h"
#include "app/items/ItemIds.h"
#include "app/items/ItemType.h"
#include "data/archive/DataManager.h"
#include "engine/ui/Image.h"
#include "support/HelpersFixture.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UIGifPlayer.h"
#include "ui/framework/widgets/UIRewardItem.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::FakeConfigDatabase;
using lexora::testing::LogCapture;
using lexora::testing::WidgetTest;

namespace {

// Fills reward item views with ids of many kinds and checks what they show. The constructor
// prepares what a fill depends on: an item type and a config row per id, plus small icon template
// files in the test's assets folder. Make() assembles a view by hand, and the tests call SetData()
// or SetDataWithScale() on it and read back the object name, the icon holder's child, the base
// image and the count text. An icon is either a template instantiated under the holder or a sprite
// on the holder's own image, and much of the checking is about which of the two is in use.
class RewardItemTest : public WidgetTest {
protected:
    RewardItemTest() : db(std::make_shared<FakeConfigDatabase>()) {
        ConfigDatabase::Install(db);
        // This text is what item 80001 shows in place of a number, whatever its count.
        db->texts[70557] = "Nick effect";
        struct Kind {
            int id;
            ItemType type;
            const char* icon;
        };
        // The icon column matters for two rows: MedalGold becomes the template UI/Medal/MedalGold,
        // and Frame7 becomes the sprite Atlas/HeadIcon/Frame7. The other rows leave it empty and
        // their icons go by id.
        std::vector<Kind> kinds = {
            {10010, ItemType::Gold, ""},          {10002, ItemType::Hint1, ""},
            {20002, ItemType::LimitHint1, ""},    {10013, ItemType::BeeHint, ""},
            {60001, ItemType::Medal, "MedalGold"}, {70001, ItemType::HeadFrame, "Frame7"},
            {30001, ItemType::HeadIcon, ""},       {80001, ItemType::Festival_NickName_Effect, ""},
            {70101, ItemType::HeadFrameChip, ""}, {30101, ItemType::HeadIconChip, ""},
            {10016, ItemType::CupPoint, ""},       {10017, ItemType::TopScore, ""},
            {19001, ItemType::Tile_Heart, ""},     {19022, static_cast<ItemType>(22), ""},
            {19040, ItemType::Screw_Extra_Box, ""}, {50001, ItemType::CollectionEvent_CardPack, ""},
        };
        // The icon templates (named like their file) in the test's assets folder.
        auto write = [&](const std::string& path) {
            std::filesystem::path file = std::filesystem::path(options_.assetsDir) / "Bundles" / (path + ".prefab.json");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << R"({"name": ")" + file.filename().string().substr(0, file.filename().string().find('.')) + R"("})";
        };
        // Kinds that keep their former icon, such as 70101 and 10016, get a template too. Their
        // test thus shows that the kind decides this, not a file that happens to be absent.
        for (const Kind& k : kinds) write("UI/Prop/" + std::to_string(k.id));
        // 10006 gets a template but no config row, which the crown cases rely on.
        for (const char* path : {"UI/Prop/20002_Limit", "UI/Prop/10006", "UI/Medal/MedalGold", "UI/NickNameEffect/80001"}) write(path);
        // Type and row are stored in two places, the config database and the DataManager. An id
        // added to the table gets both; an id set in only one of them is a different case, used on
        // purpose for 19005.
        for (const Kind& k : kinds) {
            db->itemTypes[k.id] = static_cast<int>(k.type);
            auto row = std::make_shared<ItemConfig>();
            row->Id = k.id;
            row->Type = static_cast<int>(k.type);
            row->Icon = k.icon;
            DataManager::Instance()->itemConfigs[k.id] = row;
        }
    }
    // Writes the text unchanged, creating folders as needed; unlike the constructor's helper, it
    // lets a test supply a template with a size and components.
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(options_.assetsDir) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // The template's layout: Icon (base image, head-icon player), CountBg/Count, Shine, Get, Star.
    RewardItem* Make() {
        engine::GameObject* root = Node("RewardItem");
        engine::GameObject* iconNode = Node("Icon", root);
        iconNode->AddComponent<engine::Image>();
        iconNode->AddComponent<UIGifPlayer>();
        engine::GameObject* countBg = Node("CountBg", root);
        engine::Text* countText = TextNode("Count", countBg);
        engine::GameObject* shine = Node("Shine", root);
        Node("Get", root)->SetActive(false);
        Node("Star", root)->SetActive(false);
        // The fields are set after AddComponent() but inside the batch, and the shine node is
        // expected to be hidden on creation. The item's start-up must therefore see shineEffect
        // already assigned, which the batch makes possible.
        Eng().BeginBatch();
        auto* item = root->AddComponent<RewardItem>();
        item->icon = iconNode;
        item->count = countText;
        item->shineEffect = shine;
        Eng().EndBatch();
        return item;
    }
    // The base image sits on the holder itself and is separate from the instantiated icon, which
    // is the holder's child.
    engine::Image* BaseImage(RewardItem* item) { return item->icon->GetComponent<engine::Image>(); }
    // An empty string means the holder has no icon child.
    std::string IconChild(RewardItem* item) {
        return item->icon->ChildCount() ? item->icon->GetChild(0)->Name() : std::string();
    }
    // Visibility is read from CountBg, the text's parent, because background and number are hidden
    // together.
    bool CountShown(RewardItem* item) { return item->count->gameObject()->Parent()->ActiveSelf(); }

    std::shared_ptr<FakeConfigDatabase> db;
};

TEST_F(RewardItemTest, KindsPickTheirIconAndCountFormat) {
    struct Row {
        int id, count;
        bool control, limitIcon;
        const char* iconChild;  // first child of the holder; "-" keeps the earlier icon
        const char* text;
        bool baseImageOn;
    };
    // 20002 appears three times to separate the two flags: with both off the count is a duration,
    // limitIcon changes only the icon to 20002_Limit, and control changes only the text to the
    // sized "x" and "30".
    std::vector<Row> rows = {
        {10010, 200, false, false, "10010", "X200", false},
        {10002, 3, true, false, "10002", "<size=15>x</size><size=30>3</size>", false},
        {20002, 30, false, false, "20002", "30MIN", false},
        {20002, 30, false, true, "20002_Limit", "30MIN", false},
        {20002, 30, true, false, "20002", "<size=15>x</size><size=30>30</size>", false},
        {60001, 1, false, false, "MedalGold", "X1", false},
        {10006, 5, false, false, "10006", "X5", false},    // crown, no row
        {5000004, 5, false, false, "10006", "X5", false},  // crown, no row
        {80001, 1, false, false, "80001", "Nick effect", false},
        {19001, 2, false, false, "19001", "X2", false},
        {19040, 2, false, false, "19040", "X2", false},
        {50001, 1, false, false, "50001", "X1", false},
    };
    for (const Row& r : rows) {
        // A new view per row keeps an icon from an earlier row out of the child count.
        RewardItem* item = Make();
        item->SetDataWithScale(PropLocalData(r.id, r.count), 0.3f, r.control, r.limitIcon);
        EXPECT_EQ(item->gameObject()->Name(), std::to_string(r.id));
        EXPECT_EQ(item->PropData.Id, r.id);
        EXPECT_EQ(item->PropData.Count, r.count);
        EXPECT_EQ(IconChild(item), r.iconChild) << r.id;
        EXPECT_EQ(item->icon->ChildCount(), 1u) << r.id;
        EXPECT_EQ(item->count->text(), r.text) << r.id;
        EXPECT_TRUE(CountShown(item));
        EXPECT_EQ(BaseImage(item)->Enabled(), r.baseImageOn) << r.id;
        // The scale goes to the icon child and leaves the holder as it is.
        EXPECT_FLOAT_EQ(item->icon->GetChild(0)->LocalScale().x, 0.3f);
    }
}

TEST_F(RewardItemTest, ChipThemeAndPointKindsKeepTheIconTheyHad) {
    // The coin fill comes first to leave 10010 as a recognisable child. The second fill must then
    // update name and count while leaving that child alone; 5000003 and 10024 do so without a
    // config row.
    for (int id : {70101, 30101, 10016, 10017, 5000003, 19022, 10024}) {
        RewardItem* item = Make();
        item->SetData(kCoinItemId, 1);
        item->SetData(id, 4);
        EXPECT_EQ(IconChild(item), "10010") << id;
        EXPECT_EQ(item->count->text(), "X4") << id;
        EXPECT_EQ(item->gameObject()->Name(), std::to_string(id));
    }
    {
        // Only the type is registered for 19005. Unlike the chip kinds, this kind clears the
        // holder before it loads, so a failed load ends with no child.
        db->itemTypes[19005] = static_cast<int>(ItemType::Tile_Shuffle);  // a kind whose icon template is missing
        RewardItem* item = Make();
        item->SetData(kCoinItemId, 1);
        item->SetData(19005, 1);
        EXPECT_EQ(item->icon->ChildCount(), 0u);  // the former icon is gone, nothing replaces it
        EXPECT_FALSE(BaseImage(item)->Enabled());
    }
    // The capture is created before the fill so that it is listening when the message is logged.
    // An unknown id still gets its count text.
    LogCapture log;
    RewardItem* item = Make();
    item->SetData(424242, 2);  // no row, no fall-back kind
    EXPECT_TRUE(log.Contains("NO CONFIG, itemConfig:424242"));
    EXPECT_EQ(item->icon->ChildCount(), 0u);
    EXPECT_EQ(item->count->text(), "X2");
}

// A head frame needs no child: its sprite goes on the base image, which must then be enabled,
// whereas the template icons above leave it disabled.
TEST_F(RewardItemTest, HeadFrameAndHeadIconUseTheBaseImage) {
    RewardItem* item = Make();
    item->SetData(70001, 1);
    EXPECT_EQ(BaseImage(item)->spriteName(), "Atlas/HeadIcon/Frame7");
    EXPECT_TRUE(BaseImage(item)->Enabled());
    EXPECT_EQ(item->icon->ChildCount(), 0u);
    LogCapture log;
    item->SetData(30001, 1);
    // No avatar template is written for 30001 here, so the load fails, and the message shows the
    // path that was tried.
    EXPECT_TRUE(log.Contains("Load head icon fail, ID: 30001path:UI/Tournament/TourAvatar30001"));
}

TEST_F(RewardItemTest, AvatarReplacesTheAnimatedCopyOfAnEarlierCall) {
    for (int id : {30001, 30002}) {
        WriteAsset("Bundles/UI/Tournament/TourAvatar" + std::to_string(id) + ".prefab.json",
                   R"({"name": "Avatar", "rect": {"sizeDelta": [64, 64]}, "components": [{"type": "Image", "color": "#FF8800"}]})");
    }
    // The predicate stands in for the decision which avatars are animated: 30001 is, 30002 is not.
    // It is set on the class, not on one player, so it is reset with an empty function at the end.
    UIGifPlayer::SetDynamicHeadIconTest([](int id) { return id == 30001; });
    engine::GameObject* head = Node("Head", nullptr, {90, 90});
    head->AddComponent<engine::Image>();
    auto* player = head->AddComponent<UIGifPlayer>();
    player->SetDymaticIcon(30001);
    player->SetDymaticIcon(30001);
    EXPECT_EQ(head->ChildCount(), 1u);  // one animated copy, not two
    ASSERT_TRUE(player->AnimatedCopy());
    // The template is 64 by 64 and the head 90 by 90, so the copy must have been resized to the
    // head.
    EXPECT_EQ(player->AnimatedCopy()->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vec2{90, 90}));
    player->SetDymaticIcon(30002);  // a still avatar: no copy left on top
    EXPECT_EQ(head->ChildCount(), 0u);
    EXPECT_FALSE(player->AnimatedCopy());
    UIGifPlayer::SetDynamicHeadIconTest({});
}

TEST_F(RewardItemTest, ZeroCountHidesTheCountAlsoForNickNameEffects) {
    RewardItem* item = Make();
    item->SetData(kCoinItemId, 0);
    EXPECT_FALSE(CountShown(item));
    item->SetData(kCoinItemId, 7);
    EXPECT_TRUE(CountShown(item));
    // The effect text is still assigned with a count of 0; only its display is switched off. The
    // fill with 7 in between shows that hiding is undone by the next non-zero count.
    item->SetData(80001, 0);
    EXPECT_FALSE(CountShown(item));
    EXPECT_EQ(item->count->text(), "Nick effect");
}

TEST_F(RewardItemTest, GreyClaimedStarAndShine) {
    RewardItem* item = Make();
    EXPECT_FALSE(item->shineEffect->ActiveSelf());  // hidden when created
    // The request is not remembered either: the item is not grey until EnableGray() is called
    // again with an icon present.
    item->EnableGray();                              // no icon child yet: nothing changes
    EXPECT_FALSE(item->IsGray());
    item->SetData(kCoinItemId, 100);
    item->EnableGray();
    EXPECT_TRUE(item->IsGray());
    auto* image = item->icon->GetChild(0)->GetComponent<engine::Image>();
    // The material is kept to show that switching grey on and off toggles the keyword on one and
    // the same object.
    auto gray = item->GrayMat();
    EXPECT_EQ(gray->GetShader()->Name(), "UISprites/DefaultGray");
    EXPECT_TRUE(gray->IsKeywordEnabled("DefGray"));
    if (image) {
        EXPECT_EQ(image->material(), gray);
    }
    item->DisableGray();
    EXPECT_FALSE(item->IsGray());
    EXPECT_FALSE(gray->IsKeywordEnabled("DefGray"));
    EXPECT_EQ(item->GrayMat(), gray);  // made once

    item->SetGetState(true);
    EXPECT_TRUE(item->IsGet());
    EXPECT_TRUE(item->gameObject()->FindChild("Get")->ActiveSelf());
    item->SetGetState(false);
    EXPECT_FALSE(item->gameObject()->FindChild("Get")->ActiveSelf());
    item->ShowStar();
    EXPECT_TRUE(item->gameObject()->FindChild("Star")->ActiveSelf());
    item->ShowEffect();
    EXPECT_TRUE(item->shineEffect->ActiveSelf());
    item->SetData(10002, 1);  // states persist across fills
    EXPECT_FALSE(item->IsGet());
    EXPECT_TRUE(item->gameObject()->FindChild("Star")->ActiveSelf());
}

TEST_F(RewardItemTest, SimpleRewardCellScalesCoinsAndBees) {
    // Deletes the prop templates the constructor wrote, so assetsDir must be the test's own folder
    // here and never a shared one.
    std::filesystem::remove_all(std::filesystem::path(options_.assetsDir) / "Bundles" / "UI" / "Prop");  // no art packaged
    struct Row {
        int id;
        float scale;
    };
    // Coins are drawn at 0.75 and bees at 0.7 of full size, other items at 1. The scale is
    // expected even though the icon fails to load, so it does not depend on the sprite.
    for (Row r : std::vector<Row>{{10010, 0.75f}, {10013, 0.7f}, {10002, 1.0f}}) {
        engine::GameObject* root = Node("Cell");
        engine::GameObject* image = Node("Image", root);
        auto* cell = root->AddComponent<UIRewardItem>();
        cell->mIcon = image->AddComponent<engine::Image>();
        cell->mCountText = TextNode("Count", root);
        // The cell starts inactive so that the check after Show() proves that Show() activates it.
        root->SetActive(false);
        LogCapture log;
        cell->Show(r.id, 200);
        EXPECT_TRUE(root->ActiveSelf());
        // This cell writes a lower-case "x", while RewardItem writes "X200" for the same count.
        EXPECT_EQ(cell->mCountText->text(), "x200");
        EXPECT_FLOAT_EQ(image->LocalScale().x, r.scale) << r.id;
        EXPECT_TRUE(log.Contains("Load Prop Icon fail, ID: " + std::to_string(r.id)));  // no art packaged
        EXPECT_EQ(cell->mIcon->sprite(), nullptr);
    }
}

}  // namespace
