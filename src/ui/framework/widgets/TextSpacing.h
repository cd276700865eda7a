// Letter spacing for a text: the n-th character of each line moves right by n x _textSpacing.
// Relies on the text mesh having one quad per character of the string, line breaks included.
#pragma once

#include "engine/assets/BoundFields.h"
#include "engine/ui/Graphic.h"

namespace lexora {

// A run of characters of the triangle-list mesh (6 vertices per character).
class Line {
public:
    Line(int startVertexIndex, int length)
        : _startVertexIndex(startVertexIndex), _endVertexIndex(startVertexIndex + length * 6 - 1), _vertexCount(length * 6) {}
    int StartVertexIndex() const { return _startVertexIndex; }
    int EndVertexIndex() const { return _endVertexIndex; }
    int VertexCount() const { return _vertexCount; }

private:
    int _startVertexIndex;
    int _endVertexIndex;
    int _vertexCount;
};

class TextSpacing : public engine::BaseMeshEffect {
public:
    float _textSpacing = 1;
    void ModifyMesh(engine::VertexHelper& vh) override;

    LEXORA_FIELDS(TextSpacing, _textSpacing);
};

}  // namespace lexora
