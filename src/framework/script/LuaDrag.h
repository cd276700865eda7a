// Forwards drag, pointer-down and pointer-up events to the script of a view and of a window
// ("OnDrag", "OnPointerDown", "OnPointerUp", called with the view and the event). With a Delay a press
// only starts the delay and forwards nothing.
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/LuaWindow.h"

namespace lexora {

class LuaDrag : public engine::Component,
                public engine::IDragHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
public:
    engine::Handle<LuaBehaviour> luaBehaviour;
    engine::Handle<LuaWindow> luaWindow;
    float Delay = 0;
    double WaitStartTime = 0;
    bool WaitStart = false;

    void Start() override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void Forward(const LuaRef& function, const engine::PointerEventData& e);

    LuaRef onDrag, onPointerDown, onPointerUp;
};

}  // namespace lexora
