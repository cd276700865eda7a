/*
 * Resolves the three script handlers once at start and keeps them as references, so that later
 * events reach the script through one shared forwarding path without a lookup by name.
 */
#include "framework/script/LuaDrag.h"

#include "app/core/Log.h"
#include "engine/Time.h"
#include "framework/script/UIDragBehaviour.h"

namespace lexora {

void LuaDrag::Start() {
    // The cast gives both pointers one type, which the braced list needs.
    for (LuaBehaviour* view : {luaBehaviour.Get(), static_cast<LuaBehaviour*>(luaWindow.Get())}) {
        if (!view) continue;
        onDrag = view->ObjectFunction("OnDrag");
        onPointerDown = view->ObjectFunction("OnPointerDown");
        onPointerUp = view->ObjectFunction("OnPointerUp");
    }
}

void LuaDrag::Forward(const LuaRef& function, const engine::PointerEventData& e) {
    for (LuaBehaviour* view : {luaBehaviour.Get(), static_cast<LuaBehaviour*>(luaWindow.Get())}) {
        // Also false once the script environment is released, so a late event calls nothing.
        if (!view || !function.IsFunction()) continue;
        std::string error;
        const bool ok = LuaEnv::Invoke(function, [view, &e](lua_State* L) {
            ScriptObject::Push(L, view);
            PushPointerEvent(L, e);
            // Must equal the number of values pushed: the call finds the function beneath them by
            // this count.
            return 2;
        }, &error);
        if (!ok) Log::Error("LuaDrag script error:" + error);
    }
}

void LuaDrag::OnDrag(engine::PointerEventData& e) { Forward(onDrag, e); }

void LuaDrag::OnPointerDown(engine::PointerEventData& e) {
    if (Delay > 0) {
        WaitStart = true;
        // An end time, not a duration: a press at 10 with a Delay of 0.5 stores 10.5.
        WaitStartTime = engine::Time::GameTime() + Delay;
        return;
    }
    Forward(onPointerDown, e);
}

void LuaDrag::OnPointerUp(engine::PointerEventData& e) { Forward(onPointerUp, e); }

}  // namespace lexora
