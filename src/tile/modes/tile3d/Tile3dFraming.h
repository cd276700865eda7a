// The 3D tile scene's camera and framing: an orthographic camera tilted down at the pile, sized for the
// screen's shape (a screen narrower than 9:16 shows 6.15 units across, a wider one 6.15 x 1920 / 1080
// units from top to bottom), the collect bar's slot strip scaled to fill the width without taking more
// than its share of the height, and the camera moved back by 0.8 while a banner shows on screens that
// are not very tall (height below twice the width).
#pragma once

#include "engine/Math.h"

namespace lexora::tile3d {

struct Ray {
    engine::Vec3 origin, direction;
};

// An orthographic camera turned about x by angleX degrees (looking down toward +z for a positive
// angle); screen points are pixels from the screen's centre, y up.
struct OrthoCamera {
    engine::Vec3 position;
    float angleX = 50;
    float orthographicSize = 5;
    float pixelWidth = 720, pixelHeight = 1280;

    engine::Vec3 Forward() const;
    engine::Vec3 Up() const;
    engine::Vec3 Right() const { return {1, 0, 0}; }
    float PixelsPerUnit() const { return pixelHeight / 2 / orthographicSize; }
    engine::Vec2 WorldToScreen(engine::Vec3 p) const;
    // Distance along the view direction: smaller is nearer.
    float Depth(engine::Vec3 p) const;
    Ray ScreenPointToRay(engine::Vec2 screen) const;
};

// The four corners of an orthographic camera's view rectangle in its plane.
struct NearPlaneCoordinate {
    engine::Vec3 leftBottom, rightBottom, leftTop, rightTop;
    static NearPlaneCoordinate Get(const OrthoCamera& camera);
};

struct Framing {
    int designWidth = 1080;     // sw, pixels
    float viewHeight = 0;       // V, units
    float orthographicSize = 0;  // V / 2
    engine::Vec3 slotScale;     // (k, k / s, 1)
    bool bannerAdapts = false;  // H / W below 2
};

inline constexpr float kDesignScreenWidthInUnit = 6.15f;
inline constexpr float kBannerShift = 0.8f;

// The framing of a screen of W x H pixels for a camera tilted by angleX degrees and a slot strip sprite
// of w x h pixels.
Framing ComputeFraming(float screenWidth, float screenHeight, float angleX, float spriteWidth, float spriteHeight,
                       float designWidthInUnit = kDesignScreenWidthInUnit);

// The camera's move along z when whether a banner shows changes: -0.8 when it now shows, +0.8 when it
// no longer does, 0 when nothing changed (canShow equals the current state).
float BannerShift(bool canShowBanner, bool& currentlyShown);

// sin(tilt) x 6.
float MapHeightByUnitInView(float angleX);
engine::Vec3 ProjectPointOnPlane(engine::Vec3 pos, engine::Vec3 planeNormal, engine::Vec3 planePoint);
engine::Vec3 IntersectPointOfRayToPlane(engine::Vec3 pos, engine::Vec3 dir, engine::Vec3 planeNormal, engine::Vec3 planePoint);

}  // namespace lexora::tile3d
