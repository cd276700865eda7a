// Plays a sound when the button on the same scene object is clicked.
#pragma once

#include "app/audio/AudioNames.h"
#include "engine/Component.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class AudioPlayer : public engine::Component {
public:
    AudioName soundName = AudioName::btn_click;
    float volume = 1;
    void Awake() override;
    std::string TypeName() const override { return "AudioPlayer"; }

    LEXORA_FIELDS(AudioPlayer, soundName, volume);
};

}  // namespace lexora
