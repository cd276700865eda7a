/*
 * Connects the profile feature to the rest of the game. RegisterProfile installs the theme and
 * profile interfaces, tells the item table how to grant each profile item kind, and registers the
 * page components and the driver command. The Init functions are separate start-up steps that
 * prepare the managers. The grant handlers and the catalogue look their manager up at the time of
 * the call, so registering them does not tie them to one manager object.
 */
#include "meta/profile/ProfileRegistration.h"

#include <memory>

#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantTable.h"
#include "engine/assets/ComponentRegistry.h"
#include "meta/profile/HeadFramePurchase.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ProfileDriverCommands.h"
#include "meta/profile/ProfileService.h"
#include "meta/profile/ThemeManager.h"
#include "meta/profile/ThemeText.h"
#include "meta/profile/ThemedViews.h"
#include "meta/profile/UIThemeChoose.h"
#include "meta/profile/UIDownloadApp.h"
#include "meta/profile/UIHeadFrameShop.h"
#include "meta/profile/UIProfile.h"
#include "app/core/ClassState.h"
#include "meta/profile/UINewSet.h"

namespace lexora {

namespace {

// The theme manager's answers to the game, asked of the manager of the moment.
class ThemeManagerCatalog : public ThemeCatalog {
public:
    bool IsThemeID(int pID) const override { return ThemeManager::Instance()->IsThemeID(pID); }
    // The catalogue holds no data of its own. The config pointer comes straight from the manager
    // and is not owned by the caller.
    const ThemeConfig* GetThemeConfigByID(int pThemeID) const override {
        return ThemeManager::Instance()->GetThemeConfigByID(pThemeID);
    }
    std::shared_ptr<engine::Sprite> GetThemeIcon(const std::string& pThemeIconName, const AssetOwner& manageLabel) override {
        return ThemeManager::Instance()->GetThemeIcon(pThemeIconName, manageLabel);
    }
    void TryUnlockTheme(bool isJump) override { ThemeManager::Instance()->TryUnlockTheme(isJump); }
    // Returned by value, so a caller can keep or change the list without touching the manager's.
    std::vector<int> OwnedThemes() const override { return ThemeManager::Instance()->HasTheme; }
    void UnlockTheme(int themeId, bool needChangeToThis) override { ThemeManager::Instance()->UnlockTheme(themeId, needChangeToThis); }
    int GetRemoteThemeCount(int remoteLevel) const override { return ThemeManager::Instance()->GetRemoteThemeCount(remoteLevel); }
    void ApplyRemoteOwnedThemes(const std::vector<int>& themeIds) override { ThemeManager::Instance()->ApplyRemoteOwnedThemes(themeIds); }
    void ResetTheme() override { ThemeManager::Instance()->ResetTheme(); }
    bool IsPastLastCommonTheme(int levelId) const override { return ThemeManager::Instance()->IsPastLastCommonTheme(levelId); }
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

void InitNickNameManager() { NickNameManager::Instance()->Init(); }
void InitHeadIconManager() { HeadIconManager::Instance()->Init(); }
void InitHeadFrameManager() {
    HeadFrameManager::Instance()->Init();
    // Comes after Init, so pending frame purchases are granted to a manager that has already been
    // initialised.
    HeadFramePurchase::GrantPending();
}

// Covers the state held in static members, which would otherwise outlive a reset and carry over
// into the next run in the same process.
void UnregisterProfile() {
    UINewSet::CMPBANNERATLOCATION = false;
    ThemeManager::ResetThemeKeys();
}

void RegisterProfile() {
    // The flag is watched against false, the same value that UnregisterProfile sets it back to.
    WatchState("UINewSet::CMPBANNERATLOCATION", UINewSet::CMPBANNERATLOCATION, false);
    WatchState("ThemeManager::themeKey", ThemeManager::ThemeKey(), 0u);
    // From here on callers of ThemeCatalog and ProfileApi reach the real managers. Both objects
    // only forward, so they can be installed before the managers' Init functions have run.
    ThemeCatalog::Install(std::make_shared<ThemeManagerCatalog>());
    ProfileApi::Install(std::make_shared<ProfileService>());
    ItemGrantTable::RegisterKind(ItemType::Theme, [](const ItemGrant& grant) {
        // The true is needChangeToThis: a theme received as an item is also asked to become the
        // one in use.
        ThemeManager::Instance()->UnlockTheme(grant.id, true);
    });
    // An avatar item gives the avatar it stands for: most avatar items carry the avatar's own id, a
    // pack's items name theirs in their row (a sold pack is granted whole by the shop's verified grant,
    // before its reveal page shows it).
    ItemGrantTable::RegisterKind(ItemType::HeadIcon, [](const ItemGrant& grant) {
        // A result of 0 or less means that the item's row names no avatar, and the item id itself
        // is used. Item 40 with a lookup of 7 unlocks avatar 7; with a lookup of 0 it unlocks
        // avatar 40.
        const int avatar = HeadIconManager::GetPortraitIDByItemID(grant.id);
        HeadIconManager::Instance()->UnlockAvatar({avatar > 0 ? avatar : grant.id}, PortraitEnterType::normal);
    });
    ItemGrantTable::RegisterKind(ItemType::HeadIconChip, [](const ItemGrant& grant) {
        HeadIconManager* icons = HeadIconManager::Instance();
        // The item names the chip, while progress is kept per avatar, so the chip id is first
        // turned into its avatar's id. The count is the number of chips gained.
        icons->GainHeadIconChip(icons->GetHeadIconIDByChipID(grant.id), grant.count);
    });
    ItemGrantTable::RegisterKind(ItemType::HeadFrame, [](const ItemGrant& grant) {
        // Items carry numeric ids but the frame manager works with text ids, so item 12 grants
        // frame "12". This gives the frame whole, without going through its chip task.
        HeadFrameManager::Instance()->GrantWholeFrame(std::to_string(grant.id));
    });
    ItemGrantTable::RegisterKind(ItemType::HeadFrameChip, [](const ItemGrant& grant) {
        HeadFrameManager* frames = HeadFrameManager::Instance();
        // Two conversions in a row: chip id to frame id, then frame id to the text the manager
        // expects. The count goes to that frame's chip task.
        frames->ChipTask(std::to_string(frames->GetFrameIDByChipID(grant.id)), grant.count);
    });
    ItemGrantTable::RegisterKind(ItemType::Festival_NickName_Effect, [](const ItemGrant& grant) {
        NickNameManager::Instance()->GainNickNameEffect(grant.id);
    });
    // These two let the item table go from a chip to the frame or avatar it belongs to, using the
    // same lookups as the chip grants above, so both agree on the owner.
    ItemGrantTable::SetFrameOfChip([](int chip) { return HeadFrameManager::Instance()->GetFrameIDByChipID(chip); });
    ItemGrantTable::SetHeadIconOfChip([](int chip) { return HeadIconManager::Instance()->GetHeadIconIDByChipID(chip); });

    // The registry knows components by these text names, so a renamed class must keep its text
    // wherever the name is still used.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<ThemeText>("ThemeText");
    RegisterThemedViews();
    RegisterThemePages();
    // The handler is registered by name as well, which lets it be bound by text rather than by a
    // direct call.
    registry.Register<UIDownloadApp>("UIDownloadApp").Method("OnButtonClicked", &UIDownloadApp::OnButtonClicked);
    // Naming PageBase as the base links the page to what is registered for that type; the frame
    // shop page below does the same.
    registry.Register<UIProfile>("UIProfile").Base<PageBase>();
    registry.Register<UIHeadIconAndFrame>("UIHeadIconAndFrame");
    registry.Register<UIHead>("UIHead");
    registry.Register<UINickName>("UINickName");
    registry.Register<UIHeadFrameShop>("UIHeadFrameShop")
        .Base<PageBase>();
    registry.Register<UIHeadFrameShopCell>("UIHeadFrameShopCell");
    AddProfileDriverCommands();
    RegisterSettings();
}

}  // namespace lexora
