// Social sign-in: the Facebook login with what it stores and raises, its failures, logout, token refresh
// and graph requests; the Google sign-in plug-in's answers turned into events; the home page's online
// answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "analytics/BQAnalyReport.h"
#include "analytics/StatisticsUtils.h"
#include "app/core/EventDispatcher.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Time.h"
#include "online/AccountApi.h"
#include "online/AccountService.h"
#include "online/FbManager.h"
#include "online/GameAuthManager.h"
#include "online/NativeLoginHelper.h"
#include "online/ServerConfigManager.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "OnlineFixture.h"
#include "platform/GoogleLoginPlugin.h"
#include "platform/SocialSdk.h"

using namespace lexora;
using platform::SocialSdk;

namespace {

// Drives the Facebook and Google sign-ins against scripted platform classes, where Configured()
// holds the answers to give and Asked() records what was requested. The fixture writes the events
// it listens for into one list, so a test can check their order as well as their presence.
// Facebook answers arrive on later frames, so LoginAndSettle runs frames before anything is
// compared. What a login stores is spread over two places: DataManager, read through Archive, and
// UPlayerPrefs. The last test turns to the answers that AccountApi gives the home page.
const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
// Scripted answers are looked up by method and query, so this has to match the picture request to
// the letter.
constexpr const char* kPicture = "GET /me/picture?g&width=128&height=128";

class SocialSignInTest : public lexora::testing::OnlineTest {
protected:
    SocialSignInTest() {
        DataManager::Instance()->Init();
        GameAuthManager::Instance()->Init(nullptr);
        // These two events carry the token, so their entries read "E_FB_LOGIN_SUCCESS:tok-1"; the
        // loop below listens for events without an argument.
        for (EventKey key : {EventKey::E_FB_LOGIN_SUCCESS, EventKey::E_GOOGLE_LOGIN_SUCCESS}) {
            EventDispatcher::AddEventListener(key, Callback<std::string>::Make([this, key](const std::string& token) {
                events.push_back(EventKeyName(key) + ":" + token);
            }));
        }
        // An event in neither list leaves no trace in events. A test that compares the whole list
        // speaks only of the nine named here.
        for (EventKey key : {EventKey::E_FB_LOGIN_FAILED, EventKey::E_FB_GET_FB_INFO, EventKey::E_FB_GET_FB_PIC,
                             EventKey::E_FB_LOGOUT, EventKey::E_RankListUploadData, EventKey::E_GOOGLE_LOGOUT,
                             EventKey::E_GOOGLE_LOGIN_FAILED}) {
            EventDispatcher::AddEventListener(key, Callback<>::Make([this, key] { events.push_back(EventKeyName(key)); }));
        }
    }

    // A network that logs the player in and answers every graph request.
    static SocialSdk::Script Answering() {
        SocialSdk::Script script;
        script.login = SocialSdk::Script::Login::Succeed;
        // The third value is the expiry, in ticks, which a login stores under FbExpireTime.
        script.token = {"tok-1", "fb-77", engine::DateTime(2027, 3, 1).Ticks(), engine::DateTime(2026, 12, 1).Ticks()};
        // An answer consists of an error text, a body and raw bytes. An empty error means that the
        // request went through; the picture below comes as bytes, with no body.
        script.graph[std::string("GET ") + FbManager::InfoQuery] = {
            "", R"({"id":"fb-77","name":"Ann Fb","email":"ann@example.com","gender":"female",)"
                R"("age_range":{"min":21,"max":35},"birthday":"01/02/1990","link":"https://fb/ann"})", {}};
        script.graph[kPicture] = {"", "", kPng};
        script.graph[std::string("GET ") + FbManager::FriendsQuery] = {"", R"({"data":[{"id":"f1"},{"id":"f2","name":"B"}]})", {}};
        return script;
    }

    FbManager::Token LoginAndSettle() {
        // Starts with a text that no script returns, so a callback with an empty token can be told
        // from a callback that never ran.
        FbManager::Token got = std::string("unset");
        bool answered = false;
        FbManager::Instance()->Login([&](const FbManager::Token& token) {
            got = token;
            answered = true;
        });
        EXPECT_FALSE(answered);  // answers come through the main-thread queue
        // Enough frames for the login's answer and also for the info, picture and friend requests
        // that it sets off.
        Frames(5);
        EXPECT_TRUE(answered);
        return got;
    }

    // The fallback tells a key that was never stored from one stored as an empty text, a
    // difference the tests below rely on.
    std::string Archive(const char* key) { return DataManager::Instance()->GetString(key, "<none>"); }
    static std::string FileText(const std::string& path) {
        // Opened as binary so that the bytes of a picture arrive unchanged. A file that cannot be
        // opened reads as an empty text.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Searches from the newest row backwards. The result points into the report's own rows, so use
    // it before anything more is reported; it is null when the table has no row.
    static const BQAnalyReport::Row* LastRow(const std::string& table) {
        const auto& rows = BQAnalyReport::Rows();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            if (it->table == table) return &*it;
        }
        return nullptr;
    }

    std::vector<std::string> events;
};

TEST_F(SocialSignInTest, ALoginStoresItsKeysAndRaisesItsEventsInOrder) {
    SocialSdk::Configured() = Answering();
    const FbManager::Token token = LoginAndSettle();
    ASSERT_EQ(token, std::optional<std::string>("tok-1"));

    // The SDK was started by the login, with the three read permissions.
    EXPECT_EQ(SocialSdk::Asked().inits, 1);
    ASSERT_EQ(SocialSdk::Asked().loginPermissions.size(), 1u);
    EXPECT_EQ(SocialSdk::Asked().loginPermissions[0], (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_EQ(Archive("FbId"), "fb-77");
    EXPECT_EQ(UPlayerPrefs::GetLong("FbExpireTime"), engine::DateTime(2027, 3, 1).Ticks());
    EXPECT_TRUE(UPlayerPrefs::GetBool("IsFbLogin", false));
    EXPECT_TRUE(FbManager::Instance()->IsFbLogin());

    // The login event first; the info, picture and friend requests answer afterwards.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "E_FB_LOGIN_SUCCESS:tok-1");
    // The last event follows the friend list. The order is that of the three requests: info,
    // picture, friends.
    EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.end()),
              (std::vector<std::string>{"E_FB_GET_FB_INFO", "E_FB_GET_FB_PIC", "E_RankListUploadData"}));

    // The user info.
    EXPECT_EQ(Archive("FbName"), "Ann Fb");
    EXPECT_EQ(Archive("FbEmail"), "ann@example.com");
    EXPECT_EQ(Archive("FbGender"), "female");
    EXPECT_EQ(Archive("FbBirthday"), "01/02/1990");
    EXPECT_EQ(Archive("FbLink"), "https://fb/ann");
    EXPECT_EQ(Archive("FbInstallType"), "");  // absent in the reply
    // The minimum 21 and the maximum 35 of the reply, joined by an underscore.
    EXPECT_EQ(Archive("FbAgeRange"), "21_35");
    const BQAnalyReport::Row* row = LastRow("FbBaseData");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->fields.at("id"), "fb-77");
    // Personal fields say only whether they are known.
    EXPECT_EQ(row->fields.at("age_range"), "1");
    EXPECT_EQ(row->fields.at("email"), "1");
    EXPECT_EQ(row->fields.count("version"), 0u);

    // The profile takes the social name and picture; the picture is stored; the friends are kept.
    UserProfile* profile = GameAuthManager::Instance()->GUserProfile();
    EXPECT_EQ(profile->LocalName(), "Ann Fb");
    EXPECT_NE(profile->FbPicUrl().find("fb-77"), std::string::npos);
    EXPECT_EQ(FileText(FbManager::FbPicSavePath()), std::string(kPng.begin(), kPng.end()));
    // Only the ids are kept; the name "B" of the second friend is dropped.
    EXPECT_EQ(UPlayerPrefs::GetString("FbFriendsId"), R"(["f1","f2"])");
    const auto& analytics = StatisticsUtils::Instance()->customEvents;
    // Looked up one by one, so neither their order nor further analytics events matter here.
    for (const char* name : {"FbLogin", "gh_fb_first", "fb_mobile_complete_registration", "connectFB_user"}) {
        EXPECT_NE(std::find(analytics.begin(), analytics.end(), name), analytics.end()) << name;
    }
}

TEST_F(SocialSignInTest, AFailedLoginCallsBackEmptyAndRaisesTheFailure) {
    struct Case {
        const char* name;
        bool initSucceeds;
        SocialSdk::Script::Login login;
    };
    // In the last case the login is scripted to succeed, so the failure can come only from the
    // SDK's start.
    const std::vector<Case> cases = {
        {"cancelled", true, SocialSdk::Script::Login::Cancel},
        {"failed", true, SocialSdk::Script::Login::Fail},
        {"the SDK does not start", false, SocialSdk::Script::Login::Succeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before asked for and configured, so that the check for no graph
        // requests speaks of this case alone.
        SocialSdk::Reset();
        SocialSdk::Configured() = Answering();
        SocialSdk::Configured().initSucceeds = c.initSucceeds;
        SocialSdk::Configured().login = c.login;
        // Planted so that the two outcomes differ visibly: a failed login must clear the flag but
        // leave the stored id alone.
        DataManager::Instance()->SetString("FbId", "old");
        UPlayerPrefs::SetBool("IsFbLogin", true);
        events.clear();
        EXPECT_EQ(LoginAndSettle(), std::nullopt);
        EXPECT_EQ(events, std::vector<std::string>{"E_FB_LOGIN_FAILED"});
        // The fallback is true, so only a flag really stored as false passes.
        EXPECT_FALSE(UPlayerPrefs::GetBool("IsFbLogin", true));
        EXPECT_EQ(Archive("FbId"), "old");
        EXPECT_TRUE(SocialSdk::Asked().graphRequests.empty());
    }
}

TEST_F(SocialSignInTest, FailedGraphRequestsChangeNothingStored) {
    // A first login stores a name, a picture and friends.
    SocialSdk::Configured() = Answering();
    LoginAndSettle();
    const std::string picture = FileText(FbManager::FbPicSavePath());
    const std::string friends = UPlayerPrefs::GetString("FbFriendsId");
    // Were the picture empty, the comparisons below would hold for a file that was never written.
    ASSERT_FALSE(picture.empty());

    struct Case {
        const char* name;
        platform::SocialGraphResult info, picture, friends;
    };
    // The rows fail at different depths: an error from the network, then answers without an error
    // whose content is of the wrong kind, then well-formed answers that hold nothing. An empty
    // friend list counts among the last and must not wipe the stored one.
    const std::vector<Case> cases = {
        {"errors", {"graph down", "", {}}, {"graph down", "", {}}, {"graph down", "", {}}},
        {"bad bodies", {"", "<html>busy</html>", {}}, {"", "", {'G', 'I', 'F', '8', '9', 'a'}}, {"", "not json", {}}},
        {"empty answers", {"", "[]", {}}, {"", "", {}}, {"", R"({"data":[]})", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the graph answers are replaced; the scripted login stays successful, so each case
        // gets as far as the three requests.
        auto& graph = SocialSdk::Configured().graph;
        graph[std::string("GET ") + FbManager::InfoQuery] = c.info;
        graph[kPicture] = c.picture;
        graph[std::string("GET ") + FbManager::FriendsQuery] = c.friends;
        events.clear();
        ASSERT_EQ(LoginAndSettle(), std::optional<std::string>("tok-1"));
        // A friend list that failed or was empty still lets the leaderboards upload.
        EXPECT_EQ(events, (std::vector<std::string>{"E_FB_LOGIN_SUCCESS:tok-1", "E_RankListUploadData"}));
        EXPECT_EQ(Archive("FbName"), "Ann Fb");
        EXPECT_EQ(Archive("FbAgeRange"), "21_35");
        EXPECT_EQ(FileText(FbManager::FbPicSavePath()), picture);
        EXPECT_EQ(UPlayerPrefs::GetString("FbFriendsId"), friends);
    }

    // User info without an age range stores "0_0"; absent fields store nothing but "".
    SocialSdk::Configured().graph[std::string("GET ") + FbManager::InfoQuery] = {"", R"({"id":"fb-77","name":"Ann"})", {}};
    LoginAndSettle();
    EXPECT_EQ(Archive("FbAgeRange"), "0_0");
    EXPECT_EQ(Archive("FbName"), "Ann");
    // The address from the first login is gone: a field absent from a valid reply is stored as an
    // empty text, not left at its old value.
    EXPECT_EQ(Archive("FbEmail"), "");
}

TEST_F(SocialSignInTest, LogOutBeforeTheSdkStartedClearsAtOnce) {
    DataManager::Instance()->SetString("FbId", "fb-1");
    UPlayerPrefs::SetBool("IsFbLogin", true);
    // The SDK has not been started, so only the local state can be cleared within this call; the
    // checks that follow run before any frame does.
    FbManager::Instance()->LogOut();
    EXPECT_EQ(Archive("FbId"), "");
    EXPECT_FALSE(UPlayerPrefs::GetBool("IsFbLogin", true));
    EXPECT_EQ(events, std::vector<std::string>{"E_FB_LOGOUT"});
    // The SDK is started for the logout, which follows once it is ready.
    EXPECT_EQ(SocialSdk::Asked().inits, 1);
    EXPECT_EQ(SocialSdk::Asked().logouts, 0);
    Frames(2);
    EXPECT_EQ(SocialSdk::Asked().logouts, 1);
    // With the social name gone, the profile shows the device's user id as its name.
    EXPECT_EQ(GameAuthManager::Instance()->GUserProfile()->LocalName(), platform::NativeBridge::GetUserId());
}

TEST_F(SocialSignInTest, TokenRefreshBeforeExpiryElseLogout) {
    const int64_t day = engine::TimeSpan::TicksPerDay;
    // The expiries are laid out around the server's time, a day or more to either side, so the
    // moments that pass during the test cannot tip a case.
    const int64_t now = GameManager::ServerTime().Ticks();
    struct Case {
        const char* name;
        bool signedIn;
        int64_t storedExpiry;
        int refreshes;
        bool loggedOut;
    };
    // Stored one day ahead, the token is refreshed; one day past, the player is logged out without
    // a refresh. Zero stands for no stored expiry: the token's own, two days ahead, is used, so
    // that case refreshes too.
    const std::vector<Case> cases = {
        {"not signed in", false, now + day, 0, false},
        {"before the expiry", true, now + day, 1, false},
        {"after the expiry", true, now - day, 0, true},
        {"no stored expiry: the token's", true, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialSdk::Reset();
        SocialSdk::Configured() = Answering();
        // The two dates differ, so the checks below can tell the token's first expiry from the one
        // a refresh gives it.
        SocialSdk::Configured().token.expirationTicks = now + 2 * day;
        SocialSdk::Configured().refreshTicks = now + 60 * day;
        LoginAndSettle();
        // Must follow the login, which writes both of these keys itself and would undo the case's
        // values.
        UPlayerPrefs::SetBool("IsFbLogin", c.signedIn);
        UPlayerPrefs::SetLong("FbExpireTime", c.storedExpiry);
        events.clear();
        FbManager::Instance()->RefreshFBToken();
        Frames(2);
        EXPECT_EQ(SocialSdk::Asked().refreshes, c.refreshes);
        EXPECT_EQ(!events.empty() && events[0] == "E_FB_LOGOUT", c.loggedOut);
        EXPECT_EQ(Archive("FbId"), c.loggedOut ? "" : "fb-77");
        // The zero has been replaced in the store by the expiry of the token in hand.
        if (c.storedExpiry == 0) {
            EXPECT_EQ(UPlayerPrefs::GetLong("FbExpireTime"), now + 2 * day);
        }
        // Only the refreshed cases look at the token, since a logout may leave none to point to.
        if (c.refreshes) {
            EXPECT_EQ(SocialSdk::CurrentAccessToken()->expirationTicks, now + 60 * day);
        }
    }
}

TEST_F(SocialSignInTest, StartRevokeAndTheSdksScreens) {
    bool ready = false;
    FbManager::Instance()->InitFb(nullptr, [&](bool ok) { ready = ok; });
    // Set to true beforehand, so that the false read after the start must have been written by the
    // start.
    UPlayerPrefs::SetBool("IsFbLogin", true);
    Frames(2);
    EXPECT_TRUE(ready);
    EXPECT_FALSE(UPlayerPrefs::GetBool("IsFbLogin", true));  // mirrors the SDK: nobody logged in
    EXPECT_EQ(SocialSdk::Asked().activations, 1);
    // Started already: activation and the answer at once.
    bool again = false;
    // No frame follows this call, so the answer has to come before InitFb returns.
    FbManager::Instance()->InitFb(nullptr, [&](bool ok) { again = ok; });
    EXPECT_TRUE(again);
    EXPECT_EQ(SocialSdk::Asked().inits, 1);
    // Each call to InitFb activates the app again, while the SDK itself is started once.
    EXPECT_EQ(SocialSdk::Asked().activations, 2);

    // The SDK's own screens stop the game's time while they cover it.
    SocialSdk::ShowGame(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    SocialSdk::ShowGame(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    SocialSdk::Configured() = Answering();
    LoginAndSettle();
    // Both answers have the same body, which claims success; the error text alone makes the second
    // one a failure.
    for (const bool fails : {false, true}) {
        SocialSdk::Configured().graph["DELETE me/permissions"] = {fails ? "denied" : "", R"({"success":true})", {}};
        std::optional<bool> revoked;
        FbManager::Instance()->RevokePermissions([&](bool ok) { revoked = ok; });
        Frames(2);
        // An empty optional equals neither true nor false, so a callback that never came fails
        // here as well.
        EXPECT_EQ(revoked, !fails);
    }
    // The newest request is the revocation, so nothing more was asked of the network after it.
    EXPECT_EQ(SocialSdk::Asked().graphRequests.back(), "DELETE me/permissions");
}

TEST_F(SocialSignInTest, GoogleSignInAnswersEveryOutcomeWithAnEvent) {
    using Sign = platform::GoogleLoginPlugin::Script::Sign;
    struct Case {
        const char* name;
        Sign sign;
        std::vector<std::string> events;
        bool signedIn;
        bool logged;
    };
    // The event and the log are expected separately: an ordinary failure raises the event without
    // a log entry, an exception gives both, and a plug-in that stays silent gives neither.
    const std::vector<Case> cases = {
        {"signed in", Sign::Succeed, {"E_GOOGLE_LOGIN_SUCCESS:g-tok"}, true, false},
        {"cancelled or failed", Sign::Fail, {"E_GOOGLE_LOGIN_FAILED"}, false, false},
        {"the plug-in throws", Sign::Throw, {"E_GOOGLE_LOGIN_FAILED"}, false, true},
        {"no answer yet", Sign::Silent, {}, false, false},
    };
    NativeLoginHelper* helper = NativeLoginHelper::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GoogleLoginPlugin::Reset();
        platform::GoogleLoginPlugin::Configured().sign = c.sign;
        platform::GoogleLoginPlugin::Configured().token = "g-tok";
        events.clear();
        lexora::testing::LogCapture log;
        // When the plug-in throws, the failure may be raised within this call, so the check that
        // nothing has come yet leaves that case out.
        helper->LoginGoogle();
        // The answer comes on a later frame.
        if (c.sign != Sign::Throw) {
            EXPECT_TRUE(events.empty());
        }
        Frames(2);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(helper->IsLoggedInGoogle(), c.signedIn);
        // Compared with the flag rather than just expected, so the other cases also prove that the
        // message is absent.
        EXPECT_EQ(log.Contains("LoginGoogle Exception: java.lang.IllegalStateException"), c.logged);
    }

    // A sign-out that throws is logged and still raises the logout; a state that cannot be read is false.
    platform::GoogleLoginPlugin::Configured().throwOnSignOut = true;
    platform::GoogleLoginPlugin::Configured().throwOnState = true;
    events.clear();
    lexora::testing::LogCapture log;
    helper->LogoutGoogle();
    // Checked without running a frame: the logout event comes from the call itself, whether or not
    // the plug-in managed to sign out.
    EXPECT_EQ(events, std::vector<std::string>{"E_GOOGLE_LOGOUT"});
    EXPECT_TRUE(log.Contains("LogoutGoogle Exception: "));
    EXPECT_FALSE(helper->IsLoggedInGoogle());

    // An answer to a receiver that does not exist goes nowhere.
    events.clear();
    // First an unknown receiver with a known method, then the known receiver with an unknown
    // method. Both parts of the address have to match before an event is raised.
    NativeLoginHelper::DeliverPluginMessage("Nobody", "OnGoogleLogin", "tok");
    NativeLoginHelper::DeliverPluginMessage("NativeLoginHelper", "Other", "tok");
    EXPECT_TRUE(events.empty());
}

TEST_F(SocialSignInTest, TheHomePagesOnlineAnswers) {
    auto* online = AccountApi::IfInstalled();
    ASSERT_NE(online, nullptr);
    EXPECT_FALSE(online->IsFbHadLogin());
    // Overrides a single answer, so the remaining checks still run the code of AccountService.
    struct FbBoundAccount : AccountService {
        bool IsFbHadLogin() override { return true; }
    };
    AccountApi::Install(std::make_shared<FbBoundAccount>());
    // Fetched again because Install has put another object in place; the pointer from before must
    // not be used any more.
    online = AccountApi::IfInstalled();
    EXPECT_TRUE(online->IsFbHadLogin());
    EXPECT_FALSE(online->IsShowATTInHomePage());

    // Before a configuration has arrived, the rank list stays closed and the minimum reads as an
    // empty text instead of failing.
    EXPECT_FALSE(online->CanOpenRankList());
    EXPECT_EQ(online->RankMinVersion(), "");
    SCServerConfig config;
    // Far above the app's version, so the list stays closed although the configuration counts as
    // received.
    config.rankMinVersion = "999.0.0";
    ServerConfigManager::ServerConfig = config;
    ServerConfigManager::GetConfigSuccess = true;
    EXPECT_FALSE(online->CanOpenRankList());
    EXPECT_EQ(online->RankMinVersion(), "999.0.0");
    EXPECT_TRUE(online->GetConfigSuccess());
    config.rankMinVersion = "0.0.1";
    // Assigned again after the change, because editing the local config is not meant to reach the
    // manager by itself.
    ServerConfigManager::ServerConfig = config;
    EXPECT_TRUE(online->CanOpenRankList());
    // The championship list has a flag of its own, which a received configuration does not set.
    EXPECT_FALSE(online->GetChampionshipConfigSuccess());

    // A field of the cloud user record is queued for the cloud, a number as a number.
    online->UpdateUserRecordField("DailyReward/IsGetDailyReward", "0");
    const auto& queue = FirebaseSyncManager::Instance()->uploadQueue();
    ASSERT_FALSE(queue.empty());
    // The caller names the path within the user's record; the queue holds it with "UserData/" in
    // front.
    EXPECT_EQ(queue.back().key, "UserData/DailyReward/IsGetDailyReward");
    // The text "0" was passed in but the number 0 is queued; a JSON text "0" would not be equal to
    // it.
    EXPECT_EQ(queue.back().data, nlohmann::json(0));

    // The login goes to the game server.
    lexora::testing::LoopbackGameServer server(dir_.Str());
    online->StartLogin2();
    // Waits for the request to reach the server, which was set up before the login so that there
    // is something to receive it.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("login").size() == 1; }));
}

}  // namespace
