// A graphic drawn from convex polygons and circles in its object's local space (the screw scene's
// boards, screws, holes, boxes and slots), one tint per part over its picture: a polygon shows the
// picture stretched over the box that holds all its polygons (a board's wood), a picture part shows
// the whole picture in its rectangle (a screw's head). Without a picture the parts are plain colours.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace lexora::screw {

class ShapeGraphic : public engine::Graphic {
public:
    struct Part {
        std::vector<engine::Vec2> polygon;  // convex, or a circle when radius > 0
        engine::Vec2 centre;
        float radius = 0;
        engine::Color color;
        bool wholePicture = false;  // a rectangle (polygon of four corners) showing the whole picture
    };
    void SetPicture(std::shared_ptr<engine::Sprite> picture) {
        picture_ = std::move(picture);
        SetVerticesDirty();
    }
    const std::shared_ptr<engine::Sprite>& Picture() const { return picture_; }
    std::shared_ptr<engine::Texture2D> MainTexture() const override { return picture_ ? picture_->Texture() : nullptr; }
    // The whole picture in the rectangle.
    void AddPicture(engine::Vec2 centre, engine::Vec2 size, engine::Color c) {
        const float hx = size.x / 2, hy = size.y / 2;
        parts_.push_back({{{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y - hy}, {centre.x + hx, centre.y + hy}, {centre.x - hx, centre.y + hy}},
                          {}, 0, c, true});
        SetVerticesDirty();
    }
    void Clear() {
        parts_.clear();
        SetVerticesDirty();
    }
    void AddPolygon(std::vector<engine::Vec2> polygon, engine::Color c) {
        parts_.push_back({std::move(polygon), {}, 0, c, false});
        SetVerticesDirty();
    }
    void AddCircle(engine::Vec2 centre, float radius, engine::Color c) {
        parts_.push_back({{}, centre, radius, c, false});
        SetVerticesDirty();
    }
    void AddRect(engine::Vec2 centre, engine::Vec2 size, engine::Color c) {
        const float hx = size.x / 2, hy = size.y / 2;
        AddPolygon({{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y - hy}, {centre.x + hx, centre.y + hy}, {centre.x - hx, centre.y + hy}}, c);
    }
    // Recolours part i (the tint of a board or a box).
    void SetPartColor(size_t i, engine::Color c) {
        if (i < parts_.size()) parts_[i].color = c;
        SetVerticesDirty();
    }
    const std::vector<Part>& Parts() const { return parts_; }
    std::string TypeName() const override { return "ShapeGraphic"; }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    std::vector<Part> parts_;
    std::shared_ptr<engine::Sprite> picture_;
};

}  // namespace lexora::screw
