/*
 * Sets the login label once at start: German for a culture name containing "de-DE", otherwise the
 * default text.
 */
#include "online/GameLogin.h"

#include "engine/ui/Text.h"
#include "platform/NativeBridge.h"

namespace lexora {

void GameLogin::Start() {
    const bool german = platform::NativeBridge::CultureName().find("de-DE") != std::string::npos;
    if (engine::Text* text = loginText.Get()) text->SetText(german ? kCheckingTextDe : kCheckingText);
}

}  // namespace lexora
