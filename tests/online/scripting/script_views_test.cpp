// Script-driven views: binding, template values and life events.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/GameObject.h"
#include "framework/script/LuaBehaviour.h"

namespace lexora::testing {
namespace {

class ScriptViewTest : public ScriptTest {
protected:
    static constexpr const char* kView = "Assets/Bundles/Pebblix/LuaScripts/views/SampleView.lua.txt";

    void SetUp() override { host = StartHost(); }

    LuaBehaviour* MakeView(const std::string& path, std::vector<Variable> values = {}, const std::string& name = "Board") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* view = go->AddComponent<LuaBehaviour>();
        view->scriptPath = path;
        view->variables.variables = std::move(values);
        go->SetActive(true);
        return view;
    }
    std::string Calls(const LuaRef& object) {
        return Eval(*host->GetLuaEnv(), "table.concat(t.calls, ',')", WithT(object));
    }
    // An environment table holding the value as "t".
    LuaRef WithT(const LuaRef& value) {
        LuaEnv& env = *host->GetLuaEnv();
        LuaRef table = env.NewEnvironmentTable();
        lua_State* L = table.Push();
        value.Push();
        lua_setfield(L, -2, "t");
        lua_pop(L, 1);
        return table;
    }

    NewXLuaManager* host = nullptr;
};

TEST_F(ScriptViewTest, AViewGetsItsLifeEventsInOrder) {
    LuaBehaviour* view = MakeView(kView);
    ASSERT_TRUE(view->IsBound());
    LuaRef object = view->GetMetatable();
    EXPECT_EQ(Calls(object), "awake,enable");
    Frames(2);
    EXPECT_EQ(Calls(object), "awake,enable,start,update,update");
    view->Dismiss();
    Frames(1);
    EXPECT_EQ(Calls(object), "awake,enable,start,update,update,dissmiss,disable,destroy");
}

TEST_F(ScriptViewTest, TheChunkNamesTheClassAndTheObject) {
    WriteAsset("Bundles/Pebblix/Views/Fails.lua.txt", "error('broken view')");
    LogCapture log;
    LuaBehaviour* view = MakeView("Assets/Bundles/Pebblix/Views/Fails.lua.txt", {}, "Tiles");
    EXPECT_FALSE(view->IsBound());
    EXPECT_TRUE(log.Contains("LuaBehaviour(Tiles):1: broken view"));
    EXPECT_TRUE(log.Contains("LuaBehaivour Initialize:"));
    EXPECT_TRUE(log.Contains("Tiles"));
}

TEST_F(ScriptViewTest, TemplateValuesAreDecodedTrimmedAndTheLaterNameWins) {
    auto v = [](std::string name, VariableType type, std::string data) {
        Variable out;
        out.name = std::move(name);
        out.variableType = type;
        out.dataValue = std::move(data);
        return out;
    };
    LuaBehaviour* view = MakeView(kView, {
        v("flag", VariableType::Boolean, "AQ=="),                    // true
        v("count", VariableType::Integer, "/v///w=="),               // -2
        v("speed", VariableType::Float, "AADAPw=="),                 // 1.5
        v("title", VariableType::String, "aMOpbGxv"),                // "héllo"
        v("tint", VariableType::Color, ""),                          // white
        v("offset", VariableType::Vector3, "AACAPwAAAEAAAEBA"),      // 1, 2, 3
        v("  speed ", VariableType::Integer, "BwAAAA=="),            // 7 replaces 1.5
        v("   ", VariableType::Integer, "BwAAAA=="),                 // skipped
        v("none", VariableType::Integer, ""),                        // 0
    });
    ASSERT_TRUE(view->IsBound());
    LuaRef t = WithT(view->GetMetatable());
    LuaEnv& env = *host->GetLuaEnv();
    const std::pair<const char*, const char*> cases[] = {
        {"t.flag", "true"},   {"t.count", "-2"},      {"t.speed", "7"},       {"t.title", "héllo"},
        {"t.tint.r + t.tint.g + t.tint.b + t.tint.a", "4.0"}, {"t.offset.x .. t.offset.y .. t.offset.z", "1.02.03.0"},
        {"t.none", "0"},      {"t['']", "nil"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval(env, expression, t), expected) << expression;
}

TEST_F(ScriptViewTest, ABadReturnOrValueLeavesTheViewUnbound) {
    WriteAsset("Bundles/Pebblix/Views/Two.lua.txt", "return {}, {}");
    WriteAsset("Bundles/Pebblix/Views/Number.lua.txt", "return 5");
    WriteAsset("Bundles/Pebblix/Views/Nothing.lua.txt", "local x = 1");
    WriteAsset("Bundles/Pebblix/Views/Syntax.lua.txt", "return {");
    WriteAsset("Bundles/Pebblix/Views/Awake.lua.txt", "_G.awoken = 0 return { awake = function() _G.awoken = _G.awoken + 1 end }");
    for (const char* script : {"Two", "Number", "Nothing", "Syntax", "Missing"}) {
        LogCapture log;
        LuaBehaviour* view = MakeView(std::string("Assets/Bundles/Pebblix/Views/") + script + ".lua.txt");
        EXPECT_FALSE(view->IsBound()) << script;
        EXPECT_EQ(log.Count("LuaBehaivour Initialize:"), 1u) << script;
    }
    Variable bad;
    bad.name = "kind";
    bad.variableType = static_cast<VariableType>(99);
    LogCapture log;
    LuaBehaviour* view = MakeView("Assets/Bundles/Pebblix/Views/Awake.lua.txt", {bad});
    EXPECT_FALSE(view->IsBound());
    EXPECT_TRUE(log.Contains("unknown type 99"));
    Frames(2);  // an unbound view's events do nothing
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "awoken"), "0");
}

TEST_F(ScriptViewTest, AViewWithoutAnEnvironmentStaysUnbound) {
    host->ClearLuaEnv();
    LogCapture log;
    LuaBehaviour* view = MakeView(kView);
    EXPECT_FALSE(view->IsBound());
    EXPECT_TRUE(log.Contains("LuaBehaivour Initialize:no Lua environment"));
}

TEST_F(ScriptViewTest, ViewsOutlivingTheEnvironmentReachNothing) {
    LuaBehaviour* view = MakeView(kView);
    host->ClearLuaEnv();
    LogCapture log;
    Frames(2);
    view->Dismiss();
    Frames(1);
    EXPECT_EQ(ScriptErrors(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace lexora::testing
