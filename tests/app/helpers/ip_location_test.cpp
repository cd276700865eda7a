// The IP-location lookup against a real server on loopback.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/FixedSettings.h"
#include "support/HelpersFixture.h"

using namespace lexora;
using lexora::testing::HelpersTest;

namespace {

// Answers each connection with the next reply body, recording the request lines; bounded in count.
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<std::string> bodies) : bodies_(std::move(bodies)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 4);
        thread_ = std::thread([this] {
            for (const std::string& body : bodies_) {
                int c = accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                char buf[2048];
                ssize_t n = read(c, buf, sizeof buf - 1);
                std::string request(buf, n > 0 ? static_cast<size_t>(n) : 0);
                requests.push_back(request.substr(0, request.find("\r\n")));
                std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
                (void)!write(c, reply.data(), reply.size());
                close(c);
            }
        });
    }
    ~LoopbackServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    int Port() const { return port_; }
    std::vector<std::string> requests;

private:
    std::vector<std::string> bodies_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class IpLocationTest : public HelpersTest {
protected:
    void UseService(const std::string& url) {
        std::string path = dir_.Str() + "/ip-settings.json";
        std::ofstream(path) << R"({"IPLocationUrl": ")" + url + R"("})";
        setenv(FixedSettings::EnvironmentVariable, path.c_str(), 1);
        FixedSettings::Reload();
    }
    ~IpLocationTest() override {
        unsetenv(FixedSettings::EnvironmentVariable);
        FixedSettings::Reload();
    }
    std::string Lookup(const std::string& ip) {
        std::string city;
        bool done = false;
        CommonMethod::GetIPCitys(ip, [&](const std::string& c) {
            city = c;
            done = true;
        });
        for (int i = 0; i < 200000 && !done; ++i) Frames(1);
        EXPECT_TRUE(done);
        return city;
    }
};

TEST_F(IpLocationTest, CityFromTheReplyOrUnknow) {
    LoopbackServer server({R"({"code": "0", "data": {"city": "杭州市"}})", R"({"code": "1"})", "not json"});
    UseService("http://127.0.0.1:" + std::to_string(server.Port()) + "/ip");
    EXPECT_EQ(Lookup("1.2.3.4"), "杭州");
    EXPECT_EQ(Lookup("1.2.3.4&x=1"), "Unknow");
    EXPECT_EQ(Lookup("5.6.7.8"), "Unknow");
    ASSERT_EQ(server.requests.size(), 3u);
    EXPECT_EQ(server.requests[0], "GET /ip?ip=1.2.3.4 HTTP/1.1");
    EXPECT_EQ(server.requests[1], "GET /ip?ip=1.2.3.4%26x%3D1 HTTP/1.1");  // the address is encoded
}

TEST_F(IpLocationTest, RefusesPlainHttpOutsideThisMachineAndFailsSoft) {
    UseService("http://iplocation.example/ip");
    EXPECT_EQ(Lookup("1.2.3.4"), "Unknow");
    UseService("http://127.0.0.1:1/ip");  // nothing listens there
    EXPECT_EQ(Lookup("1.2.3.4"), "Unknow");
}

}  // namespace
