/*
 * Carries calls between Lua scripts and the deal generator. The readers turn raw Lua tables into
 * positions, a curve or a card list, a heap object holds one generator, and each deal goes back as
 * a new Lua list. Failures travel as C++ exceptions up to ScriptObject::Guarded, which encloses
 * the constructor and the methods. The userdata holds just a pointer to the heap object, which the
 * __gc handler deletes. InstallBinding has to run on a Lua state before its scripts can use the
 * global.
 */
#include "tile/deal/StrictGenerateNewForLua.h"

#include <lua.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/ScriptObject.h"

namespace lexora::deal {

// Checks come before the generator is built, so a refused layout or M leaves nothing behind. Only
// the upper bound of M is tested; 0 and negative values pass and mean no colouring.
StrictGenerateNewForLua::StrictGenerateNewForLua(std::vector<DealPosition> inV3, const std::optional<engine::AnimationCurve>& curve, int seed,
                                                 int M) {
    engine::Debug::Log("seed" + std::to_string(seed));
    engine::Debug::Log("M" + std::to_string(M));
    const std::string why = StrictGenerateNew::Validate(inV3);
    if (!why.empty()) throw std::invalid_argument("StrictGenerateNewForLua: " + why);
    if (M > kMaxFaces) throw std::invalid_argument("StrictGenerateNewForLua: M is " + std::to_string(M) + ", more than " + std::to_string(kMaxFaces));
    // An empty optional becomes a null curve, which puts every triple at the top row. inV3 is
    // moved from here, so nothing below may read it.
    strictGenerateNew = std::make_unique<StrictGenerateNew>(std::move(inV3), curve ? &*curve : nullptr);
    strictGenerateNew->SetSeed(seed);
    strictGenerateNew->SetM14(M);
}

std::vector<int> StrictGenerateNewForLua::OnRandom() {
    DealResult r = strictGenerateNew->OnRandom();
    if (!r.ok) throw std::runtime_error("StrictGenerateNewForLua:OnRandom: " + r.error);
    // The move is needed to avoid a copy, because returning a member of a local is not an implicit
    // move.
    return std::move(r.cards);
}

// Takes one face per position. Nothing is seeded, so the deal goes on from wherever the random
// source stands.
std::vector<int> StrictGenerateNewForLua::OnRefresh(const std::vector<int>& cards) {
    DealResult r = strictGenerateNew->OnRefresh(cards);
    if (!r.ok) throw std::runtime_error("StrictGenerateNewForLua:OnRefresh: " + r.error);
    return std::move(r.cards);
}

// --- Script binding ---

namespace {

// Registry key of the metatable. Creation, lookup and installation must use this same string, or
// luaL_testudata finds no match.
constexpr const char* kHandleMeta = "StrictGenerateNewForLua.object";

// The reads below use raw access only, so no script code (metamethods) runs and nothing raises a
// script error while native objects are alive; bad values throw and the guard raises the error.

int IntAt(lua_State* L, int index, const std::string& what) {
    // The type test also refuses numeric strings such as "12", which lua_tointegerx would convert.
    if (lua_type(L, index) != LUA_TNUMBER) throw std::invalid_argument(what + " is not a number");
    int isInt = 0;
    // A float with a whole value is accepted: 3.0 gives 3, while 3.5 leaves isInt at 0.
    const lua_Integer v = lua_tointegerx(L, index, &isInt);
    if (!isInt) throw std::invalid_argument(what + " is not a whole number");
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw std::invalid_argument(what + " is out of range");
    return static_cast<int>(v);
}

float FloatAt(lua_State* L, int index, const std::string& what) {
    if (lua_type(L, index) != LUA_TNUMBER) throw std::invalid_argument(what + " is not a number");
    const double v = lua_tonumber(L, index);
    // The isfinite test is needed for NaN, since NaN > 1e6 is false and would slip past the size
    // test.
    if (!std::isfinite(v) || std::fabs(v) > 1e6) throw std::invalid_argument(what + " is not a finite number of sane size");
    return static_cast<float>(v);
}

// The list length of the table at the index (raw), refused above the limit.
size_t ListLength(lua_State* L, int index, size_t limit, const std::string& what) {
    if (lua_type(L, index) != LUA_TTABLE) throw std::invalid_argument(what + " is not a table");
    // In a table with holes this may be any border, so a nil inside the list can end it early.
    const size_t n = lua_rawlen(L, index);
    if (n > limit) throw std::invalid_argument(what + " has " + std::to_string(n) + " entries, more than " + std::to_string(limit));
    return n;
}

// Pushes t[i], or t[name] when t[i] is nil.
void PushEntry(lua_State* L, int table, int i, const char* name) {
    // Leaves exactly one value on the stack on each path, nil when both forms are missing. The
    // table index must be absolute, because pushing the name would shift a relative one.
    lua_rawgeti(L, table, i);
    if (!lua_isnil(L, -1) || !name) return;
    lua_pop(L, 1);
    lua_pushstring(L, name);
    lua_rawget(L, table);
}

std::vector<DealPosition> ReadPositions(lua_State* L, int index) {
    // Made absolute because the entries pushed below would shift a negative index.
    index = lua_absindex(L, index);
    const size_t n = ListLength(L, index, StrictGenerateNew::kMaxTiles, "the position list");
    std::vector<DealPosition> out;
    out.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
        const std::string what = "position " + std::to_string(i);
        lua_rawgeti(L, index, static_cast<lua_Integer>(i));
        if (lua_type(L, -1) != LUA_TTABLE) {
            lua_pop(L, 1);
            throw std::invalid_argument(what + " is not a table {cell, layer, z}");
        }
        const int pos = lua_gettop(L);
        int values[3] = {0, 0, 0};
        const char* names[3] = {"x", "y", "z"};
        for (int k = 0; k < 3; ++k) {
            PushEntry(L, pos, k + 1, names[k]);
            try {
                // A field missing in both forms arrives as nil and is refused, so z has no
                // default.
                values[k] = IntAt(L, -1, what + " " + names[k]);
            } catch (...) {
                // Drops the value and its entry together, so the stack is as high as before this
                // entry.
                lua_settop(L, pos - 1);
                throw;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        out.push_back({values[0], values[1], values[2]});
    }
    return out;
}

// No curve and an empty table differ: nil gives nullopt, while an empty table goes on to FromJson
// as an empty array.
std::optional<engine::AnimationCurve> ReadCurve(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return std::nullopt;
    index = lua_absindex(L, index);
    const size_t n = ListLength(L, index, StrictGenerateNewForLua::kMaxCurveKeys, "the curve");
    // Keys are collected as arrays of two or four numbers, such as [[0, 0], [1, 0.5, 0, 0]], which
    // FromJson turns into the curve.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    const char* names[4] = {"time", "value", "inTangent", "outTangent"};
    for (size_t i = 1; i <= n; ++i) {
        const std::string what = "curve key " + std::to_string(i);
        lua_rawgeti(L, index, static_cast<lua_Integer>(i));
        if (lua_type(L, -1) != LUA_TTABLE) {
            lua_pop(L, 1);
            throw std::invalid_argument(what + " is not a table {time, value[, inTangent, outTangent]}");
        }
        const int key = lua_gettop(L);
        nlohmann::ordered_json k = nlohmann::ordered_json::array();
        for (int f = 0; f < 4; ++f) {
            PushEntry(L, key, f + 1, names[f]);
            if (lua_isnil(L, -1)) {
                // Drops the nil so that the key's table is on top again. Each way out of this
                // branch then pops one value.
                lua_settop(L, key);
                if (f < 2) {
                    lua_pop(L, 1);
                    throw std::invalid_argument(what + " has no " + names[f]);
                }
                if (f == 3) {
                    lua_pop(L, 1);
                    throw std::invalid_argument(what + " has an inTangent without an outTangent");
                }
                break;
            }
            try {
                k.push_back(FloatAt(L, -1, what + " " + names[f]));
            } catch (...) {
                lua_settop(L, key - 1);
                throw;
            }
            lua_pop(L, 1);
        }
        // Pops the key's table, both after four fields and after the early break for a key without
        // tangents.
        lua_pop(L, 1);
        keys.push_back(std::move(k));
    }
    engine::AnimationCurve curve;
    std::string error;
    if (!engine::AnimationCurve::FromJson(keys, &curve, &error)) throw std::invalid_argument("the curve: " + error);
    return curve;
}

// The count is bounded here but not compared with the layout.
std::vector<int> ReadCards(lua_State* L, int index) {
    index = lua_absindex(L, index);
    const size_t n = ListLength(L, index, StrictGenerateNew::kMaxTiles, "the card list");
    std::vector<int> out;
    out.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
        lua_rawgeti(L, index, static_cast<lua_Integer>(i));
        try {
            out.push_back(IntAt(L, -1, "card " + std::to_string(i)));
        } catch (...) {
            lua_pop(L, 1);
            throw;
        }
        lua_pop(L, 1);
    }
    return out;
}

// Leaves one new table on the stack, with values[0] at index 1, as Lua lists start at 1.
void PushList(lua_State* L, const std::vector<int>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        lua_pushinteger(L, values[i]);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
}

StrictGenerateNewForLua* SelfAt(lua_State* L) {
    // luaL_testudata returns null on a mismatch, whereas luaL_checkudata would raise a script
    // error from within C++ code. An emptied slot, as ScriptCollect leaves it, is refused too.
    auto** slot = static_cast<StrictGenerateNewForLua**>(luaL_testudata(L, 1, kHandleMeta));
    if (!slot || !*slot) throw std::invalid_argument("call it as object:Method(...) on a StrictGenerateNewForLua object");
    return *slot;
}

// new(positions, curve, seed, M).
int ScriptNew(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const int first = 1;
        std::vector<DealPosition> positions = ReadPositions(L, first);
        const std::optional<engine::AnimationCurve> curve = ReadCurve(L, first + 1);
        // A missing seed becomes -1, the clock, and a missing M becomes 0, the raw triple numbers.
        const int seed = lua_isnoneornil(L, first + 2) ? -1 : IntAt(L, first + 2, "the seed");
        const int m = lua_isnoneornil(L, first + 3) ? 0 : IntAt(L, first + 3, "M");
        auto object = std::make_unique<StrictGenerateNewForLua>(std::move(positions), curve, seed, m);
        auto** slot = static_cast<StrictGenerateNewForLua**>(lua_newuserdatauv(L, sizeof(StrictGenerateNewForLua*), 0));
        *slot = nullptr;
        // The slot is null before the metatable brings in __gc, so the collector can't meet an
        // uninitialised pointer. Ownership leaves the unique_ptr after that.
        luaL_setmetatable(L, kHandleMeta);
        *slot = object.release();
        return 1;
    });
}

// StrictGenerateNewForLua(positions, curve, seed, M): the table itself comes first.
int ScriptCall(lua_State* L) {
    // Without this the table would sit at index 1, where ScriptNew expects the positions.
    lua_remove(L, 1);
    return ScriptNew(L);
}

int ScriptOnRandom(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const std::vector<int> cards = SelfAt(L)->OnRandom();
        PushList(L, cards);
        return 1;
    });
}

int ScriptOnRefresh(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        // Checked before the cards, so object.OnRefresh(cards), with a dot, gets the hint about
        // calling with a colon.
        StrictGenerateNewForLua* self = SelfAt(L);
        const std::vector<int> cards = self->OnRefresh(ReadCards(L, 2));
        PushList(L, cards);
        return 1;
    });
}

int ScriptGetSeed(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        // With seed -1 this reads the clock anew, so the number can differ from the one an earlier
        // deal used.
        lua_pushinteger(L, SelfAt(L)->GetSeed());
        return 1;
    });
}

// Emptying the slot after the delete makes a second call do nothing.
int ScriptCollect(lua_State* L) {
    auto** slot = static_cast<StrictGenerateNewForLua**>(luaL_testudata(L, 1, kHandleMeta));
    if (slot && *slot) {
        delete *slot;
        *slot = nullptr;
    }
    return 0;
}

int ScriptToString(lua_State* L) {
    lua_pushliteral(L, "StrictGenerateNewForLua");
    return 1;
}

}  // namespace

void StrictGenerateNewForLua::InstallBinding(LuaEnv& env) {
    lua_State* L = env.State();
    // Pushes the metatable whether it is new or already registered, so the pop after the block
    // fits both cases and a second install keeps the existing one.
    if (luaL_newmetatable(L, kHandleMeta)) {
        static const luaL_Reg methods[] = {{"OnRandom", ScriptOnRandom}, {"OnRefresh", ScriptOnRefresh}, {"GetSeed", ScriptGetSeed}, {nullptr, nullptr}};
        luaL_newlib(L, methods);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, ScriptCollect);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, ScriptToString);
        lua_setfield(L, -2, "__tostring");
        // getmetatable(object) returns this string instead of the table, so scripts can't reach
        // __gc that way.
        lua_pushliteral(L, "StrictGenerateNewForLua");
        lua_setfield(L, -2, "__metatable");
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushcfunction(L, ScriptNew);
    lua_setfield(L, -2, "new");
    // This second table becomes the metatable of the global one, and its __call lets scripts
    // create objects without writing new.
    lua_newtable(L);
    lua_pushcfunction(L, ScriptCall);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "StrictGenerateNewForLua");
}

}  // namespace lexora::deal
