// The launch screen's line that says the configuration is being checked (in German where the culture is
// German).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}  // namespace engine

namespace lexora {

class GameLogin : public engine::Component {
public:
    static constexpr const char* kCheckingText = "Checking for configuration updates…";
    static constexpr const char* kCheckingTextDe = "Überprüfe auf Konfiguration Updates…";

    // The launch screen's and the update window's texts are German when the culture names "de-DE".
    static bool UsesGerman();

    void Start() override;

    engine::Handle<engine::Text> loginText;

    LEXORA_FIELDS(GameLogin, loginText);
};

}  // namespace lexora
