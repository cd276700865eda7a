#include "tile/TileGamePropItem.h"

#include <string>

#include "tile/TilePropManager.h"

namespace lexora {

void TileGamePropItem::RefreshPropItem() {
    const int count = TilePropManager::Instance()->GetPropCount(propIndex);
    if (engine::Text* badge = propCount.Get()) {
        // The badge is the count text's parent when it has a backdrop of its own.
        engine::GameObject* shown = badge->gameObject()->Parent() && badge->gameObject()->Parent() != gameObject()
                                        ? badge->gameObject()->Parent()
                                        : badge->gameObject();
        shown->SetActive(count >= 1);
        badge->SetText(std::to_string(count));
    }
    if (engine::Image* add = addImage.Get()) add->gameObject()->SetActive(count < 1);
}

}  // namespace lexora
