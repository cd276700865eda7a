// The home gifts played through the automation driver with the game server on loopback (its clock at
// 15 January 2027 08:00 UTC): a new player's welcome gift at level 40003 grants constant 10's coins once;
// past level 40006 the home page offers the day's sign-in gift, whose boxes grant one gift even for two
// quick taps; after a day away the reward box pays the return reward once, and leaving the game schedules
// its reminder; a compensation the server holds for the device is claimed on its page once, and the
// next start, answered the same grant again, pays nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/ArchiveRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "platform/Device.h"
#include "platform/LocalNotifications.h"
#include "platform/NativeBridge.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Popups.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kPlay = kRoot + "UIHomePage/Panel/Center/Play";
const char* kStart = "clock 2027-01-15T08:00:00Z\nframes 2\nsettle\nframes 300\nsettle\nframes 60\n";
constexpr int64_t kServerSeconds = LoopbackGameServer::kServerTime / 1000;

// The game in this process over the data folder as a new process starts it: the device's stand-ins
// fresh, so its device id and notifications are read anew.
class Session : public DriverSession {
public:
    explicit Session(const std::string& data) : DriverSession((platform::ResetDevice(), data)) {}
    // The driver's "gifts state".
    nlohmann::json State() {
        std::istringstream lines((*this)("gifts state\n"));
        nlohmann::json state;
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("signIn")) state = j;
        }
        return state;
    }
};

bool Open(Session& run, const std::string& page) {
    std::istringstream lines(run("dump UIRoot/PageRoot\n"));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == kRoot + page) return j.value("active", false);
    }
    return false;
}

// A new player made by a first run, moved to the level, with the sign-in reminder and the butterfly
// pop-ups seen (the gifts stay due).
std::string MakePlayer(const TempDir& dir, int level) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 120\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(level)}));
    }
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    prefs.SetString("FBRecomondTime", "32503680000");
    prefs.Save();
    QuietButterflyPopUps(data);
    return data;
}

// One number of the archive.
int ArchiveNumber(const std::string& data, const char* sql) {
    sqlite3* db = nullptr;
    int value = 0;
    if (sqlite3_open_v2((data + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

int Coins(const std::string& data) { return ArchiveNumber(data, "SELECT Count FROM PropLocalData WHERE Id = 10010"); }
int CurrentLevel(const std::string& data) { return ArchiveNumber(data, "SELECT CurrentLevel FROM PlayerData"); }

TEST(GiftsScriptTest, TheWelcomeGiftTheDaysSignInGiftAndTheReturnRewardEachPayOnce) {
    TempDir dir;
    const std::string data = MakePlayer(dir, 40003);
    LoopbackGameServer server(dir.Str());
    int coins = Coins(data);
    {
        Session run(data);
        run(kStart);
        ASSERT_TRUE(ClearPopups(run));
        EXPECT_FALSE(Open(run, "DailyReward")) << "before level 40006 no sign-in gift";
        run("press " + kPlay + "\nwait 6\n");
        ASSERT_TRUE(Open(run, "UIWelcomeGift"));
        nlohmann::json state = run.State();
        EXPECT_TRUE(state["welcomeGiftClaimed"].get<bool>()) << state.dump();
        run("press " + kRoot + "UIWelcomeGift/Panel/Claim\nwait 2\n");
        EXPECT_TRUE(Open(run, "GameReward")) << "the reward page shows the coins";
        run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2\n");
        EXPECT_FALSE(Open(run, "UIWelcomeGift"));
        run("quit\n");
    }
    EXPECT_EQ(Coins(data), coins + 100) << "constant 10's coins, once (the reward page only shows them)";
    coins = Coins(data);

    // Past level 40010, back after a day away (the leave time the last focus loss stored).
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40011"));
        ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData("PlayerLeaveTimestamp").SetString(std::to_string(kServerSeconds - 90000))));
    }
    const std::string shot = (dir.Path() / "daily-reward.png").string();
    {
        Session run(data);
        run(kStart);
        // The two pop-ups open one after the other, in the queue's order.
        int gift = -1;
        bool boxed = false;
        for (int page = 0; page < 2; ++page) {
            if (Open(run, "DailyReward")) {
                run("screenshot " + shot + "\n");
                if (const char* keep = std::getenv("LEXORA_GIFTS_SCREENSHOT")) {
                    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
                }
                const std::string box = kRoot + "DailyReward/Panel/Gifts/Gift";
                // The login bar fills and pays the login medal due first: its pop-up shows, and once it
                // is closed the medal flies up into the panel; then two quick taps.
                run("wait 3\n");
                ASSERT_TRUE(Open(run, "UIBadgeShow")) << "the login medal's pop-up";
                nlohmann::json state = run.State();
                EXPECT_EQ(state["signIn"]["refreshing"], true) << state.dump();
                EXPECT_EQ(state["signIn"]["slider"], "1/1") << "the bar filled to the first reward";
                // Each login reward due has its pop-up and its flight, one after the other; the bar's
                // refresh ends after the last.
                int medals = 0;
                for (int poll = 0; poll < 40 && medals < 5; ++poll) {
                    if (Open(run, "UIBadgeShow")) {
                        run("press " + kRoot + "UIBadgeShow/Panel/Button\nwait 0.5\n");
                        state = run.State();
                        EXPECT_EQ(state["signIn"]["medalFlying"], true) << state.dump();
                        ++medals;
                    } else if (!run.State()["signIn"]["refreshing"].get<bool>()) {
                        break;
                    }
                    run("wait 0.5\n");
                }
                state = run.State();
                EXPECT_GE(medals, 1);
                EXPECT_LT(medals, 5);
                EXPECT_EQ(state["signIn"]["medalFlying"], false) << state.dump();
                EXPECT_EQ(state["signIn"]["refreshing"], false);
                run("press " + box + "0\npress " + box + "2\nwait 2\n");
                state = run.State();
                EXPECT_EQ(state["signIn"]["totalRegister"], 2) << state.dump();
                EXPECT_EQ(state["signIn"]["giftIsGet"], 1);
                EXPECT_EQ(state["signIn"]["lastSignTime"], "01/15/2027");
                EXPECT_NE(state["signIn"]["slider"], "") << "the login bar shows the login days";
                ASSERT_TRUE(state["signIn"].contains("claimed"));
                gift = state["signIn"]["claimed"][0] == 10010 ? state["signIn"]["claimed"][1].get<int>() : 0;
                EXPECT_TRUE(Open(run, "GameReward"));
                run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2\n");
                ASSERT_TRUE(ClearPopups(run, {"UIHomePage", "UIRewardBox"}));
            } else if (Open(run, "UIRewardBox")) {
                run("press " + kRoot + "UIRewardBox/Panel/Gifts/Gift\npress " + kRoot + "UIRewardBox/Panel/Gifts/Gift\nwait 3\n");
                nlohmann::json state = run.State();
                EXPECT_EQ(state["returnReward"]["received"], nlohmann::json::array({1}));
                EXPECT_EQ(state["returnReward"]["leaveSeconds"], 0) << "the claim ends the absence";
                boxed = true;
                EXPECT_TRUE(Open(run, "GameReward"));
                run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2\n");
                ASSERT_TRUE(ClearPopups(run, {"UIHomePage", "DailyReward"}));
            }
        }
        EXPECT_GE(gift, 0) << "the sign-in gift was offered";
        EXPECT_TRUE(boxed) << "the reward box was offered";
        ASSERT_TRUE(ClearPopups(run));
        // Leaving the game stores the time and schedules the reminder after the shortest due absence.
        run("pause\nframes 2\n");
        nlohmann::json state = run.State();
        ASSERT_EQ(state["returnReward"]["notifications"].size(), 1u) << state.dump();
        EXPECT_EQ(state["returnReward"]["notifications"][0]["id"], 101);
        EXPECT_EQ(state["returnReward"]["notifications"][0]["delay"], 86400);
        EXPECT_EQ(state["returnReward"]["notifications"][0]["kind"], 2);
        EXPECT_GE(std::stoll(state["returnReward"]["leaveTimestamp"].get<std::string>()), kServerSeconds);
        run("resume\nframes 2\nquit\n");
        coins += std::max(gift, 0) + 100;
    }
    EXPECT_EQ(Coins(data), coins) << "one sign-in gift and one return reward";
    EXPECT_TRUE(std::filesystem::exists(shot));

    // The same day again: no sign-in gift, no reward box.
    {
        Session run(data);
        run(kStart);
        EXPECT_FALSE(Open(run, "DailyReward"));
        EXPECT_FALSE(Open(run, "UIRewardBox"));
        run("quit\n");
    }
    EXPECT_EQ(Coins(data), coins);
}

TEST(GiftsScriptTest, ACompensationIsClaimedOnceAndTheSameGrantAnsweredAgainPaysNothing) {
    TempDir dir;
    const std::string data = MakePlayer(dir, 40011);
    {
        engine::PlayerPrefsStore prefs(data + "/prefs.db");
        prefs.SetInt("GiftIsGet", 1);
        prefs.SetString("LastSignTime", "12/31/2098");
        prefs.Save();
    }
    std::string device;
    {
        engine::PlayerPrefsStore prefs(data + "/prefs.db");
        device = prefs.GetString(platform::NativeBridge::kDeviceIdKey, "");
    }
    ASSERT_FALSE(device.empty());
    LoopbackGameServer server(dir.Str());
    // Coins, a level, two of medal 4 and 15 crown points.
    ASSERT_TRUE(server.Cloud().Service().Compensation().Add(device, {{"porpID", "10010"}, {"count", "250"}, {"LeveNum", "20"},
                                                                     {"badgeID", "4"}, {"badgeNum", "2"}, {"badgeExtral", "-1"},
                                                                     {"themeNum", "15"}}));
    const int coins = Coins(data);
    const int crown = ArchiveNumber(data, "SELECT COALESCE(SUM(CrownPoint), 0) FROM TournamentSeasonData");
    const int medals = ArchiveNumber(data, "SELECT COALESCE(SUM(Count), 0) FROM MedalOwned WHERE Id = 4");
    {
        Session run(data);
        run(kStart);
        const auto asked = server.RequestsTo("common-compensation");
        ASSERT_EQ(asked.size(), 1u) << "asked once at start-up";
        EXPECT_EQ(asked[0].body, "deviceId=" + device);
        ASSERT_TRUE(Open(run, "UICompensateGift")) << run("gifts state\n");
        run("press " + kRoot + "UICompensateGift/Panel/Button\nwait 2\nsettle\n");
        EXPECT_TRUE(Open(run, "GameReward"));
        run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 2\nsettle\n");
        nlohmann::json state = run.State();
        EXPECT_FALSE(state["compensation"]["needGive"].get<bool>()) << state.dump();
        run("quit\n");
    }
    EXPECT_EQ(Coins(data), coins + 250);
    EXPECT_EQ(CurrentLevel(data), 40011) << "no level skip while the server's highest level is not known";
    EXPECT_EQ(ArchiveNumber(data, "SELECT Count FROM MedalOwned WHERE Id = 4"), medals + 2) << "the medals, merged by the achievements";
    EXPECT_EQ(ArchiveNumber(data, "SELECT COALESCE(SUM(CrownPoint), 0) FROM TournamentSeasonData"), crown + 15)
        << "the crown points, credited to the season";
    EXPECT_EQ(server.RequestsTo("common-compensation-claimed").size(), 1u) << "the claim is acknowledged";
    // A server that ignores the acknowledgement answers the same grant at the next start.
    const auto replies = server.RequestsTo("common-compensation");
    ASSERT_FALSE(replies.empty());
    server.SetReply("common-compensation", {200, R"({"code":0,"porpID":"10010","count":"250","grantId":"1"})"});
    {
        Session run(data);
        run(kStart);
        EXPECT_FALSE(Open(run, "UICompensateGift"));
        run("quit\n");
    }
    EXPECT_EQ(Coins(data), coins + 250);
}

}  // namespace
}  // namespace lexora::testing
