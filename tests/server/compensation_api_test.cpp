// The local server's compensation function: a device gets its oldest unclaimed compensation with its
// grant id, another device gets none, and an acknowledged grant is not answered again; only the device
// that holds a grant, with its session, can acknowledge it. The operator's command adds one that
// survives a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "server/Service.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

using nlohmann::json;
using server::HttpRequest;

// The request is built by hand and given straight to Answer, so no socket is involved and the peer
// has to be filled in here. The body goes out as it is: form text for the /fn/ targets, JSON for
// the login.
HttpRequest Post(const std::string& target, const std::string& body) {
    HttpRequest r;
    r.method = "POST";
    r.target = target;
    r.body = body;
    r.peer = "127.0.0.1";
    return r;
}

server::ServiceOptions Options() {
    server::ServiceOptions options;
    options.contentFolder = LEXORA_SOURCE_DIR "/content/server";
    options.clock = [] { return int64_t{1'800'000'000'000}; };
    return options;
}

// The device id is put into the form body unescaped, so it must hold no "&" or "=". A reply that
// is not JSON makes parse throw, which fails the test.
json Ask(server::Service& s, const std::string& device) {
    return json::parse(s.Answer(Post("/fn/common-compensation", "deviceId=" + device)).body);
}

TEST(CompensationApiTest, ADeviceGetsItsGrantsInTurnUntilEachIsAcknowledged) {
    server::Service s(Options());
    EXPECT_EQ(Ask(s, "dev1")["code"], 1) << "none waits";
    // The field "code" collides with the reply's own: 7 is stored here, yet the reply below must
    // still say 0.
    const auto first = s.Compensation().Add("dev1", {{"porpID", "10010"}, {"count", 100}, {"LeveNum", "12"}, {"code", 7}});
    const auto second = s.Compensation().Add("dev1", {{"themeID", "3&4"}});
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(s.Compensation().Add("", json::object()));
    // A grant queued by mistake here would belong to dev1 and make the last Ask of this test
    // answer 0 instead of 1.
    EXPECT_FALSE(s.Compensation().Add("dev1", json::array()));

    json reply = Ask(s, "dev1");
    EXPECT_EQ(reply["code"], 0);
    EXPECT_EQ(reply["porpID"], "10010");
    EXPECT_EQ(reply["count"], "100") << "fields are texts";
    EXPECT_EQ(reply["grantId"], std::to_string(*first));
    EXPECT_EQ(Ask(s, "dev2")["code"], 1) << "another device's compensation is not answered";
    EXPECT_EQ(Ask(s, "dev1"), reply) << "answered again until acknowledged";

    const std::string ack = "/fn/common-compensation-claimed";
    // Logs the device in and returns its token as form text that starts with "&", ready to append
    // to an acknowledgement's body.
    auto session = [&](const std::string& device) {
        const json login = {{"uuid", device}, {"installSecret", std::string(64, 'e')}};
        return "&sessionToken=" + json::parse(s.Answer(Post("/api/login", login.dump())).body)["sessionToken"].get<std::string>();
    };
    const std::string mine = session("dev1"), theirs = session("dev2");
    // The session is a valid one of dev2, so the refusal comes from the grant being dev1's.
    EXPECT_EQ(json::parse(s.Answer(Post(ack, "deviceId=dev2&grantId=" + std::to_string(*first) + theirs)).body)["code"], 1)
        << "only the device's own grant";
    EXPECT_EQ(json::parse(s.Answer(Post(ack, "deviceId=dev1&grantId=x1" + mine)).body)["code"], 1);
    EXPECT_EQ(json::parse(s.Answer(Post(ack, "deviceId=dev1&grantId=" + std::to_string(*first) + mine)).body)["code"], 0);
    reply = Ask(s, "dev1");
    EXPECT_EQ(reply["grantId"], std::to_string(*second));
    EXPECT_EQ(reply["themeID"], "3&4");
    s.Answer(Post(ack, "deviceId=dev1&grantId=" + std::to_string(*second) + mine));
    EXPECT_EQ(Ask(s, "dev1")["code"], 1);
}

TEST(CompensationApiTest, TheOperatorsCommandAddsACompensationKeptOnDisk) {
    TempDir dir;
    const std::string data = (dir.Path() / "server").string();
    auto added = RunProcess(LEXORA_SERVER_EXECUTABLE, {"--data-dir", data, "compensate", "dev9", R"({"porpID":"10010","count":"5"})"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    auto bad = RunProcess(LEXORA_SERVER_EXECUTABLE, {"--data-dir", data, "compensate", "dev9", "[1]"});
    EXPECT_NE(bad.exitCode, 0);
    server::ServiceOptions options = Options();
    // The command has ended by now, so the service can find the grant only on disk. The path must
    // name the file the command wrote under its data folder, or Ask would find nothing waiting.
    options.databasePath = data + "/lexora-server.db";
    server::Service s(options);
    json reply = Ask(s, "dev9");
    EXPECT_EQ(reply["code"], 0);
    EXPECT_EQ(reply["count"], "5");
    EXPECT_EQ(reply["grantId"].get<std::string>() + "\n", added.out);
}

}  // namespace
}  // namespace lexora::testing
