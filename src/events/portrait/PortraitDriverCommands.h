// The automation driver's "portrait" command.
#pragma once

namespace lexora {

void AddPortraitDriverCommands();

}  // namespace lexora
