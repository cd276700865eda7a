/*
 * Awake applies the notch allowance once, and only when the device check says so; Adapt spends it
 * on the layout's padding if there is one, otherwise on the position.
 */
#include "ui/framework/widgets/IPhoneXAdapter.h"

#include "app/helpers/CommonMethod.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"

namespace lexora {

void IPhoneXAdapter::Awake() {
    if (CommonMethod::DeviceLikeIphonex()) Adapt();
}

int IPhoneXAdapter::Allowance() const {
    int base = bottom ? BOTTOM_YOffset : TOP_YOffset;
    // Multiplying before dividing keeps the integer result close: 110 * 2 / 3 = 73.
    return scale ? base * 2 / 3 : base;
}

// The allowance is added to the current values, so a second call moves the object again.
void IPhoneXAdapter::Adapt() {
    const int allowance = Allowance();
    if (auto* layout = GetComponent<engine::LayoutGroup>()) {
        if (bottom) {
            layout->padding.bottom += allowance;
        } else {
            layout->padding.top += allowance;
        }
        layout->SetDirty();
        return;
    }
    engine::Vec3 p = gameObject()->LocalPosition();
    p.y += bottom ? static_cast<float>(allowance) : -static_cast<float>(allowance);
    gameObject()->SetLocalPosition(p);
}

}  // namespace lexora
