#include "meta/profile/ProfileRegistration.h"

#include <memory>

#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantTable.h"
#include "engine/assets/ComponentRegistry.h"
#include "meta/profile/ThemeManager.h"
#include "meta/profile/ThemeText.h"
#include "meta/profile/UIDownloadApp.h"

namespace lexora {

namespace {

// The theme manager's answers to the game, asked of the manager of the moment.
class ThemeManagerCatalog : public ThemeCatalog {
public:
    bool IsThemeID(int pID) const override { return ThemeManager::Instance()->IsThemeID(pID); }
    const ThemeConfig* GetThemeConfigByID(int pThemeID) const override {
        return ThemeManager::Instance()->GetThemeConfigByID(pThemeID);
    }
    std::shared_ptr<engine::Sprite> GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel) override {
        return ThemeManager::Instance()->GetThemeIcon(pThemeIconName, manageLabel);
    }
    void TryUnlockTheme(bool isJump) override { ThemeManager::Instance()->TryUnlockTheme(isJump); }
    std::vector<int> OwnedThemes() const override { return ThemeManager::Instance()->HasTheme; }
    void UnlockTheme(int themeId, bool needChangeToThis) override { ThemeManager::Instance()->UnlockTheme(themeId, needChangeToThis); }
    int GetRemoteThemeCount(int remoteLevel) const override { return ThemeManager::Instance()->GetRemoteThemeCount(remoteLevel); }
    void SetNormalAndDailyThemeInited() override { ThemeManager::Instance()->normalAndDailyThemeInited = true; }
    ThemeProgress GetThemeProgress(int levelId) const override { return ThemeManager::Instance()->GetThemeProgress(levelId); }
    const ThemeConfig* GetThemeUnlock(int levelId) const override { return ThemeManager::Instance()->GetThemeUnlock(levelId); }
    const ThemeConfig* CurrentUseTheme() const override { return ThemeManager::Instance()->CurrentUseTheme(); }
    void SetCurrentUseTheme(int themeId, bool switchByUser) override { ThemeManager::Instance()->SetCurrentUseTheme(themeId, switchByUser); }
    void SetEndlessTheme() override { ThemeManager::Instance()->SetEndlessTheme(); }
    void SetLatelyUnlockedCommonLevelTheme(bool switchByUser) override {
        ThemeManager::Instance()->SetLatelyUnlockedCommonLevelTheme(switchByUser);
    }
    void RegisterTheme(ITheme* view) override { ThemeManager::Instance()->RegisterTheme(view); }
    // Read without creating the manager: a view that goes away during shut-down forgets nothing.
    void UnRegisterTheme(ITheme* view) override {
        if (ThemeManager* themes = ThemeManager::CurrentInstance()) themes->UnRegisterTheme(view);
    }
};

}  // namespace

void RegisterProfile() {
    ThemeCatalog::Install(std::make_shared<ThemeManagerCatalog>());
    ItemGrantTable::RegisterKind(ItemType::Theme, [](const ItemGrant& grant) {
        ThemeManager::Instance()->UnlockTheme(grant.id, true);
    });

    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<ThemeText>("ThemeText")
        .Field("describeId", &ThemeText::describeId)
        .Field("needFillText", &ThemeText::needFillText);
    registry.Register<UIDownloadApp>("UIDownloadApp").Method("OnButtonClicked", &UIDownloadApp::OnButtonClicked);
}

}  // namespace lexora
