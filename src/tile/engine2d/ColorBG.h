// The coloured backdrop behind a 2D tile: shaped for a tile that stands in a group of two or three in
// the hand (the shape and a widening toward its neighbours), coloured by the tile's colour id, and made
// transparent when the tile leaves.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class BaseBlock;

class ColorBG : public engine::Component {
public:
    // Colour id 8 is the special tile: opaque white, shapes 4 to 6.
    static constexpr int kSpecialColor = 8;

    // The shape index (0 to 6) of tile number indexInSum (from 1) of a group of sum tiles.
    static int SpriteIndex(int sum, int indexInSum, bool special);
    // The widening toward the neighbours: -1, 0 or +1.
    static int Direction(int sum, int indexInSum);
    // How much wider the backdrop is than the tile (0 without widening).
    static float Extra(int sum, int indexInSum);

    void SetSprite(int sum, int indexInSum);
    void SetRect(int sum, int indexInSum);
    // Transparent white, unless already transparent.
    void HideBG();
    int SpriteShown() const { return spriteIndex_; }

    void OnDestroy() override { HideBG(); }

    engine::Handle<engine::RectTransform> trans_colorBG;
    engine::Handle<engine::Image> img_colorBG;
    std::vector<engine::Color> colors;
    engine::Handle<BaseBlock> block;
    // Shape sprites by index; a missing one keeps the image's own.
    std::vector<std::string> sprites;

private:
    int spriteIndex_ = 0;

    LEXORA_FIELDS(ColorBG, trans_colorBG, img_colorBG, colors, block, sprites);
};

}  // namespace lexora
