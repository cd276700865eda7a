/*
 * Turns a sprite or plain colour into the vertices of an image. OnPopulateMesh takes the rectangle
 * and the sprite's outer UVs, optionally shrinks the rectangle to the sprite's proportions, and
 * hands both to the Simple, Sliced or Filled builder. Partial radial fills go through RadialFan,
 * which uses Boundary to place points on the rectangle's edge. Sizes in sprite pixels become
 * rectangle units through PixelsPerUnitRatio, which depends on the canvas above the image.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/AssetStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // No sprite is a plain rectangle: the name of the sprite drawn before goes with it, or the image would
    // be drawn as the placeholder of a picture it no longer asks for.
    if (sprite == sprite_ && (sprite_ || spriteName_.empty())) return;
    sprite_ = std::move(sprite);
    // The path is preferred as the name; the sprite's own name serves when the path is empty.
    spriteName_ = !sprite_ ? std::string() : sprite_->Path().empty() ? sprite_->Name() : sprite_->Path();
    // A new sprite can change the texture and the preferred size as well as the mesh, so
    // everything is marked, unlike in the shape setters below.
    SetAllDirty();
}

void Image::LoadSprite(const std::string& path) {
    auto s = AssetStore::Get().LoadDependency<Sprite>(AssetStore::BundlePath(path));
    SetSprite(s);
    // Must follow SetSprite, which replaces the name and clears it for a null sprite. Setting it
    // here keeps the requested path even when loading found nothing.
    spriteName_ = path;
    // SetSprite may have returned early for an unchanged sprite, so the flags are raised here too.
    SetAllDirty();
}

void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
    // Clamping before the comparison means that 1.5 on an already full image causes no rebuild.
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int v) {
    fillOrigin_ = v;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
    fillCenter_ = v;
    SetVerticesDirty();
}

std::shared_ptr<Texture2D> Image::MainTexture() const { return sprite_ ? sprite_->Texture() : nullptr; }

// Sprite pixels per rectangle unit. A sprite of 200 pixels per unit under a canvas reference of
// 100 gives 2, so 64 pixels take 32 units. Without a canvas the reference is 100, and a reference
// of 0 or less gives a ratio of 1.
float Image::PixelsPerUnitRatio() const {
    float refPpu = 100;
    if (Canvas* c = canvas()) refPpu = c->referencePixelsPerUnit;
    float ppu = sprite_ ? sprite_->PixelsPerUnit() : 100;
    return refPpu > 0 ? ppu / refPpu : 1;
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    return sprite_->GetRect().width / PixelsPerUnitRatio();
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    return sprite_->GetRect().height / PixelsPerUnitRatio();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    float k = PixelsPerUnitRatio();
    Rect sr = sprite_->GetRect();
    // AnchorMin is passed for both anchors, so a stretched rectangle loses its stretch and takes a
    // fixed size.
    rt->Set(rt->AnchorMin(), rt->AnchorMin(), rt->Pivot(), rt->AnchoredPosition(), {sr.width / k, sr.height / k});
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    Color32 c = Color32::From(color_);
    Vec4 uv = sprite_ ? sprite_->OuterUV() : Vec4(0, 0, 1, 1);
    // Fits the sprite inside the rectangle and uses the pivot to share out the spare room. A
    // 200x100 sprite in a 100x100 rectangle with pivot y 0.5 gets height 50 and moves up by 25.
    // Sliced and Tiled images ignore the setting.
    if (preserveAspect_ && sprite_ && (type_ == Type::Simple || type_ == Type::Filled)) {
        Rect sr = sprite_->GetRect();
        if (sr.width > 0 && sr.height > 0 && r.width > 0 && r.height > 0) {
            float spriteRatio = sr.width / sr.height, rectRatio = r.width / r.height;
            Vec2 pivot = rt->Pivot();
            if (spriteRatio > rectRatio) {
                float h = r.width / spriteRatio;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            } else {
                float w = r.height * spriteRatio;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    }
    switch (type_) {
        case Type::Sliced:
            Sliced(vh, r, c, uv);
            break;
        case Type::Filled:
            Filled(vh, r, c, uv);
            break;
        case Type::Simple:
        case Type::Tiled:
        default:
            Simple(vh, r, c, uv);
            break;
    }
}

// uv holds the minimum corner in x, y and the maximum in z, w. Indices start at the current vertex
// count, so the quad can follow earlier geometry.
void Image::Simple(VertexHelper& vh, Rect r, Color32 c, Vec4 uv) {
    int s = vh.currentVertCount();
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.x, uv.y});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.x, uv.w});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.z, uv.w});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.z, uv.y});
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
}

void Image::Sliced(VertexHelper& vh, Rect r, Color32 c, Vec4 uv) {
    Vec4 b = sprite_ ? sprite_->Border() : Vec4();
    // With no border there is nothing to slice, and the whole quad is drawn whatever fillCenter_
    // says.
    if (!sprite_ || (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0)) {
        Simple(vh, r, c, uv);
        return;
    }
    Rect sr = sprite_->GetRect();
    float k = PixelsPerUnitRatio();
    // Borders in rectangle units, shrunk when the rectangle is smaller than both borders.
    float left = b.x / k, bottom = b.y / k, right = b.z / k, top = b.w / k;
    // Both borders shrink by one factor and so keep their proportion: 30 and 10 in a width of 20
    // become 15 and 5. The second test keeps the divisor above zero.
    if (left + right > r.width && left + right > 0) {
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float du = uv.z - uv.x, dv = uv.w - uv.y;
    // Texture cuts come from the unscaled border pixels: a border of 20 on a sprite 100 wide cuts
    // at 0.2 of the UV span. A shrunken border therefore still shows its whole strip of the
    // texture, squeezed.
    float us[4] = {uv.x, uv.x + du * (sr.width > 0 ? b.x / sr.width : 0), uv.z - du * (sr.width > 0 ? b.z / sr.width : 0),
                   uv.z};
    float vs[4] = {uv.y, uv.y + dv * (sr.height > 0 ? b.y / sr.height : 0),
                   uv.w - dv * (sr.height > 0 ? b.w / sr.height : 0), uv.w};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Skips cells without area, such as the left column when the left border is 0.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            int s = vh.currentVertCount();
            vh.AddVert({xs[x], ys[y], 0}, c, {us[x], vs[y]});
            vh.AddVert({xs[x], ys[y + 1], 0}, c, {us[x], vs[y + 1]});
            vh.AddVert({xs[x + 1], ys[y + 1], 0}, c, {us[x + 1], vs[y + 1]});
            vh.AddVert({xs[x + 1], ys[y], 0}, c, {us[x + 1], vs[y]});
            vh.AddTriangle(s, s + 1, s + 2);
            vh.AddTriangle(s + 2, s + 3, s);
        }
    }
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Casts a ray from c and returns where it leaves the rectangle, taking the nearer of the vertical
// and horizontal edge it heads for. From the middle of a 100x50 rectangle at 45 degrees, the top
// edge comes first and the point lies 25 right and 25 up.
Vec2 Boundary(Rect r, Vec2 c, float degrees) {
    float a = degrees * kPi / 180.0f;
    float dx = std::cos(a), dy = std::sin(a);
    // The cosine of 90 degrees is not exactly 0 in floats. With c on the left edge, a tiny
    // negative dx would give a distance of 0 and collapse the point onto the centre.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    float tx = dx > 0 ? (r.xMax() - c.x) / dx : dx < 0 ? (r.xMin() - c.x) / dx : 1e30f;
    float ty = dy > 0 ? (r.yMax() - c.y) / dy : dy < 0 ? (r.yMin() - c.y) / dy : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// A triangle fan from the centre along the rectangle's boundary, from startDegrees through sweepDegrees
// (negative: clockwise).
void RadialFan(VertexHelper& vh, Rect r, Vec2 center, float startDegrees, float sweepDegrees, Color32 c, Vec4 uv) {
    // uvAt divides by the width and height, so an empty rectangle has to stop here.
    if (sweepDegrees == 0 || r.width <= 0 || r.height <= 0) return;
    auto uvAt = [&](Vec2 p) {
        return Vec2(uv.x + (p.x - r.x) / r.width * (uv.z - uv.x), uv.y + (p.y - r.y) / r.height * (uv.w - uv.y));
    };
    float end = startDegrees + sweepDegrees;
    float lo = std::min(startDegrees, end), hi = std::max(startDegrees, end);
    std::vector<float> angles{startDegrees};
    // Corners inside the sweep need their own fan points; otherwise a triangle would cut straight
    // across the corner.
    Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    std::vector<float> inner;
    for (Vec2 k : corners) {
        float dx = k.x - center.x, dy = k.y - center.y;
        // A centre that is itself a corner, as in a quarter fill, has no direction to that corner.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
        float a = std::atan2(dy, dx) * 180.0f / kPi;
        // atan2 stays within -180 to 180 while sweeps go beyond it: from 270 to 630, the corner at
        // 45 degrees is met as 405. The margins below drop corners that coincide with either end
        // of the sweep.
        for (int turn = -2; turn <= 2; ++turn) {
            float v = a + 360.0f * turn;
            if (v > lo + 1e-4f && v < hi - 1e-4f) inner.push_back(v);
        }
    }
    std::sort(inner.begin(), inner.end());
    // Points must follow the direction of travel, so a clockwise sweep needs descending angles.
    if (sweepDegrees < 0) std::reverse(inner.begin(), inner.end());
    angles.insert(angles.end(), inner.begin(), inner.end());
    angles.push_back(end);
    int ci = vh.currentVertCount();
    vh.AddVert({center.x, center.y, 0}, c, uvAt(center));
    for (size_t i = 0; i < angles.size(); ++i) {
        Vec2 p = Boundary(r, center, angles[i]);
        vh.AddVert({p.x, p.y, 0}, c, uvAt(p));
    }
    // The centre is vertex ci and the boundary points follow it, so n angles give n - 1 triangles.
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        int a = ci + 1 + static_cast<int>(i);
        // Keep a consistent winding.
        if (sweepDegrees < 0) {
            vh.AddTriangle(ci, a, a + 1);
        } else {
            vh.AddTriangle(ci, a + 1, a);
        }
    }
}

}  // namespace

void Image::Filled(VertexHelper& vh, Rect r, Color32 c, Vec4 uv) {
    float f = fillAmount_;
    // A fill of 0 leaves the mesh empty.
    if (f <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = r;
        Vec4 puv = uv;
        // Rectangle and UVs are cut by the same fraction, so the image is revealed, not squeezed.
        // With width 200, fill 0.25, origin 1 and u from 0 to 1, the part is the last 50 units
        // with u from 0.75 to 1.
        if (fillMethod_ == FillMethod::Horizontal) {
            float w = r.width * f, du = (uv.z - uv.x) * f;
            if (fillOrigin_ == 1) {
                part.x = r.xMax() - w;
                puv.x = uv.z - du;
            } else {
                puv.z = uv.x + du;
            }
            part.width = w;
        } else {
            float h = r.height * f, dv = (uv.w - uv.y) * f;
            if (fillOrigin_ == 1) {
                part.y = r.yMax() - h;
                puv.y = uv.w - dv;
            } else {
                puv.w = uv.y + dv;
            }
            part.height = h;
        }
        Simple(vh, part, c, puv);
        return;
    }
    // A complete radial fill is just the rectangle, so one quad replaces the fan.
    if (f >= 1) {
        Simple(vh, r, c, uv);
        return;
    }
    float sign = fillClockwise_ ? -1.0f : 1.0f;
    // Keeps the table index within 0 to 3, since SetFillOrigin stores any value: 5 acts as 1.
    int o = fillOrigin_ & 3;
    if (fillMethod_ == FillMethod::Radial360) {
        // Start directions for bottom, left, top and right. A clockwise quarter fill from the
        // bottom runs from 270 to 180 degrees.
        static const float start[4] = {270, 180, 90, 0};
        RadialFan(vh, r, r.Center(), start[o], sign * 360.0f * f, c, uv);
    } else if (fillMethod_ == FillMethod::Radial180) {
        // Centre on the origin edge; the half-turn spans the directions into the rectangle.
        static const float low[4] = {0, -90, 180, 90};
        Vec2 centers[4] = {{r.Center().x, r.yMin()}, {r.xMin(), r.Center().y}, {r.Center().x, r.yMax()}, {r.xMax(), r.Center().y}};
        // low is the smallest angle of the half-turn, so a clockwise fill starts at the other end.
        // From the bottom edge at fill 0.5 it goes from 180 to 90 degrees and covers the left
        // half.
        float s0 = fillClockwise_ ? low[o] + 180 : low[o];
        RadialFan(vh, r, centers[o], s0, sign * 180.0f * f, c, uv);
    } else {
        static const float low[4] = {0, -90, 180, 90};
        // The centre is the origin corner, and low begins the quarter-turn that faces into the
        // rectangle. A clockwise half fill from the bottom-left goes from 90 to 45 degrees.
        Vec2 centers[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        float s0 = fillClockwise_ ? low[o] + 90 : low[o];
        RadialFan(vh, r, centers[o], s0, sign * 90.0f * f, c, uv);
    }
}

}  // namespace engine
