/*
 * Keeps three lists of script callbacks, one per drag event, and calls them as the events arrive.
 * Tables enter through Start or through scripts calling RegisterLua; ForEachFunction pairs each
 * table's functions with the lists, and CallbackOf finds or makes the shared callback. m_Dragging
 * gates the drag event between begin and end.
 */
#include "framework/script/UIDragHelper.h"

#include <algorithm>

#include "app/core/Log.h"
#include "framework/script/UIDragBehaviour.h"

namespace lexora {

namespace {

bool SameValue(const LuaRef& a, const LuaRef& b) {
    lua_State* L = a.Push();
    if (!L) return false;
    if (!b.Push()) {
        lua_pop(L, 1);
        return false;
    }
    // Raw equality compares functions by identity and runs no metamethod. Both pushed values are
    // popped afterwards, which leaves the stack as it was.
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

template <void (UIDragHelper::*Method)(const LuaRef&)>
int ScriptRegistration(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        auto* helper = ScriptObject::SelfAs<UIDragHelper>(L);
        const int arg = ScriptObject::FirstArg(L);
        if (helper && lua_istable(L, arg)) {
            // LuaRef::Pop takes the value on top of the stack, so the argument is copied there
            // first.
            lua_pushvalue(L, arg);
            LuaRef table = LuaRef::Pop(L, LuaEnv::From(L)->Cell());
            (helper->*Method)(table);
        }
        return 0;
    });
}

// Same order as the lists array in ForEachFunction, where one index picks both the name and the
// list.
constexpr const char* kNames[] = {"beginDrag", "endDrag", "drag"};

}  // namespace

std::shared_ptr<UIDragHelper::Callback> UIDragHelper::CallbackOf(const LuaRef& function, const LuaRef& table, bool create) {
    for (const auto& callback : m_EventMap) {
        if (SameValue(callback->function, function)) return callback;
    }
    if (!create) return nullptr;
    auto callback = std::make_shared<Callback>(Callback{function, table});
    // The map entry outlives UnregisterLua, so registering the function again gives back the same
    // callback and object.
    m_EventMap.push_back(callback);
    return callback;
}

void UIDragHelper::ForEachFunction(const LuaRef& table, const std::function<void(List&, const LuaRef&)>& act) {
    LuaEnv* env = LuaEnv::Of(table);
    if (!env) return;
    List* lists[] = {&onBeginDrag, &onEndDrag, &onDrag};
    for (int i = 0; i < 3; ++i) {
        LuaRef function = env->Field(table, kNames[i]);
        if (function.IsFunction()) act(*lists[i], function);
    }
}

void UIDragHelper::RegisterLua(const LuaRef& table) {
    // Registering a table twice lists its callbacks twice, and each event then calls them twice.
    ForEachFunction(table, [&](List& list, const LuaRef& function) { list.push_back(CallbackOf(function, table, true)); });
}

void UIDragHelper::UnregisterLua(const LuaRef& table) {
    ForEachFunction(table, [&](List& list, const LuaRef& function) {
        std::shared_ptr<Callback> callback = CallbackOf(function, table, false);
        auto at = std::find(list.begin(), list.end(), callback);
        // One entry goes per call, so two registrations take two removals. The callback is null
        // for a function that was never registered.
        if (callback && at != list.end()) list.erase(at);
    });
}

void UIDragHelper::Start() {
    // The window wins when both handles are set; the behaviour is then not registered.
    if (luaWindow) {
        RegisterLua(luaWindow->GetMetatable());
    } else if (luaBehaviour) {
        RegisterLua(luaBehaviour->GetMetatable());
    }
}

void UIDragHelper::Call(const List& list, const engine::PointerEventData& e) {
    // A called script may register or unregister and so change the live list. The copy keeps the
    // loop valid, and its shared pointers keep a removed callback alive until the loop ends.
    const List snapshot = list;
    for (const auto& callback : snapshot) {
        std::string error;
        const bool ok = LuaEnv::Invoke(callback->function, [&](lua_State* L) {
            // The object goes first and the event second; the 2 returned is the argument count.
            callback->table.Push();
            PushPointerEvent(L, e);
            return 2;
        }, &error);
        if (!ok) Log::Error("UIDragHelper script error:" + error);
    }
}

void UIDragHelper::OnBeginDrag(engine::PointerEventData& e) {
    if (!IsPrimaryPointer(e) || !IsActiveAndEnabled()) return;
    m_Dragging = true;
    Call(onBeginDrag, e);
}

void UIDragHelper::OnEndDrag(engine::PointerEventData& e) {
    if (!IsPrimaryPointer(e)) return;
    m_Dragging = false;
    Call(onEndDrag, e);
}

void UIDragHelper::OnDrag(engine::PointerEventData& e) {
    if (!m_Dragging || !IsPrimaryPointer(e) || !IsActiveAndEnabled()) return;
    Call(onDrag, e);
}

bool UIDragHelper::PushMember(lua_State* L, std::string_view key) {
    if (key == "RegisterLua") {
        PushMethod(L, ScriptRegistration<&UIDragHelper::RegisterLua>);
    } else if (key == "UnregisterLua") {
        PushMethod(L, ScriptRegistration<&UIDragHelper::UnregisterLua>);
    } else {
        return false;
    }
    return true;
}

}  // namespace lexora
