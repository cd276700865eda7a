/*
 * Plays short sounds on a rotating set of sources and music on a single looping source, with a
 * separate source for the butterfly clip. Music requests become coroutines that run one after
 * another: _lock marks one as running and musicQueue holds the rest. Loaded clips stay in
 * audioPools and musicPools. Init must run first, since it creates the sources and reads the saved
 * switches. Fades move the volume a little per frame and look their source up again after a wait,
 * as it may be gone by then.
 */
#include "app/audio/AudioManager.h"

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/Time.h"

namespace lexora {

namespace {

engine::AudioSource* MakeSource(engine::GameObject* holder, float volume, bool loop) {
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetVolume(volume);
    source->SetLoop(loop);
    return source;
}

engine::GameObject* MakeChild(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name, parent);
    child->SetLocalPosition(engine::Vec3());
    child->SetLocalRotation(engine::Quat());
    child->SetLocalScale(engine::Vec3::One());
    return child;
}

}  // namespace

void AudioManager::Init() {
    musicQueue.clear();
    DataManager* data = DataManager::Instance();
    // A switch that was never saved counts as on.
    musicSwitch = data->GetInt(MusicSwitchKey, 1) == 1;
    soundSwitch = data->GetInt(SoundSwitchKey, 1) == 1;
    audioPools.clear();
    musicPools.clear();
    if (!gameObject()->GetComponent<engine::AudioListener>()) gameObject()->AddComponent<engine::AudioListener>();
    engine::GameObject* sounds = MakeChild(gameObject(), "SoundAudioSource");
    soundGameObj = sounds;
    for (auto& source : soundAsArray) source = MakeSource(sounds, 1, false);
    musicAudioSource = MakeSource(MakeChild(gameObject(), "MusicAudioSource"), 0.5f, true);
    butterflyAudioSource = MakeSource(MakeChild(gameObject(), "ButterflyPopAudioSorce"), 0.5f, false);
    initialized_ = true;
    if (musicSwitch) {
        PlayMusic(MusicName::main_bgm, false, false);
    } else {
        // Music is off, but the choice is remembered so that SetMusicSwitch(true) has something to
        // play.
        currentMusicClip = MusicName::main_bgm;
    }
}

void AudioManager::SetMusicSwitch(bool on) {
    // Must be set before PlayMusic, because PlayMusicTask gives up while the switch is off.
    musicSwitch = on;
    if (on) {
        PlayMusic(currentMusicClip, false, false);
    } else {
        StopMusic();
    }
    DataManager::Instance()->SetInt(MusicSwitchKey, on ? 1 : 0);
}

void AudioManager::SetSoundSwitch(bool on) {
    soundSwitch = on;
    if (!on) StopAudio();
    DataManager::Instance()->SetInt(SoundSwitchKey, on ? 1 : 0);
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadAudioClip(const std::string& InAudioName, bool) {
    auto clip = ResourcesManager::Instance()->Load<engine::AudioClip>(AudioPath + InAudioName);
    if (!clip) Log::Error(std::string(AudioPath) + InAudioName + " Not Found!");
    return clip;
}

void AudioManager::PlaySound(AudioName InName, float volume, bool isLoop) {
    if (!soundSwitch || !initialized_) return;
    auto gate = soundGates.find(InName);
    const SoundGate* soundGate = gate == soundGates.end() ? nullptr : &gate->second;
    // A closed gate drops the request before it is counted, so playCounts holds accepted requests
    // only, including those whose clip turns out to be missing.
    if (soundGate && soundGate->isDone && !soundGate->isDone()) return;
    ++playCounts[InName];
    auto it = audioPools.find(InName);
    // A failed load is stored as null too, so a missing file is looked for once and later calls
    // only log the error below.
    if (it == audioPools.end()) it = audioPools.emplace(InName, LoadAudioClip(AudioNameText(InName))).first;
    const std::shared_ptr<engine::AudioClip>& clip = it->second;
    if (!clip) {
        Log::Error("The sound file named " + AudioNameText(InName) + " was not found!");
        return;
    }
    // Takes the sources in turn, wrapping to 0 after the last. When all are busy, the one started
    // longest ago is taken over and its sound is cut off.
    soundAsIndex = (soundAsIndex + 1) % SoundAsArrayLen;
    engine::AudioSource* source = soundAsArray[static_cast<size_t>(soundAsIndex)].Get();
    if (!source) return;
    source->SetClip(clip);
    // A volume of exactly 0 stands for full volume, so this method cannot start a sound silently.
    source->SetVolume(volume == 0 ? 1 : volume);
    source->SetLoop(isLoop);
    source->Play();
    // Closes the gate for the length of the clip; WaitAudioPlayDone opens it again. The routine
    // gets its own copy of setDone, so replacing the gate meanwhile does not affect it.
    if (soundGate && soundGate->setDone) {
        soundGate->setDone(false);
        StartRoutine(WaitAudioPlayDone(soundGate->setDone, clip->Length()));
    }
}

void AudioManager::SetSoundGate(AudioName name, SoundGate gate) { soundGates[name] = std::move(gate); }

engine::Routine AudioManager::WaitAudioPlayDone(std::function<void(bool)> setDone, float time) {
    co_await engine::WaitSeconds(time);
    setDone(true);
}

void AudioManager::StopAudio() {
    for (auto& source : soundAsArray) {
        if (source) source->Stop();
    }
}

void AudioManager::StopAudio(AudioName audioName) {
    const std::string name = AudioNameText(audioName);
    for (auto& source : soundAsArray) {
        // Sources are matched by clip name, so this works only for clips whose name equals
        // AudioNameText.
        if (!source || !source->clip() || source->clip()->Name() != name) continue;
        // The fade only lowers the volume and never stops the source, so looping is turned off to
        // let the clip run out.
        source->SetLoop(false);
        StartRoutine(FadeOutSource(source));
    }
}

engine::Routine AudioManager::FadeOutSource(engine::Handle<engine::AudioSource> source) {
    // The volume goes to 0 over 0.5 s of game time, easing out.
    const float from = source ? source->volume() : 0;
    const float duration = 0.5f;
    float elapsed = 0;
    while (source && elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        // Held at 1 on the last step so the volume ends at exactly 0. Halfway, at 0.25 s, t is 0.5
        // and t * (2 - t) is 0.75, leaving a quarter of the starting volume.
        float t = elapsed >= duration ? 1 : elapsed / duration;
        if (source) source->SetVolume(from * (1 - t * (2 - t)));
    }
}

void AudioManager::PlayMusic(MusicName InName, bool NeedWeakIn, bool lastWeakOut) {
    engine::Routine task = PlayMusicTask(InName, NeedWeakIn, lastWeakOut, true);
    if (_lock) {
        musicQueue.push_back(std::move(task));
    } else {
        StartRoutine(MusicCoroutineQueue(std::move(task)));
    }
}

// Runs one music task, then starts the next in order of arrival. The lock is released on the
// task's early exits as well, since those return here like a normal end.
engine::Routine AudioManager::MusicCoroutineQueue(engine::Routine task) {
    _lock = true;
    co_await std::move(task);
    _lock = false;
    if (!musicQueue.empty()) {
        engine::Routine next = std::move(musicQueue.front());
        musicQueue.pop_front();
        StartRoutine(MusicCoroutineQueue(std::move(next)));
    }
}

engine::Routine AudioManager::PlayMusicTask(MusicName InName, bool NeedWeakIn, bool lastWeakOut, bool isAsync) {
    // Tested when the task runs, not when it was requested, so a queued request does nothing if
    // music was switched off in between.
    if (!musicSwitch) co_return;
    auto it = musicPools.find(InName);
    if (it == musicPools.end()) {
        std::shared_ptr<engine::AudioClip> loaded;
        if (isAsync) {
            struct Pending {
                bool done = false;
                std::shared_ptr<engine::AudioClip> clip;
            };
            // Owned jointly by this routine and the load callback, so the callback can write to it
            // whenever it arrives. The flag is tested before the first wait, which also covers a
            // callback that runs at once.
            auto pending = std::make_shared<Pending>();
            ResourcesManager::Instance()->LoadAsync<engine::AudioClip>(AudioPath + MusicNameText(InName),
                                                                       [pending](std::shared_ptr<engine::AudioClip> clip) {
                                                                           pending->clip = std::move(clip);
                                                                           pending->done = true;
                                                                       });
            while (!pending->done) co_await engine::NextFrame();
            loaded = pending->clip;
        } else {
            loaded = LoadAudioClip(MusicNameText(InName));
        }
        it = musicPools.emplace(InName, loaded).first;
    }
    std::shared_ptr<engine::AudioClip> clip = it->second;
    if (!clip) {
        Log::Error("The music file named " + MusicNameText(InName) + " not found!");
        co_return;
    }
    // Set only after the clip was found, so a missing file leaves the earlier choice for
    // BackToMusic.
    currentMusicClip = InName;
    engine::AudioSource* music = musicAudioSource.Get();
    if (!music) co_return;
    // The requested music is already playing: it is not restarted, and both fades are skipped.
    if (music->clip() == clip && music->isPlaying()) co_return;
    if (lastWeakOut) co_await MusicWeakOut(0);
    // The fade-out may have spanned many frames, so the source is fetched again before use.
    if (!(music = musicAudioSource.Get())) co_return;
    music->Stop();
    music->SetClip(clip);
    music->Play();
    if (!NeedWeakIn) {
        SetMusicVolume(maxMusicVolume);
        co_return;
    }
    SetMusicVolume(0);
    co_await MusicWeakIn();
    SetMusicVolume(maxMusicVolume);
}

float AudioManager::MusicVolume() const { return musicAudioSource ? musicAudioSource->volume() : 0; }

void AudioManager::SetMusicVolume(float v) {
    if (musicAudioSource) musicAudioSource->SetVolume(v);
}

// Lowers the volume by rate once per frame, so the fade lasts longer at a low frame rate. The last
// step can overshoot, and the final assignment puts the volume at exactly endValue.
engine::Routine AudioManager::MusicWeakOut(float endValue) {
    while (musicAudioSource && MusicVolume() > endValue) {
        SetMusicVolume(MusicVolume() - rate);
        co_await engine::NextFrame();
    }
    SetMusicVolume(endValue);
}

engine::Routine AudioManager::MusicWeakIn() {
    while (musicAudioSource && MusicVolume() <= maxMusicVolume) {
        SetMusicVolume(MusicVolume() + rate);
        co_await engine::NextFrame();
    }
    SetMusicVolume(maxMusicVolume);
}

void AudioManager::StopMusic() {
    if (musicAudioSource) musicAudioSource->Stop();
}

void AudioManager::BackToMusic() {
    if (musicSwitch) PlayMusic(currentMusicClip, false, false);
}

// Only turns the music down to 0.1; the clip keeps playing, so ShowMusic can bring it back without
// a restart. Neither goes through the music queue.
void AudioManager::HideMusic() { StartRoutine(MusicWeakOut(0.1f)); }

void AudioManager::ShowMusic() { StartRoutine(MusicWeakIn()); }

void AudioManager::PlayPopAudio() {
    // The butterfly clip follows the music switch, not the sound switch.
    if (!musicSwitch || !butterflyAudioSource) return;
    butterflyAudioSource->SetClip(LoadAudioClip(MusicNameText(MusicName::butterfly_main)));
    butterflyAudioSource->SetVolume(0.5f);
    butterflyAudioSource->Play();
    StartRoutine(WeakOutMainMusic());
}

engine::Routine AudioManager::WeakOutMainMusic() {
    float v = MusicVolume();
    // Starting from 0.5, v drops below 0.3 after 67 frames, and there the main music is stopped
    // while the butterfly clip plays on.
    while (v > 0) {
        v -= 0.003f;
        SetMusicVolume(v);
        engine::AudioSource* pop = butterflyAudioSource.Get();
        engine::AudioSource* music = musicAudioSource.Get();
        if (!pop || !music) co_return;
        if (pop->isPlaying() || music->isPlaying()) {
            if (v < 0.3f) music->Stop();
            co_await engine::NextFrame();
        } else {
            // Both sources have fallen silent, so the main music starts again and the line after
            // the loop restores its volume.
            music->Play();
            break;
        }
    }
    SetMusicVolume(0.5f);
}

// With ismain the butterfly clip fades before the music returns; without it the change is
// immediate.
void AudioManager::StopPopAudio(bool ismain) {
    if (!musicSwitch) return;
    if (ismain) {
        StartRoutine(BeginStopPopAudio());
        return;
    }
    if (butterflyAudioSource) butterflyAudioSource->Stop();
    if (musicAudioSource) {
        musicAudioSource->Play();
        SetMusicVolume(0.5f);
    }
}

engine::Routine AudioManager::BeginStopPopAudio() {
    while (butterflyAudioSource && butterflyAudioSource->volume() > 0) {
        butterflyAudioSource->SetVolume(butterflyAudioSource->volume() - 0.006f);
        // The fade is not carried down to silence: from 0.5 it takes 34 frames to pass 0.3, and
        // then the music takes over and the butterfly clip stops.
        if (butterflyAudioSource->volume() < 0.3f) {
            if (musicAudioSource) {
                musicAudioSource->Play();
                SetMusicVolume(0.5f);
            }
            butterflyAudioSource->Stop();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace lexora
