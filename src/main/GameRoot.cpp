#include "main/GameRoot.h"

#include "app/helpers/LocalizationAdapter.h"
#include "app/startup/GameScenes.h"
#include "engine/Engine.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/WidgetComponents.h"
#include "word/WordComponents.h"
#include "word/WordGameData.h"

namespace lexora {

std::string ComposeGame(engine::Engine& engine) {
    RegisterGameScenes(engine);
    WordGameData::Install();
    // Page components first: the widget and message pages name PageBase as their base type.
    RegisterPageComponents();
    RegisterWidgetComponents();
    RegisterHelperComponents();
    RegisterMessageComponents();
    RegisterWordComponents();
    return "Game";
}

}  // namespace lexora
