// Moves a bar away from a screen notch. This platform has no notched devices, so the component
// leaves its object as it is; Adapt applies the allowance where one is wanted.
#pragma once

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class IPhoneXAdapter : public engine::Component {
public:
    static constexpr int TOP_YOffset = 110;
    static constexpr int BOTTOM_YOffset = 102;
    // The object belongs to the bottom edge (false: the top edge).
    bool bottom = false;
    // Reduced allowances, two thirds of the constants (73 and 68).
    bool scale = false;

    void Awake() override;
    // The allowance for this object's edge.
    int Allowance() const;
    // Adds the allowance to the layout's top or bottom padding, or moves the object away from the edge.
    void Adapt();

    LEXORA_FIELDS(IPhoneXAdapter, bottom, scale);
};

}  // namespace lexora
