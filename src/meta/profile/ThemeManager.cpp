#include "meta/profile/ThemeManager.h"

#include "app/core/EventDispatcher.h"

namespace lexora {

void ThemeManager::UnlockTheme(int themeId, bool needChangeToThis) {
    owned.insert(themeId);
    if (needChangeToThis) currentTheme = themeId;
    EventDispatcher::TriggerEvent(EventKey::E_UnlockTheme, themeId);
}

std::shared_ptr<engine::Sprite> ThemeManager::GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel) {
    return ResourcesManager::Instance()->Load<engine::Sprite>("UI/Theme/MapBg/" + pThemeIconName, manageLabel);
}

}  // namespace lexora
