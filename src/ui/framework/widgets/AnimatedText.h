// A number text that counts to a target on game time.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Text.h"

namespace lexora {

class AnimatedText : public engine::Component {
public:
    // Text appended after the number.
    std::string postfix;

    void Awake() override;
    // Shows the value at once, truncated toward zero.
    void SetValue(float InTargetValue);
    // Counts from the value shown to the target in duration seconds (at once for 0 or less).
    engine::Routine ChangeToTargetWithAni(int InTargetValue, float duration, bool isAudio);
    float Current() const { return cur; }

private:
    engine::Handle<engine::Text> text;
    float cur = 0;
    std::string sb;

    LEXORA_FIELDS(AnimatedText, postfix);
};

}  // namespace lexora
