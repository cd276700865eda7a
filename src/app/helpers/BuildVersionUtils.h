// The build's revision id, and a hidden label that shows it after five quick clicks on its button.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Text.h"

namespace lexora {

class BuildVersion {
public:
    // The source revision the build was made from (40 hexadecimal digits), or "unknown".
    static const std::string Version;
};

class BuildVersionUtils : public engine::Component {
public:
    engine::Handle<engine::Text> version;
    int64_t clickTick = 0;
    int clickTimes = 0;
    int show = 0;

    void Awake() override;
    void Update() override;
    // A click: within 300 ms of the previous one it counts on, otherwise the count restarts at 1.
    void OnClick();
    std::string TypeName() const override { return "BuildVersionUtils"; }

    LEXORA_FIELDS(BuildVersionUtils, version);
};

}  // namespace lexora
