// An engine with a packaged-assets folder holding the Pebblix scripts with the host's sample main script,
// modules and view over them (tests/online/scripting/sample), and helpers to start a script host and to
// read script values.
#pragma once

#include <lua.hpp>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "app/helpers/FixedSettings.h"
#include "framework/script/XLuaManager.h"
#include "support/AssetFixture.h"

namespace lexora::testing {

class ScriptTest : public AssetTest {
protected:
    static constexpr const char* kMain = "Assets/Bundles/Pebblix/LuaScripts/Main.lua.txt";

    ScriptTest() {
        const std::filesystem::path from = std::filesystem::path(LEXORA_SOURCE_DIR) / "content/assets/Bundles/Pebblix";
        const std::filesystem::path to = std::filesystem::path(options_.assetsDir) / "Bundles/Pebblix";
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(std::filesystem::path(LEXORA_SOURCE_DIR) / "tests/online/scripting/sample", to / "LuaScripts",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // Packaged settings for this test (read again at once; forgotten with the game's state when the test ends).
    void UseSettings(const nlohmann::json& settings) {
        WriteAsset(FixedSettings::FileName, settings.dump());
        FixedSettings::Reload();
    }

    // A started host of the "Pebblix" scene running the main script at the path.
    NewXLuaManager* StartHost(const std::string& path = kMain) {
        engine::GameObject* go = engine::GameObject::Create("XLuaManager");
        go->SetActive(false);
        auto* host = go->AddComponent<NewXLuaManager>();
        host->scriptPath = path;
        go->SetActive(true);
        return host;
    }

    // Runs the code in the table's environment (the globals when empty); false on an error.
    static bool Run(LuaEnv& env, const std::string& code, const LuaRef& table = {}, std::string* error = nullptr) {
        std::string ignored;
        return env.DoChunk(code, "test", table, nullptr, error ? error : &ignored);
    }

    // The value of a Lua expression in the table's environment, as text ("nil" for nil).
    static std::string Eval(LuaEnv& env, const std::string& expression, const LuaRef& table = {}) {
        std::vector<LuaRef> results;
        std::string error;
        if (!env.DoChunk("return tostring(" + expression + ")", "eval", table, &results, &error)) return "error: " + error;
        if (results.empty() || !results[0].Valid()) return "nil";
        lua_State* L = results[0].Push();
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }
    // The error lines of the scripting layer: the cloud reads of the remote resources, which fail here
    // without a cloud database, are not its concern.
    static std::vector<std::string> ScriptErrors(const LogCapture& log) {
        std::vector<std::string> lines = log.Of(engine::LogType::Error);
        std::erase_if(lines, [](const std::string& line) { return line.rfind("GetDataBaseValue", 0) == 0; });
        return lines;
    }
};

}  // namespace lexora::testing
