#include "framework/script/LuaEnv.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "engine/Clock.h"
#include "framework/script/LuaCharges.h"
#include "framework/script/LuaPatterns.h"

namespace lexora {

namespace {

constexpr int kHookInterval = 1000;  // instructions between two budget checks, at most
// A coroutine checks at least this often: a large block made while it runs shortens the main thread's
// interval at once, a coroutine's only at its next check.
constexpr int kCoroutineHookInterval = 64;
constexpr const char* kBudgetMessage = "script instruction budget exceeded";
constexpr long long kBytesPerUnit = 8;   // bytes allocated for one unit of the budget
constexpr long long kObjectCost = 4;     // each block allocated; each live block a full collection visits
constexpr long long kStringCost = 24;    // each new string on top: its hash, interning, a number's formatting
constexpr long long kBytesPerCollectedUnit = 64;  // the bytes a full collection goes through for one unit
// Blocks from this size on are followed: the largest one bounds what one instruction can go through
// that the budget does not see (comparing a string, copying a call's arguments, a table's empty
// slots skipped by next), and the budget is checked more often the larger it is, so that at most
// about kWorkPerCheck bytes of such work pass between two checks.
constexpr size_t kFollowedBlock = size_t{64} << 10;
constexpr size_t kWorkPerCheck = size_t{256} << 20;
// A long text whose block tells what a string's header and terminating zero add to its length.
constexpr size_t kMeasuredLength = 100;

// Compiling runs without the count hook and takes up to about 16 instructions' time a byte of text.
constexpr long long kCompileCost = 16;

int RaiseSpentBudget(lua_State* L) { return LuaEnv::RaiseSpentBudget(L); }

// load's reader function (the upvalue) with the pieces it hands back charged as text to compile.
int ChargedReader(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_call(L, 0, 1);
    if (lua_type(L, -1) == LUA_TSTRING && !LuaEnv::From(L)->Spend(kCompileCost * static_cast<long long>(lua_rawlen(L, -1)))) {
        return RaiseSpentBudget(L);
    }
    return 1;
}

// load() for text chunks only: the mode argument is always "t", so a precompiled (binary) chunk,
// which can break the interpreter's memory safety, is refused. The text is charged before it is compiled.
int TextOnlyLoad(lua_State* L) {
    const int n = lua_gettop(L);
    const long long text = lua_type(L, 1) == LUA_TSTRING ? kCompileCost * static_cast<long long>(lua_rawlen(L, 1)) : 0;
    if (!LuaEnv::From(L)->Spend(lua_charges::kCallCost + n + text)) return RaiseSpentBudget(L);
    if (lua_type(L, 1) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        lua_pushcclosure(L, ChargedReader, 1);
        lua_replace(L, 1);
    }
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
    if (!LuaEnv::From(L)->Spend(lua_charges::kCallCost + lua_charges::kCatchCost + n)) return RaiseSpentBudget(L);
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
    if (!LuaEnv::From(L)->Spend(lua_charges::kCallCost + lua_gettop(L))) return RaiseSpentBudget(L);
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

// collectgarbage: a collection (a full one, a step, which may finish a cycle, or the switch to the
// generational mode, which makes one) is charged what a full collection goes through. The collector's
// parameters stay the host's: a pause of 0 and an unbounded step size make every allocation run a
// whole cycle, work no charge sees.
long long CollectCost(lua_State* L) {
    const char* option = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "collect";
    if (std::strcmp(option, "setpause") == 0 || std::strcmp(option, "setstepmul") == 0) {
        luaL_error(L, "collectgarbage option '%s' is not available to scripts", option);
    }
    const bool mode = std::strcmp(option, "incremental") == 0 || std::strcmp(option, "generational") == 0;
    for (int i = 2; mode && i <= lua_gettop(L); ++i) {
        if (!lua_isnil(L, i) && !(lua_isinteger(L, i) && lua_tointeger(L, i) == 0)) {
            luaL_error(L, "the collector's parameters are not available to scripts");
        }
    }
    if (std::strcmp(option, "collect") != 0 && std::strcmp(option, "step") != 0 && std::strcmp(option, "generational") != 0) return 0;
    return LuaEnv::From(L)->CollectionCost();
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
    const std::string measured(kMeasuredLength, '-');
    lua_pushlstring(L, measured.data(), measured.size());
    lua_pop(L, 1);
    stringOverhead_ = lastStringBlock_ - kMeasuredLength;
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

    // Every library call is charged by the work it will do before it runs.
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_patterns::Install(L, -1);
    lua_charges::Install(L);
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
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    if (newSize == 0) {
        if (!block) return nullptr;
        std::free(block);
        env->used_ -= old;
        --env->liveBlocks_;
        if (old >= kFollowedBlock) env->Follow(address, nullptr, 0);
        return nullptr;
    }
    // The limits hold while scripts run; native code between calls never sees an allocation fail
    // outside a protected call.
    const bool limited = env->depth_ > 0;
    const bool newString = !block && oldSize == LUA_TSTRING;
    if (newString) env->lastStringBlock_ = newSize;
    if (limited && newString && newSize > lua_charges::kMaxStringBytes + env->stringOverhead_) {
        return env->Refuse(Refusal::LongString);
    }
    if (limited && newSize > old && env->used_ - old + newSize > env->memoryLimit_) return env->Refuse(Refusal::MemoryLimit);
    void* moved = std::realloc(block, newSize);
    if (!moved) return nullptr;
    env->used_ = env->used_ - old + newSize;
    if (!block) ++env->liveBlocks_;
    if (old >= kFollowedBlock || newSize >= kFollowedBlock) env->Follow(old >= kFollowedBlock ? address : 0, moved, newSize);
    // Allocating is work the instructions do not count (a string built by the library, a
    // concatenation, a number turned into text): it spends the budget too. Past it, the next hook
    // stops the call.
    if (limited) {
        long long cost = newSize > old ? static_cast<long long>((newSize - old) / kBytesPerUnit) : 0;
        if (!block) cost += newString ? kObjectCost + kStringCost : kObjectCost;
        env->Spend(cost);
    }
    return moved;
}

// A refused block makes Lua run an emergency full collection and ask again: a script that catches the
// memory error and asks once more would have the whole heap collected each time, so each refusal is
// charged what that collection goes through.
void* LuaEnv::Refuse(Refusal why) {
    lastRefusal_ = why;
    Spend(CollectionCost());
    return nullptr;
}

long long LuaEnv::CollectionCost() const {
    return static_cast<long long>(liveBlocks_) * kObjectCost + static_cast<long long>(used_ / kBytesPerCollectedUnit);
}

void LuaEnv::Follow(std::uintptr_t gone, void* block, size_t size) {
    // Bookkeeping outside Lua's memory: should it ever fail, every instruction is checked from then on.
    int interval = 1;
    if (!followLost_) {
        try {
            if (gone) {
                const auto it = blocks_.find(gone);
                if (it != blocks_.end()) {
                    const auto bySize = blockSizes_.find(it->second);
                    if (--bySize->second == 0) blockSizes_.erase(bySize);
                    blocks_.erase(it);
                }
            }
            if (block && size >= kFollowedBlock) {
                blocks_[reinterpret_cast<std::uintptr_t>(block)] = size;
                ++blockSizes_[size];
            }
            const size_t largest = blockSizes_.empty() ? 0 : blockSizes_.rbegin()->first;
            interval = static_cast<int>(std::clamp<size_t>(kWorkPerCheck / std::max<size_t>(largest, 1), 1, kHookInterval));
        } catch (const std::exception&) {
            followLost_ = true;
        }
    }
    const bool sooner = interval < hookInterval_;
    hookInterval_ = interval;
    // A thread takes a new interval at its next hook; a shorter one the main thread takes at once.
    if (sooner && cell_->L && !budgetSpent_) lua_sethook(cell_->L, &LuaEnv::CountHook, LUA_MASKCOUNT, hookInterval_);
}

int LuaEnv::IntervalFor(lua_State* L) const {
    if (budgetSpent_) return 1;
    return L == cell_->L ? hookInterval_ : std::min(hookInterval_, kCoroutineHookInterval);
}

void LuaEnv::HookThread(lua_State* thread) { lua_sethook(thread, &LuaEnv::CountHook, LUA_MASKCOUNT, IntervalFor(thread)); }

void LuaEnv::CountHook(lua_State* L, lua_Debug*) {
    LuaEnv* env = From(L);
    if (env->Spend(lua_gethookcount(L)) && env->InTime()) {
        if (lua_gethookcount(L) != env->IntervalFor(L)) env->HookThread(L);
        return;
    }
    RaiseSpentBudget(L);
}

bool LuaEnv::InTime() {
    if (engine::Clock::RealtimeSinceStartup() - callStart_ <= TimeLimitSeconds) return true;
    StopCall("ran past " + std::to_string(TimeLimitMilliseconds) + " ms");
    return false;
}

bool LuaEnv::Spend(long long instructions) {
    if (budgetSpent_) return false;
    executed_ = instructions > instructionBudget_ - executed_ ? instructionBudget_ + 1 : executed_ + instructions;
    if (executed_ <= instructionBudget_) return true;
    StopCall(std::to_string(instructionBudget_) + " instructions");
    return false;
}

void LuaEnv::StopCall(const std::string& why) {
    budgetSpent_ = true;
    Log::Error("Script stopped: " + std::string(kBudgetMessage) + " (" + why + ")");
    // The main thread stops at its next instruction; a coroutine at its next hook.
    if (cell_->L) lua_sethook(cell_->L, &LuaEnv::CountHook, LUA_MASKCOUNT, 1);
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
    lastRefusal_ = Refusal::None;
    callStart_ = engine::Clock::RealtimeSinceStartup();
    lua_sethook(cell_->L, &LuaEnv::CountHook, LUA_MASKCOUNT, hookInterval_);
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
    if (status == LUA_ERRMEM && lastRefusal_ == Refusal::LongString) {
        text += " (strings are limited to " + std::to_string(lua_charges::kMaxStringBytes >> 20) + " MiB)";
    } else if (status == LUA_ERRMEM) {
        text += " (script memory limit " + std::to_string(memoryLimit_ >> 20) + " MiB)";
    }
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
