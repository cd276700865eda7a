// The automation driver's "screw" command.
#pragma once

namespace lexora::screw {

void AddScrewDriverCommands();

}  // namespace lexora::screw
