// The automation driver's "offers" command.
#pragma once

namespace lexora {

void AddOffersDriverCommands();

}  // namespace lexora
