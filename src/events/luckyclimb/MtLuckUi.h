// Small null-safe helpers the lucky climb's pages and views share: showing a node or a component's
// node, binding a button, setting a text and opening a page by name.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::luckyclimb::ui {

inline void Shown(engine::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}
template <class C>
void Shown(const engine::Handle<C>& handle, bool shown) {
    if (C* c = handle.Get()) c->gameObject()->SetActive(shown);
}
inline void Shown(const engine::Handle<engine::GameObject>& handle, bool shown) { Shown(handle.Get(), shown); }

inline void Bind(const engine::Handle<engine::Button>& button, engine::Component* owner, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(owner, std::move(action));
}

inline void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

inline void Open(const std::string& page, PageParam param = {}) {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI(page, std::move(param));
}

}  // namespace lexora::luckyclimb::ui
