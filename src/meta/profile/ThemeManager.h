// The level themes.
#pragma once

#include <map>
#include <set>

#include "app/core/Singleton.h"
#include "app/resources/ResourcesManager.h"
#include "meta/profile/ThemeConfig.h"

namespace lexora {

class ThemeManager : public Singleton<ThemeManager> {
public:
    void Init() { initialized = true; }
    bool IsThemeID(int pID) const { return configs.count(pID) != 0; }
    const ThemeConfig* GetThemeConfigByID(int pThemeID) const {
        auto it = configs.find(pThemeID);
        return it == configs.end() ? nullptr : &it->second;
    }
    // Owns the theme once; makes it current when asked; raises E_UnlockTheme with the id.
    void UnlockTheme(int themeId, bool needChangeToThis);
    void TryUnlockTheme(bool isJump) {}
    // The sprite "UI/Theme/MapBg/" + name, held by the owner.
    std::shared_ptr<engine::Sprite> GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel);
    std::map<int, ThemeConfig> configs;
    std::set<int> owned;
    int currentTheme = 0;
    bool initialized = false;
};

}  // namespace lexora
