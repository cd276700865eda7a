// Pointer input: one pointer (single touch or the mouse), routed to UI nodes.
//
// Pointer events go to the topmost graphic under the pointer that takes hits (see UISystem), then up the
// hierarchy to the first object with an active and enabled component that handles the event:
// - down: pointer-down handlers; the press target is that object, or else the first click handler above;
// - move while pressed: once the pointer has moved pixelDragThreshold pixels from the press, begin-drag
//   goes to the first drag handler above the pressed graphic, then drag on every move; a drag that
//   starts on another object than the press target cancels the press (pointer-up to it, no click);
// - up: pointer-up to the press target; a click when the first click handler above the graphic now
//   under the pointer is the press target; end-drag when dragging;
// - scroll: to the first scroll handler above the graphic under the pointer.
// A graphic that takes hits swallows the event even when nothing above it handles it: a full-screen
// blocker with no handler catches every touch. Input is queued (Inject*) and delivered in the next
// frame's EarlyUpdate phase, in the order injected.
#pragma once

#include <deque>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UISystem.h"

namespace engine {

class Camera;

class PointerEventData {
public:
    int pointerId = 0;
    int button = 0;      // 0 the primary button or a touch, 1 the secondary button, 2 the middle one
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // movement since the last event
    Vec2 pressPosition;
    Vec2 scrollDelta;
    Handle<GameObject> pointerEnter;
    Handle<GameObject> pointerPress;     // the object that received the press (or will get the click)
    Handle<GameObject> rawPointerPress;  // the graphic's object under the press
    Handle<GameObject> lastPress;
    Handle<GameObject> pointerDrag;      // the drag handler's object
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;

    void Use() { used = true; }
    const Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Handler interfaces: a component implements those it wants.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// A text field that takes typed text while it is the event system's text target (a field claims it when
// it shows and gives it up when it hides).
enum class TextKey { Backspace, Return };
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnTextKey(TextKey key) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Sending events to components (only active and enabled components receive them).
class ExecuteEvents {
public:
    // Calls the handler on every component of the object that implements it; true when one did.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&));
    // The object itself or the first one above it with a component implementing H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root);
    template <class H>
    static bool CanHandle(GameObject* go);
    // Execute on GetEventHandler<H>(root); returns the object that handled it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*fn)(PointerEventData&));
};

class EventSystem {
public:
    static EventSystem& Current();

    // Pointer input in screen pixels (origin bottom-left), delivered in the next frame's input phase.
    void InjectPointerDown(Vec2 screen);
    void InjectPointerMove(Vec2 screen);
    void InjectPointerUp(Vec2 screen);
    void InjectScroll(Vec2 screen, Vec2 delta);
    // Typed text (UTF-8) and the editing keys, delivered with the pointer input to the text target.
    void InjectText(const std::string& utf8);
    void InjectTextKey(TextKey key);
    void SetTextTarget(ITextInputHandler* target, GameObject* owner);
    // Gives the target up only when it is still this one.
    void ClearTextTarget(ITextInputHandler* target);
    bool HasTextTarget() const { return textTarget_ && textOwner_.Get(); }
    // Delivers the queued input now (the frame loop does this in EarlyUpdate).
    void ProcessInput();

    int pixelDragThreshold = 10;
    bool IsPointerDown() const { return pressed_; }
    // Fingers on the screen: the pointer while it is down, and the fingers an input source with several
    // touches holds besides it (none from the window or the driver, which have one pointer).
    int TouchCount() const { return (pressed_ ? 1 : 0) + extraTouches_; }
    void SetExtraTouches(int fingers) { extraTouches_ = fingers < 0 ? 0 : fingers; }
    // Whether the pointer is over a graphic that takes hits.
    bool IsPointerOverGameObject();
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }
    // The object that received the last press and the last click (for tests and the driver).
    GameObject* LastPressed() const { return lastPressed_.Get(); }
    GameObject* LastClicked() const { return lastClicked_.Get(); }
    const PointerEventData& Pointer() const { return pointer_; }

private:
    enum class Kind { Down, Move, Up, Scroll, Text, Key };
    struct Input {
        Kind kind;
        Vec2 position;
        Vec2 scroll;
        std::string text = {};
        TextKey key = TextKey::Return;
    };
    void Raycast(Vec2 position);
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);
    void EnterExit(GameObject* newEnter);

    std::deque<Input> queue_;
    PointerEventData pointer_;
    bool pressed_ = false;
    int extraTouches_ = 0;
    Handle<GameObject> selected_;
    ITextInputHandler* textTarget_ = nullptr;
    Handle<GameObject> textOwner_;
    Handle<GameObject> lastPressed_;
    Handle<GameObject> lastClicked_;
};

// --- Template definitions -------------------------------------------------------------------------------

template <class H>
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    if (!target || !target->IsAlive()) return false;
    std::vector<Handle<Component>> handlers;
    target->ForEachComponent([&](Component* c) {
        if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) handlers.emplace_back(c);
    });
    for (auto& h : handlers) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            (dynamic_cast<H*>(c)->*fn)(data);
        } catch (...) {
            Debug::LogException(std::current_exception(), c->TypeName() + " pointer event");
        }
    }
    return !handlers.empty();
}

template <class H>
bool ExecuteEvents::CanHandle(GameObject* go) {
    bool found = false;
    go->ForEachComponent([&](Component* c) {
        if (!found && dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) found = true;
    });
    return found;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o; o = o->Parent()) {
        if (o->IsAlive() && CanHandle<H>(o)) return o;
    }
    return nullptr;
}

template <class H>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, data, fn);
    return target;
}

}  // namespace engine
