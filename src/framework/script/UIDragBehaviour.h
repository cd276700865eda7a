// A script-driven view that receives drags: "beginDrag", "endDrag" and "drag" (view, pointer event).
// Only the primary button or a touch counts; "drag" runs only inside a drag begun while active.
#pragma once

#include "engine/Math.h"
#include "engine/ui/EventSystem.h"
#include "framework/script/LuaBehaviour.h"

namespace lexora {

// Pushes a pointer event for a script: {position = {x, y}, delta = {x, y}, pointerId, button}.
void PushPointerEvent(lua_State* L, const engine::PointerEventData& e);
// The primary button or a touch.
inline bool IsPrimaryPointer(const engine::PointerEventData& e) { return e.button == 0; }

class UIDragBehaviour : public LuaBehaviour,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IBeginDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDragHandler {
public:
    engine::Vec2 m_Velocity;
    bool m_Dragging = false;

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    const char* ScriptTypeName() const override { return "UIDragBehaviour"; }

protected:
    std::string ClassName() const override { return "UIDragBehaviour"; }
    void ReportBindError(const std::string& error) override;
    void BindFunctions() override;
    void Release() override;

private:
    LuaRef onBeginDrag, onEndDrag, onDrag;
};

}  // namespace lexora
