// The members of the script-driven views beyond the plain one (windows, input, drag, particles) and the
// adapters that hand drags and removals to scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScriptFixture.h"
#include "engine/GameObject.h"
#include "framework/script/BuildEntity.h"
#include "framework/script/LanguageContent.h"
#include "framework/script/LuaBindingCycle.h"
#include "framework/script/LuaDrag.h"
#include "framework/script/LuaInputBehaviour.h"
#include "framework/script/LuaWindow.h"
#include "framework/script/ParticleBehaviour.h"
#include "framework/script/UIDragBehaviour.h"
#include "framework/script/UIDragHelper.h"

namespace lexora::testing {
namespace {

// A view script that logs every call (with the event's button) into the real global "seen".
constexpr const char* kRecorder = R"(
_G.seen = _G.seen or {}
local seen = _G.seen
local function rec(name) return function(view, e) seen[#seen + 1] = name .. (e and (':' .. e.button) or '') end end
return { awake = rec('awake'), dissmiss = rec('dissmiss'), destroy = rec('destroy'), restart = rec('restart'),
         beginDrag = rec('beginDrag'), endDrag = rec('endDrag'), drag = rec('drag'),
         pointerDown = rec('pointerDown'), OnPointerDown = rec('OnPointerDown'), OnDrag = rec('OnDrag') }
)";

class ScriptAdapterTest : public ScriptTest {
protected:
    void SetUp() override {
        // The host must run before any view is activated. The recorder can be written after it,
        // because views read their script only when they wake.
        host = StartHost();
        WriteAsset("Bundles/Pebblix/Views/Recorder.lua.txt", kRecorder);
    }
    template <class T>
    T* Make(const std::string& name = "View", engine::GameObject** out = nullptr) {
        // The object is inactive before the component is added, so the view does not wake until
        // the test activates it. By then scriptPath and any fields the test sets are in place;
        // waking earlier would bind without them.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* view = go->AddComponent<T>();
        view->scriptPath = "Assets/Bundles/Pebblix/Views/Recorder.lua.txt";
        if (out) *out = go;
        return view;
    }
    // Joins the calls of all views in the test in order, as in "awake,drag:0". Before any recorder
    // has run, `seen` is nil and the result is an empty string.
    std::string Seen() { return Eval(*host->GetLuaEnv(), "table.concat(seen or {}, ',')"); }
    static engine::PointerEventData Pointer(int button = 0) {
        engine::PointerEventData e;
        e.button = button;
        return e;
    }
    NewXLuaManager* host = nullptr;
};

TEST_F(ScriptAdapterTest, AWindowDismissedWhileInactiveClosesAtOnce) {
    engine::GameObject* go = nullptr;
    LuaWindow* window = Make<LuaWindow>("Window", &go);
    go->SetActive(true);
    go->SetActive(false);
    int called = 0;
    // An inactive window has no close to play out, so the callback runs and the object dies inside
    // Dismiss, with no frame in between.
    window->Dismiss([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(go->IsAlive());
    // No frame has run since Dismiss, so "destroy" is not in the log yet. The next test runs
    // frames before reading and does see it.
    EXPECT_EQ(Seen(), "awake,dissmiss");
}

TEST_F(ScriptAdapterTest, AWindowDisabledDuringItsCloseFinishesItOnce) {
    engine::GameObject* go = nullptr;
    LuaWindow* window = Make<LuaWindow>("Window", &go);
    auto* animator = go->AddComponent<engine::Animator>();
    std::string error;
    animator->runtimeAnimatorController = engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({
        "parameters": [{"name": "On", "type": "Bool"}],
        "clips": [{"name": "Window_On", "length": 0.2}, {"name": "Window_Off", "length": 0.5}],
        "layers": [{"name": "Base", "defaultState": "Off", "states": [{"name": "Off", "clip": "Window_Off"}]}]})"), &error);
    ASSERT_TRUE(animator->runtimeAnimatorController) << error;
    // The animator and both flags are set while the object is still inactive, because activation
    // is what opens the window and sets "On".
    window->mAnimator = animator;
    window->openAnimator = window->closeAnimator = true;
    go->SetActive(true);
    EXPECT_TRUE(animator->GetBool("On"));

    int called = 0;
    window->Dismiss([&] { ++called; });
    EXPECT_TRUE(window->ClosePending());
    EXPECT_FALSE(animator->GetBool("On"));
    Frames(6);  // 0.1 s of the 0.5-s close
    EXPECT_EQ(called, 0);
    // Disabling the object completes the pending close on the spot: the callback count reaches 1
    // without another frame.
    go->SetActive(false);
    EXPECT_EQ(called, 1);
    // One second, past the whole 0.5-s close, so a timer still running would have called back a
    // second time.
    Frames(60);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Seen(), "awake,dissmiss,destroy");
}

TEST_F(ScriptAdapterTest, DragViewsAndHelpersIgnoreOtherButtons) {
    engine::GameObject* go = nullptr;
    UIDragBehaviour* view = Make<UIDragBehaviour>("Drag", &go);
    go->SetActive(true);
    for (int button : {1, 2}) {
        engine::PointerEventData e = Pointer(button);
        view->OnBeginDrag(e);
        view->OnDrag(e);
        view->OnEndDrag(e);
    }
    EXPECT_EQ(Seen(), "awake");
    engine::PointerEventData primary = Pointer();
    view->OnDrag(primary);  // no drag begun
    view->OnBeginDrag(primary);
    view->OnDrag(primary);
    view->OnEndDrag(primary);
    // One "drag:0" for two primary OnDrag calls: the one before OnBeginDrag was dropped.
    EXPECT_EQ(Seen(), "awake,beginDrag:0,drag:0,endDrag:0");

    auto* helper = go->AddComponent<UIDragHelper>();
    helper->luaBehaviour = view;
    Frames(1);  // the helper registers the view's script object on its first frame
    // The table is emptied in place because the recorder's functions hold it as an upvalue.
    // Assigning a new table to `seen` would leave them writing to the old one.
    ASSERT_TRUE(Run(*host->GetLuaEnv(), "for k in pairs(seen) do seen[k] = nil end"));
    engine::PointerEventData right = Pointer(1);
    helper->OnBeginDrag(right);
    EXPECT_FALSE(helper->m_Dragging);
    helper->OnBeginDrag(primary);
    helper->OnDrag(primary);
    EXPECT_EQ(Seen(), "beginDrag:0,drag:0");
    // Unregistering in the middle of a drag cuts the script off at once: neither the next drag nor
    // the end of this one is logged.
    helper->UnregisterLua(view->GetMetatable());
    helper->OnDrag(primary);
    helper->OnEndDrag(primary);
    EXPECT_EQ(Seen(), "beginDrag:0,drag:0");
}

TEST_F(ScriptAdapterTest, LuaDragDelaysPressesAndCallsTheWindowsFunctionsForBothViews) {
    engine::GameObject* go = nullptr;
    LuaBehaviour* view = Make<LuaBehaviour>("Board", &go);
    LuaWindow* window = Make<LuaWindow>("Window");
    // The window needs activating as well, since its script functions exist only once it has
    // woken.
    window->gameObject()->SetActive(true);
    go->SetActive(true);
    auto* drag = go->AddComponent<LuaDrag>();
    drag->luaBehaviour = view;
    drag->luaWindow = window;
    Frames(1);
    ASSERT_TRUE(Run(*host->GetLuaEnv(), "for k in pairs(seen) do seen[k] = nil end"));
    engine::PointerEventData e = Pointer();
    drag->OnDrag(e);
    // One event gives two entries because the board and the window share the recorder and its log.
    EXPECT_EQ(Seen(), "OnDrag:0,OnDrag:0");

    drag->Delay = 0.5f;
    const double now = engine::Time::GameTime();
    drag->OnPointerDown(e);
    EXPECT_TRUE(drag->WaitStart);
    // Exact equality is fair here: no frame runs between reading the time and the press, so game
    // time stands still.
    EXPECT_DOUBLE_EQ(drag->WaitStartTime, now + 0.5);
    // The press is only scheduled; neither view's script hears of it while the delay lasts.
    EXPECT_EQ(Seen(), "OnDrag:0,OnDrag:0");
}

TEST_F(ScriptAdapterTest, InputViewsFindTemplateValuesUnderTheirPrefix) {
    engine::GameObject* go = engine::GameObject::Create("Input");
    go->SetActive(false);
    auto* view = go->AddComponent<LuaInputBehaviour>();
    view->script = std::make_shared<engine::TextAsset>(std::string(kRecorder));
    Variable v;
    // The spaces are deliberate: the lookup below succeeds as `_Mono_speed`, so the name is
    // trimmed before the prefix is added.
    v.name = " speed ";
    v.variableType = VariableType::Integer;
    v.dataValue = "BwAAAA==";
    view->variables.variables.push_back(v);
    go->SetActive(true);
    ASSERT_TRUE(view->IsBound());
    LuaRef env = host->GetLuaEnv()->NewEnvironmentTable();
    lua_State* L = env.Push();
    // Stores the view's table as `t` in a private environment, so expressions can inspect it
    // without touching the globals. lua_setfield pops the value and the lua_pop removes the
    // environment, which leaves the stack balanced.
    view->GetMetatable().Push();
    lua_setfield(L, -2, "t");
    lua_pop(L, 1);
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "t._Mono_speed", env), "7");
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "t.speed", env), "nil");
    engine::PointerEventData right = Pointer(1);
    view->OnPointerDown(right);  // no filter
    EXPECT_EQ(Seen(), "awake,pointerDown:1");
}

TEST_F(ScriptAdapterTest, AParticleViewWithTooFewValuesFillsZerosAndLogsEachMissingName) {
    WriteAsset("Bundles/Pebblix/Views/Particles.lua.txt", "return { restart = function(v) _G.restarted = true end }");
    engine::GameObject* go = engine::GameObject::Create("Sparks");
    go->SetActive(false);
    auto* view = go->AddComponent<ParticleBehaviour>();
    view->scriptPath = "Assets/Bundles/Pebblix/Views/Particles.lua.txt";
    // There are 56 names, up to index 55, so 50 values leave the last six without one. That gives
    // the six log lines expected below.
    view->Variables.resize(50);
    view->BrustTime = {0.5f, 1.0f};
    LogCapture log;
    go->SetActive(true);
    ASSERT_TRUE(view->IsBound());
    EXPECT_EQ(log.Count(" of UIParticleBehaviour has no value; clear the data"), 6u);
    EXPECT_TRUE(log.Contains("Sparks: the linearX_1 of UIParticleBehaviour has no value"));
    LuaRef env = host->GetLuaEnv()->NewEnvironmentTable();
    lua_State* L = env.Push();
    view->GetMetatable().Push();
    lua_setfield(L, -2, "t");
    lua_pop(L, 1);
    // Adding the three fields checks them together: a field left nil would raise an error instead
    // of giving 0.0.
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "t.data.shape + t.data.rotationY + t.data.linearX_1", env), "0.0");
    // This name is among the first 50, so it is not zeroed like the missing ones.
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "t.data.maxParticles", env), "1000.0");
    // The array becomes a Lua table counted from 1, so entry 2 is the C++ element 1.
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "#t.data.BrustTime .. ',' .. t.data.BrustTime[2]", env), "2,1.0");
    view->Restart();
    EXPECT_EQ(Eval(*host->GetLuaEnv(), "restarted"), "true");
    EXPECT_EQ(ParticleBehaviour::DefaultValues[1], 1000);
    EXPECT_STREQ(ParticleBehaviour::PsdNames[55], "shape");
}

TEST_F(ScriptAdapterTest, BindingCycleAndAnimationListenerCallTheirScriptFunctions) {
    engine::GameObject* go = engine::GameObject::Create("Cycle");
    auto* cycle = go->AddComponent<LuaBindingCycle>();
    auto* listener = go->AddComponent<AnimationEventListener>();
    LuaEnv& env = *host->GetLuaEnv();
    LuaRef table = env.NewEnvironmentTable();
    lua_State* L = table.Push();
    ScriptObject::Push(L, cycle);
    lua_setfield(L, -2, "cycle");
    ScriptObject::Push(L, listener);
    lua_setfield(L, -2, "listener");
    lua_pop(L, 1);
    // The chunk runs with `table` as its environment, so `removed` and `finished` are created
    // there and read back from there. The handlers themselves are stored on the components through
    // their handles.
    ASSERT_TRUE(Run(env, "cycle.OnRemove = function() removed = (removed or 0) + 1 end "
                         "listener.OnFinished = function() finished = (finished or 0) + 1 end", table));
    listener->OnAnimationFinished();
    listener->OnAnimationFinished();
    engine::Destroy(go);
    // The removal is checked after a frame, which gives the destruction time to take effect.
    Frames(1);
    EXPECT_EQ(Eval(env, "finished", table), "2");
    EXPECT_EQ(Eval(env, "removed", table), "1");
    // A handle kept by a script reads nothing once its object is gone.
    EXPECT_EQ(Eval(env, "cycle.OnRemove", table), "nil");
}

TEST_F(ScriptAdapterTest, BuildAreasRestoreStatesAndReportEachEndEventOfABuildClip) {
    EXPECT_EQ(BuildEntityGather::ClipName(5), "Build_05");
    EXPECT_EQ(BuildEntityGather::ClipName(12), "Build_12");
    engine::GameObject* root = engine::GameObject::Create("Area");
    auto* area = root->AddComponent<BuildEntityGather>();
    auto* animator = root->AddComponent<engine::Animator>();
    auto* listener = root->AddComponent<AnimationEventListener>();
    std::string error;
    // Only task 3 has a clip. Tasks 1 and 2 therefore exercise the paths where a building has
    // nothing to play.
    animator->runtimeAnimatorController = engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({
        "clips": [{"name": "Build_03", "length": 0.1}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle"}, {"name": "Build_03", "clip": "Build_03"}]}]})"), &error);
    ASSERT_TRUE(animator->runtimeAnimatorController) << error;
    area->mAnimation = animator;
    area->listener = listener;
    std::vector<BuildEntity*> buildings;
    for (int task = 1; task <= 3; ++task) {
        auto* b = engine::GameObject::Create("House" + std::to_string(task), root)->AddComponent<BuildEntity>();
        // Task ids count from 1 but the lists from 0, so buildings[2] is task 3, whose clip is
        // Build_03.
        b->taskId = task;
        area->buildsEntities.push_back(b);
        buildings.push_back(b);
    }
    LuaEnv& env = *host->GetLuaEnv();
    ASSERT_TRUE(Run(env, "ends = 0 listen = function() ends = ends + 1 end"));
    lua_State* L = env.State();
    lua_getglobal(L, "listen");
    // Takes the function off the Lua stack into a reference, which keeps it alive for the area and
    // leaves the stack as it was.
    LuaRef listen = LuaRef::Pop(L, env.Cell());
    // States go by position in the list: the first and third buildings are shown and the second is
    // hidden.
    area->SetDefaultState({1, 0, 1}, listen);
    EXPECT_TRUE(buildings[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(buildings[1]->gameObject()->ActiveSelf());
    EXPECT_TRUE(buildings[2]->gameObject()->ActiveSelf());

    // Reading the length looks the clip up first, which resets the building to not built.
    LogCapture log;
    EXPECT_EQ(buildings[0]->Length(), -1.0f);
    EXPECT_EQ(buildings[0]->openSate, 0);
    EXPECT_TRUE(log.Contains("build animation error : House1"));

    EXPECT_EQ(area->GetBuildEntryByBuildID(3), buildings[2]);
    area->GetBuildEntryByBuildID(3);
    EXPECT_EQ(area->GetBuildEntryByBuildID(4), nullptr);
    area->PlayAnimation(2);
    // Task 2 has no clip, yet it is marked as built straight away, before any frame runs.
    EXPECT_EQ(buildings[1]->openSate, 1);
    area->PlayAnimation(3);
    // The clip lasts 0.1 s, or six frames, so twelve carry it past its end before the count is
    // read.
    Frames(12);
    EXPECT_EQ(Eval(env, "ends"), "2");
}

TEST_F(ScriptAdapterTest, LanguageNodesCarrySettingsOnly) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* view = go->AddComponent<LuaBehaviour>();
    auto* image = go->AddComponent<LanguageImageContent>();
    auto* content = go->AddComponent<LanguageContent>();
    // Reset writes the script path into the LuaBehaviour on the same object, so that view has to
    // be added first.
    image->Reset();
    EXPECT_EQ(view->scriptPath, "Assets/LuaScripts/util/LanguageImageContent.lua.txt");
    EXPECT_FALSE(content->GetMetatable().Valid());
}

}  // namespace
}  // namespace lexora::testing
