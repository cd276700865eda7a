// Interactive widgets: the shared base (interactable flag, pressed state, colour tint of the target
// graphic), buttons, toggles and toggle groups, sliders.
//
// A selectable is interactable when its own flag is set and every canvas group above allows
// interaction. A non-interactable widget still takes the pointer (its graphic swallows the touch) but
// does nothing with it.
#pragma once

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/assets/BoundFields.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    // Seconds a change of state takes to show (unscaled time); 0 shows it at once.
    float fadeDuration = 0;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // The graphic tinted by the transition (the graphic on the same object when not set).
    Handle<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    virtual bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && inside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A canvas group above that changed, or a move under other groups, shows at the end of the frame.
    void LateUpdate() override;
    void OnTransformParentChanged() override { UpdateVisuals(); }

protected:
    void UpdateVisuals();

private:
    bool interactable_ = true;
    bool shownInteractable_ = true;  // the state the tint shows
    bool pressed_ = false;
    bool inside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    // Clicks while active and interactable invoke onClick.
    void OnPointerClick(PointerEventData& e) override;
    // Invokes onClick as a click would (when active and interactable).
    void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // The check mark: shown (renderer alpha 1) when on, hidden (alpha 0) when off.
    Handle<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ApplyGraphic();
    bool isOn_ = true;
    Handle<ToggleGroup> group_;

    LEXORA_FIELDS(Toggle, graphic);
};

// At most one toggle of the group is on; with allowSwitchOff none may be.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Whether turning this toggle off is allowed.
    bool CanSwitchOff(const Toggle* t) const;

private:
    std::vector<Handle<Toggle>> toggles_;

    LEXORA_FIELDS(ToggleGroup, allowSwitchOff);
};

class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

    // The value setter: clamps (and rounds with wholeNumbers), stores, redraws, and notifies listeners
    // when asked and the value changed. Derived sliders may change what is stored.
    virtual void Set(float input, bool sendCallback);

protected:
    float ClampValue(float input) const;
    void UpdateVisuals();

private:
    void UpdateDrag(PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;

    LEXORA_FIELDS(Slider, fillRect, handleRect, direction);
};

}  // namespace engine
