// Calls its OnRemove callback (set by a script) when its object is destroyed.
#pragma once

#include "engine/Component.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/ScriptObject.h"

namespace lexora {

class LuaBindingCycle : public engine::Component, public ScriptObject {
public:
    LuaRef OnRemove;

    void OnDestroy() override;

    const char* ScriptTypeName() const override { return "LuaBindingCycle"; }
    bool SetMember(lua_State* L, std::string_view key, int index) override;
};

// Calls OnFinished (a script function) when an animation event "OnAnimationFinished" reaches it.
class AnimationEventListener : public engine::Component, public ScriptObject {
public:
    LuaRef OnFinished;

    void OnAnimationFinished();

    const char* ScriptTypeName() const override { return "AnimationEventListener"; }
    bool SetMember(lua_State* L, std::string_view key, int index) override;
};

}  // namespace lexora
