#include "ui/framework/widgets/WidgetSound.h"

#include <utility>

namespace lexora {

namespace {
std::function<void(int)>& Sink() {
    static std::function<void(int)> sink;
    return sink;
}
}  // namespace

void PlayWidgetSound(int audioName) {
    if (audioName == kAudioNone) return;
    if (auto& sink = Sink()) {
        sink(audioName);
        return;
    }
    // The audio manager has no sound playback yet; nothing is heard.
}

void SetWidgetSoundSink(std::function<void(int)> sink) { Sink() = std::move(sink); }

}  // namespace lexora
