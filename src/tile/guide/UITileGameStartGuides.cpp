// The start page's tutorials: which one the page offers after the plane has landed, and how each is
// shown on the guide overlay.
#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/helpers/LocalLanguage.h"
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

void UITileGameStart::tryShowGuide() {
    TileGameManager& hub = Hub();
    const TileGuideFlags flags = hub.Guides();
    // One tutorial at a time: a page brought back while its tutorial is still up offers no second one.
    if (isGuiding < 1) {
        const OpenReason reason = startParams ? startParams->reason : OpenReason::None;
        if (flags.CanGuideActivityOpen()) {
            ShowStartButtonGuide(TileGuide::ActivityOpen, ActivityOpenText(hub.PlayMode()));
        } else if (reason == OpenReason::LevelPass) {
            if (hub.isPlayingCheckLevelIndex() && hub.OpenedGifts().empty()) {
                ShowCheckPointGiftGuide();
            } else if (flags.CanGuideQuickEnterLevel()) {
                ShowStartButtonGuide(TileGuide::QuickEnterLevel, 95038);
            } else if (flags.CanGuideRepeatPlay()) {
                ShowRepeatPlayGuide();
            }
        } else if (reason == OpenReason::Normal || reason == OpenReason::LevelFail) {
            ShowStartButtonGuide(TileGuide::QuickEnterLevel, 95038);
        }
    }
    engine::Debug::Log("tryShowGuide isGuiding = " + std::to_string(isGuiding));
    TowerTopManager* tower = hub.towerTop.get();
    if (isGuiding < 1 && !(tower && tower->IsConfigOpen())) StartRoutine(tryOpenGifts());
}

UITileGameGuide* UITileGameStart::ShowOneStepGuide(const char* templateName, TileGuide flag, int textId,
                                                   engine::GameObject* highlight, std::function<void()> onClick) {
    UITileGameGuide* guide = UITileGameGuide::Create(templateName, gameObject());
    if (!guide) return nullptr;
    ++isGuiding;
    auto* image = highlight ? highlight->GetComponent<engine::Image>() : nullptr;
    guide->AddGuideStep(TileGameGuideStepData(LocalLanguage::Instance()->Item(textId), image, std::move(onClick), true, false,
                                              false, false, false, false, false));
    engine::Handle<UITileGameStart> self(this);
    guide->StartGuide([self, flag] {
        // Shown to its end: the flag is cleared only now, so a guide cut short comes back.
        TileGameManager::Instance()->Guides().Set(flag, false);
        if (UITileGameStart* page = self.Get()) --page->isGuiding;
    });
    return guide;
}

void UITileGameStart::ShowStartButtonGuide(TileGuide flag, int textId) {
    TileGameManager& hub = Hub();
    if (flag == TileGuide::QuickEnterLevel && !(hub.Guides().CanGuideQuickEnterLevel() && hub.CurLevelIndex() > hub.BeginLevelIndex())) {
        return;
    }
    engine::Handle<UITileGameStart> self(this);
    ShowOneStepGuide("UITileGameGuideStartGame", flag, textId, startButtonMask.Get(), [self] {
        AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false);
        if (self.Get()) Hub().EnterLevel();
    });
}

bool UITileGameStart::ShowCheckPointGiftGuide() {
    TileGameManager& hub = Hub();
    if (!hub.Guides().CanGuideCheckPointGift() || hub.CurCheckLevelIndex() <= hub.BeginLevelIndex()) return false;
    auto* node = dynamic_cast<UIMapItemCheck*>(getMapItemByLevelIndex(hub.CurCheckLevelIndex()));
    if (!node) return false;
    engine::Handle<UIMapItemCheck> target(node);
    return ShowOneStepGuide("UITileGameGuideCheckPoint", TileGuide::CheckPointGift, 95039, node->MaskImage.Get(), [target] {
               if (UIMapItemCheck* item = target.Get()) item->OpenGift();
           }) != nullptr;
}

bool UITileGameStart::ShowRepeatPlayGuide() {
    UIMapItem* node = nullptr;
    for (UIMapSection* section : mapSections) {
        if ((node = section->GetFirstLevelItemLessStar())) break;
    }
    if (!node) return false;
    // Counted from the scroll on, so neither the tower check nor the gift opener starts meanwhile.
    ++isGuiding;
    StartRoutine(RepeatPlayGuide(engine::Handle<UIMapItem>(node)));
    return true;
}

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
        co_await engine::WaitSeconds(0.4f);
    }
    --isGuiding;
    UIMapItem* item = node.Get();
    ShowOneStepGuide("UITileGameGuideRepeatPlay", TileGuide::RepeatPlay, 95064, item ? item->MaskImage.Get() : nullptr, {});
}

}  // namespace lexora
