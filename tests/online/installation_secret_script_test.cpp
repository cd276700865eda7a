// The installation's secret lost or damaged between two starts of the game, against the local server on
// loopback: with its second copy whole, the next start logs in as the same player (the same session
// proof, the same cloud user) and says once what it restored; with both copies lost, the game server
// refuses the device until the player signs in with the Facebook account linked to the cloud, which
// brings the player's standing back (the championship seat), while a stranger who claims the device id
// with an account of its own gets nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "meta/competition/Champship.h"
#include "meta/competition/ChampionshipManager.h"
#include "online/AccountApi.h"
#include "platform/Device.h"
#include "platform/InstallationSecret.h"
#include "platform/NativeBridge.h"
#include "platform/SocialSdk.h"
#include "server/Crypto.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

namespace lexora::testing::installation_secret_script_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kFacebook = "facebook.com";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log's error lines of the secret and the game-server account while alive (what the terminal shows).
class TerminalLines {
public:
    TerminalLines() {
        token_ = engine::Debug::Subscribe([this](const std::string& line, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error && (line.rfind("InstallationSecret:", 0) == 0 || line.rfind("GameAuthManager:", 0) == 0)) {
                lines_.push_back(line);
            }
        });
    }
    ~TerminalLines() { engine::Debug::Unsubscribe(token_); }
    size_t Count(const std::string& part) const {
        return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::string All() const {
        std::string out;
        for (const std::string& line : lines_) out += line + "\n";
        return out;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    int token_ = 0;
    std::vector<std::string> lines_;
};

class InstallationSecretScriptTest : public ::testing::Test {
protected:
    ~InstallationSecretScriptTest() override { platform::ResetDevice(); }

    // A start of the game: the device as a fresh process finds it, then start-up with the login and the
    // cloud's sign-in and sync let in.
    static std::string StartUp() { return "frames 2\nsettle\nframes 300\nsettle\nframes 60\nsettle\nframes 60\nsettle\n"; }
    static std::unique_ptr<DriverSession> Start(const std::string& data) {
        platform::ResetDevice();
        auto run = std::make_unique<DriverSession>(data);
        (*run)(StartUp());
        return run;
    }
    // The game holds a session the server takes as the device's.
    bool LoggedIn(const std::string& device) {
        const std::string session = AccountApi::Current().SessionToken();
        return !session.empty() && server_->Cloud().Service().Game().Authorised(device, session);
    }
    // The player signs in with Facebook (an account the provider vouches for with this token).
    void SignInWithFacebook(DriverSession& run, const std::string& token, const std::string& account) {
        server_->Cloud().AcceptSocialToken(kFacebook, token, account);
        platform::SocialSdk::Script social;
        social.login = platform::SocialSdk::Script::Login::Succeed;
        social.token = {token, account, engine::DateTime(2030, 1, 1).Ticks(), engine::DateTime(2026, 12, 1).Ticks()};
        platform::SocialSdk::Configured() = social;
        AccountApi::Current().SocialLogin([](const AccountApi::SocialToken&) {});
        run("settle\nframes 30\nsettle\nframes 30\nsettle\nframes 30\nsettle\n");
    }
    // The running championship's room of the game's player; 0 without one.
    static int Room() {
        ChampionshipManager* manager = ChampionshipManager::CurrentInstance();
        Champship* champ = manager ? manager->GetActiveChampship() : nullptr;
        return champ ? champ->User().roomId : 0;
    }
    // What the server answers to a JSON request of the game's API.
    json Api(const std::string& endpoint, const json& body) {
        server::HttpRequest request;
        request.method = "POST";
        request.target = "/api/" + endpoint;
        request.body = body.dump();
        return json::parse(server_->Cloud().Service().Answer(request).body, nullptr, false);
    }

    TempDir dir_;
    std::unique_ptr<LoopbackGameServer> server_;
};

// The first file damaged three ways between two starts while its second copy is whole: the second start
// logs in as the same player with the same cloud user and no second installation, and says once what
// it restored, also on a terminal that shows only failures.
TEST_F(InstallationSecretScriptTest, ADamagedSecretIsRestoredFromItsSecondCopyAndTheNextStartLogsInAsTheSamePlayer) {
    const std::string data = FirstRunPlayer((dir_.Path() / "data").string(), 40005);
    server_ = std::make_unique<LoopbackGameServer>(dir_.Str());
    const fs::path secretFile = fs::path(data) / platform::InstallationSecret::kFileName;
    std::string device, uid;
    {
        auto run = Start(data);
        device = platform::NativeBridge::GetUserId();
        uid = AccountApi::Current().CloudUserId();
        ASSERT_TRUE(LoggedIn(device));
        ASSERT_FALSE(uid.empty());
    }
    const std::string secret = ReadFile(secretFile);
    ASSERT_EQ(ReadFile(fs::path(data) / platform::InstallationSecret::kBackupFileName), secret);

    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"garbage", [&] { std::ofstream(secretFile, std::ios::trunc) << "garbage\x01\xff"; }, "cloud-installation-secret is damaged"},
        {"empty", [&] { std::ofstream(secretFile, std::ios::trunc).flush(); }, "cloud-installation-secret is empty"},
        {"removed", [&] { fs::remove(secretFile); }, "cloud-installation-secret is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        TerminalLines terminal;
        auto run = Start(data);
        EXPECT_TRUE(LoggedIn(device)) << terminal.All();
        EXPECT_EQ(AccountApi::Current().CloudUserId(), uid);
        EXPECT_EQ(ReadFile(secretFile), secret);
        ASSERT_EQ(terminal.Lines().size(), 1u) << terminal.All();
        EXPECT_NE(terminal.Lines()[0].find(std::string(c.line) + "; it was restored from its second copy"), std::string::npos)
            << terminal.All();
        EXPECT_EQ(terminal.All().find(secret.substr(0, 64)), std::string::npos) << "the secret is never logged";
    }
    EXPECT_EQ(server_->Cloud().Secrets().size(), 1u) << "no second installation, no second cloud user";

    // The game as a process with the terminal showing failures only: the start line, then the one line.
    fs::remove(secretFile);
    const size_t logins = server_->RequestsTo("/api/login").size();
    auto quiet = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, StartUp(), {{"LEXORA_VERBOSE", "0"}});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "lexora: data in " + data + "; log files in " + data + "/Logs/\n" +
                             "[Error] InstallationSecret: the installation secret cloud-installation-secret is missing; it was restored "
                             "from its second copy cloud-installation-secret.bak\n");
    EXPECT_EQ(ReadFile(secretFile), secret);
    EXPECT_GT(server_->RequestsTo("/api/login").size(), logins);
    EXPECT_EQ(server_->Cloud().Secrets().size(), 1u);
}

// Both copies lost: the game server refuses the device (one line), a stranger who claims the device id
// with a linked account of its own is refused the way back (one line), and the player's own linked
// Facebook account brings the device back with its championship seat; the start after that is the
// player's without any sign-in.
TEST_F(InstallationSecretScriptTest, WithBothCopiesLostTheLinkedSignInBringsThePlayerBackAndAStrangerCannotUseIt) {
    const std::string ann = FirstRunPlayer((dir_.Path() / "ann").string(), 40040);
    const std::string eve = FirstRunPlayer((dir_.Path() / "eve").string(), 40040);
    server_ = std::make_unique<LoopbackGameServer>(dir_.Str());
    server_->Cloud().Service().Game().SetChampionships(json::array());  // the weekly championship runs

    // Ann plays: logged in, a seat in the championship, her Facebook account linked to her cloud user.
    std::string annDevice, annUid;
    int room = 0;
    {
        auto run = Start(ann);
        annDevice = platform::NativeBridge::GetUserId();
        annUid = AccountApi::Current().CloudUserId();
        ASSERT_TRUE(LoggedIn(annDevice));
        const json entered = Api("enterGroup", {{"uuid", annDevice}, {"sessionToken", AccountApi::Current().SessionToken()}, {"score", 0}});
        ASSERT_EQ(entered.value("resultCode", -1), 0) << entered.dump();
        room = entered["roomId"];
        SignInWithFacebook(*run, "fb-ann-token", "fb-ann");
        ASSERT_EQ(server_->Cloud().OwnerOf(kFacebook, "fb-ann"), annUid);
    }
    const std::string lostHash = server::Crypto::Sha256Hex(ReadFile(fs::path(ann) / platform::InstallationSecret::kFileName).substr(0, 64));
    ASSERT_EQ(server_->Cloud().Service().Game().Sessions().BoundSecret(annDevice), lostHash);

    // Both copies go: the next start is refused by the game server and says so once.
    fs::remove(fs::path(ann) / platform::InstallationSecret::kFileName);
    fs::remove(fs::path(ann) / platform::InstallationSecret::kBackupFileName);
    {
        TerminalLines terminal;
        auto run = Start(ann);
        EXPECT_FALSE(LoggedIn(annDevice));
        EXPECT_NE(AccountApi::Current().CloudUserId(), annUid) << "a stray cloud user for the new secret";
        ASSERT_EQ(terminal.Lines().size(), 1u) << terminal.All();
        EXPECT_NE(terminal.Lines()[0].find("GameAuthManager: the game server refuses this installation's secret"), std::string::npos)
            << terminal.All();
        EXPECT_EQ(Room(), 0) << "the championship is out of reach";
    }

    // Eve: her own device and Facebook account; then she claims Ann's device id and signs in with hers.
    {
        auto run = Start(eve);
        ASSERT_TRUE(LoggedIn(platform::NativeBridge::GetUserId()));
        SignInWithFacebook(*run, "fb-eve-token", "fb-eve");
        ASSERT_FALSE(server_->Cloud().OwnerOf(kFacebook, "fb-eve").empty());
    }
    {
        engine::PlayerPrefsStore prefs((fs::path(eve) / engine::kPrefsFileName).string());
        prefs.SetString(platform::NativeBridge::kDeviceIdKey, annDevice);
        ASSERT_TRUE(prefs.Save());
    }
    {
        TerminalLines terminal;
        auto run = Start(eve);
        ASSERT_EQ(platform::NativeBridge::GetUserId(), annDevice);
        SignInWithFacebook(*run, "fb-eve-token", "fb-eve");
        EXPECT_FALSE(LoggedIn(annDevice));
        EXPECT_EQ(terminal.Count("the installation could not be restored through the cloud user"), 1u) << terminal.All();
        EXPECT_EQ(terminal.Count("was restored to its player"), 0u) << terminal.All();
        EXPECT_EQ(Room(), 0);
    }
    EXPECT_EQ(server_->Cloud().Service().Game().Sessions().BoundSecret(annDevice), lostHash) << "nothing moved";

    // Ann signs in with her Facebook account: the device is hers again, with her seat.
    {
        TerminalLines terminal;
        auto run = Start(ann);
        EXPECT_FALSE(LoggedIn(annDevice));
        SignInWithFacebook(*run, "fb-ann-token", "fb-ann");
        EXPECT_EQ(AccountApi::Current().CloudUserId(), annUid);
        EXPECT_TRUE(LoggedIn(annDevice)) << terminal.All();
        EXPECT_EQ(Room(), room) << "the championship seat is back";
        EXPECT_EQ(terminal.Count("the installation was restored to its player through the cloud user " + annUid), 1u) << terminal.All();
    }
    // And the next start is hers without a sign-in: the same cloud user through the new secret.
    {
        TerminalLines terminal;
        auto run = Start(ann);
        EXPECT_TRUE(LoggedIn(annDevice)) << terminal.All();
        EXPECT_EQ(AccountApi::Current().CloudUserId(), annUid);
        EXPECT_EQ(Room(), room);
        EXPECT_TRUE(terminal.Lines().empty()) << terminal.All();
    }
}

}  // namespace
}  // namespace lexora::testing::installation_secret_script_test
