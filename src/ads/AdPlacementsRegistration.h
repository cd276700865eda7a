// The rewarded-video placements: their pages and components, and the TV icon the other folders show
// through AdvertsApi.
#pragma once

namespace engine {
class GameObject;
}

namespace lexora {

void RegisterAdPlacements();
// Refreshes the TV icon on the node (made an AdTVIcon when it is not one yet).
void RefreshTVIcon(engine::GameObject* icon);

}  // namespace lexora
