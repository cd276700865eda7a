// The parameter of a tutorial page that points at an element of the home page: the element's world
// position.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace lexora {

class GuidePageParam {
public:
    engine::Vec3 GuideTargetPosition;
};

inline void to_json(nlohmann::json& j, const GuidePageParam& p) {
    j = nlohmann::json{{"GuideTargetPosition", {p.GuideTargetPosition.x, p.GuideTargetPosition.y, p.GuideTargetPosition.z}}};
}

}  // namespace lexora
