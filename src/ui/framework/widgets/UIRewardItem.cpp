#include "ui/framework/widgets/UIRewardItem.h"

#include <string>

#include "app/core/Log.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"

namespace lexora {

std::shared_ptr<engine::Sprite> UIRewardItem::LoadPropIcon(int pPropID) {
    auto& store = engine::AssetStore::Get();
    const std::string full = engine::AssetStore::BundlePath("UI/Prop/" + std::to_string(pPropID));
    std::shared_ptr<engine::Template> prop;
    if (store.Exists(full, engine::AssetType::Template)) prop = store.LoadDependency<engine::Template>(full);
    if (!prop) {
        Log::Error("Load Prop Icon fail, ID: " + std::to_string(pPropID));
        return nullptr;
    }
    // The sprite of the template's root image, read from a throw-away instance.
    std::shared_ptr<engine::Sprite> sprite;
    bool hasImage = false;
    if (engine::GameObject* probe = prop->Instantiate(nullptr)) {
        if (auto* image = probe->GetComponent<engine::Image>()) {
            hasImage = true;
            sprite = image->sprite();
        }
        engine::DestroyImmediate(probe);
    }
    if (!hasImage) Log::Error("Prop Icon GetComponent fail, ID: " + std::to_string(pPropID));
    return sprite;
}

void UIRewardItem::Show(int pIconId, int pCount) {
    gameObject()->SetActive(true);
    if (mIcon) mIcon->SetSprite(LoadPropIcon(pIconId));
    if (engine::GameObject* image = gameObject()->FindChild("Image")) {
        if (pIconId == 10013) image->SetLocalScale({0.7f, 0.7f, 0.7f});
        if (pIconId == 10010) image->SetLocalScale({0.75f, 0.75f, 0.75f});
    }
    if (mCountText) mCountText->SetText("x" + std::to_string(pCount));
}

}  // namespace lexora
