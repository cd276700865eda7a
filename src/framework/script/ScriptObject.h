// Native objects as seen by scripts: a script holds a handle (a userdata) whose fields and methods the
// object answers by name. Destroying the object detaches its handles: a script that kept one reads
// nil from it afterwards instead of reaching freed memory.
//
// A method is called as obj:Method(...) or obj.Method(...); both reach the same native function.
#pragma once

#include <lua.hpp>

#include <exception>
#include <memory>
#include <string_view>

namespace lexora {

class ScriptObject {
public:
    ScriptObject();
    virtual ~ScriptObject();
    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;

    // The type name shown by tostring().
    virtual const char* ScriptTypeName() const = 0;
    // Pushes the member named key; false when there is none (the script reads nil).
    virtual bool PushMember(lua_State* L, std::string_view key) { return false; }
    // Sets the member named key from the value at the index; false when it cannot be set.
    virtual bool SetMember(lua_State* L, std::string_view key, int index) { return false; }

    // Pushes the object's handle (the same handle while both live), or nil for null.
    static void Push(lua_State* L, ScriptObject* object);
    // The object behind a handle at the index; null when it is not a handle or the object is gone.
    static ScriptObject* To(lua_State* L, int index);

    // Inside PushMember: pushes a method bound to the object whose handle is at index 1.
    static void PushMethod(lua_State* L, lua_CFunction method);
    // Inside a method: the bound object (null once destroyed) and the index of its first argument.
    static ScriptObject* Self(lua_State* L);
    static int FirstArg(lua_State* L);
    template <class T>
    static T* SelfAs(lua_State* L) {
        return dynamic_cast<T*>(Self(L));
    }

    // Runs the body of a native function called by a script; a C++ exception becomes a script error
    // (raised after the exception and the body's locals are gone, as Lua's error jump needs).
    template <class F>
    static int Guarded(lua_State* L, F&& body) {
        try {
            return body();
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
        } catch (...) {
            lua_pushliteral(L, "native error");
        }
        return lua_error(L);
    }

private:
    std::shared_ptr<ScriptObject*> handle_;
};

}  // namespace lexora
