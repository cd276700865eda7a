// The buildings of a scripted scene area: each building is shown once built (openSate 1) and plays its
// build clip "Build_" + the two-digit task number on the area's animator; the end of a build clip
// reaches the area's listener, and the area's clear effect plays when the script says it is complete.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "framework/script/LuaBindingCycle.h"
#include "framework/script/ScriptObject.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class BuildEntity : public engine::Component, public ScriptObject {
public:
    int taskId = 0;
    int openSate = 0;

    // The first clip of the animator's controller, looked up once (which resets openSate to 0).
    std::shared_ptr<engine::AnimationClip> AnimationClip();
    // The clip's length in seconds, or -1 without a clip.
    float Length();
    // Shown exactly when built.
    void Reset();
    // Builds: shown, openSate 1.
    void Play();
    void AddFinishedEvent(std::function<void()> callback) { _onComplete = std::move(callback); }
    // Reached from the clip's animation event "OnFinished".
    void OnFinished();

    const char* ScriptTypeName() const override { return "BuildEntity"; }
    bool PushMember(lua_State* L, std::string_view key) override;
    bool SetMember(lua_State* L, std::string_view key, int index) override;

private:
    engine::Handle<engine::Animator> _animator;
    std::shared_ptr<engine::AnimationClip> _clip;
    bool _clipLooked = false;
    std::function<void()> _onComplete;

    LEXORA_FIELDS(BuildEntity, taskId, openSate);
};

class BuildEntityGather : public engine::Component, public ScriptObject {
public:
    int pageID = 0;
    std::vector<engine::Handle<BuildEntity>> buildsEntities;
    engine::Handle<engine::ParticleSystem> clearEffect;
    engine::Handle<AnimationEventListener> listener;
    engine::Handle<engine::Animator> mAnimation;

    // Restores saved build states (openState[i] for task i + 1); luaListener gets every clip end.
    void SetDefaultState(const std::vector<int>& openState, const LuaRef& luaListener);
    // Adds an end event to the task's build clip and returns the task's building (or null).
    BuildEntity* GetBuildEntryByBuildID(int taskId);
    void PlayAnimation(int taskId);
    void OnAreaFinished();

    static std::string ClipName(int taskId);

    const char* ScriptTypeName() const override { return "BuildEntityGather"; }
    bool PushMember(lua_State* L, std::string_view key) override;

private:
    BuildEntity* Find(int taskId) const;
    std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) const;

    LEXORA_FIELDS(BuildEntityGather, pageID, buildsEntities, clearEffect, listener, mAnimation);
};

}  // namespace lexora
