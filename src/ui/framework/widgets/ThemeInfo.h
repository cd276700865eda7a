// A level theme shown as a reward: the theme's id, the name of its map icon sprite (under
// "UI/Theme/MapBg/", loaded by the view that shows it) and its name in the player's language.
#pragma once

#include <string>

#include "app/helpers/LocalLanguage.h"
#include "data/records/ThemeConfig.h"

namespace lexora {

class ThemeInfo {
public:
    ThemeInfo() = default;
    explicit ThemeInfo(const ThemeConfig& config)
        : themeID(config.Id), themeIcon(config.MapIcon), themeName(LocalLanguage::Instance()->Item(config.ThemeName)) {}

    int themeID = 0;
    std::string themeIcon;
    std::string themeName;
};

}  // namespace lexora
