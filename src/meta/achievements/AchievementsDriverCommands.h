// The automation driver's "achievements" command.
#pragma once

namespace lexora {

void AddAchievementsDriverCommands();

}  // namespace lexora
