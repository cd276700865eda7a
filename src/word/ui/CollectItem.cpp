/*
 * Dresses a collect icon for its kind by choosing a sprite, scaling the picture and, for two
 * kinds, moving the item.
 */
#include "word/ui/CollectItem.h"

#include "engine/GameObject.h"
#include "meta/passes/PassesApi.h"

namespace lexora {

void CollectItem::SetItem(CellCollectType type) {
    engine::Image* picture = image.Get();
    auto show = [this, picture](size_t index, std::shared_ptr<engine::Sprite> replacement, engine::Vec3 scale) {
        if (!picture) return;
        // A replacement sprite wins over the list entry. If neither exists the picture keeps its
        // present sprite, but the scale below is still applied.
        std::shared_ptr<engine::Sprite> sprite = replacement ? replacement : (index < sprites.size() ? sprites[index] : nullptr);
        if (sprite) {
            picture->SetSprite(sprite);
            picture->SetNativeSize();
        }
        picture->gameObject()->SetLocalScale(scale);
    };
    switch (type) {
        case CellCollectType::Cocoon:
            // The negative x scale mirrors the picture left to right at 0.3 of its size.
            show(0, nullptr, engine::Vec3(-0.3f, 0.3f, 1));
            break;
        case CellCollectType::Acron:
            show(1, nullptr, engine::Vec3(0.54f, 0.54f, 1));
            gameObject()->SetLocalPosition(engine::Vec3(-106, 1, 0));
            break;
        case CellCollectType::Shell: {
            // When the mini pass offers no sprite this falls back to sprites[2]. The position set
            // next is absolute, so repeated calls do not add up.
            show(2, PassesApi::Current().MiniPassCollectItemSprite(), engine::Vec3(0.8f, 0.8f, 1));
            gameObject()->SetLocalPosition(engine::Vec3(-100, -2.6f, 0));
            break;
        }
        default:
            break;
    }
}

void CollectItem::Show(engine::GameObject* icon, int collectType) {
    if (!icon) return;
    if (CollectItem* item = icon->GetComponent<CollectItem>()) item->SetItem(static_cast<CellCollectType>(collectType));
}

}  // namespace lexora
