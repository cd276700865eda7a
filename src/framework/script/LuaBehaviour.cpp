/*
 * Binding runs from Awake through Initialize to Bind, which executes the script, fills the
 * returned table and caches its event functions as references. The life events then go through
 * CallView, which skips references that hold no function, so an unbound view stays silent. Release
 * empties the same references before a rebind, after a failed one and on destruction.
 */
#include "framework/script/LuaBehaviour.h"

#include "app/core/Log.h"
#include "engine/GameObject.h"
#include "framework/script/ScriptNode.h"
#include "framework/script/UIDragBehaviour.h"
#include "framework/script/XLuaManager.h"

namespace lexora {

namespace {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // With two leading blanks, "  title " gives first = 2 and last = 6, so 6 - 2 + 1 = 5
    // characters are kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int ScriptGetMetatable(lua_State* L) {
    auto* view = ScriptObject::SelfAs<LuaBehaviour>(L);
    if (!view || !view->GetMetatable().Push()) lua_pushnil(L);
    return 1;
}

int ScriptDismiss(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        if (auto* view = ScriptObject::SelfAs<LuaBehaviour>(L)) view->Dismiss();
        return 0;
    });
}

int ScriptInitialize(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        if (auto* view = ScriptObject::SelfAs<LuaBehaviour>(L)) view->Initialize();
        return 0;
    });
}

}  // namespace

std::optional<std::string> LuaBehaviour::ScriptSource() { return XLuaManager::LoadLua(scriptPath); }

void LuaBehaviour::ReportBindError(const std::string& error) {
    Log::Error(gameObject() ? gameObject()->Name() : std::string());
    Log::Error("LuaBehaivour Initialize:" + error);
}

bool LuaBehaviour::Bind(std::string* error) {
    LuaEnv* env = XLuaManager::Instance()->GetLuaEnv();
    if (!env) {
        *error = "no Lua environment";
        return false;
    }
    // The script runs against this private table, so "target" must be set before the chunk
    // executes.
    LuaRef table = env->NewEnvironmentTable();
    lua_State* L = table.Push();
    ScriptObject::Push(L, this);
    lua_setfield(L, -2, "target");
    lua_pop(L, 1);
    const std::optional<std::string> source = ScriptSource();
    if (!source) {
        *error = "script missing: " + scriptPath;
        return false;
    }
    std::vector<LuaRef> results;
    if (!env->DoChunk(*source, ChunkName(), table, &results, error)) return false;
    if (results.size() != 1 || !results[0].IsTable()) {
        *error = "the script must return exactly one table (" + std::to_string(results.size()) + " values)";
        return false;
    }
    LuaRef object = results[0];
    L = object.Push();
    // The object sits at base + 1; resetting the top to base drops it along with anything a
    // throwing fill left behind.
    const int base = lua_gettop(L) - 1;
    try {
        FillScriptObject(L, base + 1);
    } catch (const std::exception& e) {
        lua_settop(L, base);
        *error = e.what();
        return false;
    }
    lua_settop(L, base);
    // Members are assigned only once the script has run and the fill has succeeded, so the earlier
    // error returns leave them untouched.
    scriptEnv = std::move(table);
    metatable = std::move(object);
    // The functions are looked up once, after the fill, so a template value named "awake" replaces
    // the script's own. A function the script swaps in later is not seen until the next
    // Initialize.
    onAwake = env->Field(metatable, "awake");
    onEnable = env->Field(metatable, "enable");
    onDisable = env->Field(metatable, "disable");
    onStart = env->Field(metatable, "start");
    onUpdate = env->Field(metatable, "update");
    onDestroy = env->Field(metatable, "destroy");
    onDissmiss = env->Field(metatable, "dissmiss");
    BindFunctions();
    return true;
}

std::string LuaBehaviour::ChunkName() const {
    return ClassName() + "(" + (gameObject() ? gameObject()->Name() : std::string()) + ")";
}

void LuaBehaviour::FillScriptObject(lua_State* L, int object) {
    for (const Variable& v : variables.variables) {
        const std::string name = Trim(v.name);
        if (name.empty()) continue;
        const std::string key = VariableKey(name);
        lua_pushlstring(L, key.data(), key.size());
        v.PushValue(L);
        // A raw set bypasses metamethods and overwrites an existing field; of two variables with
        // the same key, the later wins.
        lua_rawset(L, object);
    }
}

void LuaBehaviour::Initialize() {
    // Old references go first, so a failed rebind leaves the view unbound rather than running its
    // previous script. Awake is not called again on a rebind.
    Release();
    std::string error;
    if (!Bind(&error)) {
        Release();
        ReportBindError(error);
    }
}

void LuaBehaviour::CallView(const LuaRef& function, const std::function<int(lua_State*)>& more) {
    if (!function.IsFunction()) return;
    std::string error;
    const bool ok = LuaEnv::Invoke(function, [this, &more](lua_State* L) {
        ScriptObject::Push(L, this);
        // The count returned is the number of arguments: the view plus whatever the pusher
        // reports, so 1 + 1 = 2 for a pointer event.
        return 1 + (more ? more(L) : 0);
    }, &error);
    if (!ok) Log::Error(ChunkName() + " script error:" + error);
}

void LuaBehaviour::CallWithEvent(const LuaRef& function, const engine::PointerEventData& e) {
    CallView(function, [&e](lua_State* L) {
        PushPointerEvent(L, e);
        return 1;
    });
}

LuaRef LuaBehaviour::ObjectFunction(const char* name) const {
    LuaEnv* env = LuaEnv::Of(metatable);
    return env ? env->Field(metatable, name) : LuaRef();
}

void LuaBehaviour::Awake() {
    Initialize();
    CallView(onAwake);
}

void LuaBehaviour::OnEnable() { CallView(onEnable); }
void LuaBehaviour::OnDisable() { CallView(onDisable); }
void LuaBehaviour::Start() { CallView(onStart); }
void LuaBehaviour::Update() { CallView(onUpdate); }

void LuaBehaviour::OnDestroy() {
    // The script's "destroy" must run before Release, which drops the function it needs.
    CallView(onDestroy);
    Release();
}

void LuaBehaviour::Release() {
    for (LuaRef* r : {&onAwake, &onEnable, &onDisable, &onStart, &onUpdate, &onDestroy, &onDissmiss, &metatable, &scriptEnv}) {
        r->Reset();
    }
}

void LuaBehaviour::Dismiss() {
    // "dissmiss" runs while the object still exists; "destroy" follows from the destruction
    // itself.
    CallView(onDissmiss);
    DestroyObject();
}

void LuaBehaviour::DestroyObject() {
    // The alive check keeps a repeated dismissal from destroying the object twice.
    if (gameObject() && gameObject()->IsAlive()) engine::Destroy(gameObject());
}

bool LuaBehaviour::PushMember(lua_State* L, std::string_view key) {
    if (key == "scriptPath") {
        lua_pushlstring(L, scriptPath.data(), scriptPath.size());
    } else if (key == "name") {
        lua_pushstring(L, gameObject() ? gameObject()->Name().c_str() : "");
    } else if (key == "gameObject") {
        ScriptNode::Push(L, gameObject());
    } else if (key == "GetMetatable") {
        PushMethod(L, ScriptGetMetatable);
    } else if (key == "Dismiss") {
        PushMethod(L, ScriptDismiss);
    } else if (key == "Initialize") {
        PushMethod(L, ScriptInitialize);
    } else {
        return false;
    }
    return true;
}

bool LuaBehaviour::SetMember(lua_State* L, std::string_view key, int index) {
    // lua_isstring also accepts numbers, which are stored as their text. The new path takes effect
    // only at the next Initialize.
    if (key != "scriptPath" || !lua_isstring(L, index)) return false;
    size_t len = 0;
    const char* text = lua_tolstring(L, index, &len);
    scriptPath.assign(text, len);
    return true;
}

}  // namespace lexora
