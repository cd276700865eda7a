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

// The theme manager's answers to the core, asked of the manager of the moment.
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
