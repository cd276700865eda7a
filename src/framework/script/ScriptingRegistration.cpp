/*
 * Enters the script host, its views and the drag and language components in the engine's component
 * registry under fixed names, and hooks the socket's table into the Lua bindings.
 * RegisterScripting does the setup; UnregisterScripting resets the script folder, a class-wide
 * string that NewXLuaManager::Init changes at run time. LoadVariables is the custom loader for a
 * view's "variables" field and fills the list that Variable::PushValue later decodes.
 */
#include "framework/script/ScriptingRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/script/OutVersionWindow.h"
#include "framework/script/BuildEntity.h"
#include "framework/script/LanguageContent.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/LuaBindingCycle.h"
#include "framework/script/LuaBindings.h"
#include "framework/script/LuaDrag.h"
#include "framework/script/LuaInputBehaviour.h"
#include "framework/script/LuaWindow.h"
#include "framework/script/ParticleBehaviour.h"
#include "framework/script/SocketForLua.h"
#include "framework/script/UIDragBehaviour.h"
#include "framework/script/UIDragHelper.h"
#include "framework/script/XLuaManager.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {

// Template values of a view: [{"name": ..., "variableType": n, "dataValue": "<Base64>"}].
bool LoadVariables(LuaBehaviour& view, const engine::Json& j, engine::TemplateLoadContext&) {
    if (!j.is_array()) return false;
    for (const engine::Json& entry : j) {
        // A malformed entry ends the load with false, but the entries before it stay appended to
        // the view.
        if (!entry.is_object()) return false;
        Variable v;
        // Absent keys fall back to an empty text or to type 0, Object. The data text is kept
        // undecoded: type 5 with "AACAPw==" becomes the float 1.0 when PushValue reads it.
        v.name = entry.value("name", "");
        // Any integer gets through this cast; a number outside the enum makes PushValue throw, not
        // this loader.
        v.variableType = static_cast<VariableType>(entry.value("variableType", 0));
        v.dataValue = entry.value("dataValue", "");
        v.attributeType = entry.value("attributeType", "");
        view.variables.variables.push_back(std::move(v));
    }
    return true;
}

}  // namespace

void UnregisterScripting() {
    // Must stay the same text as the default handed to WatchState in RegisterScripting.
    XLuaManager::luaScriptsFolder = std::string("Assets/Bundles/Pebblix/LuaScripts/");
}

void RegisterScripting() {
    WatchState("XLuaManager::luaScriptsFolder", XLuaManager::luaScriptsFolder, std::string("Assets/Bundles/Pebblix/LuaScripts/"));
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<XLuaManager>("XLuaManager");
    registry.Register<OutVersionWindow>("OutVersionWindow");
    registry.Register<NewXLuaManager>("NewXLuaManager").Base<XLuaManager>();
    registry.Register<LuaBehaviour>("LuaBehaviour")
        .Custom("variables", LoadVariables, nullptr);
    registry.Register<LuaWindow>("LuaWindow")
        .Base<LuaBehaviour>();
    registry.Register<LuaInputBehaviour>("LuaInputBehaviour").Base<LuaBehaviour>();
    registry.Register<UIDragBehaviour>("UIDragBehaviour").Base<LuaBehaviour>();
    registry.Register<ParticleBehaviour>("ParticleBehaviour")
        .Base<LuaBehaviour>();
    registry.Register<LuaDrag>("LuaDrag")
        .Field("LuaBehaviour", &LuaDrag::luaBehaviour)
        .Field("LuaWindow", &LuaDrag::luaWindow)
        .Field("Delay", &LuaDrag::Delay);
    registry.Register<UIDragHelper>("UIDragHelper");
    registry.Register<LuaBindingCycle>("LuaBindingCycle");
    registry.Register<AnimationEventListener>("AnimationEventListener")
        .Method("OnAnimationFinished", &AnimationEventListener::OnAnimationFinished);
    registry.Register<LanguageContent>("LanguageContent");
    registry.Register<LanguageImageContent>("LanguageImageContent");
    registry.Register<BuildEntity>("BuildEntity")
        .Method("OnFinished", &BuildEntity::OnFinished);
    registry.Register<BuildEntityGather>("BuildEntityGather");

    // XLuaManager::InitLuaEnv installs the bindings when it makes an environment, so this has to
    // run before that for scripts to find the table.
    LuaBindings::Add(&SocketForLua::InstallBinding);
}

}  // namespace lexora
