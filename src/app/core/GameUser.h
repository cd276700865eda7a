// The signed-in game user held by the login manager.
#pragma once

#include <string>

#include "meta/competition/ChampionshipUserInfo.h"

namespace lexora {

class GameUser {
public:
    std::string gameId;
    ChampionshipUserInfo champUser;
};

}  // namespace lexora
