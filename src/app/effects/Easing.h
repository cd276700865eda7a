// Thirty-four easing curves: each maps a progress (clamped to 0..1) and a start and end value to an
// interpolated value in double precision. Most are Penner's equations; a few are curves of their own
// (spring, impact, angle interpolation). PI is the rounded 3.1415926535 the curves were tuned with.
#pragma once

#include <cstdint>

namespace lexora {

// Selects one of the curves that Easing declares: each enumerator has a static function of the
// same name with a leading underscore, and Easing_GetProgress takes the enumerator as its
// selector. The values run from 0 to 33 without a gap. Because the underlying type is fixed as
// int32_t, casting any other 32-bit integer to this type is still well defined and gives a value
// without a name, which is the case Easing_GetProgress answers with 0.
enum class EasingType : int32_t {
    EasingType_Linear = 0,
    EasingType_CircularLinearInterpolation = 1,
    EasingType_Elasticity = 2,
    EasingType_Impact = 3,
    // From here on the curves come in threes, In, Out and InOut, so (value - 4) % 3 tells the
    // variant: 24 gives 20 % 3 = 2, an InOut. An enumerator inserted in the middle would break
    // this pattern and change which curve a plain integer selects, so a new one belongs after 33.
    EasingType_Quadratic_In = 4,
    EasingType_Quadratic_Out = 5,
    EasingType_Quadratic_InOut = 6,
    EasingType_Cube_In = 7,
    EasingType_Cube_Out = 8,
    EasingType_Cube_InOut = 9,
    EasingType_Biquadrate_In = 10,
    EasingType_Biquadrate_Out = 11,
    EasingType_Biquadrate_InOut = 12,
    EasingType_Fifth_In = 13,
    EasingType_Fifth_Out = 14,
    EasingType_Fifth_InOut = 15,
    EasingType_Sinusoid_In = 16,
    EasingType_Sinusoid_Out = 17,
    EasingType_Sinusoid_InOut = 18,
    EasingType_IndexCurve_In = 19,
    EasingType_IndexCurve_Out = 20,
    EasingType_IndexCurve_InOut = 21,
    EasingType_CircularCurve_In = 22,
    EasingType_CircularCurve_Out = 23,
    EasingType_CircularCurve_InOut = 24,
    EasingType_Rebound_Damping_In = 25,
    EasingType_Rebound_Damping_Out = 26,
    EasingType_Rebound_Damping_InOut = 27,
    EasingType_Cube_Spill_In = 28,
    EasingType_Cube_Spill_Out = 29,
    EasingType_Cube_Spill_InOut = 30,
    EasingType_Sinusoid_Damping_In = 31,
    EasingType_Sinusoid_Damping_Out = 32,
    EasingType_Sinusoid_Damping_InOut = 33,
};

// The only data declared here is the constant PI, so no instance is needed and no setting carries
// over from one call to the next.
class Easing {
public:
    // Falls short of the true value by about 9e-11, so sin(PI) comes out near 9e-11 and cos(PI /
    // 2) near 4.5e-11. Compare the end of a trigonometric curve with a tolerance, not for
    // equality.
    static constexpr double PI = 3.1415926535;

    // The curve of uType at progress pro; 0 for a value outside the enumeration.
    static double Easing_GetProgress(EasingType uType, double start, double end, double pro);

    // The curve functions take the progress first, while Easing_GetProgress takes it last. All
    // three parameters are doubles, so a wrong order still compiles: halfway from 10 to 20 is
    // (0.5, 10, 20) here and (type, 10, 20, 0.5) there.
    static double _EasingType_Linear(double percents_, double start, double end);
    static double _EasingType_CircularLinearInterpolation(double percents_, double start, double end);
    static double _EasingType_Elasticity(double percents_, double start, double end);
    static double _EasingType_Impact(double percents_, double start, double end);
    static double _EasingType_Quadratic_In(double percents_, double start, double end);
    static double _EasingType_Quadratic_Out(double percents_, double start, double end);
    static double _EasingType_Quadratic_InOut(double percents_, double start, double end);
    static double _EasingType_Cube_In(double percents_, double start, double end);
    static double _EasingType_Cube_Out(double percents_, double start, double end);
    static double _EasingType_Cube_InOut(double percents_, double start, double end);
    static double _EasingType_Biquadrate_In(double percents_, double start, double end);
    static double _EasingType_Biquadrate_Out(double percents_, double start, double end);
    static double _EasingType_Biquadrate_InOut(double percents_, double start, double end);
    static double _EasingType_Fifth_In(double percents_, double start, double end);
    static double _EasingType_Fifth_Out(double percents_, double start, double end);
    static double _EasingType_Fifth_InOut(double percents_, double start, double end);
    static double _EasingType_Sinusoid_In(double percents_, double start, double end);
    static double _EasingType_Sinusoid_Out(double percents_, double start, double end);
    static double _EasingType_Sinusoid_InOut(double percents_, double start, double end);
    static double _EasingType_IndexCurve_In(double percents_, double start, double end);
    static double _EasingType_IndexCurve_Out(double percents_, double start, double end);
    static double _EasingType_IndexCurve_InOut(double percents_, double start, double end);
    static double _EasingType_CircularCurve_In(double percents_, double start, double end);
    static double _EasingType_CircularCurve_Out(double percents_, double start, double end);
    static double _EasingType_CircularCurve_InOut(double percents_, double start, double end);
    static double _EasingType_Rebound_Damping_In(double percents_, double start, double end);
    static double _EasingType_Rebound_Damping_Out(double percents_, double start, double end);
    static double _EasingType_Rebound_Damping_InOut(double percents_, double start, double end);
    static double _EasingType_Cube_Spill_In(double percents_, double start, double end);
    static double _EasingType_Cube_Spill_Out(double percents_, double start, double end);
    static double _EasingType_Cube_Spill_InOut(double percents_, double start, double end);
    static double _EasingType_Sinusoid_Damping_In(double percents_, double start, double end);
    static double _EasingType_Sinusoid_Damping_Out(double percents_, double start, double end);
    static double _EasingType_Sinusoid_Damping_InOut(double percents_, double start, double end);

    static double Easing_asin(double value_);
    // The two bounce helpers take the progress last, so a curve function that forwards to them has
    // to reorder its own arguments from (percents_, start, end) to (start, end, percents_).
    static double Easing_getInBounce(double begin_, double end_, double percent_);
    static double Easing_getOutBounce(double begin_, double end_, double percent_);
};

}  // namespace lexora
