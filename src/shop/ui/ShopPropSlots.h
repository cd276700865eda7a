// The prop slots of a pack row: the children "Prop" + index of a slot root, each with a count text at
// "Prop{0}/Count". Shop rows, the watch-ads rows and the gift pop-up fill them from the five special
// counts of a pack (coins, shuffle, second hint, hint, bee).
#pragma once

#include <array>
#include <string>

namespace engine {
class GameObject;
}

namespace lexora {

class PageBase;

namespace ShopPropSlots {

// Hides the children "Prop" + i of the root for i = first .. first + child count - 1.
void HideAll(engine::GameObject* propRoot, int first);
// For each special count from index first on: "Prop" + i hidden below 1, else shown with the count.
void Fill(engine::GameObject* propRoot, const std::array<int, 5>& counts, int first);
// A single slot: hidden below 1, else shown with the count in the text at countPath.
void FillOne(engine::GameObject* slot, const char* countPath, int count);

// The image of the target shows the sprite of the template "UI/Shop/" + name (held by the owner page);
// nothing for an empty name; a missing template keeps the path as the sprite's name.
void SetGiftPicture(engine::GameObject* target, const std::string& name, PageBase* owner);

}  // namespace ShopPropSlots

}  // namespace lexora
