/*
 * Offers an avatar pack for a limited time, sells it and shows the bought portraits in flight. The
 * entry packs its product, its times and its callbacks into an AvatarGiftParam and queues the gift
 * page, which shows the items and price, counts down and buys through ShopApi. A granted purchase
 * runs the entry's callback, closes the page and queues "UIPortraitNew". Entry and page share the
 * deadline only through the stored times, which the page writes when its parameter carries an
 * OpenPageAction.
 */
#include "events/portrait/PortraitUiHelpers.h"
#include "events/portrait/PortaritPackEntry.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

using portrait::SetText;

namespace {

// The stored times are both written and parsed with this form, so the two sides must change
// together, and values already saved are in it too.
constexpr const char* kDateForm = "yyyy/M/dd HH:mm:ss";

int OriginalIdOf(int itemId, int missing) {
    auto row = DataManager::Instance()->GetItemConfigById(itemId);
    return row ? row->OriginalId : missing;
}

engine::DateTime StoredTime(const char* key) {
    return CommonMethod::TryParseDateTime(DataManager::Instance()->GetString(key, ""), kDateForm);
}

}  // namespace

// Units that are 0 are left out, but seconds are written in each case, so the text always ends in
// a number: 1 hour and 5 seconds left gives 1時間5秒 after the prefix, with no minutes. Seconds below
// 0 are shown as 0.
std::string PackLimitText(engine::TimeSpan left) {
    std::string text = "制限時間：";
    if (left.Days() > 0) text += std::to_string(left.Days()) + "日";
    if (left.Hours() > 0) text += std::to_string(left.Hours()) + "時間";
    if (left.Minutes() > 0) text += std::to_string(left.Minutes()) + "分";
    text += std::to_string(std::max(0, left.Seconds())) + "秒";
    return text;
}

// --- PortaritPackEntry --------------------------------------------------------------------------------

engine::DateTime PortaritPackEntry::EndTime() { return engine::DateTime(2024, 2, 24, 23, 59, 59, 0, engine::DateTimeKind::Utc); }

// Build runs only when the component is added here, so repeated calls on one host return the same
// entry and do not add a second click listener. A null host gives nullptr.
PortaritPackEntry* PortaritPackEntry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entry = host->GetComponent<PortaritPackEntry>()) return entry;
    auto* entry = host->AddComponent<PortaritPackEntry>();
    entry->Build();
    return entry;
}

void PortaritPackEntry::Build() {
    auto* button = gameObject()->GetOrAddComponent<engine::Button>();
    button->onClick.AddListener(this, [this] { OnEntryClick(); });
    // Hidden before the offers are read, so the entry is also hidden when the shop has none. In
    // that case hasPackConfig stays false and productId is left as it was.
    gameObject()->SetActive(false);
    std::vector<ShopOffer> rows = ShopApi::Current().TypeOffers(kShopType);
    if (rows.empty()) return;
    hasPackConfig = true;
    productId = rows.front().productId;
    // Ids already set are kept; only an empty list is filled from the first offer.
    if (propIDs.empty()) {
        for (const PropLocalData& prop : rows.front().listProps) propIDs.push_back(prop.Id);
    }
}

void PortaritPackEntry::TryShowHomePagePack() {
    // The entry stays hidden in the game's own flows.
    gameObject()->SetActive(false);
}

void PortaritPackEntry::OnEntryClick() {
    // Until purchasing is ready, a click only shows the message and leaves the entry as it is, so
    // the player can click again.
    if (!ShopApi::Current().PurchasingInitialized()) {
        if (Toast* toast = Toast::CurrentInstance()) toast->ShowMessage("Error: \nplease check the Internet connection and try again.", 2.5f);
        return;
    }
    if (PageManager* pages = PageManager::CurrentInstance()) {
        PageBase* full = pages->GetCurrentFullPage();
        // Passing false leaves OpenPageAction empty, so opening the page from the entry keeps the
        // stored deadline instead of starting a new 20 minutes.
        pages->AddOpenTask(UIAvatarGift::kPageName, SetGiftPackParam(false), full ? full->PageName() : "", -1);
    }
    gameObject()->SetActive(false);
}

AvatarGiftParam PortaritPackEntry::SetGiftPackParam(bool withOpenAction) {
    AvatarGiftParam p;
    p.productID = productId;
    p.CD = engine::TimeSpan::FromHours(kCdHours);
    p.showTime = engine::TimeSpan::FromMinutes(kShowMinutes);
    p.avatarIDs = propIDs;
    // The callbacks are stored in the page's parameter and may run after the entry is destroyed,
    // so they hold a handle and not a raw this.
    engine::Handle<PortaritPackEntry> self(this);
    if (withOpenAction) {
        p.OpenPageAction = [self] {
            if (PortaritPackEntry* e = self.Get()) e->HasOpenWindow();
        };
    }
    p.BuyFinishAction = [self] {
        if (PortaritPackEntry* e = self.Get()) {
            e->BuyFinishCallback();
        } else {
            // The purchase must be remembered even when the entry no longer exists; only hiding
            // the button is dropped then.
            UPlayerPrefs::SetBool(pack_keys::kHasBuy, true);
        }
    };
    return p;
}

void PortaritPackEntry::HasOpenWindow() { DataManager::Instance()->SetBool(pack_keys::kOpenedWindow, true); }

void PortaritPackEntry::BuyFinishCallback() {
    UPlayerPrefs::SetBool(pack_keys::kHasBuy, true);
    gameObject()->SetActive(false);
}

// A stored flag decides alone, even when it is false. Only without one are the portraits looked
// at, and a single complete portrait among the pack's items is enough to count as bought. Without
// a pack config the answer is false.
bool PortaritPackEntry::CheckHasBuy() const {
    if (!hasPackConfig) return false;
    if (UPlayerPrefs::HasKey(pack_keys::kHasBuy)) return UPlayerPrefs::GetBool(pack_keys::kHasBuy, false);
    for (int item : propIDs) {
        const PortraitItemData* row = PortraitManager::Instance()->GetItemDataByAvatarID(PortaitID(item));
        if (row && row->IsComplete()) return true;
    }
    return false;
}

// Both bounds are exclusive: with a next show time of 10:00:00, the check still fails at exactly
// 10:00:00 and passes just after it, as long as EndTime has not been reached.
bool PortaritPackEntry::CheckEndTime() const {
    const engine::DateTime now = GameManager::ServerTime();
    return now < EndTime() && now > NextShowTime();
}

// The fixed EndTime also cuts a running showing short, even if its stored disappear time is later.
bool PortaritPackEntry::CheckDisapperTime() const {
    const engine::DateTime now = GameManager::ServerTime();
    return now < EndTime() && now < DisappearTime();
}

engine::DateTime PortaritPackEntry::NextShowTime() { return StoredTime(pack_keys::kNextShowTime); }
engine::DateTime PortaritPackEntry::DisappearTime() { return StoredTime(pack_keys::kDisappearTime); }
bool PortaritPackEntry::OpenedWindow() { return DataManager::Instance()->GetBool(pack_keys::kOpenedWindow, false); }
bool PortaritPackEntry::CanShowPack() const { return CheckEndTime() && !CheckHasBuy(); }
bool PortaritPackEntry::CheckEntryShow() const { return !CheckHasBuy() && OpenedWindow() && CheckDisapperTime(); }
int PortaritPackEntry::PortaitID(int itemId) { return OriginalIdOf(itemId, -1); }

// --- UIAvatarGift -------------------------------------------------------------------------------------

int UIAvatarGift::PortaitID(int itemId) { return OriginalIdOf(itemId, 0); }

void UIAvatarGift::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { CloseWindow(); });
    if (engine::Button* b = buyBtn.Get()) b->onClick.AddListener(this, [this] { BuyGift(); });
}

// The flag and the two blocking views change together here; BuyGift reads the flag to turn away a
// second purchase while one is running.
void UIAvatarGift::SetInPurchasing(bool value) {
    inPurchasing_ = value;
    SetShown(lockPanel.Get(), value);
    SetShown(loading.Get(), value);
}

void UIAvatarGift::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    SetInPurchasing(false);
    // Cleared first, so a page opened again without a fitting parameter does not go on with the
    // product of its previous opening.
    param_.reset();
    if (const auto* p = pageParam.As<AvatarGiftParam>()) param_ = *p;
    engine::GameObject* root = avatarRoot.Get();
    if (param_) {
        portraitIDs.clear();
        std::optional<ShopOffer> offer = ShopApi::Current().ProductOffer(param_->productID);
        // This must come before RefreshLimit below, which reads the stored disappear time and
        // closes the page once it has passed. With the entry's values, opening at 10:00 stores
        // 10:20 as the end of the sale and 10:00 two days later as the next showing.
        if (param_->OpenPageAction) {
            param_->OpenPageAction();
            const engine::DateTime now = GameManager::ServerTime();
            DataManager::Instance()->SetString(pack_keys::kDisappearTime, CommonMethod::DateTimeToString(now + param_->showTime, kDateForm));
            DataManager::Instance()->SetString(pack_keys::kNextShowTime, CommonMethod::DateTimeToString(now + param_->CD, kDateForm));
        }
        const std::vector<PropLocalData> items = offer ? offer->listProps : std::vector<PropLocalData>{};
        for (size_t i = 0; i < items.size(); ++i) {
            const int portrait = PortaitID(items[i].Id);
            portraitIDs.push_back(portrait);
            if (!root || root->ChildCount() == 0) continue;
            // Existing children are used first and child 0 is the pattern for the rest: with one
            // child and three items, item 0 takes that child and items 1 and 2 get copies.
            engine::GameObject* child = i < root->ChildCount() ? root->GetChild(i) : engine::Instantiate(root->GetChild(0), root);
            child->SetActive(true);
            // A copy of child 0 brings along the icon just placed there, so the old icons go
            // first. They must be destroyed immediately, because the loop ends only when
            // ChildCount drops to 0.
            if (engine::GameObject* iconRoot = child->FindChild("IconRoot")) {
                while (iconRoot->ChildCount() > 0) engine::DestroyImmediate(iconRoot->GetChild(0));
                ResourcesManager::Instance()->Instantiate("UI/Portraits/GiftPackAvatar/" + std::to_string(portrait), iconRoot);
            }
        }
        if (engine::Text* t = priceText.Get()) {
            std::string format = DataManager::Instance()->SelectDescribeById(NowKey);
            // Without a description text the bare price is shown.
            if (format.empty()) format = "{0}";
            t->SetText(offer ? CommonMethod::GetText(format, offer->priceText) : "");
        }
    }
    if (auto* rect = root ? root->GetComponent<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Must be set before RefreshLimit, which returns at once while the page does not count as
    // open.
    pageHasOpen = param_.has_value();
    updateCount = UPDATE_RATE + 1;
    RefreshLimit();
}

// RefreshLimit sets the counter back to 0, so the text is renewed on the 31st update after it: 30
// is still turned away by the comparison, 31 passes.
void UIAvatarGift::Update() {
    ++updateCount;
    if (!param_ || !pageHasOpen || updateCount <= UPDATE_RATE) return;
    RefreshLimit();
}

void UIAvatarGift::RefreshLimit() {
    if (!param_ || !pageHasOpen) return;
    const engine::TimeSpan left = PortaritPackEntry::DisappearTime() - GameManager::ServerTime();
    if (left.ticks > 0) {
        if (engine::Text* t = limitText.Get()) t->SetText(PackLimitText(left));
    } else {
        if (engine::Text* t = limitText.Get()) t->SetText("制限時間：終了");
        // Closing also clears pageHasOpen, so the expired branch does not run again on later
        // updates.
        CloseWindow();
    }
    updateCount = 0;
}

bool UIAvatarGift::inSalesHours() const { return PortaritPackEntry::DisappearTime() > GameManager::ServerTime(); }

void UIAvatarGift::BuyGift() {
    if (inPurchasing_ || !inSalesHours() || !param_) return;
    // Locked before the shop is called, because BuyFinishCallback unlocks. In the other order, an
    // answer given during the call would leave the page locked.
    SetInPurchasing(true);
    engine::Handle<UIAvatarGift> self(this);
    ShopApi::Current().BuyProduct(param_->productID, [self](bool granted) {
        if (UIAvatarGift* page = self.Get()) page->BuyFinishCallback(granted);
    });
}

void UIAvatarGift::BuyFinishCallback(bool granted) {
    Log::Info("purchase avatar BuyFinishCallback !!!!!!!!!!!!!!!!!!!!!!!");
    SetInPurchasing(false);
    // On failure the lock is already released and the page stays open, so the player can try again
    // while the sale lasts.
    if (!granted) {
        engine::Debug::Log("BuyFinishCallback is null");
        return;
    }
    if (param_ && param_->BuyFinishAction) param_->BuyFinishAction();
    // Copied before closing, so the next page's parameter does not depend on what closing does to
    // this page's list.
    const std::vector<int> bought = portraitIDs;
    CloseWindow();
    if (PageManager* pages = PageManager::CurrentInstance()) {
        PageBase* full = pages->GetCurrentFullPage();
        pages->AddOpenTask("UIPortraitNew", PortraitFromPackParam{bought}, full ? full->PageName() : "", -1);
    }
}

void UIAvatarGift::CloseWindow() {
    // Cleared even when the page is not open yet, which stops the countdown in Update in either
    // case.
    pageHasOpen = false;
    if (isOpen) Close();
}

void UIAvatarGift::OnClosed() {
    PageBase::OnClosed();
    updateCount = UPDATE_RATE;
}

std::string UIAvatarGift::LimitText() const { return limitText.Get() ? limitText->text() : ""; }
std::string UIAvatarGift::PriceText() const { return priceText.Get() ? priceText->text() : ""; }

// --- UIFlyPurchasePortrait ----------------------------------------------------------------------------

void UIFlyPurchasePortrait::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // Without a fitting parameter the list is emptied, so pictures from an earlier opening do not
    // fly again.
    if (const auto* p = pageParam.As<FlyPurchasePortraitParam>()) param_ = *p;
    else param_ = FlyPurchasePortraitParam{};
    SetShown(iconRoot.Get(), false);
    StartRoutine(Fly());
}

engine::Routine UIFlyPurchasePortrait::Fly() {
    // The guard is a local of the routine, so it lives across both waits, about 1.3 seconds in
    // all, until the page has been told to close.
    InputLockGuard lock;
    PageManager* pages = PageManager::CurrentInstance();
    const engine::Vec3 target = pages ? pages->GetInfoBtnPos() : engine::Vec3();
    std::vector<engine::Handle<engine::GameObject>> flying;
    for (const PurchasePortraitItem& item : param_.purchasePortraitItems) {
        engine::GameObject* picture = ResourcesManager::Instance()->Instantiate("UI/Portraits/GiftPackAvatar/" + std::to_string(item.portraitID), gameObject());
        if (!picture) continue;
        picture->SetPosition(item.startPos);
        if (engine::GameObject* frame = iconRoot.Get()) {
            // The frame is copied as a child of the picture, so it moves, shrinks and is destroyed
            // with it. The original was hidden on opening, so the copy has to be activated.
            engine::GameObject* copy = engine::Instantiate(frame, picture);
            copy->SetActive(true);
            copy->SetPosition(item.startPos);
        }
        flying.emplace_back(picture);
    }
    co_await engine::WaitSeconds(0.3f);
    for (auto& handle : flying) {
        // Handles are checked again after the wait, since a picture may have been destroyed in the
        // meantime.
        engine::GameObject* picture = handle.Get();
        if (!picture) continue;
        engine::Tweens::Move(picture, target, 1);
        engine::Tweens::Scale(picture, 0.6f, 1).OnComplete([handle] {
            if (engine::GameObject* p = handle.Get()) engine::Destroy(p);
        });
    }
    // As long as the move and scale tweens; a shorter wait would close the page with pictures
    // still on their way.
    co_await engine::WaitSeconds(1);
    Close();
}

// The names must equal the pages' kPageName values; the entry opens the gift page by that name.
void RegisterPortraitPackPages() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIAvatarGift>("UIAvatarGift")
        .Base<PageBase>();
    r.Register<UIFlyPurchasePortrait>("UIFlyPurchasePortrait").Base<PageBase>();
}

}  // namespace lexora
