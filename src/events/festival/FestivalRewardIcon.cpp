/*
 * Builds a reward picture with its count below it from plain UI nodes and returns the outer node,
 * which hangs under the given parent.
 */
#include "events/festival/FestivalRewardIcon.h"

#include "app/helpers/CommonMethod.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lexora {

engine::GameObject* MakeFestivalRewardIcon(int itemId, int count, engine::GameObject* parent, float size) {
    engine::GameObject* node = engine::CreateUINode("Reward" + std::to_string(itemId), parent);
    // The extra 26 units of height make room for the count. With size 80 the node is 88 by 106,
    // and the icon, raised by 13, reaches 13 + 40 = 53, exactly the node's upper edge.
    node->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size + 8, size + 26});
    engine::GameObject* iconNode = engine::CreateUINode("Icon", node);
    iconNode->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 13}, {size, size});
    auto* icon = iconNode->AddComponent<engine::Image>();
    // An item without a sprite keeps its image node and still shows the count.
    if (auto sprite = CommonMethod::LoadPropIcon(itemId)) icon->SetSprite(sprite);
    icon->SetPreserveAspect(true);
    // Neither image nor text takes raycasts, so taps reach whatever lies behind the icon.
    icon->SetRaycastTarget(false);
    engine::GameObject* countNode = engine::CreateUINode("Count", node);
    countNode->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -size / 2}, {size + 8, 30});
    auto* text = countNode->AddComponent<engine::Text>();
    text->SetText("x" + std::to_string(count));
    text->SetFontSize(22);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor({0.23f, 0.16f, 0.06f, 1});
    text->SetRaycastTarget(false);
    return node;
}

}  // namespace lexora
