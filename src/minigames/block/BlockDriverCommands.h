// The automation driver's "block" command.
#pragma once

namespace lexora::block {

void AddBlockDriverCommands();

}  // namespace lexora::block
