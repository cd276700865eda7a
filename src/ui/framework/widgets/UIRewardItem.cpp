/*
 * Fills one reward cell from an item id and a count; the icon, the scaled child and the count text
 * are each skipped when the cell lacks them.
 */
#include "ui/framework/widgets/UIRewardItem.h"

#include <string>

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "engine/GameObject.h"

namespace lexora {

void UIRewardItem::Show(int pIconId, int pCount) {
    gameObject()->SetActive(true);
    if (mIcon) mIcon->SetSprite(CommonMethod::LoadPropIcon(pIconId));
    if (engine::GameObject* image = gameObject()->FindChild("Image")) {
        if (pIconId == 10013) image->SetLocalScale({0.7f, 0.7f, 0.7f});
        if (pIconId == kCoinItemId) image->SetLocalScale({0.75f, 0.75f, 0.75f});
    }
    if (mCountText) mCountText->SetText("x" + std::to_string(pCount));
}

}  // namespace lexora
