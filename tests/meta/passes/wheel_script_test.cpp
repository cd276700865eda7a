// The lucky wheel played through the automation driver on Monday 12 January 2026 (wheel 3, its frame
// 500001) by a player past the wheel's unlock level 40018: the intro pop-up shows once and the entry
// shows the free spin; the day's free spin turns the wheel ten times in 5 s and stops inside the drawn
// slot's sector; the reward page grants the prize; a paid spin takes its price; the first box opens at
// the tenth spin and its reward is granted once. After a window's end (a configuration whose window
// closes on Wednesdays) the buy page sells the chips still lacking, once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/passes/wheel/WheelRegistration.h"
#include "meta/profile/HeadFrameManager.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"

namespace lexora::testing {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kEntry = kRoot + "UIHomePage/Panel/Left/Wheel";
const std::string kBegin = kRoot + "UIWheelBegin";
const std::string kWheel = kRoot + "UIWheel";
const std::string kSpin = kWheel + "/Panel/SpinButton";
const std::string kReward = kRoot + "GameReward";

nlohmann::json Node(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j;
    }
    return nlohmann::json();
}

nlohmann::json State() { return nlohmann::json::parse(WheelStateText()); }

// What the player holds of an item: coins and props, or the chips of a head frame.
int Held(int id) {
    if (id == 500101 || id == 500102) return HeadFrameManager::Instance()->GetCompleteNumByFrameID(id == 500101 ? "500001" : "500002");
    return DataManager::Player->GetPropCount(id);
}

// One spin from the press to the closed reward page; the prize and what the player held of it before.
struct Spun {
    nlohmann::json state;
    int prize = 0, count = 0, before = 0;
};
Spun SpinOnce(DriverSession& run) {
    Spun s;
    const int coins = DataManager::Player->GetBalance();
    run("press " + kSpin + "\nwait 6.5\n");
    s.state = State();
    s.prize = s.state["lastPrize"][0];
    s.count = s.state["lastPrize"][1];
    s.before = s.prize == 10010 ? coins : Held(s.prize);
    run("press " + kReward + "/Panel/ClaimButton\nwait 1.5\n");
    return s;
}

TEST(WheelScriptTest, TheIntroTheFreeSpinAPaidSpinAndTheFirstBox) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40100, [](SQLite3Operate& archive) {
        EXPECT_TRUE(archive.Exec("UPDATE PropLocalData SET Count = 5000 WHERE Id = 10010"));
    });
    QuietBattlePassPopUps(data, "2026-01-12");
    {
        // The intro of this week is what the test looks at: not quieted here.
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey = 'WheelLastShownBeginPageID'"));
    }
    const std::string shot = (dir.Path() / "wheel.png").string();
    DriverSession run(data);
    std::string home = run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\nwheel seed 11\ndump UIRoot/PageRoot\n");
    ASSERT_TRUE(Active(home, kBegin)) << home.substr(0, 3000);
    ASSERT_TRUE(Active(home, kEntry));
    EXPECT_EQ(Node(home, kEntry + "/Entry/RedPoint/Count").value("text", ""), "1");
    EXPECT_EQ(State()["id"], 3);

    // The intro's play button opens the wheel; the intro does not come back.
    std::string page = run("press " + kBegin + "/Panel/PlayButton\nwait 1.5\nscreenshot " + shot + "\ndump UIRoot/PageRoot\n");
    ASSERT_TRUE(Active(page, kWheel)) << page.substr(0, 2000);
    EXPECT_FALSE(Active(page, kBegin));
    EXPECT_TRUE(Active(page, kSpin + "/FreeText"));
    EXPECT_FALSE(Active(page, kSpin + "/CoinText"));
    EXPECT_EQ(Node(page, kSpin + "/FreeText/Label").value("text", ""), "Free x1");
    EXPECT_EQ(Node(page, kWheel + "/Panel/LevelAhead").value("text", ""), "Levels 0/5");

    // The day's free spin: ten turns in 5 s, then the wheel stands inside the drawn slot, 5 degrees in.
    const int coins = DataManager::Player->GetBalance();
    run("press " + kSpin + "\nwait 2.5\n");
    nlohmann::json mid = State();
    EXPECT_TRUE(mid.value("spinning", false));
    EXPECT_LT(mid.value("angle", 0.0), -1000.0) << "still turning";
    EXPECT_GT(mid.value("inputLocks", 0), 0);
    run("wait 4\n");
    nlohmann::json done = State();
    const int slot = done["targetSlot"];
    const double angle = done["angle"];
    EXPECT_EQ(done["turns"], 1);
    EXPECT_EQ(done["pointerSlot"], slot);
    double normalised = std::fmod(angle, 360.0);
    if (normalised < 0) normalised += 360;
    EXPECT_GE(normalised, 45.0 * slot + 5 - 1e-3) << angle;
    EXPECT_LE(normalised, 45.0 * slot + 40 + 1e-3) << angle;
    EXPECT_GE(angle, -355.0);
    EXPECT_LE(angle, -5.0);
    EXPECT_EQ(done["free"], 0);
    EXPECT_EQ(done["takeAll"], 1);
    std::string reward = run("dump UIRoot/PageRoot\n");
    ASSERT_TRUE(Active(reward, kReward));
    const int prize = done["lastPrize"][0];
    const int count = done["lastPrize"][1];
    const int before = prize == 10010 ? coins : Held(prize);
    run("press " + kReward + "/Panel/ClaimButton\nwait 1.5\n");
    EXPECT_EQ(Held(prize), before + count) << "the reward page grants the prize " << prize;
    EXPECT_EQ(State()["inputLocks"], 0);

    // The coin face and a paid spin: the price goes, the prize comes.
    std::string paidFace = run("dump " + kWheel + "\n");
    EXPECT_TRUE(Active(paidFace, kSpin + "/CoinText"));
    EXPECT_EQ(Node(paidFace, kSpin + "/CoinText/Price").value("text", ""), "100");
    const int beforePaid = DataManager::Player->GetBalance();
    Spun paid = SpinOnce(run);
    const int gained = paid.prize == 10010 ? paid.count : 0;
    EXPECT_EQ(DataManager::Player->GetBalance(), beforePaid - 100 + gained);
    EXPECT_EQ(paid.state["takeCoin"], 1);

    // Eight more paid spins: the tenth spin opens the first box, whose reward is granted once.
    for (int i = 0; i < 7; ++i) SpinOnce(run);
    EXPECT_EQ(State()["boxes"], 9);
    const int coinsBeforeBox = DataManager::Player->GetBalance();
    run("press " + kSpin + "\nwait 6.5\n");
    nlohmann::json tenth = State();
    const int tenthCoins = tenth["lastPrize"][0] == 10010 ? static_cast<int>(tenth["lastPrize"][1]) : 0;
    run("press " + kReward + "/Panel/ClaimButton\nwait 2.5\n");
    std::string box = run("dump UIRoot/PageRoot\n");
    EXPECT_TRUE(Active(box, kReward)) << "the box's reward page";
    EXPECT_EQ(State()["claimed"], nlohmann::json::parse("[0]"));
    EXPECT_EQ(DataManager::Player->GetBalance(), coinsBeforeBox - 100 + tenthCoins + 100) << "the box's 100 coins, granted with its record";
    run("press " + kReward + "/Panel/ClaimButton\nwait 1.5\n");
    EXPECT_EQ(DataManager::Player->GetBalance(), coinsBeforeBox - 100 + tenthCoins + 100) << "the page does not grant again";
    EXPECT_EQ(State()["inputLocks"], 0);

    // Back home: the entry counts the free spins up to 99; the intro stays away for this wheel.
    WheelManager::Instance()->AddLevelFreeCount(120);
    std::string back = run("press " + kWheel + "/Panel/CloseButton\nwait 2\ndump UIRoot/PageRoot\n");
    EXPECT_TRUE(Active(back, kEntry));
    EXPECT_EQ(Node(back, kEntry + "/Entry/RedPoint/Count").value("text", ""), "99");
    EXPECT_FALSE(Active(back, kBegin));
}

TEST(WheelScriptTest, AfterTheWindowTheBuyPageSellsTheLackingChipsOnce) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40100, [](SQLite3Operate& archive) {
        EXPECT_TRUE(archive.Exec("UPDATE PropLocalData SET Count = 5000 WHERE Id = 10010"));
        // The player took part in wheel 3 (the week of Monday 12 January 2026) without its chips.
        EXPECT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey IN ('WheelCurrentID', 'WheelLastShownBuyPageID')"));
        EXPECT_TRUE(archive.Exec("INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('WheelCurrentID', 3, '')"));
    });
    QuietBattlePassPopUps(data, "2026-01-15");
    const std::filesystem::path config = std::filesystem::path(data) / "staticfile" / "StaticWheelWindow.db";
    std::filesystem::create_directories(config.parent_path());
    std::filesystem::copy_file(PackagedStaticDatabase(), config);
    {
        SQLite3Operate db(config.string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(db.Exec("UPDATE ConstantConfig SET Value = '2024/1/1;1;0&0,2&24' WHERE Id = 30"));
    }
    {
        // Recorded in the preferences as the downloaded configuration (under the key of this version).
        SQLite3Operate prefs(data + "/prefs.db", SQLite3OpenFlags::ReadWrite);
        for (const char* id : {"StaticDB", "StaticDBB"}) {
            ASSERT_TRUE(prefs.Exec("INSERT OR REPLACE INTO Prefs (Key, Type, Value) SELECT 'LocalResourceName' || Value || ?, 's', "
                                   "'StaticWheelWindow.db' FROM Prefs WHERE Key = 'AppVersion'",
                                   {Value(std::string(id))}));
        }
    }
    // Thursday 10:00, ten hours after wheel 3's window: its three chips of frame 500001 cost 150 coins each.
    DriverSession run(data);
    const std::string buyPage = kRoot + "UIWheelBuy";
    std::string home = run("clock 2026-01-15T10:00:00Z\nframes 2\nframes 400\ndump UIRoot/PageRoot\n");
    ASSERT_TRUE(Active(home, buyPage)) << home.substr(0, 3000);
    EXPECT_EQ(Node(home, buyPage + "/Panel/BuyButton/Price").value("text", ""), "450");
    EXPECT_FALSE(Active(home, kBegin));
    const int coins = DataManager::Player->GetBalance();
    std::string bought = run("press " + buyPage + "/Panel/BuyButton\nwait 1.5\ndump UIRoot/PageRoot\n");
    EXPECT_TRUE(Active(bought, kReward)) << "the reward page shows the chips";
    EXPECT_EQ(DataManager::Player->GetBalance(), coins - 450);
    EXPECT_EQ(Held(500101), 3);
    run("press " + kReward + "/Panel/ClaimButton\nwait 1.5\n");
    EXPECT_EQ(Held(500101), 3) << "the reward page only shows what the buy granted";
    // A second tap finds no chip lacking: it takes nothing and closes the page, which stays away.
    std::string again = run("press " + buyPage + "/Panel/BuyButton\nwait 1.5\nframes 120\ndump UIRoot/PageRoot\n");
    EXPECT_FALSE(Active(again, buyPage));
    EXPECT_FALSE(Active(again, kReward));
    EXPECT_EQ(DataManager::Player->GetBalance(), coins - 450);
    EXPECT_FALSE(State().value("autoBuy", true));
}

}  // namespace
}  // namespace lexora::testing
