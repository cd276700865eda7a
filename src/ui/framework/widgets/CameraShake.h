// Remembers a camera's resting place and the point it looks at when it starts; nothing shakes it.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class CameraShake : public engine::Component {
public:
    float Distance = 1;
    float GravityScale = 2;
    engine::Vec3 OriPos;
    engine::Vec3 LookAtPos;

    void Start() override {
        OriPos = gameObject()->LocalPosition();
        LookAtPos = OriPos + gameObject()->Forward() * Distance;
    }

    LEXORA_FIELDS(CameraShake, Distance, GravityScale);
};

}  // namespace lexora
