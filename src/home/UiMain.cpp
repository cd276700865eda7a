/*
 * Runs the top bar: its buttons, coin balance, cup score, toasts and dimming veil. Awake finds the
 * parts by path and subscribes to events, Start writes the first numbers, and from then on events
 * and page openings or closings drive the changes. The Set...ButtonActive methods record what was
 * asked for and pass the fade to Show, some adding conditions such as an existing page or a
 * running competition. Optional features are reached through their Api classes, and a null
 * IfInstalled turns the matching behaviour off. The numbers in the coin and cup labels double as
 * state: the counting animations start from the text on screen.
 */
#include "home/UiMain.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ads/AdvertsApi.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/passes/PassesApi.h"
#include "meta/profile/ProfileApi.h"
#include "shop/ShopApi.h"
#include "word/WordGameApi.h"
#include "app/core/WireListener.h"
#include "ui/framework/messages/ToastType2.h"
#include "ui/framework/messages/UIBubbleTips.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// Accepts a null root, so lookups can be chained without a check; the users of the resulting
// handles test them before use.
engine::GameObject* Child(engine::GameObject* root, const char* path) { return root ? root->FindChild(path) : nullptr; }

// The full pages on which RefreshGiftTips may show a tip beside the coins; on other pages that it
// handles, both tips go off.
bool IsGiftTipPage(const std::string& name) {
    return name == "UIHomePage" || name == "DailyCalendar" || name == "UIGameMenu";
}

// While one of these pages opens, OnPageOpened stops the coin button's taps; OnPageClosed puts
// them back.
bool IsRewardPage(const std::string& name) {
    return name == "LexoraShop" || name == "GameReward" || name == "GameRewardNew" || name == "UIBingoMain";
}

// Empty when there is no full page, so comparing the result with a page name simply fails and
// callers need no null check.
std::string CurrentFullPageName() {
    PageBase* full = PageManager::Instance()->GetCurrentFullPage();
    return full ? full->PageName() : std::string();
}

}  // namespace

// --- Creation --------------------------------------------------------------------------------------------------

void UiMain::Awake() {
    // The paths must match the bar's node tree. A part that is not found leaves its handle empty,
    // and the methods below then skip it.
    engine::GameObject* root = gameObject();
    settingButton = Child(root, "Top/Setting");
    backButton = Child(root, "Top/Back");
    mapButton = Child(root, "Top/Map");
    infoButton = Child(root, "Top/Info");
    cupButton = Child(root, "Top/Cup");
    cupGoldIcon = Child(root, "Top/Cup/GoldIcon");
    cupScoreText = FindPart<engine::Text>(root, "Top/Cup/Text");
    shopButton = Child(root, "Top/Gold");
    shopIcon = Child(root, "Top/Gold/Button");
    shopEffect = Child(root, "Top/Gold/eff_Gold_liuguang");
    coinText = FindPart<engine::Text>(root, "Top/Gold/Text");
    shopCoinIcon = Child(root, "Top/Gold/GoldIcon");
    giftTip = Child(root, "Top/Gold/GiftTipBtn");
    freeGiftTip = Child(root, "Top/Gold/FreeGiftTip");
    goldBg = Child(root, "Top/Gold/Background");
    goldPlus = Child(root, "Top/Gold/Button/Image (1)");
    goldButtonImage = Child(root, "Top/Gold/Button/Image");
    windZone = Child(root, "Top/Gold/Taril_windZone");
    toast = Child(root, "Top/Toast");
    toastText = FindPart<engine::Text>(root, "Top/Toast/Text");
    toastType2 = FindPart<ToastType2>(root, "Top/Toast/ToastType2");
    medalButton = Child(root, "Top/Medal/Medal_Root");
    // Both x positions are read before anything moves the cup. Read later, the place aside could
    // be taken for the cup's own, and PlaceCup could no longer bring it back.
    if (auto* cup = cupButton ? cupButton->GetComponent<engine::RectTransform>() : nullptr) cupOwnX_ = cup->AnchoredPosition().x;
    if (auto* map = mapButton ? mapButton->GetComponent<engine::RectTransform>() : nullptr) cupAsideX_ = map->AnchoredPosition().x;

    // The anchors from 0 to 1 with no extra size stretch the veil over the whole strip. It starts
    // transparent and takes no taps, so the buttons work until SetVeil raises its alpha.
    if (engine::GameObject* top = Child(root, "Top")) {
        engine::GameObject* node = engine::CreateUINode("Veil", top);
        node->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        veil = node->AddComponent<engine::Image>();
        veil->SetColor(engine::Color(0, 0, 0, 0));
        veil->SetRaycastTarget(false);
    }

    BindClick(settingButton, &UiMain::OnSettingClick);
    BindClick(backButton, &UiMain::OnBackClick);
    BindClick(mapButton, &UiMain::OnMapClick);
    BindClick(infoButton, &UiMain::OnInfoClick);
    BindClick(cupButton, &UiMain::OnCupClick);
    // The click sits on the inner icon, not on shopButton; that is why SetShopButtonEnable
    // switches the icon's raycast target.
    BindClick(shopIcon, &UiMain::OnShopClick);
    BindClick(giftTip, &UiMain::OnGiftTipClick);

    // Comes last, so a handler that fires right after the subscription already finds the handles
    // filled.
    WireEvents(true);
}

// Skips an empty handle or an object without a Button. The bar is passed as the listener's owner,
// and the member pointer lets one lambda serve all the handlers.
void UiMain::BindClick(const engine::Handle<engine::GameObject>& button, void (UiMain::*handler)()) {
    auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
    if (click) click->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
}

// Writes both numbers at once, without counting. RefreshGoldCount and UpdateTourPlayingScore later
// parse these labels as their starting values, so they have to hold plain numbers.
void UiMain::Start() {
    if (engine::Text* text = coinText.Get()) {
        text->SetText(std::to_string(DataManager::Player ? DataManager::Player->GetBalance() : 0));
    }
    auto* competitions = CompetitionApi::IfInstalled();
    const int playLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    SetCupScoreText(competitions ? competitions->LocalScore(playLevel) : 0);
}

void UiMain::OnDestroy() {
    // The event bus skips a destroyed object's listeners; they are removed here as well.
    WireEvents(false);
    // Ends the running toast timer, coin count and veil fade along with the bar.
    toastTimer_.Kill();
    goldCount_.Kill();
    veilFade_.Kill();
}

// One list serves both directions, so an event added here is also released by OnDestroy.
void UiMain::WireEvents(bool on) {
    WireListener(on, EventKey::E_RefreshGoldCount, this, &UiMain::RefreshGoldCount);
    WireListener(on, EventKey::E_BlinkGoldIcon, this, &UiMain::BlinkGoldIcon);
    WireListener(on, EventKey::E_UpdateTourPlayingScore, this, &UiMain::UpdateTourPlayingScore);
    WireListener(on, EventKey::E_TourStateChanged, this, &UiMain::OnTourStateChanged);
    WireListener(on, EventKey::E_IsShowGift, this, &UiMain::OnIsShowGift);
    WireListener(on, EventKey::E_RemoveGift, this, &UiMain::OnRemoveGift);
    WireListener(on, EventKey::E_GiftTipsShake, this, &UiMain::OnGiftTipsShake);
    WireListener(on, EventKey::E_AchivimentComplete, this, &UiMain::OnAchivimentComplete);
    // At creation rather than at the first frame: the first page may open before that.
    const CallbackFor<std::string, PageBase*> opened(this, &UiMain::OnPageOpened), closed(this, &UiMain::OnPageClosed);
    if (on) {
        PageManager::RegisterUiOpenedEvent(opened);
        PageManager::RegisterUiClosedEvent(closed);
    } else {
        PageManager::UnRegisterUiOpenedEvent(opened);
        PageManager::UnRegisterUiClosedEvent(closed);
    }
}

// --- Buttons ---------------------------------------------------------------------------------------------------

engine::Tween UiMain::Show(const engine::Handle<engine::GameObject>& button, bool shown, bool clickable) {
    // Returns an empty tween when the object or its CanvasGroup is missing, which
    // SetShopButtonActiveTemp relies on to tell whether there is a fade to wait for.
    engine::GameObject* go = button.Get();
    if (!go) return {};
    engine::Tween fade;
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
        // An earlier fade is stopped first, or a fade-out still running would pull the alpha
        // against the new one.
        engine::Tweens::Kill(group);
        fade = engine::Tweens::Fade(group, shown ? 1.0f : 0.0f, BUTTON_FADE_TIME);
    }
    // Taps change at once, not at the end of the fade, so a button that is fading out no longer
    // reacts. With clickable false the button is visible but its own graphic takes no taps.
    if (auto* graphic = go->GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(shown && clickable);
    return fade;
}

// The settings and back buttons share one place. The flags are updated before the loop below reads
// them, so it sees the state after this call.
void UiMain::ShowInSlot(const engine::Handle<engine::GameObject>& button, bool shown) {
    Show(button, shown);
    (button.Get() == settingButton.Get() ? settingVisible : backVisible) = shown;
    // The one of the two that is not shown while the other is gives up the place at once.
    for (auto [hidden, visible, other] : {std::tuple{&settingButton, settingVisible, backVisible},
                                          std::tuple{&backButton, backVisible, settingVisible}}) {
        // When back is shown and settings is not, the settings fade is cut and its alpha set to 0,
        // so the two never cross-fade in that state. With neither shown, the normal fade-out is
        // left to finish.
        if (visible || !other) continue;
        if (auto* group = *hidden ? (*hidden)->GetComponent<engine::CanvasGroup>() : nullptr) {
            engine::Tweens::Kill(group);
            group->alpha = 0;
        }
    }
}

// settingShown keeps the request even if the page does not exist; ShowInSlot records the real
// visibility separately in settingVisible.
void UiMain::SetSettingButtonActive(bool active) {
    settingShown = active;
    ShowInSlot(settingButton, active && PageFactory::HasPage(kSettingPage));
}

// Chooses by the page on top and falls back to the tour's help. An empty result means there is
// nothing to explain, and both callers treat it so.
std::string UiMain::InfoPage() const {
    const std::string top = PageManager::Instance()->GetCurrentUIName();
    if (top == "UIBattlePass") return "UIBattlePassInfo";
    if (top == "UICollectionEventMain") return "UICollectionEventHelp";
    return CompetitionApi::IfInstalled() ? "UITourInfo" : std::string();
}

// The answer holds for the page on top at the moment of the call, so this has to run again after
// the top page changes.
void UiMain::SetInfoButtonActive(bool active) {
    const std::string page = InfoPage();
    infoShown = active;
    Show(infoButton, active && !page.empty() && PageFactory::HasPage(page));
}

// Three things go together: the fade of the whole button, the taps on its inner icon and the shine
// effect. shopShown is set inside the call.
void UiMain::SetShopButtonActive(bool active) {
    Show(shopButton, shopShown = active);
    SetShopButtonEnable(active);
    if (shopEffect) shopEffect->SetActive(active);
}

void UiMain::SetCupButtonActive(bool active) {
    auto* competitions = CompetitionApi::IfInstalled();
    cupShown = active;
    // cupShown keeps the request, while the cup appears only if a competition feature is there and
    // wants its champion entry shown.
    const bool visible = active && competitions && competitions->IsShowChampion();
    Show(cupButton, visible);
    // Show switches just the graphic on the button's own node; the group's flag also stops taps on
    // its children.
    if (auto* group = cupButton ? cupButton->GetComponent<engine::CanvasGroup>() : nullptr) {
        group->blocksRaycasts = visible;
    }
}

void UiMain::SetMedalButtonActive(bool active) {
    Show(medalButton, medalShown = active);
    if (auto* group = medalButton ? medalButton->GetComponent<engine::CanvasGroup>() : nullptr) {
        group->blocksRaycasts = active;
    }
    // The entry's content is refreshed when it is shown, not when it is hidden.
    if (active) AchievementsApi::Current().RefreshMedalEntry(medalButton.Get());
}

// Hiding the map does not move the cup; that is left to the next CupPositionAdaptive.
void UiMain::SetMapButtonActive(bool active) {
    Show(mapButton, mapShown = active);
    // The map takes its place back from a cup that stood aside in it.
    if (active) PlaceCup(false);
}

void UiMain::SetVeil(float alpha, float duration) {
    engine::Image* image = veil.Get();
    if (!image) return;
    // Last in the strip, over every button; while it dims the bar it takes the taps meant for them.
    image->gameObject()->SetAsLastSibling();
    // Set at once in both directions: with alpha 0 the buttons get their taps back at the start of
    // the fade-out.
    image->SetRaycastTarget(alpha > 0);
    // A fade left running would go on writing its own alpha over the new value, also over one set
    // directly with duration 0.
    veilFade_.Kill();
    if (duration > 0) {
        veilFade_ = engine::Tweens::Fade(image, alpha, duration);
    } else {
        image->SetAlpha(alpha);
    }
}

// A request to stand aside counts only while the map is not shown, since that is the place the cup
// would take; with mapShown true, PlaceCup(true) still gives cupOwnX_. The height is kept.
void UiMain::PlaceCup(bool aside) {
    auto* rect = cupButton ? cupButton->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->SetAnchoredPosition(engine::Vec2(aside && !mapShown ? cupAsideX_ : cupOwnX_, rect->AnchoredPosition().y));
}

// The rank page puts the cup in its own place. On the game menu it depends on the other entries,
// and on other pages the cup stays where it is.
void UiMain::CupPositionAdaptive() {
    const std::string full = CurrentFullPageName();
    if (full == "UIChampionshipRank") {
        PlaceCup(false);
        return;
    }
    if (!CompetitionApi::Current().IsSystemOpened() || !CompetitionApi::Current().IsShowChampion() ||
        full != "UIGameMenu") {
        return;
    }
    // One open feature of the three is enough to move the cup aside.
    const bool crowded = (PortraitApi::Current().IsOpen()) || (PassesApi::Current().MiniPassIsOpening()) ||
                         (ButterflyApi::Current().IsValid());
    PlaceCup(crowded);
}

void UiMain::SetShopButtonActiveTemp(bool active) {
    // shopShown is not touched, so the state set by SetShopButtonActive outlives this temporary
    // one. Taps are off in both directions: here for the outer graphic, in the next call for the
    // inner icon.
    engine::Tween fade = Show(shopButton, active, false);
    SetShopButtonEnable(false);
    if (shopEffect) shopEffect->SetActive(active);
    if (active) return;
    // The coin counter's parts come back once the fade-out has ended (not when a new fade cut it short).
    engine::Handle<UiMain> self(this);
    auto showGold = [self] {
        if (UiMain* bar = self.Get()) bar->SetGoldBtnAndBgAndAddImageIsShow(true);
    };
    // With no fade to wait for, the parts are switched back on immediately.
    if (fade) {
        fade.OnComplete(showGold);
    } else {
        showGold();
    }
}

// Changes taps only; how the icon looks is up to Show.
void UiMain::SetShopButtonEnable(bool active) {
    if (engine::GameObject* go = shopIcon.Get()) {
        if (auto* graphic = go->GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(active);
    }
}

// Covers the background and the two images of the plus button; the coin icon and the balance text
// are not affected.
void UiMain::SetGoldBtnAndBgAndAddImageIsShow(bool isShow) {
    for (auto* part : {&goldBg, &goldButtonImage, &goldPlus}) {
        if (*part) (*part)->SetActive(isShow);
    }
}

void UiMain::SetWindZoneActive(bool active) {
    if (windZone) windZone->SetActive(active);
}

// Reads the label, so during a countdown it gives the number currently on screen, not the target.
// Without a label it is 0.
int32_t UiMain::GetCupScore() const {
    engine::Text* text = cupScoreText.Get();
    return text ? CommonMethod::TryParseInt(text->text()) : 0;
}

// --- Toasts ----------------------------------------------------------------------------------------------------

void UiMain::ShowToast(int32_t InId, const std::string& InParams) {
    // The text is filled before ShowToastKind starts the animation. Every "{0}" in the localized
    // line is replaced by InParams.
    if (engine::Text* line = toastText.Get()) {
        line->SetText(CommonMethod::ReplaceAll(LocalLanguage::Instance()->Item(InId), "{0}", InParams));
    }
    ShowToastKind(0);
}

void UiMain::ShowToast2(int32_t InId, int32_t InTitleId, const std::string& InTitleParams, engine::GameObject* icon,
                        const std::vector<std::string>& InParams) {
    if (ToastType2* panel = toastType2.Get()) panel->ShowToast(InId, InTitleId, InTitleParams, icon, InParams);
    ShowToastKind(1);
}

// Kind 0 is the single line, any other kind the panel with title and icon. Both sit under the same
// animator, so the one not wanted is scaled to 0 and the other to 1.
void UiMain::ShowToastKind(int kind) {
    const bool line = kind == 0;
    if (engine::Text* text = toastText.Get()) text->gameObject()->SetLocalScale(engine::Vec3::One() * (line ? 1.0f : 0.0f));
    if (ToastType2* panel = toastType2.Get()) {
        panel->gameObject()->SetLocalScale(engine::Vec3::One() * (line ? 0.0f : 1.0f));
    }
    // Without this, the timer of an earlier toast would switch off the new one too soon: a toast
    // shown one second after another would lose that second.
    toastTimer_.Kill();
    SetToastOn(true);
    engine::Handle<UiMain> self(this);
    toastTimer_ = engine::Tweens::DelayedCall(line ? kToastTime : kToast2Time, [self] {
        if (UiMain* bar = self.Get()) bar->SetToastOn(false);
    }).SetTarget(this);
}

void UiMain::SetToastOn(bool on) {
    auto* animator = toast ? toast->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetBool("on", on);
}

// --- Clicks ----------------------------------------------------------------------------------------------------

void UiMain::OnSettingClick() {
    if (ProfileApi::IfInstalled()) PageManager::Instance()->OpenUI(kSettingPage);
}

void UiMain::OnMapClick() { PageManager::Instance()->OpenUI("UIMap"); }

// The page is worked out again at the click. "UITourInfo" is returned only with the competition
// feature installed, so its parameters can be asked for directly.
void UiMain::OnInfoClick() {
    PageManager* pages = PageManager::Instance();
    const std::string page = InfoPage();
    if (page == "UITourInfo") {
        pages->OpenUI(page, CompetitionApi::Current().TourInfoParams(false));
    } else if (!page.empty()) {
        pages->OpenUI(page);
    }
}

void UiMain::OnCupClick() {
    auto* bubble = cupButton ? cupButton->GetComponent<BubbleHelper>() : nullptr;
    if (!bubble) return;
    // The shared bubble is made on the first question, over every page of the UI root.
    if (!UIBubbleTips::Instance()) {
        if (engine::GameObject* uiRoot = PageManager::Instance()->gameObject()) {
            ResourcesManager::Instance()->Instantiate("UI/Widgets/BubbleTips", uiRoot, false);
        }
    }
    // In a badge tournament the bubble explains the score task; otherwise, or without the
    // competition feature, it shows the general cup text.
    constexpr int kCupBubbleText = 70120;
    auto* competitions = CompetitionApi::IfInstalled();
    bubble->Show(competitions && competitions->IsBadgeTournament() ? competitions->ScoreTaskDesc()
                                                                    : LocalLanguage::Instance()->Item(kCupBubbleText));
}

// Does nothing on the bingo page. The purchase is prepared before the shop page opens, and the
// click is counted here but not for the gift tip.
void UiMain::OnShopClick() {
    auto* shop = ShopApi::IfInstalled();
    if (!shop || CurrentFullPageName() == "UIBingoMain") return;
    if (auto* word = WordGameApi::IfInstalled()) word->CountShopClick();
    shop->PrepareCoinPurchase();
    PageManager::Instance()->OpenUI("LexoraShop");
}

void UiMain::OnGiftTipClick() {
    auto* shop = ShopApi::IfInstalled();
    if (!shop) return;
    shop->PrepareCoinPurchase();
    if (auto* animator = giftTip ? giftTip->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger("Click");
    // The shop waits 0.65 seconds while the tip's click animation plays. The bar is the delay's
    // target, which ties the call to it.
    engine::Tweens::DelayedCall(0.65f, [] { PageManager::Instance()->OpenUI("LexoraShop"); }).SetTarget(this);
}

// The page on top decides what going back means. The game menu and the calendar have their own
// ways out; other pages are simply closed.
void UiMain::OnBackClick() {
    PageManager* pages = PageManager::Instance();
    const std::string top = pages->GetCurrentUIName();
    auto* word = WordGameApi::IfInstalled();
    constexpr int kQuitGame = 4, kDailyToHomeUI = 5;
    if (top == "UIGameMenu") {
        // Leaving a daily level sets PlayLevel back to CurrentLevel before the calendar opens, and
        // skips the reset, report and advert steps below.
        if (CommonMethod::IsPlayDailyLevel()) {
            if (DataManager::Player) DataManager::Player->PlayLevel = DataManager::Player->CurrentLevel;
            pages->OpenUI("DailyCalendar");
            return;
        }
        if (word) word->ResetContinuousLevels();
        // The swipe report and the event go out before the home page is brought back; the advert
        // calls follow after it.
        if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) ReportSink::Current().PutWordSwipe();
        EventDispatcher::TriggerEvent<EventKey::E_BackHomeFromNormalLevel>();
        pages->BackToHomeUI();
        if (auto* adverts = AdvertsApi::IfInstalled()) adverts->QuitLevel();
        if (word) word->ShowInter(kQuitGame);
        return;
    }
    if (top == "DailyCalendar") {
        pages->BackToHomeUI();
        if (word) word->ShowInter(kDailyToHomeUI);
        return;
    }
    // The shop needs this extra step and then closes like any other page, so there is no return
    // here.
    if (top == "LexoraShop" && word) word->ClearInShop();
    pages->CloseCurrentPage();
}

// --- Event reactions -------------------------------------------------------------------------------------------

void UiMain::RefreshGoldCount() {
    // The count starts from the number on screen, not from the last balance. With 100 shown and a
    // balance of 250 it runs from 100 to 250; if another refresh arrives at 180, the next count
    // continues from 180 without a jump.
    engine::Text* text = coinText.Get();
    if (!text) return;
    const int shown = CommonMethod::TryParseInt(text->text());
    const int balance = DataManager::Player ? DataManager::Player->GetBalance() : 0;
    goldCount_.Kill();
    engine::Handle<engine::Text> label(text);
    goldCount_ = engine::Tweens::Float(static_cast<float>(shown), static_cast<float>(balance), 0.5f, [label](float v) {
                     if (engine::Text* t = label.Get()) t->SetText(std::to_string(static_cast<int>(v)));
                 })
                     .OnComplete([label, balance] {
                         // The exact balance is written at the end because a float cannot hold
                         // every large integer: 16777217 would come out as 16777216.
                         if (engine::Text* t = label.Get()) t->SetText(std::to_string(balance));
                     })
                     .SetTarget(text);
}

void UiMain::BlinkGoldIcon() {
    engine::GameObject* icon = shopCoinIcon.Get();
    if (!icon) return;
    // Both scales are absolute and the blink ends at 1.0, so one cut short at a larger size still
    // returns to normal.
    engine::Tweens::Kill(icon);
    engine::Sequence blink = engine::Tweens::NewSequence();
    blink.Append(engine::Tweens::Scale(icon, 1.3f, 0.1f)).Append(engine::Tweens::Scale(icon, 1.0f, 0.1f));
    blink.SetTarget(icon);
}

void UiMain::SetCupScoreText(int value) {
    if (engine::Text* text = cupScoreText.Get()) text->SetText(std::to_string(value));
}

void UiMain::UpdateTourPlayingScore(int32_t total) {
    const int shown = GetCupScore();
    // Only a drop from a non-zero score to 0 is counted down, by Update; 30 to 45 is written at
    // once. The old number is read before the label changes, because the comparison at the end
    // needs it too.
    if (shown != 0 && total == 0) {
        cupCounting_ = true;
        cupShown_ = cupStart_ = shown;
        cupTarget_ = total;
    } else {
        cupCounting_ = false;
        SetCupScoreText(total);
    }
    if (engine::Text* text = cupScoreText.Get()) {
        engine::GameObject* go = text->gameObject();
        // Stops an earlier punch on the same object; the new one ends at scale 1.0, so quick
        // updates do not leave the number enlarged.
        engine::Tweens::Kill(go);
        engine::Sequence punch = engine::Tweens::NewSequence();
        punch.Append(engine::Tweens::Scale(go, 1.7f, 0.05f)).Append(engine::Tweens::Scale(go, 1.0f, 0.05f));
        punch.SetTarget(go);
    }
    // Played for a gain only; an equal or lower score gets the punch alone.
    if (shown < total) {
        if (auto* animator = cupButton ? cupButton->GetComponent<engine::Animator>() : nullptr) {
            animator->SetTrigger("Cup_AOR_A_ZhuangJi");
        }
    }
}

void UiMain::Update() {
    if (!cupCounting_) return;
    const int direction = cupTarget_ < cupShown_ ? -1 : 1;
    // The step is the frame's share of the whole distance, so a long count takes about a second.
    // From 600 to 0 with a frame of 0.016 s it is -9.6, cut to -9.
    int step = static_cast<int>(engine::Time::DeltaTime() * static_cast<float>(cupTarget_ - cupStart_));
    // A small distance would round to 0 and never finish: from 30 the share is -0.48, so the step
    // becomes -1 and the count loses one per frame.
    if (step * direction < 1) step = direction;
    cupShown_ += step;
    // Stops an overshoot: at 5 with a step of -9 the value would be -4, and is set to the target 0
    // instead.
    if ((direction < 0 && cupShown_ <= cupTarget_) || (direction > 0 && cupShown_ >= cupTarget_)) {
        cupShown_ = cupTarget_;
        cupCounting_ = false;
    }
    SetCupScoreText(cupShown_);
}

// Ignored away from the game menu. SetCupButtonActive adds its own champion condition to the two
// tested here.
void UiMain::OnTourStateChanged() {
    if (CurrentFullPageName() != "UIGameMenu") return;
    auto* competitions = CompetitionApi::IfInstalled();
    SetCupButtonActive(competitions && competitions->IsOnProgressing() && competitions->IsSystemOpened());
}

void UiMain::OnIsShowGift(bool show) {
    if (giftTip) giftTip->SetActive(show);
    // The free tip goes off whether show is true or false; RefreshGiftTips is what can turn it on
    // again.
    if (freeGiftTip) freeGiftTip->SetActive(false);
}

// Hides the tip once the shop has no gift left, or when there is no shop; it does not show one.
void UiMain::OnRemoveGift() {
    auto* shop = ShopApi::IfInstalled();
    if (giftTip && !(shop && shop->IsExistGiftData())) giftTip->SetActive(false);
}

void UiMain::OnGiftTipsShake() {
    if (auto* animator = giftTip ? giftTip->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger("Idle");
}

void UiMain::OnAchivimentComplete(int32_t id, std::string titleId) {
    auto* achievements = AchievementsApi::IfInstalled();
    if (!achievements) return;
    constexpr int kCompleteText = 50003, kCompleteTitle = 50004;
    engine::GameObject* icon = achievements->AchivimentIconInstance(id);
    // titleId is a text id in string form. Its localized text is passed as the title's parameter,
    // and the icon instance goes along to the panel.
    ShowToast2(kCompleteText, kCompleteTitle, LocalLanguage::Instance()->Item(CommonMethod::TryParseInt(titleId)), icon,
               {});
}

// A page without a config or with an empty mainUIButton leaves the tips as they are, so opening
// one over a full page does not change them.
void UiMain::RefreshGiftTips(PageBase* page) {
    if (!page || !page->pageConfig || page->pageConfig->mainUIButton.empty() || !giftTip || !freeGiftTip) return;
    auto* shop = ShopApi::IfInstalled();
    const bool giftPage = IsGiftTipPage(page->PageName());
    // The free tip has priority: with both a free offer and gift data, only the free tip shows, so
    // the two are not lit together. Without a shop both go off.
    const bool free = giftPage && shop && shop->CanShowFreeTips();
    freeGiftTip->SetActive(free);
    giftTip->SetActive(giftPage && !free && shop && shop->IsExistGiftData());
}

void UiMain::OnPageOpened(std::string pageName, PageBase* page) {
    RefreshGiftTips(page);
    if (IsRewardPage(pageName)) SetShopButtonEnable(false);
}

void UiMain::OnPageClosed(std::string pageName, PageBase* page) {
    // The tips are decided for the full page now current, not for the one that closed. Closing
    // "UIGiftNotify" leaves them unchanged.
    if (pageName != "UIGiftNotify") RefreshGiftTips(PageManager::Instance()->GetCurrentFullPage());
    // Taps return only if the coin button is meant to be active, so closing a reward page does not
    // enable a hidden button.
    if (IsRewardPage(pageName)) SetShopButtonEnable(GetShopButtonActive());
}

}  // namespace lexora
