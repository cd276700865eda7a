// One step of the tile activity's guide overlay: what it highlights (the target, the shape and size of
// the opening in the mask), the message, what a tap on it does and how it behaves (arrow, background
// tap, zoom-in, a target in a 3D scene, a drag that lets touches through, waiting for its owner, the
// top mask). Plain values set at construction; the overlay reads them when it shows the step.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace lexora {

struct TileGameGuideStepData {
    using Action = std::function<void()>;

    TileGameGuideStepData() = default;
    // The target, shape and size as given.
    TileGameGuideStepData(std::string message, engine::GameObject* maskPosition, std::shared_ptr<engine::Sprite> maskShape,
                          engine::Vec2 maskSize, Action maskAction, bool isNeedArrow, bool isNeedBackgroundAction,
                          bool isNeedAnimation, bool isDrag, bool pWaitCallback);
    // The highlighted image's own object, its sprite (none without an image) and its rectangle's size.
    TileGameGuideStepData(std::string message, engine::Image* maskImage, Action maskAction, bool isNeedArrow,
                          bool isNeedBackgroundAction, bool isNeedAnimation, bool isWorldTransform, bool isDrag,
                          bool pWaitCallback, bool pIsUserTopMask);
    // The target given; only the shape from the image (none when absent); the size given.
    TileGameGuideStepData(std::string message, engine::Image* maskImage, engine::GameObject* position, float width,
                          float height, Action maskAction, bool isNeedArrow, bool isNeedBackgroundAction,
                          bool isNeedAnimation, bool isWorldTransform, bool isDrag, bool pWaitCallback,
                          bool pIsUserTopMask);

    std::string Message;
    engine::Handle<engine::GameObject> MaskPositionTransform;
    std::shared_ptr<engine::Sprite> MaskShape;
    engine::Vec2 MaskSize;
    Action OnClickMaskAction;
    bool IsNeedArrow = false;
    bool IsNeedBackgroundAction = false;
    bool IsNeedAnimation = false;
    bool IsWorldTransform = false;
    bool IsDrag = false;
    bool WaitCallback = false;
    bool IsUseTopMask = false;
    float yOffset = 0;
};

}  // namespace lexora
