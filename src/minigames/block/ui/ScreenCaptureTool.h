// A grab of the screen as it is drawn at the end of a frame, kept as one process-wide texture (a new
// capture replaces the last) and handed out as sprites over the whole of it.
#pragma once

#include <memory>

#include "engine/Routine.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace lexora::block {

class ScreenCaptureTool {
public:
    // A frame routine: waits until the frame is drawn, then grabs the screen.
    static engine::Routine Capture();
    // A sprite over the whole captured texture, its pivot at the bottom-left corner; none (and an
    // error line) before any capture.
    static std::shared_ptr<engine::Sprite> GetCapturedSprite();
    static void Clear();

private:
    static std::shared_ptr<engine::Texture2D>& CapturedTexture();
};

}  // namespace lexora::block
