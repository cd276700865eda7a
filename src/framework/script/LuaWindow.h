// A script-driven window: opens with its animator's "On" switch and closes through its "Window_Off"
// clip before it calls "dissmiss", the close callback and destroys its object. A window disabled in
// the middle of its close finishes the close at once; the callback runs once.
#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "framework/script/LuaBehaviour.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class LuaWindow : public LuaBehaviour {
public:
    engine::Handle<engine::Animator> mAnimator;
    bool openAnimator = false;
    bool closeAnimator = false;

    void Dismiss(std::function<void()> callback = nullptr);
    bool ClosePending() const { return static_cast<bool>(closeCallBack); }

    void OnEnable() override;
    void OnDisable() override;

    const char* ScriptTypeName() const override { return "LuaWindow"; }
    bool PushMember(lua_State* L, std::string_view key) override;
    bool SetMember(lua_State* L, std::string_view key, int index) override;

protected:
    std::string ClassName() const override { return "LuaWindow"; }
    void ReportBindError(const std::string& error) override;

private:
    void FinishClose();
    engine::Routine CloseAfter(float seconds);

    std::function<void()> closeCallBack;

    LEXORA_FIELDS(LuaWindow, mAnimator, openAnimator, closeAnimator);
};

}  // namespace lexora
