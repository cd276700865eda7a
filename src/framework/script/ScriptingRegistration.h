// The script host's registration: the host and its views as components, and the script socket's
// binding.
#pragma once

namespace lexora {

void RegisterScripting();
// Puts back what RegisterScripting set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterScripting();

}  // namespace lexora
