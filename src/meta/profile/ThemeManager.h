// The level themes: the theme table, the owned themes and how they grow by main-level progress, the
// applied theme, and the registry of themed views redrawn on every theme change.
//
// The applied row (CurrentUseTheme) may differ from the stored choice (CurrentUseThemeID) during a
// preview, and during start-up: until normalAndDailyThemeInited is set (by the daily calendar once its
// month themes are owned) switches are applied but not stored. A theme id without a row applies row 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/Singleton.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Object.h"
#include "app/helpers/ITheme.h"
#include "data/records/ThemeConfig.h"

namespace lexora {

class ThemeManager : public Singleton<ThemeManager> {
public:
    static constexpr const char* THEME_ICON_PATH = "UI/Theme/MapBg/";
    static constexpr const char* playerCurrentuseTheme = "currentUseTheme";
    static constexpr const char* kUnlockedEndlessTheme = "UnlockedEndlessTheme";
    // The default and fallback theme.
    static constexpr int kDefaultThemeId = ThemeCatalog::kDefaultThemeId;

    // Reads the theme rows, owns the themes due by main-level progress and applies the stored theme.
    void Init();
    bool IsThemeID(int pID) const { return configs.count(pID) != 0; }
    const ThemeConfig* GetThemeConfigByID(int pThemeID) const {
        auto it = configs.find(pThemeID);
        return it == configs.end() ? nullptr : &it->second;
    }
    bool IsThemeOwned(int pThemeID) const {
        return std::find(HasTheme.begin(), HasTheme.end(), pThemeID) != HasTheme.end();
    }
    int UnlockThemeCount() const { return static_cast<int>(HasTheme.size()); }
    // The themes a cloud archive at that main level would own: the common themes whose unlock level it
    // completed (its own level counts only at the end of the level table), and the daily themes its
    // daily record would give.
    int GetRemoteThemeCount(int remoteLevel) const;
    // Owns the theme once (an owned theme is left alone): makes it current when asked, then raises
    // E_UnlockTheme with the id.
    void UnlockTheme(int themeId, bool needChangeToThis);
    // Owns every common theme whose unlock level is completed and the endless theme once it has been
    // unlocked; with isJump the player then switches to the last theme that became new.
    void TryUnlockTheme(bool isJump);
    // When the table has an endless theme: owns it, stores "UnlockedEndlessTheme" and makes it the theme
    // in use.
    void SetEndlessTheme();
    // The common theme of the stretch that holds the level id, with the themes before and after it:
    // the last theme whose unlock level lies below the level (the last theme when none does, or when
    // the level lies at or below the first unlock level).
    const ThemeConfig* GetLatelyUnlockedCommonLevelTheme(int pCurrentLevelID, const ThemeConfig** pPrevious = nullptr,
                                                         const ThemeConfig** pNext = nullptr) const;
    // The progress of the level id through its stretch; all zero (and an error line) when the level
    // has no theme before or after it.
    ThemeProgress GetThemeProgress(int pCurrentLevelID) const;
    // The theme earned by completing the level id: the first row whose unlock level it is, or none.
    const ThemeConfig* GetThemeUnlock(int pLevelID) const;
    // Switches to the common theme of the player's current level, when there is one.
    void SetLatelyUnlockedCommonLevelTheme(bool switchByUser);
    // Makes the theme the player's theme (stored once start-up has rebuilt the owned set) and applies it.
    void SetCurrentUseTheme(int themeId, bool switchByUser);
    // Applies the theme to every registered view without storing it; raises E_ChangeTheme with the id.
    void UpdateTheme(int InThemeId);
    // The stored choice, default row 1's id.
    int CurrentUseThemeID() const;
    // The applied row; none before a theme is applied or when the table lacks row 1.
    const ThemeConfig* CurrentUseTheme() const {
        return mAppliedThemeId ? GetThemeConfigByID(*mAppliedThemeId) : nullptr;
    }

    // Gives the view the next key (the first is 1; keys are never reused) and adds it to the registry.
    void RegisterTheme(ITheme* InTheme);
    // Removes the view's key; nothing when it is not registered.
    void UnRegisterTheme(ITheme* InTheme);
    bool IsRegistered(const ITheme* InTheme) const;
    size_t RegisteredCount() const { return mThemeElements.size(); }

    // The sprite "UI/Theme/MapBg/" + name, held by the owner.
    std::shared_ptr<engine::Sprite> GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel);

    std::map<int, ThemeConfig> configs;
    // Owned theme ids in the order they became owned.
    std::vector<int> HasTheme;
    bool normalAndDailyThemeInited = false;
    bool initialized = false;

private:
    struct Element {
        ITheme* view = nullptr;
        // Scene views are engine objects: one that is gone is skipped and dropped.
        std::weak_ptr<engine::detail::ObjectState> state;
        bool isObject = false;
    };
    void UpdateThemeConfig(int InThemeId);

    std::vector<int> mCommonLevelThemesSortedByUnlockLevel;
    std::optional<int> mEndlessTheme;
    std::optional<int> mAppliedThemeId;
    std::map<uint32_t, Element> mThemeElements;
    static inline uint32_t themeKey = 0;
};

}  // namespace lexora
