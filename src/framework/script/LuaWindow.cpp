/*
 * Opens and closes a script-driven window and offers Dismiss and the two animation switches to
 * scripts. Dismiss either ends the window at once or stores the callback in closeCallBack and
 * waits for the clip. A stored callback marks a pending close, which CloseAfter or OnDisable then
 * completes through FinishClose.
 */
#include "framework/script/LuaWindow.h"

#include "app/core/Log.h"
#include "engine/GameObject.h"

namespace lexora {

namespace {

int ScriptDismiss(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        auto* window = ScriptObject::SelfAs<LuaWindow>(L);
        const int arg = ScriptObject::FirstArg(L);
        std::function<void()> callback;
        if (window && lua_isfunction(L, arg)) {
            lua_pushvalue(L, arg);
            // The function is held by a reference because the close may finish long after this
            // call and its Lua stack are gone.
            LuaRef function = LuaRef::Pop(L, LuaEnv::From(L)->Cell());
            callback = [function] {
                std::string error;
                if (!LuaEnv::Invoke(function, nullptr, &error)) Log::Error("LuaWindow close callback:" + error);
            };
        }
        if (window) window->Dismiss(std::move(callback));
        return 0;
    });
}

}  // namespace

void LuaWindow::ReportBindError(const std::string& error) { Log::Error("LuaWindow Initialize:" + error); }

void LuaWindow::OnEnable() {
    if (openAnimator && mAnimator) mAnimator->SetBool("On", true);
    LuaBehaviour::OnEnable();
}

void LuaWindow::Dismiss(std::function<void()> callback) {
    if (closeAnimator && mAnimator && mAnimator->runtimeAnimatorController) {
        // The closing clip is used only if it has a length and the object is active; otherwise the
        // window closes at once below.
        for (const auto& clip : mAnimator->runtimeAnimatorController->animationClips()) {
            if (!clip || clip->Name() != "Window_Off") continue;
            if (clip->length > 0 && gameObject()->ActiveInHierarchy()) {
                mAnimator->SetBool("On", false);
                // An empty function stands in for a missing callback, since closeCallBack must be
                // set for the close to count as pending.
                closeCallBack = callback ? std::move(callback) : [] {};
                StartRoutine(CloseAfter(clip->length));
                return;
            }
            break;
        }
    }
    CallView(onDissmiss);
    if (callback) callback();
    DestroyObject();
}

engine::Routine LuaWindow::CloseAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // OnDisable may have finished the close during the wait, and then nothing is left to do.
    if (closeCallBack) FinishClose();
}

void LuaWindow::FinishClose() {
    CallView(onDissmiss);
    std::function<void()> callback = std::move(closeCallBack);
    // Cleared before the call, so an OnDisable during the callback or the destruction finds no
    // pending close. A moved-from function is not sure to be empty, hence the explicit null.
    closeCallBack = nullptr;
    if (callback) callback();
    DestroyObject();
}

void LuaWindow::OnDisable() {
    LuaBehaviour::OnDisable();
    if (closeCallBack) FinishClose();
}

bool LuaWindow::PushMember(lua_State* L, std::string_view key) {
    if (key == "Dismiss") {
        PushMethod(L, ScriptDismiss);
    } else if (key == "openAnimator") {
        lua_pushboolean(L, openAnimator);
    } else if (key == "closeAnimator") {
        lua_pushboolean(L, closeAnimator);
    } else {
        return LuaBehaviour::PushMember(L, key);
    }
    return true;
}

bool LuaWindow::SetMember(lua_State* L, std::string_view key, int index) {
    if (key == "openAnimator") {
        // By Lua's rules only nil and false turn the switch off; 0 turns it on.
        openAnimator = lua_toboolean(L, index);
    } else if (key == "closeAnimator") {
        closeAnimator = lua_toboolean(L, index);
    } else {
        return LuaBehaviour::SetMember(L, key, index);
    }
    return true;
}

}  // namespace lexora
