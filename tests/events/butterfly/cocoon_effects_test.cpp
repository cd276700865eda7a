// The combo-style counter's two effects on their own: the row of combo points lit in colour rounds, and
// the scattering cocoon that reaches its target, destroys itself and calls back.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/butterfly/CocoonEffects.h"
#include "support/EngineFixture.h"

namespace lexora::testing::cocoon_effects_test {
namespace {

// Drives the two effects directly on bare UI nodes, without the play page. One test builds a row
// of points from a hidden template, sets combo counts and reads back each point's colour and
// parts. The other steps a cocoon's flight in frames of 0.01 s and looks at it between its wait,
// scatter, flight and callback. Both run their frames by hand, because destroyed objects leave and
// the flight advances as frames pass.
class CocoonEffectsTest : public EngineTest {};

TEST_F(CocoonEffectsTest, ComboPointsLightInColourRoundsWithTheLastOnesEffect) {
    engine::GameObject* root = engine::CreateUINode("Combo", nullptr);
    engine::GameObject* point = engine::CreateUINode("Point", root);
    point->AddComponent<engine::Image>();
    engine::CreateUINode("Inner", point);
    engine::CreateUINode("Effect", point);
    // Points made from this template must bring along an Image, an Inner and an Effect, since the
    // checks below read them without a null test.
    point->SetActive(false);
    auto* row = root->AddComponent<ComboCocoonCollect>();
    row->point = point;
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    row->colors = {red, blue};
    // The second call must replace the first call's 3 points; adding to them would leave 3 + 4
    // points and the template, 8 children.
    row->InitLevelComboPoint(3);
    row->InitLevelComboPoint(4);
    ASSERT_EQ(row->MaxPoint(), 4);
    Frames(1);  // destroyed objects go at the frame's end
    EXPECT_EQ(root->ChildCount(), 5u) << "the old points are gone, the template stays";
    auto colour = [&](int i) { return row->Point(i)->GetComponent<engine::Image>()->color(); };
    auto shows = [&](int i, const char* part) { return row->Point(i)->FindChild(part)->ActiveSelf(); };

    struct Case {
        int combo;
        std::vector<engine::Color> colours;
        std::vector<bool> inner;
        int effect;  // the point whose effect shows, -1 none
    };
    const engine::Color grey = row->grey, white = engine::Color::White();
    // With 4 points, a combo of 6 is a full red round plus 2: points 0 and 1 turn blue, 2 and 3
    // stay red, and the effect sits on point 1, the last one lit. 9 is one past both colours'
    // rounds (2 x 4), so point 0 turns white.
    const Case cases[] = {
        {0, {grey, grey, grey, grey}, {false, false, false, false}, -1},
        {2, {red, red, grey, grey}, {true, true, false, false}, 1},
        {6, {blue, blue, red, red}, {true, true, true, true}, 1},
        {9, {white, blue, blue, blue}, {true, true, true, true}, 0},
    };
    for (const Case& c : cases) {
        row->UpdateComboPoint(c.combo);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(colour(i), c.colours[static_cast<size_t>(i)]) << c.combo << " point " << i;
            EXPECT_EQ(shows(i, "Inner"), c.inner[static_cast<size_t>(i)]) << c.combo << " point " << i;
            EXPECT_EQ(shows(i, "Effect"), i == c.effect) << c.combo << " point " << i;
        }
    }
    EXPECT_EQ(row->getComboLevel(5), 1);
    EXPECT_EQ(row->getComboLevel(40), 2) << "no further than the colours";
    EXPECT_EQ(row->getComboColor(12), white);
}

TEST_F(CocoonEffectsTest, AScatteredCocoonReachesItsTargetThenGoesAndCallsBack) {
    engine::GameObject* canvas = engine::CreateUINode("Canvas", nullptr);
    engine::GameObject* cocoon = engine::CreateUINode("Cocoon", canvas);
    auto* fly = cocoon->AddComponent<CocoonFly>();
    // The handle reads empty once the object is destroyed, where the raw pointer would dangle.
    engine::Handle<engine::GameObject> alive(cocoon);
    int called = 0;
    const engine::Vec3 target(300, -200, 0);
    // Id 3 waits 0.3 s, so the scatter ends at 0.8 s and the flight at 1.6 s; the checks come
    // after 25, 85, 161 and 166 frames, on either side of these moments.
    fly->Fly(target, 3, [&called] { ++called; });
    constexpr float kStep = 0.01f;
    Frames(25, kStep);
    EXPECT_EQ(cocoon->LocalPosition(), engine::Vec3()) << "it waits id x 0.1 s";
    Frames(60, kStep);  // 0.85 s: scattered 0.5 s after its wait, just leaving for the target
    const engine::Vec3 scattered = cocoon->LocalPosition();
    EXPECT_LE(std::abs(scattered.x), 101.0f);
    EXPECT_LE(scattered.y, 0.0f);
    EXPECT_LT(scattered.z, -200.0f) << "300 units back, less up to 100";
    EXPECT_GE(scattered.z, -300.0f);
    Frames(76, kStep);  // 1.61 s: arrived 0.8 s later
    ASSERT_TRUE(alive.Get());
    EXPECT_NEAR(cocoon->Position().x, target.x, 0.5f);
    EXPECT_NEAR(cocoon->Position().y, target.y, 0.5f);
    EXPECT_EQ(called, 0);
    Frames(5, kStep);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(alive.Get()) << "it destroyed itself";
}

}  // namespace
}  // namespace lexora::testing::cocoon_effects_test
