/*
 * Builds and caches the mesh of a UI graphic and works out its renderer colour during fades.
 * Setters only raise dirty flags; the work waits until GetMesh, which updates the material, fills
 * a fresh VertexHelper through OnPopulateMesh, passes it through the mesh effects and stores the
 * result. A fade is stored as a start colour, a start time and a target, and is evaluated whenever
 * the colour is read, so nothing has to advance it per frame.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    int start = currentVertCount();
    for (int i = 0; i < 4; ++i) verts_.push_back(quad[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// The indices count from the start of verts, so they are shifted past the vertices already held:
// with 4 present, index 0 becomes 4.
void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
    int start = currentVertCount();
    verts_.insert(verts_.end(), verts.begin(), verts.end());
    for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
    int start = currentVertCount();
    verts_.insert(verts_.end(), verts.begin(), verts.end());
    // Only whole triples get indices: 7 vertices give two triangles, and the seventh is stored but
    // not referenced.
    for (size_t i = 0; i + 2 < verts.size(); i += 3) {
        int b = start + static_cast<int>(i);
        AddTriangle(b, b + 1, b + 2);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    // An index without a vertex makes at() throw instead of reading past the end.
    for (int i : indices_) out.push_back(verts_.at(static_cast<size_t>(i)));
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    SetMaterialDirty();
}

void Graphic::SetMaterialDirty() { materialDirty_ = true; }

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

namespace {
double FadeClock(bool unscaled) { return unscaled ? Time::UnscaledTime() : Time::GameTime(); }
}  // namespace

// Blends linearly from fade_.from to rendererColor_, which already holds the target. With start
// 10, duration 2 and the clock at 10.5, t is 0.25, so an alpha going from 1 to 0 reads 0.75.
Color Graphic::CanvasRendererColor() const {
    if (fade_.duration <= 0) return rendererColor_;
    float t = static_cast<float>((FadeClock(fade_.unscaled) - fade_.start) / fade_.duration);
    if (t >= 1) return rendererColor_;
    t = std::max(t, 0.0f);
    const Color& a = fade_.from;
    const Color& b = rendererColor_;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Graphic::CrossFading() const {
    return fade_.duration > 0 && FadeClock(fade_.unscaled) - fade_.start < fade_.duration;
}

void Graphic::SetCanvasRendererColor(Color c) {
    // Without ending the fade, later reads would still blend from the old start colour.
    fade_.duration = 0;
    rendererColor_ = c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Sampled before fade_ is overwritten, so a fade that interrupts another continues from the
    // colour reached so far.
    Color now = CanvasRendererColor();
    // Keeps the alpha reached now, which also halts an alpha fade in progress.
    if (!useAlpha) target.a = now.a;
    if (duration <= 0 || now == target) {
        SetCanvasRendererColor(target);
        return;
    }
    fade_ = {now, FadeClock(ignoreTimeScale), duration, ignoreTimeScale};
    rendererColor_ = target;
}

// The current red, green and blue become part of the target, so a colour fade in progress stops
// where it is.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = CanvasRendererColor();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

const UIMesh& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    // Runs before the mesh check, so an UpdateMaterial that marks the vertices dirty gets its
    // rebuild in this same call.
    if (materialDirty_) {
        materialDirty_ = false;
        UpdateMaterial();
    }
    if (!verticesDirty_ && r == meshRect_ && !MeshOutdated()) return mesh_;
    // Cleared before populating, so a request raised during the build survives until the next
    // call.
    verticesDirty_ = false;
    meshRect_ = r;
    VertexHelper vh;
    OnPopulateMesh(vh);
    if (GameObject* go = gameObject()) {
        // Effects are collected first and run afterwards, so ModifyMesh never runs inside the
        // component iteration. The static_cast relies on kMeshEffect being reported only by
        // classes derived from BaseMeshEffect.
        std::vector<BaseMeshEffect*> effects;
        go->ForEachComponent([&](Component* c) {
            if (c->EngineTypeFlags() & uiflags::kMeshEffect) effects.push_back(static_cast<BaseMeshEffect*>(c));
        });
        for (BaseMeshEffect* effect : effects) {
            if (effect->IsActiveAndEnabled()) effect->ModifyMesh(vh);
        }
    }
    vh.FillMesh(mesh_);
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    Color32 c = Color32::From(color_);
    // Corners run bottom-left, top-left, top-right, bottom-right. The fixed indices below need an
    // empty helper, which is what GetMesh passes.
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

Canvas* Graphic::canvas() const {
    for (GameObject* o = gameObject(); o; o = o->Parent()) {
        // A disabled canvas does not end the search; the walk goes on to the parents.
        if (auto* c = FindUIComponent<Canvas>(o, uiflags::kCanvas); c && c->Enabled()) return c;
    }
    return nullptr;
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    SetLayoutDirty();
}

Graphic* BaseMeshEffect::graphic() const {
    GameObject* go = gameObject();
    return go ? go->GetComponent<Graphic>() : nullptr;
}

// GetMesh looks at an effect's enabled state only while rebuilding, so switching an effect on or
// off must force a rebuild or the cached mesh would stay.
void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
