// The server configuration's main-level bound, asked by the features that move the player's level.
#include "online/AccountService.h"
#include "online/ServerConfigManager.h"

namespace lexora {

int AccountService::MainLevelMax() { return ServerConfigManager::mainLevelMax(); }

}  // namespace lexora
