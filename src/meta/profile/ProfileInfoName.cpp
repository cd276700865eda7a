// The player's name on the info page's header.
#include "engine/GameObject.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ProfileService.h"

namespace lexora {

void ProfileService::ShowOwnName(engine::GameObject* node) {
    if (!node) return;
    UINickName* name = node->GetComponent<UINickName>();
    if (!name) name = node->GetComponentInChildren<UINickName>(true);
    if (name) name->SetSelfName();
}

}  // namespace lexora
