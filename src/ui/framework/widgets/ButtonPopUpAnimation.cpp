/*
 * The archive key decides the path: if set, the button is just shown; if not, the key is set and a
 * delayed pop-up is handed to the page manager.
 */
#include "ui/framework/widgets/ButtonPopUpAnimation.h"

#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {
// Takes handles, because the button or the animator may be destroyed during the wait; each is
// checked again before use.
engine::Routine PopUpLater(engine::Handle<engine::GameObject> button, engine::Handle<engine::Animator> animator, float wait) {
    if (button) button->SetActive(false);
    co_await engine::WaitSeconds(wait);
    if (button) button->SetActive(true);
    if (animator) animator->SetTrigger("TanChu");
}
}  // namespace

std::string ButtonPopUpAnimation::KeyOf(ButtonPopUpAni kind) {
    switch (kind) {
        case ButtonPopUpAni::DailyButton: return "DailyButton";
        case ButtonPopUpAni::InfoButton: return "InfoButton";
        case ButtonPopUpAni::RankListButton: return "RankListButton";
        case ButtonPopUpAni::ThemeBtn: return "ThemeBtn";
    }
    // A value outside the enum uses its number as key, so 7 gives "7".
    return std::to_string(static_cast<int>(kind));
}

void ButtonPopUpAnimation::PlayAni(ButtonPopUpAni buttonPopUpAni, float waitTime) {
    const std::string key = KeyOf(buttonPopUpAni);
    DataManager* data = DataManager::Instance();
    if (data->GetBool(key, false)) {
        gameObject()->SetActive(true);
        return;
    }
    // Set before the wait begins, so a second call during it already takes the branch that only
    // shows the button.
    data->SetBool(key, true);
    if (!_animator) return;
    PageManager::Instance()->StartRoutine(PopUpLater(gameObject(), _animator, waitTime));
}

}  // namespace lexora
