// Cameras: the mapping between world space and screen pixels (origin bottom-left, y up).
//
// The UI layer draws screen-space overlay canvases without a camera; a canvas in camera mode is placed in
// front of its camera so that its units map onto the screen through that camera.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

    int PixelWidth() const;
    int PixelHeight() const;
    // Screen point (x, y in pixels, z = distance in front of the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World point at distance screen.z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World units per screen pixel at the given distance in front of the camera.
    float UnitsPerPixel(float distance) const;

    // The first active camera tagged "MainCamera", or nullptr.
    static Camera* Main();

    LEXORA_FIELDS(Camera, orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth,
                  backgroundColor);
};

}  // namespace engine
