/*
 * Builds the mesh for the part list in two passes. The first measures one box around the plain
 * polygons, and the second writes vertices and triangles part by part. Circles and whole-picture
 * parts are left out of the shared box and stretch the picture over their own bounds instead.
 */
#include "tile/modes/screw/ShapeGraphic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace lexora::screw {

void ShapeGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Color tint = color();
    // The picture's rectangle in texture coordinates (min u, min v, max u, max v), and the box that
    // holds every polygon, over which a polygon's picture is stretched.
    const engine::Vec4 uv = picture_ && picture_->HasPixels() ? picture_->OuterUV() : engine::Vec4{0, 0, 0, 0};
    // The box starts inside out, so the first corner read sets all four sides.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Part& part : parts_) {
        if (part.radius > 0 || part.wholePicture) continue;
        for (const engine::Vec2& p : part.polygon) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    // Maps a point linearly from a box to the picture: in a box from 0 to 4, x = 1 gives u = 0.25,
    // and a picture spanning 0.5 to 1 then yields 0.625. A box without width or height uses the
    // middle, which avoids a division by zero.
    auto textureAt = [&](engine::Vec2 p, float bx0, float by0, float bx1, float by1) -> engine::Vec2 {
        const float u = bx1 > bx0 ? (p.x - bx0) / (bx1 - bx0) : 0.5f, v = by1 > by0 ? (p.y - by0) / (by1 - by0) : 0.5f;
        return {uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v};
    };
    for (const Part& part : parts_) {
        const engine::Color32 c = engine::Color32::From({part.color.r * tint.r, part.color.g * tint.g, part.color.b * tint.b, part.color.a * tint.a});
        // Parts share one vertex list, so triangle indices count from here.
        const int first = vh.currentVertCount();
        if (part.radius > 0) {
            constexpr int kSegments = 20;
            const float r = part.radius;
            auto at = [&](engine::Vec2 p) { return textureAt(p, part.centre.x - r, part.centre.y - r, part.centre.x + r, part.centre.y + r); };
            vh.AddVert({part.centre.x, part.centre.y, 0}, c, at(part.centre));
            for (int i = 0; i < kSegments; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
                const engine::Vec2 p{part.centre.x + r * std::cos(a), part.centre.y + r * std::sin(a)};
                vh.AddVert({p.x, p.y, 0}, c, at(p));
            }
            // The modulo closes the fan: at i = 19 the last rim vertex joins the first one again.
            for (int i = 0; i < kSegments; ++i) vh.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % kSegments);
            continue;
        }
        float bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
        if (part.wholePicture) {
            bx0 = by0 = std::numeric_limits<float>::max();
            bx1 = by1 = -bx0;
            for (const engine::Vec2& p : part.polygon) {
                bx0 = std::min(bx0, p.x), bx1 = std::max(bx1, p.x), by0 = std::min(by0, p.y), by1 = std::max(by1, p.y);
            }
        }
        for (const engine::Vec2& p : part.polygon) vh.AddVert({p.x, p.y, 0}, c, textureAt(p, bx0, by0, bx1, by1));
        // Fans out from the first corner, which is why polygons must be convex. Four corners give
        // (0,1,2) and (0,2,3); fewer than three give no triangle.
        for (int i = 1; i + 1 < static_cast<int>(part.polygon.size()); ++i) vh.AddTriangle(first, first + i, first + i + 1);
    }
}

}  // namespace lexora::screw
