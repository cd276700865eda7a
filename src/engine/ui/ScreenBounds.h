// Where a UI node lies on the screen, through the camera of its canvas.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// The node's rectangle on the screen in pixels (origin bottom-left); false when it has no RectTransform.
bool ScreenBounds(GameObject* go, Rect* out);
// The part of that rectangle the masks above the node (RectMask2D, or a Mask over an enabled graphic)
// let through: what of it can be drawn; empty (zero size) when a mask hides it all.
bool VisibleScreenBounds(GameObject* go, Rect* out);
// The node's rectangle lies wholly on the screen (half a pixel of slack) and has an area.
bool LiesOnScreen(GameObject* go);

}  // namespace engine
