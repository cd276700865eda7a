/*
 * Recolours a graphic's vertices by height each time its mesh is built. ModifyMesh reads the
 * triangle stream into the vertices member, lets ApplyGradient replace the colours and writes the
 * stream back. That member stays filled between builds, so RefreshTopBottomColor can recolour it
 * at once and then ask the graphic for a new build.
 */
#include "ui/framework/widgets/Gradient.h"

#include <algorithm>

namespace lexora {

namespace {
uint8_t Blend(uint8_t a, uint8_t b, float t) {
    // The cast drops the fraction: from 0 to 255 at t 0.5 gives 127. The caller keeps t within 0
    // to 1, so the result fits a byte.
    return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}
}  // namespace

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    // A switched-off effect leaves the mesh with its own colours and the stored vertices
    // untouched.
    if (!IsActiveAndEnabled()) return;
    meshSeen = true;
    vertices.clear();
    vh.GetUIVertexStream(vertices);
    if (vertices.empty()) return;
    ApplyGradient(vertices, 0, static_cast<int>(vertices.size()));
    vh.Clear();
    vh.AddUIVertexTriangleStream(vertices);
}

void Gradient::ApplyGradient(std::vector<engine::UIVertex>& list, int start, int end) const {
    if (list.empty()) return;
    float bottom = list[0].position.y, top = list[0].position.y;
    for (int i = start; i < end; ++i) {
        float y = list[static_cast<size_t>(i)].position.y;
        if (y > top) {
            top = y;
        } else if (y < bottom) {
            bottom = y;
        }
    }
    const float height = top - bottom;
    for (int i = start; i < end; ++i) {
        engine::UIVertex& v = list[static_cast<size_t>(i)];
        // With heights from 0 to 100 and an offset of 0.25, a vertex at 50 gets t = (50 + 25) /
        // 100 = 0.75. The height test avoids a division by zero.
        float t = height > 0 ? std::clamp(((v.position.y - bottom) + height * GradientOffsetValue) / height, 0.0f, 1.0f) : 0.0f;
        v.color = {Blend(bottomColor.r, topColor.r, t), Blend(bottomColor.g, topColor.g, t),
                   Blend(bottomColor.b, topColor.b, t), Blend(bottomColor.a, topColor.a, t)};
    }
}

void Gradient::RefreshTopBottomColor(engine::Color32 topTargetColor, engine::Color32 bottomTargetColor) {
    // Colours passed in before a mesh with vertices has been read are dropped, not kept for later.
    if (vertices.empty() || !meshSeen) return;
    topColor = topTargetColor;
    bottomColor = bottomTargetColor;
    ApplyGradient(vertices, 0, static_cast<int>(vertices.size()));
    if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void Gradient::UpdateMesh() {
    // An effect that was off before the call is on afterwards.
    SetEnabled(false);
    SetEnabled(true);
}

Gradient* Gradient::Paint(engine::Graphic* graphic, engine::Color top, engine::Color bottom) {
    if (!graphic) return nullptr;
    Gradient* effect = graphic->gameObject()->GetOrAddComponent<Gradient>();
    effect->topColor = engine::Color32::From(top);
    effect->bottomColor = engine::Color32::From(bottom);
    if (!effect->Enabled()) effect->SetEnabled(true);
    graphic->SetVerticesDirty();
    return effect;
}

}  // namespace lexora
