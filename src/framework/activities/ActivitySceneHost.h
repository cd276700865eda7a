// What the activity scenes ask of the game around them: the word board's touch input, switched off while
// an activity scene is loaded, and whether the activity in play keeps its scene under the home page (the
// tile activity's Pebblix game does). The composition root answers from the features' interfaces; absent,
// nothing is switched and no scene stays.
#pragma once

#include "app/core/Port.h"

namespace lexora {

class ActivitySceneHost : public Port<ActivitySceneHost> {
public:
    virtual void SetBoardInput(bool enable) = 0;
    virtual bool KeepsSceneUnderHome() = 0;

    class Absent;
};

class ActivitySceneHost::Absent : public ActivitySceneHost {
public:
    void SetBoardInput(bool) override {}
    bool KeepsSceneUnderHome() override { return false; }
};

}  // namespace lexora
