/*
 * Runs the tower button: the tap opens the tower page, the red dot and number come from the tower
 * manager, and the balloon compares the current floor with the one last shown here. Both floors
 * live in the preferences, shared with TowerTopManager.
 */
#include "tile/TowerTopEntrance.h"

#include "data/archive/UPlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileGameManager.h"
#include "tile/TowerTopManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void TowerTopEntrance::Awake() {
    if (engine::Button* b = btn.Get()) {
        b->onClick.AddListener(this, [this] {
            if (engine::Animator* a = ani.Get()) a->SetTrigger("Tan");
            PageManager::Instance()->OpenUI("UITowerTop", TowerTopParam{true});
        });
    }
}

void TowerTopEntrance::SetRedPoint() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // Without a hub or a tower the dot goes off and the number reads 0.
    TowerTopManager* tower = hub ? hub->towerTop.get() : nullptr;
    if (redPoint) redPoint->SetActive(tower && tower->NeedGetReward());
    if (engine::Text* text = giftNum.Get()) text->SetText(std::to_string(tower ? tower->GetCanRewardCount() : 0));
}

engine::Routine TowerTopEntrance::ShowBalloon() {
    const int shown = UPlayerPrefs::GetInt(TowerTopManager::kEntranceNumber, 0);
    const int cur = UPlayerPrefs::GetInt(TowerTopManager::kCurrentFloor, 0);
    if (shown < cur && obj) {
        engine::GameObject* balloon = obj.Get();
        const engine::Vec3 home = balloon->LocalPosition();
        balloon->SetActive(true);
        balloon->SetLocalScale(engine::Vec3::One());
        engine::Tweens::Move(balloon, gameObject()->Position(), 0.5f);
        // The shrink waits 0.25 s and lasts 0.25 s, so it ends with the 0.5 s move, just as the
        // wait below runs out.
        engine::Tweens::Scale(balloon, 0.0f, 0.25f).SetDelay(0.25f);
        co_await engine::WaitSeconds(0.5f);
        balloon->SetActive(false);
        // Back to its starting place and size, otherwise the next flight would start from the
        // button.
        balloon->SetLocalPosition(home);
        balloon->SetLocalScale(engine::Vec3::One());
    }
    // Stored even when nothing flew: shown 5 and current 3 becomes 3, so a climb to 4 flies again.
    UPlayerPrefs::SetInt(TowerTopManager::kEntranceNumber, cur);
}

void TowerTopEntrance::Animation() {
    if (engine::Animator* a = ani.Get()) a->SetTrigger("SaoGuang");
}

}  // namespace lexora
