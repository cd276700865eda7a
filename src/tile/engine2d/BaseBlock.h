// One tile of the 2D board as the player sees it: its base, face and gray mask, its place on the board
// and its fall into place. The template "UI/TileGame/Components/NormalBlock" carries a NormalBlock.
//
// This is the part of the tile view the board builder drives; taps, the flight into the hand and the
// rule-driven masks belong to the play page and its rules.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tile/engine2d/TileRecords.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lexora {

class BlockCreate;

class BaseBlock : public engine::Component {
public:
    // Tile size in pixels, set per play mode by the board builder.
    static inline float blockWidth = 140;
    static inline float blockHeight = 158;
    static constexpr float MASK_A = 0.65f;

    // Remembers the builder, scales the view, places it by its record and shows its face.
    void Init(BlockCreate* builder, const CreateData& data, float scale);
    void SetLocalScale(float x, float y);
    // The record's place on the board (a dark tile in its stack below the board), times the view's scale.
    void SetPosition(float scale);
    // The face of the card kind: one of the page's faces (a colour and a letter here).
    void SetSprite(int iconIndex);
    // Moves the tile up (the start of its fall).
    void AddDropOffsetY(float d);
    // After the delay the tile falls to its place over the page's drop time.
    void DoDropAnimation(float delay, bool isTop);
    // The gray mask is shown exactly while the tile is covered (faded in over 0.2 s with anim).
    void ShowGrayMask(bool anim);
    void HideGrayMask();
    // A see-through preview of the face, shown by a prop.
    void PropShowIcon();
    void ShowIconNoAnimation();
    void HideIcon(bool anim);
    // Free to be taken: nothing lies on it and it is not in the hand.
    bool IsActive() const { return posData.presets.empty() && !selected; }
    bool IsPropShow() const { return isPropShow; }
    bool HasGrayMask() const { return img_mask.Get() != nullptr; }
    bool GrayMaskShowing() const;
    bool SecondMaskShowing() const { return false; }
    engine::Vec3 CreatePosition() const { return createPosition; }

    // Set on the template.
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Image> img_back;
    engine::Handle<engine::Image> img_mask;
    engine::Handle<engine::Image> img_baseBlock;
    engine::Handle<engine::Text> faceText;

    PosData posData;
    CardData cardData;
    float localScaleX = 1;
    float localScaleY = 1;
    bool selected = false;
    bool iconIsShow = true;
    bool isPropShow = false;

private:
    BlockCreate* builder_ = nullptr;
    engine::Vec3 createPosition;
};

class NormalBlock final : public BaseBlock {};

}  // namespace lexora
