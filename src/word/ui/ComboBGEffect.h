// The full-screen glow behind the play page while answers are found in a row: the normal background
// for a combo of one or two, the strong one from three on; each zooms in from 1.2 times its resting
// scale when it appears and zooms out and hides when the combo ends.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class GameObject;
}

namespace lexora {

class ComboBGEffect : public engine::Component {
public:
    static constexpr float kZoomTime = 0.8f;
    static constexpr float kZoomedOut = 1.2f;

    void Awake() override;
    // The background for the answers found in a row; 0 or less ends the effect.
    void ShowComboBgEffect(int InCorrectTimes);

    engine::Vec3 OriginLocalScale() const { return originLocalScale; }

    // Set on the template.
    engine::Handle<engine::GameObject> BG_Combo;
    engine::Handle<engine::GameObject> BG_Combo_max;

private:
    void ZoomIn(engine::GameObject* bg);
    void ZoomOut(engine::GameObject* bg, float delay);

    engine::Vec3 originLocalScale = engine::Vec3::One();

    LEXORA_FIELDS(ComboBGEffect, BG_Combo, BG_Combo_max);
};

}  // namespace lexora
