// Settings carried by text and image nodes of the scripted pages; neither binds a script of its own.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"
#include "framework/script/LuaEnv.h"
#include "framework/script/Variable.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class LanguageContent : public engine::Component {
public:
    bool mandateContent = true;
    bool mandateFont = true;
    engine::Handle<engine::Text> text;
    std::string id;
    std::string lanType;
    int index_id = 0;
    int index_lanType = 0;
    std::string scriptPath = "Assets/Bundles/Pebblix/LuaScripts/LanguageContent.lua.txt";
    VariableArray variables;

    // Always empty: the settings are read by scripts, nothing is bound.
    const LuaRef& GetMetatable() const { return metatable; }

private:
    LuaRef scriptEnv, metatable, onAwake, onStart, onDestroy;

    LEXORA_FIELDS(LanguageContent, mandateContent, mandateFont, text, id, lanType, index_id, index_lanType, scriptPath);
};

class LanguageImageContent : public engine::Component {
public:
    std::string imageId;
    std::string luaPath = "Assets/LuaScripts/util/LanguageImageContent.lua.txt";

    // The authoring step: the LuaBehaviour on the same node takes luaPath as its script.
    void Reset();

    LEXORA_FIELDS(LanguageImageContent, imageId, luaPath);
};

}  // namespace lexora
