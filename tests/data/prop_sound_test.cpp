// The prop sound of the player record, played by the audio manager on a silent backend.
#include <gtest/gtest.h>

#include "app/audio/AudioManager.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "support/AssetFixture.h"

using namespace lexora;

namespace {

class PropSoundTest : public lexora::testing::AssetTest {
protected:
    PropSoundTest() {
        WriteClip("Audio/get_prop", 0.5f);
        WriteClip("Audio/main_bgm", 30);
        ResourcesManager::Instance()->Init(10);
        AudioManager::Instance()->Init();
        Frames(3);
        db->itemTypes[10010] = 1;  // coins
    }
    // The effect sources now playing "get_prop".
    int PropSounds() {
        int n = 0;
        for (int i = 0; i < AudioManager::SoundAsArrayLen; ++i) {
            engine::AudioSource* s = AudioManager::Instance()->SoundSource(i);
            if (s && s->isPlaying() && s->clip() && s->clip()->Name() == "get_prop") {
                EXPECT_FLOAT_EQ(s->volume(), 1.0f);
                EXPECT_FALSE(s->loop());
                ++n;
            }
        }
        return n;
    }
    PlayerData& P() { return *DataManager::Player; }
};

TEST_F(PropSoundTest, PlayedWhenAskedAndForCoinsCredited) {
    P().AddProp(10002, 1);  // no sound by default
    P().AddProp(20002, 5, 0, false, true, true, true);  // time-limited props stop before the sound
    EXPECT_EQ(PropSounds(), 0);
    P().AddProp(10003, 1, 0, false, true, true, true);
    EXPECT_EQ(PropSounds(), 1);
    P().CreditBalance(10, PropFrom::Shop, true);
    EXPECT_EQ(PropSounds(), 2);
    EXPECT_EQ(P().GetBalance(), 210);
}

}  // namespace
