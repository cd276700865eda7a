// A view whose behaviour is a Lua script: when its object is created it runs its script in a private
// table (with "target" = the view), takes the one table the script returns as its script object, puts
// the template's values into it, and calls its functions on the object's life events, each with the
// view as its only argument: "awake", "enable", "disable", "start", "update", "destroy", "dissmiss".
// A view whose binding failed stays unbound: an error is logged and its events do nothing.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/ScriptObject.h"
#include "framework/script/Variable.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class PointerEventData;
}

namespace lexora {

class LuaBehaviour : public engine::Component, public ScriptObject {
public:
    std::string scriptPath;
    VariableArray variables;

    // Binds the view to its script (again, when called by a script).
    virtual void Initialize();
    // The script object, empty before binding.
    const LuaRef& GetMetatable() const { return metatable; }
    bool IsBound() const { return metatable.Valid(); }
    // The script object's function of that name (after binding).
    LuaRef ObjectFunction(const char* name) const;
    // Calls "dissmiss", then destroys the view's object.
    void Dismiss();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const char* ScriptTypeName() const override { return "LuaBehaviour"; }
    bool PushMember(lua_State* L, std::string_view key) override;
    bool SetMember(lua_State* L, std::string_view key, int index) override;

protected:
    // The class name in the chunk name "{class}({object})".
    virtual std::string ClassName() const { return "LuaBehaviour"; }
    virtual std::optional<std::string> ScriptSource();
    // The key a template value is stored under in the script object.
    virtual std::string VariableKey(const std::string& trimmedName) const { return trimmedName; }
    // The chunk name of the script: "{class}({object})".
    virtual std::string ChunkName() const;
    // Puts the view's values into the script object at the index (the template values); throws
    // std::runtime_error on a bad value.
    virtual void FillScriptObject(lua_State* L, int object);
    virtual void ReportBindError(const std::string& error);
    // Reads the member's own functions from the script object after the life-event ones.
    virtual void BindFunctions() {}
    // Drops the references of a destroyed view.
    virtual void Release();

    // Calls a script function with the view (and what the pusher adds); errors are logged.
    void CallView(const LuaRef& function, const std::function<int(lua_State*)>& more = nullptr);
    // Calls a script function with the view and a pointer event.
    void CallWithEvent(const LuaRef& function, const engine::PointerEventData& e);

    bool Bind(std::string* error);
    // Destroys the view's object unless that is already under way.
    void DestroyObject();

    LuaRef scriptEnv;
    LuaRef metatable;
    LuaRef onAwake, onEnable, onDisable, onStart, onUpdate, onDestroy, onDissmiss;

    LEXORA_FIELDS(LuaBehaviour, scriptPath);
};

}  // namespace lexora
