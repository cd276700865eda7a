/*
 * Builds the activity's button inside a host node on first use and finds the same one again later.
 * Enabling it picks the background, while the countdown and the red dot change only when ShowTime
 * and SetRedPoint are called. All of them read the tile hub's current state and keep no copy here.
 * A tap checks the network first, then whether the activity is open, and ends in a message, the
 * start page or the time-up notice.
 */
#include "tile/UITileGameEntrance.h"

#include "app/audio/AudioManager.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitApi.h"
#include "platform/Reachability.h"
#include "tile/TileGameManager.h"
#include "tile/TowerTopManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "tile/TileApi.h"

namespace lexora {

UITileGameEntrance* UITileGameEntrance::In(engine::GameObject* host) {
    if (!host) return nullptr;
    if (engine::GameObject* made = host->FindChild(kNodeName)) return made->GetComponent<UITileGameEntrance>();
    engine::GameObject* made = ResourcesManager::Instance()->Instantiate(kTemplate, host, false);
    if (!made) return nullptr;
    // The lookup above searches by this name; without the rename a later call could miss the node
    // and add a second entrance.
    made->SetName(kNodeName);
    // The host's own placeholder look gives way to the entrance's.
    if (engine::GameObject* label = host->FindChild("Label")) label->SetActive(false);
    return made->GetComponent<UITileGameEntrance>();
}

void UITileGameEntrance::Awake() {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, [this] { OnClick(); });
}

void UITileGameEntrance::OnEnable() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // With no initialised activity there is no play mode to go by, so the backgrounds stay as they
    // are.
    if (!hub || !hub->IsActivityInitialize()) return;
    // With three backgrounds, mode 2 shows index 2 and mode 3 falls back to index 0. An empty list
    // also gives 0, and the loop then does nothing.
    const int shown = BackgroundIndex(hub->PlayMode(), static_cast<int>(background.size()));
    for (size_t i = 0; i < background.size(); ++i) {
        if (background[i]) background[i]->SetActive(static_cast<int>(i) == shown);
    }
}

void UITileGameEntrance::ShowTime() {
    TileGameManager* hub = TileGameManager::Instance();
    UICountDown* countDown = timeCountDown.Get();
    if (!countDown) return;
    // Finishing every level replaces the running countdown with the fixed text, even if the week
    // has time left.
    if (hub->AllLevelFinished()) {
        countDown->CodeSetEndTimeText("Finished");
    } else {
        countDown->Show(hub->EndDateTime(), {}, false, "Finished");
    }
}

void UITileGameEntrance::SetRedPoint() {
    TileGameManager* hub = TileGameManager::Instance();
    TowerTopManager* tower = hub->towerTop.get();
    const bool towerPart = tower && tower->IsOpen() && tower->NeedGetReward();
    // The acorn part belongs to the acorn mini-game; without it no acorn gift waits.
    PortraitApi& portrait = PortraitApi::Current();
    // The level asked about is one past the first add level's initial length: a length of 10 asks
    // for level 11. All four conditions must hold for this part to light the dot.
    const bool acornPart = hub->IsCanShowAddLevel(hub->GetLevelConfigFirstAddLevelInitLength() + 1) && hub->CurModelIsOpen() &&
                           portrait.MiniGameCanOpenGift() && !portrait.MiniGameCaseComplete();
    if (redPoint) redPoint->SetActive(towerPart || acornPart);
    // An absent or closed tower counts as 0. Two tower rewards and one mini-game gift tip show 3.
    const int number = (tower && tower->IsOpen() ? tower->GetCanRewardCount() : 0) + portrait.MiniGameGiftTips();
    if (engine::Text* text = redNum.Get()) text->SetText(std::to_string(number));
}

void UITileGameEntrance::OnClick() {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click, 1, false);
    if (platform::Reachability::NotReachable()) {
        Toast::Instance()->ShowMessage(kOfflineText, 2.5f);
        return;
    }
    TileGameManager* hub = TileGameManager::Instance();
    if (hub->IsDuringOpenTime()) {
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
        return;
    }
    // Reached only outside the open time. Both pages take the same params; the 3D mode just has
    // its own page.
    PageManager::Instance()->OpenUI(IsPlayMode(hub->PlayMode(), TilePlayMode::Tile3D) ? "UITileGameAllLevelFinish_3D" : "UITileGameAllLevelFinish",
                                    UITileGameAllLevelFinishParams{kTimeUpTitle, kTimeUpText});
}

}  // namespace lexora
