// An invisible area that still takes touches: it draws nothing.
#pragma once

#include "engine/ui/Graphic.h"

namespace lexora {

class AlphaImage : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace lexora
