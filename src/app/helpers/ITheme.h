// A view that follows the level theme: registered with the theme manager, which hands it the applied
// theme row on every theme change.
#pragma once

#include <cstdint>

namespace lexora {

class ThemeConfig;

class ITheme {
public:
    virtual ~ITheme() = default;
    // The registry key, given by ThemeCatalog::RegisterTheme.
    virtual uint32_t Key() const = 0;
    virtual void SetKey(uint32_t key) = 0;
    // Redraws for the applied theme row (none when the theme table has no row to apply).
    virtual void UpdateTheme(const ThemeConfig* InTheme) = 0;
};

}  // namespace lexora
