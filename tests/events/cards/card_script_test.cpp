// The card event played through the automation driver at 2026-01-12 10:00 by a first-time player past
// its unlock level: the home page shows the event-open guide, whose tap opens the main page; the help
// guide leads to the help page; on return the stage-reward guide shows its two texts and grants one pack
// 19032; the reward page opens it card by card, and the main page shows the cards held. Input is given
// back at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>

#include "events/cards/CardsDriver.h"
#include "data/archive/DataManager.h"
#include "support/Popups.h"
#include "support/ScreenDump.h"

namespace lexora::testing {
namespace {

// Every card of the January themes held, the guides seen.
std::string AllHeld() {
    std::string held;
    for (int t = 1; t <= 3; ++t) {
        for (int i = 1; i <= 9; ++i) held += (held.empty() ? "" : ",") + std::to_string(t * 100 + i);
    }
    return "INSERT INTO PlayerPrefsData VALUES('CardCacheEventId', 1, ''), ('CardHoldIdsCache', 0, '" + held +
           "'), ('CollectionEventGuideActivityOpen', 1, ''), ('CollectionEventGuideHelp', 1, ''), ('CollectionEventGuideReward', 2, ''),"
           " ('CollectionEventGuideStarExchange', 1, '')";
}

TEST(CardScriptTest, AFirstTimePlayerIsGuidedToHisFirstPackAndSeesItsCards) {
    TempDir dir;
    const std::string data = FirstStart(dir);
    const std::string shot = (dir.Path() / "card-main.png").string();
    {
        Session run(data);
        std::vector<std::string> pages = ActivePages(run("random 20\nclock 2026-01-12T10:00:00Z\nframes 2\nframes 400\ndump UIRoot/PageRoot\n"));
        nlohmann::json state = CardsState();
        ASSERT_TRUE(state.value("opening", false)) << state.dump();
        ASSERT_TRUE(state.value("collecting", false));
        ASSERT_TRUE(Has(pages, "UICollectionEventGuideActivityOpen")) << ::testing::PrintToString(pages);
        // The guide's hole is over the home page's card entrance, which shows while the event is open.
        auto centre = [&run](const std::string& path) {
            std::istringstream lines(run("dump " + path + "\n"));
            std::string first;
            std::getline(lines, first);
            const nlohmann::json node = nlohmann::json::parse(first, nullptr, false);
            EXPECT_TRUE(node.is_object() && node.value("active", false)) << path << ": " << first;
            if (!node.is_object() || !node.contains("rect")) return std::pair<double, double>{-1, -1};
            const auto& r = node["rect"];
            return std::pair<double, double>{r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
        };
        const auto entry = centre(kRoot + "UIHomePage/Panel/Right/CollectionEvent");
        const auto hole = centre(kRoot + "UICollectionEventGuideActivityOpen/Mask");
        EXPECT_NEAR(hole.first, entry.first, 1);
        EXPECT_NEAR(hole.second, entry.second, 1);

        // The event-open guide opens the main page, which shows the help guide.
        pages = ActivePages(run("press " + kRoot + "UICollectionEventGuideActivityOpen/Tap\nwait 2\ndump UIRoot/PageRoot\n"));
        ASSERT_TRUE(Has(pages, "UICollectionEventMain")) << ::testing::PrintToString(pages);
        ASSERT_TRUE(Has(pages, "UICollectionEventGuideHelp")) << ::testing::PrintToString(pages);
        // The help guide frames the top bar's info button it points at, on the screen and clear of the
        // page's title, its message off the button.
        {
            const std::string guide = kRoot + "UICollectionEventGuideHelp";
            const DumpNodes nodes = AllNodes(run("dump UIRoot/PageRoot\n"));
            GuideParts parts{kRoot + "UICollectionEventMain", guide, guide + "/Mask", guide + "/Text", guide + "/Arrow",
                             kRoot + "UICollectionEventMain/MainUI/Top/Info", false, true};
            std::string faults;
            for (const std::string& f : GuideFaults(nodes, parts)) faults += f + "\n";
            EXPECT_EQ(faults, "");
            DumpRect frame, title;
            ASSERT_TRUE(RectOf(nodes.at(guide + "/Mask"), &frame) && RectOf(nodes.at(kRoot + "UICollectionEventMain/Panel/Title"), &title));
            EXPECT_GE(frame.y, 0) << "the frame lies on the screen";
            EXPECT_LE(frame.Bottom(), title.y) << "the frame stays clear of the title";
        }
        pages = ActivePages(run("press " + kRoot + "UICollectionEventGuideHelp/Tap\nwait 2\ndump UIRoot/PageRoot\n"));
        ASSERT_TRUE(Has(pages, "UICollectionEventHelp")) << ::testing::PrintToString(pages);
        EXPECT_EQ(DataManager::Instance()->GetInt("CollectionEventGuideHelp", 0), 1);

        // Closing the help page brings the stage-reward guide: first text, second text, then the pack.
        pages = ActivePages(run("press " + kRoot + "UICollectionEventHelp/Panel/Close\nwait 2\ndump UIRoot/PageRoot\n"));
        ASSERT_TRUE(Has(pages, "UICollectionEventGuideStageReward")) << ::testing::PrintToString(pages);
        EXPECT_EQ(DataManager::Instance()->GetInt("CollectionEventGuideReward", 0), 1);
        run("press " + kRoot + "UICollectionEventGuideStageReward/Tap\nwait 1\n");
        EXPECT_EQ(DataManager::Instance()->GetInt("CollectionEventGuideReward", 0), 2);
        EXPECT_TRUE(CardsState()["packs"].empty());
        pages = ActivePages(run("press " + kRoot + "UICollectionEventGuideStageReward/Tap\nwait 2\ndump UIRoot/PageRoot\n"));
        ASSERT_TRUE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);
        state = CardsState();
        ASSERT_EQ(state["packs"].size(), 1u) << state.dump();
        // The seeded draw repeats a card: its star is credited with the pack, which makes the star-exchange
        // guide due; it waits for the reward page to close instead of covering it.
        ASSERT_GE(state.value("stars", 0), 1) << state.dump();
        EXPECT_FALSE(Has(pages, "UICollectionEventGuideStarExchange")) << ::testing::PrintToString(pages);
        EXPECT_EQ(state["packs"][0].value("PropId", 0), 19032);
        EXPECT_TRUE(state["packs"][0].value("IsCollected", false));
        EXPECT_EQ(state["packs"][0]["CardIds"].size(), 2u);
        EXPECT_EQ(ReportRowsOf("CollectionEvent_GetCard").size(), 2u);

        // The reward page's claim hands the pack to the panel, which deals its two cards face up.
        // The panel comes once the claim's flights are in, so it is looked for over a few seconds.
        run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2.5\n");
        state = CardsState();
        for (int i = 0; i < 20 && !state.contains("panel"); ++i) {
            run("wait 0.25\n");
            state = CardsState();
        }
        ASSERT_TRUE(state.contains("panel")) << state.dump() << "\npages: "
                                             << ::testing::PrintToString(ActivePages(run("dump UIRoot/PageRoot\n")));
        EXPECT_GE(state.value("inputLocks", 0), 1) << "the pack plays under the input lock";
        state = CardsState();
        run("wait 6\n");
        state = CardsState();
        if (state.contains("panel") && state["panel"].value("claimEnabled", false)) run("cards claim\nwait 4\n");
        pages = ActivePages(run("wait 2\ndump UIRoot/PageRoot\n"));
        EXPECT_FALSE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);
        ASSERT_TRUE(Has(pages, "UICollectionEventMain")) << ::testing::PrintToString(pages);
        EXPECT_TRUE(Has(pages, "UICollectionEventGuideStarExchange")) << ::testing::PrintToString(pages);
        EXPECT_EQ(DataManager::Instance()->GetInt("CollectionEventGuideStarExchange", 0), 1);
        state = CardsState();
        EXPECT_EQ(state.value("inputLocks", -1), 0);
        EXPECT_FALSE(state["held"].empty());

        // The main page shows the held cards in its themes' progress.
        const std::string main = kRoot + "UICollectionEventMain/Panel";
        const std::string progress = run("dump " + main + "/Progress/Text\nscreenshot " + shot + "\n");
        EXPECT_NE(progress.find("\"" + std::to_string(state["held"].size()) + "/27\""), std::string::npos) << progress.substr(0, 1000);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/card-main.png", std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(CardScriptTest, RepeatedCardsStarsAreCollectedIntoTheCounterAndTheStageRewardAdvancesTheStage) {
    TempDir dir;
    const std::string data = FirstStart(dir, AllHeld());
    Session run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    // The festival's pop-up of the same week stands over the home page.
    ASSERT_TRUE(ClearPopups(run));
    std::vector<std::string> pages;
    nlohmann::json state = CardsState();
    ASSERT_EQ(state["held"].size(), 27u) << state.dump();
    // The last stage is not reached: the event still collects with every card of stage 0 held.
    ASSERT_TRUE(state.value("collecting", false)) << state.dump();

    // Every card drawn is a repeat worth its stars.
    run("cards grant 19032 1\n");
    state = CardsState();
    int stars = state.value("stars", 0);
    int packStars = 0;
    for (const auto& p : state["packs"]) packStars += p.value("ConvertStarCount", 0);
    EXPECT_EQ(stars, packStars);
    EXPECT_GT(stars, 0);
    run("cards grant 19033 2 show\nwait 1\npress UIRoot/PageRoot/GameReward/Panel/ClaimButton\nwait 1\n");
    state = CardsState();
    ASSERT_TRUE(state.contains("panel")) << state.dump();
    const int balance = state.value("stars", 0);
    EXPECT_EQ(state["panel"].value("startStars", -1), stars) << "the counter starts at the balance before the packs shown";
    run("wait 7\n");
    state = CardsState();
    ASSERT_TRUE(state["panel"].value("claimEnabled", false)) << state.dump();
    EXPECT_EQ(state.value("inputLocks", -1), 0) << "only the claim answers between packs";
    run("cards claim\nwait 6\n");
    state = CardsState();
    if (state.contains("panel")) {
        EXPECT_EQ(state["panel"].value("stars", -1), balance) << "the counter ends at the balance";
    }
    pages = ActivePages(run("wait 2\ndump UIRoot/PageRoot\n"));
    EXPECT_FALSE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);
    EXPECT_EQ(CardsState().value("inputLocks", -1), 0);

    // The stage reward: every complete theme and the stage's own rewards, merged, under one gain id.
    const int coins = DataManager::Player->GetBalance();
    pages = ActivePages(run("open UICollectionEventMain\nwait 2\npress UIRoot/PageRoot/UICollectionEventMain/Panel/StageReward\nwait 2\n"
                            "dump UIRoot/PageRoot\n"));
    ASSERT_TRUE(Has(pages, "GameReward")) << ::testing::PrintToString(pages);
    EXPECT_EQ(DataManager::Player->GetBalance(), coins + 200 + 300 + 400 + 300) << "three themes' coins and the stage's";
    state = CardsState();
    EXPECT_EQ(state.value("stage", -9), 1);
    EXPECT_TRUE(state["held"].empty()) << "the next stage starts with no cards held";
    EXPECT_EQ(DataManager::Instance()->GetString("CollectedStageRewards", ""), "1000");
}

TEST(CardScriptTest, AStageRewardGuideLeftAtItsFirstTextIsSkippedOnceTheEventNoLongerCollects) {
    TempDir dir;
    // Every stage done: the instance is open but hands out no packs.
    const std::string data = FirstStart(dir,
                                        "INSERT INTO PlayerPrefsData VALUES('CollectionEventGuideActivityOpen', 1, ''), ('CollectionEventGuideHelp', 1, ''),"
                                        " ('CollectionEventGuideReward', 1, ''), ('CollectionRewardIndex', 0, '{\"1\":-1}')");
    Session run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    nlohmann::json state = CardsState();
    ASSERT_TRUE(state.value("opening", false)) << state.dump();
    ASSERT_FALSE(state.value("collecting", true));
    const std::vector<std::string> pages = ActivePages(run("open UICollectionEventMain\nwait 2\ndump UIRoot/PageRoot\n"));
    ASSERT_TRUE(Has(pages, "UICollectionEventMain")) << ::testing::PrintToString(pages);
    EXPECT_FALSE(Has(pages, "UICollectionEventGuideStageReward")) << ::testing::PrintToString(pages);
    EXPECT_EQ(DataManager::Instance()->GetInt("CollectionEventGuideReward", 0), 2);
}

}  // namespace
}  // namespace lexora::testing
