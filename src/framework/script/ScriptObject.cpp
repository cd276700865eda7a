/*
 * Links native objects to Lua through a small shared cell that holds the object's address. The
 * object and its userdata share the cell, and the destructor clears it, so later lookups through
 * To find null. Push keeps one userdata per object, and the metamethods forward reads and writes
 * to PushMember and SetMember. Methods carry their handle as an upvalue, from which Self and
 * FirstArg work out the call.
 */
#include "framework/script/ScriptObject.h"

#include <lua.hpp>

#include <new>

namespace lexora {

namespace {

constexpr const char* kHandleMeta = "lexora.ScriptObject";
constexpr const char* kHandleCache = "lexora.ScriptObjects";

using Handle = std::shared_ptr<ScriptObject*>;

Handle* ToHandle(lua_State* L, int index) { return static_cast<Handle*>(luaL_testudata(L, index, kHandleMeta)); }

int HandleGc(lua_State* L) {
    // Gives up the userdata's share of the cell; Lua would release the memory without running this
    // destructor.
    if (Handle* h = ToHandle(L, 1)) h->~Handle();
    return 0;
}

int HandleIndex(lua_State* L) {
    ScriptObject* object = ScriptObject::To(L, 1);
    size_t len = 0;
    const char* key = lua_tolstring(L, 2, &len);
    if (!object || !key || !object->PushMember(L, std::string_view(key, len))) lua_pushnil(L);
    return 1;
}

int HandleNewIndex(lua_State* L) {
    ScriptObject* object = ScriptObject::To(L, 1);
    size_t len = 0;
    const char* key = lua_tolstring(L, 2, &len);
    if (object && key && object->SetMember(L, std::string_view(key, len), 3)) return 0;
    // Unlike a read, a failed write raises an error. That jump may skip C++ destructors, so this
    // function keeps just plain pointers and a length as locals.
    return luaL_error(L, "cannot set field '%s' of %s", key ? key : "?", object ? object->ScriptTypeName() : "a destroyed object");
}

int HandleToString(lua_State* L) {
    ScriptObject* object = ScriptObject::To(L, 1);
    lua_pushstring(L, object ? object->ScriptTypeName() : "destroyed object");
    return 1;
}

}  // namespace

ScriptObject::ScriptObject() : handle_(std::make_shared<ScriptObject*>(this)) {}

// The cell can outlive the object while a userdata still shares it, so it is cleared rather than
// left with a stale address.
ScriptObject::~ScriptObject() { *handle_ = nullptr; }

void ScriptObject::Push(lua_State* L, ScriptObject* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    // Handles are cached per object in a weak table, so one object keeps one identity in scripts.
    if (lua_getfield(L, LUA_REGISTRYINDEX, kHandleCache) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_newtable(L);
        // Weak values let an unused handle be collected although the cache lists it.
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kHandleCache);
    }
    lua_rawgetp(L, -1, object);
    // A new object may get the address of a destroyed one whose handle is still cached. Comparing
    // the cells, not just the address, keeps the old handle from being returned for it.
    if (Handle* cached = ToHandle(L, -1); cached && *cached == object->handle_) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    void* memory = lua_newuserdatauv(L, sizeof(Handle), 0);
    new (memory) Handle(object->handle_);
    if (luaL_newmetatable(L, kHandleMeta)) {
        lua_pushcfunction(L, HandleGc);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, HandleIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, HandleNewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pushcfunction(L, HandleToString);
        lua_setfield(L, -2, "__tostring");
    }
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    // The stack holds the cache, the handle and its copy, so the cache is at -3. The store pops
    // the copy, and removing the cache leaves the handle as the result.
    lua_rawsetp(L, -3, object);
    lua_remove(L, -2);
}

ScriptObject* ScriptObject::To(lua_State* L, int index) {
    Handle* h = ToHandle(L, index);
    // The first dereference reaches the cell and the second the object's address, which is null
    // after destruction.
    return h ? **h : nullptr;
}

void ScriptObject::PushMethod(lua_State* L, lua_CFunction method) {
    lua_pushvalue(L, 1);
    lua_pushcclosure(L, method, 1);
}

ScriptObject* ScriptObject::Self(lua_State* L) { return To(L, lua_upvalueindex(1)); }

// With obj:Method(x) the handle itself is argument 1, so x is at 2; with obj.Method(x) it is at 1.
// The raw comparison works because Push keeps one userdata per object.
int ScriptObject::FirstArg(lua_State* L) { return lua_rawequal(L, 1, lua_upvalueindex(1)) ? 2 : 1; }

}  // namespace lexora
