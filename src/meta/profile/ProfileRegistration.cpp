#include "meta/profile/ProfileRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/profile/HeadFramePurchase.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ProfileAccount.h"
#include "meta/profile/ProfileService.h"
#include "meta/profile/ThemeManager.h"
#include "meta/profile/ThemeText.h"
#include "meta/profile/ThemedViews.h"
#include "meta/profile/UIThemeChoose.h"
#include "meta/profile/UIDownloadApp.h"
#include "meta/profile/UIHeadFrameShop.h"
#include "meta/profile/UIProfile.h"
#include "ui/framework/pages/OpenPage.h"
#include "app/core/ClassState.h"
#include "meta/profile/UINewSet.h"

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

const char* const kUsage = "usage: profile state | profile type TEXT | profile ok | profile pane 0|1 | profile buy FRAME";

std::string ProfileCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    const std::string& verb = args[0];
    if (verb == "state") {
        std::cout << ProfileStateText() << std::endl;
        return "";
    }
    if (verb == "buy" && args.size() == 2) {
        UIHeadFrameShop* shop = OpenPageOf<UIHeadFrameShop>();
        if (!shop) return "profile buy: the frame shop is not open";
        for (UIHeadFrameShopCell* cell : shop->SaleCells()) {
            if (cell->frameId != args[1]) continue;
            if (!cell->theme || !cell->theme->interactable()) return "profile buy: the buy button is disabled";
            cell->theme->Press();
            return "";
        }
        return "profile buy: frame " + args[1] + " is not on sale";
    }
    UIProfile* page = OpenPageOf<UIProfile>();
    if (!page) return "profile: the profile page is not open";
    if (verb == "type" && args.size() == 2) {
        if (UINameInput* input = page->NameInput()) input->Type(args[1]);
        return "";
    }
    if (verb == "ok") {
        page->OnOKClicked();
        return "";
    }
    if (verb == "pane" && args.size() == 2) {
        page->OnSelectPage(args[1] == "1" ? 1 : 0);
        return "";
    }
    return kUsage;
}

}  // namespace

std::string ProfileStateText() {
    nlohmann::ordered_json state;
    HeadIconManager* icons = HeadIconManager::Instance();
    HeadFrameManager* frames = HeadFrameManager::Instance();
    state["name"] = ProfileAccount::LocalName();
    state["wornIcon"] = ProfileAccount::EquipedHeadIconId();
    state["wornFrame"] = DataManager::Instance()->GetString(HeadFrameManager::kWornKey, "");
    state["frameCoins"] = DataManager::Player ? DataManager::Player->GetFrameGold() : 0;
    nlohmann::ordered_json iconStates = nlohmann::ordered_json::object();
    for (const HeadIconInfo& icon : icons->AllHeadIconInfos()) {
        // The avatars the player has or collects: the worn default, every other one past locked or with chips.
        if (icon.isDefault ? icon.state != HeadIconState::Equiped : icon.state == HeadIconState::Locked && icon.storedChips == 0) continue;
        iconStates[std::to_string(icon.PortraitID)] = {{"state", static_cast<int>(icon.state)}, {"chips", icon.currentChipCount()}};
    }
    state["icons"] = iconStates;
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    for (const TaskInfoCell& t : frames->Tasks()) {
        tasks.push_back({{"frame", t.taskFrameId}, {"type", static_cast<int>(t.taskType)}, {"state", static_cast<int>(t.taskState)},
                         {"complete", t.completeXnum}, {"target", t.targetXNum}});
    }
    state["frames"] = tasks;
    UIProfile* page = OpenPageOf<UIProfile>();
    state["profileOpen"] = page != nullptr;
    if (page) {
        state["pane"] = page->CurSelected();
        state["input"] = page->NameInput() ? page->NameInput()->text() : "";
        state["avatarOrder"] = page->AvatarOrder();
        state["frameOrder"] = page->FrameOrder();
    }
    UIHeadFrameShop* shop = OpenPageOf<UIHeadFrameShop>();
    state["shopOpen"] = shop != nullptr;
    if (shop) {
        state["onSale"] = shop->OnSale();
        state["owned"] = shop->Owned();
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (UIHeadFrameShopCell* cell : shop->SaleCells()) {
            cells.push_back({{"frame", cell->frameId}, {"cost", cell->mCost}, {"chips", cell->mBuyCount},
                             {"enabled", cell->theme && cell->theme->interactable()}});
        }
        state["sale"] = cells;
    }
    return state.dump();
}

void InitNickNameManager() { NickNameManager::Instance()->Init(); }
void InitHeadIconManager() { HeadIconManager::Instance()->Init(); }
void InitHeadFrameManager() {
    HeadFrameManager::Instance()->Init();
    HeadFramePurchase::GrantPending();
}

void UnregisterProfile() {
    UINewSet::CMPBANNERATLOCATION = false;
    ThemeManager::ResetThemeKeys();
}

void RegisterProfile() {
    WatchState("UINewSet::CMPBANNERATLOCATION", UINewSet::CMPBANNERATLOCATION, false);
    WatchState("ThemeManager::themeKey", ThemeManager::ThemeKey(), 0u);
    ThemeCatalog::Install(std::make_shared<ThemeManagerCatalog>());
    ProfileApi::Install(std::make_shared<ProfileService>());
    ItemGrantTable::RegisterKind(ItemType::Theme, [](const ItemGrant& grant) {
        ThemeManager::Instance()->UnlockTheme(grant.id, true);
    });
    // An avatar item gives the avatar it stands for: most avatar items carry the avatar's own id, a
    // pack's items name theirs in their row (a sold pack is granted whole by the shop's verified grant,
    // before its reveal page shows it).
    ItemGrantTable::RegisterKind(ItemType::HeadIcon, [](const ItemGrant& grant) {
        const int avatar = HeadIconManager::GetPortraitIDByItemID(grant.id);
        HeadIconManager::Instance()->UnlockAvatar({avatar > 0 ? avatar : grant.id}, PortraitEnterType::normal);
    });
    ItemGrantTable::RegisterKind(ItemType::HeadIconChip, [](const ItemGrant& grant) {
        HeadIconManager* icons = HeadIconManager::Instance();
        icons->GainHeadIconChip(icons->GetHeadIconIDByChipID(grant.id), grant.count);
    });
    ItemGrantTable::RegisterKind(ItemType::HeadFrame, [](const ItemGrant& grant) {
        HeadFrameManager::Instance()->GrantWholeFrame(std::to_string(grant.id));
    });
    ItemGrantTable::RegisterKind(ItemType::HeadFrameChip, [](const ItemGrant& grant) {
        HeadFrameManager* frames = HeadFrameManager::Instance();
        frames->ChipTask(std::to_string(frames->GetFrameIDByChipID(grant.id)), grant.count);
    });
    ItemGrantTable::RegisterKind(ItemType::Festival_NickName_Effect, [](const ItemGrant& grant) {
        NickNameManager::Instance()->GainNickNameEffect(grant.id);
    });
    ItemGrantTable::SetFrameOfChip([](int chip) { return HeadFrameManager::Instance()->GetFrameIDByChipID(chip); });
    ItemGrantTable::SetHeadIconOfChip([](int chip) { return HeadIconManager::Instance()->GetHeadIconIDByChipID(chip); });

    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<ThemeText>("ThemeText");
    RegisterThemedViews();
    RegisterThemePages();
    registry.Register<UIDownloadApp>("UIDownloadApp").Method("OnButtonClicked", &UIDownloadApp::OnButtonClicked);
    registry.Register<UIProfile>("UIProfile").Base<PageBase>();
    registry.Register<UIHeadIconAndFrame>("UIHeadIconAndFrame");
    registry.Register<UIHead>("UIHead");
    registry.Register<UINickName>("UINickName");
    registry.Register<UIHeadFrameShop>("UIHeadFrameShop")
        .Base<PageBase>();
    registry.Register<UIHeadFrameShopCell>("UIHeadFrameShopCell");
    engine::ScriptDriver::AddCommand("profile", ProfileCommand);
    RegisterSettings();
}

}  // namespace lexora
