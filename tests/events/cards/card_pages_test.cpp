// The card event's entrance, theme page and star exchange played through the automation driver at
// 2026-01-12 10:00 by a player holding cards (every card of theme 1, four of theme 2, two of theme 3, one
// new card in each theme) with the event's guides seen: the home entrance counts down and opens the main
// page; a theme opens on its page, drags of 400 units move to the neighbouring theme and a drag of 300
// returns, under the input lock until the panels stand; the themes seen lose their new marks. The star
// exchange grants a level's rewards and takes its cost, draws its packs while the event no longer
// collects, and refuses a short balance with a toast.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ads/AdvertsApi.h"
#include "events/cards/CardsDriver.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/DrawCardPanel.h"
#include "events/cards/UICollectionEventTheme.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "support/Popups.h"
#include "support/ScreenDump.h"

namespace lexora::testing {
namespace {

const std::string kMain = kRoot + "UICollectionEventMain/Panel/";
const std::string kTiles = kMain + "Scroll View/Viewport/Content/";
const std::string kTheme = kRoot + "UICollectionEventTheme/";
const std::string kExchange = kRoot + "UICollectionEventExchange/Panel/";

std::string Holding(int stars) {
    return "INSERT INTO PlayerPrefsData VALUES('CardCacheEventId', 1, ''),"
           " ('CardHoldIdsCache', 0, '101,102,103,104,105,106,107,108,109,201,202,203,205,301,302'), ('NewCardIdsCache', 0, '105,205,301'),"
           " ('CollectionEventStarCount', 0, '{\"1\":" + std::to_string(stars) + "}'),"
           " ('CollectionEventGuideActivityOpen', 1, ''), ('CollectionEventGuideHelp', 1, ''), ('CollectionEventGuideReward', 2, ''),"
           " ('CollectionEventGuideStarExchange', 1, '')";
}

// The node's dump line: whether it is active and its text.
nlohmann::json Node(Session& run, const std::string& path) {
    std::istringstream lines(run("dump \"" + path + "\"\n"));
    std::string first;
    std::getline(lines, first);
    auto j = nlohmann::json::parse(first, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

std::string TextOf(Session& run, const std::string& path) {
    nlohmann::json n = Node(run, path);
    return n.contains("text") && n["text"].is_string() ? n["text"].get<std::string>() : "";
}

bool ActiveAt(Session& run, const std::string& path) { return Node(run, path).value("active", false); }

UICollectionEventTheme* ThemePage() {
    for (const auto& page : PageManager::Instance()->ActivePages()) {
        if (auto* theme = dynamic_cast<UICollectionEventTheme*>(page.Get())) return theme;
    }
    return nullptr;
}

int Locks() { return CardsState().value("inputLocks", -1); }

std::vector<int32_t> ShownCards(CollectionEventThemePanel* panel) {
    std::vector<int32_t> ids;
    if (!panel) return ids;
    for (CardItem* item : panel->ShownCardItems()) ids.push_back(item->CardId());
    return ids;
}

TEST(CardPagesTest, TheEntranceOpensTheMainPageAndThemesAreBrowsedByDragsThatClearTheirNewMarks) {
    TempDir dir;
    const std::string data = FirstStart(dir, Holding(0));
    const std::string shot = (dir.Path() / "card-theme.png").string();
    {
        Session run(data);
        run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run));
        // The home entrance: the time left of the instance (ending 2026-01-24) and the new-card mark.
        const std::string entry = kRoot + "UIHomePage/Panel/Right/CollectionEvent";
        ASSERT_TRUE(ActiveAt(run, entry));
        const std::string left = TextOf(run, entry + "/CollectionEventEntryView/CountDown");
        EXPECT_EQ(left.substr(0, 4), "277:") << left << ": hours, minutes and seconds";
        EXPECT_TRUE(ActiveAt(run, entry + "/CollectionEventEntryView/Tips"));
        std::vector<std::string> pages = ActivePages(run("press " + entry + "\nwait 2\ndump UIRoot/PageRoot\n"));
        ASSERT_TRUE(Has(pages, "UICollectionEventMain")) << ::testing::PrintToString(pages);
        for (int theme = 1; theme <= 3; ++theme) EXPECT_TRUE(ActiveAt(run, kTiles + "Theme" + std::to_string(theme) + "/Tip")) << theme;
        // The panel ends above the banner advert when one can show (this screen has no notch).
        const nlohmann::json panel = Node(run, kMain.substr(0, kMain.size() - 1));
        ASSERT_TRUE(panel["rect"].is_array()) << panel;
        const float bottom = panel["rect"][1].get<float>() + panel["rect"][3].get<float>();
        EXPECT_FLOAT_EQ(bottom, AdvertsApi::Current().CanShowBanner() ? 1280 - 150 : 1280) << panel;
        EXPECT_FLOAT_EQ(panel["rect"][1].get<float>(), 0) << panel;
        EXPECT_EQ(TextOf(run, kMain + "Time").substr(0, 4), left.substr(0, 4)) << "the page counts down in hours as its entrance does";

        // The main page's reward icons (each theme's reward) fill their cells.
        const auto mainIcons = RewardIcons(AllNodes(run("dump UIRoot/PageRoot/UICollectionEventMain\n")), kTiles.substr(0, kTiles.size() - 1));
        EXPECT_EQ(mainIcons.size(), 3u);
        for (const RewardIconRects& icon : mainIcons) EXPECT_TRUE(icon.FillsHolder()) << icon.Describe();

        // Theme 3 opens on its page.
        const std::string opened = run("press \"" + kTiles + "Theme3\"\nwait 2\nscreenshot " + shot + "\ndump UIRoot/PageRoot\n");
        pages = ActivePages(opened);
        ASSERT_TRUE(Has(pages, "UICollectionEventTheme")) << ::testing::PrintToString(pages);
        // Its reward icon fills its cell.
        const auto themeIcons = RewardIcons(AllNodes(opened), kTheme + "PanelsRoot");
        EXPECT_EQ(themeIcons.size(), 1u) << opened.substr(0, 2000);
        for (const RewardIconRects& icon : themeIcons) EXPECT_TRUE(icon.FillsHolder()) << icon.Describe();
        UICollectionEventTheme* page = ThemePage();
        ASSERT_TRUE(page);
        EXPECT_EQ(TextOf(run, kTheme + "Top/Index"), "3/3");
        EXPECT_EQ(page->CurrentThemeId(), 3);

        struct Drag {
            const char* what;
            int fromX, toX;
            float duration;
            bool taken;
            int themeAfter;
            const char* indexAfter;
        };
        const std::vector<Drag> drags = {
            {"400 to the left: the next theme, wrapping to the first", 600, 200, (1100.0f + 400) / 1100 * 0.5f + 0.2f, true, 1, "1/3"},
            {"300 to the right: back where it was", 200, 500, (1100.0f - 300) / 1100 * 0.5f + 0.2f, false, 1, "1/3"},
            {"400 to the right: the previous theme, wrapping to the last", 150, 550, (1100.0f - 400) / 1100 * 0.5f + 0.2f, true, 3, "3/3"},
        };
        for (const Drag& d : drags) {
            run("swipe " + std::to_string(d.fromX) + " 640 " + std::to_string(d.toX) + " 640 10\n");
            EXPECT_NEAR(page->LastReleaseDuration(), d.duration, 1e-3) << d.what;
            EXPECT_GE(Locks(), 1) << d.what << ": the panels slide under the input lock";
            run("wait " + std::to_string(d.duration - 0.2f) + "\n");
            EXPECT_GE(Locks(), 1) << d.what << ": still locked before the tweens end";
            run("wait 0.5\n");
            EXPECT_EQ(Locks(), 0) << d.what;
            EXPECT_EQ(page->CurrentThemeId(), d.themeAfter) << d.what;
            EXPECT_EQ(TextOf(run, kTheme + "Top/Index"), d.indexAfter) << d.what;
            ASSERT_TRUE(page->currentPanel);
            EXPECT_EQ(page->currentPanel->CurrentThemeId, d.themeAfter) << d.what;
            EXPECT_FLOAT_EQ(page->currentPanel->gameObject()->LocalPosition().x, 0) << d.what;
            // A taken move hides the panel that left; a dropped one leaves it standing off screen.
            if (d.taken) {
                EXPECT_FALSE(page->nextPanel->gameObject()->ActiveSelf()) << d.what;
            }
        }

        // Back on the main page, the themes seen (3 and 1) lost their marks; theme 2 keeps its own.
        pages = ActivePages(run("press " + kTheme + "Top/CloseX\nwait 2\ndump UIRoot/PageRoot\n"));
        EXPECT_FALSE(Has(pages, "UICollectionEventTheme")) << ::testing::PrintToString(pages);
        EXPECT_FALSE(ActiveAt(run, kTiles + "Theme1/Tip"));
        EXPECT_TRUE(ActiveAt(run, kTiles + "Theme2/Tip"));
        EXPECT_FALSE(ActiveAt(run, kTiles + "Theme3/Tip"));
        // The main page took the marks over: the entrance has none at its next refresh.
        run("press " + kMain + "CloseButton\nwait 2\n");
        EXPECT_FALSE(ActiveAt(run, entry + "/CollectionEventEntryView/Tips"));
        EXPECT_EQ(Locks(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/card-theme.png", std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(CardPagesTest, AThemeWithMoreCardsThanTheFirstShownShowsAllItsOwnCardsAndNoOther) {
    TempDir dir;
    const std::string data = FirstStart(dir, Holding(0));
    Session run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run));
    // Theme 1 shrunk to five cards: the panel first made for it has five card items.
    std::vector<CardCollection>& themes = CardCollectionManager::Instance()->GetActiveCardCollections();
    ASSERT_EQ(themes.size(), 3u);
    themes[0].CardIds.resize(5);
    run("open UICollectionEventTheme 1\nwait 1\n");
    UICollectionEventTheme* page = ThemePage();
    ASSERT_TRUE(page);
    const std::vector<int32_t> first = {101, 102, 103, 104, 105};
    const std::vector<int32_t> second = themes[1].CardIds;
    EXPECT_EQ(ShownCards(page->currentPanel.Get()), first);
    // A held card tapped: its close-up over the panel, until the close-up is tapped.
    const std::string panelA = kTheme + "PanelsRoot/PanelA/";
    run("press " + panelA + "Cards/Card0\nwait 0.6\n");
    EXPECT_TRUE(page->currentPanel->isInShowing);
    EXPECT_TRUE(ActiveAt(run, panelA + "ShowCard"));
    EXPECT_TRUE(ActiveAt(run, panelA + "ShowCard/Container/ShownCard"));
    run("press " + panelA + "ShowCard\nwait 0.3\n");
    EXPECT_FALSE(page->currentPanel->isInShowing);
    EXPECT_FALSE(ActiveAt(run, panelA + "ShowCard"));
    // Both ways round: the panels swap at every move, so each shows both themes once.
    for (const char* button : {"NextButton", "PreButton", "NextButton"}) {
        const bool forward = std::string(button) == "NextButton";
        run("press " + kTheme + button + "\nwait 1\n");
        EXPECT_EQ(ShownCards(page->currentPanel.Get()), forward ? second : first) << button;
    }
    // Card 204 is not held: its tap only tells so.
    ASSERT_EQ(ShownCards(page->currentPanel.Get())[3], 204);
    run("press " + kTheme + "PanelsRoot/PanelB/Cards/Card3\nwait 0.3\n");
    EXPECT_FALSE(page->currentPanel->isInShowing);
    ASSERT_TRUE(Toast::Instance()->Showing().has_value());
    EXPECT_EQ(Toast::Instance()->Showing()->message, "You have not found this card yet.");
    EXPECT_EQ(ShownCards(page->currentPanel.Get()).size(), 9u);
    EXPECT_EQ(Locks(), 0);
}

TEST(CardPagesTest, TheExchangeGrantsALevelTakesItsCostDrawsItsPacksOutsideCollectingAndRefusesAShortBalance) {
    TempDir dir;
    const std::string data = FirstStart(dir, Holding(75));
    Session run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run));
    run("open UICollectionEventMain\nwait 2\npress " + kMain + "ExchangeButton\nwait 1\n");
    EXPECT_EQ(TextOf(run, kExchange + "Stars/Text"), "Your stars: 75");
    EXPECT_EQ(TextOf(run, kExchange + "Level1/Cost/Text"), "10");
    EXPECT_EQ(TextOf(run, kExchange + "Level3/Cost/Text"), "60");

    // Level 1: 100 coins for 10 stars, shown on the reward page.
    const int coins = DataManager::Player->GetBalance();
    std::vector<std::string> pages = ActivePages(run("press " + kExchange + "Level1/Exchange\nwait 1\ndump UIRoot/PageRoot\n"));
    ASSERT_TRUE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);
    EXPECT_EQ(CardsState().value("stars", -1), 65);
    EXPECT_EQ(DataManager::Player->GetBalance(), coins + 100);
    run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2\n");
    EXPECT_EQ(TextOf(run, kExchange + "Stars/Text"), "Your stars: 75") << "the page keeps the balance it opened with";

    // Every stage done: the event no longer collects, yet level 3's pack is drawn and shown.
    DataManager::Instance()->SetString("CollectionRewardIndex", "{\"1\":-1}");
    ASSERT_FALSE(CardsState().value("collecting", true));
    pages = ActivePages(run("press " + kExchange + "Level3/Exchange\nwait 1\ndump UIRoot/PageRoot\n"));
    ASSERT_TRUE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);
    nlohmann::json state = CardsState();
    ASSERT_EQ(state["packs"].size(), 1u) << state.dump();
    EXPECT_EQ(state["packs"][0].value("PropId", 0), 19033);
    EXPECT_EQ(state["settle"].size(), 1u);
    const int packStars = state["packs"][0].value("ConvertStarCount", 0);
    EXPECT_EQ(state.value("stars", -1), 65 - 60 + packStars);
    run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2.5\n");
    ASSERT_TRUE(CardsState().contains("panel")) << "the reward page opens the pack";
    run("wait 6\n");
    if (CardsState().contains("panel") && CardsState()["panel"].value("claimEnabled", false)) run("cards claim\nwait 4\n");
    pages = ActivePages(run("wait 2\ndump UIRoot/PageRoot\n"));
    EXPECT_FALSE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);

    // Level 2 costs 30: too few stars, a toast and nothing taken.
    const int balance = CardsState().value("stars", -1);
    ASSERT_LT(balance, 30);
    pages = ActivePages(run("press " + kExchange + "Level2/Exchange\nwait 0.5\ndump UIRoot/PageRoot\n"));
    EXPECT_FALSE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);
    ASSERT_TRUE(Toast::Instance()->Showing().has_value());
    EXPECT_EQ(Toast::Instance()->Showing()->message, "Not enough stars.");
    EXPECT_EQ(CardsState().value("stars", -1), balance);

    // A gift button previews its level; the full-area button over the page closes the preview.
    for (const char* level : {"Level2", "Level3"}) {
        run("press " + kExchange + level + "/Gift\nwait 0.3\n");
        EXPECT_TRUE(ActiveAt(run, kExchange + "PopupAnchor/RewardPopup/Root")) << level;
        EXPECT_TRUE(ActiveAt(run, kExchange + "PopupClose")) << level;
        run("press " + kExchange + "PopupClose\nwait 0.3\n");
        EXPECT_FALSE(ActiveAt(run, kExchange + "PopupAnchor/RewardPopup/Root")) << level;
        EXPECT_FALSE(ActiveAt(run, kExchange + "PopupClose")) << level;
    }
    EXPECT_EQ(Locks(), 0);
}

}  // namespace
}  // namespace lexora::testing
