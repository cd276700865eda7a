/*
 * Grabs the drawn screen into one shared texture and builds sprites from it. Capture fills the
 * texture once the frame has ended, GetCapturedSprite reads it and Clear drops it, so a sprite can
 * be had only after a capture has succeeded.
 */
#include "minigames/block/ui/ScreenCaptureTool.h"

#include <string>

#include "app/core/ClassState.h"
#include "app/core/Log.h"
#include "engine/assets/Asset.h"
#include "engine/render/UIRenderer.h"

namespace lexora::block {

std::shared_ptr<engine::Texture2D>& ScreenCaptureTool::CapturedTexture() {
    static std::shared_ptr<engine::Texture2D> texture;
    // The last capture is the running game's: a restart has none.
    static const bool listed = (Registrations::AddPlayReset(&ScreenCaptureTool::Clear), WatchState("ScreenCaptureTool captured texture", texture), true);
    (void)listed;
    // Returned by reference, so that Capture and Clear change the held pointer itself.
    return texture;
}

engine::Routine ScreenCaptureTool::Capture() {
    co_await engine::EndOfFrame{};
    std::string error;
    std::shared_ptr<engine::Texture2D> texture = engine::UIRenderer::CaptureScreen(&error);
    if (!texture) {
        Log::Error("ScreenCaptureTool: the screen cannot be captured: " + error);
        // A failed grab leaves the earlier texture in place, as the store is reached only with a
        // new one.
        co_return;
    }
    CapturedTexture() = std::move(texture);
}

std::shared_ptr<engine::Sprite> ScreenCaptureTool::GetCapturedSprite() {
    const std::shared_ptr<engine::Texture2D>& texture = CapturedTexture();
    if (!texture) {
        Log::Error("");
        return nullptr;
    }
    const engine::Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return engine::Sprite::Create(texture, whole, {0, 0});
}

void ScreenCaptureTool::Clear() { CapturedTexture().reset(); }

}  // namespace lexora::block
