// Shows and hides a scene object, through the animator of its direct child "Panel" when that animator
// has clips: the clip "On" plays on showing (its length is the enter time), "Off" on hiding (the leave
// time), driven by the animator's boolean parameter "On". Hiding is visual only: the object stays
// active.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}

namespace lexora {

class AnimationUI : public engine::Component {
public:
    virtual void OnBeginShow(bool pPlayAnimation) {}
    virtual void OnShowed() {}
    virtual void OnBeginHide(bool pPlayAnimation) {}
    virtual void OnHided() {}
    virtual engine::Routine PlayEnterAnimation();
    virtual engine::Routine PlayLeaveAnimation();

    // A second Show of a shown object (or Hide of a hidden one) plays no animation but runs its hooks.
    engine::Routine Show(bool pPlayAnimation);
    engine::Routine Hide(bool pPlayAnimation);
    // Whether the object has an animator with clips; reads the "On" and "Off" lengths again.
    bool HaveAnimationClipper();
    // The enter or leave time when animated, else 0.
    float GetAnimationTime(bool pEnter);
    bool IsShown() const { return mShow; }

protected:
    engine::Handle<engine::Animator> mAnimator;
    float mEnterTime = 0;
    float mLeaveTime = 0;
    bool mShow = false;

private:
    // Sets the animator's "On" and puts it at the end of the state "On" (a show without animation).
    void SnapToShown();
};

}  // namespace lexora
