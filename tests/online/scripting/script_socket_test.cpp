// The script socket: framing of the received stream, and a real connection on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "ScriptFixture.h"
#include "framework/script/MessageQueue.h"
#include "framework/script/SocketForLua.h"
#include "support/LoopbackTcpPeer.h"

namespace lexora::testing {
namespace {

// A message: 21 header bytes (their index as value), the body length, the body (bytes 'a'..).
std::string Message(int32_t bodyLength, size_t actualBody = SIZE_MAX) {
    std::string m;
    for (int i = 0; i < 21; ++i) m.push_back(static_cast<char>(i));
    for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>((static_cast<uint32_t>(bodyLength) >> (8 * i)) & 0xFF));
    const size_t body = actualBody == SIZE_MAX ? static_cast<size_t>(bodyLength) : actualBody;
    for (size_t i = 0; i < body; ++i) m.push_back(static_cast<char>('a' + i % 26));
    return m;
}

// Delivers the bytes to the queue as one read.
bool Deliver(MessageQueue& queue, const std::string& bytes) {
    MessageQueue::Message* slot = queue.Reciver();
    if (slot->Bytes.size() - slot->Length < bytes.size()) slot->Bytes.resize(slot->Length + bytes.size());
    std::memcpy(slot->Bytes.data() + slot->Length, bytes.data(), bytes.size());
    return queue.Received(slot, static_cast<int>(bytes.size()));
}

std::string Take(MessageQueue& queue) {
    std::string out;
    queue.GetMsg([&](const uint8_t* bytes, int n) { out.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n)); });
    return out;
}

TEST(MessageQueueTest, FramesMessagesWhateverTheReadsCarry) {
    MessageQueue queue;
    const std::string first = Message(3), second = Message(0), third = Message(10);
    // Two messages and the start of a third in one read, then the rest in two more.
    ASSERT_TRUE(Deliver(queue, first + second + third.substr(0, 5)));
    EXPECT_EQ(queue.Count(), 2);
    ASSERT_TRUE(Deliver(queue, third.substr(5, 20)));
    EXPECT_EQ(queue.Count(), 2);
    ASSERT_TRUE(Deliver(queue, third.substr(25)));
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(Take(queue), first);
    EXPECT_EQ(Take(queue), second);  // header only: 25 bytes
    EXPECT_EQ(second.size(), 25u);
    EXPECT_EQ(Take(queue), third);
    EXPECT_EQ(queue.GetMsg([](const uint8_t*, int) { ADD_FAILURE(); }), 0);
}

TEST(MessageQueueTest, ALargeMessageGrowsItsSlotToExactlyItsSize) {
    MessageQueue queue;
    const std::string big = Message(3000);
    ASSERT_TRUE(Deliver(queue, big.substr(0, 2048)));
    EXPECT_EQ(queue.Slots()[0]->Bytes.size(), 3025u);
    ASSERT_TRUE(Deliver(queue, big.substr(2048)));
    EXPECT_EQ(Take(queue), big);
    // The taken slot is reused with its grown buffer, not freed.
    ASSERT_TRUE(Deliver(queue, Message(1)));
    ASSERT_EQ(queue.Slots().size(), 1u);
    EXPECT_EQ(queue.Slots()[0]->Bytes.size(), 3025u);
    EXPECT_EQ(Take(queue), Message(1));
}

TEST(MessageQueueTest, BodyLengthsOutsideTheLimitsAreFramingErrors) {
    for (int32_t length : {-1, INT32_MIN, MessageQueue::kMaxBody + 1, INT32_MAX}) {
        MessageQueue queue;
        EXPECT_FALSE(Deliver(queue, Message(length, 0))) << length;
        EXPECT_EQ(queue.Count(), 0);
    }
    MessageQueue queue;
    EXPECT_TRUE(Deliver(queue, Message(MessageQueue::kMaxBody, 0)));
}

TEST(MessageQueueTest, MoreWaitingBytesThanTheLimitAreAFramingError) {
    MessageQueue queue;
    queue.SetLimit(3 * 1025);
    const std::string message = Message(1000);  // 1,025 bytes
    ASSERT_TRUE(Deliver(queue, message + message + message));
    EXPECT_EQ(queue.QueuedBytes(), 3075u);
    // Bytes of a further message, even incomplete, pass the limit.
    EXPECT_FALSE(Deliver(queue, message.substr(0, 30)));
    EXPECT_TRUE(queue.QueueFull());
    // Read messages free their room.
    MessageQueue reader;
    reader.SetLimit(2 * 1025);
    ASSERT_TRUE(Deliver(reader, message + message));
    EXPECT_EQ(Take(reader), message);
    EXPECT_TRUE(Deliver(reader, message));
    EXPECT_FALSE(reader.QueueFull());
    EXPECT_EQ(reader.QueuedBytes(), 2050u);
}

TEST(MessageQueueTest, DecodeIdReadsLittleEndian) {
    const uint8_t bytes[] = {0x00, 0x78, 0x56, 0x34, 0x12, 0xFF};
    EXPECT_EQ(MessageQueue::Message::DecodeId(bytes, 1, 4), 0x12345678);
    EXPECT_EQ(MessageQueue::Message::DecodeId(bytes, 2, 4), static_cast<int32_t>(0xFF123456));
    EXPECT_EQ(MessageQueue::Message::DecodeId(bytes, 5, 1), 0xFF);
}

class ScriptSocketTest : public ScriptTest {
protected:
    ~ScriptSocketTest() override { SocketForLua::SocketClose(); }
    static bool StateIs(ESocketState s) {
        return LoopbackTcpPeer::WaitUntil([s] { return SocketForLua::GetState() == static_cast<int>(s); });
    }
};

TEST_F(ScriptSocketTest, MessagesFromThePeerReachTheQueueInOrder) {
    LoopbackTcpPeer peer;
    EXPECT_GE(SocketForLua::Connect("127.0.0.1", peer.Port()), 0);
    ASSERT_TRUE(peer.WaitConnected());
    ASSERT_TRUE(StateIs(ESocketState::OPEN));
    const std::string a = Message(5), b = Message(3000), c = Message(0);
    peer.Send(a + b.substr(0, 100));
    peer.Send(b.substr(100) + c);
    ASSERT_TRUE(LoopbackTcpPeer::WaitUntil([] { return SocketForLua::Queue().Count() == 3; }));
    std::vector<uint8_t> out;
    for (const std::string& expected : {a, b, c}) {
        const int n = SocketForLua::GetMsg(out);
        ASSERT_EQ(n, static_cast<int>(expected.size()));
        EXPECT_EQ(std::string(out.begin(), out.begin() + n), expected);
    }
    EXPECT_EQ(SocketForLua::GetMsg(out), 0);

    peer.CloseConnection();
    EXPECT_TRUE(StateIs(ESocketState::CLOSED));
}

TEST_F(ScriptSocketTest, AConnectToAClosedPortEndsClosed) {
    SocketForLua::Connect("127.0.0.1", LoopbackTcpPeer::ClosedPort());
    EXPECT_TRUE(StateIs(ESocketState::CLOSED));
}

TEST_F(ScriptSocketTest, APeerSendingABadLengthIsDisconnected) {
    LoopbackTcpPeer peer;
    SocketForLua::Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(peer.WaitConnected());
    // The receiving thread's lines.
    std::mutex mutex;
    std::vector<std::string> lines;
    const int token = engine::Debug::SubscribeThreaded([&](const std::string& condition, const std::string&, engine::LogType) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(condition);
    });
    peer.Send(Message(-5, 0));
    EXPECT_TRUE(StateIs(ESocketState::CLOSED));
    SocketForLua::SocketClose();
    engine::Debug::UnsubscribeThreaded(token);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("SocketForLua framing error") == 0; }),
              lines.end());
    EXPECT_EQ(SocketForLua::Queue().Count(), 0);
}

// A peer that sends far more large messages than the script reads is disconnected once the waiting
// bytes pass the limit (setting "ScriptSocketQueueLimitMiB"): the queue holds no more than the limit and
// the message that passed it.
TEST_F(ScriptSocketTest, APeerFloodingTheQueueIsDisconnectedAtTheLimit) {
    UseSettings({{SocketForLua::QueueLimitSetting, 4}});
    LoopbackTcpPeer peer;
    SocketForLua::Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(peer.WaitConnected());
    ASSERT_TRUE(StateIs(ESocketState::OPEN));
    std::mutex mutex;
    std::vector<std::string> lines;
    const int token = engine::Debug::SubscribeThreaded([&](const std::string& condition, const std::string&, engine::LogType) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(condition);
    });
    const std::string big = Message(MessageQueue::kMaxBody);
    for (int i = 0; i < 8 && SocketForLua::GetState() == static_cast<int>(ESocketState::OPEN); ++i) peer.Send(big);
    EXPECT_TRUE(StateIs(ESocketState::CLOSED));
    // Past the bound by at most the message that passed it.
    EXPECT_LE(SocketForLua::Queue().QueuedBytes(), (size_t{4} << 20) + big.size());
    SocketForLua::Connect("127.0.0.1", LoopbackTcpPeer::ClosedPort());  // joins the receiving thread
    EXPECT_TRUE(StateIs(ESocketState::CLOSED));
    engine::Debug::UnsubscribeThreaded(token);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("SocketForLua framing error: more than 4194304 received bytes") == 0; }),
              lines.end());
}

TEST_F(ScriptSocketTest, ScriptsSendAndReceiveThroughTheirByteTable) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    LoopbackTcpPeer peer;
    ASSERT_TRUE(Run(env, "bytes = {} handle = SocketForLua.Connect('127.0.0.1', " + std::to_string(peer.Port()) + ", bytes)"));
    ASSERT_TRUE(peer.WaitConnected());
    ASSERT_TRUE(StateIs(ESocketState::OPEN));
    EXPECT_EQ(Eval(env, "SocketForLua.GetState()"), "2");
    EXPECT_EQ(Eval(env, "SocketForLua.GetMsg()"), "0");

    // Oversize and negative sends are refused; a good one arrives exactly.
    LogCapture log;
    EXPECT_EQ(Eval(env, "SocketForLua.Send(2049)"), "false");
    EXPECT_EQ(Eval(env, "SocketForLua.Send(-1)"), "false");
    EXPECT_EQ(log.Count("Send refused"), 2u);
    ASSERT_TRUE(Run(env, "for i = 1, 2048 do bytes[i] = i % 256 end"));
    EXPECT_EQ(Eval(env, "SocketForLua.Send(2048)"), "true");
    const std::string got = peer.WaitReceived(2048);
    ASSERT_EQ(got.size(), 2048u);
    EXPECT_EQ(static_cast<uint8_t>(got[0]), 1);
    EXPECT_EQ(static_cast<uint8_t>(got[255]), 0);

    // A received message overwrites keys 1..n only.
    ASSERT_TRUE(Run(env, "for i = 1, 40 do bytes[i] = 999 end"));
    peer.Send(Message(2));
    ASSERT_TRUE(LoopbackTcpPeer::WaitUntil([] { return SocketForLua::Queue().Count() == 1; }));
    EXPECT_EQ(Eval(env, "SocketForLua.GetMsg()"), "27");
    EXPECT_EQ(Eval(env, "bytes[1] .. ',' .. bytes[22] .. ',' .. bytes[26] .. ',' .. bytes[28]"), "0,2,97,999");

    ASSERT_TRUE(Run(env, "SocketForLua.SocketClose()"));
    EXPECT_EQ(Eval(env, "SocketForLua.GetState()"), "4");
    EXPECT_EQ(Eval(env, "SocketForLua.Send(1)"), "false");
}

}  // namespace
}  // namespace lexora::testing
