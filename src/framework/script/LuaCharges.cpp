#include "framework/script/LuaCharges.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "framework/script/LuaEnv.h"

namespace lexora::lua_charges {

namespace {

// Everything here stays trivially destructible: a refused call leaves these frames through Lua's
// non-local exit.

constexpr long long kFormatCost = 32;          // a number or value formatted to text
constexpr long long kMeterBatch = 1 << 16;     // units gathered before a scan charges them
constexpr const char* kTooLong = "resulting string too large (strings are limited to 16 MiB)";

long long Clipped(long long n) { return n > 0 ? n : 0; }
long long Sum(long long a, long long b) { return a > LLONG_MAX - b ? LLONG_MAX : a + b; }
long long Product(long long a, long long b) { return b != 0 && a > LLONG_MAX / b ? LLONG_MAX : a * b; }

long long StringLength(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? static_cast<long long>(lua_rawlen(L, index)) : 0;
}

// The elements from i to j (arguments at the two indices, with their defaults) a call goes through.
long long Span(lua_State* L, int first, lua_Integer firstDefault, int last, lua_Integer lastDefault) {
    const lua_Integer i = lua_isinteger(L, first) ? lua_tointeger(L, first) : firstDefault;
    const lua_Integer j = lua_isinteger(L, last) ? lua_tointeger(L, last) : lastDefault;
    if (j < i) return 0;
    const lua_Unsigned n = static_cast<lua_Unsigned>(j) - static_cast<lua_Unsigned>(i);
    return n >= static_cast<lua_Unsigned>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(n) + 1;
}

// The length the table functions see (a __len metamethod counts); 0 for what is no table.
long long Length(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TTABLE ? static_cast<long long>(luaL_len(L, index)) : 0;
}

// The bytes from position i to j of the string at index 1 (1-based, negative from the end, clipped to
// the string), as the string and utf8 functions read their ranges.
long long ByteSpan(lua_State* L, int first, lua_Integer firstDefault, int last, lua_Integer lastDefault, bool lastFollowsFirst) {
    if (lua_type(L, 1) != LUA_TSTRING) return 0;
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, 1));
    auto position = [length](lua_Integer p) { return p >= 0 ? p : (p < -length ? 0 : length + p + 1); };
    const lua_Integer i = std::max<lua_Integer>(position(lua_isinteger(L, first) ? lua_tointeger(L, first) : firstDefault), 1);
    const lua_Integer lastGiven = lua_isinteger(L, last) ? lua_tointeger(L, last) : (lastFollowsFirst ? i : lastDefault);
    const lua_Integer j = std::min(position(lastGiven), length);
    return j < i ? 0 : static_cast<long long>(j - i) + 1;
}

// Charges a scan as it goes, in batches, so a long one stops where the budget ends.
struct Meter {
    lua_State* L;
    long long pending = 0;
    void Add(long long units) {
        pending += units;
        if (pending >= kMeterBatch) Flush();
    }
    void Flush() {
        const long long units = pending;
        pending = 0;
        if (!LuaEnv::From(L)->Spend(units)) LuaEnv::RaiseSpentBudget(L);
    }
};

bool Continuation(const char* s) { return (static_cast<unsigned char>(*s) & 0xC0) == 0x80; }

// What a call will go through on top of its base charge, reckoned before it runs.
long long NoExtra(lua_State*) { return 0; }
long long ThrowCost(lua_State*) { return kCatchCost; }
long long ToStringCost(lua_State*) { return kFormatCost; }
long long ToNumberCost(lua_State* L) { return StringLength(L, 1) / 2; }
long long RawEqualCost(lua_State* L) {
    return lua_type(L, 1) == LUA_TSTRING && lua_type(L, 2) == LUA_TSTRING ? std::min(StringLength(L, 1), StringLength(L, 2)) / 16 : 0;
}
long long KeyCost(lua_State* L) { return StringLength(L, 2) / 16; }
long long PrintCost(lua_State* L) {
    long long cost = 0;
    for (int i = 1, n = lua_gettop(L); i <= n; ++i) cost = Sum(cost, kFormatCost + StringLength(L, i) / 8);
    return cost;
}

long long ByteCost(lua_State* L) { return Product(ByteSpan(L, 2, 1, 3, 0, true), 2); }
// Each byte of the text goes through a loop of its own.
long long EachByteCost(lua_State* L) { return StringLength(L, 1) / 2; }
long long FormatCost(lua_State* L) {
    long long cost = StringLength(L, 1);
    for (int i = 2, n = lua_gettop(L); i <= n; ++i) cost = Sum(cost, kFormatCost + StringLength(L, i) / 2);
    return cost;
}
// string.pack pads a field byte by byte up to the size its format names ("c2000000000"): the numbers
// in the format count as bytes to write.
long long FormatSizes(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) return 0;
    size_t length = 0;
    const char* format = lua_tolstring(L, 1, &length);
    long long sizes = 0;
    long long number = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && format[i] >= '0' && format[i] <= '9') {
            number = Sum(Product(number, 10), format[i] - '0');
        } else {
            sizes = Sum(sizes, number);
            number = 0;
        }
    }
    return sizes;
}
long long PackCost(lua_State* L) {
    long long cost = Sum(Product(StringLength(L, 1), 2), FormatSizes(L) / 2);
    for (int i = 2, n = lua_gettop(L); i <= n; ++i) cost = Sum(cost, StringLength(L, i) / 8);
    return cost;
}
long long PackSizeCost(lua_State* L) { return StringLength(L, 1); }
long long UnpackFormatCost(lua_State* L) { return Product(StringLength(L, 1), 4); }

// string.rep: one step per repetition and the bytes it writes; a result past the longest string is
// refused before anything is built.
long long RepCost(lua_State* L) {
    size_t length = 0;
    size_t separator = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Integer n = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &separator);
    if (n <= 0) return 0;
    const size_t piece = length + separator;
    if (piece < length || (piece > 0 && static_cast<lua_Unsigned>(n) - 1 > (kMaxStringBytes + separator) / piece)) {
        luaL_error(L, "%s", kTooLong);
    }
    const size_t total = static_cast<size_t>(n) * length + (static_cast<size_t>(n) - 1) * separator;
    if (total > kMaxStringBytes) luaL_error(L, "%s", kTooLong);
    return Sum(static_cast<long long>(n), static_cast<long long>(total / 8));
}

long long MoveCost(lua_State* L) { return Span(L, 2, 1, 3, 0); }
long long InsertCost(lua_State* L) {
    if (lua_gettop(L) != 3 || !lua_isinteger(L, 2)) return 0;  // an append shifts nothing
    return Clipped(Length(L, 1) - static_cast<long long>(lua_tointeger(L, 2)) + 1);
}
long long RemoveCost(lua_State* L) {
    if (lua_gettop(L) < 2 || !lua_isinteger(L, 2)) return 0;  // removing the last element shifts nothing
    return Clipped(Length(L, 1) - static_cast<long long>(lua_tointeger(L, 2)));
}
long long SortCost(lua_State* L) {
    const long long n = Length(L, 1);
    long long log = 1;
    while (log < 62 && (1LL << log) < n) ++log;
    return Product(n, log);
}
long long UnpackCost(lua_State* L) {
    if (lua_isinteger(L, 3)) return Span(L, 2, 1, 3, 0);
    return Span(L, 2, 1, 3, Length(L, 1));
}
long long ConcatCost(lua_State* L) {
    const long long elements = lua_isinteger(L, 4) ? Span(L, 3, 1, 4, 0) : Span(L, 3, 1, 4, Length(L, 1));
    return Product(elements, 4);
}

long long Utf8CharCost(lua_State* L) { return Product(lua_gettop(L), 4); }
long long Utf8CodepointCost(lua_State* L) { return ByteSpan(L, 2, 1, 3, 0, true); }
long long Utf8LenCost(lua_State* L) { return ByteSpan(L, 2, 1, 3, -1, false) / 2; }

// utf8.offset walks from its start over characters, continuation bytes and all: the walk is retraced
// here and charged a unit a byte as it goes (nothing is charged for arguments the function refuses).
long long Utf8OffsetCost(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING || !lua_isinteger(L, 2)) return 0;
    size_t size = 0;
    const char* s = lua_tolstring(L, 1, &size);
    const auto length = static_cast<lua_Integer>(size);
    lua_Integer n = lua_tointeger(L, 2);
    lua_Integer at = n >= 0 ? 1 : length + 1;
    if (lua_isinteger(L, 3)) {
        at = lua_tointeger(L, 3);
        if (at < 0) at = at < -length ? 0 : length + at + 1;
    } else if (!lua_isnoneornil(L, 3)) {
        return 0;
    }
    if (at < 1 || at - 1 > length) return 0;
    --at;
    Meter meter{L};
    if (n == 0) {
        while (at > 0 && Continuation(s + at)) {
            --at;
            meter.Add(1);
        }
    } else if (!Continuation(s + at)) {
        if (n < 0) {
            for (; n < 0 && at > 0; ++n) {
                do {
                    --at;
                    meter.Add(1);
                } while (at > 0 && Continuation(s + at));
            }
        } else {
            for (--n; n > 0 && at < length; --n) {
                do {
                    ++at;
                    meter.Add(1);
                } while (Continuation(s + at));  // the string's terminating zero ends the run
            }
        }
    }
    meter.Flush();
    return 0;
}

// The iterator utf8.codes gives (the upvalue) skips the continuation bytes after the position it is
// handed, which a script may point into a run of any length: the run is charged before it is skipped.
int ChargedCodesStep(lua_State* L) {
    const lua_CFunction step = lua_tocfunction(L, lua_upvalueindex(1));
    if (!LuaEnv::From(L)->Spend(kCallCost)) return LuaEnv::RaiseSpentBudget(L);
    if (lua_type(L, 1) == LUA_TSTRING && lua_isinteger(L, 2)) {
        size_t length = 0;
        const char* s = lua_tolstring(L, 1, &length);
        const lua_Integer control = lua_tointeger(L, 2);
        if (control >= 0 && static_cast<lua_Unsigned>(control) < length) {
            Meter meter{L};
            for (auto at = static_cast<size_t>(control); at < length && Continuation(s + at); ++at) meter.Add(1);
            meter.Flush();
        }
    }
    return step(L);
}

// coroutine.create and coroutine.wrap: the new coroutine gets its own interval between two budget
// checks (a new thread would copy its maker's). wrap's function holds its coroutine as its upvalue.
int ChargedCreate(lua_State* L) {
    const lua_CFunction original = lua_tocfunction(L, lua_upvalueindex(1));
    if (!LuaEnv::From(L)->Spend(kCallCost + lua_gettop(L))) return LuaEnv::RaiseSpentBudget(L);
    const int results = original(L);
    if (lua_isthread(L, -1)) {
        LuaEnv::From(L)->HookThread(lua_tothread(L, -1));
    } else if (lua_iscfunction(L, -1) && lua_getupvalue(L, -1, 1) != nullptr) {
        if (lua_isthread(L, -1)) LuaEnv::From(L)->HookThread(lua_tothread(L, -1));
        lua_pop(L, 1);
    }
    return results;
}

// The library function (the upvalue, a C function without upvalues of its own) after its charge; it
// runs in this call's frame, so its results and errors are the library's own.
template <long long (*Extra)(lua_State*)>
int Charged(lua_State* L) {
    const lua_CFunction original = lua_tocfunction(L, lua_upvalueindex(1));
    if (!LuaEnv::From(L)->Spend(Sum(kCallCost + lua_gettop(L), Extra(L)))) return LuaEnv::RaiseSpentBudget(L);
    return original(L);
}

// utf8.codes, whose iterator is handed out behind ChargedCodesStep.
int ChargedCodes(lua_State* L) {
    const lua_CFunction original = lua_tocfunction(L, lua_upvalueindex(1));
    if (!LuaEnv::From(L)->Spend(kCallCost + lua_gettop(L))) return LuaEnv::RaiseSpentBudget(L);
    const int results = original(L);
    const int iterator = lua_gettop(L) - results + 1;
    if (results > 0 && lua_iscfunction(L, iterator)) {
        lua_pushvalue(L, iterator);
        lua_pushcclosure(L, ChargedCodesStep, 1);
        lua_replace(L, iterator);
    }
    return results;
}

struct Priced {
    const char* name;
    lua_CFunction charged;
};

// The functions whose work goes beyond their base charge; every other plain C function of the
// libraries gets Charged<NoExtra>.
const std::vector<Priced>& BasePrices() {
    static const std::vector<Priced> prices = {
        {"error", Charged<ThrowCost>},     {"tostring", Charged<ToStringCost>}, {"tonumber", Charged<ToNumberCost>},
        {"rawequal", Charged<RawEqualCost>}, {"rawget", Charged<KeyCost>},      {"rawset", Charged<KeyCost>},
        {"print", Charged<PrintCost>},
    };
    return prices;
}
const std::vector<Priced>& StringPrices() {
    static const std::vector<Priced> prices = {
        {"byte", Charged<ByteCost>},          {"format", Charged<FormatCost>},       {"lower", Charged<EachByteCost>},
        {"upper", Charged<EachByteCost>},     {"reverse", Charged<EachByteCost>},    {"rep", Charged<RepCost>},
        {"pack", Charged<PackCost>},          {"packsize", Charged<PackSizeCost>},   {"unpack", Charged<UnpackFormatCost>},
    };
    return prices;
}
const std::vector<Priced>& TablePrices() {
    static const std::vector<Priced> prices = {
        {"move", Charged<MoveCost>}, {"insert", Charged<InsertCost>}, {"remove", Charged<RemoveCost>},
        {"sort", Charged<SortCost>}, {"unpack", Charged<UnpackCost>}, {"concat", Charged<ConcatCost>},
    };
    return prices;
}
const std::vector<Priced>& Utf8Prices() {
    static const std::vector<Priced> prices = {
        {"char", Charged<Utf8CharCost>}, {"codepoint", Charged<Utf8CodepointCost>}, {"len", Charged<Utf8LenCost>},
        {"offset", Charged<Utf8OffsetCost>}, {"codes", ChargedCodes},
    };
    return prices;
}
// A yield leaves the coroutine the way an error leaves a protected call.
const std::vector<Priced>& CoroutinePrices() {
    static const std::vector<Priced> prices = {{"yield", Charged<ThrowCost>}, {"create", ChargedCreate}, {"wrap", ChargedCreate}};
    return prices;
}

// Wraps every plain C function of the table on top of the stack (a C closure is one the host already
// wraps, or the package library's require, and stays as it is).
void WrapTable(lua_State* L, const std::vector<Priced>& prices) {
    const int table = lua_gettop(L);
    std::vector<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1)) {
            if (lua_getupvalue(L, -1, 1) == nullptr) {
                names.emplace_back(lua_tostring(L, -2));
            } else {
                lua_pop(L, 1);  // the upvalue
            }
        }
        lua_pop(L, 1);
    }
    for (const std::string& name : names) {
        lua_CFunction charged = Charged<NoExtra>;
        for (const Priced& p : prices) {
            if (name == p.name) charged = p.charged;
        }
        lua_getfield(L, table, name.c_str());
        lua_pushcclosure(L, charged, 1);
        lua_setfield(L, table, name.c_str());
    }
}

}  // namespace

void Install(lua_State* L) {
    lua_pushglobaltable(L);
    WrapTable(L, BasePrices());
    lua_pop(L, 1);
    const std::pair<const char*, const std::vector<Priced>*> libraries[] = {
        {LUA_STRLIBNAME, &StringPrices()},
        {LUA_TABLIBNAME, &TablePrices()},
        {LUA_UTF8LIBNAME, &Utf8Prices()},
        {LUA_COLIBNAME, &CoroutinePrices()},
    };
    for (const auto& [name, prices] : libraries) {
        lua_getglobal(L, name);
        WrapTable(L, *prices);
        lua_pop(L, 1);
    }
}

}  // namespace lexora::lua_charges
