// The automation driver's "competition" and "ranklist" commands.
#pragma once

namespace lexora {

void AddCompetitionDriverCommands();

}  // namespace lexora
