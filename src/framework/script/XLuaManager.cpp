/*
 * Hosts the Lua environment: it creates it, runs the main script, and carries calls both ways
 * between engine and script. InitLuaEnv adds the module loaders and bindings and then calls
 * OnInit, which runs the main script and binds functions of the table it returns. Engine events
 * reach those functions through CallScript, while scripts reach the host through PushMember and
 * kMembers, whose reports go on to pebblixTriggerEvents. Since a script may ask for its own
 * environment to be cleared, the release waits until no Lua call is running. NewXLuaManager starts
 * this sequence from Awake and reads the main script's results differently.
 */
#include "framework/script/XLuaManager.h"

#include <string_view>

#include "app/core/Log.h"
#include "app/helpers/AppConfig.h"
#include "app/helpers/FileUtils.h"
#include "app/helpers/PathUtils.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "framework/script/LuaBindings.h"
#include "framework/script/ScriptNode.h"

namespace lexora {

namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again and the loop ends. The searched text must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// "game.board" -> "game/board"; none for names that are not plain module names (letters, digits,
// '_', '-' and dots), so a require can never name a path outside the script folders.
std::optional<std::string> ModulePath(const std::string& module) {
    if (module.empty()) return std::nullopt;
    std::string path = module;
    for (char& c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        // Dots become slashes, while a slash in the name itself is not plain and is refused. So
        // "game.board" passes and "game/board" does not.
        if (c == '.') {
            c = '/';
        } else if (!plain) {
            return std::nullopt;
        }
    }
    // Catches dots in the wrong place: ".board" starts with a slash by now, and "game..board"
    // contains "//".
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return std::nullopt;
    return path;
}

std::string Format(const char* format, const std::string& value) {
    std::string text = format;
    ReplaceAll(text, "{0}", value);
    return text;
}

int PushBool(lua_State* L, bool value) {
    lua_pushboolean(L, value);
    // The 1 is the count of values pushed, which suits both a Lua function's results and
    // CallScript's arguments.
    return 1;
}

// Script-side members of the host: the reports and a few services.
template <void (XLuaManager::*Method)()>
int Report(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        // Without a host as self the call does nothing and raises no error.
        if (auto* host = ScriptObject::SelfAs<XLuaManager>(L)) (host->*Method)();
        return 0;
    });
}

int ScriptOnProp2Used(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        // Lua truth applies: nil, false or a missing argument count as false, but the number 0
        // counts as true.
        const bool used = lua_toboolean(L, ScriptObject::FirstArg(L));
        if (auto* host = ScriptObject::SelfAs<XLuaManager>(L)) host->OnProp2Used(used);
        return 0;
    });
}

int ScriptSetGameBlocks(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const int arg = ScriptObject::FirstArg(L);
        std::vector<engine::GameObject*> blocks;
        if (lua_istable(L, arg)) {
            const lua_Unsigned n = lua_rawlen(L, arg);
            for (lua_Unsigned i = 1; i <= n; ++i) {
                lua_rawgeti(L, arg, static_cast<lua_Integer>(i));
                // Entries that are not nodes are skipped, so {nodeA, 5, nodeB} gives two blocks.
                // An argument that is not a table gives an empty list, which is still passed on.
                if (engine::GameObject* node = ScriptNode::To(L, -1)) blocks.push_back(node);
                lua_pop(L, 1);
            }
        }
        if (auto* host = ScriptObject::SelfAs<XLuaManager>(L)) host->SetGameBlocks(blocks);
        return 0;
    });
}

int ScriptBarrierCanHandle(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const int arg = ScriptObject::FirstArg(L);
        const int type = static_cast<int>(lua_tointeger(L, arg));
        engine::GameObject* node = ScriptNode::To(L, arg + 1);
        if (auto* host = ScriptObject::SelfAs<XLuaManager>(L)) host->BarrierCanHandle(type, node);
        return 0;
    });
}

int ScriptCanShowBanner(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        auto* host = ScriptObject::SelfAs<XLuaManager>(L);
        // Without a host the answer is true, the same default as in XLuaManager::CanShowBanner.
        return PushBool(L, host ? host->CanShowBanner() : true);
    });
}

int ScriptLoadJson(lua_State* L) {
    return ScriptObject::Guarded(L, [L] {
        const char* path = lua_tostring(L, ScriptObject::FirstArg(L));
        // LoadJson is static, so no host is looked up. A path that is not a string or number gives
        // an empty string.
        const std::string text = path ? XLuaManager::LoadJson(path) : std::string();
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    });
}

struct Member {
    std::string_view name;
    lua_CFunction function;
};

// PushMember searches this table by name, so a row here is what makes a function visible to
// scripts.
constexpr Member kMembers[] = {
    {"OnGameSuccess", Report<&XLuaManager::OnGameSuccess>},
    {"OnGameFailed", Report<&XLuaManager::OnGameFailed>},
    {"OnProp2Used", ScriptOnProp2Used},
    {"OnWithDrawComplete", Report<&XLuaManager::OnWithDrawComplete>},
    {"OnShuffleComplete", Report<&XLuaManager::OnShuffleComplete>},
    {"OnMagnetComplete", Report<&XLuaManager::OnMagnetComplete>},
    {"SetGameBlocks", ScriptSetGameBlocks},
    {"BarrierCanHandle", ScriptBarrierCanHandle},
    {"CanShowBanner", ScriptCanShowBanner},
    {"ClearLuaEnv", Report<&XLuaManager::ClearLuaEnv>},
    {"LoadJson", ScriptLoadJson},
};

}  // namespace

bool XLuaManager::PushMember(lua_State* L, std::string_view key) {
    if (key == "outVersionWindow") {
        ScriptObject::Push(L, outVersionWindow.Get());
        return true;
    }
    for (const Member& m : kMembers) {
        if (m.name == key) {
            PushMethod(L, m.function);
            return true;
        }
    }
    return false;
}

bool XLuaManager::SetMember(lua_State* L, std::string_view key, int index) {
    if (key != "outVersionWindow") return false;
    if (lua_isnil(L, index)) {
        outVersionWindow = nullptr;
        return true;
    }
    // A value that is not an OutVersionWindow is refused with false and the current window stays;
    // nil, handled above, clears it.
    auto* window = dynamic_cast<OutVersionWindow*>(ScriptObject::To(L, index));
    if (!window) return false;
    outVersionWindow = window;
    return true;
}

void XLuaManager::Awake() {
    MonoSingleton<XLuaManager>::Awake();
    // An object that did not become the singleton instance stops here and leaves the window alone.
    if (CurrentInstance() != this) return;
    engine::Debug::Log("Xluamanager appconfig : " + std::to_string(AppConfig::Debug()) + " versioncode : " +
                       AppConfig::CodeVersion() + " lan : " + std::to_string(AppConfig::LAN()));
    HideOutVersionWindow();
}

void XLuaManager::HideOutVersionWindow() {
    if (OutVersionWindow* window = outVersionWindow.Get()) window->gameObject()->SetActive(false);
}

void XLuaManager::OnDestroy() { ClearLuaEnv(); }

void XLuaManager::InitLuaEnv() {
    luaEnv = std::make_unique<LuaEnv>();
    if (!luaEnv->State()) {
        // An environment without a Lua state is dropped, so the null checks elsewhere cover this
        // failure too. OnInit still runs and returns at once.
        luaEnv.reset();
        Log::Error("InitLuaEnv null!!!");
    } else {
        luaEnv->AddLoader(&XLuaManager::ResourcesLoader);
        luaEnv->AddLoader(&XLuaManager::CustomLoader);
        // Installed before OnInit runs the main script, which may therefore use the bindings from
        // its first line.
        LuaBindings::InstallAll(*luaEnv);
    }
    OnInit();
}

std::optional<std::vector<LuaRef>> XLuaManager::RunMainScript(const std::string& path, const std::string& chunkName) {
    // Needs a live luaEnv; both OnInit versions check that first. The environment gets this host
    // as "target" before the chunk runs, so top-level script code can already use it.
    scriptEnv = luaEnv->NewEnvironmentTable();
    lua_State* L = scriptEnv.Push();
    ScriptObject::Push(L, this);
    lua_setfield(L, -2, "target");
    lua_pop(L, 1);
    const std::optional<std::string> bytes = LoadLua(path);
    if (!bytes) {
        Log::Error("XLuaManager main script missing: " + path);
        return std::nullopt;
    }
    std::vector<LuaRef> results;
    std::string error;
    if (!luaEnv->DoChunk(*bytes, chunkName, scriptEnv, &results, &error)) {
        Log::Error("XLuaManager main script error: " + error);
        return std::nullopt;
    }
    return results;
}

void XLuaManager::OnInit() {
    if (!luaEnv) return;
    std::string path = scriptPath;
    if (path.empty()) {
        Log::Error("scriptPath is null");
        path = kGlobalScript;
    }
    const auto results = RunMainScript(path, kGlobalScript);
    if (!results) return;
    // Results count by position: game app, ad manager, SDK manager. Missing ones leave their
    // references as they were. NewXLuaManager::OnInit takes the game app from the second position
    // instead.
    if (results->size() > 0) luaGameApp = (*results)[0];
    if (results->size() > 1) luaAdManager = (*results)[1];
    if (results->size() > 2) luaSdkManager = (*results)[2];
    BindNotifications();
}

void XLuaManager::BindNotifications() {
    // luaGameApp must be set by now. A name the script does not define is harmless, because
    // CallScript ignores a reference that is not a function.
    onUpdate = luaEnv->Field(luaGameApp, "_OnUpdate");
    onApplicationFocus = luaEnv->Field(luaGameApp, "_OnApplicationFocus");
    onApplicationPause = luaEnv->Field(luaGameApp, "_OnApplicationPause");
    onApplicationExit = luaEnv->Field(luaGameApp, "_OnApplicationExit");
}

void XLuaManager::CallScript(const LuaRef& function, const std::function<int(lua_State*)>& pushArgs,
                             const char* errorFormat) {
    if (!luaEnv || !function.IsFunction()) return;
    std::string error;
    if (!luaEnv->Call(function, pushArgs, &error)) Log::Error(Format(errorFormat, error));
    // Tests luaEnv again because the call may have changed it. If a script calls ClearLuaEnv from
    // _OnUpdate, the release is marked pending there and done here, once the outermost call has
    // brought the depth back to 0.
    if (releasePending_ && luaEnv && luaEnv->Depth() == 0) ReleaseNow();
}

void XLuaManager::CallBool(const LuaRef& function, bool value) {
    CallScript(function, [value](lua_State* L) { return PushBool(L, value); }, "XLuaManager script error:{0}");
}

void XLuaManager::Update() {
    // Picks up a release requested during a call that did not go through CallScript, such as a
    // drag function run by UIDragHelper.
    if (releasePending_ && luaEnv && luaEnv->Depth() == 0) ReleaseNow();
    if (!luaEnv) return;
    luaEnv->Tick();
    CallScript(onUpdate, [](lua_State* L) { return PushBool(L, true); }, "LuaEnv.Tick Error:{0}");
}

void XLuaManager::OnApplicationFocus(bool hasFocus) { CallBool(onApplicationFocus, hasFocus); }
void XLuaManager::OnApplicationPause(bool paused) { CallBool(onApplicationPause, paused); }
void XLuaManager::OnApplicationQuit() { CallBool(onApplicationExit, true); }

void XLuaManager::SetCamState(bool on) { CallBool(setCamStatus, on); }
// NewXLuaManager::OnInit binds the functions used from here to DoGameProp; while one is unbound,
// its call ends at CallScript's function check.
void XLuaManager::GameBegin() { CallScript(gameBegin, nullptr, "XLuaManager script error:{0}"); }
void XLuaManager::StartFirstGuide() { CallScript(startFirstGuide, nullptr, "XLuaManager script error:{0}"); }
void XLuaManager::DoContinueGame() { CallScript(doContinueGame, nullptr, "XLuaManager script error:{0}"); }
void XLuaManager::CloseGameWindow() { CallScript(closeGameWindow, nullptr, "XLuaManager script error:{0}"); }
void XLuaManager::LevelDataTest() { CallScript(levelDataTest, nullptr, "XLuaManager script error:{0}"); }

void XLuaManager::TapGuideBlock(engine::GameObject* block) {
    CallScript(tapGuideBlock, [block](lua_State* L) {
        ScriptNode::Push(L, block);
        return 1;
    }, "XLuaManager script error:{0}");
}

void XLuaManager::DoGameProp(int propType) {
    CallScript(doGameProp, [propType](lua_State* L) {
        lua_pushinteger(L, propType);
        return 1;
    }, "XLuaManager script error:{0}");
}

void XLuaManager::OnGameSuccess() {
    // The reports are dropped without a log line while no event receiver is set; the same goes for
    // those that follow.
    if (pebblixTriggerEvents) pebblixTriggerEvents->OnGameSuccess();
}
void XLuaManager::OnGameFailed() {
    if (pebblixTriggerEvents) pebblixTriggerEvents->OnGameFailed();
}
void XLuaManager::OnProp2Used(bool isUsed) {
    if (!pebblixTriggerEvents) return;
    // One script report covers both outcomes: true goes on as a magnet click, false as a magnet
    // cancel.
    if (isUsed) {
        pebblixTriggerEvents->OnClickMagnet();
    } else {
        pebblixTriggerEvents->OnMagnetCancel();
    }
}
void XLuaManager::OnWithDrawComplete() {
    if (pebblixTriggerEvents) pebblixTriggerEvents->WithDrawComplete();
}
void XLuaManager::OnShuffleComplete() {
    if (pebblixTriggerEvents) pebblixTriggerEvents->ShuffleComplete();
}
void XLuaManager::OnMagnetComplete() {
    if (pebblixTriggerEvents) pebblixTriggerEvents->MagnetComplete();
}
void XLuaManager::SetGameBlocks(const std::vector<engine::GameObject*>& blocks) {
    if (pebblixTriggerEvents) pebblixTriggerEvents->SetGuideBlock(blocks);
}
void XLuaManager::BarrierCanHandle(int barrierType, engine::GameObject* node) {
    if (pebblixTriggerEvents) pebblixTriggerEvents->BarrierCanHandle(barrierType, node);
}
bool XLuaManager::CanShowBanner() {
    // The condition tests whether there is an answer, not what it is: an answer of false is
    // returned as false. No receiver, or a receiver without an answer, leads to the default true.
    if (std::optional<bool> answer = pebblixTriggerEvents ? pebblixTriggerEvents->CanShowBanner() : std::nullopt) return *answer;
    engine::Debug::Log("func CanShowBanner is null");
    return true;
}

std::optional<std::string> XLuaManager::LoadLua(const std::string& path) {
    std::string address = path;
    ReplaceAll(address, "Assets/Bundles/", "");
    ReplaceAll(address, ".txt", "");
    engine::Debug::Log("loadlua newPath:" + address + ",filePath:" + path);
    // Scripts run only as packaged with the app: a downloaded bundle can never bring code to run.
    std::string bytes;
    // "Assets/Bundles/Pebblix/LuaScripts/game/board.lua.txt" has become
    // "Pebblix/LuaScripts/game/board.lua" by now; BundlePath maps that and ".txt" is put back.
    if (!engine::AssetStore::ReadPackaged(engine::AssetStore::BundlePath(address) + ".txt", &bytes)) {
        engine::Debug::Log("LoadLua:" + address + " is null");
        Log::Error("LoadLua LoadLua LoadLua Null:  " + path);
        return std::nullopt;
    }
    return bytes;
}

std::string XLuaManager::LoadJson(const std::string& path) {
    std::string address = path;
    ReplaceAll(address, "Assets/Bundles/", "");
    ReplaceAll(address, ".txt", "");
    engine::Debug::Log("loadJson newPath:" + address + ", filePath:" + path);
    // Shortens the path as LoadLua does but loads through ResourcesManager, not from the packaged
    // files alone. A failure gives an empty string, which a caller cannot tell from an empty
    // asset.
    auto asset = ResourcesManager::Instance()->Load<engine::TextAsset>(address);
    if (!asset) {
        engine::Debug::Log("LoadJson:" + address + " is null");
        Log::Error("LoadJson Null:" + path);
        return "";
    }
    return asset->Text();
}

std::optional<LuaModuleSource> XLuaManager::ResourcesLoader(const std::string& module) {
    const std::optional<std::string> path = ModulePath(module);
    // A refused name is not logged here; CustomLoader logs it, so one require does not report it
    // twice.
    if (!path) return std::nullopt;
    const std::string relative = *path + ".lua.txt";
    // For "game.board" this looks for "game/board.lua.txt" under the Resources location. A missing
    // file is a normal miss and stays quiet.
    const std::string file = PathUtils::GetSpecialPath(relative, SpecialPathType::Resources);
    if (!FileUtils::Exists(file)) return std::nullopt;
    std::optional<std::string> bytes = FileUtils::LoadWholeTextFile(file);
    if (!bytes) return std::nullopt;
    return LuaModuleSource{std::move(*bytes), relative};
}

std::optional<LuaModuleSource> XLuaManager::CustomLoader(const std::string& module) {
    const std::optional<std::string> path = ModulePath(module);
    if (!path) {
        Log::Error("require refused the module name: " + module);
        return std::nullopt;
    }
    // With the default folder, "game.board" becomes
    // "Assets/Bundles/Pebblix/LuaScripts/game/board.lua.txt", the form LoadLua shortens.
    const std::string full = luaScriptsFolder + *path + ".lua.txt";
    std::optional<std::string> bytes = LoadLua(full);
    if (!bytes) return std::nullopt;
    return LuaModuleSource{std::move(*bytes), full};
}

void XLuaManager::ClearAllRes() {
    ClearAllResNoRegame();
    engine::SceneManager::LoadScene("Game");
}

void XLuaManager::DropReferences() {
    // Lists the host's references into the environment, to be let go before it is freed. A new
    // LuaRef member that holds a script value belongs here too.
    for (LuaRef* r : {&scriptEnv, &luaGameApp, &luaAdManager, &luaSdkManager, &onUpdate, &onApplicationFocus,
                      &onApplicationPause, &onApplicationExit, &doGameProp, &doContinueGame, &levelDataTest,
                      &gameBegin, &closeGameWindow, &startFirstGuide, &setCamStatus, &tapGuideBlock}) {
        r->Reset();
    }
}

void XLuaManager::ClearLuaEnv() {
    DropReferences();
    // A depth above 0 means a script is still running, perhaps the one that asked for this;
    // freeing the environment now would pull the Lua state from under it. The references are gone
    // already, so later CallScript calls do nothing meanwhile.
    if (luaEnv && luaEnv->Depth() > 0) {
        releasePending_ = true;
    } else {
        ReleaseNow();
    }
}

void XLuaManager::ReleaseNow() {
    releasePending_ = false;
    luaEnv.reset();
}

void XLuaManager::LoadBundles() { hadHotFix = UPlayerPrefs::GetBool(AppConfig::HadHotFixKey(), false); }

void NewXLuaManager::Awake() {
    // Calls the singleton's Awake directly and so skips XLuaManager::Awake with its log line; the
    // instance check and the hiding of the window are therefore repeated here.
    MonoSingleton<XLuaManager>::Awake();
    if (CurrentInstance() != this) return;
    // The scripts show the update window when they need it; it starts hidden.
    HideOutVersionWindow();
    Init();
}

void NewXLuaManager::Init() {
    const size_t slash = scriptPath.rfind('/');
    // Modules are then looked up beside the main script: "A/B/Main.lua.txt" gives "A/B/". This
    // must precede InitLuaEnv, because the main script's require calls read the folder. A path
    // without a slash leaves it unchanged.
    if (slash != std::string::npos) luaScriptsFolder = scriptPath.substr(0, slash) + "/";
    LoadBundles();
    engine::Application::SetTargetFrameRate(60);
    InitLuaEnv();
}

void NewXLuaManager::OnInit() {
    if (!luaEnv) return;
    Log::Debug("luaEnv: " + std::to_string(reinterpret_cast<uintptr_t>(luaEnv->State())));
    const auto results = RunMainScript(scriptPath, scriptPath);
    if (results) {
        // The second result must be the game-app table. Otherwise nothing is bound and the game
        // calls do nothing. An empty results value was already logged by RunMainScript.
        if (results->size() < 2 || !(*results)[1].IsTable()) {
            Log::Error("XLuaManager main script returned no game-app table: " + scriptPath);
        } else {
            luaGameApp = (*results)[1];
            BindNotifications();
            doGameProp = luaEnv->Field(luaGameApp, "_DoGameProp");
            if (doGameProp.IsFunction()) Log::Debug("doGameProp: function");
            doContinueGame = luaEnv->Field(luaGameApp, "_DoContinueGame");
            setCamStatus = luaEnv->Field(luaGameApp, "_SetCamStatus");
            levelDataTest = luaEnv->Field(luaGameApp, "_LevelDataTest");
            gameBegin = luaEnv->Field(luaGameApp, "_GameBegin");
            closeGameWindow = luaEnv->Field(luaGameApp, "_CloseGameWindow");
            startFirstGuide = luaEnv->Field(luaGameApp, "_StartFirstGuide");
            tapGuideBlock = luaEnv->Field(luaGameApp, "_GuideTapBlock");
        }
    }
    // Comes after the script has run, and also happens when the script failed; it is skipped when
    // there is no environment or no UI_Root.
    if (!UI_Root.empty()) ResourcesManager::Instance()->Instantiate(UI_Root, gameObject());
}

}  // namespace lexora
