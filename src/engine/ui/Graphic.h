// Graphics: UI components that draw a mesh in their rectangle (images, texts, invisible hit areas).
//
// A graphic builds its mesh lazily: OnPopulateMesh fills a VertexHelper in the node's local space, then
// every active and enabled mesh effect on the same object rewrites it (ModifyMesh), in component order.
// The mesh is rebuilt when SetVerticesDirty was called or the rectangle changed.
//
// Meshes are quads of 4 vertices (indices 0,1,2 and 2,3,0 per quad); read as a triangle list
// (GetUIVertexStream) each quad gives 6 vertices in the order 0,1,2,2,3,0.
#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class Camera;
class Texture2D;

struct UIVertex {
    Vec3 position;
    Color32 color;
    Vec2 uv0;
    Vec2 uv1;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
};

// Builder of a graphic's mesh, handed to OnPopulateMesh and to mesh effects. It lives only during the
// call: keep no pointer to it (call Graphic::SetVerticesDirty to have the mesh rebuilt instead).
class VertexHelper {
public:
    VertexHelper() = default;
    explicit VertexHelper(const UIMesh& mesh) : verts_(mesh.vertices), indices_(mesh.indices) {}
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = verts_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& vertex, int i) { verts_.at(static_cast<size_t>(i)) = vertex; }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddVert(Vec3 position, Color32 color, Vec2 uv0) { verts_.push_back({position, color, uv0, {}}); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four vertices and the two triangles 0,1,2 and 2,3,0.
    void AddUIVertexQuad(const UIVertex quad[4]);
    void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
    // A triangle list: every three vertices form a triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);
    // The mesh as a triangle list (one vertex per index).
    void GetUIVertexStream(std::vector<UIVertex>& out) const;
    void FillMesh(UIMesh& mesh) const {
        mesh.vertices = verts_;
        mesh.indices = indices_;
    }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

class Graphic : public UIBehaviour {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kGraphic | uiflags::kUIBehaviour; }
    Color color() const { return color_; }
    virtual void SetColor(Color c);
    void SetAlpha(float a) {
        Color c = color_;
        c.a = a;
        SetColor(c);
    }
    // Whether the graphic takes pointer hits.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // The material (nullptr: the default UI material). Setting it marks the material dirty.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m);
    // Colour multiplier of the renderer, used by button transitions; not part of color(). While a
    // cross-fade runs it is the colour reached so far.
    Color CanvasRendererColor() const;
    // Sets the renderer colour at once (ending a cross-fade).
    void SetCanvasRendererColor(Color c);
    // Fades the renderer colour (or only its alpha) from where it is to the target over the duration,
    // in scaled game time or, with ignoreTimeScale, in unscaled time; a duration of 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Whether a cross-fade is still under way.
    bool CrossFading() const;

    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetMaterialDirty();
    // Asks the layout around this graphic to recompute (its preferred size changed).
    void SetLayoutDirty();
    void SetAllDirty() {
        SetVerticesDirty();
        SetMaterialDirty();
        SetLayoutDirty();
    }
    bool VerticesDirty() const { return verticesDirty_; }

    // The current mesh in local space, rebuilt first when needed.
    const UIMesh& GetMesh();
    // The texture drawn with the mesh's uv0 (nullptr: plain colour).
    virtual std::shared_ptr<Texture2D> MainTexture() const { return nullptr; }
    // Extra hit filter once the point lies inside the rectangle; true by default.
    virtual bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const { return true; }
    // Nearest active canvas above (or on) this object.
    Canvas* canvas() const;
    // Draw index within the last drawn or hit-tested frame (-1 when not drawn).
    int depth() const { return depth_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

protected:
    // Default mesh: the rectangle as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Called before drawing when the material was marked dirty.
    virtual void UpdateMaterial() {}
    // True when the cached mesh no longer fits (beyond dirty flags and rectangle changes).
    virtual bool MeshOutdated() const { return false; }

    Color color_ = Color::White();
    bool raycastTarget_ = true;

private:
    friend class UISystem;
    std::shared_ptr<Material> material_;
    Color rendererColor_ = Color::White();
    struct CrossFade {
        Color from;
        double start = 0;
        float duration = 0;
        bool unscaled = false;
    };
    CrossFade fade_;  // from rendererColor_ (the target) when duration > 0
    UIMesh mesh_;
    Rect meshRect_;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    int depth_ = -1;
};

// Base of components that rewrite the mesh of the graphic on the same object.
class BaseMeshEffect : public UIBehaviour {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kMeshEffect | uiflags::kUIBehaviour; }
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
