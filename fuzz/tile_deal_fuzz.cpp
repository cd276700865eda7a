// Fuzzes the deal generator's script entry with the arguments a script may hand it. The input is text:
// sections split by '|' give the positions, the curve, the seed, M and the cards of a re-deal; items
// split by ' ', their values by ','. A value is a Lua number when it reads as one, nil for "n", else a
// string; an item "-" is a number where a table is due. The target calls new, then OnRandom, OnRefresh
// and GetSeed in protected mode: every bad argument must end as a script error, and a deal must hold
// one value per position (1 to M when M > 0).
#include <lua.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/FuzzEngine.h"
#include "engine/Debug.h"
#include "framework/script/LuaEnv.h"
#include "tile/deal/StrictGenerateNewForLua.h"

namespace {

using lexora::fuzz::Check;

std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == by) {
            if (by != ' ' || i > start) out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

void PushValue(lua_State* L, std::string_view v) {
    if (v == "n") {
        lua_pushnil(L);
        return;
    }
    const std::string s(v);
    if (lua_stringtonumber(L, s.c_str()) == 0) lua_pushlstring(L, s.data(), s.size());
}

// A list of items; each item a list of values (or a bare number for "-").
void PushList(lua_State* L, std::string_view section, bool nested) {
    if (section == "nil") {
        lua_pushnil(L);
        return;
    }
    const std::vector<std::string_view> items = Split(section, ' ');
    lua_createtable(L, static_cast<int>(items.size()), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!nested || items[i] == "-") {
            if (items[i] == "-") {
                lua_pushinteger(L, 1);
            } else {
                PushValue(L, items[i]);
            }
        } else {
            const std::vector<std::string_view> values = Split(items[i], ',');
            lua_createtable(L, static_cast<int>(values.size()), 0);
            for (size_t k = 0; k < values.size(); ++k) {
                PushValue(L, values[k]);
                lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
            }
        }
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
}

// Calls obj:method(args...) in protected mode; true with the result on the stack, or false (nothing).
bool CallMethod(lua_State* L, int object, const char* method, int pushed) {
    lua_getfield(L, object, method);
    lua_insert(L, -1 - pushed);
    lua_pushvalue(L, object);
    lua_insert(L, -1 - pushed);
    if (lua_pcall(L, pushed + 1, 1, 0) != LUA_OK) {
        Check(lua_type(L, -1) == LUA_TSTRING, "a script error carries its message");
        lua_pop(L, 1);
        return false;
    }
    return true;
}

void CheckDeal(lua_State* L, lua_Integer positions, lua_Integer m) {
    Check(lua_type(L, -1) == LUA_TTABLE, "a deal is a table");
    Check(static_cast<lua_Integer>(lua_rawlen(L, -1)) == positions, "a deal holds one value per position");
    for (lua_Integer i = 1; i <= positions; ++i) {
        lua_rawgeti(L, -1, i);
        Check(lua_isinteger(L, -1), "a dealt value is a whole number");
        const lua_Integer v = lua_tointeger(L, -1);
        Check(v >= 1, "dealt values start at 1");
        if (m > 0) Check(v <= m, "coloured values run to M");
        lua_pop(L, 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    static lexora::LuaEnv* env = [] {
        auto* e = new lexora::LuaEnv();
        lexora::deal::StrictGenerateNewForLua::InstallBinding(*e);
        return e;
    }();
    lua_State* L = env->State();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> sections = Split(text, '|');
    while (sections.size() < 5) sections.push_back("nil");
    const int base = lua_gettop(L);

    lua_getglobal(L, "StrictGenerateNewForLua");
    lua_getfield(L, -1, "new");
    PushList(L, sections[0], true);
    const lua_Integer positions = lua_istable(L, -1) ? static_cast<lua_Integer>(lua_rawlen(L, -1)) : 0;
    PushList(L, sections[1], true);
    PushValue(L, sections[2]);
    PushValue(L, sections[3]);
    const lua_Integer m = lua_isinteger(L, -1) ? lua_tointeger(L, -1) : 0;
    if (lua_pcall(L, 4, 1, 0) != LUA_OK) {
        Check(lua_type(L, -1) == LUA_TSTRING, "a refused construction is a script error");
        lua_settop(L, base);
        return 0;
    }
    const int object = lua_gettop(L);
    Check(lua_type(L, object) == LUA_TUSERDATA, "new gives an object");
    if (CallMethod(L, object, "OnRandom", 0)) {
        CheckDeal(L, positions, m);
        lua_pop(L, 1);
    }
    if (sections[4] == "nil") {
        if (CallMethod(L, object, "OnRandom", 0)) {
            CheckDeal(L, positions, m);
            if (CallMethod(L, object, "OnRefresh", 1)) lua_pop(L, 1);
        }
    } else {
        PushList(L, sections[4], false);
        if (CallMethod(L, object, "OnRefresh", 1)) lua_pop(L, 1);
    }
    if (CallMethod(L, object, "GetSeed", 0)) {
        Check(lua_isinteger(L, -1), "the seed is a whole number");
        lua_pop(L, 1);
    }
    lua_settop(L, base);
    lua_gc(L, LUA_GCCOLLECT);
    return 0;
}
