// The buttons of a mini-game's play page: each node's button (added when the node has none) calls its
// handler alone, and the coin shop's button opens the shop, shown only while the shop page is part of
// the game.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace lexora {

using PageButton = std::pair<engine::GameObject*, std::function<void()>>;

// Missing nodes are skipped; listeners left from an earlier binding go.
void BindPageButtons(const engine::Object* owner, std::initializer_list<PageButton> buttons);
void BindShopButton(const engine::Object* owner, engine::GameObject* shop);

}  // namespace lexora
