// The one Lua 5.4 environment of the script host, with a restricted standard library.
//
// Scripts get the base functions (without dofile and loadfile; load reads text chunks only), string,
// table, math, utf8, coroutine, os.clock/date/difftime/time and require. There is no io, no debug, no
// os.execute and no C module loading: require finds modules only through the host's module loader,
// which reads scripts from the asset store. Every library a script can reach, through the globals or
// package.loaded, is the restricted one.
//
// Scripts are bounded: each call from native code may run at most the instruction budget (setting
// "ScriptInstructionBudget") and for at most TimeLimitMilliseconds by the engine's clock, and the
// state may hold at most the memory limit (setting "ScriptMemoryLimitMiB"). Past either the call ends
// with an error; the environment stays usable. Work done outside the interpreter's instructions counts
// against the same budget: every library call, by the work it is about to do (see LuaCharges.h), the
// pattern functions' matching steps, every block and every 8 bytes a call allocates, and each full
// collection (asked for, or the emergency one after a refused block) by the blocks and bytes it goes
// through; the collector's parameters are not the scripts' to change. No string is longer than 16 MiB,
// and the budget is checked more often while large blocks exist (a coroutine at least every 64
// instructions), so that an instruction which goes through a whole block (a comparison of two long
// strings, a call's many arguments copied) cannot hold the frame long between two checks.
//
// The strings' metatable is out of the scripts' reach (getmetatable of a string answers false), and the
// methods of strings are a private copy of the string library: a script that changes `string` or tries
// to change the strings' metatable changes no other script's string methods.
//
// Values that native code keeps (script functions, tables) are LuaRef handles. They become empty when
// the environment is released, so a late call through one reaches no script.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace lexora {

namespace detail {
// The state a reference belongs to; null once the environment is released.
struct LuaStateCell {
    lua_State* L = nullptr;
};
}  // namespace detail

// A value of the environment kept in its registry.
class LuaRef {
public:
    LuaRef() = default;
    // Takes the value on top of the stack (popped); nil gives an empty reference.
    static LuaRef Pop(lua_State* L, const std::shared_ptr<detail::LuaStateCell>& cell);

    // True while the value exists and its environment is alive.
    bool Valid() const;
    bool IsFunction() const;
    bool IsTable() const;
    // Pushes the value (nil when empty); returns the state, or null when the environment is gone.
    lua_State* Push() const;
    void Reset() { holder_.reset(); }
    // Same registry slot (copies of one reference).
    bool operator==(const LuaRef& other) const { return holder_ == other.holder_; }

private:
    struct Holder {
        std::shared_ptr<detail::LuaStateCell> cell;
        int ref = 0;
        int type = 0;
        ~Holder();
    };
    std::shared_ptr<Holder> holder_;
};

// A module found by the loader: its text and the chunk name it runs under.
struct LuaModuleSource {
    std::string bytes;
    std::string chunkName;
};

class LuaEnv {
public:
    static constexpr const char* InstructionBudgetSetting = "ScriptInstructionBudget";
    static constexpr const char* MemoryLimitSetting = "ScriptMemoryLimitMiB";
    static constexpr int DefaultInstructionBudget = 100'000'000;
    static constexpr int DefaultMemoryLimitMiB = 256;
    // The longest a call may run by the engine's clock (real time in the game, virtual in the tests).
    static constexpr int TimeLimitMilliseconds = 500;
    static constexpr double TimeLimitSeconds = TimeLimitMilliseconds / 1000.0;

    // The module loader: a module name ("game.board") to its source, or none.
    using ModuleLoader = std::function<std::optional<LuaModuleSource>(const std::string& name)>;

    LuaEnv();
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    lua_State* State() const { return cell_->L; }
    const std::shared_ptr<detail::LuaStateCell>& Cell() const { return cell_; }

    // Adds a module loader; require tries them in the order added.
    void AddLoader(ModuleLoader loader) { loaders_.push_back(std::move(loader)); }

    // A new table whose reads fall through to the globals (writes stay in it).
    LuaRef NewEnvironmentTable();
    LuaRef NewTable();
    LuaRef Globals();

    // Loads a text chunk and runs it with the table as its globals; the returned values are handed
    // back as references (nil ones empty). False with the error text on a load or run error.
    bool DoChunk(std::string_view bytes, const std::string& chunkName, const LuaRef& env, std::vector<LuaRef>* results,
                 std::string* error);

    // Calls the function with the arguments the pusher pushes (it returns their count). False with the
    // error text when the call raised an error; true and nothing done when the function is empty.
    bool Call(const LuaRef& function, const std::function<int(lua_State*)>& pushArgs, std::string* error,
              std::vector<LuaRef>* results = nullptr);

    // Calls the function in whatever environment it belongs to (see Call); true when it is empty.
    static bool Invoke(const LuaRef& function, const std::function<int(lua_State*)>& pushArgs, std::string* error);

    // table[key] (a raw read: no metamethod runs) as a reference.
    LuaRef Field(const LuaRef& table, const char* key);

    // Per-frame housekeeping: a step of the garbage collector.
    void Tick();

    // Calls of the environment now running (native code must not release it while above 0).
    int Depth() const { return depth_; }

    // The environment of the running native function (for bindings).
    static LuaEnv* From(lua_State* L);
    // The environment a reference belongs to; null when it is empty or the environment is gone.
    static LuaEnv* Of(const LuaRef& ref);
    // A script error message at the top of the stack as text (popped).
    static std::string PopError(lua_State* L);

    // Bytes the state holds now.
    size_t MemoryInUse() const { return used_; }
    // True once the running call has spent its instruction budget (until the next call from native code).
    bool BudgetSpent() const { return budgetSpent_; }
    // What the last call from native code has spent of its budget (past the budget: the budget + 1).
    long long BudgetUsed() const { return executed_; }
    // Instructions between two budget checks of the main thread now (fewer while large blocks exist).
    int HookInterval() const { return hookInterval_; }
    // Instructions between two budget checks of the thread (a coroutine checks more often).
    int IntervalFor(lua_State* L) const;
    // The count hook that spends the budget (set on every thread of the environment).
    static void CountHook(lua_State* L, lua_Debug* ar);
    // Sets the count hook on a thread with its interval (a new coroutine would copy its maker's).
    void HookThread(lua_State* thread);
    // What a full collection of the state goes through, in units of the budget.
    long long CollectionCost() const;
    // Charges work done outside the interpreter's instructions to the running call's budget; false (the
    // budget spent, logged once) when the call must stop.
    bool Spend(long long instructions);
    // Raises the spent budget's error in the running script.
    static int RaiseSpentBudget(lua_State* L);

private:
    static int Searcher(lua_State* L);
    static void* Allocate(void* self, void* block, size_t oldSize, size_t newSize);
    static int Panic(lua_State* L);
    bool ProtectedCall(int nargs, int nresults, std::string* error);
    void ResetBudget();
    // Ends the running call's budget (logged with the reason).
    void StopCall(const std::string& why);
    // False (the budget ended) once the running call has passed the time limit.
    bool InTime();
    // Follows the large blocks: forgets the one gone (moved or freed; 0 for none), adds the block of the size.
    void Follow(std::uintptr_t gone, void* block, size_t size);
    enum class Refusal { None, MemoryLimit, LongString };
    // A block refused to the running call (null), charged what the emergency collection after it costs.
    void* Refuse(Refusal why);

    std::shared_ptr<detail::LuaStateCell> cell_;
    std::vector<ModuleLoader> loaders_;
    int depth_ = 0;
    size_t used_ = 0;
    size_t memoryLimit_ = 0;
    long long instructionBudget_ = 0;
    long long executed_ = 0;
    bool budgetSpent_ = false;
    Refusal lastRefusal_ = Refusal::None;  // why the running call was last refused a block
    double callStart_ = 0;
    long long liveBlocks_ = 0;
    size_t lastStringBlock_ = 0;  // the size of the last string block allocated
    size_t stringOverhead_ = 0;   // what a string's block holds beside its text
    int hookInterval_ = 1000;
    std::unordered_map<std::uintptr_t, size_t> blocks_;  // the large blocks (by address) and their sizes
    std::map<size_t, int> blockSizes_;          // how many large blocks there are of each size
    bool followLost_ = false;                    // the bookkeeping of large blocks failed once
};

}  // namespace lexora
