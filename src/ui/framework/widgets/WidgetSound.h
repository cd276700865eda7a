// Sound effects the widgets play, by the audio manager's sound number (AudioName); -1 plays nothing.
//
// The widgets reach the audio manager through this one call, so that they stay independent of how
// sounds are loaded; tests can watch the calls through SetWidgetSoundSink.
#pragma once

#include <functional>

namespace lexora {

// Sound numbers of AudioName that the widgets use.
inline constexpr int kAudioNone = -1;
inline constexpr int kAudioPercentageUp = 40;  // AudioName::percentage_up

// Plays the sound once at volume 1 without looping.
void PlayWidgetSound(int audioName);
// Replaces the player (an empty function restores the audio manager).
void SetWidgetSoundSink(std::function<void(int)> sink);

}  // namespace lexora
