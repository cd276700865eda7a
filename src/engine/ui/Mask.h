// Rectangular clipping of a subtree. Children of a node with an enabled Mask (which needs a graphic on
// the same node) or RectMask2D draw only inside the node's rectangle (its screen-aligned bounds) and
// take hits only there; nested masks intersect. A Mask's own graphic draws unless showMaskGraphic is
// false, and takes hits either way.
#pragma once

#include "engine/assets/BoundFields.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kMask | uiflags::kUIBehaviour; }
    bool showMaskGraphic = true;

    LEXORA_FIELDS(Mask, showMaskGraphic);
};

class RectMask2D : public UIBehaviour {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kRectMask | uiflags::kUIBehaviour; }
};

}  // namespace engine
