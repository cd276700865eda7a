// The 3D tile scene's framing: the camera's view for the screen's shape, the slot strip's scale, the
// banner shift on screens that are not very tall, and the camera's projection and rays that taps use.
#include <gtest/gtest.h>

#include <cmath>

#include "tile/modes/tile3d/GoalCardEntry.h"
#include "tile/modes/tile3d/Tile3dFraming.h"

namespace lexora::tile3d {
namespace {

TEST(Tile3dFramingTest, TheViewFitsTheDesignWidthOrHeightByTheScreensShape) {
    const float s = std::sin(50 * 3.14159265f / 180);
    const struct {
        float w, h;
        int designWidth;
        float viewHeight;
        bool banner;
    } cases[] = {
        {1080, 1920, 1080, 6.15f * 1920 / 1080, true},
        {1440, 2560, 1080, 6.15f * 1920 / 1080, true},   // also 9:16: the same view
        {1200, 1920, 1200, 6.15f * 1920 / 1080, true},   // wider: the height is kept
        {1080, 2400, 1080, 6.15f * 2400 / 1080, false},  // H / W = 2.22: no banner adaptation
    };
    for (const auto& c : cases) {
        const Framing f = ComputeFraming(c.w, c.h, 50, 600, 110);
        EXPECT_EQ(f.designWidth, c.designWidth) << c.w << "x" << c.h;
        EXPECT_NEAR(f.viewHeight, c.viewHeight, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(f.orthographicSize, c.viewHeight / 2, 1e-4);
        EXPECT_EQ(f.bannerAdapts, c.banner) << c.w << "x" << c.h;
        const float k1 = 6.15f / (6 + 0.25f);
        const float k2 = ((c.viewHeight - 6 * s) * 0.5f / 2.2f) / (1.1f * s) / s;
        EXPECT_NEAR(f.slotScale.x, std::min(k1, k2), 1e-4);
        EXPECT_NEAR(f.slotScale.y, std::min(k1, k2) / s, 1e-4);
    }
    EXPECT_NEAR(ComputeFraming(1080, 1920, 50, 600, 110).orthographicSize, 5.4667f, 1e-3);
}

TEST(Tile3dFramingTest, TheBannerMovesTheCameraBackAndForthByPointEight) {
    bool shown = false;
    EXPECT_FLOAT_EQ(BannerShift(false, shown), 0) << "nothing changed";
    EXPECT_FLOAT_EQ(BannerShift(true, shown), -0.8f);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(BannerShift(true, shown), 0);
    EXPECT_FLOAT_EQ(BannerShift(false, shown), 0.8f);
    EXPECT_FALSE(shown);
}

TEST(Tile3dFramingTest, ARayThroughAPointsScreenPositionPassesThroughThePoint) {
    OrthoCamera camera;
    camera.angleX = 50;
    camera.orthographicSize = 5.4667f;
    camera.position = engine::Vec3(0, 0, 0) - camera.Forward() * 30;
    const engine::Vec3 p{1.2f, 0.7f, -0.9f};
    const engine::Vec2 screen = camera.WorldToScreen(p);
    const Ray ray = camera.ScreenPointToRay(screen);
    const float t = engine::Vec3::Dot(p - ray.origin, ray.direction);
    const engine::Vec3 closest = ray.origin + ray.direction * t;
    EXPECT_NEAR((closest - p).Length(), 0, 1e-4);
    EXPECT_LT(camera.Depth({0, 1, 0}), camera.Depth({0, 0, 0})) << "higher tiles are nearer the tilted camera";
    const NearPlaneCoordinate corners = NearPlaneCoordinate::Get(camera);
    EXPECT_NEAR((corners.rightTop - corners.leftBottom).Length(),
                std::sqrt(std::pow(2 * 5.4667f * 720 / 1280, 2) + std::pow(2 * 5.4667f, 2)), 1e-3);
    EXPECT_NEAR(MapHeightByUnitInView(30), 3, 1e-5);
    const engine::Vec3 onPlane = ProjectPointOnPlane({1, 5, 2}, {0, 2, 0}, {0, 1, 0});
    EXPECT_NEAR(onPlane.y, 1, 1e-5);
    const engine::Vec3 hit = IntersectPointOfRayToPlane({0, 5, 0}, {1, -1, 0}, {0, 1, 0}, {0, 1, 0});
    EXPECT_NEAR(hit.x, 4, 1e-4);
    EXPECT_NEAR(hit.y, 1, 1e-4);
}

// The goal cards' entry: each card's content starts over the first card and slides home, the last card
// first, a tenth of a second apart, each in 0.1 s.
TEST(GoalCardEntryTest, TheLastCardSlidesHomeFirstAndTheRowRestsAfterNPlusOneTenths) {
    constexpr int n = 3;
    const float startX[n] = {0, -120, -240};  // cards 1 and 2 start over card 0
    EXPECT_FLOAT_EQ(GoalCardEntry::StartDelay(2, n), 0.1f);
    EXPECT_FLOAT_EQ(GoalCardEntry::StartDelay(1, n), 0.2f);
    EXPECT_FLOAT_EQ(GoalCardEntry::StartDelay(0, n), 0.3f);
    EXPECT_FLOAT_EQ(GoalCardEntry::Seconds(n), 0.4f);
    const struct {
        float t;
        bool card1Home, card2Home;
        bool card1Moving, card2Moving;
    } cases[] = {
        {0.0f, false, false, false, false},   // all stacked on the first card
        {0.15f, false, false, false, true},   // the last card is on its way
        {0.2f, false, true, false, false},    // the last card is home, the middle one starts
        {0.25f, false, true, true, false},
        {0.3f, true, true, false, false},
        {0.4f, true, true, false, false},
    };
    for (const auto& c : cases) {
        const float x1 = GoalCardEntry::LocalXAt(c.t, 1, n, startX[1]), x2 = GoalCardEntry::LocalXAt(c.t, 2, n, startX[2]);
        EXPECT_EQ(x1 == 0, c.card1Home) << c.t;
        EXPECT_EQ(x2 == 0, c.card2Home) << c.t;
        EXPECT_EQ(x1 != 0 && x1 != startX[1], c.card1Moving) << c.t;
        EXPECT_EQ(x2 != 0 && x2 != startX[2], c.card2Moving) << c.t;
        EXPECT_EQ(GoalCardEntry::LocalXAt(c.t, 0, n, startX[0]), 0) << "the first card stays where it is";
    }
    // The slide eases out: past half its way at half its time.
    EXPECT_LT(GoalCardEntry::LocalXAt(0.15f, 2, n, -240), -240 * 0.0f);
    EXPECT_GT(GoalCardEntry::LocalXAt(0.15f, 2, n, -240), -240 * 0.5f);
}

}  // namespace
}  // namespace lexora::tile3d
