// Scene-object extensions, report texts, curves and the small tools.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/GameExtensions.h"
#include "app/helpers/GameTools.h"
#include "app/helpers/PathHelper.h"
#include "app/helpers/SmallTools.h"
#include "engine/Application.h"
#include "support/HelpersFixture.h"

using namespace lexora;
using engine::GameObject;
using engine::TimeSpan;
using engine::Vec3;
using lexora::testing::HelpersTest;
using lexora::testing::LogCapture;

namespace {

using ToolsTest = HelpersTest;

// Checks time and report texts, curves, scene-object extensions, random helpers and the call stack
// log. Curve and position results are compared through ExpectNear, which allows 1e-4 per axis
// because they come from float arithmetic. Random helpers are tested by their range or by
// repeating a seed, never by a fixed value.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(ToolsTest, ReportAndDisplayTexts) {
    // 29 hours are 1 day and 5 hours; from a day upwards minutes and seconds are dropped.
    EXPECT_EQ(GameTools::FormatLeftTime(TimeSpan::FromHours(29)), "1d 5h");
    EXPECT_EQ(GameTools::FormatLeftTime(TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5)), "03:04:05");
    // Negative time is shown as zero.
    EXPECT_EQ(GameTools::FormatLeftTime(TimeSpan::FromSeconds(-5)), "00:00:00");
    EXPECT_EQ(GameTools::FormatLeftTime(TimeSpan::FromSeconds(59)), "00:00:59");

    for (auto [level, type] : {std::pair{100001, "daily"}, std::pair{9000001, "daily"}, std::pair{40010, "normal"}}) {
        DataManager::Player->PlayLevel = level;
        EXPECT_EQ(GameTools::LevelType(), type) << level;
    }
    EXPECT_EQ(GameTools::Version(), "version_android_" + engine::Application::Version());

    // Pairs keep the order in which they were given: "b" stays ahead of "a".
    EXPECT_EQ(GameTools::dic2json({{"b", "1"}, {"a", "2"}}), R"({"b":"1","a":"2"})");
    EXPECT_EQ(GameTools::dic2json(std::vector<std::pair<std::string, std::string>>{}), "{}");
    // Quotes, backslashes and control characters are escaped, so the text stays valid JSON.
    std::string tricky = "say \"hi\"\\\n\t\x01";
    // A real parser reads the text back, so a wrong escape fails either the parse or the
    // comparison. The key contains a quote because keys need escaping too.
    nlohmann::json parsed = nlohmann::json::parse(GameTools::dic2json({{"k\"", tricky}}));
    EXPECT_EQ(parsed["k\""], tricky);

    // The result depends on the machine, so only its form is checked: empty, or upper-case hex
    // digits without separators.
    std::string mac = GameTools::GetMacAddress();
    EXPECT_TRUE(mac.empty() || mac.find_first_not_of("0123456789ABCDEF") == std::string::npos) << mac;
}

TEST_F(ToolsTest, CurvesThroughPoints) {
    std::vector<Vec3> points{{0, 0, 0}, {10, 5, 0}, {20, 0, 0}};
    // The stale point must be gone afterwards: the output is replaced, not appended to, or the
    // size would be 21.
    std::vector<Vec3> way{{99, 99, 99}};
    PathHelper::GetWayPoints(points, 10, way);
    ASSERT_EQ(way.size(), 20u);
    ExpectNear(way.back(), points.back());
    std::vector<Vec3> controls = PathHelper::PathControlPointGenerator(points);
    ASSERT_EQ(controls.size(), 5u);
    // One control point is added at each end by mirroring the neighbour: (0,0) - ((10,5) - (0,0))
    // gives (-10,-5), and (20,0) + ((20,0) - (10,5)) gives (30,-5).
    ExpectNear(controls[0], Vec3(-10, -5, 0));
    ExpectNear(controls[4], Vec3(30, -5, 0));
    ExpectNear(PathHelper::Interp(controls, 0), points.front());
    ExpectNear(PathHelper::Interp(controls, 1), points.back());
    // The range 0 to 1 covers only the real points. Three points form two segments, so 0.5 lands
    // exactly on the middle one.
    ExpectNear(PathHelper::Interp(controls, 0.5f), points[1]);
    // A closed loop wraps its control points.
    std::vector<Vec3> loop{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    std::vector<Vec3> loopControls = PathHelper::PathControlPointGenerator(loop);
    // First and last point coincide, so the added ends come from the other side of the loop: the
    // last but one point leads and the second one trails.
    ExpectNear(loopControls[0], loop[2]);
    ExpectNear(loopControls[5], loop[1]);
    EXPECT_NEAR(PathHelper::PathLength({{0, 0, 0}, {10, 0, 0}}), 10.0f, 1e-3);

    LogCapture log;
    std::vector<Vec3> kept{{1, 2, 3}};
    PathHelper::GetWayPoints({{0, 0, 0}}, 10, kept);
    // One point is not enough for a curve, so the output keeps its old contents and a message is
    // logged.
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(log.Count("points is empty!"), 1u);

    // The weights at 0.5 are 1/4, 1/2 and 1/4, so x = 0.5 + 0.5 = 1 and y = 2 / 2 = 1.
    ExpectNear(Bezier::GetPoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), Vec3(1, 1, 0));
    // Values outside 0 to 1 are clamped: 1.5 gives the end point, and -1 in the cubic form gives
    // the start.
    ExpectNear(Bezier::GetPoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1.5f), Vec3(2, 0, 0));
    // The weights are 1/8, 3/8, 3/8 and 1/8, so x = 9/8 + 3/8 = 1.5 and y = 9/8 + 9/8 = 2.25.
    ExpectNear(Bezier::GetPoint({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, 0.5f), Vec3(1.5f, 2.25f, 0));
    ExpectNear(Bezier::GetPoint({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, -1), Vec3(0, 0, 0));
}

TEST_F(ToolsTest, SceneObjectExtensions) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    EXPECT_EQ(HierarchyPath::GetObjectHierarchyPath(c), "A/B/C");
    EXPECT_EQ(HierarchyPath::GetObjectHierarchyPath(nullptr), "");

    a->SetPosition(Vec3(100, 0, 0));
    // SetX works in world space: with the parent chain at x = 100, a world x of 5 is a local x of
    // 5 - 100 = -95.
    GameExtensions::SetX(c, 5);
    EXPECT_NEAR(c->Position().x, 5, 1e-4);
    EXPECT_NEAR(c->LocalPosition().x, -95, 1e-4);
    GameExtensions::SetPosition2D(c, Vec3(1, 2, 3));
    // The 2D form ignores the given z and sets 0.
    ExpectNear(c->Position(), Vec3(1, 2, 0));
    GameExtensions::MoveLocalXYZ(c, 1, 1, 1);
    GameExtensions::SetLocalScaleY(c, 3);
    EXPECT_EQ(c->LocalScale(), Vec3(1, 3, 1));
    GameExtensions::SetX(nullptr, 1);  // absent: nothing

    GameObject* arrow = GameObject::Create("arrow");
    GameExtensions::LookAt2D(arrow, Vec3(0, 10, 0));  // straight up: 90 - 90
    EXPECT_NEAR(arrow->Rotation().EulerAngles().z, 0, 1e-3);
    GameExtensions::LookAt2D(arrow, Vec3(-10, 0, 0), 90);  // left: 180 + 90 - 90
    // The same rotation may be reported as 180 or -180, so the angle is brought into 0 to 360
    // before comparing.
    EXPECT_NEAR(std::fmod(arrow->Rotation().EulerAngles().z + 360, 360), 180, 1e-3);

    engine::Handle<GameObject> handle(c);
    EXPECT_TRUE(EngineObjectExtention::IsNotNull(handle));
    engine::Destroy(c);
    // The handle reads as null right after Destroy, without a frame in between; the raw pointer c
    // could not tell.
    EXPECT_TRUE(EngineObjectExtention::IsNull(handle));
}

TEST_F(ToolsTest, RepetitionRandomnessAndShuffles) {
    int calls = 0;
    GameExtensions::Times(3, [&] { ++calls; });
    GameExtensions::Times(0, [&] { ++calls; });
    // Zero and negative counts run nothing, so the total stays at 3.
    GameExtensions::Times(-2, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    // Repeated draws test the bounds: 10 plus or minus 2, and 100 plus or minus 10, as 0.1 is a
    // fraction of the value.
    for (int i = 0; i < 100; ++i) {
        float v = GameExtensions::Delta(10, 2);
        EXPECT_GE(v, 8);
        EXPECT_LE(v, 12);
        float p = GameExtensions::DeltaPercent(100, 0.1f);
        EXPECT_GE(p, 90);
        EXPECT_LE(p, 110);
    }
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8}, second = first;
    GameExtensions::Shuffle(first, 42u);
    GameExtensions::Shuffle(second, 42u);
    EXPECT_EQ(first, second);
    // Sorting one result shows that the shuffle only reorders and neither loses nor repeats an
    // element.
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    auto r1 = RandomManager::CreateRandom(7), r2 = RandomManager::CreateRandom(7);
    EXPECT_EQ(r1(), r2());
}

TEST_F(ToolsTest, TraceBackLogsTheCallStack) {
    LogCapture log;
    DebugTool::TraceBack();
    // The whole stack goes into a single log entry, not one entry per frame.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Log);
    EXPECT_NE(log.Entries()[0].condition.find("____0_____"), std::string::npos);
}

}  // namespace
