/*
 * Compares the panel's size, converted to screen pixels by the axis the canvas matches, with the
 * screen's other axis, and enlarges the panel when it falls short.
 */
#include "ui/framework/widgets/GeometricScaling.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace lexora {

void GeometricScaling::Scaling() {
    rectTrans = GetComponent<engine::RectTransform>();
    if (!rectTrans || !engine::Engine::HasCurrent()) return;
    auto* scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>();
    const float m = scaler ? scaler->matchWidthOrHeight : 0;
    const float screenW = static_cast<float>(engine::Engine::Current().ScreenWidth());
    const float screenH = static_cast<float>(engine::Engine::Current().ScreenHeight());
    // A match value other than exactly 0 or 1 keeps this factor, which sets the local scale to 1.
    float factor = 1;
    if (m == 0) {
        // On a 1080 x 2400 screen k is 1.5; a panel 1280 high covers 1920 pixels and is scaled by
        // 2400 / 1920 = 1.25. A panel already taller than the screen keeps its scale.
        const float h = rectTrans->Height(), k = screenW / 720.0f;
        if (k <= 0 || h * k > screenH) return;
        factor = screenH / (h * k);
    } else if (m == 1) {
        const float w = rectTrans->Width(), k = screenH / 1280.0f;
        if (k <= 0 || w * k > screenW) return;
        factor = screenW / (w * k);
    }
    if (!(factor > 0)) factor = 1;
    gameObject()->SetLocalScale({factor, factor, factor});
}

}  // namespace lexora
