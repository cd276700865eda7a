// The automation driver's "settings" command.
#pragma once

namespace lexora {

void AddSettingsDriverCommands();

}  // namespace lexora
