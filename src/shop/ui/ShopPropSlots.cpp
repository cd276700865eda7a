/*
 * Shows reward counts and gift pictures on shop cells whose slots are children named "Prop" plus a
 * number. HideAll clears the slots, Fill and FillOne show those with a count, and missing objects
 * are skipped.
 */
#include "shop/ui/ShopPropSlots.h"

#include <string>

#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora::ShopPropSlots {

void HideAll(engine::GameObject* propRoot, int first) {
    if (!propRoot) return;
    const int n = static_cast<int>(propRoot->ChildCount());
    // The child count only bounds the search: five children and first 1 try Prop1 to Prop5.
    for (int i = first; i < first + n; ++i) {
        if (engine::GameObject* slot = propRoot->FindChild("Prop" + std::to_string(i))) slot->SetActive(false);
    }
}

void FillOne(engine::GameObject* slot, const char* countPath, int count) {
    if (!slot) return;
    slot->SetActive(count >= 1);
    // A hidden slot keeps its old text.
    if (count < 1) return;
    if (auto* text = UGUIUtility::FindComponent<engine::Text>(slot, countPath)) text->SetText(std::to_string(count));
}

void Fill(engine::GameObject* propRoot, const std::array<int, 5>& counts, int first) {
    if (!propRoot) return;
    // The number is both slot name and index: with first 1, Prop1 shows counts[1] and counts[0] is
    // left out.
    for (int i = first; i < static_cast<int>(counts.size()); ++i) {
        FillOne(propRoot->FindChild("Prop" + std::to_string(i)), "Count", counts[i]);
    }
}

void SetGiftPicture(engine::GameObject* target, const std::string& name, PageBase* owner) {
    auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
    if (!image || name.empty()) return;
    const std::string path = "UI/Shop/" + name;
    std::shared_ptr<engine::Sprite> sprite;
    if (auto prefab = ResourcesManager::Instance()->Load<engine::Template>(path, AssetOwner(owner))) {
        if (engine::GameObject* made = prefab->Instantiate(nullptr)) {
            // The shared pointer keeps the sprite alive after its object is destroyed.
            if (auto* from = made->GetComponent<engine::Image>()) sprite = from->sprite();
            engine::DestroyImmediate(made);
        }
    }
    if (sprite) {
        image->SetSprite(sprite);
    } else {
        // Reached when the template, its instance or its image is missing.
        image->SetSpriteName(path);
    }
}

}  // namespace lexora::ShopPropSlots
