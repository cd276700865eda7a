// Registers the word game's components for templates: the board, its letter cell and the scene
// controller. Called once by the composition root (and by tests) before their templates are
// instanced, after the page framework's components; registering again is harmless.
#pragma once

namespace lexora {

void RegisterWordComponents();
// Puts back what RegisterWordComponents set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterWordComponents();

}  // namespace lexora
