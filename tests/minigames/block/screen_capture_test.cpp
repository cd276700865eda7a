// The screen grab of the block puzzle's screens: nothing before a capture, then sprites over the whole
// captured screen with their pivot at the bottom-left, a later capture replacing the texture.
#include <gtest/gtest.h>

#include "app/core/Registrations.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "minigames/block/ui/ScreenCaptureTool.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::block::testing {
namespace {

using lexora::testing::EngineOnlyTest;
using lexora::testing::LogCapture;

class Host : public engine::Component {};

class ScreenCaptureTest : public EngineOnlyTest {
protected:
    ScreenCaptureTest() { Registrations::ResetAll(); }
    ~ScreenCaptureTest() override { Registrations::ResetAll(); }
};

TEST_F(ScreenCaptureTest, NoSpriteBeforeACaptureThenSpritesOverTheWholeScreen) {
    LogCapture log;
    EXPECT_EQ(ScreenCaptureTool::GetCapturedSprite(), nullptr);
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 1u);

    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    engine::RoutineHandle capture = host->StartRoutine(ScreenCaptureTool::Capture());
    EXPECT_TRUE(capture.IsRunning()) << "it waits for the frame to be drawn";
    Frames(1);
    EXPECT_FALSE(capture.IsRunning());
    auto a = ScreenCaptureTool::GetCapturedSprite(), b = ScreenCaptureTool::GetCapturedSprite();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "a new sprite per call";
    EXPECT_EQ(a->Texture(), b->Texture()) << "over the same texture";
    EXPECT_EQ(a->Texture()->Width(), engine::Screen::Width());
    EXPECT_EQ(a->Texture()->Height(), engine::Screen::Height());
    EXPECT_EQ(a->GetRect().width, static_cast<float>(engine::Screen::Width()));
    EXPECT_EQ(a->Pivot(), engine::Vec2(0, 0));

    host->StartRoutine(ScreenCaptureTool::Capture());
    Frames(1);
    EXPECT_NE(ScreenCaptureTool::GetCapturedSprite()->Texture(), a->Texture()) << "the next capture replaces the texture";

    // The capture is the running game's: a restart has none.
    Registrations::ResetPlayState();
    EXPECT_EQ(ScreenCaptureTool::GetCapturedSprite(), nullptr);
}

}  // namespace
}  // namespace lexora::block::testing
