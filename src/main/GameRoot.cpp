#include "main/GameRoot.h"

#include "app/helpers/LocalizationAdapter.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameScenes.h"
#include "engine/Engine.h"
#include "main/FeatureRegistration.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora {

std::string ComposeGame(engine::Engine& engine) {
    RegisterGameScenes(engine);
    // Page components first: the widget and message pages name PageBase as their base type.
    RegisterPageComponents();
    RegisterWidgetComponents();
    RegisterHelperComponents();
    RegisterMessageComponents();
    // Then the features, on top of the core.
    RegisterFeatures();
    return "Game";
}

bool StartupFailed() { return GApplication::loadingFailed; }

}  // namespace lexora
