// Base of the UI layer's components: adds the rectangle-change hook to the engine's component.
#pragma once

#include "engine/Component.h"

namespace engine {

class RectTransform;

// Where content sits in a rectangle (texts, layout groups).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class UIBehaviour : public Component {
public:
    // Called when the rectangle of this object's RectTransform changed size, pivot or placement relative
    // to its parent's rectangle (also when the parent's rectangle changed it).
    virtual void OnRectTransformDimensionsChange() {}
    // This object's RectTransform, or nullptr for an object without one.
    RectTransform* rectTransform() const;
};

}  // namespace engine
