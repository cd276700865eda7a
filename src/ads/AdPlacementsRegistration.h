// The rewarded-video placements: their pages and components, and the slots of the shop, the play page,
// the level-complete view and the home page they fill.
#pragma once

namespace engine {
class GameObject;
}

namespace lexora {

void RegisterAdPlacements();
// Refreshes the TV icon on the node (made an AdTVIcon when it is not one yet).
void RefreshTVIcon(engine::GameObject* icon);

}  // namespace lexora
