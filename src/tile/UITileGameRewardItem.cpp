/*
 * Fills a tile reward cell with a ready-made icon object or a rich-text count, and returns without
 * changing it when the holder, icon or text it needs is missing.
 */
#include "tile/UITileGameRewardItem.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/ui/Image.h"

namespace lexora {

void UITileGameRewardItem::SetIcon(engine::GameObject* iconObj) {
    engine::GameObject* holder = icon.Get();
    if (!holder || !iconObj) return;
    // Just the holder's Image goes off, not its object, which has to carry the new child.
    if (auto* base = holder->GetComponent<engine::Image>()) base->SetEnabled(false);
    iconObj->SetParent(holder, false);
    iconObj->SetLocalPosition({});
    iconObj->SetLocalScale({kIconScale, kIconScale, kIconScale});
}

void UITileGameRewardItem::SetCount(int value) {
    engine::Text* text = count.Get();
    if (!text) {
        Log::Error(gameObject()->Name() + ": the reward cell's count text is missing");
        return;
    }
    text->SetText(CommonMethod::GetText(kRichCountFormat, value));
}

}  // namespace lexora
