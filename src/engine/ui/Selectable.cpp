/*
 * Implements the clickable controls: a tinted base, a button, a toggle with its exclusive group,
 * and a slider. Pointer events set the pressed and inside flags of the base, and UpdateVisuals
 * turns the state into a tint. A Toggle changes its state through Set, which asks its group before
 * switching off and tells it after switching on; toggles register with their group only while
 * active. A Slider funnels values through Set, which clamps and stores them, redraws the fill and
 * handle, and then notifies.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

// --- Selectable -----------------------------------------------------------------------------------------

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // Forgets the press, so the control does not come back looking pressed when it is enabled
    // again.
    if (!v) pressed_ = false;
    UpdateVisuals();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateVisuals(); }

void Selectable::OnDisable() {
    pressed_ = false;
    inside_ = false;
    // Takes the tint off the graphic, which may stay visible after this component is disabled.
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetCanvasRendererColor(Color::White());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // A press implies the pointer is inside, even when no enter event came before it.
    inside_ = true;
    UpdateVisuals();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateVisuals();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    UpdateVisuals();
}

void Selectable::LateUpdate() {
    // A canvas group above can change the answer without any call to this object, so it is
    // compared each frame with what was last shown.
    if (IsInteractable() != shownInteractable_) UpdateVisuals();
}

void Selectable::UpdateVisuals() {
    // Stored before the early return, so a control without a graphic does not come here again
    // every frame.
    shownInteractable_ = IsInteractable();
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c = !shownInteractable_ ? colors.disabledColor : IsPressed() ? colors.pressedColor : colors.normalColor;
    float k = colors.colorMultiplier;
    // The multiplier applies to alpha as well, and each channel is capped: 0.8 with a multiplier
    // of 1.5 becomes 1, not 1.2.
    g->CrossFadeColor({std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)},
                      colors.fadeDuration, true, true);
}

// --- Button ---------------------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// --- Toggle ---------------------------------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = g;
    // An inactive toggle only remembers the group and registers in OnEnable. One that joins while
    // on wins: the others go off without callbacks.
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The group may refuse to lose its last toggle that is on; the call then changes nothing and
    // notifies nobody.
    if (!on && g && IsActiveAndEnabled() && !g->CanSwitchOff(this)) return;
    isOn_ = on;
    // The new state is already stored, so listeners of the toggles being switched off see this one
    // on. Their callbacks come before this toggle's own.
    if (on && g && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ApplyGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ApplyGraphic() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Start() { ApplyGraphic(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        // When several toggles of a group are on, the one enabled last stays on.
        if (isOn_) g->NotifyToggleOn(this, false);
    }
    ApplyGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Registering twice is harmless, as both SetGroup and OnEnable may do it for the same toggle.
    for (auto& h : toggles_) {
        if (h.Get() == t) return;
    }
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also sweeps out handles whose toggles no longer exist.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](auto& h) { return !h || h.Get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // Works on a copy because a listener may register or unregister toggles during the loop.
    auto list = toggles_;
    for (auto& h : list) {
        Toggle* other = h.Get();
        if (!other || other == t || !other->isOn_) continue;
        // Writes the field directly instead of calling Set, which would ask the group for
        // permission again.
        other->isOn_ = false;
        other->ApplyGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& h : toggles_) {
        if (Toggle* t = h.Get(); t && t->isOn()) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_) {
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool saved = allowSwitchOff;
    // Without this, CanSwitchOff would refuse the last toggle that is on. The group may therefore
    // end up with none on even when allowSwitchOff is normally false.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& h : list) {
        if (Toggle* t = h.Get()) t->Set(false, notify);
    }
    allowSwitchOff = saved;
}

// Switching off is allowed if another registered toggle stays on; disabled toggles have
// unregistered and do not count.
bool ToggleGroup::CanSwitchOff(const Toggle* t) const {
    if (allowSwitchOff) return true;
    for (auto& h : toggles_) {
        if (Toggle* other = h.Get(); other && other != t && other->isOn()) return true;
    }
    return false;
}

// --- Slider ---------------------------------------------------------------------------------------------

float Slider::ClampValue(float input) const {
    // The limits are sorted first because the range may run backwards and std::clamp needs its
    // lower bound not above its upper one.
    float v = std::clamp(input, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, false);
    // Needed even when the value stays the same, since Set then returns early. A value of 5 in 0
    // to 10 sits at 0.5, but raising the minimum to 4 moves it to 1/6. Value changes caused by a
    // new limit raise no callback.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, false);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, false);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards range works: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    if (max_ == min_) return 0;
    return std::clamp((value() - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * v); }

void Slider::Set(float input, bool sendCallback) {
    float v = ClampValue(input);
    // With whole numbers, dragging within one step ends here, so listeners hear only of real
    // steps.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            // The fill spans the full cross axis and is stretched by its anchors along the other.
            // At n = 0.3 they are 0 to 0.3, or 0.7 to 1 when reversed; offset and size delta are
            // passed back unchanged.
            Vec2 amin{0, 0}, amax{1, 1};
            float* lo = axis == 0 ? &amin.x : &amin.y;
            float* hi = axis == 0 ? &amax.x : &amax.y;
            if (reverse) {
                *lo = 1 - n;
            } else {
                *hi = n;
            }
            fill->Set(amin, amax, fill->Pivot(), fill->AnchoredPosition(), fill->SizeDelta());
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        // The handle keeps its cross-axis anchors; along the slider both anchors meet at one
        // point, so its size there does not depend on the value.
        Vec2 amin = handle->AnchorMin(), amax = handle->AnchorMax();
        float v = reverse ? 1 - n : n;
        if (axis == 0) {
            amin.x = amax.x = v;
        } else {
            amin.y = amax.y = v;
        }
        handle->Set(amin, amax, handle->Pivot(), handle->AnchoredPosition(), handle->SizeDelta());
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value that lies outside the limits back into range, without a callback.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() { UpdateVisuals(); }

// Without a threshold the slider follows the pointer from the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // A press anywhere on the slider moves the value there at once; no drag is needed.
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::UpdateDrag(PointerEventData& e) {
    // The area the fill (or the handle) moves in: its parent's rectangle.
    RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect.Get()) area = fill->ParentRect();
    if (!area) {
        if (RectTransform* handle = handleRect.Get()) area = handle->ParentRect();
    }
    if (!area) area = rectTransform();
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), &local)) return;
    Rect r = area->GetRect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float size = horizontal ? r.width : r.height;
    if (size <= 0) return;
    // The rectangle is relative to its pivot, so its minimum is subtracted first. With x -100,
    // width 200 and local x -40, t is 60 / 200 = 0.3, or 0.7 after the flip for RightToLeft.
    // Beyond the ends the clamp holds the value at the limit.
    float t = horizontal ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace engine
