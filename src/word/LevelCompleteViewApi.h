// What a widget that a feature places inside the word game's level-complete view may ask of the view: its
// settle animation (playing, and waits that the skip button ends), its registry of flying objects and
// tweens (cleared when the view closes), and a wait during which the win sequence's input hold is given
// back. The view's component implements it; a widget finds it among its parents
// (GetComponentInParent<LevelCompleteView>()).
#pragma once

#include <functional>

#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace lexora {

class LevelCompleteView {
public:
    virtual ~LevelCompleteView() = default;
    // The view plays its settle animation (false before it opens and after the skip button).
    virtual bool PlaysSettleAnimation() const = 0;
    // A wait of that many seconds of frame time that ends early once the settle animation is skipped.
    virtual engine::RoutineHandle WaitSettleAnimationTime(float time) = 0;
    // Waits while waiting() holds, the win sequence's input hold given back meanwhile.
    virtual engine::Routine WaitWithLockGivenBack(std::function<bool()> waiting) = 0;
    // A flying object the view recycles (recycleAction) when it closes first; its removal once landed.
    virtual void AddFlyingObjects(engine::GameObject* go, std::function<void()> recycleAction) = 0;
    virtual void RemoveFlyingObjects(engine::GameObject* go) = 0;
    // A tween the view kills when it closes.
    virtual void AddTweenSequence(engine::Sequence sequence) = 0;
};

}  // namespace lexora
