// Registers the word game's page components for templates: the play page with its answer list,
// bonus-word button and combo glow, the bonus-word list, the level-complete view, the dictionary page
// and the how-to-play page. Called once by the composition root (and by tests) before their templates
// are instanced; registering again is harmless. The page framework's components must be registered
// first.
#pragma once

namespace lexora {

void RegisterWordUiComponents();
// Puts back what RegisterWordUiComponents set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterWordUiComponents();

}  // namespace lexora
