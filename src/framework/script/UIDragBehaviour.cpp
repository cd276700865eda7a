/*
 * Passes drags on a script-driven view to three functions of its Lua script, with the pointer
 * event turned into a table by PushPointerEvent. BindFunctions looks the functions up and Release
 * drops them, while m_Dragging, set by OnBeginDrag, decides whether OnDrag reaches the script.
 */
#include "framework/script/UIDragBehaviour.h"

#include "app/core/Log.h"
#include "engine/GameObject.h"

namespace lexora {

void PushPointerEvent(lua_State* L, const engine::PointerEventData& e) {
    lua_createtable(L, 0, 4);
    const std::pair<const char*, engine::Vec2> vectors[] = {{"position", e.position}, {"delta", e.delta}};
    for (const auto& [name, v] : vectors) {
        lua_createtable(L, 0, 2);
        lua_pushnumber(L, v.x);
        lua_setfield(L, -2, "x");
        lua_pushnumber(L, v.y);
        lua_setfield(L, -2, "y");
        // The x/y table is on top with the event table below it, so this stores the vector under
        // its name and pops it for the next round.
        lua_setfield(L, -2, name);
    }
    lua_pushinteger(L, e.pointerId);
    lua_setfield(L, -2, "pointerId");
    lua_pushinteger(L, e.button);
    lua_setfield(L, -2, "button");
}

void UIDragBehaviour::ReportBindError(const std::string& error) {
    Log::Error("UIDragBehaviour(" + (gameObject() ? gameObject()->Name() : std::string()) + ") Initialize:" + error);
}

void UIDragBehaviour::BindFunctions() {
    onBeginDrag = ObjectFunction("beginDrag");
    onEndDrag = ObjectFunction("endDrag");
    onDrag = ObjectFunction("drag");
}

void UIDragBehaviour::Release() {
    onBeginDrag.Reset();
    onEndDrag.Reset();
    onDrag.Reset();
    LuaBehaviour::Release();
}

void UIDragBehaviour::OnInitializePotentialDrag(engine::PointerEventData& e) {
    if (IsPrimaryPointer(e)) m_Velocity = engine::Vec2();
}

void UIDragBehaviour::OnBeginDrag(engine::PointerEventData& e) {
    if (!IsPrimaryPointer(e) || !IsActiveAndEnabled()) return;
    m_Dragging = true;
    CallWithEvent(onBeginDrag, e);
}

void UIDragBehaviour::OnEndDrag(engine::PointerEventData& e) {
    // Active state is not tested here: a view disabled in mid-drag must still clear m_Dragging, or
    // drag events could reach the script once it is enabled again.
    if (!IsPrimaryPointer(e)) return;
    m_Dragging = false;
    CallWithEvent(onEndDrag, e);
}

void UIDragBehaviour::OnDrag(engine::PointerEventData& e) {
    if (!IsPrimaryPointer(e) || !m_Dragging || !IsActiveAndEnabled()) return;
    CallWithEvent(onDrag, e);
}

}  // namespace lexora
