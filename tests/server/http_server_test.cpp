// The local server's HTTP layer: loopback only, kept-alive connections, and requests bounded in size and
// time (each bound answers with its own status before the rest of the request is read); idle and slow
// connections hold no handler, and at the bound of open connections the quietest one makes room.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RawHttp.h"
#include "server/Gzip.h"
#include "server/HttpServer.h"

namespace lexora::testing {
namespace {

using server::HttpReply;
using server::HttpRequest;
using server::HttpServer;

HttpServer::Options Small() {
    HttpServer::Options options;
    options.maxHeadBytes = 1024;
    options.maxBodyBytes = 4096;
    options.readTimeoutMs = 300;
    options.idleTimeoutMs = 300;
    return options;
}

// Answers with the method, the target and the body's size.
HttpReply Echo(const HttpRequest& r, const HttpServer::Peer&) {
    return HttpReply::Text(200, r.method + " " + r.target + " " + std::to_string(r.body.size()) + " " + r.peer);
}

// Options under which no connection is dropped for its time while a test runs.
HttpServer::Options Patient() {
    HttpServer::Options options;
    options.readTimeoutMs = 600'000;
    options.idleTimeoutMs = 600'000;
    return options;
}

// Whether the server comes to hold this many open connections (it accepts them on its own thread).
bool HoldsOpen(const HttpServer& server, int count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server.OpenConnections() != count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::yield();
    }
    return true;
}

// A server held by a static stops at the process's exit, after the statics made after it: it still finds
// the list of the process's servers it leaves (a benchmark's fixture did; the list was gone).
TEST(HttpServerTest, AServerHeldByAStaticStopsCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where this server is the first
    EXPECT_EXIT(
        {
            static std::unique_ptr<HttpServer> held;
            held = std::make_unique<HttpServer>(Small(), Echo);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HttpServerTest, ServesOnLoopbackAndKeepsConnectionsAlive) {
    HttpServer server(Small(), Echo);
    EXPECT_EQ(server.Url("/x"), "http://127.0.0.1:" + std::to_string(server.Port()) + "/x");
    RawConnection c(server.Port());
    ASSERT_TRUE(c.Open());
    // Two requests in one write, answered in order on the same connection.
    ASSERT_TRUE(c.Send("GET /a HTTP/1.1\r\nHost: x\r\n\r\nPOST /b?q=1 HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"));
    RawReply a = c.Read(), b = c.Read();
    EXPECT_EQ(a.body, "GET /a 0 127.0.0.1");
    EXPECT_EQ(a.headers["connection"], "keep-alive");
    EXPECT_EQ(b.body, "POST /b?q=1 3 127.0.0.1");
    // An idle connection is closed after the idle time.
    EXPECT_TRUE(c.Closed(5000));
}

TEST(HttpServerTest, OversizedSlowAndMalformedRequestsAreRefused) {
    HttpServer server(Small(), Echo);
    struct Case {
        const char* name;
        std::string bytes;
        int status;  // 0: dropped without a reply
    };
    const Case cases[] = {
        {"head too large", "GET /" + std::string(2000, 'a') + " HTTP/1.1\r\n\r\n", 431},
        {"endless head", "GET / HTTP/1.1\r\nX: " + std::string(1500, 'b'), 431},
        {"body too large", "PUT /x HTTP/1.1\r\nContent-Length: 4097\r\n\r\n", 413},
        {"chunked body", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 411},
        {"bad length", "POST /x HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"bad request line", "HELLO\r\n\r\n", 400},
        {"not a path", "GET http://elsewhere/ HTTP/1.1\r\n\r\n", 400},
        {"bad header", "GET / HTTP/1.1\r\nno colon\r\n\r\n", 400},
        {"body cut short", "POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", 0},
        {"head cut short", "GET / HTTP/1.1\r\nHost: x\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server.Port());
        ASSERT_TRUE(connection.Send(c.bytes));
        RawReply reply = connection.Read(5000);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_TRUE(connection.Closed(5000));
    }
    // The server still serves.
    EXPECT_EQ(Http(server.Port(), "GET", "/ok").body, "GET /ok 0 127.0.0.1");
}

TEST(HttpServerTest, ExpectContinueIsAnsweredOnlyForABodyThatFits) {
    HttpServer server(Small(), Echo);
    RawConnection fits(server.Port());
    ASSERT_TRUE(fits.Send("PUT /x HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n"));
    EXPECT_EQ(fits.Read().status, 100);
    ASSERT_TRUE(fits.Send("hello"));
    EXPECT_EQ(fits.Read().body, "PUT /x 5 127.0.0.1");
    RawConnection large(server.Port());
    ASSERT_TRUE(large.Send("PUT /x HTTP/1.1\r\nContent-Length: 9999\r\nExpect: 100-continue\r\n\r\n"));
    EXPECT_EQ(large.Read().status, 413);
}

TEST(HttpServerTest, AWaitingHandlerSeesItsClientLeave) {
    std::atomic<bool> entered{false}, left{false}, done{false};
    HttpServer server(Small(), [&](const HttpRequest&, const HttpServer::Peer& peer) {
        entered = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (peer.Connected() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        left = !peer.Connected();
        done = true;
        return HttpReply::Dropped();
    });
    {
        RawConnection c(server.Port());
        ASSERT_TRUE(c.Send("GET / HTTP/1.1\r\n\r\n"));
        while (!entered) std::this_thread::yield();
    }
    while (!done) std::this_thread::yield();
    EXPECT_TRUE(left);
}

// One client holding 200 connections open (more than the handlers and than the old listen backlog):
// silent ones, ones whose head never ends, and kept-alive ones after a reply. Another client is answered
// at once, and so is each of the flood's connections when it speaks.
TEST(HttpServerTest, IdleAndSlowConnectionsOfOneClientHoldNoHandlerFromOthers) {
    HttpServer server(Patient(), Echo);
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < 200; ++i) {
        flood.push_back(std::make_unique<RawConnection>(server.Port()));
        RawConnection& c = *flood.back();
        ASSERT_TRUE(c.Open());
        if (i % 3 == 1) {
            ASSERT_TRUE(c.Send("GET /slow HTTP/1.1\r\nHost: x\r\n"));
        } else if (i % 3 == 2) {
            ASSERT_TRUE(c.Send("GET /once HTTP/1.1\r\n\r\n"));
            ASSERT_EQ(c.Read().status, 200) << i;
        }
    }
    ASSERT_TRUE(HoldsOpen(server, 200));
    EXPECT_EQ(Http(server.Port(), "GET", "/ok").body, "GET /ok 0 127.0.0.1");
    for (int i : {0, 1, 2, 198, 199}) {
        ASSERT_TRUE(flood[static_cast<size_t>(i)]->Send(i % 3 == 1 ? "\r\n" : "GET /late HTTP/1.1\r\n\r\n"));
        EXPECT_EQ(flood[static_cast<size_t>(i)]->Read().status, 200) << i;
    }
    EXPECT_EQ(server.Evicted(), 0) << "far from the bound, nothing was closed";
}

TEST(HttpServerTest, AtTheBoundANewConnectionClosesTheQuietestOneButNoneBeingAnswered) {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false, released = false;
    HttpServer::Options options = Patient();
    options.maxOpen = 3;
    HttpServer server(options, [&](const HttpRequest& r, const HttpServer::Peer& peer) {
        if (r.target == "/hold") {
            std::unique_lock lock(mutex);
            holding = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
        }
        return Echo(r, peer);
    });
    RawConnection held(server.Port());
    ASSERT_TRUE(held.Send("GET /hold HTTP/1.1\r\n\r\n"));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return holding; }));
    }
    RawConnection oldest(server.Port());
    ASSERT_TRUE(HoldsOpen(server, 2));
    RawConnection newer(server.Port());
    ASSERT_TRUE(HoldsOpen(server, 3));

    EXPECT_EQ(Http(server.Port(), "GET", "/ok").body, "GET /ok 0 127.0.0.1") << "a fourth is served";
    EXPECT_TRUE(oldest.Closed()) << "the idle one open longest made room";
    EXPECT_EQ(server.Evicted(), 1);
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    EXPECT_EQ(held.Read().body, "GET /hold 0 127.0.0.1") << "the one being answered stayed";
    ASSERT_TRUE(newer.Send("GET /again HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(newer.Read().body, "GET /again 0 127.0.0.1");
}

TEST(HttpServerTest, GzipRoundTripsAndBoundsWhatComesOut) {
    const std::string text(100000, 'z');
    const std::string packed = server::Gzip::Compress(text);
    EXPECT_LT(packed.size(), 1000u);
    EXPECT_EQ(server::Gzip::Decompress(packed, text.size()), text);
    EXPECT_FALSE(server::Gzip::Decompress(packed, text.size() - 1)) << "a bomb stops at the bound";
    EXPECT_FALSE(server::Gzip::Decompress(packed.substr(0, packed.size() / 2), text.size())) << "cut short";
    EXPECT_FALSE(server::Gzip::Decompress("not gzip", 100));
}

}  // namespace
}  // namespace lexora::testing
