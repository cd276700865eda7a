// Registers the widget components with the engine's component registry, so that templates can carry
// them and instances copy them. Called once by the composition root (and by tests) before widget
// templates are instanced, after the page components (the gift-box pages derive from PageBase);
// registering again is harmless.
#pragma once

namespace lexora {

void RegisterWidgetComponents();

}  // namespace lexora
