#include "framework/script/LuaEnv.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "framework/script/LuaPatterns.h"

namespace lexora {

namespace {

constexpr int kHookInterval = 1000;  // instructions between two budget checks
constexpr const char* kBudgetMessage = "script instruction budget exceeded";
constexpr int kBytesPerInstruction = 64;  // allocation charged to the budget

int RaiseSpentBudget(lua_State* L) { return LuaEnv::RaiseSpentBudget(L); }

// load() for text chunks only: the mode argument is always "t", so a precompiled (binary) chunk,
// which can break the interpreter's memory safety, is refused.
int TextOnlyLoad(lua_State* L) {
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    if (n >= 2) {
        lua_pushvalue(L, 2);
    } else {
        lua_pushnil(L);
    }
    lua_pushliteral(L, "t");
    int args = 3;
    if (n >= 4) {
        lua_pushvalue(L, 4);
        ++args;
    }
    lua_call(L, args, LUA_MULTRET);
    // load catches errors of its reader function.
    if (LuaEnv::From(L)->BudgetSpent()) return RaiseSpentBudget(L);
    return lua_gettop(L) - n;
}

int MessageHandler(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (!message) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) return 1;
        message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, message, 1);
    return 1;
}

// The continuation of CatchingCall: the catcher has returned; once the budget is spent the error goes
// on up, so a script cannot catch it and keep running.
int AfterCatch(lua_State* L, int, lua_KContext) {
    if (LuaEnv::From(L)->BudgetSpent()) return RaiseSpentBudget(L);
    return lua_gettop(L);
}

// The library's catchers (the upvalue: pcall, xpcall, collectgarbage, which runs finalizers,
// coroutine.resume and coroutine.close) with the budget check after them.
int CatchingCall(lua_State* L) {
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_callk(L, n, LUA_MULTRET, 0, AfterCatch);
    return AfterCatch(L, LUA_OK, 0);
}

// The message handler a script gives xpcall (the upvalue), called only while the budget lasts. An
// error raised by the budget's hook reaches the handler with hooks off, so a handler that loops could
// never be stopped: once the budget is spent the message goes on unhandled.
int BudgetAwareHandler(lua_State* L) {
    if (LuaEnv::From(L)->BudgetSpent()) return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// xpcall with the script's handler behind BudgetAwareHandler, then the budget check.
int CatchingXpcall(lua_State* L) {
    if (lua_gettop(L) >= 2) {
        lua_pushvalue(L, 2);
        lua_pushcclosure(L, BudgetAwareHandler, 1);
        lua_replace(L, 2);
    }
    return CatchingCall(L);
}

// setmetatable without finalizers: a __gc metamethod runs with hooks off, where no budget can stop it.
int SetMetatableWithoutFinalizer(lua_State* L) {
    lua_pushliteral(L, "__gc");
    if (lua_istable(L, 2) && lua_rawget(L, 2) != LUA_TNIL) {
        return luaL_error(L, "__gc metamethods are not available to scripts");
    }
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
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

long long Clipped(long long n) { return n > 0 ? n : 0; }

// What a library call will go through, charged before it runs.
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
    return n > LLONG_MAX / log ? LLONG_MAX : n * log;
}
long long UnpackCost(lua_State* L) {
    if (lua_isinteger(L, 3)) return Span(L, 2, 1, 3, 0);
    return Span(L, 2, 1, 3, Length(L, 1));
}
// string.byte's positions count from the end when negative and stop at the string's ends.
long long ByteCost(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) return 0;
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, 1));
    auto position = [length](lua_Integer p) { return p >= 0 ? p : (p < -length ? 0 : length + p + 1); };
    const lua_Integer i = std::max<lua_Integer>(position(lua_isinteger(L, 2) ? lua_tointeger(L, 2) : 1), 1);
    const lua_Integer j = std::min(position(lua_isinteger(L, 3) ? lua_tointeger(L, 3) : i), length);
    return j < i ? 0 : static_cast<long long>(j - i) + 1;
}
long long CollectCost(lua_State* L) {
    const char* option = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "collect";
    if (std::strcmp(option, "collect") != 0) return 0;
    return static_cast<long long>(LuaEnv::From(L)->MemoryInUse() / kBytesPerInstruction);
}

// The library function (the upvalue) after its cost is charged.
template <long long (*Cost)(lua_State*)>
int ChargedCall(lua_State* L) {
    if (!LuaEnv::From(L)->Spend(Cost(L))) return RaiseSpentBudget(L);
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

void WrapCatcher(lua_State* L, int table, const char* name, lua_CFunction wrapper = CatchingCall) {
    table = lua_absindex(L, table);
    lua_getfield(L, table, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setfield(L, table, name);
}

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open) {
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
}

// Keeps only the listed fields of the global table `name`.
void KeepOnly(lua_State* L, const char* name, std::initializer_list<const char*> keep) {
    lua_getglobal(L, name);
    lua_newtable(L);
    for (const char* field : keep) {
        lua_getfield(L, -2, field);
        lua_setfield(L, -2, field);
    }
    lua_setglobal(L, name);
    lua_pop(L, 1);
}

}  // namespace

LuaRef LuaRef::Pop(lua_State* L, const std::shared_ptr<detail::LuaStateCell>& cell) {
    LuaRef r;
    const int type = lua_type(L, -1);
    if (type == LUA_TNIL || type == LUA_TNONE) {
        lua_pop(L, 1);
        return r;
    }
    r.holder_ = std::make_shared<Holder>();
    r.holder_->cell = cell;
    r.holder_->type = type;
    r.holder_->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return r;
}

LuaRef::Holder::~Holder() {
    if (cell && cell->L) luaL_unref(cell->L, LUA_REGISTRYINDEX, ref);
}

bool LuaRef::Valid() const { return holder_ && holder_->cell && holder_->cell->L; }
bool LuaRef::IsFunction() const { return Valid() && holder_->type == LUA_TFUNCTION; }
bool LuaRef::IsTable() const { return Valid() && holder_->type == LUA_TTABLE; }

lua_State* LuaRef::Push() const {
    if (!Valid()) return nullptr;
    lua_rawgeti(holder_->cell->L, LUA_REGISTRYINDEX, holder_->ref);
    return holder_->cell->L;
}

LuaEnv::LuaEnv() : cell_(std::make_shared<detail::LuaStateCell>()) {
    const int budget = FixedSettings::GetInt(InstructionBudgetSetting, DefaultInstructionBudget);
    const int limitMiB = FixedSettings::GetInt(MemoryLimitSetting, DefaultMemoryLimitMiB);
    instructionBudget_ = budget > 0 ? budget : DefaultInstructionBudget;
    memoryLimit_ = static_cast<size_t>(limitMiB > 0 ? limitMiB : DefaultMemoryLimitMiB) << 20;
    lua_State* L = lua_newstate(&LuaEnv::Allocate, this);
    if (!L) return;
    lua_atpanic(L, &LuaEnv::Panic);
    lua_setwarnf(L, nullptr, nullptr);
    *static_cast<LuaEnv**>(lua_getextraspace(L)) = this;
    // Threads made later copy the hook, so coroutines count against the same budget.
    lua_sethook(L, &LuaEnv::CountHook, LUA_MASKCOUNT, kHookInterval);
    OpenLibrary(L, LUA_GNAME, luaopen_base);
    OpenLibrary(L, LUA_LOADLIBNAME, luaopen_package);
    OpenLibrary(L, LUA_COLIBNAME, luaopen_coroutine);
    OpenLibrary(L, LUA_TABLIBNAME, luaopen_table);
    OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
    OpenLibrary(L, LUA_UTF8LIBNAME, luaopen_utf8);
    OpenLibrary(L, LUA_OSLIBNAME, luaopen_os);
    KeepOnly(L, LUA_OSLIBNAME, {"clock", "date", "difftime", "time"});

    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_getglobal(L, "load");
    lua_pushcclosure(L, TextOnlyLoad, 1);
    lua_setglobal(L, "load");

    // require: the host's loaders, then the preload table; no file or C searchers, no loadlib.
    lua_getglobal(L, LUA_LOADLIBNAME);
    lua_getfield(L, -1, "searchers");
    lua_rawgeti(L, -1, 1);  // the preload searcher
    lua_newtable(L);
    lua_pushcfunction(L, Searcher);
    lua_rawseti(L, -2, 1);
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -4, "searchers");
    lua_pop(L, 2);
    lua_pushnil(L);
    lua_setfield(L, -2, "loadlib");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    // searchpath probes the file system: a script could learn which files exist.
    lua_pushnil(L);
    lua_setfield(L, -2, "searchpath");
    lua_pop(L, 1);

    // The catchers hand a spent budget on instead of swallowing it.
    lua_pushglobaltable(L);
    WrapCatcher(L, -1, "pcall");
    WrapCatcher(L, -1, "xpcall", CatchingXpcall);
    WrapCatcher(L, -1, "collectgarbage");
    WrapCatcher(L, -1, "setmetatable", SetMetatableWithoutFinalizer);
    lua_pop(L, 1);
    lua_getglobal(L, LUA_COLIBNAME);
    WrapCatcher(L, -1, "resume");
    WrapCatcher(L, -1, "close");
    lua_pop(L, 1);

    // The library's loops that the instructions do not count are charged before they run.
    lua_getglobal(L, LUA_TABLIBNAME);
    WrapCatcher(L, -1, "move", ChargedCall<MoveCost>);
    WrapCatcher(L, -1, "insert", ChargedCall<InsertCost>);
    WrapCatcher(L, -1, "remove", ChargedCall<RemoveCost>);
    WrapCatcher(L, -1, "sort", ChargedCall<SortCost>);
    WrapCatcher(L, -1, "unpack", ChargedCall<UnpackCost>);
    lua_pop(L, 1);
    lua_getglobal(L, LUA_STRLIBNAME);
    WrapCatcher(L, -1, "byte", ChargedCall<ByteCost>);
    lua_patterns::Install(L, -1);
    // Strings' methods: a copy of the library no script can reach, behind a metatable no script can get.
    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    lua_newtable(L);
    lua_pushnil(L);
    while (lua_next(L, -5) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -4);
    }
    lua_setfield(L, -2, "__index");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 3);
    lua_pushglobaltable(L);
    lua_getfield(L, -1, "collectgarbage");
    lua_pushcclosure(L, ChargedCall<CollectCost>, 1);
    lua_setfield(L, -2, "collectgarbage");
    lua_pop(L, 1);

    // Opening a library also records it in package.loaded, where require answers from: every entry
    // there becomes the table the globals hold (the restricted one), so no unfiltered library stays
    // reachable.
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    std::vector<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING) names.emplace_back(lua_tostring(L, -1));
    }
    for (const std::string& name : names) {
        lua_getglobal(L, name.c_str());
        lua_setfield(L, -2, name.c_str());
    }
    lua_pop(L, 1);
    cell_->L = L;
}

void* LuaEnv::Allocate(void* self, void* block, size_t oldSize, size_t newSize) {
    auto* env = static_cast<LuaEnv*>(self);
    const size_t old = block ? oldSize : 0;  // without a block, oldSize names the kind of object
    if (newSize == 0) {
        std::free(block);
        env->used_ -= old;
        return nullptr;
    }
    // The limit holds while scripts run; native code between calls never sees an allocation fail
    // outside a protected call.
    const bool limited = env->depth_ > 0;
    if (limited && newSize > old && env->used_ - old + newSize > env->memoryLimit_) return nullptr;
    void* moved = std::realloc(block, newSize);
    if (!moved) return nullptr;
    env->used_ = env->used_ - old + newSize;
    // The bytes a call allocates are work the instructions do not count (a string built by the
    // library, a concatenation): they spend the budget too. Past it, the next hook stops the call.
    if (limited && newSize > old) env->Spend(static_cast<long long>((newSize - old) / kBytesPerInstruction));
    return moved;
}

void LuaEnv::CountHook(lua_State* L, lua_Debug*) {
    if (From(L)->Spend(kHookInterval)) return;
    RaiseSpentBudget(L);
}

bool LuaEnv::Spend(long long instructions) {
    if (budgetSpent_) return false;
    executed_ = instructions > instructionBudget_ - executed_ ? instructionBudget_ + 1 : executed_ + instructions;
    if (executed_ <= instructionBudget_) return true;
    budgetSpent_ = true;
    Log::Error("Script stopped: " + std::string(kBudgetMessage) + " (" + std::to_string(instructionBudget_) + " instructions)");
    // The main thread stops at its next instruction; a coroutine at its next hook.
    if (cell_->L) lua_sethook(cell_->L, &LuaEnv::CountHook, LUA_MASKCOUNT, 1);
    return false;
}

// From then on this thread checks at every instruction, so a catcher that swallowed the error (pcall,
// load, a finalizer) gets no further than its next instruction.
int LuaEnv::RaiseSpentBudget(lua_State* L) {
    lua_sethook(L, &LuaEnv::CountHook, LUA_MASKCOUNT, 1);
    return luaL_error(L, "%s", kBudgetMessage);
}

void LuaEnv::ResetBudget() {
    executed_ = 0;
    budgetSpent_ = false;
    lua_sethook(cell_->L, &LuaEnv::CountHook, LUA_MASKCOUNT, kHookInterval);
}

int LuaEnv::Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    Log::Error(std::string("Lua panic: ") + (message ? message : "(no message)"));
    return 0;  // Lua aborts
}

LuaEnv::~LuaEnv() {
    if (lua_State* L = cell_->L) {
        cell_->L = nullptr;
        lua_close(L);
    }
}

LuaEnv* LuaEnv::From(lua_State* L) { return *static_cast<LuaEnv**>(lua_getextraspace(L)); }

std::string LuaEnv::PopError(lua_State* L) {
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    std::string text = s ? std::string(s, len) : std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
    lua_pop(L, 1);
    return text;
}

int LuaEnv::Searcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    LuaEnv* env = From(L);
    int found = 0;  // 0 not found, 1 loaded, 2 load error (message pushed)
    {
        std::optional<LuaModuleSource> source;
        for (const ModuleLoader& loader : env->loaders_) {
            try {
                source = loader(name);
            } catch (const std::exception& e) {
                lua_pushfstring(L, "module '%s': %s", name, e.what());
                found = 2;
                break;
            }
            if (source) break;
        }
        if (source && found == 0) {
            const std::string chunkName = "@" + source->chunkName;
            if (luaL_loadbufferx(L, source->bytes.data(), source->bytes.size(), chunkName.c_str(), "t") != LUA_OK) {
                found = 2;
            } else {
                lua_pushlstring(L, source->chunkName.data(), source->chunkName.size());
                found = 1;
            }
        }
    }
    if (found == 2) return lua_error(L);
    if (found == 1) return 2;
    lua_pushfstring(L, "no module '%s' in the script store", name);
    return 1;
}

bool LuaEnv::ProtectedCall(int nargs, int nresults, std::string* error) {
    lua_State* L = cell_->L;
    const int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, MessageHandler);
    lua_insert(L, base);
    if (depth_ == 0) ResetBudget();
    ++depth_;
    const int status = lua_pcall(L, nargs, nresults, base);
    --depth_;
    lua_remove(L, base);
    if (status == LUA_OK) return true;
    std::string text = PopError(L);
    if (status == LUA_ERRMEM) text += " (script memory limit " + std::to_string(memoryLimit_ >> 20) + " MiB)";
    if (error) *error = std::move(text);
    return false;
}

LuaRef LuaEnv::NewEnvironmentTable() {
    lua_State* L = cell_->L;
    if (!L) return {};
    lua_newtable(L);
    lua_newtable(L);
    lua_pushglobaltable(L);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    return LuaRef::Pop(L, cell_);
}

LuaRef LuaEnv::NewTable() {
    lua_State* L = cell_->L;
    if (!L) return {};
    lua_newtable(L);
    return LuaRef::Pop(L, cell_);
}

LuaRef LuaEnv::Globals() {
    lua_State* L = cell_->L;
    if (!L) return {};
    lua_pushglobaltable(L);
    return LuaRef::Pop(L, cell_);
}

bool LuaEnv::DoChunk(std::string_view bytes, const std::string& chunkName, const LuaRef& env,
                     std::vector<LuaRef>* results, std::string* error) {
    lua_State* L = cell_->L;
    if (!L) {
        if (error) *error = "no Lua environment";
        return false;
    }
    const int top = lua_gettop(L);
    const std::string name = "@" + chunkName;
    if (luaL_loadbufferx(L, bytes.data(), bytes.size(), name.c_str(), "t") != LUA_OK) {
        std::string text = PopError(L);
        if (error) *error = std::move(text);
        return false;
    }
    if (env.Push()) lua_setupvalue(L, -2, 1);
    if (!ProtectedCall(0, LUA_MULTRET, error)) return false;
    const int count = lua_gettop(L) - top;
    std::vector<LuaRef> values(count);
    for (int i = count - 1; i >= 0; --i) values[i] = LuaRef::Pop(L, cell_);
    if (results) *results = std::move(values);
    return true;
}

bool LuaEnv::Call(const LuaRef& function, const std::function<int(lua_State*)>& pushArgs, std::string* error,
                  std::vector<LuaRef>* results) {
    lua_State* L = cell_->L;
    if (!L || !function.IsFunction()) return true;
    const int top = lua_gettop(L);
    function.Push();
    const int nargs = pushArgs ? pushArgs(L) : 0;
    if (!ProtectedCall(nargs, results ? LUA_MULTRET : 0, error)) return false;
    if (results) {
        const int count = lua_gettop(L) - top;
        std::vector<LuaRef> values(count);
        for (int i = count - 1; i >= 0; --i) values[i] = LuaRef::Pop(L, cell_);
        *results = std::move(values);
    }
    return true;
}

LuaEnv* LuaEnv::Of(const LuaRef& ref) {
    lua_State* L = ref.Push();
    if (!L) return nullptr;
    lua_pop(L, 1);
    return From(L);
}

bool LuaEnv::Invoke(const LuaRef& function, const std::function<int(lua_State*)>& pushArgs, std::string* error) {
    LuaEnv* env = Of(function);
    return env ? env->Call(function, pushArgs, error) : true;
}

LuaRef LuaEnv::Field(const LuaRef& table, const char* key) {
    if (!table.IsTable()) return {};
    lua_State* L = table.Push();
    lua_pushstring(L, key);
    lua_rawget(L, -2);
    LuaRef r = LuaRef::Pop(L, cell_);
    lua_pop(L, 1);
    return r;
}

void LuaEnv::Tick() {
    if (!cell_->L) return;
    // Finalizers run here: they get a budget and the memory limit like any call.
    if (depth_ == 0) ResetBudget();
    ++depth_;
    lua_gc(cell_->L, LUA_GCSTEP, 0);
    --depth_;
}

}  // namespace lexora
