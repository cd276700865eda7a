// The automation driver's "festival" command.
#pragma once

namespace lexora {

void AddFestivalDriverCommands();

}  // namespace lexora
