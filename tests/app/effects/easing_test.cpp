// The easing curves: clamping, end points and the curves' own special values.
#include <gtest/gtest.h>

#include "app/effects/Easing.h"

using namespace lexora;

namespace {

// Calls the easing curves by number through one helper, Curve, so that loops and tables can walk
// the types. The tests check that progress outside 0 to 1 is clamped, that each curve starts and
// ends where expected, and that single curves give their particular values in between.
double Curve(int type, double start, double end, double p) {
    return Easing::Easing_GetProgress(static_cast<EasingType>(type), start, end, p);
}

TEST(EasingTest, ProgressIsClampedForEveryCurve) {
    for (int type = 0; type < 34; ++type) {
        for (auto [start, end] : {std::pair{0.0, 1.0}, std::pair{10.0, -30.0}, std::pair{350.0, 10.0}}) {
            EXPECT_EQ(Curve(type, start, end, -0.5), Curve(type, start, end, 0)) << type;
            EXPECT_EQ(Curve(type, start, end, 1.7), Curve(type, start, end, 1)) << type;
        }
    }
}

TEST(EasingTest, EndPoints) {
    const double start = 10, end = 30, c = end - start;
    struct Case {
        int type;
        double at0, at1, tolerance;
    };
    std::vector<Case> cases;
    for (int type : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}) {
        cases.push_back({type, start, end, 1e-9});
    }
    for (int type : {16, 17, 18}) cases.push_back({type, start, end, 1e-8});  // PI is rounded
    cases.push_back({3, 0, 0, 0});                                        // Impact: 0 at both ends
    // With start 10 and c 20, curve 19 begins at 10 + 20/1024, about 10.02. Curve 20 stops the
    // same distance short of 30, and curve 21 misses each end by half of it.
    cases.push_back({19, start + c / 1024, end, 1e-12});                  // no end-point case at 0
    cases.push_back({20, start, end - c / 1024, 1e-12});
    cases.push_back({21, start + c / 2048, end - c / 2048, 1e-12});
    for (const Case& k : cases) {
        EXPECT_NEAR(Curve(k.type, start, end, 0), k.at0, k.tolerance) << k.type;
        EXPECT_NEAR(Curve(k.type, start, end, 1), k.at1, k.tolerance) << k.type;
    }
}

TEST(EasingTest, SpecialValues) {
    // Curve 1 takes the short way round a circle: 350 to 10 is 20 degrees through 360, so halfway
    // is 360, and the way back passes 0. From 10 to 50 the plain middle is already the short way.
    EXPECT_DOUBLE_EQ(Curve(1, 350, 10, 0.5), 360);
    EXPECT_DOUBLE_EQ(Curve(1, 10, 350, 0.5), 0);
    EXPECT_DOUBLE_EQ(Curve(1, 10, 50, 0.5), 30);
    // 34 is the first number past the known curves; unknown types yield 0.
    EXPECT_EQ(Curve(34, 0, 1, 0.5), 0);
    EXPECT_EQ(Curve(99, 0, 1, 0.5), 0);
    EXPECT_NEAR(Curve(26, 0, 1, 1.5 / 2.75), 0.75, 1e-12);
    EXPECT_DOUBLE_EQ(Curve(26, 0, 1, 1), 1);
    // An argument above 1 gives 0 here, where std::asin would give NaN.
    EXPECT_EQ(Easing::Easing_asin(2), 0);
    EXPECT_NEAR(Easing::Easing_asin(0.5), 0.5235987755982988, 1e-12);
    // Impact ignores start and oscillates with amplitude end.
    EXPECT_DOUBLE_EQ(Curve(3, 0, 2, 0.1), Curve(3, 100, 2, 0.1));
    EXPECT_NEAR(Curve(6, 0, 1, 0.5), 0.5, 1e-12);
    EXPECT_NEAR(Curve(4, 0, 2, 0.5), 0.5, 1e-12);
    // The overshooting curves leave the range on the way.
    EXPECT_LT(Curve(28, 0, 1, 0.2), 0);
    EXPECT_GT(Curve(29, 0, 1, 0.8), 1);
}

}  // namespace
