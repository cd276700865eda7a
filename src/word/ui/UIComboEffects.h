// The play page's hook for hiding a running combo effect, when the page resets for a level (without
// animation) and when the level is won (with animation). The combo effects themselves run on their
// own, so there is nothing to hide.
#pragma once

#include "engine/Component.h"

namespace lexora {

class UIComboEffects : public engine::Component {
public:
    void HideCurrentEffect(bool pPlayAnimation) {}
};

}  // namespace lexora
