/*
 * Shows one of two combo backgrounds according to the current run of correct answers, growing it
 * in and shrinking it out. Awake has to run first, because it records the full scale that both
 * zooms use and leaves the backgrounds small and inactive.
 */
#include "word/ui/ComboBGEffect.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

namespace lexora {

void ComboBGEffect::Awake() {
    // The 720 x 1280 design covers a screen of any shape.
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Compares the real height with the one the design would have at this width: 1080 x 2400
    // expects 1920, so the stretch is 1.25. A width of 0 gives 1 and avoids the division.
    const float stretch = width > 0 ? height / (width / 720.0f * 1280.0f) : 1.0f;
    for (engine::GameObject* bg : {BG_Combo.Get(), BG_Combo_max.Get()}) {
        if (!bg) continue;
        engine::Vec3 s = bg->LocalScale();
        bg->SetLocalScale(engine::Vec3(s.x, stretch, s.z));
    }
    // Must be read after the stretch and before the shrink below; otherwise the zoom would end at
    // the wrong size. Both backgrounds share this scale, taken from BG_Combo.
    if (engine::GameObject* bg = BG_Combo.Get()) originLocalScale = bg->LocalScale();
    for (engine::GameObject* bg : {BG_Combo.Get(), BG_Combo_max.Get()}) {
        if (!bg) continue;
        bg->SetLocalScale(originLocalScale * kZoomedOut);
        bg->SetActive(false);
    }
}

void ComboBGEffect::ZoomIn(engine::GameObject* bg) {
    if (!bg) return;
    engine::Tweens::Kill(bg);
    bg->SetActive(true);
    engine::Tweens::Scale(bg, originLocalScale, kZoomTime);
}

void ComboBGEffect::ZoomOut(engine::GameObject* bg, float delay) {
    if (!bg) return;
    // Ends the running tween first so that two tweens don't pull the scale in different
    // directions.
    engine::Tweens::Kill(bg);
    engine::Handle<engine::GameObject> handle(bg);
    engine::Tweens::Scale(bg, originLocalScale * kZoomedOut, kZoomTime).SetDelay(delay).OnComplete([handle] {
        if (engine::GameObject* g = handle.Get()) g->SetActive(false);
    });
}

void ComboBGEffect::ShowComboBgEffect(int InCorrectTimes) {
    engine::GameObject* normal = BG_Combo.Get();
    engine::GameObject* strong = BG_Combo_max.Get();
    if (InCorrectTimes >= 3) {
        // Already showing, so a fourth or fifth correct answer does not restart the zoom.
        if (strong && strong->ActiveSelf()) return;
        ZoomIn(strong);
        // The delay equals the zoom-in time, so the normal background stays behind until the
        // strong one has reached full size.
        if (normal && normal->ActiveSelf()) ZoomOut(normal, kZoomTime);
    } else if (InCorrectTimes >= 1) {
        ZoomIn(normal);
    } else {
        if (normal && normal->ActiveSelf()) ZoomOut(normal, 0);
        if (strong && strong->ActiveSelf()) ZoomOut(strong, 0);
    }
}

}  // namespace lexora
