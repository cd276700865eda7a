// The endless gift chain and the offer packs played through the automation driver, on a Monday inside the
// first weekly window (2027-01-04) and on a Friday inside the weekly holiday window (2027-01-08):
// - past the gift's unlock level the play page's guide shows the prop bar's gift button with its
//   countdown; its page lists the chain; the free step becomes claimable after two won levels and pays
//   once; the advert step pays on its video; the pay step pays through the stand-in store once for two
//   presses, and the chain moves one step each time;
// - at a level's start on the Friday the weekly holiday pack and the loop pack are offered; the loop pack
//   bought, the next level start offers nothing, and the first one after its time and pause offers the
//   next rung; the ice-break pack is offered once, after the win at its level.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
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
const std::string kNotify = kRoot + "UIGiftNotify";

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

// Wins the level on the board and starts the next one from the level-complete view.
void WinAndGoOn(DriverSession& run) {
    ASSERT_TRUE(ClearPopups(run));
    WinWordLevel(run);
    run("wait 4\npress " + kNextLevel + "\nwait 6\n");
}

// The offer packs' archive keys as a first run left them (the quieting of other tests undone).
void AllowOffers(SQLite3Operate& archive) {
    EXPECT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey IN ('IceBreakBundle', 'HolidayPackBundle', "
                             "'LoopPackCurrentProductId', 'LoopPackCurrentProductIdStartTime')"));
}

TEST(OffersScriptTest, TheGiftChainsFreeAdvertAndPayStepsEachPayOnceFromThePlayPage) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40060);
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
    run("press " + kPage + "/Panel/Bottom/FreeBtn\nwait 2\npress " + kClaim + "\nwait 6\n");
    EXPECT_EQ(Coins(), coins + 50) << "the free step's coins, once";
    state = OffersState(run)["endless"];
    EXPECT_EQ(state.value("current", 0), 100202);
    EXPECT_EQ(state.value("progress", -1), 0);
    ASSERT_TRUE(state.value("pageOpen", false)) << "the page came back after the reward page";
    EXPECT_EQ(state.value("button", ""), "ad");

    // The advert step: its video pays the hint.
    const int hints = DataManager::Player->GetPropCount(10002);
    run("press " + kPage + "/Panel/Bottom/AdBtn\nwait 4\n");
    ASSERT_TRUE(Active(run("dump " + kRoot + "GameReward\n"), kRoot + "GameReward"));
    run("press " + kClaim + "\nwait 6\n");
    EXPECT_EQ(DataManager::Player->GetPropCount(10002), hints + 1);
    state = OffersState(run)["endless"];
    EXPECT_EQ(state.value("current", 0), 100203);
    EXPECT_EQ(state.value("button", ""), "pay");
    EXPECT_EQ(state.value("price", ""), "$0.99");

    // The pay step: two presses, one purchase.
    coins = Coins();
    run("press " + kPage + "/Panel/Bottom/PayBtn\nframes 1\npress " + kPage + "/Panel/Bottom/PayBtn\nwait 3\n");
    ASSERT_TRUE(Active(run("dump " + kRoot + "GameReward\n"), kRoot + "GameReward"));
    run("press " + kClaim + "\nwait 6\n");
    EXPECT_EQ(Coins(), coins + 300) << "the product's coins, once";
    state = OffersState(run)["endless"];
    EXPECT_EQ(state.value("current", 0), 100204);
    EXPECT_FALSE(state.value("purchasing", true));
}

TEST(OffersScriptTest, TheHolidayAndLoopPacksAtLevelStartAndTheIceBreakPackAfterItsWin) {
    TempDir dir;
    {
        const std::string data = FirstRunPlayer((dir.Path() / "loop").string(), 40012);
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
        const std::string firstStart = state["loop"].value("startTicks", "");

        // Of the notices, the loop pack's is bought.
        bool bought = false;
        for (int round = 0; round < 3 && !bought; ++round) {
            const std::string notice = run("dump " + kNotify + "\n");
            if (!Active(notice, kNotify)) break;
            if (TextAt(notice, kNotify + "/Panel/BuyButton/Price").find("2.99") != std::string::npos) {
                run("press " + kNotify + "/Panel/BuyButton\nwait 3\npress " + kClaim + "\nwait 3\n");
                bought = true;
            } else {
                run("press " + kNotify + "/Panel/Close\nwait 1\n");
            }
        }
        ASSERT_TRUE(bought);
        EXPECT_EQ(OffersState(run)["loop"].value("lastBought", ""), "com.lexora.loop_pack");

        WinAndGoOn(run);
        state = OffersState(run);
        EXPECT_EQ(state["loop"].value("startTicks", ""), firstStart) << "the pack's time and pause have not passed";
        EXPECT_EQ(state.value("holidayShown", ""), "158") << "once a week";

        // A day and an hour later (the packaged time and pause), the next level start offers the next rung.
        run("clock 2027-01-09T11:05:00Z\nframes 2\n");
        WinAndGoOn(run);
        state = OffersState(run);
        EXPECT_EQ(state["loop"].value("current", ""), "com.lexora.loop_pack_2") << state.dump();
    }
    {
        const std::string data = FirstRunPlayer((dir.Path() / "ice").string(), 40004);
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
        EXPECT_TRUE(Active(run("dump " + kNotify + "\n"), kNotify)) << "its notice over the level-complete view";
    }
}

}  // namespace
}  // namespace lexora::testing
