// The automation driver's "profile" command.
#pragma once

namespace lexora {

void AddProfileDriverCommands();

}  // namespace lexora
