// Sound sources and the listener. A source plays one clip at a volume, once or looping. Its state is kept
// here, the same in the window and headless: a clip that does not loop plays for its length in unscaled
// time and then stops by itself. When the audio device is open (the window), the clip's file also goes to
// the speakers through SDL2_mixer.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/assets/Asset.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake = false;

    // Starts the clip from its beginning (nothing without a clip).
    void Play();
    void Stop();
    // Whether the clip is still sounding.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "AudioSource"; }

private:
    void HaltDevice();
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    double startedAt_ = 0;
    int channel_ = -1;
};

// Where the game hears from; one per scene. It has no settings.
class AudioListener : public Component {
public:
    std::string TypeName() const override { return "AudioListener"; }
};

// The speakers. Opened by the windowed runner; headless runs leave it closed and stay silent.
class AudioDevice {
public:
    // False (and logged) when no audio output can be opened.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // Plays the clip's file on a free channel; -1 when it cannot.
    static int Play(const AudioClip& clip, float volume, bool loop);
    static void Halt(int channel);
    static void SetVolume(int channel, float volume);
};

}  // namespace engine
