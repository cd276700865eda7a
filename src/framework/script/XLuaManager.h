// The script host: owns the one Lua environment, loads the main script from the asset store, keeps
// the script functions that native code calls, ticks the environment every frame and passes the app's
// focus, pause and quit notifications on. Scripts report back through the host ("target" in the main
// script's globals), which forwards to the tile activity's callbacks.
//
// A bare XLuaManager never starts an environment by itself; NewXLuaManager (on the "Pebblix" scene)
// starts one when it is created. A script error in a frame is logged and the next frame runs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/MonoSingleton.h"
#include "framework/script/OutVersionWindow.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/PebblixTriggerEvents.h"
#include "framework/script/ScriptObject.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class XLuaManager : public MonoSingleton<XLuaManager>, public ScriptObject {
public:
    static inline std::string luaScriptsFolder = "Assets/Bundles/Pebblix/LuaScripts/";
    // The base host's main script when scriptPath is empty.
    static constexpr const char* kGlobalScript = "Assets/LuaScripts/global/Global.lua.txt";

    std::string scriptPath;
    // The update window the scripts drive (hidden when the host is created); scripts read and set it.
    engine::Handle<OutVersionWindow> outVersionWindow;
    // Whether a code patch was applied in this app and code version (read by LoadBundles).
    bool hadHotFix = false;

    // Creation step, tear-down and the engine's hooks.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    virtual void Init() {}
    virtual void InitLuaEnv();
    virtual void OnInit();

    // Entry points of the tile activity and the Pebblix pages; each does nothing without its function.
    void RegisterTriggerEvents(std::shared_ptr<PebblixTriggerEvents> events) { pebblixTriggerEvents = std::move(events); }
    void SetCamState(bool on);
    void GameBegin();
    void StartFirstGuide();
    void TapGuideBlock(engine::GameObject* block);
    void DoGameProp(int propType);
    void DoContinueGame();
    void CloseGameWindow();
    void LevelDataTest();
    // The environment, or null when none runs.
    LuaEnv* GetLuaEnv() const { return luaEnv.get(); }

    // Reports of the scripts, forwarded to the registered callbacks.
    void OnGameSuccess();
    void OnGameFailed();
    void OnProp2Used(bool isUsed);
    void OnWithDrawComplete();
    void OnShuffleComplete();
    void OnMagnetComplete();
    void SetGameBlocks(const std::vector<engine::GameObject*>& blocks);
    void BarrierCanHandle(int barrierType, engine::GameObject* node);
    bool CanShowBanner();

    // The bytes of a script of the packaged assets ("Assets/Bundles/" and ".txt" removed from the path),
    // or none; downloaded bundles are never searched for scripts.
    static std::optional<std::string> LoadLua(const std::string& path);
    // The text of a text asset by the same rule; "" when missing.
    static std::string LoadJson(const std::string& path);
    // The module loaders: packaged resources, then the script folder in the asset store.
    static std::optional<LuaModuleSource> ResourcesLoader(const std::string& module);
    static std::optional<LuaModuleSource> CustomLoader(const std::string& module);
    static void SetluaScriptsFolder(const std::string& path) { luaScriptsFolder = path; }
    // The asset store keeps only assets something references and has no bundles to unload, so there
    // is nothing to release; ClearAllRes then reloads the game's main scene "Game".
    static void ClearAllRes();
    static void ClearAllResNoRegame() {}
    // Releases the environment and drops every script reference (deferred to the end of the running
    // script call when a script asks for it).
    void ClearLuaEnv();
    void LoadBundles();

    const LuaRef& ScriptEnv() const { return scriptEnv; }

    const char* ScriptTypeName() const override { return "XLuaManager"; }
    bool PushMember(lua_State* L, std::string_view key) override;
    bool SetMember(lua_State* L, std::string_view key, int index) override;

protected:
    // Calls a bound function; an error is logged with the format (its {0} is the error text).
    void CallScript(const LuaRef& function, const std::function<int(lua_State*)>& pushArgs, const char* errorFormat);
    void CallBool(const LuaRef& function, bool value);
    // Runs the main script at the path under the chunk name; its results, or none after a logged failure.
    std::optional<std::vector<LuaRef>> RunMainScript(const std::string& path, const std::string& chunkName);
    // Reads the frame, focus, pause and quit functions of the game-app table.
    void BindNotifications();
    void DropReferences();
    void HideOutVersionWindow();
    void ReleaseNow();

    std::unique_ptr<LuaEnv> luaEnv;
    LuaRef scriptEnv;
    LuaRef luaGameApp;
    LuaRef luaAdManager;
    LuaRef luaSdkManager;
    LuaRef onUpdate, onApplicationFocus, onApplicationPause, onApplicationExit;
    LuaRef doGameProp, doContinueGame, levelDataTest, gameBegin, closeGameWindow, startFirstGuide;
    LuaRef setCamStatus, tapGuideBlock;
    std::shared_ptr<PebblixTriggerEvents> pebblixTriggerEvents;
    bool releasePending_ = false;

    LEXORA_FIELDS(XLuaManager, scriptPath, outVersionWindow);
};

// The host of the "Pebblix" scene: starts the environment and runs the main script at scriptPath.
class NewXLuaManager : public XLuaManager {
public:
    // The interface template instanced under the host once the environment has started.
    std::string UI_Root;

    void Awake() override;
    void Init() override;
    void OnInit() override;
    const LuaRef& GetScript() const { return scriptEnv; }

    LEXORA_FIELDS(NewXLuaManager, UI_Root);
};

}  // namespace lexora
