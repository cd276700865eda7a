// The automation driver's "battlepass", "minipass" and "chest" commands.
#pragma once

namespace lexora {

void AddPassesDriverCommands();

}  // namespace lexora
