/*
 * Fills three pages of the tile activity when they open: the rules of the current play mode, the
 * tower's rules, and the introduction that starts play. All three take their state from
 * TileGameManager at that moment, so a later change shows at the next opening. The introduction
 * also joins the activity as it opens, and its start button chooses between the map and the level.
 */
#include "tile/UITileRules.h"

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/Split.h"
#include "engine/tween/Tweens.h"
#include "events/portrait/PortraitApi.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shop/ShopApi.h"
#include "tile/TileGameManager.h"
#include "tile/UITileGameStart.h"
#include "tile/TowerTopManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

void Click() { AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false); }

}  // namespace

// Counts from 0: in "10,20,30" index 1 gives 20, while 3 and -1 give 0. The split pieces are views
// into the list, so they must not be kept beyond it.
int UITileRules::IdAt(const std::string& list, int index) {
    const std::vector<std::string_view> ids = engine::Split(list, ',');
    if (index < 0 || static_cast<size_t>(index) >= ids.size()) return 0;
    return CommonMethod::TryParseInt(ids[static_cast<size_t>(index)]);
}

void UITileRules::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeButton.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

void UITileRules::OnBeginOpen(bool) {
    const int mode = TileGameManager::Instance()->PlayMode();
    if (engine::GameObject* pictures = content.Get()) {
        const std::vector<engine::GameObject*> children = pictures->Children();
        // Mode 2 of four pictures leaves only the third active; a mode past the last child hides
        // them all. The same number indexes both text lists below, so the three orders have to
        // agree.
        for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == mode);
    }
    LocalLanguage* texts = LocalLanguage::Instance();
    if (engine::Text* t = titleText.Get()) t->SetText(texts->Item(IdAt(titleID, mode)));
    if (engine::Text* t = describeText.Get()) t->SetText(texts->Item(IdAt(descriptionID, mode)));
}

void UITowerTopRule::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

void UITowerTopRule::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    for (size_t i = 0; i < objs.size(); ++i) {
        engine::GameObject* item = objs[i].Get();
        if (!item) continue;
        // Starting from zero at each opening lets the animation play again on a reused page.
        item->SetLocalScale({0, 0, 1});
        // The starts are staggered by index: 0.5, 0.7 and 0.9 seconds for the first three, so the
        // third is done at 1.15. An empty entry still uses up its turn.
        engine::Tweens::Scale(item, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetDelay(0.5f + 0.2f * static_cast<float>(i));
    }
    TowerTopManager* tower = TileGameManager::Instance()->towerTop.get();
    // Without a tower manager this is false, and the reward-floor text is shown.
    const bool toBottom = tower && tower->BackToOrigin();
    if (engine::Text* t = rule3.Get()) t->SetText(LocalLanguage::Instance()->Item(toBottom ? kFallToBottomText : kFallToRewardFloorText));
}

void UITileGameNewStart::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = startButton.Get()) b->onClick.AddListener(this, [this] { OnClickStart(); });
    if (engine::Button* b = closeButton.Get()) {
        b->onClick.AddListener(this, [this] {
            Click();
            Close();
        });
    }
    if (engine::Button* b = helpButton.Get()) {
        b->onClick.AddListener(this, [] {
            Click();
            PageManager::Instance()->OpenUI(UITileRules::kPageName);
        });
    }
}

void UITileGameNewStart::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    EventDispatcher::TriggerEvent<EventKey::E_PortraitMiniGameRefresh>();
    TileGameManager* hub = TileGameManager::Instance();
    if (UICountDown* c = countDown.Get()) c->Show(hub->EndDateTime(), {}, false, "Finished");
    // Joining happens on opening, not on the start button, so a player who just closes the page
    // has joined too.
    hub->JoinActivity();
    ShopApi::Current().SetScene(UITileGameStart::kShopScene);
    // Only this mode replaces the two texts; the others keep what the template holds.
    if (IsPlayMode(hub->PlayMode(), TilePlayMode::Screw)) {
        if (engine::Text* t = describeText.Get()) t->SetText(LocalLanguage::Instance()->Item(95172));
        if (engine::Text* t = titleText.Get()) t->SetText(LocalLanguage::Instance()->Item(95163));
    }
}

void UITileGameNewStart::OnClickStart() {
    TileGameManager* hub = TileGameManager::Instance();
    // The week's first tutorial runs on the map; without one the level starts at once.
    const bool addLevelGuide = hub->CanGuideAddLevel() && !PortraitApi::Current().GetFirstEnterIsComplete();
    // Either tutorial is enough to choose the map. If the add-level guide is possible but the
    // first enter is already complete, and no opening guide is due, the level starts directly.
    if (hub->Guides().CanGuideActivityOpen() || addLevelGuide) {
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
    } else {
        hub->EnterLevel();
    }
    Click();
    // The page closes on both paths, after the next destination has been requested.
    Close();
}

}  // namespace lexora
