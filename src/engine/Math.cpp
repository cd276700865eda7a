/*
 * Does the longer rotation, matrix and colour text work behind the small value types. Angles come
 * in and go out in degrees and are radians only inside. Rotations are unit quaternions, which TRS
 * expands into matrix columns, and a product applies its right-hand operand first. The only
 * lasting data is a constant table of colour names.
 */
#include "engine/Math.h"

#include <map>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

// Puts the sine of half the angle on the normalised axis and its cosine in w, so 90 degrees about
// y gives about (0, 0.707, 0, 0.707). A zero axis has no direction to normalise and gives the
// identity.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    float len = axis.Length();
    if (len == 0) return Identity();
    axis = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // Rotation order Z, X, Y (yaw applied last).
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() for the Z, X, Y order.
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    // Rounding can push the sine slightly past 1, where asin would return NaN, so such values
    // become exactly 90 or -90 degrees.
    if (std::fabs(sinX) >= 1.0f) {
        ex = std::copysign(90.0f, sinX);
    } else {
        ex = std::asin(sinX) * kRadToDeg;
    }
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    // Moves negative angles up a full turn: -90 becomes 270.
    auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// Expands q * v * inverse(q) into two cross products, with the factor 2 already in t. This holds
// only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

// Each of the first three columns is a rotated axis times its scale, so a point is scaled first,
// then rotated, then moved by t.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
    float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
    float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
    out.m[0] = (1 - 2 * (yy + zz)) * s.x;
    out.m[1] = (2 * (xy + wz)) * s.x;
    out.m[2] = (2 * (xz - wy)) * s.x;
    out.m[3] = 0;
    out.m[4] = (2 * (xy - wz)) * s.y;
    out.m[5] = (1 - 2 * (xx + zz)) * s.y;
    out.m[6] = (2 * (yz + wx)) * s.y;
    out.m[7] = 0;
    out.m[8] = (2 * (xz + wy)) * s.z;
    out.m[9] = (2 * (yz - wx)) * s.z;
    out.m[10] = (1 - 2 * (xx + yy)) * s.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float v = 0;
            // Row r of the left matrix times column c of the right one; element (r, c) sits at m[c
            // * 4 + r].
            for (int k = 0; k < 4; ++k) v += m[k * 4 + r] * o.m[c * 4 + k];
            out.m[c * 4 + r] = v;
        }
    }
    return out;
}

// Adds the translation from m[12] to m[14] and does no perspective divide, as the bottom row is
// not read.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves the translation out, as suits directions and offsets.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 out;
    // A matrix that flattens space, such as one with a zero scale, has no inverse and gives the
    // identity that out starts as.
    if (det == 0) return out;
    float inv = 1.0f / det;
    out.m[0] = (e * i - f * h) * inv;
    out.m[4] = (c * h - b * i) * inv;
    out.m[8] = (b * f - c * e) * inv;
    out.m[1] = (f * g - d * i) * inv;
    out.m[5] = (a * i - c * g) * inv;
    out.m[9] = (c * d - a * f) * inv;
    out.m[2] = (d * h - e * g) * inv;
    out.m[6] = (b * g - a * h) * inv;
    out.m[10] = (a * e - b * d) * inv;
    Vec3 t{m[12], m[13], m[14]};
    // The new offset is minus the inverted 3x3 part times the old one, so the 3x3 part has to be
    // filled in first.
    Vec3 it = out.MultiplyVector(t);
    out.m[12] = -it.x;
    out.m[13] = -it.y;
    out.m[14] = -it.z;
    return out;
}

bool ParseHexColor(const char* text, size_t length, Color32* out) {
    if (length != 7 && length != 9) return false;
    if (text[0] != '#') return false;
    // Alpha stays 255 when the text has only six digits: "#FF8000" gives 255, 128, 0, 255.
    uint8_t b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (length - 1) / 2; ++i) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        b[i] = static_cast<uint8_t>(value);
    }
    *out = {b[0], b[1], b[2], b[3]};
    return true;
}

bool ParseHtmlColor(std::string_view text, Color32* out) {
    if (text.empty()) return false;
    if (text[0] == '#') return ParseHexColor(text.data(), text.size(), out);
    // Names match in lower case only, so "Red" is not found. The entries take Color32's default
    // alpha of 255.
    static const std::map<std::string_view, Color32> names = {
        {"aqua", {0, 255, 255}},       {"black", {0, 0, 0}},          {"blue", {0, 0, 255}},
        {"brown", {165, 42, 42}},      {"cyan", {0, 255, 255}},       {"darkblue", {0, 0, 160}},
        {"fuchsia", {255, 0, 255}},    {"green", {0, 128, 0}},        {"grey", {128, 128, 128}},
        {"gray", {128, 128, 128}},     {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},
        {"magenta", {255, 0, 255}},    {"maroon", {128, 0, 0}},       {"navy", {0, 0, 128}},
        {"olive", {128, 128, 0}},      {"orange", {255, 165, 0}},     {"purple", {128, 0, 128}},
        {"red", {255, 0, 0}},          {"silver", {192, 192, 192}},   {"teal", {0, 128, 128}},
        {"white", {255, 255, 255}},    {"yellow", {255, 255, 0}}};
    auto it = names.find(text);
    if (it == names.end()) return false;
    *out = it->second;
    return true;
}

}  // namespace engine
