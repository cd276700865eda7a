// The script host's registration: the host and its views as components, and the script socket's
// binding.
#pragma once

namespace lexora {

void RegisterScripting();

}  // namespace lexora
