// Posting report rows to the endpoint and the relay of the rows that were not delivered.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "analytics/TransitCustomEvent.h"
#include "analytics/AnalyticsFixture.h"

namespace lexora {
namespace {

using testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

// Puts report rows through BQAnalyReport against a loopback server and follows each one to
// delivery, refusal or the TransitCustomEvent relay, which tries failed rows again. A test sets
// the host first, puts its rows, then pumps frames until the server or the relay reaches the
// expected state. The relay's queue and its pending file are the shared state, and Restart
// followed by a new Instance shows what the file kept. The last test covers the relay's separate
// queue of plain addresses.
class ReportTransportTest : public testing::AnalyticsTest {
protected:
    // The note value holds an ampersand, an equals sign and a space, which would split or alter a
    // form field if they were posted unescaped. Different values of n make rows that can be told
    // apart by their JSON.
    static ReportRow Sample(int n = 1) {
        ReportRow row("LevelPass");
        row.Set("userid", "u-1").Set("version", "version_android_1.0.0").Set("levelNum", n).Set("note", "a&b=c d");
        return row;
    }
    // CurrentInstance may be null, and Pending() then reads 0. Asking for the count therefore does
    // not itself create a relay and load its file.
    TransitCustomEvent* Relay() { return TransitCustomEvent::CurrentInstance(); }
    size_t Pending() { return Relay() ? Relay()->PendingCount() : 0; }
};

TEST_F(ReportTransportTest, RowIsPostedAsOneFormFieldWithTableFirstAndWriterOrder) {
    LoopbackHttpServer server({{200, ""}});
    UseHost(server.Url("/"));
    int delivered = 0;
    BQAnalyReport::Put(Sample(), [&](bool ok, const ReportRow& row) { delivered += ok && row.Table() == "LevelPass"; });
    // Waits for the callback as well as the answer, because the server has answered before the
    // client has handled the reply.
    ASSERT_TRUE(PumpUntil([&] { return server.Answered() == 1 && delivered == 1; }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].line, "POST /bqdata-bquploadEnglish HTTP/1.1");
    EXPECT_EQ(requests[0].Header("content-type"), "application/x-www-form-urlencoded");
    // The comparison is on text, so key order counts: the table comes first, then the keys in the
    // order of the Set calls, with levelNum as an unquoted number.
    EXPECT_EQ(RowOf(requests[0]),
              R"({"table":"LevelPass","userid":"u-1","version":"version_android_1.0.0","levelNum":1,"note":"a&b=c d"})");
    EXPECT_EQ(Pending(), 0u);
}

// How each status ends a post: delivered, worth another try, or refused for good.
TEST_F(ReportTransportTest, StatusesAreClassified) {
    using R = BQAnalyReport::PostResult;
    // A redirect counts as delivered. Among the 4xx statuses 404, 408 and 429 are tried again,
    // while 400, 403 and 413 are final. Moving a status between the groups decides whether its
    // rows are relayed or lost.
    const std::pair<long, R> cases[] = {{200, R::Delivered}, {204, R::Delivered}, {302, R::Delivered}, {400, R::Refused},
                                        {403, R::Refused},   {404, R::Retry},     {408, R::Retry},     {413, R::Refused},
                                        {429, R::Retry},     {500, R::Retry},     {503, R::Retry}};
    for (auto [status, expected] : cases) EXPECT_EQ(BQAnalyReport::Classify(true, status), expected) << status;
    // No answer at all is passed as false with status 0 and is tried again.
    EXPECT_EQ(BQAnalyReport::Classify(false, 0), R::Retry);
}

TEST_F(ReportTransportTest, FailedRowsAreRelayedUntilDeliveredAndTheCallbackRunsOnceWithTrue) {
    // The replies are used in order: 404 ends the first post, the two 500s and the 204 end the
    // relay's three attempts.
    LoopbackHttpServer server({{404, ""}, {500, ""}, {500, ""}, {204, ""}});
    UseHost(server.Url("/"));
    std::vector<bool> calls;
    int ended = 0;
    BQAnalyReport::Put(Sample(7), [&](bool ok, const ReportRow&) { calls.push_back(ok); }, [&] { ++ended; });
    ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(ended, 1);  // the first attempt's end only: the relay's attempts are its own
    EXPECT_EQ(server.Answered(), 4);
    for (const auto& request : server.Requests()) EXPECT_EQ(RowOf(request), Sample(7).ToJson());
    EXPECT_EQ(Pending(), 0u);
    // Two relay attempts failed before the delivery, so this shows that a success puts the delay
    // back to its first value.
    EXPECT_FLOAT_EQ(Relay()->CurrentDelay(), TransitCustomEvent::FirstDelay);
    // Nothing more is sent once it is delivered.
    Frames(100, 0.1f);
    Settle();
    EXPECT_EQ(server.Answered(), 4);
}

TEST_F(ReportTransportTest, RefusedRowIsDroppedWithoutCallback) {
    // The 500 moves the row into the relay, so the 400 meets a relay attempt and not the first
    // post.
    LoopbackHttpServer server({{500, ""}, {400, ""}});
    UseHost(server.Url("/"));
    testing::LogCapture log;
    int delivered = 0;
    // Counts calls with either value of the flag, so a call with false would fail the test too.
    BQAnalyReport::Put(Sample(), [&](bool, const ReportRow&) { ++delivered; });
    ASSERT_TRUE(PumpUntil([&] { return server.Answered() == 2 && Pending() == 0; }));
    Frames(50, 0.1f);
    Settle();
    EXPECT_EQ(server.Answered(), 2);
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(log.Contains("refused by the endpoint; dropped"));
}

TEST_F(ReportTransportTest, RelayBacksOffWhileTheEndpointKeepsFailing) {
    UseHost("http://127.0.0.1:1/");
    BQAnalyReport::Put(Sample());
    ASSERT_TRUE(PumpUntil([&] { return Relay() && Relay()->CurrentDelay() >= TransitCustomEvent::MaxDelay; }));
    // The pump stops at or above the maximum; equality here shows that the growing delay is capped
    // and does not overshoot.
    EXPECT_FLOAT_EQ(Relay()->CurrentDelay(), TransitCustomEvent::MaxDelay);
    EXPECT_EQ(Pending(), 1u);
}

TEST_F(ReportTransportTest, WithoutAUsableHostNothingIsSentAndNothingIsQueued) {
    for (const char* host : {"", "http://reports.example.com/"}) {
        testing::LogCapture log;
        UseHost(host);
        EXPECT_EQ(BQAnalyReport::Url(), "") << host;
        bool ended = false;
        BQAnalyReport::Put(Sample(), nullptr, [&] { ended = true; });
        // No frame runs between Put and this check, so the end callback has to run inside Put when
        // nothing can be sent.
        EXPECT_TRUE(ended);
        EXPECT_EQ(Pending(), 0u);
        EXPECT_TRUE(log.Contains("Report rows are not sent")) << host;
    }
    // The host has no trailing slash here, and the address still gets exactly one before the path.
    UseHost("https://reports.example.com");
    EXPECT_EQ(BQAnalyReport::Url(), "https://reports.example.com/bqdata-bquploadEnglish");
}

TEST_F(ReportTransportTest, ServerDownForAWholeRunKeepsABoundedRelayThatTheNextStartDelivers) {
    // With room for 4 rows, 7 failing rows make the relay give up 7 - 4 = 3, each with its own log
    // line.
    UseHost("http://127.0.0.1:1/", {{TransitCustomEvent::MaxPendingSetting, 4}});
    testing::LogCapture log;
    for (int i = 1; i <= 7; ++i) BQAnalyReport::Put(Sample(i));
    ASSERT_TRUE(PumpUntil([&] { return Relay() && Relay()->DroppedCount() == 3; }));
    Frames(300, 0.1f);
    Settle();
    EXPECT_EQ(Pending(), 4u);
    EXPECT_EQ(log.Count("Report relay full: gave up the oldest row"), 3u);
    ASSERT_TRUE(std::filesystem::exists(options_.dataDir + "/" + TransitCustomEvent::PendingFileName));

    // The next start: the server is up and the relay delivers the four newest rows.
    Restart();
    LoopbackHttpServer server({{200, ""}, {200, ""}, {200, ""}, {200, ""}});
    UseHost(server.Url("/"), {{TransitCustomEvent::MaxPendingSetting, 4}});
    TransitCustomEvent::Instance()->Init();
    EXPECT_EQ(Pending(), 4u);
    ASSERT_TRUE(PumpUntil([&] { return Pending() == 0; }));
    // The four rows the relay held, each once (which four depends on the order the first posts failed).
    std::set<std::string> rows;
    // Four distinct rows out of four answers rule out a row sent twice in place of another.
    for (const auto& request : server.Requests()) rows.insert(RowOf(request));
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(server.Answered(), 4);

    // Delivered rows are gone from the file too.
    Restart();
    // The relay has to be created before the check; without it Pending() would read 0 whatever the
    // file held.
    TransitCustomEvent::Instance();
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(ReportTransportTest, UnreadablePendingFileIsGivenUpWithALog) {
    std::filesystem::create_directories(options_.dataDir);
    // The closing bracket is missing, so the array does not parse and even its good first row is
    // given up.
    std::ofstream(options_.dataDir + "/" + TransitCustomEvent::PendingFileName) << R"(["{\"table\":\"A\"}", "not a row", 5)";
    testing::LogCapture log;
    TransitCustomEvent::Instance();
    EXPECT_EQ(Pending(), 0u);
    EXPECT_TRUE(log.Contains("pending rows file is not readable"));
    Restart();
    // The same entries in a complete array: the first is kept, the text and the number 5 make the
    // 2 in the log line.
    std::ofstream(options_.dataDir + "/" + TransitCustomEvent::PendingFileName) << R"(["{\"table\":\"A\"}", "not a row", 5])";
    TransitCustomEvent::Instance();
    EXPECT_EQ(Pending(), 1u);
    EXPECT_EQ(log.Count("2 pending rows that are not report rows were given up"), 1u);
}

// Thousands of rows given up at a start make one line for each kind of loss, with the count, and the
// file is rewritten without them.
TEST_F(ReportTransportTest, RowsGivenUpAtAStartAreLoggedOnceWithTheirCount) {
    UseHost("http://127.0.0.1:1/", {{TransitCustomEvent::MaxPendingSetting, 10}});
    nlohmann::json rows = nlohmann::json::array();
    // Every third index from 0 is junk, 1000 of 3000. Of the 2000 good rows 10 fit, so 1990 are
    // given up for lack of room.
    for (int i = 0; i < 3000; ++i) rows.push_back(i % 3 == 0 ? nlohmann::json("not a row") : nlohmann::json(R"({"table":"A"})"));
    std::filesystem::create_directories(options_.dataDir);
    std::ofstream(options_.dataDir + "/" + TransitCustomEvent::PendingFileName) << rows.dump();
    testing::LogCapture log;
    TransitCustomEvent::Instance();
    EXPECT_EQ(Pending(), 10u);
    EXPECT_EQ(log.Count("Report relay"), 2u);
    EXPECT_TRUE(log.Contains("Report relay: 1000 pending rows that are not report rows were given up"));
    EXPECT_TRUE(log.Contains("Report relay full: gave up the 1990 oldest pending rows"));
    Restart();
    testing::LogCapture next;
    TransitCustomEvent::Instance();
    EXPECT_EQ(Pending(), 10u);
    EXPECT_EQ(next.Count("Report relay"), 0u);
}

}  // namespace
}  // namespace lexora

namespace lexora {
namespace {

class UrlRelayTest : public testing::AnalyticsTest {};

TEST_F(UrlRelayTest, AddressesOfTheAllowedHostsAreRetriedBoundedAndSentAsTheyAre) {
    // The first two replies serve the /track address, a failure and then a success; the 404s serve
    // the attempts at /gone.
    LoopbackHttpServer server({{500, ""}, {200, ""}, {404, ""}, {404, ""}, {404, ""}, {404, ""}, {404, ""}});
    Settings({{TransitCustomEvent::HostsSetting, "127.0.0.1,other.example.com"}});
    testing::LogCapture log;
    TransitCustomEvent* relay = TransitCustomEvent::Instance();
    relay->Init();
    relay->AddCustomEvent(server.Url("/track?a=%2F..%2Fadmin&b=1"));
    // This host is not in the list. The next address has a listed host but uses plain http, so
    // both are refused and one address stays queued.
    relay->AddCustomEvent("https://elsewhere.example.com/track?a=1");
    relay->AddCustomEvent("http://other.example.com/track");  // plain http off this machine
    EXPECT_EQ(relay->PendingUrlCount(), 1u);
    EXPECT_EQ(log.Count("refused an address outside its hosts"), 2u);
    ASSERT_TRUE(PumpUntil([&] { return server.Answered() == 2 && relay->PendingUrlCount() == 0; }));
    // The escapes %2F must arrive unchanged; decoding them on the way would turn the value into a
    // different path.
    for (const auto& request : server.Requests()) EXPECT_EQ(request.target, "/track?a=%2F..%2Fadmin&b=1");

    // An address that keeps failing is given up after its attempts.
    relay->AddCustomEvent(server.Url("/gone"));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("gave up an address after"); }));
    EXPECT_EQ(server.Answered(), 2 + TransitCustomEvent::MaxUrlAttempts);
    EXPECT_EQ(relay->PendingUrlCount(), 0u);
}

}  // namespace
}  // namespace lexora
