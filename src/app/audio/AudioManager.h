// All music and sound effects. Effects play on a ring of nine sources; music plays on one looping source
// through a queue of music tasks, one at a time in the order asked, which may fade the old track out and
// the new one in; a third source plays the pop-up music of the butterfly reminder while the main music
// is ducked. The music and sound switches live in the archive's key-value table. Clips load through the
// resource manager from "Audio/" + the name, without an owner, once each (a missing one is remembered).
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/audio/AudioNames.h"
#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSource.h"

namespace lexora {

class AudioManager : public MonoSingleton<AudioManager> {
public:
    static constexpr const char* AudioPath = "Audio/";
    static constexpr const char* SoundSwitchKey = "SoundSwitchKey";
    static constexpr const char* MusicSwitchKey = "MusicSwitchKey";
    static constexpr int SoundAsArrayLen = 9;

    void Init();
    bool initialized() const { return initialized_; }

    bool MusicSwitch() const { return musicSwitch; }
    void SetMusicSwitch(bool on);
    bool SoundSwitch() const { return soundSwitch; }
    void SetSoundSwitch(bool on);
    MusicName CurMusicName() const { return currentMusicClip; }

    // A volume of exactly 0 plays at 1.
    void PlaySound(AudioName InName, float volume = 1, bool isLoop = false);
    // Stops the nine effect sources at once.
    void StopAudio();
    // Fades out (0.5 s) every effect source playing that sound; others are left alone.
    void StopAudio(AudioName audioName);
    void PlayMusic(MusicName InName, bool NeedWeakIn = false, bool lastWeakOut = false);
    void StopMusic();
    void BackToMusic();
    void HideMusic();
    void ShowMusic();
    void PlayPopAudio();
    void StopPopAudio(bool ismain);
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& InAudioName, bool InAudioOrBg = false);

    // A sound that must not overlap itself: it plays only while isDone answers true, and setDone is told
    // false when it starts and true once its clip has played (the butterfly's click registers one).
    struct SoundGate {
        std::function<bool()> isDone;
        std::function<void(bool)> setDone;
    };
    void SetSoundGate(AudioName name, SoundGate gate);

    // Inspection (tests and tools).
    engine::AudioSource* MusicSource() const { return musicAudioSource.Get(); }
    engine::AudioSource* PopSource() const { return butterflyAudioSource.Get(); }
    engine::AudioSource* SoundSource(int index) const { return soundAsArray[static_cast<size_t>(index)].Get(); }
    int SoundIndex() const { return soundAsIndex; }
    bool MusicTaskRunning() const { return _lock; }
    // How many times the effect was asked to play while sound was on (found or not).
    int PlayCount(AudioName name) const {
        auto it = playCounts.find(name);
        return it == playCounts.end() ? 0 : it->second;
    }
    size_t QueuedMusicTasks() const { return musicQueue.size(); }

private:
    engine::Routine PlayMusicTask(MusicName InName, bool NeedWeakIn, bool lastWeakOut, bool isAsync);
    engine::Routine MusicCoroutineQueue(engine::Routine task);
    engine::Routine MusicWeakOut(float endValue);
    engine::Routine MusicWeakIn();
    engine::Routine WeakOutMainMusic();
    engine::Routine BeginStopPopAudio();
    engine::Routine WaitAudioPlayDone(std::function<void(bool)> setDone, float time);
    engine::Routine FadeOutSource(engine::Handle<engine::AudioSource> source);
    void SetMusicVolume(float v);
    float MusicVolume() const;

    std::map<AudioName, std::shared_ptr<engine::AudioClip>> audioPools;
    std::map<AudioName, SoundGate> soundGates;
    std::map<AudioName, int> playCounts;
    std::map<MusicName, std::shared_ptr<engine::AudioClip>> musicPools;
    std::deque<engine::Routine> musicQueue;
    bool musicSwitch = true;
    bool soundSwitch = true;
    std::array<engine::Handle<engine::AudioSource>, SoundAsArrayLen> soundAsArray;
    int soundAsIndex = 0;
    engine::Handle<engine::AudioSource> musicAudioSource;
    MusicName currentMusicClip = MusicName::main_bgm;
    engine::Handle<engine::GameObject> soundGameObj;
    engine::Handle<engine::AudioSource> butterflyAudioSource;
    bool _lock = false;
    float rate = 0.01f;
    float maxMusicVolume = 0.5f;
    bool initialized_ = false;
};

}  // namespace lexora
