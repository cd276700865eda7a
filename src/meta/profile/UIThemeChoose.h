// The theme pages: "UITheme", a grid of theme cards three to a row (owned themes to pick, locked common
// themes with their unlock level, a coming-soon card, and the bar towards the theme being unlocked), and
// "UIThemePreview", which applies a theme for a look without storing it and shows the game logo in it.
#pragma once

#include <string>
#include <vector>

#include "app/resources/ResourcesManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/ScrollMoveItem.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ThemeConfig;

class UIThemeChoose : public PageBase {
public:
    // The coming-soon card's id.
    static constexpr int kComingSoon = -1;
    static constexpr int kPerRow = 3;
    engine::Handle<ScrollMovePro> scrollMovePro;

    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;
    void OnClickClose() { Close(); }

    // The ids of a row (empty outside the grid); the rows are grouped at the first request of the page
    // object and kept while it lives.
    std::vector<int> GetIdsInRow(int row);
    const std::vector<int>& ThemeIDs() const { return mThemeIDs; }
    // The ids shown, in order: the owned daily themes, the owned endless themes, every common theme and
    // the coming-soon card.
    static std::vector<int> ShownThemeIDs();
    // The ids split into rows of three.
    static std::vector<std::vector<int>> GroupRows(const std::vector<int>& ids);

private:
    std::vector<int> mThemeIDs;
    std::vector<std::vector<int>> idsGroup;
    bool grouped_ = false;

    LEXORA_FIELDS(UIThemeChoose, scrollMovePro);
};

class UIThemeItem : public engine::Component {
public:
    // Set on the template.
    engine::Handle<engine::GameObject> unlockRoot, lockRoot, comingSoonRoot, selected;
    engine::Handle<engine::Image> themeIcon, loading;
    engine::Handle<engine::Text> nameUnlock, nameLock, unlockLevel;
    engine::Handle<AnimatedSlider> slider;

    // The owner of the card's icon (the page).
    AssetOwner ManageLabel;
    bool isFirstOpen = true;
    bool canRefresh = false;

    void Awake() override;
    void SetItem(int pConfigID);
    // Shows the bar only on the card of the theme being unlocked.
    void SetUnlockProgress(const ThemeConfig* toUnlockConfig);
    // The owned card's button: the theme becomes the player's, then the page closes.
    void OnClick();
    int ConfigId() const { return mConfigId; }

private:
    engine::Routine AnimateBar(int target, int total);
    const ThemeConfig* mConfig = nullptr;
    int mConfigId = 0;

    LEXORA_FIELDS(UIThemeItem, unlockRoot, lockRoot, comingSoonRoot, selected, themeIcon, loading, nameUnlock,
                  nameLock, unlockLevel, slider);
};

class UIThemeGroupItem : public ScrollMoveItem {
public:
    // Set on the template: the row's cards.
    std::vector<engine::Handle<UIThemeItem>> themeItemAssets;

    void ItemUpdate(int Id) override;

    LEXORA_FIELDS(UIThemeGroupItem, themeItemAssets);
};

struct UIThemePreviewParam {
    int themeID = 0;
    std::string tips;  // already in the player's language
};

class UIThemePreview : public PageBase {
public:
    static constexpr const char* kLogoTemplate = "UI/Common/Logo";
    engine::Handle<engine::GameObject> logoRoot;
    engine::Handle<engine::Text> tipsText;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    // Re-applies the stored theme and closes.
    void OnClickDoneButton();

private:
    UIThemePreviewParam mParam;
    bool mApplied = false;

    LEXORA_FIELDS(UIThemePreview, logoRoot, tipsText);
};

// The pages' components for templates, and the driver's "theme" command.
void RegisterThemePages();
// The driver's "theme state" line: the stored and applied themes, the owned ones, and the open theme page.
std::string ThemeStateText();

}  // namespace lexora
