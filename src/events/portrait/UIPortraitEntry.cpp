/*
 * Drives the portrait event's entrance: its bar, badge, countdown and finished mark, and the page
 * a tap leads to. Figures come from PortraitManager and the level just won; SetCurState turns them
 * into what is visible. After a won level, BeginRefresh shows the acorn count without that level's
 * gain and sets needProgress, then Refresh(false) clears the flag and counts the gain up in a
 * tween sequence. HomePageRefresh skips that staging and shows the present total at once. Bar
 * values pass through GetProgress and ClampMap, apart from the plain 0 of an ended or emptied bar.
 */
#include "events/portrait/PortraitUiHelpers.h"
#include "events/portrait/UIPortraitEntry.h"

#include "app/audio/AudioManager.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitPageParams.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EntranceHost.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

using portrait::CurrentFullPageName;
using portrait::SetText;

namespace {

PortraitManager& Manager() { return *PortraitManager::Instance(); }

constexpr const char* kGameMenu = "UIGameMenu";
// Serves as both the length of one bar move and the pause between count-up steps, so a move is
// over about when its acorn is counted.
constexpr float kStepTime = 0.15f;

// A null root, a missing child or a missing component all end in an empty handle, so users of the
// result test Get() first.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

template <class T>
void SetOn(const engine::Handle<T>& h, bool on) {
    if (T* c = h.Get()) c->gameObject()->SetActive(on);
}

// The acorns of the level just won (none: the level carries no output data).
std::optional<int> LevelAcorns() {
    // No value differs from zero: output of another collect type also gives none, and Refresh then
    // leaves the bar alone, while GetCollectNum and BeginRefresh treat it as 0.
    auto output = WordGameApi::Current().LevelCollectOutput();
    if (!output || output->collectType != 2) return std::nullopt;
    return output->total;
}

}  // namespace

// Repeated calls on one host return the same component, so Build runs once and the tap listener is
// added once. A null host gives null.
UIPortraitEntry* UIPortraitEntry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entry = host->GetComponent<UIPortraitEntry>()) return entry;
    auto* entry = host->AddComponent<UIPortraitEntry>();
    entry->Build();
    return entry;
}

void UIPortraitEntry::Build() {
    const EntranceHostParts parts = AdoptEntranceHost(gameObject(), kTemplate, kViewName);
    engine::GameObject* view = parts.view;
    engine::Button* button = parts.button;
    button->onClick.AddListener(this, [this] { OnClickPortraitButton(); });
    progressImage = Find<engine::Image>(view, "Bar/Fill");
    uiCountDown = Find<UICountDown>(view, "CountDown");
    finishText = engine::Handle<engine::GameObject>(view ? view->FindChild("Finish") : nullptr);
    tipImage = Find<engine::Image>(view, "Tip");
    tipCountImage = Find<engine::Image>(view, "TipCount");
    tipText = Find<engine::Text>(view, "TipCount/Text");
    fullEffect = engine::Handle<engine::GameObject>(view ? view->FindChild("FullEffect") : nullptr);
    fullEffectParticle = Find<engine::ParticleSystem>(view, "FullEffect");
    fastSettleModule = Find<FastSettleModule>(view, "FastSettle");
    // Comes after the lookup of fastSettleModule, the handle filled on the line before.
    SetFastSettleModuleAction();
}

void UIPortraitEntry::OnDisable() {
    // The count-up belongs to the view on show: it ends with it.
    countUp_.Kill();
    barTween_.Kill();
}

// Destruction takes the same path as hiding, so neither tween outlives the component.
void UIPortraitEntry::OnDestroy() { OnDisable(); }

bool UIPortraitEntry::HasCollcetProgress() const { return Manager().SucceedNeedFlyCollectItem(); }

int UIPortraitEntry::GetCollectNum() { return LevelAcorns().value_or(0); }

// An event whose time is up still qualifies, not only an open one; the home-page switch, the
// unlock and the lock-time check must hold in both cases.
bool UIPortraitEntry::NeedShowEntry() const {
    PortraitManager& m = Manager();
    return m.ShowOnHomePage && m.IsUnLock() && (m.IsOpen() || m.IsTimesUp()) && !m.CloseByLockTime();
}

float UIPortraitEntry::BarFill() const { return progressImage.Get() ? progressImage->fillAmount() : 0.0f; }

std::string UIPortraitEntry::BadgeText() const {
    engine::Image* count = tipCountImage.Get();
    // The text keeps its last number while the badge is hidden, so visibility is tested before the
    // text is read.
    if (!count || !count->gameObject()->ActiveSelf() || !tipText.Get()) return "";
    return tipText->text();
}

void UIPortraitEntry::SetBar(float fill) {
    // A tween still running would overwrite the fill on its next update, so it ends before the
    // direct set.
    barTween_.Kill();
    if (engine::Image* bar = progressImage.Get()) bar->SetFillAmount(fill);
}

void UIPortraitEntry::TweenBar(float fill, bool emptyAfterLeavingPlayPage) {
    engine::Image* bar = progressImage.Get();
    if (!bar) return;
    barTween_.Kill();
    // The completion callback holds a handle, not the raw pointer, because the image may be gone
    // when the tween ends.
    engine::Handle<engine::Image> handle(bar);
    barTween_ = engine::Tweens::FillAmount(bar, fill, kStepTime);
    if (emptyAfterLeavingPlayPage) {
        // A full box that the player left the level-complete view for shows empty on the next view.
        barTween_.OnComplete([handle] {
            if (CurrentFullPageName() == kGameMenu) return;
            if (engine::Image* b = handle.Get()) b->SetFillAmount(0);
        });
    }
}

void UIPortraitEntry::StartCountDown() {
    if (UICountDown* c = uiCountDown.Get()) {
        // The countdown can outlast the entrance, so its callback goes through a handle and does
        // nothing once the entrance is gone.
        engine::Handle<UIPortraitEntry> self(this);
        c->Show(Manager().EndTime(), [self] {
            if (UIPortraitEntry* e = self.Get()) e->OnTimeOut();
        });
    }
}

// Applies one state to all parts of the view. An overrideValue of 0 means the badge takes its
// number from the manager; any other value is shown as given, which the count-up uses for its
// intermediate totals. None is ignored and leaves the previous state in place.
void UIPortraitEntry::SetCurState(EntryState state, int overrideValue) {
    if (state == EntryState::None) return;
    state_ = state;
    const bool complete = state == EntryState::Complete;
    const bool badge = !complete && !timeout && (state == EntryState::TipOne || state == EntryState::TipLargeNum);
    // Overrides whatever fill the caller has just set, so callers set the bar before the state.
    // The plain 0 lies below the 0.1 that ClampMap gives an empty box.
    if (complete || timeout) SetBar(0);
    SetOn(tipImage, false);
    SetOn(tipCountImage, badge);
    if (engine::Text* t = tipText.Get()) {
        t->gameObject()->SetActive(badge);
        if (badge) t->SetText(std::to_string(overrideValue != 0 ? overrideValue : Manager().GetTipsNum()));
    }
    if (engine::ParticleSystem* p = fullEffectParticle.Get()) {
        if (badge) {
            p->Play();
        } else {
            p->Stop();
        }
    }
    SetShown(finishText.Get(), complete);
    // The countdown and the finished mark exclude each other.
    if (UICountDown* c = uiCountDown.Get()) c->gameObject()->SetActive(!complete);
}

void UIPortraitEntry::ShowEffect(bool shown) { SetShown(fullEffect.Get(), shown); }

void UIPortraitEntry::HomePageRefresh() {
    PortraitManager& m = Manager();
    // The one-time top-up to the next box for a player who never saw the first box explained.
    if (UPlayerPrefs::GetInt("GuideCollectFinish", 0) == 0 && m.GetAcornNum() > 0) {
        m.SetAcornCount(10 - m.GetAcornNum() % 10);
        UPlayerPrefs::SetInt("GuideCollectFinish", 1);
    }
    // Tested after the top-up above, so that step takes place even when the entrance ends up
    // hidden.
    if (!NeedShowEntry()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // Only the remainder towards the next box counts: with 23 acorns GetProgress gives 0.3 and the
    // bar stands at 0.1 + 0.8 * 0.3 = 0.34.
    SetBar(ClampMap(GetProgress(m.GetAcornNum())));
    StartCountDown();
    if (m.IsCurCaseComplete) {
        SetCurState(EntryState::Complete, 0);
    } else if (m.GetAcornProgress() >= 2) {
        SetCurState(EntryState::TipLargeNum, 0);
    } else if (m.GetAcornProgress() >= 1) {
        SetCurState(EntryState::TipOne, 0);
    } else {
        SetCurState(EntryState::NoTip, 0);
    }
}

// Prepares the view for a count-up by showing the total as it was before the level. Refresh(false)
// later plays the difference.
void UIPortraitEntry::BeginRefresh() {
    PortraitManager& m = Manager();
    if (!NeedShowEntry()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    StartCountDown();
    if (m.IsCurCaseComplete) {
        SetCurState(EntryState::Complete, 0);
        return;
    }
    // With 23 acorns held and 5 from the level, value is 18: the bar shows 0.74 and the badge 1,
    // although the held total already covers two boxes.
    const int value = m.GetAcornNum() - LevelAcorns().value_or(0);
    SetBar(ClampMap(GetProgress(value)));
    // From here Refresh(true) returns at once, so it cannot jump to the final total before the
    // count-up has played.
    needProgress = true;
    if (value > 19) {
        // The count is passed explicitly because it belongs to the total before the level, not to
        // what the manager holds now.
        SetCurState(EntryState::TipLargeNum, value / 10);
    } else if (value > 9) {
        SetCurState(EntryState::TipOne, value / 10);
    } else {
        SetCurState(EntryState::NoTip, 0);
    }
}

// With immediately set it shows the final total in one go; otherwise it replays the level's acorns
// one by one from the earlier total.
void UIPortraitEntry::Refresh(bool immediately) {
    PortraitManager& m = Manager();
    if (needProgress && immediately) return;
    if (!NeedShowEntry() || m.CheckIsRemainLevel()) {
        gameObject()->SetActive(false);
        return;
    }
    // Set before the exits for a complete case and for missing level data, so those count as begun
    // too. A hidden entrance leaves the flag as it was.
    hasBeginRefreshSucceedProgress_ = true;
    gameObject()->SetActive(true);
    if (m.IsCurCaseComplete) {
        SetCurState(EntryState::Complete, 0);
        return;
    }
    const std::optional<int> level = LevelAcorns();
    if (!level) return;
    const int held = m.GetAcornNum();
    const int gained = *level;
    const int value = held - gained;
    StartCountDown();
    if (immediately) {
        SetBar(ClampMap(GetProgress(held)));
        const int tips = held / 10;
        SetCurState(tips > 1 ? EntryState::TipLargeNum : tips == 1 ? EntryState::TipOne : EntryState::NoTip, 0);
        return;
    }
    // Puts the bar back to the earlier total, so the steps start from the right place even when
    // BeginRefresh did not run before.
    SetBar(ClampMap(GetProgress(value)));
    AudioManager::Instance()->PlaySound(AudioName::acorn_collect2);
    // Example: 12 held with 3 gained gives value 9, and 12 % 10 = 2 is below 3, so one step is
    // played and the count stops at 10. With 13 held and 3 gained, 3 is not below 3 and all three
    // steps run from 10.
    int steps = gained;
    // A level that fills the box stops at the full bar with the badge showing.
    if (held % 10 < gained || UPlayerPrefs::GetInt("GuideCollectFinish", 0) == 0) steps = 10 - value % 10;
    needProgress = false;
    // Both callbacks of every step share this counter, and it lives as long as the sequence holds
    // them.
    auto running = std::make_shared<int>(value);
    engine::Handle<UIPortraitEntry> self(this);
    countUp_ = engine::Tweens::NewSequence();
    for (int i = 0; i < steps; ++i) {
        countUp_.AppendCallback([self, running] {
            UIPortraitEntry* e = self.Get();
            if (!e) return;
            // The bar moves towards the next acorn before it is counted. From 8 it goes to 0.82
            // for the ninth; for the tenth the remainder is 0, which stands for a full box and
            // goes to 0.9 instead of back to 0.1.
            const int next = (*running + 1) % 10;
            if (next != 0) {
                e->TweenBar(ClampMap(next / 10.0f), false);
            } else {
                e->TweenBar(ClampMap(1), true);
            }
        });
        countUp_.AppendInterval(kStepTime);
        // The count rises only after the interval, so a badge for a filled box appears once the
        // bar has arrived.
        countUp_.AppendCallback([self, running] {
            UIPortraitEntry* e = self.Get();
            if (!e) return;
            *running += 1;
            const int tips = *running / 10;
            if (tips >= 2) {
                e->SetCurState(EntryState::TipLargeNum, tips);
            } else if (tips == 1) {
                e->SetCurState(EntryState::TipOne, 1);
            } else {
                e->SetCurState(EntryState::NoTip, 0);
            }
        });
    }
}

void UIPortraitEntry::ForceRefresh() {
    // BeginRefresh sets the flag again on its normal path, so it stays cleared only when the
    // entrance is hidden or the case complete.
    needProgress = false;
    BeginRefresh();
}

void UIPortraitEntry::OnClickPortraitButton() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    PortraitManager& m = Manager();
    const UIPortraitGiftParam gift{false, 0, static_cast<int>(PortraitEnterType::normal)};
    // On the game menu the box page comes first, but only while the guide result page is the
    // current one; a box ready otherwise leads to the pop-up or the event page.
    if (CurrentFullPageName() == kGameMenu) {
        if (m.CanOpenGift() && pages->GetCurrentUIName() == "UIGuidePortraitsresult") {
            pages->OpenUI("UIPortraitGift", gift);
        } else if (m.CheckEntryShowPopups()) {
            pages->OpenUI("UIPortraitPopups");
        } else {
            pages->OpenUI("UIPortraitEventPage", UIPortraitEventPageParam{false, {}, false, false, true});
        }
        return;
    }
    // Elsewhere the pop-up takes precedence over a ready box, and a complete case leads to the
    // event page even if a box could be opened.
    if (m.CheckEntryShowPopups()) {
        pages->OpenUI("UIPortraitPopups");
    } else if (!m.CanOpenGift() || m.IsCurCaseComplete) {
        pages->OpenUI("UIPortraitEventPage", UIPortraitEventPageParam{true, {}, false, false, true});
    } else {
        pages->OpenUI("UIPortraitGift", gift);
    }
}

}  // namespace lexora
