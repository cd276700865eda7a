// Button, toggle and graphic extensions, the sound button and the build-id label.
#include <gtest/gtest.h>

#include "app/audio/AudioManager.h"
#include "app/audio/AudioPlayer.h"
#include "app/helpers/BuildVersionUtils.h"
#include "app/helpers/GameExtensions.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/AssetFixture.h"

using namespace lexora;
using lexora::testing::AssetTest;

namespace {

using UiToolsTest = AssetTest;

TEST_F(UiToolsTest, ListenersAndGraphics) {
    engine::GameObject* go = engine::CreateUINode("Node");
    auto* button = go->AddComponent<engine::Button>();
    int clicks = 0;
    GameExtensions::AddListener(button, [&] { ++clicks; });
    // An empty callback must be harmless: the Invoke below runs after this call, and the count
    // must still come out as exactly 1.
    GameExtensions::AddListener(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    engine::GameObject* other = engine::CreateUINode("Toggle");
    auto* toggle = other->AddComponent<engine::Toggle>();
    std::vector<bool> states;
    GameExtensions::AddListener(toggle, [&](bool on) { states.push_back(on); });
    toggle->onValueChanged.Invoke(true);
    EXPECT_EQ(states, (std::vector<bool>{true}));

    // The two setters run one after the other on the same rect, so the result (0, 12, 3) shows
    // that setting z keeps the y written before it, and that x stays untouched.
    auto* rect = go->GetComponent<engine::RectTransform>();
    GameExtensions::SetRectTransformLocalY(rect, 12);
    GameExtensions::SetRectTransformLocalZ(rect, 3);
    EXPECT_EQ(rect->AnchoredPosition3D(), engine::Vec3(0, 12, 3));
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
    // Only the alpha may change; the three colour channels are picked unequal so that a mixed-up
    // channel would show.
    GameExtensions::SetColorAlpha(image, 0.5f);
    EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    GameExtensions::SetColorAlpha(nullptr, 0.5f);
}

TEST_F(UiToolsTest, SoundButtonPlaysItsSound) {
    WriteClip("Audio/reward", 1);
    ResourcesManager::Instance()->Init(10);
    AudioManager::Instance()->Init();
    engine::GameObject* go = engine::CreateUINode("Claim");
    // The node stays inactive while it is put together, so the sound name and volume are already
    // set when it is activated and the button is clicked.
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    auto* player = go->AddComponent<AudioPlayer>();
    player->soundName = AudioName::reward;
    player->volume = 0.4f;
    go->SetActive(true);
    button->onClick.Invoke();
    // The source is looked up after the click, through the manager's current sound index, so that
    // it is the one the click has just used.
    engine::AudioSource* source = AudioManager::Instance()->SoundSource(AudioManager::Instance()->SoundIndex());
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->Name(), "reward");
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(UiToolsTest, BuildIdShowsAfterFiveQuickClicks) {
    engine::GameObject* go = engine::CreateUINode("BuildId");
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    engine::GameObject* labelObject = engine::CreateUINode("Label", go);
    auto* label = labelObject->AddComponent<engine::Text>();
    // The label is assigned while the node is inactive; right after activation it must already
    // hold the version text and be hidden.
    go->AddComponent<BuildVersionUtils>()->version = label;
    go->SetActive(true);
    EXPECT_EQ(label->text(), BuildVersion::Version);
    EXPECT_FALSE(labelObject->ActiveSelf());
    // Four clicks, each five frames after the last, are quick enough to count together but one
    // short of the five that reveal the label.
    for (int i = 0; i < 4; ++i) {
        button->onClick.Invoke();
        Frames(5);  // about 83 ms apart
    }
    EXPECT_FALSE(labelObject->ActiveSelf());
    button->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(labelObject->ActiveSelf());
    Frames(30);  // half a second later
    EXPECT_TRUE(labelObject->ActiveSelf());
    button->onClick.Invoke();  // a slow click restarts the count
    // Since the fifth click 1 + 30 + 58 = 89 frames have now run and the label still shows; the
    // next frame, the 90th, hides it. At 60 frames a second that is 1.5 s. The slow click in
    // between neither hides the label at once nor keeps it up beyond this point.
    Frames(58);
    EXPECT_TRUE(labelObject->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(labelObject->ActiveSelf());
}

}  // namespace
