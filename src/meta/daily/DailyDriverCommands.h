// The automation driver's "daily" command.
#pragma once

namespace lexora {

void AddDailyDriverCommands();

}  // namespace lexora
