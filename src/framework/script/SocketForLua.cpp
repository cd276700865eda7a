/*
 * Runs one TCP connection for Lua scripts across two threads. Connect starts Receive on a
 * background thread, which fills slots of the message queue, while the main thread takes messages
 * out with GetMsg and writes with Send. The state number is atomic because both threads set it,
 * and the connection object is freed on the main thread once the receiver has been joined. The
 * script functions wrap the public methods and move bytes between the bound Lua table and the C++
 * buffers.
 */
#include "framework/script/SocketForLua.h"

#include <lua.hpp>

#include <atomic>
#include <memory>
#include <thread>

#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "engine/Debug.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/ScriptObject.h"
#include "platform/TcpSocket.h"

namespace lexora {

namespace {

struct Connection {
    platform::TcpSocket socket;
    std::thread thread;
};

// The class-wide state; the last connection is closed and its thread joined at exit.
struct Runtime {
    std::atomic<int> state{static_cast<int>(ESocketState::NONE)};
    MessageQueue queue;
    std::unique_ptr<Connection> connection;  // main thread only
    uint8_t sendBytes[MessageQueue::MSG_LENGTH] = {};
    LuaRef bytesTable;                       // the script's byte table, main thread only
    std::vector<uint8_t> taken;              // reused by the script's GetMsg
    // The destructor body runs before the members are destroyed, so the receiver can still use the
    // queue and the state until it is joined.
    ~Runtime() { CloseConnection(); }

    void CloseConnection() {
        if (!connection) return;
        // Abort has to come before join, which waits until the receiver returns from a Connect or
        // Receive it may be blocked in.
        connection->socket.Abort();
        if (connection->thread.joinable()) connection->thread.join();
        connection.reset();
    }
};

Runtime& State() {
    static Runtime runtime;
    return runtime;
}

void SetState(ESocketState s) { State().state = static_cast<int>(s); }

// The most received bytes that may wait for the script (setting "ScriptSocketQueueLimitMiB", 16 MiB).
size_t QueueLimit() {
    const int mib = FixedSettings::GetInt(SocketForLua::QueueLimitSetting, SocketForLua::DefaultQueueLimitMiB);
    // A zero or negative setting falls back to the default. The shift turns MiB into bytes: 16 <<
    // 20 is 16,777,216.
    return static_cast<size_t>(mib > 0 ? mib : SocketForLua::DefaultQueueLimitMiB) << 20;
}

// The background side of a close: the connection stops, the main thread frees it later.
void CloseFromReceiver(Connection* c) {
    // Runs on the receiver thread, so it must not call CloseConnection: the thread would then join
    // itself.
    engine::Debug::Log("<color=red>SocketClose</color>");
    c->socket.Abort();
    SetState(ESocketState::CLOSED);
}

void Receive(Connection* c, std::string ip, int port) {
    std::string error;
    if (!c->socket.Connect(ip, port, &error)) {
        engine::Debug::Log("SocketForLua connect failed: " + error);
        CloseFromReceiver(c);
        return;
    }
    SetState(ESocketState::OPEN);
    MessageQueue& queue = State().queue;
    for (;;) {
        MessageQueue::Message* slot = queue.Reciver();
        // The slot may already hold the start of a message, so new bytes go after Length and just
        // the remaining space is offered.
        const size_t room = slot->Bytes.size() - static_cast<size_t>(slot->Length);
        const long n = c->socket.Receive(slot->Bytes.data() + slot->Length, room, &error);
        if (n < 0) {
            engine::Debug::Log("SocketForLua receive failed: " + error);
            CloseFromReceiver(c);
            return;
        }
        if (n == 0) {
            CloseFromReceiver(c);
            return;
        }
        if (!queue.Received(slot, static_cast<int>(n))) {
            // Received gives false for two reasons. QueueFull tells a backlog over the limit from
            // a bad header, which changes the log line alone; both close the connection.
            if (queue.QueueFull()) {
                Log::Error("SocketForLua framing error: more than " + std::to_string(QueueLimit()) +
                           " received bytes wait to be read");
            } else {
                Log::Error("SocketForLua framing error: a message header with a body length outside 0.." +
                           std::to_string(MessageQueue::kMaxBody));
            }
            CloseFromReceiver(c);
            return;
        }
    }
}

// --- Script binding ---

int ScriptConnect(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const char* ip = luaL_checkstring(L, 1);
        const lua_Integer port = luaL_checkinteger(L, 2);
        Runtime& r = State();
        // The previous table is dropped first, so a call without a table argument leaves none
        // bound.
        r.bytesTable.Reset();
        if (lua_istable(L, 3)) {
            lua_pushvalue(L, 3);
            r.bytesTable = LuaRef::Pop(L, LuaEnv::From(L)->Cell());
        }
        // The range is checked before the narrowing cast; otherwise a port such as 4294967376
        // could wrap to 80.
        lua_pushinteger(L, SocketForLua::Connect(ip, port < 0 || port > 65535 ? -1 : static_cast<int>(port)));
        return 1;
    });
}

int ScriptGetState(lua_State* L) {
    lua_pushinteger(L, SocketForLua::GetState());
    return 1;
}

int ScriptGetMsg(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        Runtime& r = State();
        const int length = SocketForLua::GetMsg(r.taken);
        // The buffer grows but does not shrink, so length, not taken.size(), bounds the copy. Byte
        // 0 goes to Lua key 1, and keys above length keep what an earlier message put there.
        if (length > 0 && r.bytesTable.Push()) {
            for (int i = 0; i < length; ++i) {
                lua_pushinteger(L, r.taken[static_cast<size_t>(i)]);
                lua_rawseti(L, -2, i + 1);
            }
            lua_pop(L, 1);
        }
        lua_pushinteger(L, length);
        return 1;
    });
}

int ScriptSend(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const lua_Integer len = luaL_checkinteger(L, 1);
        Runtime& r = State();
        // Checked before the loop because sendBytes is a fixed array of MSG_LENGTH bytes.
        if (len < 0 || len > MessageQueue::MSG_LENGTH) {
            Log::Error("SocketForLua Send refused: length " + std::to_string(len) + " is outside 0.." +
                       std::to_string(MessageQueue::MSG_LENGTH));
            lua_pushboolean(L, false);
            return 1;
        }
        const bool haveTable = r.bytesTable.Push() != nullptr;
        for (lua_Integer i = 0; i < len; ++i) {
            lua_Integer value = 0;
            if (haveTable) {
                lua_rawgeti(L, -1, i + 1);
                value = lua_tointeger(L, -1);
                lua_pop(L, 1);
            }
            // Just the low byte is kept: 321 is sent as 65 and -1 as 255. An absent or non-numeric
            // entry counts as 0.
            r.sendBytes[i] = static_cast<uint8_t>(value & 0xFF);
        }
        if (haveTable) lua_pop(L, 1);
        lua_pushboolean(L, SocketForLua::Send(r.sendBytes, static_cast<int>(len)));
        return 1;
    });
}

int ScriptSocketClose(lua_State* L) {
    return ScriptObject::Guarded(L, [] {
        SocketForLua::SocketClose();
        return 0;
    });
}

}  // namespace

int SocketForLua::Connect(const std::string& ip, int port) {
    Runtime& r = State();
    // The old receiver is joined before the queue is emptied and the state set, so it can neither
    // add late bytes nor overwrite CONNECTING with CLOSED.
    r.CloseConnection();
    r.queue.Clear();
    r.queue.SetLimit(QueueLimit());
    SetState(ESocketState::CONNECTING);
    r.connection = std::make_unique<Connection>();
    const int handle = r.connection->socket.Handle();
    if (handle < 0) {
        Log::Error("SocketForLua: no socket could be made");
        r.connection.reset();
        SetState(ESocketState::CLOSED);
        return -1;
    }
    Connection* c = r.connection.get();
    // The thread gets a raw pointer. That holds because CloseConnection joins the thread before it
    // frees the connection.
    c->thread = std::thread(Receive, c, ip, port);
    return handle;
}

int SocketForLua::GetState() { return State().state; }

int SocketForLua::GetMsg(std::vector<uint8_t>& out) {
    return State().queue.GetMsg([&out](const uint8_t* bytes, int length) {
        if (out.size() < static_cast<size_t>(length)) out.resize(static_cast<size_t>(length));
        std::copy(bytes, bytes + length, out.begin());
    });
}

bool SocketForLua::Send(const uint8_t* bytes, int len) {
    if (len < 0 || len > MessageQueue::MSG_LENGTH) {
        Log::Error("SocketForLua Send refused: length " + std::to_string(len) + " is outside 0.." +
                   std::to_string(MessageQueue::MSG_LENGTH));
        return false;
    }
    Runtime& r = State();
    // After the receiver closes, the connection object stays until the main thread frees it, so
    // the pointer alone does not show that the link is open.
    if (!r.connection || GetState() != static_cast<int>(ESocketState::OPEN)) {
        Log::Error("Send: the socket is not open");
        return false;
    }
    std::string error;
    if (!r.connection->socket.SendAll(bytes, static_cast<size_t>(len), &error)) {
        Log::Error("Send: " + error);
        SocketClose();
        return false;
    }
    return true;
}

void SocketForLua::SocketClose() {
    engine::Debug::Log("<color=red>SocketClose</color>");
    // Joining first makes CLOSED final: a receiver that has just connected could otherwise still
    // set OPEN after it.
    State().CloseConnection();
    SetState(ESocketState::CLOSED);
}

MessageQueue& SocketForLua::Queue() { return State().queue; }

void SocketForLua::InstallBinding(LuaEnv& env) {
    lua_State* L = env.State();
    static const luaL_Reg functions[] = {{"Connect", ScriptConnect},   {"GetState", ScriptGetState},
                                         {"GetMsg", ScriptGetMsg},     {"Send", ScriptSend},
                                         {"SocketClose", ScriptSocketClose}, {nullptr, nullptr}};
    luaL_newlib(L, functions);
    lua_setglobal(L, "SocketForLua");
}

}  // namespace lexora
