// Template loading and instancing (placeholder until the resource manager lands): the members that
// start-up uses. Without an asset store a template loads as nothing and an instance is an empty
// object named after the template.
#pragma once

#include <functional>
#include <string>

#include "app/core/Singleton.h"
#include "engine/GameObject.h"

namespace lexora {

class ResourcesManager : public Singleton<ResourcesManager> {
public:
    void Init(int spritePoolCapacity) { initialized = true; }
    // Loads the template on a later frame and hands it (or nothing) to the callback.
    void LoadAsync(const std::string& pPath, std::function<void(engine::GameObject*)> loadComplete);
    engine::GameObject* Instantiate(const std::string& InPrefabPath, engine::GameObject* InParent = nullptr,
                                    bool InStoreToPool = false);
    bool initialized = false;
};

}  // namespace lexora
