// Registers the page framework's components for templates: PageBase (whose "Close" a button can call),
// PageManager and InputLockManager of the UI root, and the top bar's second toast panel. Called once by the
// composition root (and by tests) before page templates are instanced; registering again is harmless.
#pragma once

namespace lexora {

void RegisterPageComponents();

}  // namespace lexora
