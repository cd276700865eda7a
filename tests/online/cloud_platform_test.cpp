// The cloud layers: the JSON tree, the in-memory and REST databases (reads, writes, multi-path updates,
// listeners, completions on the main-thread queue), the custom-token sign-in, the installation secret,
// the loopback server's rules, and the account's deletion over REST.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "online/OnlineFixture.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/CloudAuth.h"
#include "platform/CloudDatabase.h"
#include "platform/CloudTree.h"
#include "platform/HttpClient.h"
#include "platform/InstallationSecret.h"
#include "support/LoopbackCloudServer.h"
#include "support/LoopbackGameServer.h"

namespace lexora::testing {
namespace {

using nlohmann::json;

// The provider id the social link test uses throughout: the server's accepted tokens, the client's
// credentials and the ownership lookups have to name the same provider, or a link could not be
// found again.
const char* CloudCredentialProvider() { return platform::CloudCredential::FacebookProvider; }

TEST(CloudTreeTest, PathsReadWriteAndPrune) {
    platform::CloudTree tree;
    // The result of Split is dereferenced unchecked, so p may only be given paths that Split
    // accepts. Refused paths are tried apart, at the end of the test, where the result is only
    // tested for being empty.
    auto p = [](const std::string& s) { return *platform::CloudTree::Split(s); };
    tree.Set(p("a/b/c"), 1);
    // The null and the empty object inside the value are dropped on the way in: of the three
    // children only "x" is left under d in the read below. A node without content does not exist
    // in this tree.
    tree.Set(p("a/b/d"), json{{"x", "y"}, {"gone", nullptr}, {"empty", json::object()}});
    EXPECT_EQ(tree.Get(p("a")), json::parse(R"({"b":{"c":1,"d":{"x":"y"}}})"));
    // Leading, doubled and trailing slashes add no empty segments, so "/a//b/c/" names the same
    // node as "a/b/c".
    EXPECT_EQ(tree.Get(p("/a//b/c/")), 1);
    // c holds the number 1 and has no children. A path that runs through such a leaf reads as
    // absent, null, and is no error.
    EXPECT_TRUE(tree.Get(p("a/b/c/deeper")).is_null());
    // Setting null removes c, and setting an empty object removes d. That leaves b without
    // children, then a without b, so the pruning has to climb to the top: the root itself ends as
    // null, not as a chain of empty objects.
    tree.Set(p("a/b/c"), nullptr);
    tree.Set(p("a/b/d"), json::object());
    EXPECT_TRUE(tree.Root().is_null()) << tree.Root().dump();
    // Each sample carries at least one of the characters . # $ [ ] that a path may not hold. Split
    // answers with an empty result, so a caller with a path from outside has to test it before
    // use.
    for (const char* bad : {"a.b", "a/#", "$x", "a/[0]", "a/b]"}) EXPECT_FALSE(platform::CloudTree::Split(bad)) << bad;
}

TEST(CloudTreeTest, MultiPathUpdateIsAllOrNothing) {
    platform::CloudTree tree;
    auto base = *platform::CloudTree::Split("u");
    tree.Set(base, json{{"keep", 1}, {"data", {{"old", 1}}}});
    std::string error;
    // The keys of an update are paths relative to the base. "data/new" therefore adds a child
    // beside "old", and "PreCheck/GlobalVersion" creates its missing parent; setting "data" as a
    // whole would have replaced what it held.
    EXPECT_TRUE(tree.Update(base, json{{"data/new", 2}, {"PreCheck/GlobalVersion", 7}}, &error));
    EXPECT_EQ(tree.Get(base), json::parse(R"({"keep":1,"data":{"old":1,"new":2},"PreCheck":{"GlobalVersion":7}})"));
    const json before = tree.Root();
    // "data/x" alone would be written, but "bad.key" holds a dot and is refused, and that refuses
    // both. The array on the next line is no set of paths at all. The copy of the root taken
    // before must still match after the two attempts.
    EXPECT_FALSE(tree.Update(base, json{{"data/x", 3}, {"bad.key", 4}}, &error));
    EXPECT_FALSE(tree.Update(base, json::array({1}), &error));
    EXPECT_EQ(tree.Root(), before);
}

class CloudLayerTest : public OnlineTest {};

TEST_F(CloudLayerTest, MemoryDatabaseCompletesOnTheQueueAndTellsListeners) {
    std::vector<json> heard;
    int writes = 0;
    // Listening starts before the first write, while the path is still absent, so the first value
    // heard is null. Started later, the list would begin with "d1" and the count below would be
    // one short.
    const int id = cloud->Listen("Users/u/Device", [&](const platform::CloudRead& r) { heard.push_back(r.value); });
    // The bool is added to the counter, so writes counts the writes that succeeded, not the
    // completions that arrived.
    cloud->SetValue("Users/u", json{{"Device", "d1"}, {"Level", 3}}, [&](const platform::CloudWrite& w) { writes += w.ok; });
    EXPECT_EQ(writes, 0) << "never inside the call";
    EXPECT_TRUE(cloud->Get("Users/u").is_null()) << "applied when it completes";
    Frames(2);
    EXPECT_EQ(writes, 1);
    // Level and Device change in one update, but the listener watches Device, so the new Level
    // adds nothing to heard.
    cloud->UpdateChildren("Users/u", json{{"Level", 4}, {"Device", "d2"}}, [&](const platform::CloudWrite& w) { writes += w.ok; });
    Frames(3);
    EXPECT_EQ(cloud->Get("Users/u"), json::parse(R"({"Device":"d2","Level":4})"));
    // The first read (absent), then each change, never a repeat.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_TRUE(heard[0].is_null());
    EXPECT_EQ(heard[1], "d1");
    EXPECT_EQ(heard[2], "d2");
    // The change to "d3" and the explicit poll would both give a live listener something to
    // report. The list staying at three entries shows that Unlisten ended it.
    cloud->Unlisten(id);
    cloud->Set("Users/u/Device", "d3");
    cloud->PollListeners();
    Frames(2);
    EXPECT_EQ(heard.size(), 3u);

    // Failing and held writes.
    std::vector<platform::CloudWrite> results;
    cloud->FailWrites(true);
    // The write is issued while failures are on, and they are switched off before a frame runs. It
    // still completes as failed, so the outcome is fixed when the write is issued and not when it
    // completes.
    cloud->UpdateChildren("Users/u", json{{"Level", 9}}, [&](const platform::CloudWrite& w) { results.push_back(w); });
    cloud->FailWrites(false);
    cloud->HoldWrites(true);
    // The hold concerns this write, not the failed one before it. After three frames there is one
    // result, and Level is still the 4 of the earlier update: the 9 was refused and the 10 has not
    // been applied yet.
    cloud->SetValue("Users/u/Level", 10, [&](const platform::CloudWrite& w) { results.push_back(w); });
    Frames(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(cloud->Get("Users/u/Level"), 4);
    cloud->ReleaseWrites();
    Frames(2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].ok);
    EXPECT_EQ(cloud->Get("Users/u/Level"), 10);
}

TEST_F(CloudLayerTest, MemoryAuthSignsInWithMintedTokensOnly) {
    auto auth = std::make_shared<platform::MemoryCloudAuth>();
    // Mint ties the token to the user it signs in. "forged" below was not minted, which is all
    // that makes it fail.
    auth->Mint("good", platform::CloudUser{"u1", {"facebook.com"}});
    int changes = 0;
    auth->AddStateChanged([&] { ++changes; });
    std::vector<platform::CloudSignIn> results;
    auto keep = [&](const platform::CloudSignIn& r) { results.push_back(r); };
    // The failing attempt goes first to show that results keep the order of the calls and that a
    // failed sign-in raises no state change: with one call on subscribing and one for "good", the
    // counter ends at 2 and not 3.
    auth->SignInWithCustomToken("forged", keep);
    auth->SignInWithCustomToken("good", keep);
    EXPECT_TRUE(results.empty());
    Frames(2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].status, platform::CloudSignIn::Status::Failed);
    EXPECT_EQ(results[1].status, platform::CloudSignIn::Status::Ok);
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_EQ(auth->CurrentUser()->uid, "u1");
    EXPECT_TRUE(auth->CurrentUser()->HasProvider("facebook.com"));
    EXPECT_EQ(changes, 2) << "once on subscribing, once on the sign-in";
    // A set outcome wins over the token: "good" is still minted, yet this sign-in ends as
    // cancelled. The sync tests use the same switch to make a sign-in fail after a good token
    // exchange.
    auth->SetOutcome(platform::CloudSignIn::Status::Cancelled);
    auth->SignInWithCustomToken("good", keep);
    Frames(2);
    EXPECT_EQ(results.back().status, platform::CloudSignIn::Status::Cancelled);
}

TEST_F(CloudLayerTest, InstallationSecretIsMadeOnceAndKeptPrivate) {
    const std::string folder = Eng().Options().dataDir + "/secret-test";
    std::filesystem::create_directories(folder);
    const std::string first = platform::InstallationSecret::Get(folder);
    ASSERT_EQ(first.size(), 64u);
    // The second call has to read back what the first one stored. A secret made anew on each call
    // would be just as long but would differ.
    EXPECT_EQ(platform::InstallationSecret::Get(folder), first);
    for (const char* name : {platform::InstallationSecret::kFileName, platform::InstallationSecret::kBackupFileName}) {
        struct stat st {};
        ASSERT_EQ(stat((folder + "/" + name).c_str(), &st), 0) << name;
        // The mask strips the file type bits from st_mode and leaves the permissions: 0600 lets
        // the owner read and write and gives group and others nothing. The second copy holds the
        // same secret, so it is held to the same rule.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    EXPECT_NE(platform::InstallationSecret::Get(Eng().Options().dataDir + "/other"), first);
}

// The secret and its second copy damaged in every way between two starts: one whole file brings the
// same secret back and is written over the other, with one line on the terminal when the first was
// lost; only when neither holds it is a new one made, said on the terminal unless both were simply
// missing (a first start).
TEST_F(CloudLayerTest, ADamagedInstallationSecretIsRestoredFromItsSecondCopy) {
    namespace fs = std::filesystem;
    // Garbage and Other differ in kind: Garbage cannot be read as a secret, while Other is 64
    // characters of the right form. Only comparing it with the first file shows that it is the
    // wrong one.
    enum class Damage { None, Garbage, Empty, Removed, Other };
    struct Case {
        const char* name;
        // What happens to the first file and to its second copy between the first and the second
        // Get.
        Damage first, second;
        bool same;          // the same secret comes back
        const char* terminal;  // the line on the terminal, "" for none
    };
    // The first file wins when both can be read, so another secret in the second copy still
    // expects the kept one back. Damage to the second copy alone is repaired without an error
    // line. The texts are searched for inside the logged line, so a change of wording there has to
    // be made here too.
    const std::vector<Case> cases = {
        {"garbage", Damage::Garbage, Damage::None, true, "cloud-installation-secret is damaged; it was restored from its second copy"},
        {"empty", Damage::Empty, Damage::None, true, "cloud-installation-secret is empty; it was restored from its second copy"},
        {"removed", Damage::Removed, Damage::None, true, "cloud-installation-secret is missing; it was restored from its second copy"},
        {"second copy garbage", Damage::None, Damage::Garbage, true, ""},
        {"second copy empty", Damage::None, Damage::Empty, true, ""},
        {"second copy removed", Damage::None, Damage::Removed, true, ""},
        {"second copy of another secret", Damage::None, Damage::Other, true, ""},
        {"both garbage", Damage::Garbage, Damage::Garbage, false,
         "cloud-installation-secret is damaged and its second copy is damaged; a new secret was made"},
        {"empty and removed", Damage::Empty, Damage::Removed, false,
         "cloud-installation-secret is empty and its second copy is missing; a new secret was made"},
        {"both removed", Damage::Removed, Damage::Removed, false, ""},
    };
    auto damage = [](const std::string& path, Damage how) {
        switch (how) {
            case Damage::None: break;
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file before Get reads it again. Truncating an existing file leaves its
            // permissions as they were, so the later 0600 check asks most of the rows where a file
            // was removed and has to be created anew.
            case Damage::Garbage: std::ofstream(path, std::ios::trunc) << "\x01not a secret at all\n"; break;
            case Damage::Empty: std::ofstream(path, std::ios::trunc).flush(); break;
            case Damage::Removed: fs::remove(path); break;
            case Damage::Other: std::ofstream(path, std::ios::trunc) << std::string(64, 'e') << "\n"; break;
        }
    };
    auto text = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    std::vector<std::pair<engine::LogType, std::string>> entries;
    const int listener = engine::Debug::Subscribe([&](const std::string& line, const std::string&, engine::LogType type) {
        if (line.rfind("InstallationSecret:", 0) == 0) entries.emplace_back(type, line);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the vector, so the pointer difference is the row's
        // index, 0 to 9. A folder per row keeps the files of one row out of the next; with a copy
        // instead of a reference the subtraction would have no meaning.
        const std::string folder = Eng().Options().dataDir + "/secret-" + std::to_string(&c - cases.data());
        fs::create_directories(folder);
        const std::string path = folder + "/" + platform::InstallationSecret::kFileName;
        const std::string backup = folder + "/" + platform::InstallationSecret::kBackupFileName;
        const std::string kept = platform::InstallationSecret::Get(folder);
        ASSERT_EQ(kept.size(), 64u);
        damage(path, c.first);
        damage(backup, c.second);
        // The first Get may have logged the making of the secret. Clearing here leaves only what
        // the second Get says about the damage.
        entries.clear();
        const std::string again = platform::InstallationSecret::Get(folder);
        ASSERT_EQ(again.size(), 64u);
        EXPECT_EQ(again == kept, c.same);
        // Both files must hold the returned secret and a line end, whether it was restored or
        // newly made. A repair that returned the right secret but left one file damaged would fail
        // here.
        EXPECT_EQ(text(path), again + "\n");
        EXPECT_EQ(text(backup), again + "\n") << "the second copy follows the first";
        for (const std::string& file : {path, backup}) {
            struct stat st {};
            ASSERT_EQ(stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
        }
        std::vector<std::string> errors;
        for (const auto& [type, line] : entries) {
            EXPECT_EQ(line.find(kept), std::string::npos) << "the secret is never logged";
            if (type == engine::LogType::Error) errors.push_back(line);
        }
        // An empty text means that no error line is expected; otherwise there must be exactly one.
        // Lines of other types are allowed in either case, and the loop above checks them only for
        // the secret itself.
        if (*c.terminal) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.terminal), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        entries.clear();
        EXPECT_EQ(platform::InstallationSecret::Get(folder), again);
        EXPECT_TRUE(entries.empty()) << "the next start finds both whole and says nothing";
    }
    engine::Debug::Unsubscribe(listener);
}

// The REST back ends against the loopback cloud: exchange, sign-in, then reads and writes under the
// rules; a multi-path update refused for one child writes nothing.
TEST_F(CloudLayerTest, RestBackEndsAgainstTheLoopbackCloud) {
    LoopbackCloudServer server;
    const std::string secret(64, 'a');
    // Posts the form the game sends for its token and waits for the answer. A body that is not
    // JSON becomes a discarded value, which is not null, so the wait ends for it as well.
    auto exchange = [&](const std::string& device, const std::string& key) {
        platform::HttpRequest request;
        request.url = server.Url("/fn/common-getToken");
        request.post = true;
        request.body = "deviceId=" + device + "&installSecret=" + key;
        json reply;
        platform::HttpClient::Send(request, [&](const platform::HttpResponse& r) { reply = json::parse(r.body, nullptr, false); });
        RunUntil([&] { return !reply.is_null(); });
        return reply;
    };
    EXPECT_EQ(exchange("dev1", "").value("code", -1), 1) << "no secret, no token";
    // This exchange binds the secret to dev1, so it has to come before the one for dev2, which is
    // refused because of it. The default of -1 in these checks tells a reply without a code from
    // both 0 and 1.
    json minted = exchange("dev1", secret);
    ASSERT_EQ(minted.value("code", -1), 0);
    EXPECT_EQ(exchange("dev2", secret).value("code", -1), 1) << "the secret belongs to dev1";
    const std::string uid = server.UidOfSecret(secret);
    ASSERT_FALSE(uid.empty());

    auto auth = std::make_shared<platform::RestCloudAuth>(server.Url("/cloudauth"), 5000);
    // The database is given the auth object because its requests depend on who is signed in there:
    // the same read of PreCheck fails before the sign-in and succeeds after it, with nothing else
    // changed in the database.
    auto db = std::make_shared<platform::RestCloudDatabase>(server.Url("/cloud"), 5000, auth);
    const std::string user = "Product/Users/" + uid + "/Android";
    server.Put(user + "/PreCheck", json{{"GlobalVersion", 3}});
    server.Put("clientConfig/x", "open");

    std::optional<platform::CloudRead> read;
    db->GetValue(user + "/PreCheck", [&](const platform::CloudRead& r) { read = r; });
    RunUntil([&] { return read.has_value(); });
    EXPECT_EQ(read->status, platform::CloudRead::Status::Failed) << "not signed in yet";

    std::optional<platform::CloudSignIn> signIn;
    auth->SignInWithCustomToken(minted["token"], [&](const platform::CloudSignIn& r) { signIn = r; });
    RunUntil([&] { return signIn.has_value(); });
    ASSERT_EQ(signIn->status, platform::CloudSignIn::Status::Ok) << signIn->error;
    EXPECT_EQ(signIn->user.uid, uid);
    // Emptied before the second attempt; otherwise the wait would end at once on the first result.
    // The refusal does not sign the user out, since the read that follows still succeeds.
    signIn.reset();
    auth->SignInWithCustomToken(minted["token"], [&](const platform::CloudSignIn& r) { signIn = r; });
    RunUntil([&] { return signIn.has_value(); });
    EXPECT_EQ(signIn->status, platform::CloudSignIn::Status::Failed) << "a custom token signs in once";

    read.reset();
    db->GetValue(user + "/PreCheck", [&](const platform::CloudRead& r) { read = r; });
    RunUntil([&] { return read.has_value(); });
    EXPECT_EQ(read->value, json({{"GlobalVersion", 3}}));

    // The requests run side by side: each result has its own slot.
    std::vector<platform::CloudWrite> writes(4);
    int done = 0;
    // The slot is captured by value because the parameter is gone by the time the write completes.
    // writes and done are captured by reference, so the test has to wait for all four completions
    // before it leaves.
    auto keep = [&](int slot) {
        return [&, slot](const platform::CloudWrite& w) {
            writes[slot] = w;
            ++done;
        };
    };
    db->UpdateChildren(user, json{{"UserData/Coin", 50}, {"PreCheck/GlobalVersion", 4}}, keep(0));
    db->SetValue(user + "/DailyData", json{{"Count", 2}}, keep(1));
    db->SetValue("Product/Users/someone-else/Android/UserData", json{{"Coin", 1}}, keep(2));
    // One path is the user's own and would be accepted alone; the other belongs to somebody else.
    // The update is refused as a whole, so Coin keeps the 50 written through slot 0 and does not
    // become 1.
    db->UpdateChildren("Product/Users", json{{uid + "/Android/UserData/Coin", 1}, {"other/Android/UserData/Coin", 1}}, keep(3));
    RunUntil([&] { return done == 4; });
    ASSERT_EQ(done, 4);
    EXPECT_TRUE(writes[0].ok && writes[1].ok);
    EXPECT_FALSE(writes[2].ok);
    EXPECT_FALSE(writes[3].ok);
    EXPECT_EQ(server.Get(user), json::parse(R"({"PreCheck":{"GlobalVersion":4},"UserData":{"Coin":50},"DailyData":{"Count":2}})"));
    EXPECT_TRUE(server.Get("Product/Users/other").is_null());

    // A listener polls the REST database.
    std::vector<json> heard;
    // The first value heard is the 4 written by the update above. The Put then changes the server
    // behind the client's back, and it takes a poll to fetch the 9.
    db->Listen(user + "/PreCheck/GlobalVersion", [&](const platform::CloudRead& r) { heard.push_back(r.value); });
    RunUntil([&] { return heard.size() == 1; });
    server.Put(user + "/PreCheck/GlobalVersion", 9);
    db->PollListeners();
    RunUntil([&] { return heard.size() == 2; });
    EXPECT_EQ(heard, (std::vector<json>{4, 9}));
}

TEST_F(CloudLayerTest, CredentialsNeverGoOverPlainHttpElsewhere) {
    auto auth = std::make_shared<platform::RestCloudAuth>("http://cloud.example.com/auth", 5000);
    std::optional<platform::CloudSignIn> signIn;
    auth->SignInWithCustomToken("token", [&](const platform::CloudSignIn& r) { signIn = r; });
    // The refusal needs no server, yet it is not reported inside the call: like other results it
    // comes through the queue, here within two frames, so a caller can treat both kinds alike.
    EXPECT_FALSE(signIn.has_value());
    Frames(2);
    ASSERT_TRUE(signIn.has_value());
    EXPECT_EQ(signIn->status, platform::CloudSignIn::Status::Failed);
    EXPECT_NE(signIn->error.find("https"), std::string::npos);
}

// Social credentials over the REST back end: a link binds the provider's account to the signed-in user;
// another user linking the same account hears code 10 and can sign in as its owner instead; a token the
// provider does not vouch for signs nobody in.
TEST_F(CloudLayerTest, RestSocialLinkAndSignInAgainstTheLoopbackCloud) {
    LoopbackCloudServer server;
    // Both tokens stand for the same provider account, fb-1. The second user's link is thus
    // refused because the account is taken, not because a token is used twice.
    server.AcceptSocialToken(CloudCredentialProvider(), "fb-token-a", "fb-1");
    server.AcceptSocialToken(CloudCredentialProvider(), "fb-token-b", "fb-1");
    // Each call builds its own auth object and, by repeating the key character 64 times, its own
    // secret, so a and b are two separate installations signed in side by side. If the exchange
    // gives no token, the empty text is handed on and the status check reports it.
    auto signInDevice = [&](const std::string& device, char key) {
        platform::HttpRequest request;
        request.url = server.Url("/fn/common-getToken");
        request.post = true;
        request.body = "deviceId=" + device + "&installSecret=" + std::string(64, key);
        json minted;
        platform::HttpClient::Send(request, [&](const platform::HttpResponse& r) { minted = json::parse(r.body, nullptr, false); });
        RunUntil([&] { return !minted.is_null(); });
        auto auth = std::make_shared<platform::RestCloudAuth>(server.Url("/cloudauth"), 5000);
        std::optional<platform::CloudSignIn> signIn;
        auth->SignInWithCustomToken(minted.value("token", ""), [&](const platform::CloudSignIn& r) { signIn = r; });
        RunUntil([&] { return signIn.has_value(); });
        EXPECT_EQ(signIn->status, platform::CloudSignIn::Status::Ok) << signIn->error;
        return auth;
    };
    // Starts a call with a completion of its own and waits for it. If none comes in time, a
    // default result is returned, so the checks after it fail plainly instead of reading an empty
    // optional.
    auto run = [&](auto call) {
        std::optional<platform::CloudSignIn> result;
        call([&](const platform::CloudSignIn& r) { result = r; });
        RunUntil([&] { return result.has_value(); });
        return result.value_or(platform::CloudSignIn{});
    };
    const platform::CloudCredential first{CloudCredentialProvider(), "fb-token-a"};
    const platform::CloudCredential second{CloudCredentialProvider(), "fb-token-b"};

    auto a = signInDevice("dev-a", 'a');
    const std::string uidA = a->CurrentUser()->uid;
    platform::CloudSignIn linked = run([&](auto done) { a->LinkWithCredential(first, done); });
    ASSERT_EQ(linked.status, platform::CloudSignIn::Status::Ok) << linked.error;
    EXPECT_EQ(linked.user.uid, uidA);
    EXPECT_TRUE(a->CurrentUser()->HasProvider(CloudCredentialProvider()));
    EXPECT_EQ(server.OwnerOf(CloudCredentialProvider(), "fb-1"), uidA);

    auto b = signInDevice("dev-b", 'b');
    const std::string uidB = b->CurrentUser()->uid;
    ASSERT_NE(uidB, uidA);
    platform::CloudSignIn refused = run([&](auto done) { b->LinkWithCredential(second, done); });
    EXPECT_EQ(refused.status, platform::CloudSignIn::Status::Failed);
    // The account-link error is looked for in the second entry. Code that reads only the first
    // would not learn that the account belongs to another user, which is what makes the sign-in
    // below the right next step.
    ASSERT_EQ(refused.errors.size(), 2u);
    EXPECT_EQ(refused.errors[1].kind, platform::CloudAuthError::Kind::AccountLink);
    EXPECT_EQ(refused.errors[1].code, platform::CloudAuthError::CredentialAlreadyInUse);
    EXPECT_EQ(b->CurrentUser()->uid, uidB) << "a refused link leaves the user signed in";

    // The same credential that could not be linked signs in as the account's owner. The session of
    // b moves from uidB to uidA, which is why both ids were copied beforehand.
    platform::CloudSignIn owner = run([&](auto done) { b->SignInWithCredential(second, done); });
    ASSERT_EQ(owner.status, platform::CloudSignIn::Status::Ok) << owner.error;
    EXPECT_EQ(owner.user.uid, uidA);
    EXPECT_EQ(b->CurrentUser()->uid, uidA);

    platform::CloudSignIn forged = run([&](auto done) { b->SignInWithCredential({CloudCredentialProvider(), "made-up"}, done); });
    EXPECT_EQ(forged.status, platform::CloudSignIn::Status::Failed);
    EXPECT_EQ(b->CurrentUser()->uid, uidA);
}

// Deleting the account over the REST back ends: the user's records are erased first, then its sign-in
// is deleted, and nothing is left under the user's path; the old id token reads nothing any more.
TEST_F(CloudLayerTest, DeletingTheAccountOnTheLoopbackCloudLeavesNoRecordUnderTheUser) {
    LoopbackGameServer server(dir_.Str());
    auto auth = std::make_shared<platform::RestCloudAuth>(server.Url("/cloudauth"), 5000);
    auto db = std::make_shared<platform::RestCloudDatabase>(server.Url("/cloud"), 5000, auth);
    // The sync manager is not handed these objects; it finds them through the installed instances.
    // They have to be in place before it starts.
    platform::CloudAuth::Install(auth);
    platform::CloudDatabase::Install(db);
    DataManager::Instance()->Init();
    FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
    sync->Init(nullptr);
    sync->StartUp();
    // The prepared state is reached while the first upload may still be leaving write by write, so
    // this wait alone is not enough for the deletion to find records to erase.
    RunUntil([&] { return sync->state() == SyncState::SyncPreparedOk; });
    const std::string uid = sync->FirebaseUserId();
    ASSERT_FALSE(uid.empty());
    const std::string userPath = "Product/Users/" + uid;
    // The new user's first upload ends with its pre-check record.
    RunUntil([&] { return !server.Cloud().Get(userPath + "/Android/PreCheck").is_null(); });
    ASSERT_FALSE(server.Cloud().Get(userPath + "/Android/PreCheck").is_null());
    // Kept now because the auth object gives an empty token once the account is deleted, and the
    // last request needs the old one.
    const std::string oldToken = auth->IdToken();

    std::optional<bool> deleted;
    sync->FirebaseUserDelete([&](bool d) { deleted = d; });
    RunUntil([&] { return deleted.has_value(); });
    ASSERT_TRUE(deleted.has_value());
    EXPECT_TRUE(*deleted);
    // Looked up at the user's node, one level above Android, so anything left beside the
    // platform's data would show as well.
    EXPECT_TRUE(server.Cloud().Get(userPath).is_null());
    EXPECT_EQ(server.Cloud().DeletedUsers(), std::vector<std::string>{uid});
    EXPECT_FALSE(auth->CurrentUser());
    EXPECT_EQ(auth->IdToken(), "");

    platform::HttpRequest read;
    // Sent straight through the HTTP client, since the auth object has no user left to send a
    // token for. The 401 shows that the server itself refuses the old token; a null body alone
    // could also mean that the data is just gone.
    read.url = server.Url("/cloud/" + userPath + ".json");
    read.headers.push_back("Authorization: Bearer " + oldToken);
    std::optional<platform::HttpResponse> reply;
    platform::HttpClient::Send(read, [&](const platform::HttpResponse& r) { reply = r; });
    RunUntil([&] { return reply.has_value(); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 401);
    platform::CloudAuth::Install(nullptr);
}

}  // namespace
}  // namespace lexora::testing
