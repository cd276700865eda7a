// One TCP connection for scripts. Connect starts a background thread that connects and receives;
// received bytes are framed into the message queue, which scripts read on the main thread with
// GetMsg into their byte table (keys 1..n). Send writes keys 1..len of the table, at most the
// 2,048-byte send buffer; longer or negative lengths are refused with a log line. A framing error
// (a body length below 0 or above 1 MiB, or more received bytes waiting than the setting
// "ScriptSocketQueueLimitMiB", 16 MiB unless set) closes the connection.
//
// Scripts see the global table SocketForLua with Connect(ip, port, bytes), GetState(), GetMsg(),
// Send(len) and SocketClose().
#pragma once

#include <cstdint>
#include <string>

#include "framework/script/MessageQueue.h"

namespace lexora {

class LuaEnv;

enum class ESocketState : int { NONE = 0, CONNECTING = 1, OPEN = 2, CLOSING = 3, CLOSED = 4, TIMEOUT = 5 };

class SocketForLua {
public:
    static constexpr const char* QueueLimitSetting = "ScriptSocketQueueLimitMiB";
    static constexpr int DefaultQueueLimitMiB = 16;

    // Closes a connection still open or connecting, empties the queue, sets CONNECTING and connects in
    // the background. The socket's descriptor, or -1 when none could be made (state CLOSED).
    static int Connect(const std::string& ip, int port);
    static int GetState();
    // Copies the oldest complete message into the buffer (which grows to fit); its length, or 0.
    static int GetMsg(std::vector<uint8_t>& out);
    // Sends the first len bytes; false (logged) when len is outside 0..2048 or the send failed (which
    // closes the connection).
    static bool Send(const uint8_t* bytes, int len);
    static void SocketClose();

    static MessageQueue& Queue();
    // Puts the SocketForLua table into the environment.
    static void InstallBinding(LuaEnv& env);
};

}  // namespace lexora
