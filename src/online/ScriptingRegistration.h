// The scripting part of the online feature: the script host and its views, the script socket's
// binding, and the code patch loader's start-up task and wait.
#pragma once

namespace lexora {

void RegisterScripting();

}  // namespace lexora
