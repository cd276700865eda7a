// Scene nodes as seen by scripts: an opaque handle with the node's name and active switch. The handle
// reads as destroyed (nil name, nothing happens) once the node is gone.
#pragma once

struct lua_State;

namespace engine {
class GameObject;
}

namespace lexora {

class ScriptNode {
public:
    // Pushes a handle to the node, or nil for null.
    static void Push(lua_State* L, engine::GameObject* node);
    // The live node behind a handle at the index; null otherwise.
    static engine::GameObject* To(lua_State* L, int index);
};

}  // namespace lexora
