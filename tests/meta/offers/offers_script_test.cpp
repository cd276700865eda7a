// The endless gift chain and the offer packs played through the automation driver, on a Monday inside the
// first weekly window (2027-01-04) and on a Friday inside the weekly holiday window (2027-01-08):
// - past the gift's unlock level the play page's guide shows the prop bar's gift button with its
//   countdown; its page lists the chain; the free step becomes claimable after two won levels and pays
//   once; the advert step pays on a video of its placement only; the pay step pays through the stand-in store once for two
//   presses, and the chain moves one step each time;
// - at a level's start on the Friday the weekly holiday pack of its week and the first loop pack are
//   offered, and the loop pack bought is kept as the last bought (the ladder's walk is the managers'
//   test); the ice-break pack is offered after the win at its level, not at its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/AdAddress.h"
#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "shop/ShopApi.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kPlay = kRoot + "UIHomePage/Panel/Center/Play";
const std::string kGiftButton = kRoot + "UIGameMenu/Panel/Props/Root/ADVideoTV";
const std::string kPage = kRoot + "UIEndlessGift";
const std::string kClaim = kRoot + "GameReward/Panel/ClaimButton";
const std::string kNextLevel = kRoot + "UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Buttons/LevelButton";

nlohmann::json OffersState(DriverSession& run) {
    std::istringstream lines(run("offers state\n"));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("endless")) return j;
    }
    return {};
}

std::string TextAt(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path && j["text"].is_string()) return j["text"].get<std::string>();
    }
    return "";
}

int Coins() { return DataManager::Player ? DataManager::Player->GetBalance() : -1; }

// Wins the level on the board and starts the next one from the level-complete view (a notice of the
// new day that stands in the way is answered).
void WinAndGoOn(DriverSession& run) {
    for (int round = 0; round < 6 && Active(run("dump UIRoot/PageRoot\n"), kRoot + "UIWindowTips"); ++round) {
        run("press " + kRoot + "UIWindowTips/Tips_bg/Button\nwait 1\n");
    }
    ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage"}, 12));
    WinWordLevel(run);
    run("wait 4\npress " + kNextLevel + "\nwait 6\n");
}

// The offer packs' archive keys as a first run left them (the quieting of other tests undone).
void AllowOffers(SQLite3Operate& archive) {
    EXPECT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey IN ('IceBreakBundle', 'HolidayPackBundle', "
                             "'LoopPackCurrentProductId', 'LoopPackCurrentProductIdStartTime')"));
}

// The mini pass and the lucky wheel of the week of the date were introduced in the data folder.
std::string QuietWeekOf(const std::string& data, const std::string& date) {
    QuietMiniPassPopUps(data, date + "T10:00:00");
    QuietWheelPopUps(data, date);
    QuietBattlePassPopUps(data, date);
    return data;
}

TEST(OffersScriptTest, TheGiftChainsFreeAdvertAndPayStepsEachPayOnceFromThePlayPage) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40060);
    // The mini pass and the lucky wheel of the week the run plays in were introduced.
    QuietMiniPassPopUps(data, "2027-01-04T10:00:00");
    QuietWheelPopUps(data, "2027-01-04");
    QuietBattlePassPopUps(data, "2027-01-04");
    const std::string shot = (dir.Path() / "endless-gift.png").string();
    DriverSession run(data);
    run("clock 2027-01-04T10:00:00Z\nframes 2\nframes 300\n");
    ASSERT_TRUE(ClearPopups(run));
    run("press " + kPlay + "\nwait 8\n");
    nlohmann::json state = OffersState(run);
    ASSERT_TRUE(state["endless"].value("active", false)) << state.dump();
    EXPECT_TRUE(state["endless"].value("guideDone", false)) << "the level start ran the guide";
    EXPECT_EQ(state["endless"].value("current", 0), 100201) << state.dump();
    std::string dump = run("dump " + kGiftButton + "\n");
    EXPECT_TRUE(Active(dump, kGiftButton));
    EXPECT_FALSE(TextAt(dump, kGiftButton + "/Free/Time").empty()) << "the countdown to the window's end";

    run("press " + kGiftButton + "\nwait 1\nscreenshot " + shot + "\n");
    state = OffersState(run)["endless"];
    ASSERT_TRUE(state.value("pageOpen", false));
    EXPECT_EQ(state.value("steps", 0), 7);
    EXPECT_EQ(state.value("button", ""), "free");
    EXPECT_EQ(state.value("progressText", ""), "0/2");
    EXPECT_FALSE(state.value("freeEnabled", true));
    EXPECT_TRUE(std::filesystem::exists(shot));
    run("press " + kPage + "/Panel/CloseBtn\nwait 1\n");

    // Two won levels make the free step claimable; a third would not count past it.
    WinAndGoOn(run);
    EXPECT_EQ(OffersState(run)["endless"].value("progress", 0), 1);
    WinAndGoOn(run);
    ASSERT_TRUE(ClearPopups(run));
    run("press " + kGiftButton + "\nwait 1\n");
    state = OffersState(run)["endless"];
    EXPECT_EQ(state.value("progressText", ""), "2/2");
    ASSERT_TRUE(state.value("freeEnabled", false)) << state.dump();
    int coins = Coins();
    run("press " + kPage + "/Panel/Bottom/FreeBtn\nwait 2\n");
    run("press " + kClaim + "\nwait 6\n");
    EXPECT_EQ(Coins(), coins + 50) << "the free step's coins, once";
    state = OffersState(run)["endless"];
    EXPECT_EQ(state.value("current", 0), 100202);
    EXPECT_EQ(state.value("progress", -1), 0);
    ASSERT_TRUE(state.value("pageOpen", false)) << "the page came back after the reward page";
    EXPECT_EQ(state.value("button", ""), "ad");

    // The advert step: a video of another placement pays nothing here; one of the gift's pays the hint.
    const int hints = DataManager::Player->GetPropCount(10002);
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(static_cast<AdAddress>(14));
    run("wait 1\n");
    EXPECT_EQ(OffersState(run)["endless"].value("current", 0), 100202);
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(AdAddress::endlessgift);
    run("wait 2\n");
    ASSERT_TRUE(Active(run("dump " + kRoot + "GameReward\n"), kRoot + "GameReward"));
    run("press " + kClaim + "\nwait 6\n");
    EXPECT_EQ(DataManager::Player->GetPropCount(10002), hints + 1);
    state = OffersState(run)["endless"];
    EXPECT_EQ(state.value("current", 0), 100203);
    EXPECT_EQ(state.value("button", ""), "pay");
    EXPECT_EQ(state.value("price", ""), "$0.99");

    // The pay step: two presses, one purchase.
    coins = Coins();
    run("press " + kPage + "/Panel/Bottom/PayBtn\nframes 1\npress " + kPage + "/Panel/Bottom/PayBtn\n");
    run("wait 3\n");
    if (Active(run("dump UIRoot/PageRoot\n"), kRoot + "GameReward")) run("press " + kClaim + "\n");
    run("wait 6\n");
    EXPECT_EQ(Coins(), coins + 300) << "the product's coins, once";
    state = OffersState(run)["endless"];
    EXPECT_EQ(state.value("current", 0), 100204);
    EXPECT_FALSE(state.value("purchasing", true));
}

TEST(OffersScriptTest, TheHolidayAndLoopPacksAtLevelStartAndTheIceBreakPackAfterItsWin) {
    TempDir dir;
    {
        const std::string data = QuietWeekOf(FirstRunPlayer((dir.Path() / "loop").string(), 40012), "2027-01-08");
        {
            SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
            AllowOffers(archive);
        }
        DriverSession run(data);
        run("clock 2027-01-08T10:00:00Z\nframes 2\nframes 300\n");
        ASSERT_TRUE(ClearPopups(run));
        run("press " + kPlay + "\nwait 8\n");
        nlohmann::json state = OffersState(run);
        EXPECT_EQ(state.value("holidayShown", ""), "158") << "the weekly pack of week 158 since 2024-01-01";
        EXPECT_EQ(state["loop"].value("current", ""), "com.lexora.loop_pack") << state.dump();

        // The loop pack bought from the shop.
        ShopApi::Current().BuyProduct("com.lexora.loop_pack", [](bool) {});
        run("wait 3\n");
        if (Active(run("dump UIRoot/PageRoot\n"), kRoot + "GameReward")) run("press " + kClaim + "\nwait 2\n");
        EXPECT_EQ(OffersState(run)["loop"].value("lastBought", ""), "com.lexora.loop_pack");
    }
    {
        const std::string data = QuietWeekOf(FirstRunPlayer((dir.Path() / "ice").string(), 40004), "2027-01-08");
        {
            SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
            AllowOffers(archive);
        }
        DriverSession run(data);
        run("clock 2027-01-04T10:00:00Z\nframes 2\nframes 300\n");
        ASSERT_TRUE(ClearPopups(run));
        run("press " + kPlay + "\nwait 8\n");
        EXPECT_EQ(OffersState(run).value("iceBreakShown", ""), "") << "not at the level's start";
        ASSERT_TRUE(ClearPopups(run));
        WinWordLevel(run);
        run("wait 6\n");
        EXPECT_EQ(OffersState(run).value("iceBreakShown", ""), "1");
    }
}

}  // namespace
}  // namespace lexora::testing
