// A button that shakes its scale for 0.3 s on every click and then returns to the scale it had when it
// started; a click during the shake starts it again and postpones the return.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ScaleButton : public engine::Button {
public:
    float ScaleTime = 0.3f;
    engine::Vec3 ScaleStrength{0.4f, 0.4f, 0.4f};

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void ResetScale();
    // What a click does after the button's own handling.
    void Shake();

private:
    engine::Routine ResetLater();

    engine::Handle<engine::GameObject> trans;
    engine::Vec3 oriScale = engine::Vec3::One();
    engine::RoutineHandle pendingReset;

    LEXORA_FIELDS(ScaleButton, ScaleTime, ScaleStrength);
};

}  // namespace lexora
