#include "tile/engine2d/BaseBlock.h"

#include <array>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tile/engine2d/BlockCreate.h"

namespace lexora {

namespace {

// Until the faces have pictures, each card kind is a colour and a letter.
constexpr std::array<uint32_t, 20> kFaceColours = {
    0xE57373, 0x64B5F6, 0x81C784, 0xFFD54F, 0xBA68C8, 0x4DB6AC, 0xFF8A65, 0x9575CD, 0xAED581, 0xF06292,
    0x4FC3F7, 0xDCE775, 0xA1887F, 0x90A4AE, 0xFFB74D, 0x7986CB, 0x4DD0E1, 0xE0E0E0, 0xC5E1A5, 0xCE93D8};

engine::Color FaceColour(int index) {
    const uint32_t rgb = kFaceColours[static_cast<size_t>(index) % kFaceColours.size()];
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

}  // namespace

void BaseBlock::Init(BlockCreate* builder, const CreateData& data, float scale) {
    builder_ = builder;
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) rect->SetSizeDelta({blockWidth, blockHeight});
    SetLocalScale(scale, scale);
    posData = PosData(data);
    SetPosition(scale);
    cardData = CardData(data);
    SetSprite(data.showCard);
    selected = false;
    if (engine::Image* mask = img_mask.Get()) mask->gameObject()->SetActive(false);
}

void BaseBlock::SetLocalScale(float x, float y) {
    localScaleX = x;
    localScaleY = y;
    gameObject()->SetLocalScale({x, y, 1});
}

void BaseBlock::SetPosition(float scale) {
    // The view's own scale is the board scale (Init), so the builder's placement at that scale is it.
    createPosition = builder_->LocalPositionOf(posData.posId, posData.floor, posData.isLook, scale);
    gameObject()->SetLocalPosition(createPosition);
}

void BaseBlock::SetSprite(int iconIndex) {
    if (engine::Image* face = img.Get()) face->SetColor(FaceColour(iconIndex));
    if (engine::Text* letter = faceText.Get()) letter->SetText(std::string(1, static_cast<char>('A' + iconIndex % 26)));
    gameObject()->SetName(std::to_string(posData.posId) + "_" + std::to_string(posData.floor) + "_" +
                          std::to_string(posData.index));
}

void BaseBlock::AddDropOffsetY(float d) {
    engine::Vec3 p = gameObject()->LocalPosition();
    p.y += d;
    gameObject()->SetLocalPosition(p);
}

void BaseBlock::DoDropAnimation(float delay, bool /*isTop*/) {
    engine::Tweens::LocalMoveY(gameObject(), createPosition.y, builder_->BlockDropTime())
        .SetDelay(delay)
        .SetEase(posData.isLook ? engine::Ease::OutBack : engine::Ease::OutQuad)
        .SetTarget(gameObject());
}

bool BaseBlock::GrayMaskShowing() const {
    engine::Image* mask = img_mask.Get();
    return mask && mask->gameObject()->ActiveSelf() && mask->color().a > 0;
}

void BaseBlock::ShowGrayMask(bool anim) {
    engine::Image* mask = img_mask.Get();
    if (!mask) return;
    const bool covered = !posData.presets.empty();
    mask->gameObject()->SetActive(covered);
    if (!covered) return;
    if (anim) {
        SetAlpha(mask, 0);
        engine::Tweens::Fade(mask, MASK_A, 0.2f).SetTarget(mask);
    } else {
        SetAlpha(mask, MASK_A);
    }
}

void BaseBlock::HideGrayMask() {
    if (engine::Image* mask = img_mask.Get()) engine::Tweens::Fade(mask, 0, 0.3f).SetTarget(mask);
}

void BaseBlock::PropShowIcon() {
    isPropShow = true;
    if (builder_) builder_->SetBlockSortPropShowState(this, true);
    SetAlpha(img.Get(), 0.3f);
    SetAlpha(img_back.Get(), 0.3f);
}

void BaseBlock::ShowIconNoAnimation() {
    iconIsShow = true;
    SetAlpha(img.Get(), 1);
    SetAlpha(img_back.Get(), 0);
}

void BaseBlock::HideIcon(bool /*anim*/) {
    iconIsShow = false;
    if (!isPropShow) {
        SetAlpha(img.Get(), 0);
        SetAlpha(img_back.Get(), 1);
    }
}

}  // namespace lexora
