#include "meta/profile/ThemeManager.h"

#include "app/core/EventDispatcher.h"

namespace lexora {

void ThemeManager::UnlockTheme(int themeId, bool needChangeToThis) {
    owned.insert(themeId);
    if (needChangeToThis) currentTheme = themeId;
    EventDispatcher::TriggerEvent(EventKey::E_UnlockTheme, themeId);
}

}  // namespace lexora
