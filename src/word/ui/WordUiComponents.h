// Registers the word game's page components for templates: the dictionary page and the how-to-play
// page. Called once by the composition root (and by tests) before their templates are instanced;
// registering again is harmless. The page framework's components must be registered first.
#pragma once

namespace lexora {

void RegisterWordUiComponents();

}  // namespace lexora
