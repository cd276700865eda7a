// The championship's view of the signed-in player.
#pragma once

namespace lexora {

class ChampionshipUserInfo {};

}  // namespace lexora
