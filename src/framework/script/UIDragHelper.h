// Hands begin-drag, end-drag and drag events to the drag functions of registered script objects
// ("beginDrag", "endDrag", "drag", called as function(object, event)), in registration order. One
// callback is kept per script function: a function met again, even through another object, reuses
// its first callback and with it the first object.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/EventSystem.h"
#include "framework/script/LuaWindow.h"
#include "framework/script/ScriptObject.h"

namespace lexora {

class UIDragHelper : public engine::Component,
                     public ScriptObject,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDragHandler {
public:
    engine::Handle<LuaBehaviour> luaBehaviour;
    engine::Handle<LuaWindow> luaWindow;
    bool m_Dragging = false;

    void RegisterLua(const LuaRef& table);
    void UnregisterLua(const LuaRef& table);

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    const char* ScriptTypeName() const override { return "UIDragHelper"; }
    bool PushMember(lua_State* L, std::string_view key) override;

private:
    struct Callback {
        LuaRef function;
        LuaRef table;
    };
    using List = std::vector<std::shared_ptr<Callback>>;
    // The callback of the script function (made the first time it is met when create is set).
    std::shared_ptr<Callback> CallbackOf(const LuaRef& function, const LuaRef& table, bool create);
    static void Call(const List& list, const engine::PointerEventData& e);
    // Runs the action with each drag list and the table's function for it, skipping absent functions.
    void ForEachFunction(const LuaRef& table, const std::function<void(List&, const LuaRef&)>& act);

    List onBeginDrag, onEndDrag, onDrag;
    std::vector<std::shared_ptr<Callback>> m_EventMap;

    LEXORA_FIELDS(UIDragHelper, luaBehaviour, luaWindow);
};

}  // namespace lexora
