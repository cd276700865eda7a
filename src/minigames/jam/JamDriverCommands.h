// The automation driver's "jam" command.
#pragma once

namespace lexora::jam {

void AddJamDriverCommands();

}  // namespace lexora::jam
