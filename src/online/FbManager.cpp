#include "online/FbManager.h"

#include "engine/PlayerPrefs.h"

namespace lexora {

void FbManager::InitFb(engine::Component*, std::function<void()> callback) {
    initialized = true;
    engine::PlayerPrefs::SetInt("IsFbLogin", loggedIn ? 1 : 0);
    if (callback) callback();
}

}  // namespace lexora
