#include "tile/modes/screw/ShapeGraphic.h"

#include <cmath>
#include <numbers>

namespace lexora::screw {

void ShapeGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Color tint = color();
    for (const Part& part : parts_) {
        const engine::Color32 c = engine::Color32::From({part.color.r * tint.r, part.color.g * tint.g, part.color.b * tint.b, part.color.a * tint.a});
        const int first = vh.currentVertCount();
        if (part.radius > 0) {
            constexpr int kSegments = 20;
            vh.AddVert({part.centre.x, part.centre.y, 0}, c, {0, 0});
            for (int i = 0; i < kSegments; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
                vh.AddVert({part.centre.x + part.radius * std::cos(a), part.centre.y + part.radius * std::sin(a), 0}, c, {0, 0});
            }
            for (int i = 0; i < kSegments; ++i) vh.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % kSegments);
            continue;
        }
        for (const engine::Vec2& p : part.polygon) vh.AddVert({p.x, p.y, 0}, c, {0, 0});
        for (int i = 1; i + 1 < static_cast<int>(part.polygon.size()); ++i) vh.AddTriangle(first, first + i, first + i + 1);
    }
}

}  // namespace lexora::screw
