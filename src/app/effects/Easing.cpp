/*
 * Maps a progress value to a point between start and end along a chosen curve. Easing_GetProgress
 * picks the curve by type, and each curve clamps the progress before using it, so callers may
 * overshoot 0..1. In the formulas c is the distance end - start, t is progress shifted to run up
 * to 0, and q is progress doubled so that an InOut curve can join two halves at q = 1. Nothing is
 * kept between calls.
 */
#include "app/effects/Easing.h"

#include <cmath>

namespace lexora {

namespace {

// Progress clamped to 0..1.
double Clamp(double p) {
    // NaN fails both comparisons and is passed on, so it reaches the curve's result.
    if (p <= 0) return 0;
    if (p > 1) return 1;
    return p;
}

}  // namespace

// Progress comes last here but first in the curve functions, so keep the swap when adding a case.
// A type without a case falls out of the switch and gives 0, not start.
double Easing::Easing_GetProgress(EasingType uType, double start, double end, double pro) {
    switch (uType) {
        case EasingType::EasingType_Linear: return _EasingType_Linear(pro, start, end);
        case EasingType::EasingType_CircularLinearInterpolation: return _EasingType_CircularLinearInterpolation(pro, start, end);
        case EasingType::EasingType_Elasticity: return _EasingType_Elasticity(pro, start, end);
        case EasingType::EasingType_Impact: return _EasingType_Impact(pro, start, end);
        case EasingType::EasingType_Quadratic_In: return _EasingType_Quadratic_In(pro, start, end);
        case EasingType::EasingType_Quadratic_Out: return _EasingType_Quadratic_Out(pro, start, end);
        case EasingType::EasingType_Quadratic_InOut: return _EasingType_Quadratic_InOut(pro, start, end);
        case EasingType::EasingType_Cube_In: return _EasingType_Cube_In(pro, start, end);
        case EasingType::EasingType_Cube_Out: return _EasingType_Cube_Out(pro, start, end);
        case EasingType::EasingType_Cube_InOut: return _EasingType_Cube_InOut(pro, start, end);
        case EasingType::EasingType_Biquadrate_In: return _EasingType_Biquadrate_In(pro, start, end);
        case EasingType::EasingType_Biquadrate_Out: return _EasingType_Biquadrate_Out(pro, start, end);
        case EasingType::EasingType_Biquadrate_InOut: return _EasingType_Biquadrate_InOut(pro, start, end);
        case EasingType::EasingType_Fifth_In: return _EasingType_Fifth_In(pro, start, end);
        case EasingType::EasingType_Fifth_Out: return _EasingType_Fifth_Out(pro, start, end);
        case EasingType::EasingType_Fifth_InOut: return _EasingType_Fifth_InOut(pro, start, end);
        case EasingType::EasingType_Sinusoid_In: return _EasingType_Sinusoid_In(pro, start, end);
        case EasingType::EasingType_Sinusoid_Out: return _EasingType_Sinusoid_Out(pro, start, end);
        case EasingType::EasingType_Sinusoid_InOut: return _EasingType_Sinusoid_InOut(pro, start, end);
        case EasingType::EasingType_IndexCurve_In: return _EasingType_IndexCurve_In(pro, start, end);
        case EasingType::EasingType_IndexCurve_Out: return _EasingType_IndexCurve_Out(pro, start, end);
        case EasingType::EasingType_IndexCurve_InOut: return _EasingType_IndexCurve_InOut(pro, start, end);
        case EasingType::EasingType_CircularCurve_In: return _EasingType_CircularCurve_In(pro, start, end);
        case EasingType::EasingType_CircularCurve_Out: return _EasingType_CircularCurve_Out(pro, start, end);
        case EasingType::EasingType_CircularCurve_InOut: return _EasingType_CircularCurve_InOut(pro, start, end);
        case EasingType::EasingType_Rebound_Damping_In: return _EasingType_Rebound_Damping_In(pro, start, end);
        case EasingType::EasingType_Rebound_Damping_Out: return _EasingType_Rebound_Damping_Out(pro, start, end);
        case EasingType::EasingType_Rebound_Damping_InOut: return _EasingType_Rebound_Damping_InOut(pro, start, end);
        case EasingType::EasingType_Cube_Spill_In: return _EasingType_Cube_Spill_In(pro, start, end);
        case EasingType::EasingType_Cube_Spill_Out: return _EasingType_Cube_Spill_Out(pro, start, end);
        case EasingType::EasingType_Cube_Spill_InOut: return _EasingType_Cube_Spill_InOut(pro, start, end);
        case EasingType::EasingType_Sinusoid_Damping_In: return _EasingType_Sinusoid_Damping_In(pro, start, end);
        case EasingType::EasingType_Sinusoid_Damping_Out: return _EasingType_Sinusoid_Damping_Out(pro, start, end);
        case EasingType::EasingType_Sinusoid_Damping_InOut: return _EasingType_Sinusoid_Damping_InOut(pro, start, end);
    }
    return 0;
}

double Easing::_EasingType_Linear(double percents_, double start, double end) {
    double p = Clamp(percents_);
    return (end - start) * p + start;
}

// Interpolates an angle in degrees the short way round. The result is not wrapped back into
// 0..360: from 350 to 10, c is -340, so the angle climbs by 20 and ends at 370; from 10 to 350 it
// falls by 20 and ends at -10.
double Easing::_EasingType_CircularLinearInterpolation(double percents_, double start, double end) {
    double p = Clamp(percents_);
    double c = end - start;
    if (c < -180) return (360 - start + end) * p + start;
    if (c > 180) return start - (360 - end + start) * p;
    return c * p + start;
}

// Runs past the end and settles back. The sine term is damped by a power of 1 - p and the outer
// factor shrinks from 2.2 to 1, so p = 1 lands on end. Halfway, the value is already about 1.05 of
// the distance.
double Easing::_EasingType_Elasticity(double percents_, double start, double end) {
    double p = Clamp(percents_);
    double c = end - start;
    return c * (1 + 1.2 * (1 - p)) * (p + std::sin(PI * p * (0.2 + 2.5 * p * p * p)) * std::pow(1 - p, 2.2)) + start;
}

// A decaying swing around 0 rather than a move between two values: end is the strength and start
// has no effect. With end = 10, p = 0.075 is a quarter period, where the sine is 1 and the result
// about 5.9.
double Easing::_EasingType_Impact(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // Both ends are exactly 0; without this the swing would still have a small remainder at p = 1.
    if (p == 0 || p == 1) return 0;
    const double period = 0.3;
    // Easing_asin(0) is 0, so the shift is 0 and the swing starts at the sine's zero crossing.
    const double shift = period / (2 * PI) * Easing_asin(0);
    return end * std::pow(2, -10 * p) * std::sin((p - shift) * (2 * PI) / period);
}

double Easing::_EasingType_Quadratic_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    return (end - start) * p * p + start;
}

double Easing::_EasingType_Quadratic_Out(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // The product p * (p - 2) runs from 0 down to -1, hence the subtraction. At p = 0.5 it is
    // -0.75, so three quarters of the distance is covered.
    return start - (end - start) * p * (p - 2);
}

double Easing::_EasingType_Quadratic_InOut(double percents_, double start, double end) {
    double q = 2 * Clamp(percents_);
    double c = end - start;
    if (q < 1) return c / 2 * q * q + start;
    // Both branches give c / 2 at q = 1, so the halves meet without a jump. At q = 1.5 the bracket
    // is -1.75, which gives 0.875 of the distance.
    return -c / 2 * ((q - 1) * (q - 3) - 1) + start;
}

double Easing::_EasingType_Cube_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    return (end - start) * p * p * p + start;
}

double Easing::_EasingType_Cube_Out(double percents_, double start, double end) {
    double t = Clamp(percents_) - 1;
    // t runs from -1 to 0 and its cube keeps the sign, so adding 1 gives 0 to 1. At p = 0.5 the
    // cube is -0.125 and the result 0.875 of the distance.
    return (end - start) * (t * t * t + 1) + start;
}

double Easing::_EasingType_Cube_InOut(double percents_, double start, double end) {
    double q = 2 * Clamp(percents_);
    double c = end - start;
    if (q < 1) return c / 2 * q * q * q + start;
    double t = q - 2;
    return c / 2 * (t * t * t + 2) + start;
}

double Easing::_EasingType_Biquadrate_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    return (end - start) * p * p * p * p + start;
}

double Easing::_EasingType_Biquadrate_Out(double percents_, double start, double end) {
    double t = Clamp(percents_) - 1;
    // The fourth power loses the sign of t, so the bracket runs from 0 to -1 and is subtracted,
    // unlike in the cube and fifth-power versions. At p = 0.5 it is -0.9375.
    return start - (end - start) * (t * t * t * t - 1);
}

double Easing::_EasingType_Biquadrate_InOut(double percents_, double start, double end) {
    double q = 2 * Clamp(percents_);
    double c = end - start;
    if (q < 1) return c / 2 * q * q * q * q + start;
    double t = q - 2;
    // The minus sign goes with the even power: at q = 1, t is -1 and the bracket is -1, giving +c
    // / 2.
    return -c / 2 * (t * t * t * t - 2) + start;
}

double Easing::_EasingType_Fifth_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    return (end - start) * p * p * p * p * p + start;
}

double Easing::_EasingType_Fifth_Out(double percents_, double start, double end) {
    double t = Clamp(percents_) - 1;
    // The odd power keeps the sign of t, so this has the same form as the cube: 0.96875 of the
    // distance at p = 0.5.
    return (end - start) * (t * t * t * t * t + 1) + start;
}

double Easing::_EasingType_Fifth_InOut(double percents_, double start, double end) {
    double q = 2 * Clamp(percents_);
    double c = end - start;
    if (q < 1) return c / 2 * q * q * q * q * q + start;
    double t = q - 2;
    return c / 2 * (t * t * t * t * t + 2) + start;
}

double Easing::_EasingType_Sinusoid_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    double c = end - start;
    // Uses a quarter of the cosine wave, from 1 down to 0, so the move starts slowly; at p = 0.5
    // about 0.29 of the distance is done.
    return c - c * std::cos(p * PI / 2) + start;
}

double Easing::_EasingType_Sinusoid_Out(double percents_, double start, double end) {
    double p = Clamp(percents_);
    return (end - start) * std::sin(p * PI / 2) + start;
}

double Easing::_EasingType_Sinusoid_InOut(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // Half a cosine wave, from 1 to -1, covers both the slow start and the slow end, so no split
    // at the middle is needed.
    return -(end - start) / 2 * (std::cos(PI * p) - 1) + start;
}

double Easing::_EasingType_IndexCurve_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // The power never reaches 0: at p = 0 it is 1/1024, so a move from 0 to 1024 begins at 1 and
    // ends exactly at 1024.
    return (end - start) * std::pow(2, 10 * (p - 1)) + start;
}

double Easing::_EasingType_IndexCurve_Out(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // Mirrors the In curve, so the start is exact and p = 1 stops 1/1024 of the distance short of
    // end.
    return (end - start) * (1 - std::pow(2, -10 * p)) + start;
}

double Easing::_EasingType_IndexCurve_InOut(double percents_, double start, double end) {
    double q = 2 * Clamp(percents_);
    double c = end - start;
    if (q < 1) return c / 2 * std::pow(2, 10 * (q - 1)) + start;
    // At q = 1 the power is 1 in both branches, so the halves meet at c / 2.
    return c / 2 * (2 - std::pow(2, -10 * (q - 1))) + start;
}

double Easing::_EasingType_CircularCurve_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // The clamp keeps 1 - p * p from going negative, which would make the root NaN. At p = 0.5 the
    // root is about 0.866, so about 0.134 of the distance is covered.
    return start - (end - start) * (std::sqrt(1 - p * p) - 1);
}

double Easing::_EasingType_CircularCurve_Out(double percents_, double start, double end) {
    double t = Clamp(percents_) - 1;
    return (end - start) * std::sqrt(1 - t * t) + start;
}

double Easing::_EasingType_CircularCurve_InOut(double percents_, double start, double end) {
    double q = 2 * Clamp(percents_);
    double c = end - start;
    if (q < 1) return -c / 2 * (std::sqrt(1 - q * q) - 1) + start;
    double t = q - 2;
    // Here t runs from -1 to 0, so the root grows from 0 to 1 and the second half carries on from
    // c / 2.
    return c / 2 * (std::sqrt(1 - t * t) + 1) + start;
}

double Easing::_EasingType_Rebound_Damping_In(double percents_, double start, double end) {
    return Easing_getInBounce(start, end, Clamp(percents_));
}

double Easing::_EasingType_Rebound_Damping_Out(double percents_, double start, double end) {
    return Easing_getOutBounce(start, end, Clamp(percents_));
}

double Easing::_EasingType_Rebound_Damping_InOut(double percents_, double start, double end) {
    double p = Clamp(percents_);
    double c = end - start;
    // Each half plays a whole bounce over the full distance, scaled by 0.5. The helpers get 0 and
    // c instead of start and end so that start is added once, after the scaling.
    if (p < 0.5) return Easing_getInBounce(0, c, 2 * p) * 0.5 + start;
    return Easing_getOutBounce(0, c, 2 * p - 1) * 0.5 + c * 0.5 + start;
}

double Easing::_EasingType_Cube_Spill_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // The bracket is negative until p is about 0.63, so the value first backs away from end: at p
    // = 0.5 it is about 0.088 of the distance behind start. The two factors differ by 1, which
    // makes p = 1 land on end.
    return (end - start) * p * p * (2.70158 * p - 1.70158) + start;
}

double Easing::_EasingType_Cube_Spill_Out(double percents_, double start, double end) {
    double t = Clamp(percents_) - 1;
    // The In curve mirrored: it passes end by about 0.088 of the distance at p = 0.5, then returns
    // to it.
    return (end - start) * (t * t * (2.70158 * t + 1.70158) + 1) + start;
}

double Easing::_EasingType_Cube_Spill_InOut(double percents_, double start, double end) {
    double q = 2 * Clamp(percents_);
    double c = end - start;
    // The factors must keep a difference of 1: that makes this half reach c / 2 at q = 1, where
    // the other half begins.
    if (q < 1) return c / 2 * q * q * (3.5949095 * q - 2.5949095) + start;
    double t = q - 2;
    return c / 2 * (t * t * (3.5949095 * t + 2.5949095) + 2) + start;
}

double Easing::_EasingType_Sinusoid_Damping_In(double percents_, double start, double end) {
    double p = Clamp(percents_);
    // The formula leaves a small offset at p = 0, so the ends are returned directly.
    if (p == 0) return start;
    if (p == 1) return end;
    double c = end - start;
    // A swing that grows towards the end. The 0.075 is a quarter of the 0.3 period, so at p = 1
    // the sine is -1 and the subtraction gives start + c, which is end.
    return start - c * std::pow(2, 10 * (p - 1)) * std::sin((p - 1 - 0.075) * 2 * PI / 0.3);
}

double Easing::_EasingType_Sinusoid_Damping_Out(double percents_, double start, double end) {
    double p = Clamp(percents_);
    if (p == 0) return start;
    if (p == 1) return end;
    double c = end - start;
    // Swings around end while fading. Near p = 0 the sine is -1, which gives end - c = start; at p
    // = 0.15 it is 1 and the value is about 0.35 of the distance past end.
    return c * std::pow(2, -10 * p) * std::sin((p - 0.075) * 2 * PI / 0.3) + end;
}

double Easing::_EasingType_Sinusoid_Damping_InOut(double percents_, double start, double end) {
    double p = Clamp(percents_);
    double q = 2 * p;
    if (p == 0) return start;
    if (q == 2) return end;
    double c = end - start;
    double a = q - 1;
    // At a = 0 the sine is -1, so this half approaches start + c / 2 and the next one begins at
    // end - c / 2, the same point.
    if (q < 1) return -c / 2 * std::pow(2, 10 * a) * std::sin((a - 0.075) * 2 * PI / 0.3) + start;
    return c / 2 * std::pow(2, -10 * a) * std::sin((a - 0.075) * 2 * PI / 0.3) + end;
}

// Arcsine through the arctangent. Input outside -1..1 gives 0 instead of NaN; at exactly 1 or -1
// the division gives an infinity, which atan turns into plus or minus a quarter turn.
double Easing::Easing_asin(double value_) {
    if (value_ < -1 || value_ > 1) return 0;
    return std::atan(value_ / std::sqrt(1 - value_ * value_));
}

// Four parabolas with the same factor, 7.5625 = 2.75 * 2.75. The first rises to end at t = 1 /
// 2.75; the others dip to 0.75, 0.9375 and 0.984375 of the distance and come back to end at each
// boundary. Does not clamp, so callers pass 0..1.
double Easing::Easing_getOutBounce(double begin_, double end_, double percent_) {
    double t = percent_;
    double c = end_ - begin_;
    if (t < 1 / 2.75) return c * 7.5625 * t * t + begin_;
    if (t < 2 / 2.75) {
        // Moves t to the middle of this arc, so it is -0.5 / 2.75 at the left edge: 7.5625 * t * t
        // is then 0.25, and with 0.75 it joins the first arc at 1.
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + begin_;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + begin_;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + begin_;
}

double Easing::Easing_getInBounce(double begin_, double end_, double percent_) {
    double c = end_ - begin_;
    // Plays the Out bounce backwards and upside down: percent_ 0 reads its end, c, and gives
    // begin_; percent_ 1 reads its start, 0, and gives end_.
    return c - Easing_getOutBounce(0, c, 1 - percent_) + begin_;
}

}  // namespace lexora
