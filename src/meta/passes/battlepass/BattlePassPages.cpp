/*
 * Draws the battle pass screens: the reward list with its cells, the page that introduces a
 * season, the page that sells the paid track, and the entrance icon. Pages look up their nodes
 * once in OnAwake and fill them from BattlePassManager on each OnBeginOpen; season and claim state
 * stays in the manager, while a cell holds a copy for its slot. A claim runs from a cell's button
 * through the list page to the manager, then back to mark that cell. A purchase runs from the buy
 * page to the shop, then to the manager, which must accept it before the refresh event is sent.
 */
#include "meta/passes/battlepass/BattlePassPages.h"

#include <algorithm>
#include <any>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "meta/passes/battlepass/BattlePassManager.h"
#include "shop/ShopApi.h"
#include "ui/framework/messages/UIWindowTips.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EntranceHost.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

BattlePassManager& Manager() { return *BattlePassManager::Instance(); }

// These colours tint the pictures of a cell. Alpha stays 1 in both, so a locked reward is darkened
// to about half brightness (128/255 is roughly 0.5) and does not turn transparent.
const engine::Color kUnLockColor{1, 1, 1, 1};
const engine::Color kLockColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
constexpr int kTimeLimitedHint = 20002;
constexpr int kBuyBattlePassAddress = 5;

// A null root, a missing node and a node without the component all give an empty handle. Callers
// therefore test the handle before use, and a layout that lacks a node loses that part of the page
// without stopping the rest.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return go ? engine::Handle<T>(go->GetComponent<T>()) : engine::Handle<T>();
}

engine::Handle<engine::GameObject> FindGo(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

void SetText(engine::GameObject* root, std::string_view path, const std::string& text) {
    if (engine::Handle<engine::Text> t = Find<engine::Text>(root, path)) t->SetText(text);
}

// The id is compared as text. Id "20002" with count 3 puts the 3 into language text 70218, while
// another id with count 3 shows plain "3".
std::string CountText(const std::string& id, int count) {
    if (id == std::to_string(kTimeLimitedHint)) return CommonMethod::GetText(LocalLanguage::Instance()->Item(70218), count);
    return std::to_string(count);
}

// Earlier listeners are dropped first, so binding the same button again replaces its action and
// one click cannot run two of them. An empty handle is ignored, which lets callers bind nodes the
// layout may lack.
void Bind(const engine::Handle<engine::Button>& button, engine::Object* owner, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(action));
}

// A picture name of the configuration, used inside a template path: plain names only.
bool IsPlainName(const std::string& name) {
    // The empty name needs its own test because all_of is true for an empty range. The cast to
    // unsigned char is required: isalnum is undefined for negative char values, which bytes
    // outside ASCII can be. For example "bg_01" passes, while "a/b" and "bg.png" are refused.
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// Runs the countdown to the end of the season and closes the page when it finishes. The callback
// tests its handle and isOpen at that moment, since the page may have been destroyed or closed
// while the time ran.
void StartCountdown(const engine::Handle<UICountDown>& countdown, PageBase* page) {
    if (!countdown) return;
    engine::Handle<PageBase> self(page);
    countdown->Show(Manager().EndTime(), [self] {
        if (self && self->isOpen) self->Close();
    }, true);
}

}  // namespace

// Every way out before SetSprite leaves the image with the picture it already had, so an unset,
// refused or unloadable banner keeps the layout's own artwork.
void SetBattleBanner(engine::Image* image) {
    if (!image) return;
    const std::string name = Manager().BattlePassBgName();
    if (name.empty()) return;
    // The name becomes part of a template path. Without slashes and dots it can only name an entry
    // directly under UI/Battle/.
    if (!IsPlainName(name)) {
        Log::Error("Battle pass banner refused, not a plain picture name: " + name);
        return;
    }
    // The banner is stored as a template, not as a bare sprite, so a temporary instance is made
    // just to read the sprite of its Image. The instance is destroyed once the sprite has been
    // handed over; leaving out that step would leave one stray object per page opening.
    auto banner = ResourcesManager::Instance()->Load<engine::Template>("UI/Battle/" + name);
    if (!banner) return;
    engine::GameObject* made = banner->Instantiate(nullptr);
    if (!made) return;
    if (auto* source = made->GetComponent<engine::Image>(); source && source->sprite()) image->SetSprite(source->sprite());
    engine::Destroy(made);
}

// --- UIBattlePassCell ------------------------------------------------------------------------------------

UIBattlePassCell::UIBattlePassCell(engine::GameObject* clone, BattlePassCellModel model, ClickCallback freeClick, ClickCallback payClick,
                                   bool playAnimation)
    : ui(clone), data(std::move(model)), freeClaimClickCallback(std::move(freeClick)), payClaimClickCallback(std::move(payClick)),
      playAnimation_(playAnimation) {
    FreeClaimBtn = Find<engine::Button>(clone, "FreeReward/FreeClaim/Panel");
    PayClaimBtn = Find<engine::Button>(clone, "PayReward/PayClaim/Panel");
    // The lambdas capture the raw cell pointer, so a cell must stay at one address while its clone
    // can be clicked. The list page ensures this by holding cells through unique_ptr and by
    // destroying clone and cell together.
    Bind(FreeClaimBtn, clone, [this] { OnFreeClaimBtnClick(); });
    Bind(PayClaimBtn, clone, [this] { OnPayClaimBtnClick(); });
    InitUI();
}

// Sets up the whole cell from its data. The two sides are independent: with the slot unlocked, an
// unclaimed free reward shows its claim node whatever the purchase state, while the paid one also
// needs HasPay. The level label is the reverse of the unlock state, so it disappears once the slot
// is reached.
void UIBattlePassCell::InitUI() {
    engine::GameObject* root = ui.Get();
    if (!root) return;
    SetShown(root->FindChild("Level"), !data.IsUnlock);
    SetText(root, "Level/GameObject/text", std::to_string(data.ShowLvNum));
    SetShown(root->FindChild("FreeReward/FreeClaim"), data.IsUnlock && !data.FreeHasClaim);
    SetShown(root->FindChild("PayReward/PayClaim"), data.IsUnlock && data.HasPay && !data.PayHasClaim);
    const engine::Color tint = data.IsUnlock ? kUnLockColor : kLockColor;
    InitFreeSide(tint);
    InitPaySide(tint);
    if (playAnimation_) {
        if (auto* animator = root->GetComponent<engine::Animator>()) animator->SetTrigger("play");
    }
}

// Works in two passes. The first hides and resets both places, the second shows only those that
// have an item, so a slot with one reward leaves the second place hidden. Requires a live root,
// which InitUI has checked.
void UIBattlePassCell::InitFreeSide(engine::Color tint) {
    engine::GameObject* root = ui.Get();
    freeGets.clear();
    for (int place = 0; place < 2; ++place) {
        const std::string base = "FreeReward/GameObject/Image" + std::to_string(place) + "/Panel";
        engine::GameObject* panel = root->FindChild(base);
        if (!panel) continue;
        panel->SetActive(false);
        for (const char* name : {GOLD, ITEM}) {
            if (engine::Handle<engine::Image> image = Find<engine::Image>(panel, name)) image->SetColor(tint);
        }
        engine::Handle<engine::GameObject> get = FindGo(panel, "TGL/Get");
        SetShown(get.Get(), data.FreeHasClaim);
        // Kept for ShowClaimed, which turns the claimed mark on later without searching the tree
        // again. Hidden places are included; their mark stays invisible with its panel.
        freeGets.push_back(get);
    }
    // Two places: a third configured item is granted but not shown.
    const size_t shown = std::min<size_t>({2, data.FreeItemIdList.size(), data.FreeItemNumList.size()});
    // Ids and counts are paired by index. If the lists differ in length the pairing cannot be
    // relied on, so nothing is shown: two ids with one count leave both places hidden.
    if (data.FreeItemIdList.size() != data.FreeItemNumList.size()) return;
    for (size_t i = 0; i < shown; ++i) {
        engine::GameObject* panel = root->FindChild("FreeReward/GameObject/Image" + std::to_string(i) + "/Panel");
        if (!panel) continue;
        const std::string& id = data.FreeItemIdList[i];
        std::shared_ptr<engine::Sprite> icon = CommonMethod::LoadPropIcon(CommonMethod::TryParseInt(id));
        const bool coin = id == std::to_string(kCoinItemId);
        for (const char* name : {GOLD, ITEM}) {
            engine::Handle<engine::Image> image = Find<engine::Image>(panel, name);
            if (!image) continue;
            if (icon) image->SetSprite(icon);
            // A place has one picture node for coins and one for other items, and exactly one of
            // them is to be active. For a coin, GOLD gives true == true and ITEM false == true, so
            // GOLD shows; for another item both results flip.
            image->gameObject()->SetActive((std::string(name) == GOLD) == coin);
        }
        panel->SetActive(true);
        SetText(panel, "TGL/text", CountText(id, data.FreeItemNumList[i]));
    }
}

// Unlike the free side with its two fixed places, this side makes one view per item by cloning a
// style node into the list, so the number of rewards is not limited here. The list is emptied
// first, and empty or unequal id and count lists leave it empty.
void UIBattlePassCell::InitPaySide(engine::Color tint) {
    engine::GameObject* root = ui.Get();
    engine::GameObject* list = root->FindChild("PayReward/GameObject/ShowList");
    payGets.clear();
    if (!list) return;
    for (engine::GameObject* child : list->Children()) engine::Destroy(child);
    if (data.PayItemIdList.empty() || data.PayItemIdList.size() != data.PayItemNumList.size()) return;
    engine::GameObject* propStyle = root->FindChild("PayReward/GameObject/ImagePropStyle");
    engine::GameObject* themeStyle = root->FindChild("PayReward/GameObject/ImageThemeStyle");
    for (size_t i = 0; i < data.PayItemIdList.size(); ++i) {
        const std::string& id = data.PayItemIdList[i];
        const int numeric = CommonMethod::TryParseInt(id);
        // Head frames and reward head icons have no pictures in this game yet: they show as props.
        const bool theme = ThemeCatalog::Current().IsThemeID(numeric);
        // Themes and props use different style nodes because a theme view also carries its name. A
        // style the layout lacks skips only the items that need it.
        engine::GameObject* style = theme ? themeStyle : propStyle;
        if (!style) continue;
        engine::GameObject* view = engine::Instantiate(style, list);
        if (!view) continue;
        std::shared_ptr<engine::Sprite> picture = theme ? CommonMethod::LoadThemeIcon(numeric) : CommonMethod::LoadPropIcon(numeric);
        if (engine::Handle<engine::Image> image = Find<engine::Image>(view, "Panel/Image")) {
            image->SetColor(tint);
            if (picture) image->SetSprite(picture);
        }
        if (theme) {
            if (const ThemeConfig* config = ThemeCatalog::Current().GetThemeConfigByID(numeric)) {
                SetText(view, "Panel/Image/Text", LocalLanguage::Instance()->Item(config->ThemeName));
            }
        }
        SetText(view, "Panel/TGL/text", CountText(id, data.PayItemNumList[i]));
        engine::Handle<engine::GameObject> get = FindGo(view, "Panel/TGL/Get");
        SetShown(get.Get(), data.PayHasClaim);
        payGets.push_back(get);
        // The lock depends on the purchase alone, not on the level: a slot already reached still
        // shows it until the paid track is bought. Whether the level is reached is told by the
        // tint.
        SetShown(view->FindChild("Panel/TGL/Lock"), !data.HasPay);
        view->SetActive(true);
        if (playAnimation_) {
            if (auto* animator = view->GetComponent<engine::Animator>()) animator->SetTrigger("play");
        }
    }
}

// Updates the finished cell in place after a successful claim, so the list is not rebuilt and
// keeps its scroll position. The cell's copy of the flag is changed too, to agree with what is
// drawn.
void UIBattlePassCell::ShowClaimed(bool freeSide) {
    engine::GameObject* root = ui.Get();
    if (!root) return;
    SetShown(root->FindChild(freeSide ? "FreeReward/FreeClaim" : "PayReward/PayClaim"), false);
    for (const auto& get : freeSide ? freeGets : payGets) SetShown(get.Get(), true);
    (freeSide ? data.FreeHasClaim : data.PayHasClaim) = true;
}

// --- UIBattlePass ----------------------------------------------------------------------------------------

void UIBattlePass::OnAwake() {
    engine::GameObject* root = gameObject();
    vipCardBtn = Find<engine::Button>(root, "VIPcard");
    vipCardTipsGO = FindGo(root, "VIPcard/Qipao");
    ui_cell = FindGo(root, "ScrollView/Viewport/Content/RewardCellRoot/Reward_cell");
    scrollRectTrans = Find<engine::ScrollRect>(root, "ScrollView");
    bannerRec = FindGo(root, "Banner");
    battleBg = Find<engine::Image>(root, "Banner/Banner");
    joinedLvNumText = Find<engine::Text>(root, "ScrollView/Viewport/Content/LevelRoot/Level/GameObject/text");
    RootLevel = FindGo(root, "ScrollView/Viewport/Content/LevelRoot/Level");
    bottomSlider = FindGo(root, "ScrollView/Viewport/Content/BottomSlider");
    progressRec = Find<engine::RectTransform>(root, "ScrollView/Viewport/Content/BottomSlider/Root/Foreground");
    progressBgRec = Find<engine::RectTransform>(root, "ScrollView/Viewport/Content/BottomSlider/Root/ForegroundBg");
    // This node is the pattern for the cells. It stays hidden, and SetData activates each clone it
    // makes from it.
    if (ui_cell) ui_cell->SetActive(false);
    Bind(vipCardBtn, this, [this] { OnVipCardBtnClicked(); });
    if (engine::Handle<engine::Button> close = Find<engine::Button>(root, "CloseBtn")) Bind(close, this, [this] { Close(); });
    // Registered for the life of the page, not only while it is open. OnDestroy must remove it,
    // and listening_ makes that removal happen only if OnAwake got this far.
    EventDispatcher::AddEventListener(EventKey::E_BattlePassRefresData, this, &UIBattlePass::RefreshData);
    listening_ = true;
}

void UIBattlePass::OnDestroy() {
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_BattlePassRefresData, this, &UIBattlePass::RefreshData);
    listening_ = false;
    PageBase::OnDestroy();
}

void UIBattlePass::OnBeginOpen(bool) {
    StartCountdown(remainTimeCountdown, this);
    if (joinedLvNumText) joinedLvNumText->SetText(std::to_string(Manager().GetCompleteLevelTotalCount()));
    SetBattleBanner(battleBg.Get());
    SetData(true);
}

void UIBattlePass::OnClosed() {
    DeleteAndClearAllCells();
    PageBase::OnClosed();
}

// Detaches each clone before destroying it, so the old cells have left the layout parent before
// SetData adds new ones, even if the engine destroys objects later. The handle is tested because a
// clone may already be gone.
void UIBattlePass::DeleteAndClearAllCells() {
    for (auto& cell : showCellList) {
        if (engine::GameObject* go = cell->ui.Get()) {
            go->SetParent(nullptr);
            engine::Destroy(go);
        }
    }
    showCellList.clear();
}

// Rebuilds the list from scratch: old cells go first, then one model is built and all cells are
// made from it. Height and progress come last; the progress bar is sized from the number of cells
// in that model. needToTop resets the scroll position, which opening the page asks for.
void UIBattlePass::SetData(bool needToTop) {
    DeleteAndClearAllCells();
    BattlePassManager& manager = Manager();
    SetShown(vipCardTipsGO.Get(), manager.BuyState() != BattlePassBuyState::E_Buyed);
    if (joinedLvNumText) joinedLvNumText->SetText(std::to_string(manager.GetCompleteLevelTotalCount()));
    // Taken once and kept in model_, since the manager rebuilds the paid list with ownership
    // look-ups on every call. SetProgress reads the same snapshot, so the bar and the cells agree.
    model_ = BattlePassListModel::Build(manager);
    // With an inconsistent model the page shows no cells. The animation flag is not cleared on
    // this path, so the first animation remains due for the next build that succeeds.
    if (!model_.consistent) return;
    if (needToTop && scrollRectTrans) scrollRectTrans->SetVerticalNormalizedPosition(0);
    engine::GameObject* parent = ui_cell ? ui_cell->Parent() : nullptr;
    const bool animate = manager.IsNeedPlayAnimation();
    for (const BattlePassCellModel& cell : model_.cells) {
        if (!parent) break;
        engine::GameObject* clone = engine::Instantiate(ui_cell.Get(), parent);
        if (!clone) continue;
        clone->SetName("Reward_cell_" + std::to_string(cell.Index));
        clone->SetActive(true);
        clone->SetLocalScale({1, 1, 1});
        // Slot 0 ends up last in the layout order: the list reads from the last slot down to slot 0.
        clone->SetAsFirstSibling();
        // The callbacks receive the cell itself, and each cell is allocated on its own, so growth
        // of showCellList moves only the pointers and leaves the addresses held by the buttons
        // valid.
        showCellList.push_back(std::make_unique<UIBattlePassCell>(
            clone, cell, [this](UIBattlePassCell& c) { OnClickFreeClaimBtn(c); }, [this](UIBattlePassCell& c) { OnClickPayClaimBtn(c); }, animate));
    }
    // Cleared after the cells have been made with the value read earlier. The animation thus plays
    // for one build, and later refreshes or openings draw the cells still.
    manager.SetNeedPlayAnimation(false);
    SetScrollViewHeightAdapt();
    SetProgress();
}

void UIBattlePass::SetScrollViewHeightAdapt() {
    auto* scroll = scrollRectTrans ? scrollRectTrans->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* banner = bannerRec ? bannerRec->GetComponent<engine::RectTransform>() : nullptr;
    PageManager* pages = PageManager::CurrentInstance();
    if (!scroll || !banner || !pages) return;
    // Stretches the scroll view up to the lower edge of the banner, whose half height is
    // subtracted because its position is taken as its centre. With a UI height of 1920, scroll y
    // 100, banner y -200 and banner height 400, the result is 1920 - 100 - 200 - 200 = 1420.
    const float height = pages->GetUIHeight() - scroll->AnchoredPosition().y + banner->AnchoredPosition().y - banner->SizeDelta().y / 2;
    scroll->SetSizeDelta({scroll->SizeDelta().x, height});
}

// The full bar is as long as all cells stacked, less TOPHEIGHT: ten cells of height 200 give 2000
// - TOPHEIGHT. The model turns that length into the filled part, and the level marker is moved to
// the same height so that it sits at the end of the fill.
void UIBattlePass::SetProgress() {
    if (bottomSlider) bottomSlider->SetAsFirstSibling();
    auto* cellRect = ui_cell ? ui_cell->GetComponent<engine::RectTransform>() : nullptr;
    const float cellHeight = cellRect ? cellRect->SizeDelta().y : 0;
    const float bar = model_.consistent ? cellHeight * static_cast<float>(model_.cells.size()) - TOPHEIGHT : 0;
    const float filled = model_.FilledLength(bar);
    if (progressRec) progressRec->SetSizeDelta({filled, progressRec->SizeDelta().y});
    if (progressBgRec) progressBgRec->SetSizeDelta({bar, progressBgRec->SizeDelta().y});
    if (RootLevel) {
        engine::Vec3 p = RootLevel->LocalPosition();
        RootLevel->SetLocalPosition({p.x, filled, 0});
    }
}

void UIBattlePass::OnVipCardBtnClicked() { PageManager::Instance()->OpenUI("UIBattlePassBuy"); }

void UIBattlePass::OnClickFreeClaimBtn(UIBattlePassCell& cell) { Claim(cell, true); }

void UIBattlePass::OnClickPayClaimBtn(UIBattlePassCell& cell) { Claim(cell, false); }

void UIBattlePass::Claim(UIBattlePassCell& cell, bool freeSide) {
    const int slot = cell.data.Index;
    // The manager decides whether the claim is allowed and has saved and granted it by the time it
    // returns items. An empty optional means nothing was claimed, so the cell must stay as it is;
    // an empty list is still a valid claim and marks the cell without opening a reward page.
    std::optional<std::vector<PropLocalData>> items = Manager().Claim(slot, freeSide ? BattlePassSide::Free : BattlePassSide::Paid);
    if (!items) return;
    cell.ShowClaimed(freeSide);
    if (!items->empty()) {
        GameRewardParam param(*items, PropFrom::BattlePass, 0);
        // The manager has already granted the items, so the reward page is told only to show them.
        // Leaving this on would ask it to add them a second time.
        param.needAddProp = false;
        PageManager::Instance()->OpenUI("GameReward", param);
    }
    // Slots count from 0 but are reported from 1: the free side of slot 0 is sent as "free1", the
    // paid side of slot 4 as "golden5".
    ReportSink::Current().LogCustomEvent("battlepass_reward", {{"rewardValue", std::string(freeSide ? "free" : "golden") + std::to_string(slot + 1)}});
}

// --- UIBattlePassBegin -----------------------------------------------------------------------------------

void UIBattlePassBegin::OnAwake() {
    battleBg = Find<engine::Image>(gameObject(), "Panel/Banner/Bg");
    if (engine::Handle<engine::Button> play = Find<engine::Button>(gameObject(), "Panel/PlayBtn")) Bind(play, this, [this] { OnClickPlayButton(); });
    if (engine::Handle<engine::Button> close = Find<engine::Button>(gameObject(), "Panel/CloseBtn")) Bind(close, this, [this] { Close(); });
}

void UIBattlePassBegin::OnBeginOpen(bool) {
    StartCountdown(remainTimeCountdown, this);
    SetBattleBanner(battleBg.Get());
    ReportSink::Current().LogCustomEvent("battlepass_show", {});
}

void UIBattlePassBegin::OnClickPlayButton() {
    Close();
    PageManager::Instance()->OpenUI("UIBattlePass");
}

// --- UIBattlePassBuy -------------------------------------------------------------------------------------

void UIBattlePassBuy::OnAwake() {
    engine::GameObject* root = gameObject();
    payBtn = Find<engine::Button>(root, "Panel/PayBtn");
    payPriceText = Find<engine::Text>(root, "Panel/PayBtn/Price");
    headFrameImage = Find<engine::Image>(root, "Panel/ScrollView/Viewport/Content/GameObject3/Image2");
    headIconIamge = Find<engine::Image>(root, "Panel/ScrollView/Viewport/Content/GameObject6/Image2");
    themeFrameIamge = Find<engine::Image>(root, "Panel/ScrollView/Viewport/Content/GameObject2/Button");
    themeBtn = Find<engine::Button>(root, "Panel/ScrollView/Viewport/Content/GameObject2/Button");
    battleBg = Find<engine::Image>(root, "Panel/Banner/Banner");
    // The text still holds its placeholder here. OnBeginOpen overwrites it with the finished
    // sentence, so without this copy a second opening would have no placeholder left to fill.
    if (AdText) adFormat = AdText->text();
    Bind(themeBtn, this, [this] { OnThemeBtnClicked(); });
    Bind(payBtn, this, [this] { OnPayBtnClicked(); });
    if (engine::Handle<engine::Button> close = Find<engine::Button>(root, "Panel/CloseBtn")) Bind(close, this, [this] { CloseWindow(); });
}

void UIBattlePassBuy::OnBeginOpen(bool) {
    BattlePassManager& manager = Manager();
    inPurchasing = false;
    const int frame = CommonMethod::TryParseInt(manager.HeadFrameId().value_or("-1"));
    // No configured theme becomes -1, which fails the theme > 0 test below and hides the theme
    // entry.
    const int theme = CommonMethod::TryParseInt(manager.ThemeId().value_or("-1"));
    // Head frames and reward head icons have no owner in this game yet: their entries stay hidden.
    SetShown(headFrameImage ? headFrameImage->gameObject()->Parent() : nullptr, false);
    SetShown(headIconIamge ? headIconIamge->gameObject()->Parent() : nullptr, false);
    (void)frame;
    bool showTheme = theme > 0 && ThemeCatalog::Current().IsThemeID(theme);
    // A theme claimed from this pass is owned as well, so ownership alone cannot decide. The
    // claimed case is tested first and keeps the theme on display; only an unclaimed theme is
    // looked up among the owned ones.
    if (showTheme && !manager.IsBattlePassRewardClaimed(theme)) {
        const std::vector<int> owned = ThemeCatalog::Current().OwnedThemes();
        // Owned from elsewhere: the pass does not sell it.
        if (std::find(owned.begin(), owned.end(), theme) != owned.end()) showTheme = false;
    }
    SetShown(themeFrameIamge ? themeFrameIamge->gameObject()->Parent() : nullptr, showTheme);
    if (showTheme && themeFrameIamge) {
        if (auto icon = CommonMethod::LoadThemeIcon(theme)) themeFrameIamge->SetSprite(icon);
    }
    if (themeBtn) themeBtn->SetInteractable(PageFactory::HasPage("UIThemePreview"));
    SetPrice();
    SetBattleBanner(battleBg.Get());
    // Needs the state to be exactly E_NotBuy, so an unknown state hides the button just as a
    // bought track does. A season without a product hides it too.
    SetShown(payBtn ? payBtn->gameObject() : nullptr, manager.BuyState() == BattlePassBuyState::E_NotBuy && manager.GetProductId());
    if (AdText) AdText->SetText(CommonMethod::GetText(adFormat.empty() ? std::string("{0}") : adFormat, manager.BattlePassAdTargetNum()));
    StartCountdown(remainTimeCountdown, this);
}

// The price text comes from the shop's offer. Without a product or an offer the label is cleared,
// so no old price stays visible; without a format text the price is shown alone.
void UIBattlePassBuy::SetPrice() {
    std::optional<std::string> product = Manager().GetProductId();
    std::optional<ShopOffer> offer = product ? ShopApi::Current().ProductOffer(*product) : std::nullopt;
    if (!payPriceText) return;
    if (!offer) {
        payPriceText->SetText("");
        return;
    }
    std::string format = DataManager::Instance()->SelectDescribeById(20030);
    if (format.empty()) format = "{0}";
    payPriceText->SetText(CommonMethod::GetText(format, offer->priceText));
}

void UIBattlePassBuy::OnThemeBtnClicked() {
    // The theme preview page belongs to the profile; without it the button does nothing.
    if (!PageFactory::HasPage("UIThemePreview")) return;
    PageManager::Instance()->OpenUI("UIThemePreview");
}

// Asks for confirmation first; the purchase starts from the callback of the tips window. That can
// be much later, so the page is held by a handle and skipped if it has been destroyed meanwhile.
void UIBattlePassBuy::OnPayBtnClicked() {
    if (inPurchasing) return;
    LocalLanguage& texts = *LocalLanguage::Instance();
    engine::Handle<UIBattlePassBuy> self(this);
    WindowTipsParams params;
    params[UIWindowTips::Title] = texts.Item(70071);
    params[UIWindowTips::Content] = texts.Item(70309);
    params[UIWindowTips::BtnText] = texts.Item(70310);
    params[UIWindowTips::IconStr] = std::string("HD_StarLeague_Star");
    params[UIWindowTips::TipsFrom] = std::string("battlePass");
    params[UIWindowTips::CallBack] = WindowTipsCallback([self](PageBase* tips, bool) {
        if (tips) tips->Close();
        if (self) self->StartPurchase();
    });
    PageManager::Instance()->OpenUI("UIWindowTips", PageParam(params));
}

void UIBattlePassBuy::StartPurchase() {
    // Tested again because time passes between the pay click and the confirmation, and
    // inPurchasing is set only below. Two confirmations therefore cannot start two purchases.
    if (inPurchasing) return;
    BattlePassManager& manager = Manager();
    // The season is fixed before the shop is called and travels with the callback. If the season
    // changes while the store is working, the purchase is still checked against the one it was
    // started for.
    const int chapter = manager.PurchaseChapter();
    std::optional<std::string> product = manager.GetProductId();
    if (chapter == 0 || !product || product->empty()) {
        Log::Error("UIBattlePassBuy: the paid track cannot be bought now");
        return;
    }
    inPurchasing = true;
    // Input stays locked until the shop answers. Both branches of the callback release it once, so
    // a new path through the callback must do the same or the game would stay locked.
    if (InputLockManager* locks = InputLockManager::CurrentInstance()) locks->Lock();
    ShopApi& shop = ShopApi::Current();
    shop.SetPurchaseSource(kBuyBattlePassAddress, 0);
    engine::Handle<UIBattlePassBuy> self(this);
    shop.BuyProduct(*product, [self, chapter](bool granted) {
        if (self) {
            self->BuyFinishCallback(granted, chapter);
            return;
        }
        // The page is gone: the verified purchase still belongs to its season.
        if (InputLockManager* locks = InputLockManager::CurrentInstance()) locks->UnLock();
        if (granted && BattlePassManager::Instance()->CompletePurchase(chapter)) EventDispatcher::TriggerEvent<EventKey::E_BattlePassRefresData>(true);
    });
}

void UIBattlePassBuy::BuyFinishCallback(bool granted, int chapterId) {
    // Unlocking and clearing inPurchasing come before the result is examined, so a failed or
    // cancelled purchase also gives input back and lets the player try again on the page, which
    // stays open.
    if (InputLockManager* locks = InputLockManager::CurrentInstance()) locks->UnLock();
    inPurchasing = false;
    if (!granted) {
        Log::Error("BuyFinishCallback is null");
        return;
    }
    // The refresh is sent only if the manager accepted the purchase for that season. The page
    // closes in either case, since a granted purchase leaves nothing to buy here.
    if (Manager().CompletePurchase(chapterId)) EventDispatcher::TriggerEvent<EventKey::E_BattlePassRefresData>(true);
    if (isOpen) Close();
}

// --- UIBattlePassEntry -----------------------------------------------------------------------------------

UIBattlePassEntry* UIBattlePassEntry::On(engine::GameObject* node) {
    if (!node) return nullptr;
    if (auto* entry = node->GetComponent<UIBattlePassEntry>()) return entry;
    auto* entry = node->AddComponent<UIBattlePassEntry>();
    entry->Build();
    return entry;
}

void UIBattlePassEntry::Build() {
    // Drawn as the other entrances: the view's picture in the host, whose placeholder label goes.
    const EntranceHostParts parts = AdoptEntranceHost(gameObject(), "UI/Battle/UIBattlePassEntry", "Entry");
    if (parts.button) {
        parts.button->onClick.RemoveAllListeners();
        parts.button->onClick.AddListener(this, [this] { OnclickBattlePassButton(); });
    }
    if (engine::GameObject* made = parts.view) {
        remainTimeCountDown = Find<UICountDown>(made, "Time");
        redPoint = FindGo(made, "RedPoint");
    }
}

// Must be called again when the pass state changes, as nothing here listens for it. When the icon
// is not to be shown the node is switched off and the callback is dropped; otherwise the countdown
// takes the callback and the red point is read afresh.
void UIBattlePassEntry::Refresh(std::function<void()> pOnCountDownFinish) {
    BattlePassManager& manager = Manager();
    if (!manager.IsShowIcon()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (remainTimeCountDown) remainTimeCountDown->Show(manager.EndTime(), std::move(pOnCountDownFinish), true);
    SetShown(redPoint.Get(), manager.HasRedPoint());
}

void UIBattlePassEntry::OnclickBattlePassButton() { PageManager::Instance()->OpenUI("UIBattlePass"); }

}  // namespace lexora
