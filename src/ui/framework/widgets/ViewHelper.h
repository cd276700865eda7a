// Carries the named variables that a script-driven view reads; no behaviour of its own.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ViewHelper : public engine::Component {
public:
    nlohmann::ordered_json variable = nlohmann::ordered_json::array();

    LEXORA_FIELDS(ViewHelper, variable);
};

}  // namespace lexora
