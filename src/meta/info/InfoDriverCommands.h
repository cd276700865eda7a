// The automation driver's "info" command.
#pragma once

namespace lexora {

void AddInfoDriverCommands();

}  // namespace lexora
