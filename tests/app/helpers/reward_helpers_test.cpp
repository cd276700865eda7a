// The reward page helpers, the network tip, screen questions and the scene and file tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analytics/StatisticsUtils.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "app/time/TimerManager.h"
#include "app/items/ItemGrantTable.h"
#include "meta/profile/ThemeManager.h"
#include "platform/Reachability.h"
#include "support/HelpersFixture.h"
#include "support/PageStubs.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

using namespace lexora;
using lexora::testing::HelpersTest;
using lexora::testing::LogCapture;
namespace fs = std::filesystem;

namespace {

// Checks the reward page requests, the wait for that page to close, the one-time login reward, the
// network tip, and small screen, scene and file tools. Page stubs record each page that is opened
// together with its parameter, so the tests inspect the request instead of a real page. Delayed
// work moves only when a test advances it, through Frames for routines and through Tick for
// timers. Marker is an empty component that gives the scene search something unique to find.
class Marker : public engine::Component {};

class RewardHelpersTest : public HelpersTest {
protected:
    // Both pages are registered as stubs up front, so opening them is recorded.
    RewardHelpersTest() {
        pages.Add("GameReward");
        pages.Add("UIWindowTips");
    }
    const std::vector<lexora::testing::PageStubs::Opened>& Requested() { return pages.OpenedPages(); }
    // Reads the newest request on each call, so a stored reference would not follow later pages.
    // It needs at least one opened page, and that page must carry a GameRewardParam.
    const GameRewardParam& LastReward() { return *Requested().back().param.As<GameRewardParam>(); }
    lexora::testing::PageStubs pages;
};

TEST_F(RewardHelpersTest, RewardPageFormsAndGainIds) {
    db->texts[70045] = "New theme!";
    // Registering 501 as a theme is what sends the reward below to themeRewards instead of
    // rewards.
    ThemeManager::Instance()->configs[501] = ThemeConfig{501, "map501", 0};
    CommonMethod::ShowReward(501, 1, PropFrom::Shop);
    ASSERT_EQ(Requested().size(), 1u);
    EXPECT_EQ(Requested()[0].name, "GameReward");
    ASSERT_EQ(LastReward().themeRewards.size(), 1u);
    EXPECT_EQ(LastReward().themeRewards[0].themeID, 501);
    EXPECT_TRUE(LastReward().rewards.empty());
    EXPECT_EQ(LastReward().tips, "New theme!");
    EXPECT_EQ(LastReward().gainId, 0);  // card event closed

    // A theme counted more than once is an item for the page; the reward's list sorts it out as a theme.
    CommonMethod::ShowReward(501, 2, PropFrom::Shop, true);
    EXPECT_TRUE(LastReward().rewards.empty());
    ASSERT_EQ(LastReward().themeRewards.size(), 1u);
    // The "New theme!" tip belongs to the single form; with a count of 2 the text stays empty
    // although the theme list is filled.
    EXPECT_EQ(LastReward().tips, "");
    EXPECT_TRUE(LastReward().canDouble);
    EXPECT_EQ(LastReward().address, AdAddress::doublewheel);
    EXPECT_TRUE(LastReward().needAddProp);

    // The card event hands out gain ids while it collects.
    ItemGrantTable::SetGainIdSource([](bool forceGetCard) { return 4711; });
    CommonMethod::ShowReward(kCoinItemId, 5, PropFrom::Shop);
    // With a source installed, the id it returns is passed on to the page unchanged.
    EXPECT_EQ(LastReward().gainId, 4711);
}

TEST_F(RewardHelpersTest, WaitForRewardPageCloseEndsOnTheFrameAfterTheClose) {
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    bool ended = false;
    // A coroutine lambda reaches its captures through the closure object, so wait is a named local
    // that outlives the routine; a temporary closure would leave it with dangling references.
    auto wait = [&]() -> engine::Routine {
        co_await CommonMethod::WaitForRewardPageClose();
        ended = true;
    };
    host->StartRoutine(wait());
    // The listener is registered while the routine starts, before any frame runs, so a close right
    // after the start is not missed.
    EXPECT_TRUE(EventDispatcher::ContainsEvent(EventKey::E_PageClosed));
    Frames(3);
    // Another page's close must not end the wait. The page pointer is null in both events, so the
    // decision rests on the name alone.
    EventDispatcher::TriggerEvent<EventKey::E_PageClosed>(std::string("UIShop"), static_cast<PageBase*>(nullptr));
    Frames(2);
    EXPECT_FALSE(ended);
    EventDispatcher::TriggerEvent<EventKey::E_PageClosed>(std::string("GameReward"), static_cast<PageBase*>(nullptr));
    // The event only marks the page as closed; the routine resumes on the next frame.
    EXPECT_FALSE(ended);
    Frames(1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(EventDispatcher::ContainsEvent(EventKey::E_PageClosed));  // the listener is gone

    // A routine stopped while waiting leaves no listener behind.
    host->StartRoutine(CommonMethod::WaitForRewardPageClose());
    EXPECT_TRUE(EventDispatcher::ContainsEvent(EventKey::E_PageClosed));
    // Destroying the host ends its routine without a close event, and one frame later the listener
    // must be gone as well.
    engine::Destroy(host->gameObject());
    Frames(1);
    EXPECT_FALSE(EventDispatcher::ContainsEvent(EventKey::E_PageClosed));
}

TEST_F(RewardHelpersTest, SocialLoginRewardIsPaidOncePerArchiveAndNeverLost) {
    db->itemTypes[10010] = 1;
    // The balance is read first, so the checks do not depend on how many coins the fixture starts
    // with.
    const int coins = DataManager::Player->GetPropCount(kCoinItemId);
    EXPECT_TRUE(CommonMethod::CheckAddFBLoginReward());
    // Granted and stored at once: ending the app now loses nothing.
    EXPECT_EQ(DataManager::Player->GetPropCount(kCoinItemId), coins + 300);
    // The default passed here is true, so a false result proves that the flag was really stored.
    EXPECT_FALSE(DataManager::Instance()->GetBool("IsFbReward", true));
    EXPECT_TRUE(Requested().empty());
    // The page opens from a timer, not from the call itself: five ticks of 0.1 make half a second.
    for (int i = 0; i < 5; ++i) TimerManager::Instance()->Tick(0.1f);
    ASSERT_EQ(Requested().size(), 1u);
    EXPECT_EQ(LastReward().rewards[0].Id, 10010);
    EXPECT_EQ(LastReward().rewards[0].Count, 300);
    EXPECT_EQ(LastReward().propFrom, PropFrom::FbLogin);
    EXPECT_FALSE(LastReward().needAddProp);  // the page only shows it
    EXPECT_EQ(StatisticsUtils::Instance()->customEvents.back(), "fblogin_getreward");

    // Both login kinds share one flag, so the Apple login gets nothing after the first reward was
    // paid.
    EXPECT_FALSE(CommonMethod::CheckAddFBAndAppleLoginReward(PropFrom::AppleLogin));
    // A full second of ticks, twice the earlier wait, gives an unwanted second page time to
    // appear.
    for (int i = 0; i < 10; ++i) TimerManager::Instance()->Tick(0.1f);
    EXPECT_EQ(Requested().size(), 1u);
    EXPECT_EQ(DataManager::Player->GetPropCount(kCoinItemId), coins + 300);
}

TEST_F(RewardHelpersTest, NetworkTipAndScreenQuestions) {
    // The flag is static and outlives this test, so it is set explicitly before each use and put
    // back to false afterwards.
    platform::Reachability::notReachable = false;
    EXPECT_TRUE(CommonMethod::CheckNetWorkAvailableAndPopTips());
    EXPECT_TRUE(Requested().empty());
    platform::Reachability::notReachable = true;
    EXPECT_FALSE(CommonMethod::CheckNetWorkAvailableAndPopTips());
    EXPECT_FALSE(CommonMethod::CheckNetWorkAvailableAndPopTips());
    ASSERT_EQ(Requested().size(), 2u);  // one tip page per call
    EXPECT_EQ(Requested()[0].name, "UIWindowTips");
    const auto& tip = *Requested()[0].param.As<WindowTipsRequest>();
    // The request carries text ids, not finished texts.
    EXPECT_EQ(tip.titleTextId, 70071);
    EXPECT_EQ(tip.contentTextId, 70070);
    EXPECT_EQ(tip.buttonTextId, 70067);
    EXPECT_EQ(tip.icon, "HD_Texture_Tips");
    EXPECT_EQ(tip.tipsFrom, "NoNetWork");
    EXPECT_FALSE(tip.showCloseButton);
    platform::Reachability::notReachable = false;

    EXPECT_FALSE(CommonMethod::IsGuiding());  // no page open
    for (const char* page : {"UIGuideSwipe", "UIGuideHint", "UIGuideShuffle", "UIGuideShop", "UIGuideExtraWord"}) {
        pages.Add(page, true);
        PageManager::Instance()->OpenUI(page);
        EXPECT_TRUE(CommonMethod::IsGuiding()) << page;
    }
    // The guide pages above were not closed here, so the answer has to follow the page opened
    // last. "UIGuide" and "UIGuideSwipe2" show that whole names are compared, not prefixes.
    for (const char* page : {"UIHomePage", "UIGuide", "UIGuideSwipe2"}) {
        pages.Add(page, true);
        PageManager::Instance()->OpenUI(page);
        EXPECT_FALSE(CommonMethod::IsGuiding()) << page;
    }
    EXPECT_FALSE(CommonMethod::IsShowAchiviment());  // no achievements in the game
    // The answer comes from a registered gate; with none registered it is false.
    FeatureGates::Register(FeatureGate::AchievementLimitTimeShown, [] { return true; });
    EXPECT_TRUE(CommonMethod::IsShowAchiviment());
    EXPECT_FALSE(CommonMethod::DeviceLikeIphonex());
    EXPECT_FALSE(CommonMethod::DeviceHigherThan16_9());  // 720 x 1280 is exactly 16:9
    Eng().SetScreenSize(720, 1560);
    // 1560 / 720 is about 2.17, above 16 / 9 at about 1.78. The comparison is strict, as the exact
    // 16:9 screen above gives false.
    EXPECT_TRUE(CommonMethod::DeviceHigherThan16_9());
}

TEST_F(RewardHelpersTest, SceneAndFileTools) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* child = engine::GameObject::Create("child", root);
    engine::GameObject* grandchild = engine::GameObject::Create("grandchild", child);
    CommonMethod::SetLayerRecursively(root, "UI");
    // "UI" resolves to layer 5, and checking the grandchild shows that the change reaches below
    // the direct children.
    EXPECT_EQ(grandchild->Layer(), 5);
    CommonMethod::ChangeAllChildLayer(child, 8);
    // Starting at child changes that branch only; its parent keeps layer 5.
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(grandchild->Layer(), 8);
    LogCapture log;
    CommonMethod::SetLayerRecursively(root, "NoSuchLayer");
    // An unknown layer name is logged and leaves the object's layer as it was.
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(log.Count("no layer named NoSuchLayer"), 1u);
    CommonMethod::ChangeAllChildLayer(nullptr, 1);

    EXPECT_EQ(CommonMethod::GetComponentInScene<Marker>(root->GetScene()), nullptr);
    // Placed two levels below the root, so the search has to descend to find it.
    auto* found = grandchild->AddComponent<Marker>();
    EXPECT_EQ(CommonMethod::GetComponentInScene<Marker>(root->GetScene()), found);
    EXPECT_EQ(CommonMethod::GetComponentInScene<Marker>(nullptr), nullptr);

    fs::path dir = dir_.Path() / "cache";
    fs::create_directories(dir / "sub" / "deeper");
    std::ofstream(dir / "file.txt") << "x";
    std::ofstream(dir / "sub" / "deeper" / "f.txt") << "y";
    // Removes files and nested folders alike but keeps the folder itself.
    CommonMethod::DelectDir(dir.string());
    EXPECT_TRUE(fs::exists(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    // Cleared so that the next count covers only the missing folder. That failure is logged as an
    // exception and does not reach the caller.
    log.Clear();
    CommonMethod::DelectDir((dir_.Path() / "missing").string());
    EXPECT_EQ(log.Of(engine::LogType::Exception).size(), 1u);

    EXPECT_EQ(CommonMethod::GetFilePathWithoutExtension("a/b/c.txt"), "a/b/c");
    // Backslashes become slashes, and only the last extension goes: c.tar.gz becomes c.tar.
    EXPECT_EQ(CommonMethod::GetFilePathWithoutExtension("a\\b\\c.tar.gz"), "a/b/c.tar");
    // The dot belongs to a folder name, so nothing is cut.
    EXPECT_EQ(CommonMethod::GetFilePathWithoutExtension("a.b/c"), "a.b/c");
}

}  // namespace
