// The audio manager on the silent backend: switches, the effect ring, the gate, music tasks and fades.
#include <gtest/gtest.h>

#include "app/audio/AudioManager.h"
#include "app/resources/ResourcesManager.h"
#include "support/AssetFixture.h"

using namespace lexora;
using engine::AssetType;
using lexora::testing::AssetTest;
using lexora::testing::LogCapture;

namespace {

// Drives the AudioManager singleton frame by frame on clips written for the test, and checks the
// outcome on its audio sources, its stored switches and the log. The constructor writes the clips
// and sets up the ResourcesManager; a test then calls Start, which initialises the manager and
// runs enough frames for the first music track to load. A stored switch that should apply from the
// beginning is therefore set before Start. Time passes through Frames, about sixty to a second, so
// the frame counts below follow from clip lengths and fade steps.
class AudioTest : public AssetTest {
protected:
    AudioTest() {
        for (const char* name : {"btn_click", "eliminate", "reward", "hint", "shuffle", "tick", "ding", "coronate", "power_up",
                                 "gold_fly"}) {
            WriteClip(std::string("Audio/") + name, 1.0f);
        }
        WriteClip("Audio/butterfly_click", 0.5f);
        WriteClip("Audio/main_bgm", 30);
        WriteClip("Audio/game_bgm", 30);
        WriteClip("Audio/butterfly_main", 2);
        WriteClip("Audio/Tile_Main_Bgm", 30);
        WriteClip("Audio/Tile_Popups_bgm", 30);
        ResourcesManager::Instance()->Init(10);
    }
    AudioManager* Audio() { return AudioManager::Instance(); }
    void Start() {
        Audio()->Init();
        Frames(3);  // the first track loads on a later frame
    }
    // The store counts references under the full bundle path, while clips are written under the
    // short "Audio/" one. A result of 0 means that nothing holds the clip.
    int Refs(const std::string& name) {
        return engine::AssetStore::Get().ReferenceCount("Assets/Bundles/Audio/" + name, AssetType::AudioClip);
    }
    // Gives an empty string while there is no music source or no clip on it, so a comparison fails
    // instead of dereferencing null.
    std::string MusicClip() {
        auto* music = Audio()->MusicSource();
        return music && music->clip() ? music->clip()->Name() : "";
    }
};

TEST_F(AudioTest, SoundSwitchStopsAndPersists) {
    DataManager::Instance()->SetInt(AudioManager::SoundSwitchKey, 0);
    Start();
    EXPECT_FALSE(Audio()->SoundSwitch());
    Audio()->PlaySound(AudioName::btn_click);
    EXPECT_EQ(Refs("btn_click"), 0);  // nothing loaded
    for (int i = 0; i < AudioManager::SoundAsArrayLen; ++i) EXPECT_FALSE(Audio()->SoundSource(i)->isPlaying());

    Audio()->SetSoundSwitch(true);
    // The default of -1 tells a key that was not stored apart from a stored 0 or 1.
    EXPECT_EQ(DataManager::Instance()->GetInt(AudioManager::SoundSwitchKey, -1), 1);
    Audio()->PlaySound(AudioName::btn_click);
    Audio()->PlaySound(AudioName::reward);
    // The click lands on source 1, so the sound refused while the switch was off did not advance
    // the ring.
    EXPECT_TRUE(Audio()->SoundSource(1)->isPlaying());
    EXPECT_TRUE(Audio()->SoundSource(2)->isPlaying());
    Audio()->SetSoundSwitch(false);
    EXPECT_FALSE(Audio()->SoundSource(1)->isPlaying());
    EXPECT_FALSE(Audio()->SoundSource(2)->isPlaying());
    EXPECT_EQ(DataManager::Instance()->GetInt(AudioManager::SoundSwitchKey, -1), 0);
}

TEST_F(AudioTest, EffectsUseNineSourcesInTurn) {
    Start();
    const AudioName names[] = {AudioName::btn_click, AudioName::eliminate, AudioName::reward, AudioName::hint,
                               AudioName::shuffle,   AudioName::tick,      AudioName::ding,   AudioName::coronate,
                               AudioName::power_up,  AudioName::gold_fly};
    // The index advances before it is used: sounds one to eight take sources 1 to 8, the ninth
    // (power_up) takes 0 and the tenth (gold_fly) takes 1 again. The reward is third, so its
    // volume of 0 ends up on source 3.
    for (AudioName n : names) Audio()->PlaySound(n, n == AudioName::reward ? 0.0f : 0.3f);
    // The first sound used source 1; the tenth cut it off.
    EXPECT_EQ(Audio()->SoundIndex(), 1);
    EXPECT_EQ(Audio()->SoundSource(1)->clip()->Name(), "gold_fly");
    EXPECT_EQ(Audio()->SoundSource(0)->clip()->Name(), "power_up");
    EXPECT_FLOAT_EQ(Audio()->SoundSource(3)->volume(), 1.0f);  // volume 0 plays at 1
    EXPECT_FLOAT_EQ(Audio()->SoundSource(2)->volume(), 0.3f);
    // A clip that does not loop stops by itself after its length.
    Frames(61);
    // The clip lasts one second, about 60 frames, so 61 frames take it just past its end.
    EXPECT_FALSE(Audio()->SoundSource(1)->isPlaying());

    // Fading one sound out leaves the others alone.
    Audio()->PlaySound(AudioName::btn_click, 1, true);
    // The ring stood at 1 after the tenth sound, so the click is on source 2 and the hint on
    // source 3.
    Audio()->PlaySound(AudioName::hint, 1, true);
    engine::AudioSource* click = Audio()->SoundSource(2);
    engine::AudioSource* hint = Audio()->SoundSource(3);
    Audio()->StopAudio(AudioName::btn_click);
    // The loop flag drops within the call, while the volume needs the following frames to reach 0.
    EXPECT_FALSE(click->loop());
    Frames(40);
    EXPECT_FLOAT_EQ(click->volume(), 0.0f);
    EXPECT_FLOAT_EQ(hint->volume(), 1.0f);
    EXPECT_TRUE(hint->isPlaying());
}

TEST_F(AudioTest, MissingClipsAreLookedForOnceAndReportedEachTime) {
    Start();
    LogCapture log;
    Audio()->PlaySound(AudioName::wheel_spin);
    Audio()->PlaySound(AudioName::wheel_spin);
    // This line also contains the shorter text counted next, so it is one of the two found there.
    // The second request adds no further lookup line.
    EXPECT_EQ(log.Count("Load: pPath = Audio/wheel_spin Not Found!"), 1u);
    EXPECT_EQ(log.Count("Audio/wheel_spin Not Found!"), 2u);  // the manager's line and the resource manager's, once
    EXPECT_EQ(log.Count("The sound file named wheel_spin was not found!"), 2u);

    Audio()->PlayMusic(MusicName::Festival_AutumnFarm_bgm);
    // The frames let the first request finish, so the second is a new attempt and not a task
    // queued behind it.
    Frames(3);
    Audio()->PlayMusic(MusicName::Festival_AutumnFarm_bgm);
    Frames(3);
    EXPECT_EQ(log.Count("The music file named Festival_AutumnFarm_bgm not found!"), 2u);
    EXPECT_EQ(MusicClip(), "main_bgm");  // the current track continues
    EXPECT_EQ(Audio()->CurMusicName(), MusicName::main_bgm);
}

TEST_F(AudioTest, AGatedSoundDoesNotOverlapItself) {
    Start();
    bool isAudioDone = true;  // the butterfly's flag
    Audio()->SetSoundGate(AudioName::butterfly_click,
                          {[&] { return isAudioDone; }, [&](bool done) { isAudioDone = done; }});
    Audio()->PlaySound(AudioName::butterfly_click);
    // Starting the sound closes the gate through the setter. The manager opens it again once the
    // clip has run out, which is why the flag turns true without a call from the test.
    EXPECT_FALSE(isAudioDone);
    int index = Audio()->SoundIndex();
    Audio()->PlaySound(AudioName::butterfly_click);
    EXPECT_EQ(Audio()->SoundIndex(), index);  // ignored
    Frames(35);                               // past its 0.5 s
    EXPECT_TRUE(isAudioDone);
    Audio()->PlaySound(AudioName::butterfly_click);
    EXPECT_EQ(Audio()->SoundIndex(), index + 1);
}

TEST_F(AudioTest, MusicTasksRunInOrderAndTheLastDecides) {
    Start();
    EXPECT_EQ(MusicClip(), "main_bgm");
    EXPECT_TRUE(Audio()->MusicSource()->isPlaying());
    EXPECT_FLOAT_EQ(Audio()->MusicSource()->volume(), 0.5f);
    // Moves the play position away from 0; without this a restart of the track could not be told
    // from leaving it alone.
    Frames(30);
    // Asking for the track that is playing does not restart it.
    float before = Audio()->MusicSource()->time();
    Audio()->PlayMusic(MusicName::main_bgm);
    EXPECT_FLOAT_EQ(Audio()->MusicSource()->time(), before);
    // A request for the current track ends within the call and leaves no task behind.
    EXPECT_FALSE(Audio()->MusicTaskRunning());

    Audio()->PlayMusic(MusicName::game_bgm);
    Audio()->PlayMusic(MusicName::Tile_Popups_bgm);
    Audio()->PlayMusic(MusicName::butterfly_main);
    EXPECT_TRUE(Audio()->MusicTaskRunning());
    // The first of the three requests is already running, so two wait. They are worked off one
    // after another over the next frames, and the last one made is the track that stays.
    EXPECT_EQ(Audio()->QueuedMusicTasks(), 2u);
    Frames(12);
    EXPECT_FALSE(Audio()->MusicTaskRunning());
    EXPECT_EQ(MusicClip(), "butterfly_main");
    EXPECT_EQ(Audio()->CurMusicName(), MusicName::butterfly_main);
}

TEST_F(AudioTest, MusicSwitchKeepsTheTrackAskedFor) {
    Start();
    Audio()->SetMusicSwitch(false);
    EXPECT_FALSE(Audio()->MusicSource()->isPlaying());
    Audio()->PlayMusic(MusicName::game_bgm);
    EXPECT_FALSE(Audio()->MusicTaskRunning());  // ended at once
    // A request made while the music is off does not replace the current track, so switching on
    // again resumes main_bgm and not game_bgm.
    EXPECT_EQ(Audio()->CurMusicName(), MusicName::main_bgm);
    Audio()->SetMusicSwitch(true);
    Frames(2);
    EXPECT_TRUE(Audio()->MusicSource()->isPlaying());
    EXPECT_EQ(MusicClip(), "main_bgm");
    EXPECT_EQ(DataManager::Instance()->GetInt(AudioManager::MusicSwitchKey, -1), 1);
    Audio()->StopMusic();
    EXPECT_FALSE(Audio()->MusicSource()->isPlaying());
    Audio()->BackToMusic();
    EXPECT_TRUE(Audio()->MusicSource()->isPlaying());
}

TEST_F(AudioTest, FadeOutThenFadeIn) {
    Start();
    Audio()->PlayMusic(MusicName::Tile_Main_Bgm, true, true);
    Frames(3);  // the clip loads
    int fadeOut = 0;
    // The limit of 100 frames ends the loop if the track does not change; the count check after it
    // then fails.
    while (MusicClip() == "main_bgm" && fadeOut < 100) {
        Frames(1);
        ++fadeOut;
    }
    // The volume falls from 0.5 by about 0.01 a frame, which takes 50 frames. The clip is
    // exchanged at the bottom of the fade.
    EXPECT_NEAR(fadeOut, 50, 3);
    EXPECT_EQ(MusicClip(), "Tile_Main_Bgm");
    float previous = Audio()->MusicSource()->volume();
    // At the exchange the volume is at most one step of 0.01 above silence; the extra 0.001 allows
    // for rounding.
    EXPECT_LE(previous, 0.011f);
    int fadeIn = 0;
    while (Audio()->MusicTaskRunning() && fadeIn < 100) {
        Frames(1);
        ++fadeIn;
        float v = Audio()->MusicSource()->volume();
        // The step is checked while the task is still running, because the frame that ends the
        // task need not add a full 0.01.
        if (Audio()->MusicTaskRunning()) {
            EXPECT_NEAR(v - previous, 0.01f, 1e-4);
        }
        previous = v;
    }
    EXPECT_NEAR(fadeIn, 51, 2);
    EXPECT_FLOAT_EQ(Audio()->MusicSource()->volume(), 0.5f);
}

TEST_F(AudioTest, PopUpMusicDucksTheMainMusic) {
    Start();
    Audio()->PlayPopAudio();
    EXPECT_TRUE(Audio()->PopSource()->isPlaying());
    Frames(20);
    // The main music fades over frames: after 20 it is merely quieter, and after 60 more it has
    // dropped under the threshold and been stopped.
    EXPECT_LT(Audio()->MusicSource()->volume(), 0.5f);
    Frames(60);
    EXPECT_FALSE(Audio()->MusicSource()->isPlaying());  // stopped below 0.3
    Audio()->StopPopAudio(false);
    EXPECT_FALSE(Audio()->PopSource()->isPlaying());
    // Stopping the pop-up music brings the main track back at its full 0.5 within the call, with
    // no frame in between.
    EXPECT_TRUE(Audio()->MusicSource()->isPlaying());
    EXPECT_FLOAT_EQ(Audio()->MusicSource()->volume(), 0.5f);
}

}  // namespace
