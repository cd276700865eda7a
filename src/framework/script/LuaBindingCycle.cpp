/*
 * Both components hold a script function that a script assigns through SetMember and that native
 * code later calls without arguments. Errors are logged under the component's name and go no
 * further.
 */
#include "framework/script/LuaBindingCycle.h"

#include "app/core/Log.h"

namespace lexora {

namespace {

void CallLogged(const LuaRef& function, const char* owner) {
    std::string error;
    if (!LuaEnv::Invoke(function, nullptr, &error)) Log::Error(std::string(owner) + " script error:" + error);
}

// Sets a function member from a script (nil clears it).
bool SetFunction(LuaRef& member, lua_State* L, int index) {
    if (!lua_isfunction(L, index) && !lua_isnil(L, index)) return false;
    // Pop consumes the top of the stack, so a copy is pushed and the caller's value stays at its
    // index.
    lua_pushvalue(L, index);
    member = LuaRef::Pop(L, LuaEnv::From(L)->Cell());
    return true;
}

}  // namespace

void LuaBindingCycle::OnDestroy() { CallLogged(OnRemove, "LuaBindingCycle"); }

bool LuaBindingCycle::SetMember(lua_State* L, std::string_view key, int index) {
    return key == "OnRemove" && SetFunction(OnRemove, L, index);
}

void AnimationEventListener::OnAnimationFinished() { CallLogged(OnFinished, "AnimationEventListener"); }

bool AnimationEventListener::SetMember(lua_State* L, std::string_view key, int index) {
    return key == "OnFinished" && SetFunction(OnFinished, L, index);
}

}  // namespace lexora
