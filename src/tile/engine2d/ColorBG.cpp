/*
 * Chooses the sprite, tint and width of a tile's backdrop from the group size and the tile's
 * one-based place in it. SetSprite and SetRect take the same pair of numbers but touch separate
 * components, so either works alone; SetSprite also reads the colour id from the bound tile.
 * HideBG's zero alpha is what lets a later SetSprite tint an ordinary tile again.
 */
#include "tile/engine2d/ColorBG.h"

#include "tile/engine2d/BaseBlock.h"

namespace lexora {

int ColorBG::SpriteIndex(int sum, int indexInSum, bool special) {
    int normal = 0;
    if (sum == 3) {
        normal = indexInSum == 1 ? 1 : indexInSum == 2 ? 2 : 3;
    } else if (sum == 2) {
        normal = indexInSum == 1 ? 1 : 3;
    } else {
        return 0;
    }
    return special ? normal + 3 : normal;
}

int ColorBG::Direction(int sum, int indexInSum) {
    if (sum == 3) return indexInSum == 1 ? -1 : indexInSum == 2 ? 0 : 1;
    if (sum == 2) return indexInSum == 1 ? -1 : 1;
    return 0;
}

float ColorBG::Extra(int sum, int indexInSum) {
    if (Direction(sum, indexInSum) == 0) return 0;
    return BaseBlock::selectedInterval * static_cast<float>(sum) * 0.5f + 5;
}

void ColorBG::SetSprite(int sum, int indexInSum) {
    const int c = block.Get() ? block.Get()->cardData.colorId : 0;
    const bool special = c == kSpecialColor;
    spriteIndex_ = SpriteIndex(sum, indexInSum, special);
    engine::Image* image = img_colorBG.Get();
    if (!image) return;
    if (static_cast<size_t>(spriteIndex_) < sprites.size() && !sprites[spriteIndex_].empty()) {
        image->SetSpriteName(sprites[spriteIndex_]);
    }
    // An ordinary colour is applied only while the image is not fully opaque, so an opaque
    // backdrop keeps its tint until its alpha drops.
    if (special) {
        image->SetColor({1, 1, 1, 1});
    } else if (image->color().a < 1 && c >= 0 && static_cast<size_t>(c) < colors.size()) {
        image->SetColor(colors[c]);
    }
}

void ColorBG::SetRect(int sum, int indexInSum) {
    engine::RectTransform* rect = trans_colorBG.Get();
    if (!rect) return;
    const float e = Extra(sum, indexInSum);
    rect->SetSizeDelta({e + BaseBlock::blockWidth, rect->SizeDelta().y});
    // With a centred pivot, shifting by half the extra width holds one edge still, so all the
    // growth goes to one side. A middle or lone tile has no extra and stays centred.
    rect->SetAnchoredPosition({e * 0.5f * static_cast<float>(Direction(sum, indexInSum)), 0});
}

void ColorBG::HideBG() {
    engine::Image* image = img_colorBG.Get();
    if (!image || image->color().a == 0) return;
    image->SetColor({1, 1, 1, 0});
}

}  // namespace lexora
