// The IP-location lookup against a real server on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/FixedSettings.h"
#include "support/HelpersFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/VirtualTime.h"

using namespace lexora;
using lexora::testing::HelpersTest;
using lexora::testing::LoopbackHttpServer;

namespace {

// Runs the city lookup by IP address over real HTTP, with the service address taken from a
// settings file written by the test. UseService has to come before Lookup: it writes the file,
// names it in an environment variable and reloads the settings. Lookup then turns the callback
// into a plain return value by driving the engine until the callback has run.
class IpLocationTest : public HelpersTest {
protected:
    void UseService(const std::string& url) {
        std::string path = dir_.Str() + "/ip-settings.json";
        std::ofstream(path) << R"({"IPLocationUrl": ")" + url + R"("})";
        setenv(FixedSettings::EnvironmentVariable, path.c_str(), 1);
        FixedSettings::Reload();
    }
    // The environment variable belongs to the whole process, so it is removed before the reload;
    // in the other order the settings would be read from this test's file again.
    ~IpLocationTest() override {
        unsetenv(FixedSettings::EnvironmentVariable);
        FixedSettings::Reload();
    }
    // The lambda captures locals by reference, so the callback has to run before this method
    // returns.
    std::string Lookup(const std::string& ip) {
        std::string city;
        bool done = false;
        CommonMethod::GetIPCitys(ip, [&](const std::string& c) {
            city = c;
            done = true;
        });
        // The reply (or the refusal) arrives before any time passes.
        EXPECT_TRUE(lexora::testing::VirtualTime(Eng()).Until([&] { return done; }, 1.0f / 60.0f, 1));
        return city;
    }
};

TEST_F(IpLocationTest, CityFromTheReplyOrUnknow) {
    // Three prepared replies for the three lookups below: a usable city, valid JSON without data,
    // and text that is not JSON.
    LoopbackHttpServer server({{200, R"({"code": "0", "data": {"city": "杭州市"}})"}, {200, R"({"code": "1"})"}, {200, "not json"}});
    UseService(server.Url("/ip"));
    // The trailing 市 is cut from the reply's city, so 杭州市 becomes 杭州.
    EXPECT_EQ(Lookup("1.2.3.4"), "杭州");
    EXPECT_EQ(Lookup("1.2.3.4&x=1"), "Unknow");
    EXPECT_EQ(Lookup("5.6.7.8"), "Unknow");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].line, "GET /ip?ip=1.2.3.4 HTTP/1.1");
    EXPECT_EQ(requests[1].line, "GET /ip?ip=1.2.3.4%26x%3D1 HTTP/1.1");  // the address is encoded
}

TEST_F(IpLocationTest, RefusesPlainHttpOutsideThisMachineAndFailsSoft) {
    UseService("http://iplocation.example/ip");
    // The callback still runs when the address is refused, so callers get "Unknow" instead of
    // waiting.
    EXPECT_EQ(Lookup("1.2.3.4"), "Unknow");
    UseService("http://127.0.0.1:1/ip");  // nothing listens there
    EXPECT_EQ(Lookup("1.2.3.4"), "Unknow");
}

}  // namespace
