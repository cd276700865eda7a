/*
 * Runs one tile on the board, from its placement and touch handling through the flight into the
 * select area to its removal. A tap goes to the page's BlockTap; MoveToSelectArea starts a tween
 * that calls StepFlight, and its completion leads to AfterMoveToSelectArea, which ends with the
 * failure check. Flight, shift and flip each have a stored tween, so a new one can replace the
 * old. Init must come first, because placement and the drop use builder_ unchecked. Delayed
 * callbacks hold a handle to the tile and do nothing once it is gone.
 */
#include "tile/engine2d/BaseBlock.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/anim/AnimationCurve.h"
#include "tile/TileGameManager.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/ColorBG.h"
#include "tile/engine2d/MoveRoot.h"
#include "tile/engine2d/TileGameRuleBase.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora {

namespace {

// Accepts null, so callers can pass the result of Get() directly, and keeps the image's colour.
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
    // Has to be set before SetPosition, which reads the cell, floor and look flag, and before
    // SetSprite, which builds the object's name from it.
    posData = PosData(data);
    SetPosition(scale);
    cardData = CardData(data);
    SetSprite(data.showCard);
    selected = false;
    for (engine::Image* mask : {img_mask.Get(), img_mask2.Get()}) {
        if (mask) mask->gameObject()->SetActive(false);
    }
    if (engine::Button* button = baseBlockBtn.Get()) {
        button->SetInteractable(true);
        // The stored id keeps a repeated Init from adding a second listener, which would report
        // each tap twice.
        if (!tapListener_) tapListener_ = button->onClick.AddListener(this, [this] { OnTap(); });
    }
    SetImgRaycastTarget(true);
}

void BaseBlock::OnDestroy() {
    if (engine::Button* button = baseBlockBtn.Get(); button && tapListener_) button->onClick.RemoveListener(tapListener_);
    // Zero means no listener. If Destroy has already run, the id is 0 and nothing is removed
    // twice.
    tapListener_ = 0;
    flight_.Kill();
    shift_.Kill();
    flip_.Kill();
}

float BaseBlock::FlightTime(float distance) {
    // Near slots take at least MIN_MOVE_TIME and far ones at most MAX_MOVE_TIME; moveSpeedAtBoard
    // must not be 0.
    return std::clamp(distance / moveSpeedAtBoard, MIN_MOVE_TIME, MAX_MOVE_TIME);
}

float BaseBlock::RemainingFlightTime(float totalTime, float progress) {
    // With a total of 0.4 s and a progress of 0.25, 0.3 s remain. The clamp keeps the result
    // between 0 and totalTime.
    return totalTime * (1 - std::clamp(progress, 0.0f, 1.0f));
}

std::optional<float> BaseBlock::HopKey(float deltaY, float jumpCurveValue) {
    // The key is a fraction of deltaY, so dividing by its size makes the hop equally high at any
    // distance. For deltaY -500 and a value of 0.2 the key is -(1000 / 500) * 0.2 = -0.4, and -0.4
    // * -500 moves the tile 200 up before it falls. Below 1 unit the quotient would grow too
    // large, so there is no hop.
    if (jumpCurveValue == 0 || std::fabs(deltaY) < 1) return std::nullopt;
    return -(1000 / std::fabs(deltaY)) * jumpCurveValue;
}

float BaseBlock::SlotX(int slot, int offsetFactor, float groupOffset) {
    // With an offsetFactor of -4, slot 4 lies at groupOffset itself and slot 5 one tile width plus
    // one interval to its right.
    return groupOffset + static_cast<float>(offsetFactor + slot) * (blockWidth + selectedInterval);
}

void BaseBlock::OnTap() {
    if (!IsActive() || !uiTileGame) return;
    TileGameRuleBase* rule = uiTileGame->Rule();
    if (!rule || !rule->CheckOnTap()) return;
    // Turned off before BlockTap so that the tile takes no second tap on its way;
    // AfterMoveToSelectArea turns it on again.
    SetImgRaycastTarget(false);
    uiTileGame->BlockTap(this);
}

void BaseBlock::OnPointDown() {
    engine::Button* button = baseBlockBtn.Get();
    // No press feedback while the magnet is being aimed.
    if (!IsActive() || !button || !button->interactable() || (uiTileGame && uiTileGame->IsUsingProp())) return;
    // Kept for OnPointUp, because the next line moves the tile in front of its siblings.
    oriSibling_ = gameObject()->SiblingIndex();
    gameObject()->SetAsLastSibling();
    // Scales the object directly and leaves localScaleX alone, so OnPointUp still knows the size
    // to return to.
    engine::Tweens::Scale(gameObject(), engine::Vec3{localScaleX * SCALE_FACTOR, localScaleY * SCALE_FACTOR, 1}, 0.15f);
    isPointDown_ = true;
}

void BaseBlock::OnPointUp() {
    engine::Button* button = baseBlockBtn.Get();
    if (!isPointDown_ || !button || !button->interactable()) return;
    isPointDown_ = false;
    // A tile selected meanwhile stays in front, as its old place among the board tiles no longer
    // applies.
    if (!selected) gameObject()->SetSiblingIndex(oriSibling_);
    engine::Handle<BaseBlock> self(this);
    engine::Tweens::Scale(gameObject(), engine::Vec3{localScaleX, localScaleY, 1}, 0.15f).OnComplete([self] {
        BaseBlock* b = self.Get();
        // The tile may have been selected during the release tween, which ends at the scale noted
        // when it began, so the select scale is set again.
        if (b && b->selected) b->SetLocalScale(b->selectScale, b->selectScale);
    });
}

void BaseBlock::SetImgRaycastTarget(bool on) {
    engine::Image* base = img_baseBlock.Get();
    engine::Image* second = img_bg2.Get();
    // Just one background takes touches. The base has priority while enabled; the second serves
    // when the base is off and it is itself enabled and active.
    if (base && base->Enabled()) {
        base->SetRaycastTarget(on);
    } else if (second && second->Enabled() && second->gameObject()->ActiveSelf()) {
        second->SetRaycastTarget(on);
    }
}

void BaseBlock::SetBG2() {
    engine::Image* second = img_bg2.Get();
    if (!second) return;
    second->gameObject()->SetActive(true);
    second->SetEnabled(true);
    if (engine::Image* base = img_baseBlock.Get()) {
        base->SetRaycastTarget(false);
        // The base must be disabled before the SetImgRaycastTarget call below, which would
        // otherwise pick the base again.
        base->SetEnabled(false);
    }
    SetImgRaycastTarget(true);
}

engine::Image* BaseBlock::ShownBase() const {
    engine::Image* second = img_bg2.Get();
    // Here the second background comes first, and the base is the fallback, which may be null.
    if (second && second->Enabled() && second->gameObject()->ActiveSelf()) return second;
    return img_baseBlock.Get();
}

void BaseBlock::RemoveCreateBlocks() {
    if (builder_) builder_->RemoveItemFromCreateBlocksSort(this);
}

float BaseBlock::GetBlockInSelectedPosX(int slot) const {
    return SlotX(slot, uiTileGame ? uiTileGame->offsetFactor : -4, groupOffset);
}

engine::Vec3 BaseBlock::GetBlockInSelectedPos(int slot) const { return {GetBlockInSelectedPosX(slot), selectedPosY, 0}; }

float BaseBlock::GetMoveToSelectAreaTime(int slot) const {
    // The two positions are subtracted directly, so the tile's parent and the select area must
    // share one coordinate space.
    const engine::Vec3 d = GetBlockInSelectedPos(slot) - gameObject()->LocalPosition();
    return FlightTime(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
}

// x and scale run evenly with the step, while y follows the hop curve if there is one. Starting at
// y 100 with a delta of -500 and a key of -0.4, step 0.2 gives 100 + 200 = 300, and step 1 gives
// -400. curStep is kept for a change of target in mid-flight.
void BaseBlock::StepFlight(float step) {
    curStep = step;
    const float y = hop_ ? hop_->Evaluate(step) : step;
    gameObject()->SetLocalPosition({flightStart_.x + flightDelta_.x * step, flightStart_.y + flightDelta_.y * y, 0});
    const float scale = flightStartScale_ + flightScaleChange_ * step;
    gameObject()->SetLocalScale({scale, scale, 1});
}

float BaseBlock::MoveToSelectArea(int slot, float /*speed*/) {
    const engine::Vec3 target = GetBlockInSelectedPos(slot);
    const engine::Vec3 here = gameObject()->LocalPosition();
    flightStart_ = {here.x, here.y, 0};
    flightDelta_ = target - flightStart_;
    flightDelta_.z = 0;
    flightStartScale_ = localScaleX;
    flightScaleChange_ = selectScale - localScaleX;
    // Level tests skip the flight time altogether.
    const float duration = TileGameManager::levelDataTest ? 0 : GetMoveToSelectAreaTime(slot);
    float length = duration;
    if (flight_.IsActive()) {
        // Re-targeted: the rest of the earlier flight, on a straight line.
        const float progress = curStep;
        flight_.Kill();
        // A flight of 0.5 s that is 0.6 done leaves 0.2 s for the new path. The progress is read
        // before curStep is reset below.
        length = RemainingFlightTime(currentTotalTime, progress);
        hop_.reset();
    } else {
        currentTotalTime = duration;
        hop_.reset();
        if (auto key = HopKey(flightDelta_.y, uiTileGame ? uiTileGame->jumpCurveValue : 0.2f)) {
            // Keys are time, value and two flat tangents: y starts at 0, reaches the hop key at a
            // fifth of the flight and arrives at 1.
            hop_ = engine::AnimationCurve({{0, 0, 0, 0}, {0.2f, *key, 0, 0}, {1, 1, 0, 0}});
        }
    }
    // Reset before the tween starts, so a change of target before its first step counts as no
    // progress.
    curStep = 0;
    engine::Handle<BaseBlock> self(this);
    flight_ = engine::Tweens::Float(0, 1, length, [self](float step) {
                  if (BaseBlock* b = self.Get()) b->StepFlight(step);
              }).SetTarget(this);
    flight_.OnComplete([self, slot, target] {
        BaseBlock* b = self.Get();
        if (!b) return;
        b->gameObject()->SetLocalPosition({target.x, target.y, 0});
        // Emptied before the landing work, so a flight started from there is not taken for a
        // change of target, nor overwritten afterwards.
        b->flight_ = engine::Tween();
        b->AfterMoveToSelectArea(slot);
    });
    return duration;
}

void BaseBlock::AfterMoveToSelectArea(int slot) {
    if (uiTileGame && uiTileGame->moveRoot.Get()) uiTileGame->moveRoot.Get()->RefreshColorBGAndBlockPos(slot);
    // Also stores selectScale as the resting scale, from which later presses and flights start.
    SetLocalScale(selectScale, selectScale);
    SetImgRaycastTarget(true);
    if (uiTileGame) uiTileGame->CheckFailure();
}

void BaseBlock::MoveInSelectArea(engine::Vec3 target, float /*speed*/) {
    const engine::Vec3 here = gameObject()->LocalPosition();
    const engine::Vec3 d = target - here;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Stops the earlier shift, or two tweens would pull the tile to different places.
    shift_.Kill();
    // Works out to 0.4 * distance / moveSpeedAtBoard: 200 units at speed 1000 take 200 / 5000 * 2
    // = 0.08 s. There is no minimum or maximum as in FlightTime.
    const float duration = TileGameManager::levelDataTest ? 0 : distance / (moveSpeedAtBoard * 5) * 2;
    shift_ = engine::Tweens::LocalMove(gameObject(), target, duration).SetEase(engine::Ease::Linear);
}

void BaseBlock::ClearMoveToSelectAreaPeriod() {
    if (flight_.IsActive()) flight_.Complete();
    flight_ = engine::Tween();
}

void BaseBlock::Destroy(bool immediately, const std::string& name) {
    // The tile stays visible for 0.3 s while it shrinks, and must not report taps to the page in
    // that time.
    if (engine::Button* button = baseBlockBtn.Get(); button && tapListener_) button->onClick.RemoveListener(tapListener_);
    tapListener_ = 0;
    flight_.Kill();
    shift_.Kill();
    // Off the builder's list now: the builder may be gone (a new opening) before the tile is.
    RemoveCreateBlocks();
    // Cleared after RemoveCreateBlocks, which needs it. Methods that test builder_ or uiTileGame
    // skip those parts from now on.
    builder_ = nullptr;
    uiTileGame = nullptr;
    if (immediately) {
        gameObject()->SetName(name);
        engine::DestroyImmediate(gameObject());
        // Nothing may touch the members after DestroyImmediate.
        return;
    }
    if (ColorBG* bg = colorBG.Get()) bg->HideBG();
    engine::Handle<BaseBlock> self(this);
    engine::Tweens::Scale(gameObject(), 0.0f, 0.3f).OnComplete([self, name] {
        BaseBlock* b = self.Get();
        if (!b) return;
        b->gameObject()->SetName(name);
        engine::Destroy(b->gameObject());
    });
}

// localScaleX and localScaleY hold the resting scale. Tweens and StepFlight write to the object
// directly and leave them unchanged.
void BaseBlock::SetLocalScale(float x, float y) {
    localScaleX = x;
    localScaleY = y;
    gameObject()->SetLocalScale({x, y, 1});
}

void BaseBlock::SetPosition(float scale) {
    // The view's own scale is the board scale (Init), so the builder's placement at that scale is it.
    createPosition = builder_->LocalPositionOf(posData.posId, posData.floor, posData.isLook, scale);
    // createPosition stays stored as the place DoDropAnimation returns to.
    gameObject()->SetLocalPosition(createPosition);
}

void BaseBlock::SetSprite(int iconIndex) {
    // The face picture the page names for the icon index.
    const UITileGame* page = builder_ ? builder_->Host().page : nullptr;
    const std::string picture = page ? page->GetBlockIconSprite(iconIndex) : std::string();
    if (engine::Image* face = img.Get(); face && !picture.empty()) {
        face->LoadSprite(picture);
        face->SetPreserveAspect(true);
        engine::Color c = face->color();
        // Resets the tint to white but keeps the alpha, which tells whether the face is shown.
        face->SetColor({1, 1, 1, c.a});
    }
    // Without a picture a letter stands in: index 0 gives A, and 27 gives 27 % 26 = 1, B. With a
    // picture the text is emptied.
    if (engine::Text* letter = faceText.Get()) letter->SetText(picture.empty() ? std::string(1, static_cast<char>('A' + iconIndex % 26)) : std::string());
    gameObject()->SetName(std::to_string(posData.posId) + "_" + std::to_string(posData.floor) + "_" +
                          std::to_string(posData.index));
}

// Moves the object but not createPosition, so the drop has a distance to cover. Repeated calls add
// up.
void BaseBlock::AddDropOffsetY(float d) {
    engine::Vec3 p = gameObject()->LocalPosition();
    p.y += d;
    gameObject()->SetLocalPosition(p);
}

void BaseBlock::DoDropAnimation(float delay, bool /*isTop*/) {
    // Changes y alone, and needs builder_, so it must not run after Destroy. Face-up tiles
    // overshoot a little before settling; the others slow to a stop.
    engine::Tweens::LocalMoveY(gameObject(), createPosition.y, builder_->BlockDropTime())
        .SetDelay(delay)
        .SetEase(posData.isLook ? engine::Ease::OutBack : engine::Ease::OutQuad)
        .SetTarget(gameObject());
}

bool BaseBlock::GrayMaskShowing() const {
    engine::Image* mask = img_mask.Get();
    // The alpha counts as well, because HideGrayMask fades the mask to 0 and leaves its object
    // active.
    return mask && mask->gameObject()->ActiveSelf() && mask->color().a > 0;
}

bool BaseBlock::SecondMaskShowing() const {
    engine::Image* mask = img_mask2.Get();
    return mask && mask->gameObject()->ActiveSelf() && mask->color().a > 0;
}

void BaseBlock::ShowGrayMask(bool anim) {
    engine::Image* mask = img_mask.Get();
    if (!mask) return;
    // Tiles still listed in presets cover this one; when the list is empty the mask is switched
    // off at once, without a fade.
    const bool covered = !posData.presets.empty();
    mask->gameObject()->SetActive(covered);
    if (!covered) return;
    if (anim) {
        // Starts from transparent, since the mask may still have the alpha of an earlier showing.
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
    // Face and back are both set to 0.3, so each shows through. The flag makes HideIcon without
    // animation leave these alphas alone, until the tile is turned to its face.
    isPropShow = true;
    if (builder_) builder_->SetBlockSortPropShowState(this, true);
    SetAlpha(img.Get(), 0.3f);
    SetAlpha(img_back.Get(), 0.3f);
}

void BaseBlock::Flip(bool toFace) {
    if (engine::Image* back = img_back.Get()) back->gameObject()->SetActive(true);
    iconIsShow = toFace;
    // Turning to the back keeps the flag, so only a turn to the face ends the prop's showing.
    if (toFace) isPropShow = false;
    if (engine::GameObject* face = baseBlockObj.Get()) face->SetActive(false);
    if (!toFace) SetAlpha(img.Get(), 0);
    engine::Handle<BaseBlock> self(this);
    // A newer flip replaces a pending one, whose delayed call would otherwise set the side of the
    // older request.
    flip_.Kill();
    // The face object comes back at the end of the flip, showing the side flipped to.
    flip_ = engine::Tweens::DelayedCall(kFlipTime, [self, toFace] {
        BaseBlock* b = self.Get();
        if (!b) return;
        if (engine::GameObject* face = b->baseBlockObj.Get()) face->SetActive(true);
        if (toFace) SetAlpha(b->img.Get(), 1);
        SetAlpha(b->img_back.Get(), toFace ? 0.0f : 1.0f);
        SetAlpha(b->img_back2.Get(), toFace ? 1.0f : 0.0f);
    }).SetTarget(this);
    if (uiTileGame) {
        engine::Image* face = img.Get();
        // The face sprite is passed only when turning to the face; a turn to the back passes null.
        uiTileGame->CreateFlipEffect(gameObject()->Position(), toFace, toFace && face ? face->sprite() : nullptr, gameObject());
    }
}

void BaseBlock::ShowIcon() { Flip(true); }

// Sets at once the state that Flip(true) reaches after kFlipTime, without the effect.
void BaseBlock::ShowIconNoAnimation() {
    if (engine::Image* back = img_back.Get()) back->gameObject()->SetActive(true);
    iconIsShow = true;
    isPropShow = false;
    if (engine::GameObject* face = baseBlockObj.Get()) face->SetActive(true);
    SetAlpha(img.Get(), 1);
    SetAlpha(img_back.Get(), 0);
    SetAlpha(img_back2.Get(), 1);
}

void BaseBlock::HideIcon(bool anim) {
    if (anim) return Flip(false);
    if (engine::Image* back = img_back.Get()) back->gameObject()->SetActive(true);
    iconIsShow = false;
    // While the prop shows the icon, the 0.3 alphas stay; img_back2 is cleared in either case.
    if (!isPropShow) {
        SetAlpha(img.Get(), 0);
        SetAlpha(img_back.Get(), 1);
    }
    SetAlpha(img_back2.Get(), 0);
}

}  // namespace lexora
