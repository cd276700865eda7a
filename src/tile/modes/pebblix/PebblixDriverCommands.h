// The automation driver's "pebblix" command.
#pragma once

namespace lexora::pebblix {

void AddPebblixDriverCommands();

}  // namespace lexora::pebblix
