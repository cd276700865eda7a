/*
 * Runs the small pages around a portrait box: the box itself, the portraits drawn, the ones
 * completed or bought, the special one and the event's announcement. When a page begins to open it
 * takes its typed parameter, fills the bound widgets it finds, and, where portraits are listed,
 * makes cells or slots for those whose picture or template loads. The enter type travels in the
 * parameters and selects the collection, while the announcement reads the portrait manager
 * directly. The pages keep no shared state of their own; they meet through the collections,
 * dispatcher events and the page manager. On the pages that let a portrait be worn, a target id of
 * 0 means that nothing is chosen.
 */
#include "events/portrait/PortraitUiHelpers.h"
#include "events/portrait/PortraitPages.h"

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Math.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitCollection.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitTableCheck.h"
#include "events/portrait/PortraitViews.h"
#include "ui/framework/widgets/Gradient.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

using portrait::CurrentFullPageName;
using portrait::HtmlColor;
using portrait::LanguageText;
using portrait::SetText;

namespace {

// Seconds, waited twice by the box routine: once between the tap and the draw, and once after it,
// 4 s in all.
constexpr float kBoxWait = 2.0f;
// Handed to ApplyPortrait by both pages that let a portrait be worn, the new and the special one.
constexpr int kSceneNewPage = 3;

// An unbound button is skipped, so a page whose template lacks one still wakes up. The page is
// passed as the owner of the listener because the callbacks capture it.
void OnClick(const engine::Handle<engine::Button>& button, engine::Component* owner, std::function<void()> fn) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(owner, std::move(fn));
}

// Enter type 0 is the word-game event and 1 the tile copy. The result can be null, so callers test
// it before use.
PortraitCollection* Collection(int enterType) { return PortraitCollection::For(enterType); }

// The row of a portrait: the word-game event's, else the tile copy's.
const PortraitItemData* AnyRow(int id) {
    // The order matters for an id that both collections hold: the word-game row wins. The result
    // is null when neither collection exists or knows the id.
    if (PortraitCollection* normal = Collection(0)) {
        if (const PortraitItemData* row = normal->GetItemDataByAvatarID(id)) return row;
    }
    PortraitCollection* copy = Collection(1);
    return copy ? copy->GetItemDataByAvatarID(id) : nullptr;
}

// A copy of the hidden cell template under its parent, showing the portrait's picture without frame.
PortraitItem* MakeCell(PortraitItem* templ, int id, const std::shared_ptr<engine::Sprite>& sprite) {
    // The copy is placed beside the template, so the template's parent is the list. Without a
    // template or a parent no cell is made, and callers skip the null.
    engine::GameObject* root = templ ? templ->gameObject()->Parent() : nullptr;
    if (!root) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templ->gameObject(), root);
    copy->SetName("Portrait_" + std::to_string(id));
    auto* item = copy->GetComponent<PortraitItem>();
    if (!item) return nullptr;
    // The id stored here is what UIPortraitNew later reads back as portraitID to find the row
    // again and to know what to wear.
    item->SetData(id, static_cast<int>(PortraitEnterType::normal));
    if (engine::Image* picture = item->portraitImage.Get()) {
        picture->SetSprite(sprite);
        picture->SetEnabled(true);
    }
    SetShown(item->frameNotReady.Get(), false);
    SetShown(item->frameDone.Get(), false);
    SetShown(item->frameInUse.Get(), false);
    // The template was hidden when the page awoke, so the copy has to be switched on by itself.
    // Doing it last means that the cell appears with its picture set and its frames already
    // hidden.
    copy->SetActive(true);
    return item;
}

}  // namespace

// --- UIPortraitGift -----------------------------------------------------------------------------------

void UIPortraitGift::OnAwake() {
    PageBase::OnAwake();
    OnClick(openBtn, this, [this] { OpenBox(); });
    OnClick(giftBtn, this, [this] { OnClickGiftBtn(); });
    OnClick(infoBtn, this, [this] { OnClickInfoBtn(); });
    OnClick(closeBtn, this, [this] { Close(); });
}

// Resets everything that the previous opening may have changed, since the same page object can
// open again: the opened flag, the two alphas faded out by OpenBoxRoutine, and the box animation.
// Collection and case row may both be missing, and each use below allows for that.
void UIPortraitGift::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // The parameter is copied, and a missing or differently typed one falls back to the defaults,
    // so that no value of an earlier opening stays in force.
    if (const auto* p = pageParam.As<UIPortraitGiftParam>()) param_ = *p;
    else param_ = UIPortraitGiftParam{};
    // The bottom buttons clear the banner when one may show.
    if (engine::GameObject* bottom = gameObject()->FindChild("Panel/Bottom")) {
        if (auto* rect = bottom->GetComponent<engine::RectTransform>(); rect && AdvertsApi::Current().CanShowBanner()) {
            rect->SetAnchoredPosition(engine::Vec2(0, 150));
        }
    }
    boxOpened = false;
    if (engine::CanvasGroup* g = openBtnGroup.Get()) g->alpha = 1;
    PortraitCollection* c = Collection(param_.enterType);
    auto row = c ? c->GetCurrentCaseConfig() : nullptr;
    if (row) SetText(title, LanguageText(row->EventNameId));
    // No end action is given, so the countdown does not close the page. OpenBoxRoutine checks the
    // state of the event itself before it draws.
    if (UICountDown* cd = uiCountDown.Get(); cd && c) cd->Show(c->EndTime(), nullptr);
    const float chips = c ? c->GetChipProgress() : 0;
    if (engine::Image* bar = giftProgressImage.Get()) bar->SetFillAmount(chips);
    if (engine::Button* b = openBtn.Get(); b && param_.enterType == static_cast<int>(PortraitEnterType::normal)) b->SetInteractable(true);
    // The extra-chip button needs some progress and an unfinished case. With progress 0.4 and the
    // case incomplete it shows; with progress 0, which also stands for a missing collection, or
    // with the case complete it is hidden.
    if (engine::Button* b = giftBtn.Get()) b->gameObject()->SetActive(!(chips == 0 || (c && c->IsCurCaseComplete())));
    SetText(openBtnText, LanguageText(90002));
    // The handle remembers the board, so opening the page again does not stack a second one while
    // the first is alive.
    if (row && !board_.Get()) {
        // The pattern name comes from the configuration and becomes part of an asset path, so it
        // is used only when it is a plain name.
        if (engine::GameObject* bgRoot = gameObject()->FindChild("Bg"); bgRoot && portrait::IsPlainAssetName(row->PatternType)) {
            if (engine::GameObject* b = ResourcesManager::Instance()->Instantiate("UI/Portraits/Bg_Board/" + row->PatternType, bgRoot)) {
                b->SetAsFirstSibling();
                board_ = engine::Handle<engine::GameObject>(b);
            }
        }
    }
    if (engine::SkeletonAnimation* s = box.Get()) {
        // The case's box skin, else the skeleton's first.
        if (!row || !s->SetSkin(row->BoxSkinName)) {
            if (!s->skins.empty()) s->SetSkin(s->skins.front());
        }
        s->SetAnimation(0, skelAnimName1, false);
        // The long idle is queued behind the short one with a delay that shrinks by the time
        // already played. A boxAnimTime of 4 gives 10 - 4 = 6 s; one of 12 would give -2 and is
        // held at 0.
        s->AddAnimation(0, skelAnimName2, true, std::max(0.0f, 10 - param_.boxAnimTime));
    }
    Gradient::Paint(bgImage.Get(), HtmlColor(row ? row->ColorTitleTop : ""), HtmlColor(row ? row->ColorTitleBottom : ""));
    SetText(numberTip, std::to_string(c ? c->GetTipsNum() : 0));
    if (engine::CanvasGroup* g = numberTipGroup.Get()) g->alpha = 1;
}

// The banner is switched on only once the page is fully open, and OnBeginClose switches it off
// again before the closing runs.
void UIPortraitGift::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UIPortraitGift.Opened");
}

void UIPortraitGift::OnBeginClose() {
    PageBase::OnBeginClose();
    AdvertsApi::Current().SetBannerActive(false, "UIPortraitGift.BeginClose");
}

// Both fades work on canvas groups of this page, so they are stopped before the base class
// finishes the closing. The alphas they leave behind are put back by the next OnBeginOpen.
void UIPortraitGift::OnClosed() {
    numberFade_.Kill();
    openFade_.Kill();
    PageBase::OnClosed();
}

void UIPortraitGift::OpenBox() {
    // One box per opening: the flag is set by the routine before its first wait and cleared only
    // by OnBeginOpen, so further taps change nothing.
    if (boxOpened) return;
    StartRoutine(OpenBoxRoutine());
}

engine::Routine UIPortraitGift::OpenBoxRoutine() {
    // Held from the tap to 2 s after the draw; the guard goes with the routine, which ends with the page.
    InputLockGuard lock;
    if (engine::CanvasGroup* g = numberTipGroup.Get()) numberFade_ = engine::Tweens::Fade(g, 0, 0.1f);
    if (engine::SkeletonAnimation* s = box.Get()) {
        // Plays the opening once and then loops the open pose, which is queued with a delay of 10.
        s->SetAnimation(0, "Open", false);
        s->AddAnimation(0, "Open_Idle", true, 10);
    }
    boxOpened = true;
    if (engine::CanvasGroup* g = openBtnGroup.Get()) openFade_ = engine::Tweens::Fade(g, 0, 0.1f);
    AudioManager::Instance()->PlaySound(AudioName::giftbox_open);
    // Gives the opening animation time to play before the draw. The collection is looked up after
    // this wait and not before, so the check below sees the state at the moment of the draw.
    co_await engine::WaitSeconds(kBoxWait);
    // The event may have closed during the wait: then nothing is drawn.
    PortraitCollection* c = Collection(param_.enterType);
    // Either state is enough: a collection that is no longer open but reports that its time is up
    // still gives the draw. When it returns here, the input lock is released at once, without the
    // second wait.
    if (!c || !(c->IsOpen() || c->IsTimesUp())) co_return;
    // The parameter decides which kind of box is paid out: excess chips or acorns.
    if (param_.isChip) {
        c->GetChipSpecial();
    } else {
        c->GetChipNormal();
    }
    AudioManager::Instance()->PlaySound(AudioName::portrait_popups);
    // The lock is a local of this coroutine, so this wait is what keeps the input held after the
    // draw. Without it the guard would be released as soon as the draw and its sound were started.
    co_await engine::WaitSeconds(kBoxWait);
}

void UIPortraitGift::OnClickGiftBtn() {
    // The page is opened only if the factory knows it, so without it the tap has no effect.
    if (PageManager* pages = PageManager::CurrentInstance(); pages && PageFactory::HasPage("UIGuidePortraitExtraChip")) {
        pages->OpenUI("UIGuidePortraitExtraChip");
    }
}

void UIPortraitGift::OnClickInfoBtn() {
    if (PageManager* pages = PageManager::CurrentInstance(); pages && PageFactory::HasPage("UIInfoNew")) pages->OpenUI("UIInfoNew");
}

// A snapshot of what the page shows. Unbound widgets give an empty text or false instead of
// failing, and ordered_json keeps the keys in the order in which they are set here.
nlohmann::ordered_json UIPortraitGift::StateJson() const {
    nlohmann::ordered_json s;
    s["title"] = title.Get() ? title->text() : "";
    s["open"] = openBtnText.Get() ? openBtnText->text() : "";
    s["boxes"] = numberTip.Get() ? numberTip->text() : "";
    s["boxOpened"] = boxOpened;
    s["animation"] = box.Get() ? box->CurrentAnimation(0) : "";
    s["skin"] = box.Get() ? box->Skin() : "";
    s["giftShown"] = giftBtn.Get() && giftBtn->gameObject()->ActiveSelf();
    return s;
}

// --- UIPortraitSpotted --------------------------------------------------------------------------------

void UIPortraitSpotted::OnAwake() {
    PageBase::OnAwake();
    if (PortraitItem* c = cell.Get()) c->gameObject()->SetActive(false);
    OnClick(collectBtn, this, [this] { OnClickCollectBtn(); });
    OnClick(closeBtn, this, [this] { OnClickCloseBtn(); });
}

// Destroys the copies only; the template is not in the list and stays for the next opening. A
// handle whose cell is already gone gives null and is passed over.
void UIPortraitSpotted::ClearCells() {
    for (auto& item : cellItems) {
        if (PortraitItem* i = item.Get()) engine::Destroy(i->gameObject());
    }
    cellItems.clear();
}

// Builds one cell per drawn portrait, in draw order, and then starts the reveal. Cells of the last
// opening are removed here, not in OnClosed.
void UIPortraitSpotted::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    ClearCells();
    if (const auto* p = pageParam.As<UIPortraitSpottedParam>()) param_ = *p;
    else param_ = UIPortraitSpottedParam{};
    for (int id : param_.portraitIds) {
        // Ids without a row in either collection or without a picture are left out, so there can
        // be fewer cells than ids: three ids of which one has no picture give two cells.
        if (!AnyRow(id)) continue;
        auto sprite = LoadPortraitItem(id);
        if (!sprite) continue;
        if (PortraitItem* item = MakeCell(cell.Get(), id, sprite)) cellItems.emplace_back(item);
    }
    if (engine::CanvasGroup* g = group.Get()) {
        g->alpha = 0.01f;
        // A sequence left from an earlier opening is stopped first, so that it cannot go on
        // changing the same alpha.
        reveal_.Kill();
        // The callback runs a second later and holds a handle in place of the page pointer, so a
        // page destroyed in the meantime is simply skipped.
        engine::Handle<UIPortraitSpotted> self(this);
        reveal_ = engine::Tweens::NewSequence();
        // The group stays nearly invisible for 0.5 s and fades in until 1.0 s, which is exactly
        // when the ribbons start.
        reveal_.Insert(0.5f, engine::Tweens::Fade(g, 1, 0.5f));
        reveal_.InsertCallback(1.0f, [self] {
            if (UIPortraitSpotted* page = self.Get()) {
                for (auto& item : page->cellItems) {
                    if (PortraitItem* i = item.Get()) i->ShowRibbon();
                }
            }
        });
    }
}

void UIPortraitSpotted::OnClosed() {
    reveal_.Kill();
    PageBase::OnClosed();
}

// Leads back to the event page of the collection that was drawn from. If that page is already the
// current full page it is only told to refresh and this one closes; otherwise it is opened with
// the places from which the chips fly in.
void UIPortraitSpotted::OnClickCollectBtn() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    const bool normal = param_.enterType == static_cast<int>(PortraitEnterType::normal);
    const char* eventPage = normal ? UIPortraitEventPage::kPageName : "UIPortraitEventMiniGamePage";
    if (CurrentFullPageName() == eventPage) {
        EventDispatcher::TriggerEvent<EventKey::E_PortraitItemStateChange>();
        Close();
        return;
    }
    // Positions are read at the tap, while the cells are still alive, and passed on as plain
    // values in the order of the cells.
    std::vector<engine::Vec3> positions;
    for (auto& item : cellItems) {
        if (PortraitItem* i = item.Get()) positions.push_back(i->gameObject()->Position());
    }
    if (normal) {
        UIPortraitEventPageParam param;
        param.fromHome = false;
        param.worldPos = positions;
        param.hasWorldPos = true;
        param.btnIsBack = false;
        param.checkGiftFirst = false;
        pages->OpenUI(eventPage, param);
    } else if (PageFactory::HasPage(eventPage)) {
        pages->OpenUI(eventPage, UIPortraitEventMiniGamePageParam(false, positions, false, param_.enterType));
    }
}

// --- VideoAvatarItem ----------------------------------------------------------------------------------

VideoAvatarItem::VideoAvatarItem(engine::GameObject* stateRoot, int portraitId, bool pick) : id(portraitId) {
    // The parts are looked up by their path under the state root. A null root leaves the handles
    // empty, while the id and the pick flag are still kept.
    stateRoot_ = engine::Handle<engine::GameObject>(stateRoot);
    if (stateRoot) {
        pickedImage_ = engine::Handle<engine::GameObject>(stateRoot->FindChild("Bg/Pick"));
        getTip_ = engine::Handle<engine::GameObject>(stateRoot->FindChild("Bg/Green"));
        text_ = engine::Handle<engine::GameObject>(stateRoot->FindChild("text"));
    }
    // Called here as well, so that the visible parts agree with the flag from the start.
    SetPicked(pick);
}

// The pick mark and the pair of tip and text exclude each other: picked shows only the mark, not
// picked only the pair.
void VideoAvatarItem::SetPicked(bool value) {
    pick_ = value;
    SetShown(pickedImage_.Get(), value);
    SetShown(getTip_.Get(), !value);
    SetShown(text_.Get(), !value);
}

// --- UIPortraitNew ------------------------------------------------------------------------------------

void UIPortraitNew::OnAwake() {
    PageBase::OnAwake();
    if (PortraitItem* c = cell.Get()) c->gameObject()->SetActive(false);
    OnClick(collectBtn, this, [this] { OnClickCollectBtn(); });
    OnClick(closeBtn, this, [this] { OnClickCloseBtn(); });
}

// Brings the page back to having no portraits, no target and no purchase. Pack slots are not
// destroyed here, as OnBeginOpen reuses the children of their parent.
void UIPortraitNew::Clear() {
    for (auto& item : portraitItems) {
        if (PortraitItem* i = item.Get()) engine::Destroy(i->gameObject());
    }
    portraitItems.clear();
    videoAvatarItems.clear();
    targetUsed = 0;
    openedByPurchase_ = false;
    hasNewParam_ = false;
}

// The type of the parameter selects the view: UIPortraitNewParam fills cells from the collection,
// PortraitFromPackParam fills the pack slots. The parent of the other view is hidden.
void UIPortraitNew::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // The flag keeps the page registered once even if it begins to open twice without closing;
    // OnClosed relies on it too.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_PortraitItemStateChange, this, &UIPortraitNew::Refresh);
        listening_ = true;
    }
    Clear();
    SetText(collectText, LanguageText(kPlayTextId));
    engine::GameObject* cellRoot = cell.Get() ? cell->gameObject()->Parent() : nullptr;
    engine::GameObject* packRoot = goldAvatarFrame.Get() ? goldAvatarFrame->Parent() : nullptr;
    if (const auto* p = pageParam.As<UIPortraitNewParam>()) {
        param_ = *p;
        hasNewParam_ = true;
        SetShown(cellRoot, true);
        SetShown(packRoot, false);
        PortraitCollection* c = Collection(param_.enterType);
        for (int id : param_.avatarChipIDs) {
            const PortraitItemData* row = c ? c->GetItemDataByAvatarID(id) : nullptr;
            auto sprite = row ? LoadPortraitItem(id) : nullptr;
            if (!sprite) continue;
            PortraitItem* item = MakeCell(cell.Get(), id, sprite);
            if (!item) continue;
            item->SetState(row->existChip, row->chipSynthetiseNum, false);
            portraitItems.emplace_back(item);
        }
        // Both counts must be 1 before the portrait is chosen in advance. Ids {12} with one cell
        // make 12 the target; ids {12, 15} of which only 12 has a picture also give one cell, but
        // the target stays 0 and the tips show.
        if (param_.avatarChipIDs.size() == 1 && portraitItems.size() == 1) {
            SetText(collectText, LanguageText(90005));
            portraitItems.front()->CloseProgress();
            targetUsed = portraitItems.front()->portraitID;
            SetShown(tips.Get(), false);
        } else {
            SetText(collectText, LanguageText(90006));
            SetShown(tips.Get(), true);
        }
    } else if (const auto* pack = pageParam.As<PortraitFromPackParam>()) {
        SetShown(cellRoot, false);
        SetShown(packRoot, true);
        for (size_t i = 0; i < pack->avatarID.size(); ++i) {
            const int id = pack->avatarID[i];
            if (!packRoot || packRoot->ChildCount() == 0) break;
            // Existing children are used first, and the first child is cloned once they run out.
            // With two children and three avatars, slots 0 and 1 are reused and the third is a
            // clone.
            engine::GameObject* slot = i < packRoot->ChildCount() ? packRoot->GetChild(i) : engine::Instantiate(packRoot->GetChild(0), packRoot);
            auto templ = CommonMethod::LoadSellPortrait(id);
            if (!templ) continue;
            // Set only after a template has loaded, so a pack with nothing to show does not count
            // as a purchase.
            openedByPurchase_ = true;
            slot->SetActive(true);
            engine::GameObject* frame = slot->FindChild("GoldAvatarFrame/AvatarFrame");
            engine::Button* frameButton = frame ? frame->GetComponent<engine::Button>() : nullptr;
            // The frame itself should react to taps as well as the state button, so a button is
            // added where the frame has none.
            if (frame && !frameButton) frameButton = frame->AddComponent<engine::Button>();
            engine::GameObject* state = slot->FindChild("AvatarState");
            videoAvatarItems.emplace_back(state, id, false);
            if (frameButton) frameButton->onClick.AddListener(this, [this, id] { PickPackAvatar(id); });
            if (state) {
                if (auto* b = state->GetComponentInChildren<engine::Button>()) b->onClick.AddListener(this, [this, id] { PickPackAvatar(id); });
            }
            // A reused or cloned slot may still hold another avatar's icon. The children are
            // destroyed immediately because the loop ends only when the count has really reached
            // 0.
            if (engine::GameObject* iconRoot = slot->FindChild("GoldAvatarFrame/IconRoot")) {
                while (iconRoot->ChildCount() > 0) engine::DestroyImmediate(iconRoot->GetChild(0));
                ResourcesManager::Instance()->Instantiate("UI/Portraits/GiftPackAvatar/" + std::to_string(id), iconRoot);
            }
        }
        // Slots were added and shown above, so the layout is recomputed now and not left for a
        // later pass.
        if (auto* rect = packRoot ? packRoot->GetComponent<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        SetText(collectText, LanguageText(90006));
    }
}

// Keeps one id as the choice and repaints all the items against it, which also clears the former
// pick. Items are matched by id, so two entries with the same id are marked together.
void UIPortraitNew::PickPackAvatar(int id) {
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    targetUsed = id;
    SetText(collectText, LanguageText(90005));
    for (VideoAvatarItem& item : videoAvatarItems) item.SetPicked(item.id == id);
}

void UIPortraitNew::OnClickCollectBtn() {
    // With no target, as when several portraits are listed and none was picked, the button just
    // closes the page.
    if (targetUsed != 0) {
        // Pack avatars are the word-game event's; the draw's portraits belong to the collection shown.
        const int enterType = hasNewParam_ ? param_.enterType : static_cast<int>(PortraitEnterType::normal);
        if (PortraitCollection* c = Collection(enterType)) c->ApplyPortrait(targetUsed, kSceneNewPage, openedByPurchase_);
    }
    Close();
}

void UIPortraitNew::Refresh() {
    // Pack avatars have no collection rows to follow, so the event matters only for drawn
    // portraits on an open page.
    if (!isOpened || !hasNewParam_) return;
    PortraitCollection* c = Collection(param_.enterType);
    for (auto& item : portraitItems) {
        PortraitItem* i = item.Get();
        const PortraitItemData* row = i && c ? c->GetItemDataByAvatarID(i->portraitID) : nullptr;
        // Unlike the first fill, which passes false, this hands over the row's own inUse value, so
        // a cell follows a portrait being put on or taken off.
        if (row) i->SetState(row->existChip, row->chipSynthetiseNum, row->inUse);
    }
}

// The listener is removed before the base class closes the page. The event for the portrait event
// page is sent last, when that closing code has run, and it is sent for pack openings too.
void UIPortraitNew::OnClosed() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_PortraitItemStateChange, this, &UIPortraitNew::Refresh);
        listening_ = false;
    }
    PageBase::OnClosed();
    EventDispatcher::TriggerEvent<EventKey::E_GoBackToPortraitEventPage>();
}

// The counts are those of the lists built at opening: cells for drawn portraits, pack for bought
// ones. Since Clear empties both and one view is filled, at least one of them is 0.
nlohmann::ordered_json UIPortraitNew::StateJson() const {
    nlohmann::ordered_json s;
    s["button"] = collectText.Get() ? collectText->text() : "";
    s["tips"] = tips.Get() && tips->ActiveSelf();
    s["target"] = targetUsed;
    s["cells"] = static_cast<int>(portraitItems.size());
    s["pack"] = static_cast<int>(videoAvatarItems.size());
    s["bought"] = openedByPurchase_;
    return s;
}

// --- UIPortraitSpecial --------------------------------------------------------------------------------

void UIPortraitSpecial::OnAwake() {
    PageBase::OnAwake();
    OnClick(useBtn, this, [this] { OnClickUseBtn(); });
    OnClick(closeBtn, this, [this] { Close(); });
}

void UIPortraitSpecial::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (const auto* p = pageParam.As<UIPortraitSpecialParam>()) param_ = *p;
    else param_ = UIPortraitSpecialParam{};
    // Without a parameter the id is 0, and the use button then only closes the page.
    targetUsed = param_.avatarID;
    if (engine::Image* icon = special.Get()) {
        // If the picture does not load, the image keeps the one it already has.
        if (auto sprite = LoadPortraitItem(targetUsed)) icon->SetSprite(sprite);
    }
}

void UIPortraitSpecial::OnClickUseBtn() {
    if (targetUsed != 0) {
        if (PortraitCollection* c = Collection(param_.enterType)) c->ApplyPortrait(targetUsed, kSceneNewPage, false);
    }
    Close();
}

// --- UIPortraitPopups ---------------------------------------------------------------------------------

void UIPortraitPopups::OnAwake() {
    PageBase::OnAwake();
    OnClick(playBtn, this, [this] { OnPlayBtnClicked(); });
    OnClick(closeBtn, this, [this] { OnPageCloseBtnClicked(); });
}

// Fills the announcement from the manager's current case. Without a case row the title and picture
// stay as they are, but the countdown is still started.
void UIPortraitPopups::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    PortraitManager& m = *PortraitManager::Instance();
    auto row = m.GetCurrentCaseConfig();
    if (row) {
        // A missing picture leaves the template's.
        if (auto sprite = portrait::CaseSprite("UI/Portraits/Popups/", row->PopupsId); sprite && popupsBg.Get()) popupsBg->SetSprite(sprite);
        SetText(title, LanguageText(row->EventNameId));
    }
    if (UICountDown* c = uiCountDown.Get()) {
        engine::Handle<UIPortraitPopups> self(this);
        c->Show(m.EndTime(), [self] {
            // The countdown may end after the page was closed or destroyed, so the handle and
            // isOpen are both tested before closing.
            if (UIPortraitPopups* page = self.Get(); page && page->isOpen) page->Close();
        });
    }
}

void UIPortraitPopups::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    // The event can end between the request for the page and this moment, so it is checked again
    // once the page is fully open.
    if (!PortraitManager::Instance()->IsOpen()) Close();
}

void UIPortraitPopups::OnPlayBtnClicked() {
    // The page is told to close before the level is started, so the announcement is already on its
    // way out when play begins.
    Close();
    WordGameApi::Current().PlayCurrentLevel(true, false);
}

// --- Components ---------------------------------------------------------------------------------------

void RegisterPortraitPages() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIPortraitGift>("UIPortraitGift")
        .Base<PageBase>();
    r.Register<UIPortraitSpotted>("UIPortraitSpotted")
        .Base<PageBase>();
    r.Register<UIPortraitNew>("UIPortraitNew")
        .Base<PageBase>();
    r.Register<UIPortraitSpecial>("UIPortraitSpecial")
        .Base<PageBase>();
    r.Register<UIPortraitPopups>("UIPortraitPopups")
        .Base<PageBase>();
}

}  // namespace lexora
