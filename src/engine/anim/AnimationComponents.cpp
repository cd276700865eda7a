// Registration of the animation components for templates.
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry&) {}

std::shared_ptr<Asset> LoadControllerAsset(const AssetSource&, std::string* error) {
    *error = "animator controllers are not supported yet";
    return nullptr;
}

}  // namespace engine
