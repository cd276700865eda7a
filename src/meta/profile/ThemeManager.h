// The level themes: the theme table, the owned themes and how they grow (main-level progress, the daily
// calendar's months, the endless theme, theme rewards), the applied theme, the registry of themed views
// redrawn on every theme change and the five shared gradient materials recoloured in place.
//
// The applied row (CurrentUseTheme) may differ from the stored choice (CurrentUseThemeID) during a
// preview, and during start-up: until normalAndDailyThemeInited is set (by the daily calendar once its
// month themes are owned) switches are applied but neither stored nor reported. A theme id without a row
// applies row 1.
//
// The owned ids are stored ("OwnedThemes", "&" between ids) and joined with the themes rebuilt at every
// start, so that a theme granted as a reward (an item, a pass, a compensation) is kept.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "app/helpers/ITheme.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/resources/ResourcesManager.h"
#include "data/records/ThemeConfig.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Graphic;
class Material;
}  // namespace engine

namespace lexora {

// What a themed image draws (ThemeImg); the material-bound kinds take one of the shared materials.
enum class ThemeImgType {
    Gradient = 0,
    Button = 1,
    CloseBtnColor = 2,
    ExtraArrowColor = 3,
    TopSelectWordsBG = 4,
    TopAnswer = 5,
    ConstColorButton = 6,
    ConstTopAnswer = 7,
    ButtomOverlayWhite = 8,
};

// A theme row's colours, read once when the table is loaded: per column the colour (white where the text
// is no colour) and whether the text read.
struct ThemeColors {
    std::array<engine::Color32, kThemeConfigColumns> color{};
    std::array<bool, kThemeConfigColumns> valid{};
    engine::Color32 Of(ThemeConfigEnum column) const { return color[static_cast<int>(column)]; }
    bool Valid(ThemeConfigEnum column) const { return valid[static_cast<int>(column)]; }
};

class ThemeManager : public Singleton<ThemeManager> {
public:
    // The key counter of the themed materials, and its reset (the one reset starts it again).
    static const uint32_t& ThemeKey() { return themeKey; }
    static void ResetThemeKeys() { themeKey = 0; }

    static constexpr const char* THEME_ICON_PATH = "UI/Theme/MapBg/";
    static constexpr const char* THEME_BG_PATH = "UI/Theme/Bg/";
    static constexpr const char* THEME_BG_EFFECT_PATH = "UI/Theme/BgEffect/";
    static constexpr const char* playerCurrentuseTheme = "currentUseTheme";
    static constexpr const char* kUnlockedEndlessTheme = "UnlockedEndlessTheme";
    static constexpr const char* kOwnedThemes = "OwnedThemes";
    static constexpr const char* kGradientShader = "Custom/UI/OverlayAndGradation";
    // The default and fallback theme.
    static constexpr int kDefaultThemeId = ThemeCatalog::kDefaultThemeId;

    // Reads the theme rows, makes the materials, owns the themes due by main-level progress and the
    // stored ones, and applies the stored theme (without a redraw).
    void Init();
    bool IsThemeID(int pID) const { return configs.count(pID) != 0; }
    bool IsDailyThemeID(int pID) const {
        const ThemeConfig* row = GetThemeConfigByID(pID);
        return row && row->ThemeType == 1;
    }
    const ThemeConfig* GetThemeConfigByID(int pThemeID) const {
        auto it = configs.find(pThemeID);
        return it == configs.end() ? nullptr : &it->second;
    }
    // The colours of a row, read at load; none for an id without a row.
    const ThemeColors* ColorsOf(int pThemeID) const {
        auto it = mColors.find(pThemeID);
        return it == mColors.end() ? nullptr : &it->second;
    }
    bool IsThemeOwned(int pThemeID) const {
        return std::find(HasTheme.begin(), HasTheme.end(), pThemeID) != HasTheme.end();
    }
    int UnlockThemeCount() const { return static_cast<int>(HasTheme.size()); }
    // Every common theme, owned or not, and the owned ones of each kind; ascending ids.
    std::vector<int> GetNormalLevelThemeIDs() const;
    std::vector<int> GetOwnedNormalLevelThemeIDs() const { return OwnedOfType(0); }
    std::vector<int> GetOwnedDailyThemeIDs() const { return OwnedOfType(1); }
    std::vector<int> GetOwnedEndlessThemeIDs() const { return OwnedOfType(2); }
    // The names of the owned daily themes in id order, each followed by "_".
    std::string GetOwnedDailyThemeNames() const;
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
    // After the cloud archive replaced the local one: the most recently owned theme becomes current, or
    // theme 1 is owned (and current) when nothing is.
    void ResetTheme();
    // The cloud's owned themes (those of the table) join the owned set, without a switch.
    void ApplyRemoteOwnedThemes(const std::vector<int>& themeIds);
    // The common theme of the stretch that holds the level id, with the themes before and after it:
    // the last theme whose unlock level lies below the level (the last theme when none does, or when
    // the level lies at or below the first unlock level).
    const ThemeConfig* GetLatelyUnlockedCommonLevelTheme(int pCurrentLevelID, const ThemeConfig** pPrevious = nullptr,
                                                         const ThemeConfig** pNext = nullptr) const;
    // The progress of the level id through its stretch; all zero (and an error line) when the level
    // has no theme before or after it.
    ThemeProgress GetThemeProgress(int pCurrentLevelID) const;
    // The level lies beyond the last common theme's unlock level: no theme is ahead of it.
    bool IsPastLastCommonTheme(int pCurrentLevelID) const;
    // The theme earned by completing the level id: the first row whose unlock level it is, or none.
    const ThemeConfig* GetThemeUnlock(int pLevelID) const;
    // The first common theme whose unlock level is at or above the player's current level id, or none.
    const ThemeConfig* GetCurrentUnlockingTheme() const;
    // The icon of the theme after the one of the completed levels (of that one when none follows).
    std::shared_ptr<engine::Sprite> GetNextThemeIcon(const AssetOwner& manageLabel);
    // Switches to the common theme of the player's current level, when there is one.
    void SetLatelyUnlockedCommonLevelTheme(bool switchByUser);
    // Makes the theme the player's theme (stored and reported once start-up has rebuilt the owned set,
    // even when it is the theme in use) and applies it.
    void SetCurrentUseTheme(int themeId, bool switchByUser);
    // Applies the theme to every registered view and the materials without storing it; raises
    // E_ChangeTheme with the id.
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
    // Puts the shared material of a material-bound kind on the graphic; other kinds: nothing.
    void RegisterButton(engine::Graphic* InGraphic, ThemeImgType InType);
    // The shared material of a material-bound kind; none for other kinds.
    std::shared_ptr<engine::Material> MaterialOf(ThemeImgType InType) const;

    // The sprite of the theme icon (packaged under "Art/UI/Theme/MapBg/"), held by the owner; none for a
    // name that is not plain.
    std::shared_ptr<engine::Sprite> GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel);
    // New instances of the theme's background and background effect templates, without a parent; none
    // when the theme or the template is missing.
    engine::GameObject* GetThemeBG(int themeId);
    engine::GameObject* GetThemeBGEffect(int themeId);

    // A name usable inside a resource path: letters, digits and '_' only.
    static bool IsPlainName(const std::string& name);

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
    void UpdateMaterials();
    std::vector<int> OwnedOfType(int type) const;
    void LoadStoredOwnedThemes(const std::string& stored);
    void SaveOwnedThemes() const;
    void ReportSwitch(int oldId, int newId, bool switchByUser) const;
    engine::GameObject* InstantiateArt(const char* folder, int themeId);

    std::map<int, ThemeColors> mColors;
    std::vector<int> mCommonLevelThemesSortedByUnlockLevel;
    std::optional<int> mEndlessTheme;
    std::optional<int> mAppliedThemeId;
    std::map<uint32_t, Element> mThemeElements;
    // The keys walked by a broadcast, kept between broadcasts so that none allocates once warm.
    std::vector<uint32_t> mBroadcastKeys;
    int mBroadcastDepth = 0;
    std::shared_ptr<engine::Material> mButtonMaterial, mTopSelectWordsMateria, mTopAnswerMaterial, mConstButtonMaterial,
        mConstTopAnswerMaterial;
    static inline uint32_t themeKey = 0;
};

}  // namespace lexora
