// The page base: top-bar flags.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora::testing {
namespace {

using PageBaseTest = PagesTest;

TEST_F(PageBaseTest, TopBarFlagsParseUpToSixPartsAndAlwaysHideTheMedal) {
    MakeRoot();
    PageBase* page = engine::GameObject::Create("Page")->AddComponent<PageBase>();
    struct Case {
        const char* flags;
        std::array<bool, 6> on;  // setting, back, shop, map, info, cup
        bool logsParse;
    };
    const Case cases[] = {
        {"0&0&0&0&0&0", {false, false, false, false, false, false}, false},
        {"1&1", {true, true, false, false, false, false}, false},
        {"1&1&1&1&1&1&1", {true, true, true, true, true, true}, false},
        {"1&x&1&2&1&01", {true, false, true, false, true, true}, true},
    };
    for (const Case& c : cases) {
        bar->SetMedalButtonActive(true);
        LogCapture log;
        page->SetMainUIButtons(c.flags);
        std::array<bool, 6> shown{bar->settingShown, bar->backShown, bar->shopShown,
                                  bar->mapShown,     bar->infoShown, bar->cupShown};
        EXPECT_EQ(shown, c.on) << c.flags;
        EXPECT_FALSE(bar->medalShown) << c.flags;
        EXPECT_EQ(log.Contains("TryParseInt"), c.logsParse) << c.flags;
    }
    // An empty text leaves every button as it was.
    bar->SetMedalButtonActive(true);
    page->SetMainUIButtons("");
    EXPECT_TRUE(bar->medalShown);
    EXPECT_TRUE(bar->settingShown);
}

}  // namespace
}  // namespace lexora::testing
