// A script-driven particle emitter: its script gets a "data" table with the emitter's values by name
// (PsdNames), its burst lists, colour gradient and material, and is restarted with a fresh table.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/script/LuaBehaviour.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ParticleBehaviour : public LuaBehaviour {
public:
    static constexpr int kValueCount = 56;
    static const std::array<const char*, kValueCount> PsdNames;
    static const std::array<float, kValueCount> DefaultValues;

    ParticleBehaviour();

    std::vector<float> Variables;
    std::vector<float> BrustTime, BrustCount, BrustCycles, BrustInterval;

    // Builds a fresh "data" table, then calls "destroy" and "restart" (looked up now).
    void Restart();

    const char* ScriptTypeName() const override { return "ParticleBehaviour"; }

protected:
    std::string ClassName() const override { return "ParticleBehaviour"; }
    std::string ChunkName() const override;
    void FillScriptObject(lua_State* L, int object) override;

    LEXORA_FIELDS(ParticleBehaviour, Variables, BrustTime, BrustCount, BrustCycles, BrustInterval);
};

}  // namespace lexora
