/*
 * Writes the checking text once, at Start, choosing the language by culture name; without a text
 * component nothing happens.
 */
#include "framework/script/GameLogin.h"

#include "engine/ui/Text.h"
#include "platform/NativeBridge.h"

namespace lexora {

bool GameLogin::UsesGerman() { return platform::NativeBridge::CultureName().find("de-DE") != std::string::npos; }

void GameLogin::Start() {
    if (engine::Text* text = loginText.Get()) text->SetText(UsesGerman() ? kCheckingTextDe : kCheckingText);
}

}  // namespace lexora
