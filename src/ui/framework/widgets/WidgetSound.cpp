/*
 * Sends a widget's sound number to the installed sink if there is one, otherwise to the audio
 * manager.
 */
#include "ui/framework/widgets/WidgetSound.h"

#include <utility>

#include "app/audio/AudioManager.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {
std::function<void(int)>& Sink() {
    static std::function<void(int)> sink;
    // A test's sink goes with the one reset.
    static const bool listed = (Registrations::AddReset([] { Sink() = nullptr; }), WatchState("WidgetSound sink", sink), true);
    (void)listed;
    return sink;
}
}  // namespace

void PlayWidgetSound(int audioName) {
    // Checked before the sink, so a watching test does not see the "no sound" number either.
    if (audioName == kAudioNone) return;
    if (auto& sink = Sink()) {
        sink(audioName);
        return;
    }
    AudioManager::Instance()->PlaySound(static_cast<AudioName>(audioName), 1, false);
}

void SetWidgetSoundSink(std::function<void(int)> sink) { Sink() = std::move(sink); }

}  // namespace lexora
// The header repeats the number as a plain int; the build stops if the enum value moves away from
// it.
static_assert(static_cast<int>(lexora::AudioName::percentage_up) == lexora::kAudioPercentageUp);
