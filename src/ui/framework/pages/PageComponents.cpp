#include "ui/framework/pages/PageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/framework/messages/ToastType2.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void RegisterPageComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<PageBase>("PageBase").Method("Close", &PageBase::Close);
    registry.Register<PageManager>("PageManager");
    registry.Register<InputLockManager>("InputLockManager");
    // The top bar's second toast panel (its themed texts belong to the profile feature).
    registry.Register<ToastType2>("ToastType2");
}

}  // namespace lexora
