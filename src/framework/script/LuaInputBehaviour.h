// A script-driven view with its script as a text asset of its own, receiving pointer events without
// any filter: "pointerDown", "pointerUp" and "drag" (view, pointer event). Template values are stored
// under "_Mono_" + name.
#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/EventSystem.h"
#include "framework/script/LuaBehaviour.h"

namespace lexora {

class LuaInputBehaviour : public LuaBehaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IDragHandler {
public:
    std::shared_ptr<engine::TextAsset> script;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    const char* ScriptTypeName() const override { return "LuaInputBehaviour"; }

protected:
    std::string ClassName() const override { return "LuaInputBehaviour"; }
    std::optional<std::string> ScriptSource() override;
    std::string VariableKey(const std::string& trimmedName) const override { return "_Mono_" + trimmedName; }
    void ReportBindError(const std::string& error) override;
    void BindFunctions() override;
    void Release() override;

private:
    LuaRef onPointerDown, onPointerUp, onDrag;
};

}  // namespace lexora
