// Images: a sprite (or a plain colour) drawn in the node's rectangle, simple, nine-sliced or filled.
//
// An image remembers the name of the sprite it was given (spriteName), also when that sprite could not
// be found: the renderer then draws a placeholder. Filled images draw fillAmount (0..1) of themselves,
// horizontally, vertically or radially from fillOrigin.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins: Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom-left,
    // 1 top-left, 2 top-right, 3 bottom-right. Radial180 and Radial360: 0 bottom, 1 left, 2 top, 3 right.

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The name the sprite was asked for by (kept when the sprite is missing).
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    // A sprite from the asset store by bundle path ("UI/Common/Button" or an atlas sprite
    // "Atlas/Tips/Close"); when it is missing the image keeps the name and draws a placeholder.
    void LoadSprite(const std::string& path);

    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    std::shared_ptr<Texture2D> MainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Simple(VertexHelper& vh, Rect r, Color32 c, Vec4 uv);
    void Sliced(VertexHelper& vh, Rect r, Color32 c, Vec4 uv);
    void Filled(VertexHelper& vh, Rect r, Color32 c, Vec4 uv);
    float PixelsPerUnitRatio() const;

    std::shared_ptr<Sprite> sprite_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool fillCenter_ = true;
};

}  // namespace engine
