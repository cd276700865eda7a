// A reward as the festival's pages list it: the item's icon with "x<count>" under it.
#pragma once

namespace engine {
class GameObject;
}

namespace lexora {

engine::GameObject* MakeFestivalRewardIcon(int itemId, int count, engine::GameObject* parent, float size);

}  // namespace lexora
