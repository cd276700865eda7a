// The reward item view: the look of each kind of reward on one reused view of the reward page's item
// template, and the chip progress of head frames and head icons.
#include <gtest/gtest.h>

#include "RewardFixture.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/Text.h"
#include "meta/profile/ThemeManager.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora::testing::reward_item_view_test {
namespace {

// Puts one UIProp view through a series of ShowProp calls and reads back the texts, icon names and
// active children beneath it. The view comes from the page template, instantiated under the hidden
// page root, so no reward page is opened. Chip ids are turned into frames and icons by lambdas
// given to ItemGrantTable, and the chips already held come from the scripted profile, so the tests
// choose both sides of the progress text. Since the view is reused, the order of the shows
// matters: each one also checks that the look before it is gone.
constexpr int kMedal = 60001;
constexpr int kFrameChip = 70101;
constexpr int kFrame = 7001;
constexpr int kIconChip = 30101;
constexpr int kHeadIcon = 3001;

class RewardItemView : public RewardTest {
protected:
    // The rows give these ids the item types that the view's looks depend on. kFrame has no row
    // because it is used only as the id that the chip lookup returns.
    RewardItemView() {
        ItemRow(kMedal, ItemType::Medal);
        ItemRow(kFrameChip, ItemType::HeadFrameChip);
        ItemRow(kIconChip, ItemType::HeadIconChip);
        ItemRow(kHeadIcon, ItemType::HeadIcon);
        page = ResourcesManager::Instance()->Instantiate("UI/Reward/GameReward", PageManager::Instance()->hiddenPageRoot.Get());
        view = UGUIUtility::FindComponent<UIProp>(page, "Panel/Scroll View/Viewport/Content/Item");
    }
    // The result of FindChild is used without a check, so the name must exist in the template even
    // when the child is hidden. Only the child's own active flag is read, not that of its parents.
    bool Shown(const char* child) const { return view->gameObject()->FindChild(child)->ActiveSelf(); }
    std::string TextOf(const char* child) const {
        return view->gameObject()->FindChild(child)->GetComponent<engine::Text>()->text();
    }
    // The names of the icons instanced under the icon root.
    std::vector<std::string> Icons() const {
        // Children are listed in order with duplicates kept, so an icon left from an earlier show
        // makes the comparison fail.
        std::vector<std::string> names;
        for (engine::GameObject* icon : view->propIconRoot->Children()) names.push_back(icon->Name());
        return names;
    }

    engine::GameObject* page = nullptr;
    UIProp* view = nullptr;
};

TEST_F(RewardItemView, EachRewardShowsItsLookAndAReusedViewKeepsNothingOfTheLastOne) {
    ItemGrantTable::SetFrameOfChip([](int chip) { return chip == kFrameChip ? kFrame : 0; });
    // The frame's chip task needs 10 chips and misses 4 of them.
    Scripted<scripted::Profile>().frameChips = [](int frame) {
        // Six chips are held out of ten. The case that rewards 2 chips therefore expects 6 + 2,
        // written as "(8/10)".
        return frame == kFrame ? ProfileApi::ChipProgress{6, 10} : ProfileApi::ChipProgress{0, 0};
    };
    struct Case {
        const char* name;
        PropLocalData reward;
        std::string count;  // "-": the count's background hidden
        std::string itemName;
        std::vector<std::string> icons;
        std::vector<const char*> looks;  // the special objects shown
        std::string progress;
    };
    // The order is part of the test. Coins follow the endless-level row to show that the icon and
    // name return and the special look goes; the medal of one follows the medal of three so that
    // the gem has to be hidden again. In the timed rows 90 minutes read "1h30m", 60 drop the
    // minutes part, and 0 leave an empty text on a background that is still shown.
    const Case cases[] = {
        {"a time-limited hint of 90 minutes", {20002, 90}, "1h30m", "Spyglass", {"20002"}, {"TimeLimit"}, ""},
        {"an hour", {20002, 60}, "1h", "Spyglass", {"20002"}, {"TimeLimit"}, ""},
        {"no time at all", {20002, 0}, "", "Spyglass", {"20002"}, {"TimeLimit"}, ""},
        {"an endless-level addition", {UIProp::ADD_MASTER_LEVEL_ID, 3}, "x3", "", {}, {"AddMasterLevel"}, ""},
        {"coins after it", {10010, 50}, "x50", "Coins", {"10010"}, {}, ""},
        {"remove ads", {UIProp::REMOVE_AD_ID, 1}, "-", "", {}, {"RemoveAD"}, ""},
        {"crown points", {UIProp::CROWN_POINT_ID, 5}, "x5", "", {}, {"VictoryPoints"}, ""},
        {"free wheel spins", {UIProp::WHEEL_FREE_TIME_ID, 2}, "x2", "", {}, {"WheelFreeTime"}, ""},
        {"a head-frame chip", {kFrameChip, 2}, "x2", "", {}, {"Fragment"}, "(8/10)"},
        {"a medal of three", {kMedal, 3}, "x3", "", {}, {"Badge", "Gem"}, ""},
        {"a medal of one", {kMedal, 1}, "x1", "", {}, {"Badge"}, ""},
        {"a bee", {10013, 4}, "x4", "Bee", {"10013"}, {}, ""},
        {"a festival token, above 19999 but with no base item", {80001, 3}, "x3", "Acorns", {"80001"}, {}, ""},
    };
    // BadgePoint, AddLevel, ThemeImage and HeadIcon appear in no case's looks, so they must stay
    // hidden throughout.
    const char* allLooks[] = {"TimeLimit", "Fragment", "BadgePoint", "RemoveAD", "AddLevel", "AddMasterLevel",
                              "VictoryPoints", "WheelFreeTime", "ThemeImage", "HeadIcon", "Badge", "Gem"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ShowProp(c.reward);
        Frames(1);  // icons of the last show are gone
        EXPECT_TRUE(view->IsShow());
        EXPECT_EQ(Shown("Count"), c.count != "-");
        if (c.count != "-") {
            EXPECT_EQ(TextOf("Count/Text"), c.count);
        }
        EXPECT_EQ(TextOf("Name"), c.itemName);
        EXPECT_EQ(Icons(), c.icons);
        for (const char* look : allLooks) {
            // The names are compared as strings because == on two const char* would compare
            // addresses.
            const bool expected = std::find_if(c.looks.begin(), c.looks.end(), [&](const char* l) { return std::string(l) == look; }) != c.looks.end();
            EXPECT_EQ(Shown(look), expected) << look;
        }
        EXPECT_EQ(TextOf("Progress"), c.progress);
        const bool medal = c.reward.Id == kMedal;
        // A medal shown through the item look keeps the medal, not the item.
        EXPECT_EQ(view->curPropId, medal ? 0 : c.reward.Id);
        EXPECT_EQ(view->propData().has_value(), !medal);
        if (medal) {
            // ASSERT ends the whole test here, since the lines below dereference the badge info;
            // the remaining cases would not run.
            ASSERT_TRUE(view->badgeInfo());
            EXPECT_EQ(view->badgeInfo()->Extral, "-1");
            EXPECT_EQ(view->badgeInfo()->PickTime.size(), 19u);  // "yyyy-MM-dd HH:mm:ss"
            // A medal of three writes "3" on the gem. A medal of one must empty that text as well
            // as hide the gem, or the old "3" would remain under it.
            EXPECT_EQ(TextOf("Gem/Text"), c.reward.Count > 1 ? std::to_string(c.reward.Count) : "");
        }
    }
}

TEST_F(RewardItemView, ChipProgressCountsTheRewardAndAThemeShowsItsPictureAndName) {
    ItemGrantTable::SetHeadIconOfChip([](int chip) { return chip == kIconChip ? kHeadIcon : 0; });
    // Without the head-icon feature's answer an icon has no chips and needs 99.
    view->ShowProp({kIconChip, 3});
    EXPECT_TRUE(Shown("HeadIcon"));
    EXPECT_TRUE(Shown("Fragment"));
    // Nothing held plus the 3 rewarded chips, over the fallback need of 99.
    EXPECT_EQ(TextOf("Progress"), "(3/99)");
    EXPECT_EQ(TextOf("Count/Text"), "x3");
    Scripted<scripted::Profile>().headIconChips = [](int icon) {
        return icon == kHeadIcon ? std::optional<ProfileApi::ChipProgress>({5, 12}) : std::nullopt;
    };
    view->ShowProp({kIconChip, 3});
    // The same reward now adds to the scripted 5 held chips: 5 + 3 of 12.
    EXPECT_EQ(TextOf("Progress"), "(8/12)");
    // A whole head icon is no chip.
    view->ShowProp({kHeadIcon, 1});
    EXPECT_TRUE(Shown("HeadIcon"));
    EXPECT_FALSE(Shown("Fragment"));
    // Going from a chip to a whole icon on the same view must also erase the "(8/12)" just
    // written.
    EXPECT_EQ(TextOf("Progress"), "");

    ThemeConfig theme{501, "map501", 0};
    // The theme's name is stored as a number, and the view is expected to show the text "Bee" for
    // it.
    theme.ThemeName = 80013;
    ThemeManager::Instance()->configs[501] = theme;
    ItemRow(501, ItemType::Theme);
    view->ShowProp({501, 1});
    EXPECT_TRUE(Shown("ThemeImage"));
    EXPECT_EQ(TextOf("ThemeName"), "Bee");
    // As with a medal, the view keeps a theme in its own info and leaves the item id at 0.
    EXPECT_EQ(view->curPropId, 0);
    ASSERT_TRUE(view->themeInfo());
    EXPECT_EQ(view->themeInfo()->themeID, 501);
    EXPECT_EQ(view->themeInfo()->themeIcon, "map501");
    // A theme id without a row shows nothing and says so.
    ItemRow(502, ItemType::Theme);
    // The previous show left the theme picture active, so the checks below prove that a failed
    // lookup hides the old look instead of leaving it up.
    view->ShowProp({502, 1});
    EXPECT_TRUE(log.Contains("NO CONFIG: ThemeConfig,502"));
    EXPECT_FALSE(Shown("ThemeImage"));
    EXPECT_FALSE(Shown("Count"));
}

}  // namespace
}  // namespace lexora::testing::reward_item_view_test
