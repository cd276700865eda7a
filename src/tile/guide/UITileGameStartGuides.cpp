// The start page's tutorials: which one the page offers after the plane has landed, and how each is
// shown on the guide overlay.
#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/portrait/PortraitApi.h"
#include "engine/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tile/TileGameManager.h"
#include "tile/TowerTopManager.h"
#include "tile/UIMapSection.h"
#include "tile/UITileGameStart.h"
#include "tile/guide/UITileGameGuide.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora {

namespace {

TileGameManager& Hub() { return *TileGameManager::Instance(); }

// The activity-open tutorial's text by play mode.
int ActivityOpenText(int playMode) {
    switch (playMode) {
        case 3: return 95088;
        case 4: return 95105;
        case 5: return 95120;
        case 7: return 95170;
        default: return 95027;
    }
}

}  // namespace

// Offers at most one tutorial, judged in order: the activity opening first whatever the open
// reason, then a choice by reason. A guide that starts raises isGuiding within the call, so the
// count afterwards tells whether one is up; if it is still 0 and the tower's config is not open,
// the gift opener runs instead.
void UITileGameStart::tryShowGuide() {
    TileGameManager& hub = Hub();
    const TileGuideFlags flags = hub.Guides();
    // One tutorial at a time: a page brought back while its tutorial is still up offers no second one.
    if (isGuiding < 1) {
        const OpenReason reason = startParams ? startParams->reason : OpenReason::None;
        if (flags.CanGuideActivityOpen()) {
            ShowStartButtonGuide(TileGuide::ActivityOpen, ActivityOpenText(hub.PlayMode()));
        } else if (reason == OpenReason::LevelPass) {
            // Once this branch is taken the two below are not tried, even when
            // ShowCheckPointGiftGuide finds nothing to show; the gift opener can then get its
            // turn.
            if (hub.isPlayingCheckLevelIndex() && hub.OpenedGifts().empty()) {
                ShowCheckPointGiftGuide();
            } else if (flags.CanGuideQuickEnterLevel()) {
                ShowStartButtonGuide(TileGuide::QuickEnterLevel, 95038);
            } else if (flags.CanGuideRepeatPlay()) {
                ShowRepeatPlayGuide();
            }
        } else if (reason == OpenReason::Normal || reason == OpenReason::LevelFail) {
            // No flag is tested here because ShowStartButtonGuide tests this one itself and
            // returns without a guide when it is not due.
            ShowStartButtonGuide(TileGuide::QuickEnterLevel, 95038);
        }
    }
    engine::Debug::Log("tryShowGuide isGuiding = " + std::to_string(isGuiding));
    TowerTopManager* tower = hub.towerTop.get();
    if (isGuiding < 1 && !(tower && tower->IsConfigOpen())) StartRoutine(tryOpenGifts());
}

UITileGameGuide* UITileGameStart::ShowOneStepGuide(const char* templateName, const std::string& flagKey, const std::string& message,
                                                   engine::GameObject* highlight, std::function<void()> onClick,
                                                   std::function<void()> after, bool addLevelStep, float yOffset) {
    UITileGameGuide* guide = UITileGameGuide::Create(templateName, gameObject());
    if (!guide) return nullptr;
    // Raised before StartGuide, which can finish within the call when the step has no target; the
    // callback's decrement then has a count to take back.
    ++isGuiding;
    auto* image = highlight ? highlight->GetComponent<engine::Image>() : nullptr;
    TileGameGuideStepData step(message, image, std::move(onClick), !addLevelStep, addLevelStep, false, false, false, false,
                               addLevelStep);
    step.yOffset = yOffset;
    guide->AddGuideStep(std::move(step));
    engine::Handle<UITileGameStart> self(this);
    guide->StartGuide([self, flagKey, after = std::move(after)] {
        // Shown to its end: the flag is cleared only now, so a guide cut short comes back.
        UPlayerPrefs::SetBool(flagKey, false);
        // The flag is saved even when the page is gone; only the count and the follow-up need the
        // page.
        UITileGameStart* page = self.Get();
        if (!page) return;
        // Dropped before the follow-up, which may start the next guide and count it afresh.
        --page->isGuiding;
        if (after) after();
    });
    return guide;
}

void UITileGameStart::ShowStartButtonGuide(TileGuide flag, int textId) {
    TileGameManager& hub = Hub();
    // Flag and level are tested here for this guide only; the activity-open flag is tested by the
    // caller. With a begin index of 1 the guide stays away at level index 1 and can show from 2
    // on.
    if (flag == TileGuide::QuickEnterLevel && !(hub.Guides().CanGuideQuickEnterLevel() && hub.CurLevelIndex() > hub.BeginLevelIndex())) {
        return;
    }
    engine::Handle<UITileGameStart> self(this);
    ShowOneStepGuide("UITileGameGuideStartGame", TileGuideFlags::Key(flag), LocalLanguage::Instance()->Item(textId), startButtonMask.Get(), [self] {
        AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false);
        if (self.Get()) Hub().EnterLevel();
    });
}

// True only when an overlay was created. The current check level must lie beyond the begin level
// and its map item must be a UIMapItemCheck; otherwise nothing is shown and the flag stays set.
bool UITileGameStart::ShowCheckPointGiftGuide() {
    TileGameManager& hub = Hub();
    if (!hub.Guides().CanGuideCheckPointGift() || hub.CurCheckLevelIndex() <= hub.BeginLevelIndex()) return false;
    auto* node = dynamic_cast<UIMapItemCheck*>(getMapItemByLevelIndex(hub.CurCheckLevelIndex()));
    if (!node) return false;
    engine::Handle<UIMapItemCheck> target(node);
    return ShowOneStepGuide("UITileGameGuideCheckPoint", TileGuideFlags::Key(TileGuide::CheckPointGift), LocalLanguage::Instance()->Item(95039),
                            node->MaskImage.Get(), [target] {
               if (UIMapItemCheck* item = target.Get()) item->OpenGift();
           }) != nullptr;
}

bool UITileGameStart::ShowRepeatPlayGuide() {
    UIMapItem* node = nullptr;
    for (UIMapSection* section : mapSections) {
        // Stops at the first section that has such an item, so the order of mapSections decides.
        if ((node = section->GetFirstLevelItemLessStar())) break;
    }
    if (!node) return false;
    // Counted from the scroll on, so neither the tower check nor the gift opener starts meanwhile.
    ++isGuiding;
    StartRoutine(RepeatPlayGuide(engine::Handle<UIMapItem>(node)));
    return true;
}

// Scrolls the level into view with input locked, then shows the guide on it. The item is held by
// handle because it can go during the wait; the guide then gets no highlight image.
engine::Routine UITileGameStart::RepeatPlayGuide(engine::Handle<UIMapItem> node) {
    {
        InputLockGuard lock;
        if (UIMapItem* item = node.Get()) {
            if (engine::RectTransform* content = mapScrollRect ? mapScrollRect->content.Get() : nullptr) {
                engine::Tweens::To([this] { return ContentY(); }, [this](float y) { SetContentY(y); },
                                   FocusY(item->GetLevelPosition().y), 0.4f)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(content);
            }
        }
        // Matches the scroll's 0.4 s, and the lock ends with this block, so the guide starts on a
        // settled map. A longer scroll needs a longer wait.
        co_await engine::WaitSeconds(0.4f);
    }
    // Gives back the count taken for the scroll. ShowOneStepGuide takes its own with no wait
    // between, so tryShowGuide cannot see 0 in the gap; if no overlay can be made, the count stays
    // given back.
    --isGuiding;
    UIMapItem* item = node.Get();
    ShowOneStepGuide("UITileGameGuideRepeatPlay", TileGuideFlags::Key(TileGuide::RepeatPlay), LocalLanguage::Instance()->Item(95064),
                     item ? item->MaskImage.Get() : nullptr, {});
}

// --- The add-level guides -----------------------------------------------------------------------------

namespace {

void Click() { AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false); }

}  // namespace

// True means a guide was started, so the rest of the opening comes later, through
// AfterAddLevelGuide or the introduction's tap.
bool UITileGameStart::RouteAddLevelGuides() {
    TileGameManager& hub = Hub();
    if (!FirstEntryIncomplete()) return false;
    // The acorn the guides point at stands on the map (special add levels point at the entrance).
    const bool marker = acornTrans && acornTrans->ActiveSelf();
    if (hub.CanGuideAddLevel() && (hub.IsAddLevelSpecial() || marker)) {
        ShowAddLevelGuide(hub.IsAddLevelSpecial());
        return true;
    }
    if (hub.CanGuideAddLevelInit() && marker) {
        ShowAddLevelIntroGuide();
        return true;
    }
    return false;
}

// Runs after the first guide's flag has been cleared, and chains to the introduction if that is
// still due; otherwise the page's opening goes on.
void UITileGameStart::AfterAddLevelGuide() {
    if (Hub().CanGuideAddLevelInit() && FirstEntryIncomplete() && acornTrans && acornTrans->ActiveSelf()) {
        ShowAddLevelIntroGuide();
    } else {
        onEnableContinue();
    }
}

// The overlay reads its target's position only once, when the step is shown, so the map must have
// finished scrolling before show runs. Both times are 0.02 s and belong together.
engine::Routine UITileGameStart::ShowAtMapTop(std::function<void()> show) {
    ScrollContent(MapTopY(), 0.02f, engine::Ease::Linear);
    co_await engine::WaitSeconds(0.02f);
    show();
}

void UITileGameStart::ShowAddLevelGuide(bool special) {
    engine::Handle<UITileGameStart> self(this);
    auto after = [self] {
        if (UITileGameStart* page = self.Get()) page->AfterAddLevelGuide();
    };
    if (special) {
        engine::GameObject* area = PortraitApi::Current().TileEntranceGuideArea(portraitEntrance.Get());
        ShowOneStepGuide("UITileGameGuideStartGame", TileGameManager::kGuideAddLevel, LocalLanguage::Instance()->Item(95146), area,
                         Click, after, true, -100);
        return;
    }
    StartRoutine(ShowAtMapTop([self, after] {
        UITileGameStart* page = self.Get();
        if (!page) return;
        const std::string text = CommonMethod::GetText(LocalLanguage::Instance()->Item(95144), Hub().GetLevelConfigFirstAddLevelInitLength());
        engine::GameObject* icon = page->acornTrans && page->acornTrans->ChildCount() > 0 ? page->acornTrans->GetChild(0) : nullptr;
        page->ShowOneStepGuide("UITileGameGuideStartGame", TileGameManager::kGuideAddLevel, text, icon, [self] {
            Click();
            // Back to the plane; the introduction (or the opening) follows without waiting.
            UITileGameStart* p = self.Get();
            engine::GameObject* plane = p ? p->airplane.Get() : nullptr;
            // OnClickMask runs this before it ends the guide, so the scroll is started first and
            // AfterAddLevelGuide follows in the same tap.
            if (auto* rect = plane ? engine::RectTransform::Of(plane) : nullptr) {
                p->ScrollContent(p->FocusY(rect->AnchoredPosition().y), 0.5f, engine::Ease::Linear);
            }
        }, after, true, 0);
    }));
}

void UITileGameStart::ShowAddLevelIntroGuide() {
    engine::Handle<UITileGameStart> self(this);
    StartRoutine(ShowAtMapTop([self] {
        UITileGameStart* page = self.Get();
        if (!page) return;
        engine::GameObject* icon = page->acornTrans && page->acornTrans->ChildCount() > 0 ? page->acornTrans->GetChild(0) : nullptr;
        // No follow-up is passed: the tap itself starts AddLevelInitStart while this guide still
        // counts in isGuiding, and the overlay ends after that.
        page->ShowOneStepGuide("UITileGameGuideStartGame", TileGameManager::kGuideAddLevelInit, LocalLanguage::Instance()->Item(95145),
                               icon, [self] {
                                   if (UITileGameStart* p = self.Get()) p->StartRoutine(p->AddLevelInitStart());
                               }, {}, true);
    }));
}

}  // namespace lexora
