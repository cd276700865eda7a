// Turns its object around y by 100 degrees per second of game time (a paused game stops it).
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace lexora {

class Rotate : public engine::Component {
public:
    engine::Vec3 angle;

    void Start() override { angle = gameObject()->LocalEulerAngles(); }
    void Update() override {
        angle.y += 100 * engine::Time::DeltaTime();
        gameObject()->SetLocalEulerAngles(angle);
    }
};

}  // namespace lexora
