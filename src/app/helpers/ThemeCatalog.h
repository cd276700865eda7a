// The level themes as the game asks about them: the item grant (a theme id is an item), the reward pages'
// theme gifts and icons, the player record's level skip, the board's themed views, the level-complete
// view's theme progress, the cloud copy's owned themes and the report rows. The theme manager installs
// its answers from the profile's Register function; until then there are no themes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/Port.h"
#include "app/resources/ResourcesManager.h"

namespace engine {
class Sprite;
}

namespace lexora {

class ITheme;
class ThemeConfig;

// How far the player has come through the stretch of main levels towards the next common theme.
struct ThemeProgress {
    int currentProgress = 0;
    int maxProgress = 0;
    bool collected = false;  // the next theme is owned already
    bool allMainLevelThemeUnlocked = false;
};

class ThemeCatalog : public Port<ThemeCatalog> {
public:
    // The default and fallback theme.
    static constexpr int kDefaultThemeId = 1;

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

    // --- Owned themes ---
    // The themes owned, in the order they were owned; owns one (and applies it when asked); how many the
    // cloud's main level would own.
    virtual std::vector<int> OwnedThemes() const { return {}; }
    virtual void UnlockTheme(int themeId, bool needChangeToThis) {}
    virtual int GetRemoteThemeCount(int remoteLevel) const { return 0; }
    // After the cloud archive replaced the local one: its owned themes join the owned set, then the most
    // recently owned theme becomes current (theme 1 when none is owned).
    virtual void ApplyRemoteOwnedThemes(const std::vector<int>& themeIds) {}
    virtual void ResetTheme() {}
    // The owned set is complete for this run (the daily months' themes added): theme switches are stored
    // from now on.
    virtual void SetNormalAndDailyThemeInited() {}
    // The progress towards the next common theme at the level, and the theme that level owns (none).
    virtual ThemeProgress GetThemeProgress(int levelId) const { return {}; }
    // No common theme lies ahead of the level (it is past the last theme's unlock level): bars draw full.
    virtual bool IsPastLastCommonTheme(int levelId) const { return false; }
    virtual const ThemeConfig* GetThemeUnlock(int levelId) const { return nullptr; }

    // --- The applied theme ---
    // The row applied now (none without themes); switches to a theme (stored unless during start-up), to
    // the endless theme, and to the common theme the latest main levels own.
    virtual const ThemeConfig* CurrentUseTheme() const { return nullptr; }
    virtual void SetCurrentUseTheme(int themeId, bool switchByUser) {}
    virtual void SetEndlessTheme() {}
    virtual void SetLatelyUnlockedCommonLevelTheme(bool switchByUser) {}
    // Views redrawn on every theme change: registered (given their key) and forgotten.
    virtual void RegisterTheme(ITheme* view) {}
    virtual void UnRegisterTheme(ITheme* view) {}
};

}  // namespace lexora
