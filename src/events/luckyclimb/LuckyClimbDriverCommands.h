// The automation driver's "luckyclimb" command.
#pragma once

namespace lexora {

void AddLuckyClimbDriverCommands();

}  // namespace lexora
