/*
 * Converts between world units, centre-based screen pixels and view sizes for a tilted
 * orthographic view. The camera methods share one basis of Right, Up and Forward, so WorldToScreen
 * and ScreenPointToRay undo each other within the camera's plane. Nothing is stored between calls;
 * BannerShift alone writes back, to its caller's flag.
 */
#include "tile/modes/tile3d/Tile3dFraming.h"

#include <algorithm>
#include <cmath>

namespace lexora::tile3d {

using engine::Vec3;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// A zero vector comes back unchanged, which avoids dividing by zero.
Vec3 Normalised(Vec3 v) {
    const float l = v.Length();
    return l > 0 ? v / l : v;
}
}  // namespace

Vec3 OrthoCamera::Forward() const { return {0, -std::sin(angleX * kDegToRad), std::cos(angleX * kDegToRad)}; }
Vec3 OrthoCamera::Up() const { return {0, std::cos(angleX * kDegToRad), std::sin(angleX * kDegToRad)}; }

engine::Vec2 OrthoCamera::WorldToScreen(Vec3 p) const {
    const Vec3 d = p - position;
    const float ppu = PixelsPerUnit();
    return {Vec3::Dot(d, Right()) * ppu, Vec3::Dot(d, Up()) * ppu};
}

float OrthoCamera::Depth(Vec3 p) const { return Vec3::Dot(p - position, Forward()); }

Ray OrthoCamera::ScreenPointToRay(engine::Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {position + Right() * (screen.x / ppu) + Up() * (screen.y / ppu), Forward()};
}

NearPlaneCoordinate NearPlaneCoordinate::Get(const OrthoCamera& camera) {
    const float hh = camera.orthographicSize;
    const float hw = camera.pixelWidth / camera.pixelHeight * hh;
    const Vec3 p = camera.position, r = camera.Right(), u = camera.Up();
    return {p - r * hw - u * hh, p + r * hw - u * hh, p - r * hw + u * hh, p + r * hw + u * hh};
}

Framing ComputeFraming(float W, float H, float angleX, float w, float h, float designWidthInUnit) {
    Framing f;
    // A wide screen widens the design instead: 1536 x 2048 gives 1440, and the height stays 6.15 x
    // 1920 / 1080, about 10.93.
    f.designWidth = W / 1080.0f > H / 1920.0f ? static_cast<int>(W / (H / 1920.0f)) : 1080;
    f.viewHeight = designWidthInUnit * (static_cast<float>(f.designWidth) / 1080.0f) * (H / W);
    f.orthographicSize = f.viewHeight / 2;
    const float s = std::sin(angleX * kDegToRad);
    // k1 fits the width with 0.25 units to spare, k2 the height; the smaller satisfies both. The
    // tilt must not be 0, as s is a divisor.
    const float k1 = designWidthInUnit / (w / 100.0f + 0.25f);
    const float k2 = ((f.viewHeight - 6 * s) * 0.5f / 2.2f) / ((h / 100.0f) * s) / s;
    const float k = std::min(k1, k2);
    f.slotScale = {k, k / s, 1};
    f.bannerAdapts = H / W < 2.0f;
    return f;
}

float BannerShift(bool canShowBanner, bool& currentlyShown) {
    // Repeated calls with the same state return 0, so the shift never accumulates.
    if (canShowBanner == currentlyShown) return 0;
    currentlyShown = canShowBanner;
    return currentlyShown ? -kBannerShift : kBannerShift;
}

float MapHeightByUnitInView(float angleX) { return std::sin(angleX * kDegToRad) * 6; }

Vec3 ProjectPointOnPlane(Vec3 pos, Vec3 planeNormal, Vec3 planePoint) {
    const Vec3 n = Normalised(planeNormal);
    return pos - n * Vec3::Dot(pos - planePoint, n);
}

Vec3 IntersectPointOfRayToPlane(Vec3 pos, Vec3 dir, Vec3 planeNormal, Vec3 planePoint) {
    const Vec3 p = ProjectPointOnPlane(pos, planeNormal, planePoint);
    const Vec3 d = Normalised(dir);
    const Vec3 toPlane = p - pos;
    const float len = toPlane.Length();
    if (len == 0) return pos;
    // Distance over cosine: 10 units from the plane at 60 degrees off its normal travels 20. A
    // direction parallel to the plane has no valid result.
    return pos + d * (len / Vec3::Dot(d, Normalised(toPlane)));
}

}  // namespace lexora::tile3d
