/*
 * Fills a guide step from what the caller has: a sprite and a size, an image to highlight, or an
 * image for the shape with another object as the target. The image-only constructor passes its
 * image's object and size on to the longest one. Sprite and size are read once, at construction,
 * so a later change of the image's sprite or size does not reach the step.
 */
#include "tile/guide/TileGameGuideStepData.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

namespace {

std::shared_ptr<engine::Sprite> ShapeOf(engine::Image* image) {
    return image ? image->sprite() : nullptr;
}

// The width and height of the image's rectangle; none without an image.
engine::Vec2 SizeOf(engine::Image* image) {
    // An absent image and an object without a RectTransform both end in the default Vec2, so
    // callers need no null check.
    auto* rect = image ? engine::RectTransform::Of(image->gameObject()) : nullptr;
    return rect ? engine::Vec2(rect->Width(), rect->Height()) : engine::Vec2();
}

}  // namespace

// Takes no isWorldTransform or top mask argument; both fields keep their default false. Here
// isDrag directly follows isNeedAnimation, while the other two constructors take isWorldTransform
// between them, and bools in the wrong order still compile.
TileGameGuideStepData::TileGameGuideStepData(std::string message, engine::GameObject* maskPosition,
                                             std::shared_ptr<engine::Sprite> maskShape, engine::Vec2 maskSize,
                                             Action maskAction, bool isNeedArrow, bool isNeedBackgroundAction,
                                             bool isNeedAnimation, bool isDrag, bool pWaitCallback)
    : Message(std::move(message)),
      MaskPositionTransform(maskPosition),
      MaskShape(std::move(maskShape)),
      MaskSize(maskSize),
      OnClickMaskAction(std::move(maskAction)),
      IsNeedArrow(isNeedArrow),
      IsNeedBackgroundAction(isNeedBackgroundAction),
      IsNeedAnimation(isNeedAnimation),
      IsDrag(isDrag),
      WaitCallback(pWaitCallback) {}

// A null image is accepted: it gives a null target, no shape and the default size.
TileGameGuideStepData::TileGameGuideStepData(std::string message, engine::Image* maskImage, Action maskAction,
                                             bool isNeedArrow, bool isNeedBackgroundAction, bool isNeedAnimation,
                                             bool isWorldTransform, bool isDrag, bool pWaitCallback, bool pIsUserTopMask)
    : TileGameGuideStepData(std::move(message), maskImage, maskImage ? maskImage->gameObject() : nullptr, SizeOf(maskImage).x,
                            SizeOf(maskImage).y, std::move(maskAction), isNeedArrow, isNeedBackgroundAction, isNeedAnimation,
                            isWorldTransform, isDrag, pWaitCallback, pIsUserTopMask) {}

// None of the constructors sets yOffset; it stays 0 unless assigned on the finished step.
TileGameGuideStepData::TileGameGuideStepData(std::string message, engine::Image* maskImage, engine::GameObject* position,
                                             float width, float height, Action maskAction, bool isNeedArrow,
                                             bool isNeedBackgroundAction, bool isNeedAnimation, bool isWorldTransform,
                                             bool isDrag, bool pWaitCallback, bool pIsUserTopMask)
    : Message(std::move(message)),
      MaskPositionTransform(position),
      MaskShape(ShapeOf(maskImage)),
      MaskSize{width, height},
      OnClickMaskAction(std::move(maskAction)),
      IsNeedArrow(isNeedArrow),
      IsNeedBackgroundAction(isNeedBackgroundAction),
      IsNeedAnimation(isNeedAnimation),
      IsWorldTransform(isWorldTransform),
      IsDrag(isDrag),
      WaitCallback(pWaitCallback),
      IsUseTopMask(pIsUserTopMask) {}

}  // namespace lexora
