// The settings page, its help pop-up, the account deletion, the rating prompt and the app recommendation
// as parts of the game, and the driver's "settings" command over them.
#include "engine/assets/ComponentRegistry.h"
#include "meta/profile/AppRecommend.h"
#include "meta/profile/ProfileRegistration.h"
#include "meta/profile/SettingsDriverCommands.h"
#include "meta/profile/UIDataClearCheck.h"
#include "meta/profile/UINewSet.h"
#include "meta/profile/UIRate.h"

namespace lexora {

void InitAppRecommend() {
    AppRecommendManager::Instance()->Init();
    UINewSet::ApplyStoredNotificationSwitch();
}

void RegisterSettings() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UINewSet>("UINewSet").Base<PageBase>();
    registry.Register<UISetTips>("UISetTips").Base<PageBase>();
    registry.Register<UIDataClearCheck>("UIDataClearCheck").Base<PageBase>();
    registry.Register<UIRate>("UIRate").Base<PageBase>();
    registry.Register<UIAppRecommend>("UIAppRecommend").Base<PageBase>();
    AddSettingsDriverCommands();
}

}  // namespace lexora
