/*
 * Lets scripts show, animate and query the buildings of an area. PushMember turns a member name
 * into a value or a bound Script function, which looks up its C++ object and calls the matching
 * method. The area finds buildings and clips by task number, while openSate holds a building's
 * state and Reset turns it into visibility. Clip ends are announced through animation events.
 */
#include "framework/script/BuildEntity.h"

#include <cstdio>

#include "app/core/Log.h"
#include "engine/GameObject.h"

namespace lexora {

namespace {

int ScriptReset(lua_State* L) {
    if (auto* b = ScriptObject::SelfAs<BuildEntity>(L)) b->Reset();
    return 0;
}

int ScriptPlay(lua_State* L) {
    if (auto* b = ScriptObject::SelfAs<BuildEntity>(L)) b->Play();
    return 0;
}

int ScriptAddFinishedEvent(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        auto* b = ScriptObject::SelfAs<BuildEntity>(L);
        const int arg = ScriptObject::FirstArg(L);
        if (b && lua_isfunction(L, arg)) {
            lua_pushvalue(L, arg);
            LuaRef function = LuaRef::Pop(L, LuaEnv::From(L)->Cell());
            // The closure holds its own LuaRef, so the function stays referenced after this call
            // returns; a failed call is logged and goes no further.
            b->AddFinishedEvent([function] {
                std::string error;
                if (!LuaEnv::Invoke(function, nullptr, &error)) Log::Error("BuildEntity finished callback:" + error);
            });
        }
        return 0;
    });
}

int ScriptSetDefaultState(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        auto* area = ScriptObject::SelfAs<BuildEntityGather>(L);
        const int arg = ScriptObject::FirstArg(L);
        // Stays empty when the argument is not a table; SetDefaultState then changes only the
        // listener.
        std::vector<int> states;
        if (lua_istable(L, arg)) {
            const lua_Unsigned n = lua_rawlen(L, arg);
            // Lua counts from 1 and the vector from 0, so entry 1 lands in states[0], which
            // SetDefaultState applies to task 1. An entry that cannot be read as an integer
            // becomes 0.
            for (lua_Unsigned i = 1; i <= n; ++i) {
                lua_rawgeti(L, arg, static_cast<lua_Integer>(i));
                states.push_back(static_cast<int>(lua_tointeger(L, -1)));
                lua_pop(L, 1);
            }
        }
        lua_pushvalue(L, arg + 1);
        LuaRef listener = LuaRef::Pop(L, LuaEnv::From(L)->Cell());
        if (area) area->SetDefaultState(states, listener);
        return 0;
    });
}

int ScriptGetBuildEntry(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        auto* area = ScriptObject::SelfAs<BuildEntityGather>(L);
        const int id = static_cast<int>(lua_tointeger(L, ScriptObject::FirstArg(L)));
        ScriptObject::Push(L, area ? area->GetBuildEntryByBuildID(id) : nullptr);
        return 1;
    });
}

int ScriptPlayAnimation(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        auto* area = ScriptObject::SelfAs<BuildEntityGather>(L);
        if (area) area->PlayAnimation(static_cast<int>(lua_tointeger(L, ScriptObject::FirstArg(L))));
        return 0;
    });
}

int ScriptOnAreaFinished(lua_State* L) {
    if (auto* area = ScriptObject::SelfAs<BuildEntityGather>(L)) area->OnAreaFinished();
    return 0;
}

}  // namespace

std::shared_ptr<engine::AnimationClip> BuildEntity::AnimationClip() {
    // The flag, not the pointer, marks the lookup as done, so a missing clip is remembered too and
    // its error is logged once.
    if (_clipLooked) return _clip;
    _clipLooked = true;
    if (!_animator) _animator = GetComponent<engine::Animator>();
    if (_animator && _animator->runtimeAnimatorController && !_animator->runtimeAnimatorController->animationClips().empty()) {
        _clip = _animator->runtimeAnimatorController->animationClips().front();
    }
    // Happens on the first lookup only: reading Length then clears a state set before it, though
    // the object stays shown or hidden until Reset or Play.
    openSate = 0;
    if (!_clip || _clip->Name() != "Anim_01") Log::Error("build animation error : " + gameObject()->Name());
    return _clip;
}

float BuildEntity::Length() {
    auto clip = AnimationClip();
    return clip ? clip->length : -1.0f;
}

void BuildEntity::Reset() { gameObject()->SetActive(openSate == 1); }

void BuildEntity::Play() {
    gameObject()->SetActive(true);
    openSate = 1;
}

void BuildEntity::OnFinished() {
    if (_onComplete) _onComplete();
}

bool BuildEntity::PushMember(lua_State* L, std::string_view key) {
    if (key == "taskId") {
        lua_pushinteger(L, taskId);
    } else if (key == "openSate") {
        lua_pushinteger(L, openSate);
    } else if (key == "Length") {
        lua_pushnumber(L, Length());
    } else if (key == "Reset") {
        PushMethod(L, ScriptReset);
    } else if (key == "Play") {
        PushMethod(L, ScriptPlay);
    } else if (key == "AddFinishedEvent") {
        PushMethod(L, ScriptAddFinishedEvent);
    } else {
        return false;
    }
    return true;
}

bool BuildEntity::SetMember(lua_State* L, std::string_view key, int index) {
    // A float such as 1.0 or the string "1" is refused too. An accepted write does not change
    // visibility by itself; Reset applies it.
    if (key != "openSate" || !lua_isinteger(L, index)) return false;
    openSate = static_cast<int>(lua_tointeger(L, index));
    return true;
}

std::string BuildEntityGather::ClipName(int taskId) {
    char digits[16];
    // Pads to at least two digits: 3 gives "Build_03", 12 gives "Build_12" and 123 gives
    // "Build_123".
    std::snprintf(digits, sizeof(digits), "%02d", taskId);
    return std::string("Build_") + digits;
}

BuildEntity* BuildEntityGather::Find(int taskId) const {
    for (const auto& b : buildsEntities) {
        if (b && b->taskId == taskId) return b.Get();
    }
    return nullptr;
}

std::shared_ptr<engine::AnimationClip> BuildEntityGather::Clip(const std::string& name) const {
    if (!mAnimation || !mAnimation->runtimeAnimatorController) return nullptr;
    for (const auto& clip : mAnimation->runtimeAnimatorController->animationClips()) {
        if (clip && clip->Name() == name) return clip;
    }
    return nullptr;
}

void BuildEntityGather::SetDefaultState(const std::vector<int>& openState, const LuaRef& luaListener) {
    if (listener) listener->OnFinished = luaListener;
    // The index plus 1 is the task number: {1, 0} shows task 1 and hides task 2. Numbers without a
    // building are skipped, and buildings beyond the list keep their state.
    for (size_t i = 0; i < openState.size(); ++i) {
        if (BuildEntity* b = Find(static_cast<int>(i) + 1)) {
            b->openSate = openState[i];
            b->Reset();
        }
    }
}

BuildEntity* BuildEntityGather::GetBuildEntryByBuildID(int taskId) {
    // More than a lookup: each call appends another end event to the clip, so a clip of 2.5
    // seconds gets one at 2.5. This happens even when no building has the number.
    if (auto clip = Clip(ClipName(taskId))) {
        engine::AnimationEvent end;
        end.time = clip->length;
        end.functionName = "OnAnimationFinished";
        clip->events.push_back(end);
    }
    return Find(taskId);
}

void BuildEntityGather::PlayAnimation(int taskId) {
    // The two steps are independent: a task without a building still plays its clip, and a
    // building is shown even when the area has no animator.
    if (BuildEntity* b = Find(taskId)) b->Play();
    if (mAnimation) mAnimation->Play(ClipName(taskId));
}

void BuildEntityGather::OnAreaFinished() {
    if (clearEffect) clearEffect->Play();
}

bool BuildEntityGather::PushMember(lua_State* L, std::string_view key) {
    if (key == "pageID") {
        lua_pushinteger(L, pageID);
    } else if (key == "SetDefaultState") {
        PushMethod(L, ScriptSetDefaultState);
    } else if (key == "GetBuildEntryByBuildID") {
        PushMethod(L, ScriptGetBuildEntry);
    } else if (key == "PlayAnimation") {
        PushMethod(L, ScriptPlayAnimation);
    } else if (key == "OnAreaFinished") {
        PushMethod(L, ScriptOnAreaFinished);
    } else {
        // Nothing has been pushed on this path, so false leaves the Lua stack as it was.
        return false;
    }
    return true;
}

}  // namespace lexora
