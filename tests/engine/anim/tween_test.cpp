// Tweens: easings, timing, loops, sequences, kills, destroyed targets and the capacity setting.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineOnlyFixture.h"

using namespace engine;

namespace {

// Checks tweens by stepping frames of a chosen length and comparing what their setters wrote with
// values worked out by hand. Reference and OutBounceRef supply the expected curves, in double
// precision and independent of the engine's own EaseValue; one test compares the two directly, and
// another runs the same curves through live tweens. The rest cover timing, sequences, kills,
// capacity, paths and UI shortcuts. Setters and callbacks write to locals of the test by
// reference, so a tween has to be finished or killed before those locals are used up. Settings
// such as the time scale and instant mode are static and are put back by the test that changes
// them.
class TweenTest : public lexora::testing::EngineOnlyTest {
protected:
    // Tests step in large frames; the engine would clamp them to a third of a second.
    void SetUp() override { Time::SetMaximumDeltaTime(100); }
};

constexpr double kPi = std::numbers::pi;

// Reference curves written out from their definitions.
double OutBounceRef(double t) {
    // Four parabolas of equal steepness that meet at height 1, at t = 1/2.75, 2/2.75 and 2.5/2.75.
    // The order of the tests matters, as each one relies on the earlier ones having failed. For t
    // = 0.5 the second applies: 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.015625 + 0.75 = 0.765625.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

double Reference(Ease e, double t) {
    // s sets how far the Back curves overshoot; InOutBack uses the larger s2, because each of its
    // halves covers only half the range.
    const double s = 1.70158, s2 = s * 1.525;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(kPi * t / 2);
        case Ease::OutSine: return std::sin(kPi * t / 2);
        case Ease::InOutSine: return 0.5 * (1 - std::cos(kPi * t));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return std::pow(t - 1, 3) + 1;
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InQuart: return std::pow(t, 4);
        case Ease::OutQuart: return 1 - std::pow(t - 1, 4);
        case Ease::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4);
        case Ease::InQuint: return std::pow(t, 5);
        case Ease::OutQuint: return 1 + std::pow(t - 1, 5);
        case Ease::InOutQuint: return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5);
        // The Expo formulas do not reach their ends exactly: at t = 0 this gives 2^-10, about
        // 0.001, instead of 0. The ends are therefore tested against plain 0 and 1 and not against
        // Reference.
        case Ease::InExpo: return std::pow(2, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo: return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2);
        // Each half is scaled to run over one unit of u. At t = 0.5, u is 1, so the second branch
        // takes it: u becomes -1 and the result is 0.5 * (-1 + 2) = 0.5, the middle of the curve.
        case Ease::InOutBack: {
            double u = 2 * t;
            if (u < 1) return 0.5 * u * u * ((s2 + 1) * u - s2);
            u -= 2;
            return 0.5 * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        // 0.3 is the period of the wave and 0.075 a quarter of it. That shift makes the sine -1 at
        // t = 1, so the leading minus gives exactly 1 there.
        case Ease::InElastic: return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * kPi / 0.3);
        case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1;
        case Ease::InOutElastic: {
            // u runs from -1 to 1 with the middle of the curve at 0, and the period is 0.45 here
            // instead of 0.3. At u = 0 the sine is -1, so the second branch gives -0.5 + 1 = 0.5.
            double u = 2 * t - 1, p = 0.45, sh = p / 4;
            if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - sh) * 2 * kPi / p);
            return 0.5 * std::pow(2, -10 * u) * std::sin((u - sh) * 2 * kPi / p) + 1;
        }
        case Ease::InBounce: return 1 - OutBounceRef(1 - t);
        case Ease::OutBounce: return OutBounceRef(t);
        // Two half-size bounces, the first mirrored. At t = 0.25 it is (1 - OutBounceRef(0.5)) / 2
        // = (1 - 0.765625) / 2 = 0.1171875.
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2;
        // An easing within the tested range that has no case above is compared with -1, so it is
        // not passed over silently.
        default: return -1;
    }
}

TEST(EaseTest, EveryEasingMatchesItsDefinitionAndEndsExactly) {
    // Walks the enum by number, so it covers whatever lies between Linear and InOutBounce. An
    // easing placed outside these two would not be tested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
        // Times outside 0 to 1 are held at the ends, even for curves that overshoot in between.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
        for (double t : {0.1, 0.25, 0.5, 0.6, 0.75, 0.9}) {
            EXPECT_NEAR(EaseValue(e, static_cast<float>(t)), Reference(e, t), 2e-5) << EaseName(e) << " at " << t;
        }
    }
    // Known points.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 0.5f), 0.765625, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125, 1e-6);
    // Elastic with an amplitude below 1 behaves as amplitude 1; a custom period changes the wave.
    EXPECT_NEAR(EaseValue(Ease::InOutElastic, 0.3f, 0.2f, 0.45f), EaseValue(Ease::InOutElastic, 0.3f), 1e-6);
    // The line above shows that 0.45 is the period used by default. Here the amplitude is the same
    // 0.2 and only the period differs, so the period alone accounts for the change.
    EXPECT_NE(EaseValue(Ease::InOutElastic, 0.3f, 0.2f, 1.1f), EaseValue(Ease::InOutElastic, 0.3f));
}

TEST_F(TweenTest, EveryEasingRunsThroughItsValuesAndEndsOnTime) {
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        float v = 0;
        int completes = 0;
        // v and completes belong to this pass of the loop, so the tween must end within it. Its
        // four frames of 0.25 s do that, and 0.25 adds up to 1 without rounding, so the last frame
        // lands exactly on the end.
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 100, 1).SetEase(e).OnComplete([&] { ++completes; });
        for (double t : {0.25, 0.5, 0.75}) {
            Frames(1, 0.25f);
            // The tolerance is the 2e-5 of the direct comparison scaled by the end value of 100.
            EXPECT_NEAR(v, 100 * Reference(e, t), 2e-3) << EaseName(e) << " at " << t;
            EXPECT_EQ(completes, 0) << EaseName(e);
        }
        Frames(1, 0.25f);
        EXPECT_EQ(v, 100) << EaseName(e);
        EXPECT_EQ(completes, 1) << EaseName(e);
    }
}

TEST_F(TweenTest, ValuesFollowTheEaseFrameByFrameAndEndExactly) {
    float value = 0;
    int completes = 0, updates = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1)
        .SetEase(Ease::OutQuad)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    EXPECT_EQ(value, 0);  // nothing moves before the next tween update
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        Frames(1, 0.25f);
        seen.push_back(value);
    }
    // OutQuad is t * (2 - t): 0.25 * 1.75 * 10 = 4.375, then 7.5 and 9.375.
    EXPECT_NEAR(seen[0], 4.375, 1e-4);
    EXPECT_NEAR(seen[1], 7.5, 1e-4);
    EXPECT_NEAR(seen[2], 9.375, 1e-4);
    EXPECT_EQ(seen[3], 10);
    EXPECT_EQ(seen[4], 10);
    EXPECT_EQ(completes, 1);
    // The completing frame counts as an update, but the fifth frame, after the end, does not.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayStartValueLoopsAndTimeScale) {
    GameObject* go = GameObject::Create("Mover");
    // The start value is taken when the delay is over.
    Tween t = Tweens::LocalMove(go, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(2, 0.2f);
    // At 0.4 s the delay is still running, so this move changes the start. The expected value is 4
    // + 0.1 * (10 - 4) = 4.6; a start taken at creation would give 1.
    go->SetLocalPosition({4, 0, 0});
    Frames(1, 0.2f);  // 0.6 s: 0.1 s into the move from 4
    EXPECT_NEAR(go->LocalPosition().x, 4.6, 1e-4);
    t.Kill();
    EXPECT_FALSE(t.IsActive());

    // Yoyo: there and back; each loop completes a step.
    float v = 0;
    int steps = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Frames(1, 0.5f);
    EXPECT_NEAR(v, 0.5, 1e-5);
    // 1.25 s in all: one leg is done and the way back is a quarter through, so 1 - 0.25 = 0.75.
    // The next frame goes past the end at 2 s and must stop exactly at 0.
    Frames(1, 0.75f);
    EXPECT_NEAR(v, 0.75, 1e-5);
    Frames(1, 1.0f);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(steps, 2);
    // Incremental loops continue from where the last ended.
    float inc = 0;
    Tweens::To([&] { return inc; }, [&](float x) { inc = x; }, 2, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // One frame crosses two loop ends: two full loops give 4 and half of the third adds 1. The
    // frame after it overshoots the 3 s total and stays at 6.
    Frames(1, 2.5f);
    EXPECT_NEAR(inc, 5, 1e-4);
    Frames(1, 1);
    EXPECT_NEAR(inc, 6, 1e-4);

    // Game time stops with the time scale; unscaled tweens go on.
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    // The scale is zero for a single frame of 0.25 s, in which only the unscaled tween advances.
    Time::SetTimeScale(0);
    Frames(1, 0.25f);
    Time::SetTimeScale(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.25, 1e-5);
}

TEST_F(TweenTest, SequenceRunsItsPartsInOrder) {
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    // The inner lambdas copy v and name, which are parameters and gone once track returns; only
    // log, which outlives the sequence, is held by reference.
    auto track = [&](const char* name, float* v, float to, float d) {
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, to, d)
            .SetEase(Ease::Linear)
            .OnStart([&log, name] { log.push_back(std::string(name) + " start"); })
            .OnComplete([&log, name] { log.push_back(std::string(name) + " end"); });
    };
    Sequence s = Tweens::NewSequence();
    s.Append(track("A", &a, 1, 1))
        .Join(track("B", &b, 1, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback 1.5"); })
        .Insert(0.25f, track("C", &c, 1, 0.25f))
        .InsertCallback(0, [&] { log.push_back("callback 0"); });
    s.OnComplete([&] { log.push_back("sequence end"); });
    // A fills 0 to 1 and the interval adds 0.5. B, joined at A's start, and C, inserted at 0.25 to
    // 0.5, lie inside that and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(1, 0.25f);
    EXPECT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0);  // C starts at 0.25 and has not moved yet
    Frames(1, 0.25f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    Frames(4, 0.25f);
    EXPECT_EQ(a, 1);
    // Within one frame, parts are handled by their start position, not by the moment of each
    // event. In the second frame B therefore logs its end at 0.5 before C logs its start at 0.25.
    // Parts starting together keep the order they were added, which puts "callback 0" after A and
    // B.
    EXPECT_EQ(log, (std::vector<std::string>{"A start", "B start", "callback 0", "B end", "C start", "C end", "A end",
                                             "callback 1.5", "sequence end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, InstantModeEndsEveryEndingTweenOnItsFirstUpdate) {
    Tweens::SetInstant(true);
    float a = 0, looped = 0;
    std::vector<std::string> log;
    Tweens::To([&] { return a; }, [&](float x) { a = x; }, 5, 30).SetDelay(10).OnComplete([&] { log.push_back("a"); });
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(3).AppendCallback([&] { log.push_back("callback"); });
    Tween endless = Tweens::To([&] { return looped; }, [&](float x) { looped = x; }, 1, 1).SetLoops(-1).SetEase(Ease::Linear);
    Frames(1, 0.1f);
    EXPECT_EQ(a, 5);
    // A 10 s delay, a 30 s tween and a 3 s interval all pass in one frame of 0.1 s, and callbacks
    // still run, in the order the tweens were made.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "callback"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(endless.IsActive()) << "an endless loop keeps its pace";
    EXPECT_NEAR(looped, 0.1f, 1e-5);
    // An endless tween never finishes by itself, and its setter writes to the local looped, so it
    // is killed before the test returns.
    endless.Kill();
    Tweens::SetInstant(false);
}

TEST_F(TweenTest, KillCompleteAndDestroyedTargets) {
    struct Case {
        const char* name;
        int action;  // 0 kill, 1 kill with completion, 2 complete, 3 destroy the target
        float value;
        int completes, kills;
    };
    // A plain kill leaves the value where it was, while completing moves it to 10 first; all three
    // then call OnKill once. Losing the target ends the tween without either callback.
    for (const Case& k : {Case{"kill", 0, 2.5f, 0, 1}, Case{"kill completing", 1, 10, 1, 1}, Case{"complete", 2, 10, 1, 1},
                          Case{"destroyed target", 3, 2.5f, 0, 0}}) {
        GameObject* go = GameObject::Create("Node");
        float x = 0;
        int completes = 0, kills = 0;
        Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10, 1)
                      .SetTarget(go)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        Frames(1, 0.25f);
        EXPECT_NEAR(x, 2.5, 1e-5);
        switch (k.action) {
            case 0: t.Kill(); break;
            case 1: t.Kill(true); break;
            case 2: t.Complete(); break;
            case 3: Destroy(go); break;
        }
        // Two more frames would carry a tween that was still running to 7.5, so an unchanged 2.5
        // shows that it stopped.
        Frames(2, 0.25f);
        EXPECT_NEAR(x, k.value, 1e-5) << k.name;
        EXPECT_EQ(completes, k.completes) << k.name;
        EXPECT_EQ(kills, k.kills) << k.name;
        EXPECT_FALSE(t.IsActive()) << k.name;
        t.Kill(true);  // a dead handle does nothing
        // In the last case the object is already gone, and destroying it again would use a
        // dangling pointer.
        if (k.action != 3) DestroyImmediate(go);
    }
    // A sequence whose part's target is destroyed ends quietly, callbacks included.
    GameObject* go = GameObject::Create("Scaled");
    bool called = false;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(go, 2, 1)).AppendCallback([&] { called = true; });
    Frames(1, 0.5f);
    Destroy(go);
    // These frames reach 2 s, well past the callback's place at 1 s, so it had its chance to run.
    Frames(3, 0.5f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(s.IsActive());
    // Killing by target.
    GameObject* g2 = GameObject::Create("G2");
    Tweens::Scale(g2, 3, 1);
    Tweens::LocalMove(g2, {1, 1, 1}, 1);
    EXPECT_TRUE(Tweens::IsTweening(g2));
    EXPECT_EQ(Tweens::Kill(g2), 2);
    EXPECT_FALSE(Tweens::IsTweening(g2));
}

// Killing by target finds exactly the target's top-level tweens, whatever happened to them since they
// were made: a new target, a place in a sequence, a slot reused by another tween; it kills them in the
// order they were made.
TEST_F(TweenTest, KillingByTargetFollowsRetargetsSequencesAndReusedSlots) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> killed;
    // The setter does nothing, as only the order of kills matters here; each kill adds its name to
    // the list.
    auto make = [&](const char* name, GameObject* target) {
        return Tweens::Float(0, 1, 1, [](float) {}).SetTarget(target).OnKill([&killed, name] { killed.push_back(name); });
    };
    make("first", a);
    Tween moved = make("moved", a);
    make("second", a);
    moved.SetTarget(b);
    Tween nested = make("nested", a);
    Sequence s = Tweens::NewSequence();
    s.Append(nested);
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(killed, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(nested.IsActive());  // the sequence drives it, as before
    EXPECT_TRUE(Tweens::IsTweening(b));
    // nested still has a as its target and is active, but tweens inside a sequence are not counted
    // for their target.
    EXPECT_FALSE(Tweens::IsTweening(a));
    // The killed tweens' slots go to new tweens of another target: a's kills find none of them.
    Frames(1, 0.1f);
    make("reused", b);
    EXPECT_EQ(Tweens::Kill(a), 0);
    killed.clear();
    EXPECT_EQ(Tweens::Kill(b), 2);
    // Order of creation decides, not the slot: "reused" comes last even if it sits in the slot of
    // "first", which was made before "moved".
    EXPECT_EQ(killed, (std::vector<std::string>{"moved", "reused"}));
    // A kill callback that kills the target's next tween: that one is killed once.
    Tween first = make("b1", b);
    Tween second = make("b2", b);
    first.OnKill([&] { second.Kill(); });
    // The count covers only what this call killed itself. The callback of b1 has already ended b2
    // by the time its turn comes, so the result is 1, not 2.
    EXPECT_EQ(Tweens::Kill(b), 1);
    EXPECT_FALSE(second.IsActive());
    // nested's kill callback refers to the local list killed, so the sequence is ended while that
    // list still exists.
    s.Kill();
}

TEST_F(TweenTest, CapacityGrowsWhenExceeded) {
    Tweens::SetCapacity(2, 1);
    // Sized up front, because the setters hold references to the elements and a growing vector
    // would move them.
    std::vector<float> values(20, 0);
    for (auto& v : values) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.1f);
    std::vector<Sequence> seqs;
    for (int i = 0; i < 5; ++i) seqs.push_back(Tweens::NewSequence().AppendInterval(0.1f));
    // 20 tweens and 5 sequences: sequences count as active too, while their intervals add nothing.
    EXPECT_EQ(Tweens::ActiveCount(), 25);
    Frames(1, 0.2f);
    for (float v : values) EXPECT_EQ(v, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PathsPassTheirWaypointsAndShakesEndWhereTheyStarted) {
    GameObject* go = GameObject::Create("Fly");
    Vec3 control{100, 200, 0}, target{300, 0, 50};
    Tweens::Path(go, {go->Position(), control, target}, 1, PathType::CatmullRom, PathMode::Full3D, 10).SetEase(Ease::Linear);
    float closest = 1e9f;
    for (int i = 0; i < 64; ++i) {
        // 64 steps of 1/64 s add up to exactly 1 s, so the final position can be compared for
        // equality. The waypoints span over 500 units, about 8 a frame on average, so a frame may
        // pass the control point without landing on it, hence the margin of 3.
        Frames(1, 1.0f / 64);
        closest = std::min(closest, (go->Position() - control).Length());
    }
    EXPECT_LT(closest, 3.0f);
    EXPECT_EQ(go->Position(), target);

    auto shake = [&](uint32_t seed) {
        Random::InitState(seed);
        GameObject* s = GameObject::Create("Shake");
        s->SetLocalScale({1, 1, 1});
        std::vector<Vec3> seen;
        Tweens::ShakeScale(s, 0.3f, {0.4f, 0.4f, 0.4f}, 10, 90, true).OnUpdate([&] { seen.push_back(s->LocalScale()); });
        // 20 frames last a third of a second, longer than the 0.3 s shake, so the tween is over
        // before seen, which its callback fills, leaves scope.
        Frames(20, 1.0f / 60);
        EXPECT_EQ(s->LocalScale(), Vec3(1, 1, 1));
        return seen;
    };
    auto first = shake(7), again = shake(7);
    EXPECT_EQ(first, again);
    float biggest = 0;
    for (auto& v : first) biggest = std::max(biggest, (v - Vec3(1, 1, 1)).Length());
    // Two shakes that did nothing would also be equal, so this makes sure there was movement. The
    // upper bound is a full 0.4 on all three axes at once, about 0.693, plus a little for
    // rounding.
    EXPECT_GT(biggest, 0.05f);
    EXPECT_LE(biggest, 0.4f * std::sqrt(3.0f) + 1e-4f);

    GameObject* p = GameObject::Create("Punch");
    Tweens::PunchPosition(p, {0, 10, 0}, 0.5f, 4, 1);
    Frames(1, 0.0625f);
    EXPECT_GT(p->LocalPosition().y, 0);
    // Eight frames of 0.0625 s make up the 0.5 s punch; eleven have run by now, and the object
    // must be back exactly where it began.
    Frames(10, 0.0625f);
    EXPECT_EQ(p->LocalPosition(), Vec3());
}

TEST_F(TweenTest, GraphicShortcutsAndZeroDurations) {
    GameObject* go = CreateUINode("Img");
    auto* image = go->AddComponent<Image>();
    Tweens::Fade(image, 0, 0);  // immediate on the next tween update
    Tweens::FillAmount(image, 0.25f, 1).SetEase(Ease::Linear);
    Frames(1, 0.5f);
    EXPECT_EQ(image->color().a, 0);
    // Halfway from a full image to 0.25: 1 - 0.5 * 0.75 = 0.625.
    EXPECT_NEAR(image->fillAmount(), 0.625, 1e-5);
    bool called = false;
    Tweens::DelayedCall(0.3f, [&] { called = true; });
    Frames(1, 0.2f);
    EXPECT_FALSE(called);
    // The call is due at 0.3 s, between the two frames that end at 0.2 s and 0.4 s.
    Frames(1, 0.2f);
    EXPECT_TRUE(called);
}

}  // namespace
