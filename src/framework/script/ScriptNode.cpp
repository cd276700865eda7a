/*
 * Wraps scene nodes in Lua userdata that hold an engine handle rather than a bare pointer. Push
 * creates the userdata and its shared metatable; the metamethods go back through To, which yields
 * null for a destroyed node or a foreign value, so reads give nil and calls do nothing.
 */
#include "framework/script/ScriptNode.h"

#include <lua.hpp>

#include <cstring>
#include <new>

#include "engine/GameObject.h"

namespace lexora {

namespace {

constexpr const char* kNodeMeta = "lexora.Node";
using NodeHandle = engine::Handle<engine::GameObject>;

// luaL_testudata returns null for another type instead of raising an error, which lets callers
// treat it like a missing node.
NodeHandle* ToHandle(lua_State* L, int index) { return static_cast<NodeHandle*>(luaL_testudata(L, index, kNodeMeta)); }

int NodeGc(lua_State* L) {
    // Lua frees the memory but knows nothing of the C++ object built in it, so its destructor has
    // to be called here.
    if (NodeHandle* h = ToHandle(L, 1)) h->~NodeHandle();
    return 0;
}

int NodeSetActive(lua_State* L) {
    engine::GameObject* node = ScriptNode::To(L, 1);
    // Without an argument this reads false and hides the node.
    const bool active = lua_toboolean(L, 2);
    if (node) node->SetActive(active);
    return 0;
}

int NodeIndex(lua_State* L) {
    engine::GameObject* node = ScriptNode::To(L, 1);
    const char* key = lua_tostring(L, 2);
    if (!node || !key) {
        lua_pushnil(L);
    } else if (std::strcmp(key, "name") == 0) {
        lua_pushstring(L, node->Name().c_str());
    } else if (std::strcmp(key, "activeSelf") == 0) {
        lua_pushboolean(L, node->ActiveSelf());
    } else if (std::strcmp(key, "SetActive") == 0) {
        lua_pushcfunction(L, NodeSetActive);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int NodeEq(lua_State* L) {
    engine::GameObject* a = ScriptNode::To(L, 1);
    // Each Push makes a new userdata, so two handles to one node are equal only through this
    // comparison. Two different handles whose nodes are gone compare unequal.
    lua_pushboolean(L, a && a == ScriptNode::To(L, 2));
    return 1;
}

}  // namespace

void ScriptNode::Push(lua_State* L, engine::GameObject* node) {
    if (!node) {
        lua_pushnil(L);
        return;
    }
    void* memory = lua_newuserdatauv(L, sizeof(NodeHandle), 0);
    new (memory) NodeHandle(node);
    // The metatable is filled just the first time in a Lua state; either way it is left on the
    // stack for lua_setmetatable.
    if (luaL_newmetatable(L, kNodeMeta)) {
        lua_pushcfunction(L, NodeGc);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, NodeIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, NodeEq);
        lua_setfield(L, -2, "__eq");
    }
    lua_setmetatable(L, -2);
}

engine::GameObject* ScriptNode::To(lua_State* L, int index) {
    NodeHandle* h = ToHandle(L, index);
    return h ? h->Get() : nullptr;
}

}  // namespace lexora
