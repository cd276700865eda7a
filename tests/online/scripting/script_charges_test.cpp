// What script calls cost: every library call is charged by the work it is about to do, no string is
// longer than the longest the host allows, and the work an instruction does that the budget cannot
// see (comparing long strings, copying many arguments) ends at the time limit, checked more often the
// larger the blocks the state holds. Each hostile call stops within its charge and the game plays on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptFixture.h"
#include "engine/Clock.h"
#include "framework/script/LuaCharges.h"

namespace lexora::testing {
namespace {

constexpr long long kBudget = 1'000'000;
constexpr const char* kBudgetError = "script instruction budget exceeded";

class ScriptChargesTest : public ScriptTest {
protected:
    // A host whose frame runs the global `hostile` (when set) after counting the frame.
    NewXLuaManager* StartFrameHost() {
        WriteAsset("Bundles/Pebblix/Hostile/Main.lua.txt", R"(
            frames, n = 0, 0
            return {}, { _OnUpdate = function() frames = frames + 1; if hostile then hostile() end end }
        )");
        return StartHost("Assets/Bundles/Pebblix/Hostile/Main.lua.txt");
    }
};

// A clock whose real-time counter moves on by a step at every reading, so a call that reads it
// often enough passes the time limit after a known number of readings.
class SteppingClock final : public engine::IClock {
public:
    SteppingClock(engine::IClock& inner, double step) : inner_(inner), step_(step), now_(inner.RealtimeSinceStartup()) {}
    engine::DateTime UtcNow() override { return inner_.UtcNow(); }
    engine::TimeSpan LocalOffset(engine::DateTime utc) override { return inner_.LocalOffset(utc); }
    double RealtimeSinceStartup() override {
        ++readings;
        return now_ += step_;
    }
    int readings = 0;

private:
    engine::IClock& inner_;
    double step_;
    double now_;
};

struct Hostile {
    const char* what;
    const char* setup;  // run first, in a call of its own
    const char* body;   // one round of the hostile loop, repeated until the call stops
    long long rounds;   // the most rounds the charges let through on the budget
};

// Each hostile loop ends with the budget's error after at most the rounds its charges allow (the
// budget over the least a round is charged), where uncharged it ran all its rounds; the frame goes
// on, and the next frame and the next call from native code run normally.
TEST_F(ScriptChargesTest, HostileCallsStopWithinTheirChargeAndTheGamePlaysOn) {
    UseSettings({{LuaEnv::InstructionBudgetSetting, kBudget}, {LuaEnv::MemoryLimitSetting, 8}});
    LogCapture log;
    NewXLuaManager* host = StartFrameHost();
    LuaEnv& env = *host->GetLuaEnv();
    const LuaRef script = host->GetScript();
    constexpr long long kCall = lua_charges::kCallCost;
    constexpr long long kCatch = lua_charges::kCatchCost;
    constexpr long long kNewString = 28;  // a new string block
    const Hostile cases[] = {
        {"string.rep of nothing, many times", "", "string.rep('', 10000000, '')", 0},
        {"utf8.len of 1 MiB", "s = string.rep('abcdefgh', 1 << 17)", "utf8.len(s)", 1},
        {"utf8.codepoint of 128 KiB", "s = string.rep('abcdefgh', 1 << 17)", "utf8.codepoint(s, 1, 1 << 17)", kBudget / (1 << 17)},
        {"string.reverse of 1 MiB", "s = string.rep('abcdefgh', 1 << 17)", "s:reverse()", 1},
        {"string.upper of 1 MiB", "s = string.rep('abcdefgh', 1 << 17)", "string.upper(s)", 1},
        {"pcall(error)", "", "pcall(error)", kBudget / (kCall + kCatch + 1 + kCall + kCatch)},
        {"string.format", "", "string.format('%d', n)", kBudget / (kCall + 2 + 2 + 32)},
        {"tostring", "", "tostring(n)", kBudget / (kCall + 1 + 32)},
        {"short strings made without end", "t = {}", "t[#t + 1] = 'x' .. n", kBudget / kNewString},
        {"table.concat of 50,000 elements", "t = {} for i = 1, 50000 do t[i] = 'x' end", "table.concat(t)", 4},
        {"select over 50,000 arguments", "t = {} for i = 1, 50000 do t[i] = i end",
         "(function(...) for i = 1, 100 do select('#', ...) end end)(table.unpack(t))", 0},
        {"load of 16 KiB of text", "s = string.rep('a=1 ', 1 << 12)", "load(s)", kBudget / (16 * (16 << 10))},
        {"utf8.codes stepping into a run of continuation bytes", "s = 'a' .. string.rep('\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80', 1 << 17)",
         "local step = utf8.codes(s) pcall(step, s, 1)", 0},
        {"utf8.offset over a run of continuation bytes", "s = 'a' .. string.rep('\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80', 1 << 17)", "utf8.offset(s, 2)",
         1},
        {"coroutine.yield", "co = coroutine.wrap(function() while true do coroutine.yield() end end)", "co()",
         kBudget / (kCall + kCatch)},
        {"string.pack padding a field of 100,000 bytes", "", "string.pack('c100000', '')", kBudget / (kCall + 2 + 100000 / 2)},
        // Each refusal makes Lua collect the whole heap (at least the 2 MiB string) and ask again.
        {"a refused concatenation caught and tried again", "s = ('x'):rep(1024):rep(2048)", "pcall(function() return s .. s .. s end)",
         kBudget / (2 * ((2 << 20) / 64))},
        {"collection steps over 2 MiB", "s = ('x'):rep(1024):rep(2048)", "collectgarbage('step', 1 << 20)", kBudget / ((2 << 20) / 64)},
    };
    long long frames = 0;
    for (const Hostile& c : cases) {
        std::string error;
        ASSERT_TRUE(Run(env, std::string("n = 0 ") + c.setup, script, &error)) << c.what << ": " << error;
        // A few more rounds than the charges allow: uncharged, they all run and the frame ends normally.
        const std::string rounds = std::to_string(4 * c.rounds + 4);
        ASSERT_TRUE(Run(env, "hostile = function() for i = 1, " + rounds + " do " + c.body + " n = n + 1 end end", script))
            << c.what;
        const size_t before = log.Count(kBudgetError);
        Frames(1);
        ++frames;
        EXPECT_GT(log.Count(kBudgetError), before) << c.what;
        EXPECT_LE(std::stoll(Eval(env, "n", script)), c.rounds) << c.what;
        // The game plays on: the next frame runs the script, the next call answers.
        ASSERT_TRUE(Run(env, "hostile = nil s, t, co = nil, nil, nil collectgarbage()", script)) << c.what;
        const size_t errors = log.Count("LuaEnv.Tick Error:");
        Frames(1);
        ++frames;
        EXPECT_EQ(log.Count("LuaEnv.Tick Error:"), errors) << c.what;
        EXPECT_EQ(Eval(env, "frames", script), std::to_string(frames)) << c.what;
        EXPECT_EQ(Eval(env, "load('return 1 + 1')()"), "2") << c.what;
    }
}

// No string is longer than 16 MiB: string.rep refuses a longer result before building anything, a
// concatenation before copying (charged only the emergency collection a refused block brings, and the
// second try after it), and the environment goes on with its memory as it was.
TEST_F(ScriptChargesTest, AStringPastTheLongestIsRefusedBeforeItIsBuilt) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    ASSERT_TRUE(Run(env, "half = string.rep('x', 1 << 23) collectgarbage()"));
    const size_t memory = env.MemoryInUse();
    const long long refusalCharge = 2 * env.CollectionCost();
    // Copying the 16 MiB would be charged a unit per 8 bytes.
    ASSERT_LT(refusalCharge, (16 << 20) / 8 / 4);
    struct Refusal {
        const char* code;
        const char* error;
    };
    const Refusal refusals[] = {
        {"local s = string.rep('x', 1 << 26)", "resulting string too large (strings are limited to 16 MiB)"},
        {"local s = string.rep('', 1 << 40, 'ab')", "resulting string too large"},
        {"local s = string.rep('abc', math.maxinteger)", "resulting string too large"},
        {"local s = half .. half .. 'x'", "not enough memory (strings are limited to 16 MiB)"},
    };
    for (const Refusal& r : refusals) {
        std::string error;
        EXPECT_FALSE(Run(env, r.code, {}, &error)) << r.code;
        EXPECT_NE(error.find(r.error), std::string::npos) << r.code << ": " << error;
        // Refused before the work: nothing charged beyond the refusals, nothing kept.
        EXPECT_LT(env.BudgetUsed(), refusalCharge + 1000) << r.code;
        EXPECT_LE(env.MemoryInUse(), memory + (64 << 10)) << r.code;
    }
    // The longest string is still made, and a caught refusal leaves the call going.
    EXPECT_EQ(Eval(env, "#(half .. half)"), std::to_string(16 << 20));
    EXPECT_EQ(Eval(env, "#string.rep('x', 1 << 24)"), std::to_string(16 << 20));
    EXPECT_EQ(Eval(env, "select('#', pcall(string.rep, 'x', (1 << 24) + 1)) .. tostring(pcall(string.rep, 'x', (1 << 24) + 1))"),
              "2false");
}

// The collector's parameters stay the host's: with a pause of 0 and an unbounded step every
// allocation would run a whole collection, work no charge sees. Asking for a collection or a mode
// still works, and a collection is charged by the blocks and bytes it goes through.
TEST_F(ScriptChargesTest, TheCollectorsParametersStayTheHosts) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    const char* refused[] = {
        "collectgarbage('incremental', 1, 1000, 40)",
        "collectgarbage('incremental', 0, 400)",
        "collectgarbage('generational', 1, 100)",
        "collectgarbage('setpause', 0)",
        "collectgarbage('setstepmul', 1000)",
    };
    for (const char* code : refused) {
        std::string error;
        EXPECT_FALSE(Run(env, code, {}, &error)) << code;
        EXPECT_NE(error.find("not available to scripts"), std::string::npos) << code << ": " << error;
    }
    EXPECT_EQ(Eval(env, "collectgarbage('generational')"), "incremental");
    EXPECT_EQ(Eval(env, "collectgarbage('incremental', 0, 0, 0)"), "generational");
    EXPECT_EQ(Eval(env, "collectgarbage('isrunning')"), "true");
    EXPECT_EQ(Eval(env, "type(collectgarbage('count'))"), "number");
    ASSERT_TRUE(Run(env, "keep = {} for i = 1, 10000 do keep[i] = {} end"));
    const long long collection = env.CollectionCost();
    EXPECT_GT(collection, 4 * 10000);
    ASSERT_TRUE(Run(env, "collectgarbage()"));
    EXPECT_GE(env.BudgetUsed(), collection);
    ASSERT_TRUE(Run(env, "collectgarbage('step', 1 << 20)"));
    EXPECT_GE(env.BudgetUsed(), env.CollectionCost());
}

// An instruction that goes through a whole block (two long strings compared, many arguments copied,
// the empty slots of a large table skipped) is charged as one: such loops end at the time limit,
// checked more often while large blocks exist (a coroutine at least every 64 instructions), so no more
// than a bounded number of those instructions run past it. Unchecked, each loop ran to its end.
TEST_F(ScriptChargesTest, InstructionsThatGoThroughLargeBlocksEndAtTheTimeLimit) {
    UseSettings({{LuaEnv::InstructionBudgetSetting, 1'000'000'000}});
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    EXPECT_EQ(env.HookInterval(), 1000);
    struct Slow {
        const char* what;
        const char* setup;
        const char* loop;
        int interval;  // the most instructions between two checks the loop may run
    };
    const Slow loops[] = {
        {"== of two 2 MiB strings", "a = string.rep('x', 1 << 21) b = string.rep('x', 1 << 21)",
         "for i = 1, 2000 do if a == b then n = n + 1 end end", 128},
        {"< of two 2 MiB strings", "a = string.rep('x', 1 << 21) b = string.rep('x', 1 << 21) .. 'y'",
         "for i = 1, 2000 do if a < b then n = n + 1 end end", 128},
        {"a 2 MiB key looked up in a table", "a = string.rep('x', 1 << 21) b = string.rep('x', 1 << 21) t = {[a] = 1}",
         "for i = 1, 2000 do n = n + t[b] end", 128},
        {"200,000 arguments passed on", "t = {} for i = 1, 200000 do t[i] = i end",
         "local function g() end (function(...) for i = 1, 2000 do g(...) n = n + 1 end end)(table.unpack(t))", 128},
        {"next over an emptied table", "t = {} for i = 1, 200000 do t[i] = i end for i = 1, 200000 do t[i] = nil end",
         "for i = 1, 2000 do next(t) n = n + 1 end", 128},
        // The strings are made while the coroutine runs: only the main thread's interval is shortened at once.
        {"== of two 2 MiB strings made in a coroutine",
         "co = coroutine.wrap(function() a = string.rep('x', 1 << 21) b = string.rep('x', 1 << 21) "
         "for i = 1, 2000 do if a == b then n = n + 1 end end end)",
         "co()", 64},
    };
    for (const Slow& slow : loops) {
        ASSERT_TRUE(Run(env, std::string("n = 0 ") + slow.setup)) << slow.what;
        const int interval = slow.interval;
        auto clock = std::make_shared<SteppingClock>(Eng().Clock(), 0.1);
        engine::Clock::Install(clock);
        std::string error;
        const bool ran = Run(env, slow.loop, {}, &error);
        engine::Clock::Install(std::shared_ptr<engine::IClock>(std::shared_ptr<engine::IClock>(), &Eng().Clock()));
        EXPECT_FALSE(ran) << slow.what;
        EXPECT_NE(error.find(kBudgetError), std::string::npos) << slow.what << ": " << error;
        // The call started at one reading and ended at the first past the limit, one check apart each.
        const int checks = static_cast<int>(LuaEnv::TimeLimitSeconds / 0.1) + 1;
        EXPECT_LE(clock->readings, checks + 1) << slow.what;
        EXPECT_LE(std::stoll(Eval(env, "n")), static_cast<long long>(checks) * interval) << slow.what;
        ASSERT_TRUE(Run(env, "a, b, t, co = nil, nil, nil, nil collectgarbage()")) << slow.what;
        EXPECT_EQ(env.HookInterval(), 1000) << slow.what;
    }
    // The host answers the next call.
    EXPECT_EQ(Eval(env, "#string.rep('ab', 1000)"), "2000");
}

}  // namespace
}  // namespace lexora::testing
