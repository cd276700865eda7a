// The script host: the main script's callbacks, the frame tick, module loading, the restricted
// library, tear-down and the reports back to the tile activity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ScriptFixture.h"
#include "engine/GameObject.h"

namespace lexora::testing {
namespace {

class LuaHostTest : public ScriptTest {};

TEST_F(LuaHostTest, MainScriptBindsItsCallbacksAndTicksEveryFrameThroughAnError) {
    LogCapture log;
    NewXLuaManager* host = StartHost();
    ASSERT_NE(host->GetLuaEnv(), nullptr);
    LuaEnv& env = *host->GetLuaEnv();
    EXPECT_EQ(XLuaManager::luaScriptsFolder, "Assets/Bundles/Pebblix/LuaScripts/");
    EXPECT_TRUE(log.Contains("loadlua newPath:Pebblix/LuaScripts/Main.lua,filePath:" + std::string(kMain)));
    EXPECT_TRUE(log.Contains("loadlua newPath:Pebblix/LuaScripts/game/board.lua"));

    Frames(3);
    EXPECT_EQ(Eval(env, "state.frames", host->GetScript()), "3");
    EXPECT_EQ(Eval(env, "state.lastUpdateArg", host->GetScript()), "true");

    ASSERT_TRUE(Run(env, "state.failNextFrame = true", host->GetScript()));
    Frames(1);
    EXPECT_EQ(log.Count("LuaEnv.Tick Error:"), 1u);
    EXPECT_TRUE(log.Contains("board step failed"));
    Frames(2);
    EXPECT_EQ(Eval(env, "state.frames", host->GetScript()), "6");
    EXPECT_EQ(log.Count("LuaEnv.Tick Error:"), 1u);

    // Entry points reach their functions; notifications too.
    host->SetCamState(true);
    host->DoGameProp(3);
    Eng().EnterBackground();
    EXPECT_EQ(Eval(env, "state.paused", host->GetScript()), "true");
    Eng().ReturnToForeground();
    EXPECT_EQ(Eval(env, "state.paused", host->GetScript()), "false");
    EXPECT_EQ(Eval(env, "state.camera", host->GetScript()), "true");
    EXPECT_EQ(Eval(env, "state.props[1]", host->GetScript()), "3");
}

TEST_F(LuaHostTest, MainScriptGlobalsStayPrivateAndTargetIsTheHost) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    EXPECT_EQ(Eval(env, "state"), "nil");  // not in the real globals
    EXPECT_EQ(Eval(env, "target", host->GetScript()), "XLuaManager");
    EXPECT_EQ(Eval(env, "type(print)", host->GetScript()), "function");  // reads fall through
}

TEST_F(LuaHostTest, AMainScriptWithOneReturnValueBindsNothingButStillTicks) {
    WriteAsset("Bundles/Pebblix/One/Main.lua.txt", "ticks = 0 return { _OnUpdate = function() ticks = ticks + 1 end }");
    LogCapture log;
    NewXLuaManager* host = StartHost("Assets/Bundles/Pebblix/One/Main.lua.txt");
    ASSERT_NE(host->GetLuaEnv(), nullptr);
    EXPECT_TRUE(log.Contains("returned no game-app table"));
    Frames(3);
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "ticks", host->GetScript()), "0");
    EXPECT_TRUE(log.Of(engine::LogType::Exception).empty());
}

TEST_F(LuaHostTest, ModulesComeFromPackagedResourcesFirstThenTheScriptFolder) {
    WriteAsset("Bundles/Pebblix/Req/Main.lua.txt", "return {}, {}");
    WriteAsset("Bundles/Pebblix/Req/game/rules.lua.txt", "return 'bundle'");
    NewXLuaManager* host = StartHost("Assets/Bundles/Pebblix/Req/Main.lua.txt");
    LuaEnv& env = *host->GetLuaEnv();
    EXPECT_EQ(XLuaManager::luaScriptsFolder, "Assets/Bundles/Pebblix/Req/");
    EXPECT_EQ(Eval(env, "require('game.rules')"), "bundle");

    WriteAsset("Resources/game/other.lua.txt", "return 'resources'");
    WriteAsset("Bundles/Pebblix/Req/game/other.lua.txt", "return 'bundle'");
    EXPECT_EQ(Eval(env, "require('game.other')"), "resources");

    // A missing module and names that are not module names are reported to the script.
    for (const char* name : {"game.missing", "../secret", "/etc/passwd", "a..b", ""}) {
        std::string error;
        EXPECT_FALSE(Run(env, std::string("require('") + name + "')", {}, &error)) << name;
        EXPECT_NE(error.find("module"), std::string::npos) << error;
    }
}

TEST_F(LuaHostTest, ScriptsGetNoWayToRunCommandsOrReachFiles) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    const std::filesystem::path marker = dir_.Path() / "ran";
    const std::string touch = "'touch " + marker.string() + "'";
    const std::string cases[] = {
        "os.execute(" + touch + ")",
        "io.popen(" + touch + ")",
        "io.open('/etc/passwd')",
        "package.loadlib('libc.so.6', 'system')",
        "debug.getinfo(1)",
        "dofile('/etc/passwd')",
        "loadfile('/etc/passwd')",
        "assert(load(string.dump(function() end)))",
        "require('io')",
        "os.remove(" + touch + ")",
        "os.exit(1)",
    };
    for (const std::string& code : cases) {
        std::string error;
        EXPECT_FALSE(Run(env, code, host->GetScript(), &error)) << code;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    // Text chunks still load.
    EXPECT_EQ(Eval(env, "load('return 1 + 1')()"), "2");
    EXPECT_EQ(Eval(env, "type(os.time())"), "number");
}

// The C functions of an unrestricted interpreter that scripts must never reach: all of io, debug and
// os except its clock functions, package.loadlib and package.searchpath, dofile and loadfile, and the
// unrestricted load.
std::set<lua_CFunction> UnrestrictedFunctions() {
    std::set<lua_CFunction> out;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    auto collect = [&](const char* library, std::set<std::string> allowed) {
        lua_getglobal(L, library);
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            const std::string key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
            if (lua_tocfunction(L, -1) && !allowed.count(key)) out.insert(lua_tocfunction(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    };
    collect("io", {});
    collect("debug", {});
    collect("os", {"clock", "date", "difftime", "time"});
    for (const char* name : {"dofile", "loadfile", "load"}) {
        lua_getglobal(L, name);
        out.insert(lua_tocfunction(L, -1));
        lua_pop(L, 1);
    }
    lua_getglobal(L, "package");
    for (const char* name : {"loadlib", "searchpath"}) {
        lua_getfield(L, -1, name);
        out.insert(lua_tocfunction(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
    return out;
}

// The path to the first unrestricted function reachable from the value on top of the stack through
// tables, their keys and metatables; "" when there is none. Pops the value.
std::string FindUnrestricted(lua_State* L, const std::set<lua_CFunction>& bad, const std::string& path,
                             std::set<const void*>& seen) {
    std::string found;
    if (lua_iscfunction(L, -1) && bad.count(lua_tocfunction(L, -1))) {
        found = path;
    } else if (lua_istable(L, -1) && seen.insert(lua_topointer(L, -1)).second) {
        lua_pushnil(L);
        while (found.empty() && lua_next(L, -2) != 0) {
            const std::string key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "[?]";
            found = FindUnrestricted(L, bad, path + "." + key, seen);
            if (!found.empty()) lua_pop(L, 1);  // the key
        }
        if (found.empty() && lua_getmetatable(L, -1)) found = FindUnrestricted(L, bad, path + "<meta>", seen);
    }
    lua_pop(L, 1);
    return found;
}

// Every standard library name, reached through require, package.loaded and package.preload, gives
// nothing or the restricted library; nothing reachable from the globals, the string metatable or the
// main script's environment is an unrestricted function.
TEST_F(LuaHostTest, NoLibraryPathReachesAnUnrestrictedLibrary) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    const std::set<lua_CFunction> bad = UnrestrictedFunctions();
    ASSERT_GT(bad.size(), 20u);
    auto reaches = [&](const std::string& expression, const LuaRef& table = {}) {
        std::vector<LuaRef> results;
        std::string error;
        if (!env.DoChunk("return " + expression, "probe", table, &results, &error)) return std::string("refused");
        if (results.empty() || !results[0].Valid()) return std::string("nil");
        std::set<const void*> seen;
        lua_State* L = results[0].Push();
        const std::string found = FindUnrestricted(L, bad, expression, seen);
        return found.empty() ? std::string("clean") : found;
    };
    for (const char* name : {"_G", "package", "coroutine", "table", "io", "os", "string", "math", "utf8", "debug"}) {
        for (const std::string& path : {std::string("require('") + name + "')", std::string("package.loaded['") + name + "']",
                                        std::string("package.preload['") + name + "']"}) {
            const std::string answer = reaches(path);
            EXPECT_TRUE(answer == "clean" || answer == "refused" || answer == "nil") << path << " reaches " << answer;
        }
    }
    EXPECT_EQ(reaches("_G"), "clean");
    EXPECT_EQ(reaches("package.loaded"), "clean");
    EXPECT_EQ(reaches("getmetatable('')"), "clean");
    EXPECT_EQ(reaches("_ENV", host->GetScript()), "clean");
    EXPECT_EQ(Eval(env, "package.searchpath"), "nil");
    // The restricted os is the one every path gives, and it still tells the time.
    EXPECT_EQ(Eval(env, "require('os') == os and package.loaded.os == os"), "true");
    EXPECT_EQ(Eval(env, "type(require('os').time())"), "number");
}

TEST_F(LuaHostTest, EscapesThroughTheLoadedLibrariesRunNothing) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    const std::filesystem::path marker = dir_.Path() / "ran";
    const std::filesystem::path victim = dir_.Path() / "victim";
    std::ofstream(victim) << "keep";
    const std::string touch = "'touch " + marker.string() + "'";
    const std::string file = "'" + victim.string() + "'";
    const std::string cases[] = {
        "require('os').execute(" + touch + ")",
        "package.loaded.os.execute(" + touch + ")",
        "package.loaded['os'].remove(" + file + ")",
        "package.loaded.os.rename(" + file + ", " + file + " .. '.moved')",
        "return package.loaded.os.getenv('HOME')",
        "return package.loaded.os.tmpname()",
        "package.loaded.os.exit(1)",
        "require('io').open(" + file + ", 'w')",
        "return package.searchpath('x', './?.lua')",
        "return require('debug').getregistry()",
        "package.loaded._G.package.loaded.os.execute(" + touch + ")",
    };
    for (const std::string& code : cases) {
        std::string error;
        EXPECT_FALSE(Run(env, code, host->GetScript(), &error)) << code;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(std::filesystem::exists(victim));
}

// An endless loop ends with an error when the call has spent its instruction budget, however the
// script tries to catch that error; the host goes on calling the script at the next frame.
TEST_F(LuaHostTest, AnEndlessLoopEndsWithAnErrorAndTheHostGoesOn) {
    UseSettings({{LuaEnv::InstructionBudgetSetting, 200000}});
    WriteAsset("Bundles/Pebblix/Loop/Main.lua.txt", R"(
        frames = 0
        return {}, { _OnUpdate = function() frames = frames + 1; if loop then loop() end end }
    )");
    LogCapture log;
    NewXLuaManager* host = StartHost("Assets/Bundles/Pebblix/Loop/Main.lua.txt");
    LuaEnv& env = *host->GetLuaEnv();
    const char* loops[] = {
        "function() while true do end end",
        "function() while true do pcall(function() while true do end end) end end",
        "function() while true do xpcall(function() while true do end end, function(e) while true do end end) end end",
        "function() while true do load(function() while true do end end) end end",
        "function() while true do coroutine.resume(coroutine.create(function() while true do end end)) end end",
        "function() while true do pcall(coroutine.wrap(function() while true do end end)) end end",
        "function() while true do pcall(setmetatable, {}, {__gc = function() while true do end end}); collectgarbage() end end",
        "function() local t = {} for i = 1, math.huge do t[#t + 1] = tostring(i) end end",
    };
    int frames = 0;
    for (const char* loop : loops) {
        ASSERT_TRUE(Run(env, std::string("loop = ") + loop, host->GetScript())) << loop;
        const size_t before = log.Count("script instruction budget exceeded");
        Frames(1);
        ++frames;
        EXPECT_GT(log.Count("script instruction budget exceeded"), before) << loop;
        EXPECT_TRUE(log.Contains("LuaEnv.Tick Error:")) << loop;
    }
    // Finalizers run with hooks off, where no budget could stop them: scripts cannot make any.
    std::string error;
    EXPECT_FALSE(Run(env, "setmetatable({}, {__gc = function() end})", {}, &error));
    EXPECT_NE(error.find("__gc metamethods are not available to scripts"), std::string::npos) << error;
    EXPECT_EQ(Eval(env, "getmetatable(setmetatable({}, {__index = {a = 1}})).__index.a"), "1");
    // The next frame without the loop runs normally, with a fresh budget.
    ASSERT_TRUE(Run(env, "loop = nil", host->GetScript()));
    const size_t errors = log.Count("LuaEnv.Tick Error:");
    Frames(2);
    EXPECT_EQ(log.Count("LuaEnv.Tick Error:"), errors);
    EXPECT_EQ(Eval(env, "frames", host->GetScript()), std::to_string(frames + 2));
    EXPECT_EQ(Eval(env, "load('return 1 + 1')()"), "2");
}

// An unbounded allocation ends at the state's memory limit (256 MiB unless set): a 1 GiB string is
// refused without being allocated (longer than any string may be), strings that add up past the limit
// stop at it, a growing table stops at the limit, and the environment goes on.
TEST_F(LuaHostTest, AnUnboundedAllocationEndsAtTheMemoryLimit) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    std::string error;
    EXPECT_FALSE(Run(env, "big = string.rep('x', 1 << 30)", {}, &error));
    EXPECT_NE(error.find("resulting string too large"), std::string::npos) << error;
    EXPECT_LT(env.MemoryInUse(), size_t{1} << 20);
    EXPECT_EQ(Eval(env, "big"), "nil");
    EXPECT_FALSE(Run(env, "big = {} local kib = ('x'):rep(1024) for i = 1, 20 do big[i] = kib:rep(1 << 14) end", {}, &error));
    EXPECT_NE(error.find("not enough memory"), std::string::npos) << error;
    EXPECT_NE(error.find("256 MiB"), std::string::npos) << error;
    EXPECT_LT(env.MemoryInUse(), size_t{256} << 20);
    ASSERT_TRUE(Run(env, "big = nil collectgarbage()"));

    UseSettings({{LuaEnv::MemoryLimitSetting, 8}, {LuaEnv::InstructionBudgetSetting, 1000000000}});
    host->ClearLuaEnv();
    host->InitLuaEnv();
    LuaEnv& limited = *host->GetLuaEnv();
    EXPECT_FALSE(Run(limited, "local t = {} for i = 1, math.huge do t[i] = {i} end", {}, &error));
    EXPECT_NE(error.find("not enough memory"), std::string::npos) << error;
    EXPECT_LE(limited.MemoryInUse(), size_t{8} << 20);
    // Caught inside the script, the refusal still leaves the state inside its limit.
    EXPECT_EQ(Eval(limited, "pcall(string.rep, 'x', 1 << 24)"), "false");
    EXPECT_EQ(Eval(limited, "#string.rep('x', 1000)"), "1000");
}

TEST_F(LuaHostTest, AfterClearLuaEnvNothingReachesAScript) {
    NewXLuaManager* host = StartHost();
    host->ClearLuaEnv();
    EXPECT_EQ(host->GetLuaEnv(), nullptr);
    LogCapture log;
    Eng().EnterBackground();
    Eng().ReturnToForeground();
    host->DoGameProp(1);
    host->GameBegin();
    Frames(2);
    EXPECT_EQ(ScriptErrors(log), std::vector<std::string>{});
}

TEST_F(LuaHostTest, AScriptMayClearTheEnvironmentFromInsideItsOwnCall) {
    WriteAsset("Bundles/Pebblix/Clear/Main.lua.txt",
               "return {}, { _OnUpdate = function() target:ClearLuaEnv() end, _GameBegin = function() end }");
    NewXLuaManager* host = StartHost("Assets/Bundles/Pebblix/Clear/Main.lua.txt");
    Frames(1);
    EXPECT_EQ(host->GetLuaEnv(), nullptr);
    host->GameBegin();
    Frames(1);
}

TEST_F(LuaHostTest, ReportsReachTheRegisteredCallbacks) {
    NewXLuaManager* host = StartHost();
    LogCapture log;
    EXPECT_TRUE(host->CanShowBanner());
    EXPECT_TRUE(log.Contains("func CanShowBanner is null"));
    host->OnGameSuccess();  // nothing registered: dropped

    std::vector<std::string> seen;
    struct Events : PebblixTriggerEvents {
        std::vector<std::string>* seen;
        explicit Events(std::vector<std::string>* s) : seen(s) {}
        void OnGameSuccess() override { seen->push_back("success"); }
        void OnGameFailed() override { seen->push_back("failed"); }
        void OnClickMagnet() override { seen->push_back("magnet"); }
        void OnMagnetCancel() override { seen->push_back("cancel"); }
        std::optional<bool> CanShowBanner() override { return false; }
    };
    host->RegisterTriggerEvents(std::make_shared<Events>(&seen));

    host->OnProp2Used(false);
    host->OnProp2Used(true);
    EXPECT_FALSE(host->CanShowBanner());
    // From the script: the board starts with cells, so the magnet may be used and the level fails.
    host->GameBegin();
    host->DoGameProp(2);
    host->CloseGameWindow();
    Frames(4);  // the board clears
    host->CloseGameWindow();
    EXPECT_EQ(seen, (std::vector<std::string>{"cancel", "magnet", "magnet", "failed", "success"}));
}

TEST_F(LuaHostTest, ABareHostNeverStartsAnEnvironment) {
    XLuaManager* host = XLuaManager::Instance();
    Frames(1);
    EXPECT_EQ(host->GetLuaEnv(), nullptr);
}

TEST_F(LuaHostTest, LoadLuaAndLoadJsonReadAssetsByTheirAddress) {
    WriteAsset("Bundles/Pebblix/Data/levels.json.txt", "{\"a\":1}");
    EXPECT_EQ(XLuaManager::LoadJson("Assets/Bundles/Pebblix/Data/levels.json.txt"), "{\"a\":1}");
    LogCapture log;
    EXPECT_EQ(XLuaManager::LoadJson("Assets/Bundles/Pebblix/Data/none.txt"), "");
    EXPECT_FALSE(XLuaManager::LoadLua("Assets/Bundles/Pebblix/none.lua.txt"));
    EXPECT_TRUE(log.Contains("LoadLua LoadLua LoadLua Null:  Assets/Bundles/Pebblix/none.lua.txt"));
    EXPECT_TRUE(log.Contains("LoadJson Null:Assets/Bundles/Pebblix/Data/none.txt"));
}

}  // namespace
}  // namespace lexora::testing
