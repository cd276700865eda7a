// One tile of the 2D board as the player sees it: its base, face and gray mask, its place on the board
// and its fall into place. The template "UI/TileGame/Components/NormalBlock" carries a NormalBlock.
//
// The builder places it; the play page and its rule tap it, fly it into the hand (a hop at a fifth of
// the flight, none for a flight with no height to hop against), shift it inside the hand and remove it.
// Hand layout values (slot offset, tile size) are read from the page at every use, so a page opened in
// another mode lays its hand out anew.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tile/engine2d/TileRecords.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class BlockCreate;
class ColorBG;
class UITileGame;

class BaseBlock : public engine::Component {
public:
    // Tile size in pixels, set per play mode by the board builder.
    static inline float blockWidth = 140;
    static inline float blockHeight = 158;
    static constexpr float MASK_A = 0.65f;
    static constexpr float MIN_MOVE_TIME = 0.3f;
    static constexpr float MAX_MOVE_TIME = 0.6f;
    static constexpr float SCALE_FACTOR = 1.3f;
    static constexpr float shrinkScale = 0.8f;
    static constexpr float recallScale = 0.8f;
    static constexpr float selectedInterval = 8;
    static constexpr float selectedPosY = 10;
    static constexpr float moveSpeedAtBoard = 1800;

    // The flight time over a distance: distance / moveSpeedAtBoard within 0.3 to 0.6 s.
    static float FlightTime(float distance);
    // What is left of a flight of the total time re-targeted at the progress (0 to 1).
    static float RemainingFlightTime(float totalTime, float progress);
    // The height factor of the hop curve's key at a fifth of the flight; none when the flight has less
    // than 1 pixel of height (the hop would divide by it).
    static std::optional<float> HopKey(float deltaY, float jumpCurveValue);
    // The x of a hand slot (from 1): groupOffset + (offsetFactor + slot) * (tile width + gap).
    static float SlotX(int slot, int offsetFactor, float groupOffset);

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
    // Flips to the face: the face object hides for the flip's length, then shows the face; the page
    // plays the flip effect at the tile meanwhile.
    void ShowIcon();
    void ShowIconNoAnimation();
    // Flips to the back (with anim as ShowIcon, the effect the other way round).
    void HideIcon(bool anim);
    static constexpr float kFlipTime = 0.30833334f;
    void FailedShowGrayMask() { ShowGrayMask(true); }

    // --- Touch ---
    // The button's click: when the tile is free and the rule takes taps, hands it to the page.
    void OnTap();
    // Touch on the tile base when that image is on, else on the second base when that one is.
    void SetImgRaycastTarget(bool on);
    // The mahjong look: the second base shown in place of the tile base, which stops taking touches.
    void SetBG2();
    // The base image drawn now: the second base after SetBG2, else the tile base.
    engine::Image* ShownBase() const;
    // Press feedback: a free tile drawn on top and grown to 1.3 while pressed, back when released
    // (to its hand scale when it has been taken meanwhile).
    void OnPointDown();
    void OnPointUp();
    void SetSelectedState(bool on) { selected = on; }
    // Drops the builder's record of the tile (it left the board).
    void RemoveCreateBlocks();

    // --- The hand ---
    float GetBlockInSelectedPosX(int slot) const;
    engine::Vec3 GetBlockInSelectedPos(int slot) const;
    float GetMoveToSelectAreaTime(int slot) const;
    // Flies the tile to the hand slot (from 1); a tile already flying is re-targeted and keeps its
    // remaining time. Returns the flight time of a fresh flight to that slot.
    float MoveToSelectArea(int slot, float speed = moveSpeedAtBoard);
    // Shifts a tile already in the hand to the position (local to the hand).
    void MoveInSelectArea(engine::Vec3 target, float speed = moveSpeedAtBoard);
    // A flight that is playing completes at once, running its end.
    void ClearMoveToSelectAreaPeriod();
    bool IsFlying() const { return flight_.IsActive(); }
    bool IsMoving() const { return flight_.IsActive() || shift_.IsActive(); }
    float CurrentTotalTime() const { return currentTotalTime; }
    float CurStep() const { return curStep; }

    // --- Removal ---
    // Now: renamed, off the builder's list and destroyed. Otherwise it shrinks away over 0.3 s first.
    void Destroy(bool immediately, const std::string& name);
    // Free to be taken: nothing lies on it and it is not in the hand.
    bool IsActive() const { return posData.presets.empty() && !selected; }
    bool IsPropShow() const { return isPropShow; }
    bool HasGrayMask() const { return img_mask.Get() != nullptr; }
    bool GrayMaskShowing() const;
    bool SecondMaskShowing() const;
    engine::Vec3 CreatePosition() const { return createPosition; }

    // Set on the template.
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Image> img_back;
    engine::Handle<engine::Image> img_back2;
    engine::Handle<engine::GameObject> baseBlockObj;
    engine::Handle<engine::Image> img_mask;
    // The second mask: the mahjong rule's (covered or not to be taken), drawn apart from the gray one.
    engine::Handle<engine::Image> img_mask2;
    engine::Handle<engine::Image> img_baseBlock;
    engine::Handle<engine::Image> img_bg2;
    engine::Handle<engine::Text> faceText;
    engine::Handle<engine::Button> baseBlockBtn;
    engine::Handle<ColorBG> colorBG;
    // The flashlight's short flash over a tile that can be played.
    engine::Handle<engine::GameObject> flashlightEffect;

    PosData posData;
    CardData cardData;
    float localScaleX = 1;
    float localScaleY = 1;
    bool selected = false;
    bool iconIsShow = true;
    bool isPropShow = false;
    float groupOffset = 0;
    float selectScale = 1;
    int indexInGroup = 0;
    float currentTotalTime = 0;
    float curStep = 0;
    UITileGame* uiTileGame = nullptr;

    void OnDestroy() override;

private:
    void AfterMoveToSelectArea(int slot);
    // The animated flip to the face or to the back.
    void Flip(bool toFace);
    void StepFlight(float step);

    BlockCreate* builder_ = nullptr;
    engine::Vec3 createPosition;
    engine::Tween flight_;
    engine::Tween shift_;
    engine::Tween flip_;
    engine::Vec3 flightStart_;
    engine::Vec3 flightDelta_;
    float flightStartScale_ = 1;
    float flightScaleChange_ = 0;
    std::optional<engine::AnimationCurve> hop_;
    int tapListener_ = 0;
    int oriSibling_ = 0;
    bool isPointDown_ = false;

    LEXORA_FIELDS(BaseBlock, img, img_back, img_back2, baseBlockObj, img_mask, img_mask2, img_baseBlock, img_bg2,
                  faceText, baseBlockBtn, colorBG, flashlightEffect);
};

class NormalBlock final : public BaseBlock {};

// On the tile's touch target: hands presses and releases to the tile.
class TilePress : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override {
        if (BaseBlock* b = block.Get()) b->OnPointDown();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (BaseBlock* b = block.Get()) b->OnPointUp();
    }
    engine::Handle<BaseBlock> block;

    LEXORA_FIELDS(TilePress, block);
};

}  // namespace lexora
