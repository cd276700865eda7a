// The local server's cloud: the tree keeps the semantics the game's own in-memory tree has, the token
// exchange knows installations by their secret, custom tokens sign in once, the per-user rules hold for
// reads, writes and every child of a multi-path update, and nothing secret is stored in the clear.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/CloudTree.h"
#include "server/Crypto.h"
#include "server/Service.h"
#include "support/EngineFixture.h"

namespace lexora::testing {
namespace {

using nlohmann::json;
using server::HttpReply;
using server::HttpRequest;

HttpRequest Request(const std::string& method, const std::string& target, const std::string& body = "",
                    const std::string& bearer = "") {
    HttpRequest r;
    r.method = method;
    r.target = target;
    r.body = body;
    if (!bearer.empty()) r.headers["authorization"] = "Bearer " + bearer;
    return r;
}

class CloudServiceTest : public ::testing::Test {
protected:
    server::ServiceOptions Options() {
        server::ServiceOptions options;
        options.databasePath = (dir_.Path() / "server.db").string();
        options.clock = [this] { return now_; };
        return options;
    }
    // A token exchange and its sign-in: the uid and id token, or empty texts.
    std::pair<std::string, std::string> SignIn(server::Service& s, const std::string& device, const std::string& secret) {
        HttpReply minted = s.Answer(Request("POST", "/fn/common-getToken", "deviceId=" + device + "&installSecret=" + secret));
        json token = json::parse(minted.body);
        if (token["code"] != 0) return {};
        HttpReply signedIn = s.Answer(Request("POST", "/cloudauth/signInWithCustomToken", json({{"token", token["token"]}}).dump()));
        if (signedIn.status != 200) return {};
        json user = json::parse(signedIn.body);
        return {user["uid"], user["idToken"]};
    }
    TempDir dir_;
    int64_t now_ = 1'800'000'000'000;
};

// A table of writes applied to the server's tree and to the game's in-memory tree: every read gives the
// same value in both.
TEST_F(CloudServiceTest, TheTreeBehavesLikeTheGamesOwnTree) {
    server::Service s(Options());
    platform::CloudTree tree;
    struct Step {
        std::string op;  // "set" or "update"
        std::string path;
        json value;
    };
    const std::vector<Step> steps = {
        {"set", "a/b", json{{"c", 1}, {"d", {{"e", "x"}}}, {"n", nullptr}, {"empty", json::object()}}},
        {"set", "a/b/d/f", json::array({1, {{"k", 2}}})},
        {"set", "a/b/c/deeper", 5},  // a leaf gives way to the object below it
        {"update", "a", json{{"b/c", nullptr}, {"g/h", true}, {"b/d/e", 2.5}}},
        {"set", "a/b/d", nullptr},
        {"set", "z", "top"},
        {"update", "", json{{"z/y", 1}, {"q", json::object()}}},
        {"set", "a/g", json::object()},
    };
    const std::vector<std::string> reads = {"", "a", "a/b", "a/b/c", "a/b/d", "a/b/d/f", "a/g", "z", "z/y", "missing/x"};
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        auto path = platform::CloudTree::Split(step.path);
        ASSERT_TRUE(path);
        if (step.op == "set") {
            tree.Set(*path, step.value);
            ASSERT_TRUE(s.Cloud().Put(step.path, step.value));
        } else {
            std::string error;
            ASSERT_TRUE(tree.Update(*path, step.value, &error));
            // The operator's writes, child by child as a multi-path update applies them.
            for (auto& [key, value] : step.value.items()) ASSERT_TRUE(s.Cloud().Put(step.path + "/" + key, value));
        }
        for (const std::string& read : reads) {
            EXPECT_EQ(s.Cloud().Get(read), tree.Get(*platform::CloudTree::Split(read))) << "after step " << i << ", read " << read;
        }
    }
}

TEST_F(CloudServiceTest, TheExchangeKnowsInstallationsByTheirSecretAndTokensSignInOnce) {
    server::Service s(Options());
    const std::string secret(64, 'a'), other(64, 'b');
    struct Refused {
        const char* name;
        std::string body;
    };
    for (const Refused& r : {Refused{"no secret", "deviceId=dev1"}, Refused{"short secret", "deviceId=dev1&installSecret=abc"},
                             Refused{"upper-case secret", "deviceId=dev1&installSecret=" + std::string(64, 'A')},
                             Refused{"no device", "installSecret=" + secret},
                             Refused{"long device", "deviceId=" + std::string(200, 'd') + "&installSecret=" + secret}}) {
        EXPECT_EQ(json::parse(s.Answer(Request("POST", "/fn/common-getToken", r.body)).body)["code"], 1) << r.name;
    }
    auto [uid, idToken] = SignIn(s, "dev1", secret);
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(s.Cloud().UidOfSecret(secret), uid);
    EXPECT_EQ(SignIn(s, "dev1", secret).first, uid) << "the same installation, the same user";
    EXPECT_EQ(json::parse(s.Answer(Request("POST", "/fn/common-getToken", "deviceId=dev2&installSecret=" + secret)).body)["code"], 1)
        << "the secret belongs to dev1";
    auto [uid2, idToken2] = SignIn(s, "dev1", other);
    EXPECT_NE(uid2, uid) << "another installation of the same device is another user";

    json minted = json::parse(s.Answer(Request("POST", "/fn/common-getToken", "deviceId=dev1&installSecret=" + secret)).body);
    const std::string token = minted["token"];
    EXPECT_EQ(s.Answer(Request("POST", "/cloudauth/signInWithCustomToken", json({{"token", token}}).dump())).status, 200);
    EXPECT_EQ(s.Answer(Request("POST", "/cloudauth/signInWithCustomToken", json({{"token", token}}).dump())).status, 401)
        << "a custom token signs in once";
    minted = json::parse(s.Answer(Request("POST", "/fn/common-getToken", "deviceId=dev1&installSecret=" + secret)).body);
    now_ += 61 * 60 * 1000;
    EXPECT_EQ(s.Answer(Request("POST", "/cloudauth/signInWithCustomToken", json({{"token", minted["token"]}}).dump())).status, 401)
        << "an hour later the token is void";

    // Neither the secret nor a token is stored as it is.
    std::ifstream file(dir_.Path() / "server.db", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::ifstream wal(dir_.Path() / "server.db-wal", std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    EXPECT_EQ(bytes.find(idToken), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_NE(bytes.find(server::Crypto::Sha256Hex(secret)), std::string::npos);
}

TEST_F(CloudServiceTest, EachUsersRecordsNeedThatUsersIdToken) {
    server::Service s(Options());
    auto [uid, token] = SignIn(s, "dev1", std::string(64, 'c'));
    auto [otherUid, otherToken] = SignIn(s, "dev2", std::string(64, 'd'));
    const std::string mine = "/cloud/Product/Users/" + uid + "/Android/UserData.json";
    const std::string theirs = "/cloud/Product/Users/" + otherUid + "/Android/UserData.json";
    ASSERT_TRUE(s.Cloud().Put("clientConfig/android/10000/10", "Static_2.db"));
    struct Case {
        const char* name;
        HttpRequest request;
        int status;
    };
    const Case cases[] = {
        {"own write", Request("PUT", mine, R"({"Coin":5})", token), 200},
        {"own read", Request("GET", mine, "", token), 200},
        {"no token", Request("GET", mine), 401},
        {"forged token", Request("GET", mine, "", std::string(64, 'f')), 401},
        {"another user's read", Request("GET", theirs, "", token), 401},
        {"another user's write", Request("PUT", theirs, "1", token), 401},
        {"the users' list", Request("GET", "/cloud/Product/Users.json", "", token), 401},
        {"the root", Request("GET", "/cloud/.json", "", token), 401},
        {"a shared read", Request("GET", "/cloud/clientConfig/android/10000/10.json"), 200},
        {"a shared write", Request("PUT", "/cloud/clientConfig/android/10000/10.json", "\"x\"", token), 401},
        {"an update reaching another user", Request("PATCH", "/cloud/Product/Users.json",
                                                    json({{uid + "/Android/UserData/Coin", 1}, {otherUid + "/Android/UserData/Coin", 1}}).dump(), token), 401},
        {"an update with a bad key", Request("PATCH", "/cloud/Product/Users/" + uid + ".json", R"({"Android/UserData/Coin":2,"a.b":1})", token), 400},
        {"a body with a bad key", Request("PUT", mine, R"({"Coin":3,"x/y":1})", token), 400},
        {"not JSON", Request("PUT", mine, "{", token), 400},
        {"a patch of a value", Request("PATCH", mine, "3", token), 400},
        {"a bad path", Request("GET", "/cloud/Product/Users/" + uid + "/a$b.json", "", token), 400},
        {"another method", Request("DELETE", mine, "", token), 405},
    };
    for (const Case& c : cases) EXPECT_EQ(s.Answer(c.request).status, c.status) << c.name;
    // The refused writes changed nothing.
    EXPECT_EQ(s.Cloud().Get("Product/Users/" + uid), json::parse(R"({"Android":{"UserData":{"Coin":5}}})"));
    EXPECT_TRUE(s.Cloud().Get("Product/Users/" + otherUid).is_null());
    EXPECT_EQ(s.Cloud().Get("clientConfig/android/10000/10"), "Static_2.db");

    // A deleted account's token reads nothing any more.
    EXPECT_EQ(s.Answer(Request("POST", "/cloudauth/deleteAccount", json({{"idToken", token}}).dump())).status, 200);
    EXPECT_EQ(s.Answer(Request("GET", mine, "", token)).status, 401);
    EXPECT_EQ(s.Cloud().DeletedUsers(), std::vector<std::string>{uid});
}

// An installation whose secret was lost: the device gets a new secret, the game server refuses its logins
// and its token exchange gives it a stray cloud user. The way back needs the id token of the cloud user
// of the installation the game server knows as that device (through the social account linked to it):
// then the device's logins and exchanges with the new secret are the player's again, seat and all. Nobody
// else's token, and no token for another device, moves anything.
TEST_F(CloudServiceTest, ALostSecretsDeviceGoesBackOnlyToTheCloudUserOfItsInstallation) {
    server::ServiceOptions options = Options();
    options.social = [](const std::string& provider, const std::string& token) -> std::optional<std::string> {
        if (provider != "facebook.com") return std::nullopt;
        if (token == "fb-ann-token") return std::string("fb-ann");
        if (token == "fb-eve-token") return std::string("fb-eve");
        return std::nullopt;
    };
    server::Service s(options);
    s.Game().SetChampionships(json::array());  // the weekly championship runs
    const std::string lost(64, 'a'), fresh(64, 'b'), eves(64, 'c'), forged(64, 'd');
    auto api = [&](const std::string& endpoint, const json& body) { return s.Answer(Request("POST", "/api/" + endpoint, body.dump())); };
    auto login = [&](const std::string& device, const std::string& secret) { return api("login", {{"uuid", device}, {"installSecret", secret}}); };
    auto social = [&](const std::string& endpoint, json body) {
        HttpReply r = s.Answer(Request("POST", "/cloudauth/" + endpoint, body.dump()));
        return r.status == 200 ? json::parse(r.body) : json();
    };
    auto restore = [&](const std::string& device, const std::string& secret, const std::string& idToken) {
        HttpReply r = s.Answer(Request("POST", "/fn/common-restoreInstallation", "deviceId=" + device + "&installSecret=" + secret + "&idToken=" + idToken));
        EXPECT_EQ(r.status, 200);
        return json::parse(r.body, nullptr, false).value("code", -1);
    };

    // Ann's device: its installation, a seat in the championship, and her Facebook linked to her cloud user.
    auto [ann, annToken] = SignIn(s, "dev-ann", lost);
    ASSERT_FALSE(ann.empty());
    HttpReply first = login("dev-ann", lost);
    ASSERT_EQ(first.status, 200);
    const std::string session = json::parse(first.body)["sessionToken"];
    json entered = json::parse(api("enterGroup", {{"uuid", "dev-ann"}, {"sessionToken", session}, {"score", 0}}).body);
    ASSERT_EQ(entered["resultCode"], 0) << entered.dump();
    ASSERT_FALSE(social("linkWithCredential", {{"idToken", annToken}, {"provider", "facebook.com"}, {"token", "fb-ann-token"}}).is_null());
    // Eve: her own device and Facebook account.
    auto [eve, eveToken] = SignIn(s, "dev-eve", eves);
    ASSERT_EQ(login("dev-eve", eves).status, 200);
    const std::string eveLinked = social("linkWithCredential", {{"idToken", eveToken}, {"provider", "facebook.com"}, {"token", "fb-eve-token"}})["idToken"];

    // Ann's secret is lost: a new one, refused by the game server, and a stray cloud user.
    EXPECT_EQ(login("dev-ann", fresh).status, 401);
    auto [stray, strayToken] = SignIn(s, "dev-ann", fresh);
    ASSERT_FALSE(stray.empty());
    EXPECT_NE(stray, ann);
    // Eve claims Ann's device with a secret of her own: a stray user of her own.
    auto [claimed, claimedToken] = SignIn(s, "dev-ann", forged);

    const json annBack = social("signInWithCredential", {{"provider", "facebook.com"}, {"token", "fb-ann-token"}});
    ASSERT_EQ(annBack["uid"], ann);
    const std::string annLinked = annBack["idToken"];
    struct Refused {
        const char* name;
        std::string device, secret, idToken;
    };
    const Refused refused[] = {
        {"no id token", "dev-ann", fresh, ""},
        {"a forged id token", "dev-ann", fresh, std::string(64, 'f')},
        {"the stray user of the new secret", "dev-ann", fresh, strayToken},
        {"Eve's linked user", "dev-ann", fresh, eveLinked},
        {"Eve's stray user for her own secret", "dev-ann", forged, claimedToken},
        {"Eve's linked user for her own secret", "dev-ann", forged, eveLinked},
        {"Ann's user for Eve's device", "dev-eve", fresh, annLinked},
        {"Ann's user for a device the game server never knew", "dev-new", fresh, annLinked},
        {"a malformed secret", "dev-ann", "abc", annLinked},
        {"no device", "", fresh, annLinked},
    };
    for (const Refused& r : refused) EXPECT_EQ(restore(r.device, r.secret, r.idToken), 1) << r.name;
    EXPECT_EQ(login("dev-ann", fresh).status, 401) << "nothing moved";
    EXPECT_EQ(login("dev-ann", forged).status, 401);
    EXPECT_EQ(login("dev-eve", eves).status, 200) << "Eve keeps her own device";
    EXPECT_EQ(s.Cloud().UidOfSecret(fresh), stray);

    // Ann's way back: her device's logins with the new secret are hers, with her seat; the old secret is gone.
    EXPECT_EQ(restore("dev-ann", fresh, annLinked), 0);
    EXPECT_EQ(api("updateRoleinfo", {{"uuid", "dev-ann"}, {"sessionToken", session}, {"name", "x"}}).status, 401)
        << "the sessions of the lost secret ended";
    HttpReply back = login("dev-ann", fresh);
    ASSERT_EQ(back.status, 200);
    const json reply = json::parse(back.body);
    ASSERT_TRUE(reply.contains("champUserInfo")) << reply.dump();
    EXPECT_EQ(reply["champUserInfo"]["roomId"], entered["roomId"]);
    EXPECT_EQ(login("dev-ann", lost).status, 401);
    EXPECT_EQ(restore("dev-ann", fresh, annLinked), 0) << "asked again, nothing to move";
    EXPECT_EQ(restore("dev-ann", forged, eveLinked), 1) << "Eve still cannot take it";
    EXPECT_EQ(s.Cloud().UidOfSecret(fresh), ann) << "the new secret's exchanges give Ann's cloud user";
    EXPECT_EQ(s.Cloud().UidOfSecret(lost), "");
    EXPECT_EQ(SignIn(s, "dev-ann", fresh).first, ann);
    EXPECT_EQ(login("dev-ann", fresh).status, 200);
}

TEST_F(CloudServiceTest, StateOutlivesTheServer) {
    std::string uid, token;
    {
        server::Service s(Options());
        std::tie(uid, token) = SignIn(s, "dev1", std::string(64, 'e'));
        ASSERT_EQ(s.Answer(Request("PATCH", "/cloud/Product/Users/" + uid + "/Android.json", R"({"PreCheck/GlobalVersion":4,"UserData/Level":40010})", token)).status, 200);
        ASSERT_TRUE(s.PutFile("Static_2.db", std::string("\0\1bytes", 7)));
        EXPECT_FALSE(s.PutFile("../x", "no"));
    }
    server::Service again(Options());
    EXPECT_EQ(again.Answer(Request("GET", "/cloud/Product/Users/" + uid + "/Android/PreCheck/GlobalVersion.json", "", token)).body, "4");
    EXPECT_EQ(again.Cloud().UidOfSecret(std::string(64, 'e')), uid);
    HttpReply file = again.Answer(Request("GET", "/files/Static_2.db"));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, std::string("\0\1bytes", 7));
    EXPECT_EQ(again.Answer(Request("GET", "/files/missing.db")).status, 404);
    EXPECT_EQ(again.Answer(Request("GET", "/files/..%2Fx")).status, 404);
}

}  // namespace
}  // namespace lexora::testing
