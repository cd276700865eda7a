// Tiny tools: random generators, hierarchy paths, absent-object tests, call-stack logging and two plain
// data holders of open states.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace lexora {

class RandomManager {
public:
    static std::mt19937 CreateRandom(uint32_t seed) { return std::mt19937(seed); }
};

class HierarchyPath {
public:
    // The names from the root down to the object, joined by "/"; "" for an absent object.
    static std::string GetObjectHierarchyPath(const engine::GameObject* targetTransform);
};

class EngineObjectExtention {
public:
    // Absent or already destroyed.
    template <class T>
    static bool IsNull(const engine::Handle<T>& o) {
        return !o;
    }
    template <class T>
    static bool IsNotNull(const engine::Handle<T>& o) {
        return static_cast<bool>(o);
    }
};

class DebugTool {
public:
    // Logs the current call stack as one information line per frame: file, "____", line, "_____",
    // the function, a line feed (file and line read "?" and 0 where the binary has no such record).
    static void TraceBack();
};

struct EntityOpenState {
    int entryId = 0;
    int state = 0;
};

struct EntityOpenStateArray {
    std::vector<EntityOpenState> openStates;
};

}  // namespace lexora

#include "ui/framework/pages/PageBase.h"

namespace lexora {

// A page without behaviour of its own.
class UICommand : public PageBase {
public:
    std::string TypeName() const override { return "UICommand"; }
};

// A component without behaviour.
class ConsoleItem : public engine::Component {
public:
    std::string TypeName() const override { return "ConsoleItem"; }
};

}  // namespace lexora
