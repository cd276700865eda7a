// The level themes as the core asks about them: the item grant (a theme id is an item), the reward
// page's theme gifts, the theme icons and the player record's level skip. The theme manager installs
// its answers from the composition root; until then there are no themes.
#pragma once

#include <memory>
#include <string>

#include "app/core/Port.h"
#include "app/resources/ResourcesManager.h"

namespace engine {
class Sprite;
}

namespace lexora {

class ThemeConfig;

class ThemeCatalog : public Port<ThemeCatalog> {
public:
    virtual ~ThemeCatalog() = default;
    virtual bool IsThemeID(int pID) const { return false; }
    // The theme's row; none for other ids.
    virtual const ThemeConfig* GetThemeConfigByID(int pThemeID) const { return nullptr; }
    // The sprite of the theme icon, held by the owner.
    virtual std::shared_ptr<engine::Sprite> GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel) {
        return nullptr;
    }
    // Owns the themes due by main-level progress (after a level skip).
    virtual void TryUnlockTheme(bool isJump) {}
};

}  // namespace lexora
