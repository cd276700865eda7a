// The automation driver's "tileresult" command.
#pragma once

namespace lexora {

void AddTileResultsDriverCommands();

}  // namespace lexora
