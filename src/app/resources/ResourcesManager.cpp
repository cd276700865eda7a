#include "app/resources/ResourcesManager.h"

#include "engine/MainThread.h"

namespace lexora {

void ResourcesManager::LoadAsync(const std::string&, std::function<void(engine::GameObject*)> loadComplete) {
    engine::MainThread::Post([done = std::move(loadComplete)] {
        if (done) done(nullptr);
    });
}

engine::GameObject* ResourcesManager::Instantiate(const std::string& InPrefabPath, engine::GameObject* InParent,
                                                  bool) {
    size_t slash = InPrefabPath.rfind('/');
    return engine::GameObject::Create(slash == std::string::npos ? InPrefabPath : InPrefabPath.substr(slash + 1),
                                      InParent);
}

}  // namespace lexora
