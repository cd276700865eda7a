// Registers the message components (toasts, bubbles, reward previews) with the engine's component
// registry; called once by the composition root (and by tests).
#pragma once

namespace lexora {

void RegisterMessageComponents();

}  // namespace lexora
