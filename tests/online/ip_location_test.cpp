// The British-English verdict: the constant that forces it, the client's address from the game server,
// and the look-up in the packaged ranges of "IPLocation.db".
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include "app/core/Registrations.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/MainThread.h"
#include "online/IPLocationManager.h"
#include "OnlineFixture.h"
#include "support/HelpersFixture.h"

using namespace lexora;
using lexora::testing::LoopbackGameServer;

namespace {

// Checks how IPLocationManager reaches its verdict, from the text-to-number conversion up to a
// full start. The fixture installs a fake constant table, and constant 8 picks the path: "1" or
// "2" settles the verdict with no request, while "0" sends Init to the loopback server for the
// client's address. An accepted address is stored with its verdict in the player prefs, which
// outlive ResetPlayState, so a later Init reads them back.
uint32_t Address(const char* text) {
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return ntohl(a.s_addr);
}

class IPVerdictTest : public lexora::testing::OnlineTest {
protected:
    IPVerdictTest() : constants(std::make_shared<lexora::testing::FakeConfigDatabase>()) {
        ConfigDatabase::Install(constants);
    }
    // Runs before the members and the base are destroyed, so the fake is uninstalled while it
    // still exists.
    ~IPVerdictTest() override { ConfigDatabase::Install(nullptr); }
    // Replaces the whole table, leaving constant 8 as its only entry.
    void EnglishType(const std::string& value) { constants->constants = {{8, value}}; }
    std::shared_ptr<lexora::testing::FakeConfigDatabase> constants;
};

TEST_F(IPVerdictTest, AddressesAsNumbersAndTheirRanges) {
    const std::vector<std::pair<std::string, uint32_t>> numbers = {
        {"10.0.0.1", 167772161}, {"255.255.255.255", 4294967295u}, {"0.0.0.0", 0}, {"::ffff:10.0.0.1", 167772161},
        {"2001:db8::1:2", 0x00010002}, {"not an ip", 0}, {"10.0.0", 0}, {"", 0}};
    for (const auto& [text, value] : numbers) EXPECT_EQ(IPLocationManager::IPToLong(text), value) << text;

    // The packaged ranges (2.24.0.0/13, 5.64.0.0/13, 81.96.0.0/12, 86.128.0.0/10).
    const std::vector<std::pair<const char*, bool>> inside = {
        {"2.24.0.0", true},   {"2.31.255.255", true}, {"2.32.0.0", false},   {"5.70.1.2", true},   {"4.0.0.1", false},
        {"81.96.0.0", true},  {"81.112.0.0", false},  {"86.191.255.255", true}, {"86.192.0.0", false}, {"1.1.1.1", false},
        {"250.1.1.1", false}};
    for (const auto& [text, british] : inside) EXPECT_EQ(IPLocationManager::IsIPLocationConfigB(Address(text)), british) << text;
    IPLocation row;
    row.ID = 3;
    row.IPStart = "10";
    row.IPEnd = "20";
    EXPECT_EQ(row.ToString(), "IPLocation : ID = 3, IPStart = 10, IPEnd = 20");
}

TEST_F(IPVerdictTest, TheLookUpAsksOnceUntilItSucceedsAndKeepsTheVerdict) {
    LoopbackGameServer server(dir_.Str());
    EnglishType("0");
    struct Case {
        const char* answer;
        bool stored;
        bool british;
    };
    // The order matters: a stored address ends the asking, so the two rejected answers come first
    // and the count below reaches three.
    for (const Case& c : std::vector<Case>{{"0.0.0.0", false, false}, {"garbage", false, false}, {"81.100.7.7", true, true}}) {
        SCOPED_TRACE(c.answer);
        Registrations::ResetPlayState();
        server.SetClientIp(c.answer);
        IPLocationManager::Instance()->Init();
        // The server seeing the request is not enough; the reply must also have been worked off on
        // the main thread.
        ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("/common-getClientIP").size() > 0 && engine::MainThread::Expected() == 0; }));
        Frames(2);
        EXPECT_EQ(UPlayerPrefs::HasKey("UserIP"), c.stored);
        EXPECT_EQ(IPLocationManager::Instance()->UseConfigB(), c.british);
    }
    EXPECT_EQ(UPlayerPrefs::GetString("UserIP"), "81.100.7.7");
    EXPECT_EQ(UPlayerPrefs::GetInt("IsIPLocationConfigB"), 1);
    const size_t asked = server.RequestsTo("/common-getClientIP").size();
    EXPECT_EQ(asked, 3u);
    // A later start reads the stored verdict without asking.
    Registrations::ResetPlayState();
    IPLocationManager::Instance()->Init();
    Frames(5);
    EXPECT_TRUE(IPLocationManager::Instance()->UseConfigB());
    EXPECT_EQ(IPLocationManager::Instance()->UserIP(), "81.100.7.7");
    // The server would still give the same address, so only the unchanged count proves that
    // nothing was asked.
    EXPECT_EQ(server.RequestsTo("/common-getClientIP").size(), asked);
}

TEST_F(IPVerdictTest, TheConstantDecidesWithoutARequest) {
    LoopbackGameServer server(dir_.Str());
    for (const auto& [value, british] : std::vector<std::pair<std::string, bool>>{{"1", true}, {"2", false}}) {
        Registrations::ResetPlayState();
        EnglishType(value);
        IPLocationManager::Instance()->Init();
        Frames(5);
        EXPECT_EQ(IPLocationManager::Instance()->UseConfigB(), british) << value;
    }
    EXPECT_TRUE(server.Http().Requests().empty());
}

}  // namespace
