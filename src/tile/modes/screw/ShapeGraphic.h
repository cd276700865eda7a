// A graphic drawn from convex polygons and circles in its object's local space (the screw scene's
// boards, screws, holes, boxes and slots): no picture, one colour per part.
#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace lexora::screw {

class ShapeGraphic : public engine::Graphic {
public:
    struct Part {
        std::vector<engine::Vec2> polygon;  // convex, or a circle when radius > 0
        engine::Vec2 centre;
        float radius = 0;
        engine::Color color;
    };
    void Clear() {
        parts_.clear();
        SetVerticesDirty();
    }
    void AddPolygon(std::vector<engine::Vec2> polygon, engine::Color c) {
        parts_.push_back({std::move(polygon), {}, 0, c});
        SetVerticesDirty();
    }
    void AddCircle(engine::Vec2 centre, float radius, engine::Color c) {
        parts_.push_back({{}, centre, radius, c});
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
};

}  // namespace lexora::screw
