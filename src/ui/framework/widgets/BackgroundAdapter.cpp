/*
 * Compares the background's height at the screen's width ratio with the screen height, and
 * enlarges the object evenly when it falls short.
 */
#include "ui/framework/widgets/BackgroundAdapter.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

void BackgroundAdapter::Adapter() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !engine::Engine::HasCurrent()) return;
    const float screenW = static_cast<float>(engine::Engine::Current().ScreenWidth());
    const float screenH = static_cast<float>(engine::Engine::Current().ScreenHeight());
    const float k = screenW / 720.0f;
    if (k <= 0) return;
    const float height = rect->SizeDelta().y;
    if (k * height >= screenH) return;
    // A 1280-high background on a 1080 x 2400 screen covers 1.5 * 1280 = 1920, so the scale is
    // 1.25.
    float scale = screenH / (k * height);
    if (!(scale > 0)) scale = 1;
    gameObject()->SetLocalScale({scale, scale, scale});
}

}  // namespace lexora
