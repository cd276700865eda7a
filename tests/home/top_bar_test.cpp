// The top bar on the packaged UI root: the home page's flag string, the cup that needs a championship,
// the coin counter, the cup score, the toasts, the gift tips, the shop button and the back button page
// by page.
#include <gtest/gtest.h>

#include "app/items/ItemIds.h"
#include "events/portrait/PortraitApi.h"
#include "meta/competition/CompetitionApi.h"
#include "shop/ShopApi.h"
#include "word/WordGameApi.h"
#include "HomeFixture.h"
#include "app/startup/GameManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lexora::testing {
namespace {

class TopBarTest : public HomeTest {
protected:
    static float Alpha(const engine::Handle<engine::GameObject>& button) {
        return button->GetComponent<engine::CanvasGroup>()->alpha;
    }
    static bool Clickable(engine::GameObject* icon) { return icon->GetComponent<engine::Graphic>()->RaycastTarget(); }
    std::string CoinText() { return bar->coinText->text(); }
};

TEST_F(TopBarTest, HomeFlagsShowSettingShopMapAndACupThatNeedsTheChampionship) {
    auto competitions = std::make_shared<FakeCompetitions>();
    competitions->showChampion = true;
    CompetitionApi::Install(competitions);
    OpenedHome();
    Frames(30);  // the 0.416 s fades
    // A settings page without its row in the page table: its button stays hidden, and so does the info
    // button, whose championship page has none either.
    {
        SQLite3Operate table(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(table.Exec("DELETE FROM UISystemConfig WHERE Name = 'NewSet'"));
    }
    bar->SetSettingButtonActive(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(bar->settingButton), 0);
    EXPECT_FALSE(Clickable(bar->settingButton.Get()));
    {
        SQLite3Operate table(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(table.Exec("INSERT INTO UISystemConfig (Name, Path) VALUES ('NewSet', 'UI/Settings/NewSet')"));
    }
    bar->SetSettingButtonActive(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(bar->settingButton), 1);
    EXPECT_FLOAT_EQ(Alpha(bar->backButton), 0);
    EXPECT_FLOAT_EQ(Alpha(bar->shopButton), 1);
    EXPECT_FLOAT_EQ(Alpha(bar->mapButton), 1);
    EXPECT_FLOAT_EQ(Alpha(bar->infoButton), 0);
    EXPECT_FLOAT_EQ(Alpha(bar->cupButton), 1);
    EXPECT_FLOAT_EQ(Alpha(bar->medalButton), 0);
    EXPECT_TRUE(Clickable(bar->shopIcon.Get()));
    EXPECT_FALSE(Clickable(bar->backButton.Get()));
    EXPECT_TRUE(bar->shopEffect->ActiveSelf());
    EXPECT_TRUE(bar->cupButton->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    EXPECT_EQ(CoinText(), std::to_string(Player().GetBalance()));

    // Settings and back share their corner: the one that goes gives it up at once, so that their labels
    // never draw over each other while the other fades in.
    bar->SetSettingButtonActive(false);
    bar->SetBackButtonActive(true);
    EXPECT_FLOAT_EQ(Alpha(bar->settingButton), 0);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(bar->backButton), 1);
    bar->SetBackButtonActive(false);
    bar->SetSettingButtonActive(true);
    EXPECT_FLOAT_EQ(Alpha(bar->backButton), 0);

    // Without a championship to show, the cup stays invisible and lets touches through.
    competitions->showChampion = false;
    bar->SetCupButtonActive(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(bar->cupButton), 0);
    EXPECT_FALSE(bar->cupButton->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST_F(TopBarTest, CoinCountRunsToTheBalanceAndTheCupScoreCountsDownOnlyToZero) {
    OpenedHome();
    Player().AddProp(kCoinItemId, 100);
    const int balance = Player().GetBalance();
    bar->coinText->SetText("junk");  // counts as 0
    EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    Frames(15);
    const int midway = std::stoi(CoinText());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, balance);
    Frames(16);
    EXPECT_EQ(CoinText(), std::to_string(balance));

    struct Case {
        int from, to;
        int framesToTarget;  // 0: at once
    };
    const Case cases[] = {{120, 0, 60}, {0, 40, 0}, {80, 100, 0}, {7, 0, 7}};
    for (const Case& c : cases) {
        bar->cupScoreText->SetText(std::to_string(c.from));
        EventDispatcher::TriggerEvent<EventKey::E_UpdateTourPlayingScore>(c.to);
        if (c.framesToTarget == 0) {
            EXPECT_EQ(bar->GetCupScore(), c.to) << c.from;
            continue;
        }
        EXPECT_EQ(bar->GetCupScore(), c.from) << c.from;
        Frames(c.framesToTarget - 1);
        EXPECT_GT(bar->GetCupScore(), c.to) << c.from;
        Frames(1);
        EXPECT_EQ(bar->GetCupScore(), c.to) << c.from;
    }
}

TEST_F(TopBarTest, OfTwoQuickToastsOnlyTheSecondShowsForItsFullTime) {
    OpenedHome();
    auto* animator = bar->toast->GetComponent<engine::Animator>();
    bar->ShowToast(70071, "");
    Frames(30);
    bar->ShowToast(70067, "");
    EXPECT_EQ(bar->toastText->text(), "OK");
    Frames(88);  // 1.47 s after the second
    EXPECT_TRUE(animator->GetBool("on"));
    Frames(4);
    EXPECT_FALSE(animator->GetBool("on"));
}

TEST_F(TopBarTest, GiftTipsFollowTheShopOnTheHomePage) {
    auto shop = std::make_shared<FakeShop>();
    ShopApi::Install(shop);
    shop->gift = true;
    UIHomePage* home = OpenedHome();
    EXPECT_TRUE(bar->giftTip->ActiveSelf());
    EXPECT_FALSE(bar->freeGiftTip->ActiveSelf());
    shop->freeTips = true;
    bar->RefreshGiftTips(home);
    EXPECT_FALSE(bar->giftTip->ActiveSelf());
    EXPECT_TRUE(bar->freeGiftTip->ActiveSelf());
    shop->gift = false;
    EventDispatcher::TriggerEvent<EventKey::E_IsShowGift>(true);
    EXPECT_TRUE(bar->giftTip->ActiveSelf());
    EXPECT_FALSE(bar->freeGiftTip->ActiveSelf());
    EventDispatcher::TriggerEvent<EventKey::E_RemoveGift>();
    EXPECT_FALSE(bar->giftTip->ActiveSelf());
}

TEST_F(TopBarTest, ShopButtonOpensTheShopExceptOverTheBingoPage) {
    auto shop = std::make_shared<FakeShop>();
    auto word = std::make_shared<FakeWordGame>();
    ShopApi::Install(shop);
    WordGameApi::Install(word);
    stubs->Add("LexoraShop", true);
    stubs->Add("UIBingoMain", true);
    OpenedHome();
    bar->OnShopClick();
    EXPECT_EQ(OpenedCount("LexoraShop"), 1);
    EXPECT_EQ(shop->purchases, 1);
    EXPECT_EQ(word->calls, (std::vector<std::string>{"shop click"}));
    Frames(30);
    manager->OpenUI("UIBingoMain");
    Frames(30);
    bar->OnShopClick();
    EXPECT_EQ(OpenedCount("LexoraShop"), 1);
    EXPECT_EQ(shop->purchases, 1);
}

TEST_F(TopBarTest, BackButtonLeavesEachPageItsOwnWay) {
    auto word = std::make_shared<FakeWordGame>();
    WordGameApi::Install(word);
    stubs->Add("UIGameMenu", true);
    stubs->Add("DailyCalendar", true);
    stubs->Add("LexoraShop", true);
    int backHome = 0;
    auto counter = Callback<>::Make([&] { ++backHome; });
    EventDispatcher::AddEventListener(EventKey::E_BackHomeFromNormalLevel, counter);
    // The sign-in reminder was shown a moment ago: it does not cover the home page.
    UPlayerPrefs::SetLong("FBRecomondTime", GameManager::ServerSeconds() + 365 * 24 * 3600);
    OpenedHome();
    auto openOnly = [&](const char* page) {
        manager->OpenUI(page);
        Frames(30);
        word->calls.clear();
    };

    // A daily level: back to the calendar, no interstitial.
    openOnly("UIGameMenu");
    Player().PlayLevel = 100005;
    bar->OnBackClick();
    Frames(30);
    EXPECT_EQ(manager->GetCurrentUIName(), "DailyCalendar");
    EXPECT_EQ(Player().PlayLevel, Player().CurrentLevel);
    EXPECT_TRUE(word->calls.empty());

    // A main level: home, with the levels-in-a-row count reset and the quit interstitial.
    openOnly("UIGameMenu");
    bar->OnBackClick();
    Frames(30);
    EXPECT_EQ(manager->GetCurrentUIName(), "UIHomePage");
    EXPECT_EQ(word->calls, (std::vector<std::string>{"reset levels", "inter 4"}));
    EXPECT_EQ(backHome, 1);

    openOnly("DailyCalendar");
    bar->OnBackClick();
    Frames(30);
    EXPECT_EQ(manager->GetCurrentUIName(), "UIHomePage");
    EXPECT_EQ(word->calls, (std::vector<std::string>{"inter 5"}));

    openOnly("LexoraShop");
    bar->OnBackClick();
    Frames(30);
    EXPECT_EQ(manager->GetCurrentUIName(), "UIHomePage");
    EXPECT_EQ(word->calls, (std::vector<std::string>{"clear in shop"}));
    EventDispatcher::RemoveEventListener(EventKey::E_BackHomeFromNormalLevel, counter);
}

struct OpenPortraits : PortraitApi::Absent {
    bool open = false;
    bool IsOpen() override { return open; }
};

TEST_F(TopBarTest, CupMovesAsideOnThePlayPageWhenAnotherEventShows) {
    auto competitions = std::make_shared<FakeCompetitions>();
    auto portraits = std::make_shared<OpenPortraits>();
    CompetitionApi::Install(competitions);
    PortraitApi::Install(portraits);
    stubs->Add("UIGameMenu", true);
    stubs->Add("UIChampionshipRank", true);
    auto* rect = bar->cupButton->GetComponent<engine::RectTransform>();
    const float y = rect->AnchoredPosition().y;
    auto xAfter = [&](float from) {
        rect->SetAnchoredPosition(engine::Vec2(from, y));
        manager->CupPositionAdaptive();
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, y);
        return rect->AnchoredPosition().x;
    };
    const float own = rect->AnchoredPosition().x;
    auto* map = bar->mapButton->GetComponent<engine::RectTransform>();
    manager->OpenUI("UIGameMenu");
    Frames(30);
    bar->SetMapButtonActive(false);
    EXPECT_FLOAT_EQ(xAfter(1), 1);  // the championship is not open: left as it is
    competitions->opened = competitions->showChampion = true;
    EXPECT_FLOAT_EQ(xAfter(1), own);
    portraits->open = true;
    // Aside, in the place of the map the play page does not show.
    EXPECT_FLOAT_EQ(xAfter(1), map->AnchoredPosition().x);
    // The map shown again (home) takes its place back.
    bar->SetMapButtonActive(true);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, own);
    EXPECT_FLOAT_EQ(xAfter(1), own);  // never aside over a shown map
    manager->OpenUI("UIChampionshipRank");
    Frames(30);
    competitions->opened = false;
    EXPECT_FLOAT_EQ(xAfter(1), own);  // always in its own place on the rank page
}

}  // namespace
}  // namespace lexora::testing
