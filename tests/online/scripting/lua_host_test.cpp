// The script host: the main script's callbacks, the frame tick, module loading, the restricted
// library, tear-down and the reports back to the tile activity.
#include <gtest/gtest.h>

#include <filesystem>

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
