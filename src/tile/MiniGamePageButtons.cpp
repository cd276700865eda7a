/*
 * Binds the buttons of a mini-game's page so that a click runs one handler, and wires the coin
 * shop's button through the same routine.
 */
#include "tile/MiniGamePageButtons.h"

#include "app/audio/AudioManager.h"
#include "app/audio/AudioNames.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void BindPageButtons(const engine::Object* owner, std::initializer_list<PageButton> buttons) {
    for (const auto& [node, handler] : buttons) {
        if (!node) continue;
        auto* button = node->GetOrAddComponent<engine::Button>();
        // Binding again replaces the old handler; without this each new binding would add another
        // run per click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(owner, handler);
    }
}

void BindShopButton(const engine::Object* owner, engine::GameObject* shop) {
    if (!shop) return;
    BindPageButtons(owner, {{shop, [] {
                                 // Without an audio manager the click is silent, but the shop
                                 // still opens.
                                 if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::Tile_Click);
                                 PageManager::Instance()->OpenUI("LexoraShop");
                             }}});
    shop->SetActive(PageFactory::HasPage("LexoraShop"));
}

}  // namespace lexora
