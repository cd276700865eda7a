// The HTTP client against a server on loopback: what each request kind sends, the common completion
// rule, time-outs on the frame clock, and the failure rules of the GET with a resend and the download.
#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "engine/GameObject.h"
#include "engine/Gzip.h"
#include "framework/net/NetAPI.h"
#include "framework/net/NetworkCheckUtility.h"
#include "platform/HttpClient.h"
#include "support/EndlessHttpServer.h"
#include "platform/Reachability.h"
#include "OnlineFixture.h"

using namespace lexora;
using lexora::testing::LoopbackHttpServer;

namespace {

// Each test starts a request and then runs frames until a callback has recorded its result, since
// replies are delivered by the frame loop and not inside the call. The helpers write into an
// Outcome on the test's stack, so it has to live until its request has ended.
class NetAPITest : public lexora::testing::OnlineTest {
protected:
    // A relay installed by a test stays installed after the test body ends and points at a vector
    // on that body's stack. Removing it here covers a body left early by a failed ASSERT as well.
    ~NetAPITest() override { AnalyticsApi::Install(nullptr); }
    // Either callback sets done, so a wait on it also ends when the request goes the unexpected
    // way; the string that was filled then tells which callback ran.
    struct Outcome {
        bool done = false;
        std::string reply, error;
    };
    NetAPI::TextCallback Reply(Outcome& o) {
        return [&o](const std::string& body) {
            o.done = true;
            o.reply = body;
        };
    }
    NetAPI::TextCallback Error(Outcome& o) {
        return [&o](const std::string& error) {
            o.done = true;
            o.error = error;
        };
    }
};

TEST_F(NetAPITest, FormAndJsonPostsAndTheCommonCompletionRule) {
    // The replies are used up in the order of the requests, so each request is awaited before the
    // next one starts.
    LoopbackHttpServer server({{200, "form ok"}, {201, "json ok"}, {404, "missing"}, {500, "broken"}});
    Outcome form, json, missing, broken;
    // The last argument is the time-out in seconds. The JSON post below passes 0 and still expects
    // its reply.
    NetAPI::PostForm(server.Url("/fn/form"), {{"a b", "1&2"}, {"userId", "x"}}, Reply(form), Error(form), 3);
    EXPECT_FALSE(form.done);  // never inside the call
    ASSERT_TRUE(RunUntil([&] { return form.done; }));
    NetAPI::PostJSON(server.Url("/api/json"), R"({"k":"é"})", Reply(json), Error(json), 0);
    ASSERT_TRUE(RunUntil([&] { return json.done; }));
    // A 201 above counts as success, while 404 and 500 go to the error callback with the status as
    // text; their bodies are not handed on.
    NetAPI::PostJSON(server.Url("/api/missing"), "{}", Reply(missing), Error(missing), 3);
    ASSERT_TRUE(RunUntil([&] { return missing.done; }));
    NetAPI::PostForm(server.Url("/fn/broken"), {}, Reply(broken), Error(broken), 3);
    ASSERT_TRUE(RunUntil([&] { return broken.done; }));
    EXPECT_EQ(form.reply, "form ok");
    EXPECT_EQ(json.reply, "json ok");
    EXPECT_EQ(missing.error, "HTTP 404");
    EXPECT_EQ(broken.error, "HTTP 500");
    EXPECT_TRUE(missing.reply.empty());

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // A space becomes %20, not a plus sign, and the ampersand inside the value becomes %26, so the
    // one left bare separates the two pairs. The pairs keep the order they were given in.
    EXPECT_EQ(requests[0].body, "a%20b=1%262&userId=x");
    EXPECT_EQ(requests[0].Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, "{\"k\":\"\xC3\xA9\"}");  // UTF-8, no byte-order mark
    EXPECT_EQ(requests[1].Header("content-type"), "application/json");
}

TEST_F(NetAPITest, ATimeOutIsCountedOnTheFrameClockAndALateReplyIsIgnored) {
    LoopbackHttpServer::Reply held{200, "late"};
    // The server takes the request but keeps its reply back until Release.
    held.hold = true;
    LoopbackHttpServer server({held});
    Outcome o;
    // One counter serves both callbacks, so a late success after the time-out error would show as
    // 2.
    int calls = 0;
    NetAPI::PostJSON(
        server.Url("/api/slow"), "{}", [&](const std::string&) { ++calls; },
        [&](const std::string& error) {
            ++calls;
            o.error = error;
        },
        3);
    // At 60 frames a second, 150 frames stay below the 3 s limit; the 40 after them make 190
    // frames, about 3.17 s, and pass it.
    Frames(150);  // 2.5 s
    EXPECT_EQ(calls, 0);
    Frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(o.error, platform::HttpClient::TimeoutError);
    server.Release();
    // The released reply must have come in before the last count, or the test would pass without a
    // late reply ever having been there to ignore.
    ASSERT_TRUE(lexora::testing::SettleNetwork(Eng()));
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(NetAPITest, WithoutAServerAddressARequestFailsAtOnceAndSendsNothing) {
    Outcome o;
    NetAPI::PostForm("server-getcommonServerConfig", {}, Reply(o), Error(o), 3);
    // No frame has run yet: unlike a request that is really sent, this one reports its error
    // inside the call.
    EXPECT_TRUE(o.done);
    EXPECT_EQ(o.error, "no server address");
    // Starts as true, so that false proves the callback ran and ran within the call.
    bool ok = true;
    NetAPI::DownLoadFile("", [&](bool result, const std::vector<uint8_t>&) { ok = result; });
    EXPECT_FALSE(ok);
}

TEST_F(NetAPITest, AGetWithAResendHandsOnTheBodyAndQueuesTheEncodedAddressOnFailure) {
    LoopbackHttpServer server({{200, "fine"}, {404, "not here"}});
    std::vector<std::string> resend;
    struct RecordingRelay : AnalyticsService {
        std::vector<std::string>* resend = nullptr;
        void RelayFailedGet(const std::string& url) override { resend->push_back(url); }
    };
    auto relay = std::make_shared<RecordingRelay>();
    relay->resend = &resend;
    AnalyticsApi::Install(relay);
    std::vector<std::string> bodies;
    const std::string ok = server.Url("/fn/bq-reportData%3Fa%3D1");
    const std::string missing = server.Url("/fn/missing");
    // There is a single callback for success and failure: the 404 still hands on its body, and a
    // request that gets no reply hands on an empty one. Waiting for each keeps the bodies in
    // order.
    NetAPI::PutByGet(ok, [&](const std::string& body) { bodies.push_back(body); }, 3);
    ASSERT_TRUE(RunUntil([&] { return bodies.size() == 1; }));
    NetAPI::PutByGet(missing, [&](const std::string& body) { bodies.push_back(body); }, 3);
    ASSERT_TRUE(RunUntil([&] { return bodies.size() == 2; }));
    NetAPI::PutByGet("http://127.0.0.1:1/none", [&](const std::string& body) { bodies.push_back(body); }, 3);
    ASSERT_TRUE(RunUntil([&] { return bodies.size() == 3; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"fine", "not here", ""}));
    // Only the two failed requests are queued; a 404 counts as a failure although its body was
    // delivered.
    EXPECT_EQ(resend, (std::vector<std::string>{missing, "http://127.0.0.1:1/none"}));
    EXPECT_EQ(server.Requests()[0].target, "/fn/bq-reportData?a=1");  // sent decoded
}

TEST_F(NetAPITest, ADownloadGivesTheBytesOrNothing) {
    // The length is given because the first byte is zero: without it the string would end there
    // and be empty.
    std::string bytes("\x00\x01\xFFzip", 6);
    LoopbackHttpServer server({{200, bytes, "application/octet-stream"}, {500, "oops"}});
    std::vector<std::pair<bool, std::vector<uint8_t>>> results;
    auto keep = [&](bool ok, const std::vector<uint8_t>& data) { results.emplace_back(ok, data); };
    NetAPI::DownLoadFile(server.Url("/files/a"), keep);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    NetAPI::DownLoadFile(server.Url("/files/b"), keep);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(results[0].first);
    EXPECT_EQ(results[0].second, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_FALSE(results[1].first);
    EXPECT_TRUE(results[1].second.empty());
}

// Only https, or http to this machine itself: the host curl would connect to is what is compared, so
// user-info before another host, a name that starts like a loopback address or an odd spelling of an
// address is not taken for this machine.
TEST(SecureOrLoopbackTest, TheHostItselfDecides) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://api.lexora.example/fn/", true},
        {"HTTPS://api.lexora.example/", true},
        {"http://127.0.0.1:8080/fn/", true},
        {"http://127.8.9.10/x", true},
        {"http://localhost:1/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:9/x", true},
        {"http://user:pw@127.0.0.1/x", true},
        {"http://127.0.0.1@192.0.2.2:8080/fn/", false},
        {"http://127.0.0.1:80@192.0.2.2/", false},
        {"http://127.0.0.1.invalid/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example/", false},
        {"http://[::1].example/", false},
        {"http://[::2]/", false},
        {"http://128.0.0.1/", false},
        {"http://192.0.2.2/#127.0.0.1", false},
        {"http://192.0.2.2/?h=127.0.0.1", false},
        {"http://api.lexora.example/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/x", false},
        {"", false},
        {"http://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::HttpClient::SecureOrLoopback(c.url), c.allowed) << c.url;
}

// Every reply is bounded: a game-server reply past its bound (setting "ServerReplyMaxMiB") and an
// endless body both fail the request with the bound named, long before any time-out.
TEST_F(NetAPITest, RepliesLargerThanTheirBoundFailTheRequest) {
    // The first body is one byte over 4 MiB (4194305) and the second exactly 4194304, which shows
    // that the bound itself is still accepted.
    LoopbackHttpServer server({{200, std::string((size_t{4} << 20) + 1, 'x')}, {200, std::string(size_t{4} << 20, 'y')}});
    lexora::testing::EndlessHttpServer endless;
    Outcome large, forever, fits;
    NetAPI::PostForm(server.Url("/fn/large"), {}, Reply(large), Error(large), 60);
    ASSERT_TRUE(RunUntil([&] { return large.done; }));
    NetAPI::PostForm(endless.Url("/fn/endless"), {}, Reply(forever), Error(forever), 60);
    ASSERT_TRUE(RunUntil([&] { return forever.done; }));
    NetAPI::PostForm(server.Url("/fn/fits"), {}, Reply(fits), Error(fits), 60);
    ASSERT_TRUE(RunUntil([&] { return fits.done; }));
    const std::string bound = std::string(platform::HttpClient::TooLargeError) + " 4194304 bytes";
    EXPECT_EQ(large.error, bound);
    EXPECT_EQ(forever.error, bound);
    EXPECT_TRUE(large.reply.empty());
    EXPECT_EQ(fits.reply.size(), size_t{4} << 20);
    // A download has its own bound: a file far larger than a server reply is taken.
    LoopbackHttpServer files({{200, std::string(size_t{5} << 20, 'z'), "application/octet-stream"}});
    std::vector<bool> results;
    NetAPI::DownLoadFile(files.Url("/files/big"), [&](bool ok, const std::vector<uint8_t>& data) {
        // 5 MiB is 5242880 bytes, which would fail as a server reply. The size is compared here so
        // that the large buffer need not be copied.
        results.push_back(ok && data.size() == (size_t{5} << 20));
    });
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(NetAPITest, CompressWritesAGzipStream) {
    const std::string text(2000, 'a');
    const std::string packed = NetAPI::Compress(text);
    ASSERT_GE(packed.size(), 2u);
    // 1F 8B are the two bytes every gzip stream starts with. The cast is needed because a signed
    // char would make 0x8B negative and the comparison fail.
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8B);
    EXPECT_EQ(engine::Gzip::Decompress(packed), text);
}

}  // namespace

namespace {

TEST_F(NetAPITest, ARequestWhoseHostGoesStopsItsTransferAndNeverCallsBack) {
    LoopbackHttpServer::Reply silent;
    silent.silent = true;
    LoopbackHttpServer server({silent});
    int calls = 0;
    NetAPI::PostJSON(
        server.Url("/api/slow"), "{}", [&](const std::string&) { ++calls; }, [&](const std::string&) { ++calls; }, 600);
    // The request must have reached the server first; otherwise the host could go before there is
    // a transfer to stop.
    ASSERT_TRUE(server.WaitForRequests(1));
    engine::DestroyImmediate(NetAPI::Instance()->gameObject());
    // The transfer ends at once (not after its 600 s), and nothing is called.
    EXPECT_TRUE(lexora::testing::SettleNetwork(Eng()));
    Frames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

TEST_F(NetAPITest, TheScriptsIdentityFormAndReachability) {
    // The app's version 1.0.0 has the code 100.
    EXPECT_EQ(WWWFormUtils::GetHotVersion(10), 10010);
    const NetAPI::Form form = WWWFormUtils::GetBusinessForm();
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"ver", "10010"}));
    EXPECT_EQ(form[2], (std::pair<std::string, std::string>{"platform", "android"}));
    // This flag is static and outlives the test, so the unreachable case comes first and the flag
    // ends as false for whatever runs next.
    platform::Reachability::notReachable = true;
    EXPECT_TRUE(NetworkCheckUtility::NotReachable());
    EXPECT_EQ(NetworkCheckUtility::NetworkState(), 0);
    platform::Reachability::notReachable = false;
    EXPECT_TRUE(NetworkCheckUtility::Reachable());
    EXPECT_EQ(NetworkCheckUtility::NetworkState(), 2);
}

}  // namespace
