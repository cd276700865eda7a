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

namespace lexora {

namespace {

// Template values of a view: [{"name": ..., "variableType": n, "dataValue": "<Base64>"}].
bool LoadVariables(LuaBehaviour& view, const engine::Json& j, engine::TemplateLoadContext&) {
    if (!j.is_array()) return false;
    for (const engine::Json& entry : j) {
        if (!entry.is_object()) return false;
        Variable v;
        v.name = entry.value("name", "");
        v.variableType = static_cast<VariableType>(entry.value("variableType", 0));
        v.dataValue = entry.value("dataValue", "");
        v.attributeType = entry.value("attributeType", "");
        view.variables.variables.push_back(std::move(v));
    }
    return true;
}

}  // namespace

void RegisterScripting() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<XLuaManager>("XLuaManager")
        .Field("scriptPath", &XLuaManager::scriptPath)
        .Field("outVersionWindow", &XLuaManager::outVersionWindow);
    registry.Register<OutVersionWindow>("OutVersionWindow")
        .Field("content", &OutVersionWindow::content)
        .Field("updateTextDes", &OutVersionWindow::updateTextDes)
        .Field("versionTextDes", &OutVersionWindow::versionTextDes)
        .Field("contactUsTextDes", &OutVersionWindow::contactUsTextDes)
        .Field("cancelTextDes", &OutVersionWindow::cancelTextDes)
        .Field("contactUs", &OutVersionWindow::contactUs)
        .Field("updateBtn", &OutVersionWindow::updateBtn)
        .Field("cancelBtn", &OutVersionWindow::cancelBtn);
    registry.Register<NewXLuaManager>("NewXLuaManager").Base<XLuaManager>().Field("UI_Root", &NewXLuaManager::UI_Root);
    registry.Register<LuaBehaviour>("LuaBehaviour")
        .Field("scriptPath", &LuaBehaviour::scriptPath)
        .Custom("variables", LoadVariables, nullptr);
    registry.Register<LuaWindow>("LuaWindow")
        .Base<LuaBehaviour>()
        .Field("mAnimator", &LuaWindow::mAnimator)
        .Field("openAnimator", &LuaWindow::openAnimator)
        .Field("closeAnimator", &LuaWindow::closeAnimator);
    registry.Register<LuaInputBehaviour>("LuaInputBehaviour").Base<LuaBehaviour>();
    registry.Register<UIDragBehaviour>("UIDragBehaviour").Base<LuaBehaviour>();
    registry.Register<ParticleBehaviour>("ParticleBehaviour")
        .Base<LuaBehaviour>()
        .Field("Variables", &ParticleBehaviour::Variables)
        .Field("BrustTime", &ParticleBehaviour::BrustTime)
        .Field("BrustCount", &ParticleBehaviour::BrustCount)
        .Field("BrustCycles", &ParticleBehaviour::BrustCycles)
        .Field("BrustInterval", &ParticleBehaviour::BrustInterval);
    registry.Register<LuaDrag>("LuaDrag")
        .Field("LuaBehaviour", &LuaDrag::luaBehaviour)
        .Field("LuaWindow", &LuaDrag::luaWindow)
        .Field("Delay", &LuaDrag::Delay);
    registry.Register<UIDragHelper>("UIDragHelper")
        .Field("luaBehaviour", &UIDragHelper::luaBehaviour)
        .Field("luaWindow", &UIDragHelper::luaWindow);
    registry.Register<LuaBindingCycle>("LuaBindingCycle");
    registry.Register<AnimationEventListener>("AnimationEventListener")
        .Method("OnAnimationFinished", &AnimationEventListener::OnAnimationFinished);
    registry.Register<LanguageContent>("LanguageContent")
        .Field("mandateContent", &LanguageContent::mandateContent)
        .Field("mandateFont", &LanguageContent::mandateFont)
        .Field("text", &LanguageContent::text)
        .Field("id", &LanguageContent::id)
        .Field("lanType", &LanguageContent::lanType)
        .Field("index_id", &LanguageContent::index_id)
        .Field("index_lanType", &LanguageContent::index_lanType)
        .Field("scriptPath", &LanguageContent::scriptPath);
    registry.Register<LanguageImageContent>("LanguageImageContent")
        .Field("imageId", &LanguageImageContent::imageId)
        .Field("luaPath", &LanguageImageContent::luaPath);
    registry.Register<BuildEntity>("BuildEntity")
        .Field("taskId", &BuildEntity::taskId)
        .Field("openSate", &BuildEntity::openSate)
        .Method("OnFinished", &BuildEntity::OnFinished);
    registry.Register<BuildEntityGather>("BuildEntityGather")
        .Field("pageID", &BuildEntityGather::pageID)
        .Field("buildsEntities", &BuildEntityGather::buildsEntities)
        .Field("clearEffect", &BuildEntityGather::clearEffect)
        .Field("listener", &BuildEntityGather::listener)
        .Field("mAnimation", &BuildEntityGather::mAnimation);

    LuaBindings::Add(&SocketForLua::InstallBinding);
}

}  // namespace lexora
