/*
 * Turns queued raw input into handler calls on UI objects. ProcessInput drains the queue in order;
 * each pointer step updates the one shared PointerEventData, casts a ray at the new position and
 * then calls handlers with that data. Press chooses the press and drag targets, Move may start a
 * drag and cancel the press, and Release settles click and end-drag before clearing the targets.
 * Handlers may destroy objects, so targets are held as handles and read again after calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Selectable.h"

#include "engine/Time.h"

namespace engine {

EventSystem& EventSystem::Current() { return UISystem::Get().Events(); }

void EventSystem::InjectPointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen, {}}); }
void EventSystem::InjectPointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen, {}}); }
void EventSystem::InjectPointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen, {}}); }
void EventSystem::InjectScroll(Vec2 screen, Vec2 delta) { queue_.push_back({Kind::Scroll, screen, delta}); }

void EventSystem::InjectText(const std::string& utf8) { queue_.push_back({Kind::Text, {}, {}, utf8}); }

void EventSystem::InjectTextKey(TextKey key) { queue_.push_back({Kind::Key, {}, {}, {}, key}); }

void EventSystem::SetTextTarget(ITextInputHandler* target, GameObject* owner) {
    textTarget_ = target;
    textOwner_ = owner;
}

// A field that hides late cannot take the target away from another field that has claimed it
// meanwhile.
void EventSystem::ClearTextTarget(ITextInputHandler* target) {
    if (textTarget_ != target) return;
    textTarget_ = nullptr;
    textOwner_ = nullptr;
}

void EventSystem::ProcessInput() {
    std::deque<Input> pending;
    // Handlers may inject input while this loop runs. Swapping the queue out keeps the iteration
    // valid and leaves such input for the next call.
    pending.swap(queue_);
    for (const Input& in : pending) {
        switch (in.kind) {
            case Kind::Down:
                // A second down without an up first ends the running press at the last known
                // position, so its target still gets pointer-up.
                if (pressed_) Release(pointer_.position);
                Press(in.position);
                break;
            case Kind::Move:
                Move(in.position);
                break;
            case Kind::Up:
                if (pressed_) Release(in.position);
                break;
            case Kind::Scroll:
                Scroll(in.position, in.scroll);
                break;
            case Kind::Text:
            case Kind::Key:
                // Only a target whose object still stands and shows takes the text.
                if (GameObject* owner = textOwner_.Get(); textTarget_ && owner && owner->ActiveInHierarchy()) {
                    if (in.kind == Kind::Text) {
                        textTarget_->OnTextInput(in.text);
                    } else {
                        textTarget_->OnTextKey(in.key);
                    }
                }
                break;
        }
    }
}

void EventSystem::Raycast(Vec2 position) {
    auto hits = UISystem::Get().RaycastAll(position);
    // The first hit is taken as the topmost. With no hits the result is reset, so a graphic from
    // an earlier cast does not linger.
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
    pointer_.pointerCurrentRaycast.screenPosition = position;
}

// Casts anew at the last pointer position, so it reflects objects shown or hidden since the last
// event.
bool EventSystem::IsPointerOverGameObject() { return !UISystem::Get().RaycastAll(pointer_.position).empty(); }

void EventSystem::EnterExit(GameObject* newEnter) {
    GameObject* old = pointer_.pointerEnter.Get();
    if (old == newEnter) return;
    // The deepest object above both stays entered.
    GameObject* common = nullptr;
    // Climbs from the old object, so the first match is the deepest shared ancestor. Going from
    // A/B/C to A/B/D finds B: C gets the exit, D the enter, and A and B hear nothing. With no
    // shared ancestor both chains run up to their roots.
    for (GameObject* a = old; a && !common; a = a->Parent()) {
        for (GameObject* b = newEnter; b; b = b->Parent()) {
            if (a == b) {
                common = a;
                break;
            }
        }
    }
    // Both lists are fixed before the first handler runs, since a handler may destroy or reparent
    // objects in them.
    std::vector<Handle<GameObject>> exits, enters;
    for (GameObject* o = old; o && o != common; o = o->Parent()) exits.emplace_back(o);
    for (GameObject* o = newEnter; o && o != common; o = o->Parent()) enters.emplace_back(o);
    for (auto& h : exits) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), pointer_, &IPointerExitHandler::OnPointerExit);
    pointer_.pointerEnter = newEnter;
    for (auto& h : enters) ExecuteEvents::Execute<IPointerEnterHandler>(h.Get(), pointer_, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Press(Vec2 position) {
    pointer_.delta = {0, 0};
    pointer_.position = position;
    Raycast(position);
    GameObject* over = pointer_.pointerCurrentRaycast.gameObject;
    pressed_ = true;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    // Reset before the potential-drag handler runs below, which may clear it to make the drag
    // begin on the first move.
    pointer_.useDragThreshold = true;
    pointer_.used = false;
    pointer_.pressPosition = position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
    EnterExit(over);
    // A press on empty space still counts as down, but has no targets, and the selection stays as
    // it was.
    if (!over) {
        pointer_.pointerPress = nullptr;
        pointer_.rawPointerPress = nullptr;
        pointer_.pointerDrag = nullptr;
        return;
    }
    Handle<GameObject> overHandle(over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, pointer_, &IPointerDownHandler::OnPointerDown);
    // The down handler destroyed the pressed object, so the press is dropped; the up that follows
    // is then ignored.
    if (!overHandle) {
        pressed_ = false;
        return;
    }
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    double now = Time::UnscaledTime();
    // Counts quick repeated presses on one object, measured from press to press: presses at 1.0,
    // 1.2 and 1.6 seconds give counts 1, 2 and 1.
    if (pressed && pressed == pointer_.lastPress.Get() && now - pointer_.clickTime < 0.3) {
        ++pointer_.clickCount;
    } else {
        pointer_.clickCount = 1;
    }
    pointer_.clickTime = now;
    pointer_.pointerPress = pressed;
    pointer_.rawPointerPress = over;
    lastPressed_ = pressed ? pressed : over;
    // A press selects the control it lands on; a press on anything else clears the selection.
    selected_ = pressed && pressed->GetComponent<Selectable>() ? pressed : nullptr;
    // Searched separately from the press target, so the two may differ, as with a button inside a
    // scroll view.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    pointer_.pointerDrag = drag;
    if (drag) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, pointer_,
                                                                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Move(Vec2 position) {
    // Must come before the position is overwritten, or the delta would be zero.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    Raycast(position);
    EnterExit(pointer_.pointerCurrentRaycast.gameObject);
    if (!pressed_) return;
    GameObject* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    if (!pointer_.dragging) {
        // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly
        // 10 away and starts the drag.
        float moved = (pointer_.pressPosition - position).Length();
        if (pointer_.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, pointer_, &IBeginDragHandler::OnBeginDrag);
        pointer_.dragging = true;
    }
    GameObject* press = pointer_.pointerPress.Get();
    // Later moves of the same drag come here with a null press, so the cancelled target gets
    // pointer-up only once.
    if (press != drag) {
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, pointer_, &IPointerUpHandler::OnPointerUp);
        pointer_.eligibleForClick = false;
        pointer_.pointerPress = nullptr;
        pointer_.rawPointerPress = nullptr;
    }
    // Read again because the handlers called above may have destroyed the drag object.
    if ((drag = pointer_.pointerDrag.Get())) ExecuteEvents::Execute<IDragHandler>(drag, pointer_, &IDragHandler::OnDrag);
}

void EventSystem::Release(Vec2 position) {
    // An up at a new place first counts as a move, so hover and drag handlers see the final
    // position.
    if (position.x != pointer_.position.x || position.y != pointer_.position.y) Move(position);
    pointer_.delta = {0, 0};
    Raycast(position);
    GameObject* over = pointer_.pointerCurrentRaycast.gameObject;
    GameObject* press = pointer_.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, pointer_, &IPointerUpHandler::OnPointerUp);
    // The pointer-up handler may have destroyed the target, in which case there is no click.
    press = pointer_.pointerPress.Get();
    GameObject* clickTarget = over ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(over) : nullptr;
    if (press && press == clickTarget && pointer_.eligibleForClick) {
        lastClicked_ = press;
        ExecuteEvents::Execute<IPointerClickHandler>(press, pointer_, &IPointerClickHandler::OnPointerClick);
    }
    GameObject* drag = pointer_.pointerDrag.Get();
    if (drag && pointer_.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, pointer_, &IEndDragHandler::OnEndDrag);
    // Must be saved before the targets are cleared, as the next press compares against it. A press
    // cancelled by a drag leaves null here, so click counting starts over.
    pointer_.lastPress = pointer_.pointerPress;
    pressed_ = false;
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    pointer_.dragging = false;
    pointer_.pointerDrag = nullptr;
    // Everything entered gets its exit on release; the next move enters again whatever lies under
    // the pointer.
    EnterExit(nullptr);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    pointer_.position = position;
    pointer_.scrollDelta = delta;
    Raycast(position);
    GameObject* over = pointer_.pointerCurrentRaycast.gameObject;
    if (over) ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, pointer_, &IScrollHandler::OnScroll);
    // Cleared so that later events do not carry an old scroll amount.
    pointer_.scrollDelta = {0, 0};
}

}  // namespace engine
