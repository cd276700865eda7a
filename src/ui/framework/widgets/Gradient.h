// Colours a graphic from its lowest vertex (bottomColor) to its highest (topColor); the offset shifts
// the blend upward. The graphic's own colours are replaced. A flat mesh (all vertices at one height)
// takes the bottom colour.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

// A colour pair that pages keep per badge group.
struct GradientColors {
    engine::Color32 up;
    engine::Color32 down;
};

class Gradient : public engine::BaseMeshEffect {
public:
    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};
    float GradientOffsetValue = 0;

    void ModifyMesh(engine::VertexHelper& vh) override;
    void ApplyGradient(std::vector<engine::UIVertex>& list, int start, int end) const;
    // Stores the offset; the mesh is not redrawn.
    void SetGradientOffsetValue(float value) { GradientOffsetValue = value; }
    // Once a mesh has been read: stores the colours and redraws with them; before that nothing.
    void RefreshTopBottomColor(engine::Color32 topTargetColor, engine::Color32 bottomTargetColor);
    // Switches the effect off and on, which rebuilds the graphic's mesh with the current colours.
    void UpdateMesh();

    const std::vector<engine::UIVertex>& Vertices() const { return vertices; }

    // Puts a gradient on the graphic (added to its object when missing) and redraws it with the colours;
    // nullptr without a graphic.
    static Gradient* Paint(engine::Graphic* graphic, engine::Color top, engine::Color bottom);

private:
    std::vector<engine::UIVertex> vertices;
    bool meshSeen = false;

    LEXORA_FIELDS(Gradient, topColor, bottomColor, GradientOffsetValue);
};

}  // namespace lexora
