/*
 * Keeps the playing state of sound sources by the clock and mirrors it to SDL2_mixer when the
 * device is open. A source's play, stop and position work without a channel, so they give the same
 * answers when nothing can be heard. All sources share one device state, holding decoded chunks by
 * file and the source that last started each channel.
 */
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace engine {

namespace {

struct DeviceState {
    bool open = false;
    std::map<std::string, Mix_Chunk*> chunks;  // by file
    // The pointers are only compared, not dereferenced.
    std::map<int, const void*> owners;          // channel -> the source that started it
};

DeviceState& Device() {
    static DeviceState state;
    return state;
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& d = Device();
    if (d.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio output: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio output: ") + Mix_GetError());
        // Undoes the subsystem start above, so a failed open leaves nothing for Close to release.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
    d.open = true;
    return true;
}

void AudioDevice::Close() {
    DeviceState& d = Device();
    if (!d.open) return;
    // Channels must fall silent before the chunks they play from are freed.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : d.chunks) Mix_FreeChunk(chunk);
    d.chunks.clear();
    d.owners.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}

bool AudioDevice::IsOpen() { return Device().open; }

int AudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    DeviceState& d = Device();
    if (!d.open || clip.File().empty()) return -1;
    auto it = d.chunks.find(clip.File());
    if (it == d.chunks.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.File().c_str());
        if (!chunk) Debug::LogWarning("Cannot decode sound " + clip.File() + ": " + Mix_GetError());
        // A failed decode is stored as null too, so the file is neither tried nor logged again
        // until the device is closed.
        it = d.chunks.emplace(clip.File(), chunk).first;
    }
    if (!it->second) return -1;
    // The first -1 asks for any free channel; as the loop count, -1 repeats without end and 0
    // plays once.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
    return channel;
}

void AudioDevice::Halt(int channel) {
    if (Device().open && channel >= 0) Mix_HaltChannel(channel);
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (Device().open && channel >= 0) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
}

AudioSource::~AudioSource() { HaltDevice(); }

void AudioSource::HaltDevice() {
    if (channel_ < 0) return;
    DeviceState& d = Device();
    auto owner = d.owners.find(channel_);
    // The mixer reuses finished channels, so this number may since have passed to another source.
    // Only the recorded owner may halt it; otherwise the source just forgets the channel.
    if (owner != d.owners.end() && owner->second == this) {
        AudioDevice::Halt(channel_);
        d.owners.erase(owner);
    }
    channel_ = -1;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip_ != clip) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::SetVolume(channel_, volume_);
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::Play() {
    HaltDevice();
    playing_ = false;
    if (!clip_) return;
    // Set whether or not a channel is found, which keeps the state the same without a device.
    playing_ = true;
    startedAt_ = Time::UnscaledTime();
    channel_ = AudioDevice::Play(*clip_, volume_, loop_);
    if (channel_ >= 0) Device().owners[channel_] = this;
}

void AudioSource::Stop() {
    playing_ = false;
    HaltDevice();
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    if (loop_) return clip_->Length() > 0;
    // A 2 second clip started at 10 is playing at 11.5 and over at 12.
    return Time::UnscaledTime() - startedAt_ < clip_->Length();
}

float AudioSource::time() const {
    if (!playing_ || !clip_ || clip_->Length() <= 0) return 0;
    double elapsed = Time::UnscaledTime() - startedAt_;
    // Wraps at the clip's length: 5 seconds into a looping 2 second clip gives 1.
    if (loop_) return static_cast<float>(std::fmod(elapsed, static_cast<double>(clip_->Length())));
    return static_cast<float>(std::min<double>(elapsed, clip_->Length()));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
