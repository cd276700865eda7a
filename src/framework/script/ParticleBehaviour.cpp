/*
 * Hands a particle emitter's numbers to its script as a table named "data". The numbers live in
 * Variables by position, and PsdNames gives the key for each position. FillScriptObject builds the
 * table from them and the burst lists; Restart builds it anew and then has the script destroy and
 * restart its effect, so changed values take effect.
 */
#include "framework/script/ParticleBehaviour.h"

#include "app/core/Log.h"
#include "engine/GameObject.h"

namespace lexora {

// The position in this list is the index into Variables and DefaultValues, so the three must keep
// the same order. Index 1 is maxParticles with default 1000, and index 55 is shape with default 3.
const std::array<const char*, ParticleBehaviour::kValueCount> ParticleBehaviour::PsdNames = {
    "emitterType", "maxParticles", "preHeat", "looping", "particleLifespan", "particleLifespanVariance", "duration",
    "durationVariance", "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance", "angle",
    "angleVariance", "speed", "speedVariance", "gravityx", "gravityy", "tangentialAcceleration",
    "tangentialAccelVariance", "radialAcceleration", "radialAccelVariance", "rotationStart", "rotationStartVariance",
    "rotationEnd", "rotationEndVariance", "minRadius", "minRadiusVariance", "maxRadius", "maxRadiusVariance",
    "rotatePerSecond", "rotatePerSecondVariance", "omegaAcceleration", "omegaAccelVariance", "emissionRate",
    "emissionRateVariance", "emissionNumber", "emissionNumberVariance", "startDelay", "isSheetAnimation", "sheetX",
    "sheetY", "sheetFrameCount", "frequency", "enable", "linearX", "linearX_1", "linearY", "linearY_1", "rotationX",
    "rotationY", "shape",
};

const std::array<float, ParticleBehaviour::kValueCount> ParticleBehaviour::DefaultValues = {
    0, 1000, 1, 1, 1, 1, 0, 0, 2, 2, 2, 2, 1, 1, 1, 1, -90, -90, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 10, 10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3,
};

// Variables is a resizable copy of the defaults, so its length can later differ from kValueCount;
// FillScriptObject allows for that.
ParticleBehaviour::ParticleBehaviour() : Variables(DefaultValues.begin(), DefaultValues.end()) {
    scriptPath = "Assets/LuaScripts/effect/ParticleSystem.lua.txt";
}

std::string ParticleBehaviour::ChunkName() const {
    std::string name = scriptPath;
    const std::string prefix = "Assets/LuaScripts/";
    // Searches from the start after each erase until the prefix is gone. The default path becomes
    // "effect/ParticleSystem.lua.txt".
    for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) name.erase(at, prefix.size());
    return name;
}

void ParticleBehaviour::FillScriptObject(lua_State* L, int object) {
    // The new table sits on top of the stack, so object must be an absolute index: a negative one
    // would now point elsewhere. The size is just an allocation hint.
    lua_createtable(L, 0, kValueCount + 6);
    const std::string objectName = gameObject() ? gameObject()->Name() : std::string();
    for (size_t i = 0; i < PsdNames.size(); ++i) {
        float value = 0;
        if (i < Variables.size()) {
            // A list that is too short is logged by name and gives 0 for the missing entries, so
            // the script still finds a number under each name.
            value = Variables[i];
        } else {
            Log::Error(objectName + ": the " + PsdNames[i] + " of UIParticleBehaviour has no value; clear the data");
        }
        lua_pushnumber(L, value);
        lua_setfield(L, -2, PsdNames[i]);
    }
    // No colour gradient or material on this platform's emitter: both read nil.
    const std::pair<const char*, const std::vector<float>*> lists[] = {
        {"BrustTime", &BrustTime}, {"BrustCount", &BrustCount}, {"BrustCycles", &BrustCycles}, {"BrustInterval", &BrustInterval}};
    for (const auto& [name, values] : lists) {
        lua_createtable(L, static_cast<int>(values->size()), 0);
        for (size_t i = 0; i < values->size(); ++i) {
            lua_pushnumber(L, (*values)[i]);
            // Lua arrays start at 1, so the first value goes to key 1.
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        lua_setfield(L, -2, name);
    }
    lua_pushliteral(L, "data");
    // Moves the key below the table, as lua_rawset expects. The raw store bypasses metamethods,
    // pops both and leaves the stack as it was on entry.
    lua_insert(L, -2);
    lua_rawset(L, object);
}

void ParticleBehaviour::Restart() {
    lua_State* L = metatable.Push();
    if (!L) return;
    const int object = lua_gettop(L);
    FillScriptObject(L, object);
    lua_pop(L, 1);
    // The new "data" is already in place when these run, and the old effect is destroyed before
    // the restart.
    CallView(ObjectFunction("destroy"));
    CallView(ObjectFunction("restart"));
}

}  // namespace lexora
