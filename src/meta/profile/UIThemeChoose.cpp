/*
 * Lets the player browse, pick and preview themes. On opening, the page collects the theme ids and
 * gives the scroller a row count; each row then asks the page for its ids and fills its cards,
 * which draw themselves as owned, locked or coming soon from what ThemeManager says. Picking an
 * owned card makes its theme the current one and closes the page. The preview only applies a theme
 * to the screen and puts the stored one back when it ends. A driver command prints the theme state
 * and opens the preview.
 */
#include "meta/profile/UIThemeChoose.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "ads/AdvertsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "meta/profile/ThemeManager.h"
#include "ui/framework/pages/OpenPage.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

constexpr int kLockedText = 70017;
constexpr float kBarDelay = 0.3f;

ThemeManager* Themes() { return ThemeManager::Instance(); }

}  // namespace

// --- The theme page -------------------------------------------------------------------------------------

std::vector<int> UIThemeChoose::ShownThemeIDs() {
    // The order here is the order on the page: daily, endless, then normal level themes. The
    // closing kComingSoon entry means the list is never empty.
    ThemeManager* themes = Themes();
    std::vector<int> ids = themes->GetOwnedDailyThemeIDs();
    for (int id : themes->GetOwnedEndlessThemeIDs()) ids.push_back(id);
    for (int id : themes->GetNormalLevelThemeIDs()) ids.push_back(id);
    ids.push_back(kComingSoon);
    return ids;
}

std::vector<std::vector<int>> UIThemeChoose::GroupRows(const std::vector<int>& ids) {
    // The division rounds up so that a part-filled last row gets its place. If kPerRow were 3, 7
    // ids would make (7 + 2) / 3 = 3 rows of 3, 3 and 1.
    std::vector<std::vector<int>> rows((ids.size() + kPerRow - 1) / kPerRow);
    for (size_t i = 0; i < ids.size(); ++i) rows[i / kPerRow].push_back(ids[i]);
    return rows;
}

std::vector<int> UIThemeChoose::GetIdsInRow(int row) {
    // Grouping happens when the first row is asked for and is kept until the next opening. A row
    // number out of range gives an empty list, which hides all cards of that row.
    if (!grouped_) {
        idsGroup = GroupRows(mThemeIDs);
        grouped_ = true;
    }
    if (row < 0 || row >= static_cast<int>(idsGroup.size())) return {};
    return idsGroup[row];
}

void UIThemeChoose::OnBeginOpen(bool pIsBack) {
    // Made afresh at every opening, so that themes owned since the last one show.
    mThemeIDs = ShownThemeIDs();
    // Must be cleared before Init, or the rows would be served from the groups of the previous
    // opening.
    grouped_ = false;
    ScrollMovePro* scroller = scrollMovePro.Get();
    if (!scroller) return;
    const bool notch = CommonMethod::DeviceLikeIphonex();
    if (AdvertsApi::Current().CanShowBanner()) {
        scroller->P_StartSpace = notch ? 250 : 140;
        scroller->P_EndSpace = notch ? 252 : 150;
    } else if (notch) {
        scroller->P_StartSpace = 250;
    }
    // The same rounding as in GroupRows, so the scroller's row count equals the number of groups.
    const int rows = static_cast<int>((mThemeIDs.size() + kPerRow - 1) / kPerRow);
    scroller->Init(rows, {}, 0, {}, std::any(this));
}

// The banner is switched on once the page is open and off as soon as closing begins; the two calls
// belong together.
void UIThemeChoose::OnOpened(bool pIsBack) { AdvertsApi::Current().SetBannerActive(true, "UIThemeChoose.OnOpened"); }

void UIThemeChoose::OnBeginClose() { AdvertsApi::Current().SetBannerActive(false, "UIThemeChoose.OnBeginClose"); }

void UIThemeChoose::OnClosed() { PageBase::OnClosed(); }

// --- A row ----------------------------------------------------------------------------------------------

void UIThemeGroupItem::ItemUpdate(int Id) {
    // The cast matches only the exact type stored, which is the UIThemeChoose* given to Init. With
    // any other content it yields null instead of throwing, and the row is left as it is.
    auto* const* page = std::any_cast<UIThemeChoose*>(&context);
    if (!page || !*page) return;
    const std::vector<int> ids = (*page)->GetIdsInRow(Id);
    const ThemeConfig* unlocking = Themes()->GetCurrentUnlockingTheme();
    for (size_t i = 0; i < themeItemAssets.size(); ++i) {
        UIThemeItem* card = themeItemAssets[i].Get();
        if (!card) continue;
        // Cards beyond the row's ids are switched off, so a last row with one id shows only its
        // first card.
        const bool shown = i < ids.size();
        card->gameObject()->SetActive(shown);
        if (!shown) continue;
        // The order matters: SetItem uses ManageLabel to load the icon, and SetUnlockProgress
        // compares against the config that SetItem stores.
        card->ManageLabel = AssetOwner(static_cast<engine::Component*>(*page));
        card->SetItem(ids[i]);
        card->SetUnlockProgress(unlocking);
    }
}

// --- A card ---------------------------------------------------------------------------------------------

// The owned card's button picks the theme (bound here, so that every copy of the row template has its own).
void UIThemeItem::Awake() {
    engine::GameObject* root = unlockRoot.Get();
    if (auto* button = root ? root->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(this, [this] { OnClick(); });
}

void UIThemeItem::SetItem(int pConfigID) {
    mConfigId = pConfigID;
    mConfig = Themes()->GetThemeConfigByID(pConfigID);
    canRefresh = false;
    // An id without a config shows the coming-soon part. The null mConfig then also keeps OnClick
    // and the progress bar from acting on this card.
    if (!mConfig) {
        SetShown(unlockRoot.Get(), false);
        SetShown(lockRoot.Get(), false);
        SetShown(comingSoonRoot.Get(), true);
        return;
    }
    const std::string name = LocalLanguage::Instance()->Item(mConfig->ThemeName);
    SetShown(comingSoonRoot.Get(), false);
    if (Themes()->IsThemeOwned(pConfigID)) {
        canRefresh = true;
        SetShown(unlockRoot.Get(), true);
        SetShown(lockRoot.Get(), false);
        auto sprite = Themes()->GetThemeIcon(mConfig->MapIcon, ManageLabel);
        if (engine::Image* icon = themeIcon.Get()) {
            // Icon and waiting image exclude each other: without a sprite the icon is hidden and
            // the waiting image takes its place.
            icon->gameObject()->SetActive(sprite != nullptr);
            if (sprite) icon->SetSprite(sprite);
        }
        if (engine::Image* wait = loading.Get()) wait->gameObject()->SetActive(sprite == nullptr);
        if (engine::Text* label = nameUnlock.Get()) label->SetText(name);
        SetShown(selected.Get(), Themes()->CurrentUseThemeID() == pConfigID);
        return;
    }
    SetShown(unlockRoot.Get(), false);
    SetShown(lockRoot.Get(), true);
    if (engine::Text* label = nameLock.Get()) label->SetText(name);
    // The config holds a level id; the text shows the level number worked out from it.
    if (engine::Text* label = unlockLevel.Get()) {
        // The language lookup has already turned the table's backslash-n escapes into line breaks.
        label->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(kLockedText), CommonMethod::GetLevelNumberByID(mConfig->UnlockLevel)));
    }
}

void UIThemeItem::SetUnlockProgress(const ThemeConfig* toUnlockConfig) {
    AnimatedSlider* bar = slider.Get();
    if (!bar) return;
    // The bar belongs to the one theme now being unlocked, so every card with another theme, or
    // with none, hides it.
    const bool shown = mConfig && toUnlockConfig && toUnlockConfig->Id == mConfig->Id;
    if (!shown) {
        bar->gameObject()->SetActive(false);
        return;
    }
    const PlayerData* player = DataManager::Player.get();
    const ThemeProgress progress = Themes()->GetThemeProgress(player ? player->CurrentLevel : 0);
    bar->gameObject()->SetActive(progress.maxProgress > 0);
    // A maximum of 0 or less leaves the bar hidden and must not reach it as a total.
    if (progress.maxProgress <= 0) return;
    // The first time this card shows the bar, the value is set at once; later updates animate it.
    // Both ways pass the same numbers: a current progress of 4 out of 10 gives 3 and 10.
    if (isFirstOpen) {
        bar->SetProgress(progress.currentProgress - 1, progress.maxProgress);
        isFirstOpen = false;
        return;
    }
    StartRoutine(AnimateBar(progress.currentProgress - 1, progress.maxProgress));
}

engine::Routine UIThemeItem::AnimateBar(int target, int total) {
    // The card may be destroyed during the wait, so a handle is taken beforehand and tested before
    // any member, the slider included, is touched again.
    engine::Handle<UIThemeItem> self(this);
    co_await engine::WaitSeconds(kBarDelay);
    if (!self) co_return;
    if (AnimatedSlider* bar = slider.Get()) co_await bar->SetProgressWithAni(target, total, -1, true);
}

void UIThemeItem::OnClick() {
    if (!mConfig || !Themes()->IsThemeOwned(mConfigId)) return;
    Themes()->SetCurrentUseTheme(mConfigId, true);
    PageManager::Instance()->CloseCurrentPage();
}

// --- The preview ----------------------------------------------------------------------------------------

void UIThemePreview::OnAwake() {
    PageBase::OnAwake();
    if (engine::GameObject* root = logoRoot.Get()) ResourcesManager::Instance()->Instantiate(kLogoTemplate, root, false);
}

void UIThemePreview::OnBeginOpen(bool pIsBack) {
    // mApplied means that a previewed theme is on screen and has to be taken back. It stays false
    // when the parameter is missing or its id unknown, so closing then leaves the theme alone.
    mApplied = false;
    const UIThemePreviewParam* param = pageParam.As<UIThemePreviewParam>();
    if (!param || !Themes()->IsThemeID(param->themeID)) {
        Log::Error("UIThemePreview: the id given is not a theme id!");
        return;
    }
    mParam = *param;
    Themes()->UpdateTheme(mParam.themeID);
    mApplied = true;
    if (engine::Text* tips = tipsText.Get()) tips->SetText(mParam.tips);
}

void UIThemePreview::OnClickDoneButton() {
    // The stored theme is restored and the mark cleared before Close(), so OnClosed does not apply
    // it a second time.
    Themes()->UpdateTheme(Themes()->CurrentUseThemeID());
    mApplied = false;
    Close();
}

// Every way out of the preview (the back key included) returns the screen to the stored theme.
void UIThemePreview::OnClosed() {
    if (mApplied) Themes()->UpdateTheme(Themes()->CurrentUseThemeID());
    mApplied = false;
    PageBase::OnClosed();
}

// --- Registration and the driver ------------------------------------------------------------------------

std::string ThemeStateText() {
    ThemeManager* themes = Themes();
    // The ordered type keeps the keys in the order they are added. A theme id of 0 stands for
    // none, and "grid" appears only while the page is open.
    nlohmann::ordered_json state;
    state["stored"] = themes->CurrentUseThemeID();
    state["applied"] = themes->CurrentUseTheme() ? themes->CurrentUseTheme()->Id : 0;
    state["owned"] = themes->HasTheme;
    UIThemeChoose* page = OpenPageOf<UIThemeChoose>();
    state["gridOpen"] = page != nullptr;
    if (page) state["grid"] = UIThemeChoose::GroupRows(page->ThemeIDs());
    state["previewOpen"] = OpenPageOf<UIThemePreview>() != nullptr;
    const ThemeConfig* unlocking = themes->GetCurrentUnlockingTheme();
    state["unlocking"] = unlocking ? unlocking->Id : 0;
    return state.dump();
}

namespace {

// An empty result means the command was carried out; any other arguments return the usage text.
std::string ThemeCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "state") {
        std::cout << ThemeStateText() << std::endl;
        return "";
    }
    if (args.size() == 2 && args[0] == "preview") {
        UIThemePreviewParam param;
        // Text that is not a number becomes 0. The id is not checked here but by the preview,
        // which logs an error for an unknown one.
        param.themeID = std::atoi(args[1].c_str());
        param.tips = "preview";
        PageManager::Instance()->OpenUI("UIThemePreview", PageParam(param));
        return "";
    }
    // The system back key: the top page closes.
    if (args.size() == 1 && args[0] == "back") {
        PageManager::Instance()->CloseCurrentPage();
        return "";
    }
    return "usage: theme state | theme preview ID | theme back";
}

}  // namespace

// The close and done handlers are registered by name, whereas a card's click is bound in
// UIThemeItem::Awake and needs no entry here.
void RegisterThemePages() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIThemeChoose>("UIThemeChoose")
        .Base<PageBase>()
        .Method("OnClickClose", &UIThemeChoose::OnClickClose);
    registry.Register<UIThemeGroupItem>("UIThemeGroupItem")
        .Base<ScrollMoveItem>();
    registry.Register<UIThemeItem>("UIThemeItem");
    registry.Register<UIThemePreview>("UIThemePreview")
        .Base<PageBase>()
        .Method("OnClickDoneButton", &UIThemePreview::OnClickDoneButton);
    engine::ScriptDriver::AddCommand("theme", ThemeCommand);
}

}  // namespace lexora
