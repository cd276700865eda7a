// The screw page's tutorial overlay: steps shown one after the other, each a message and a ring around
// its target (a screw of the scene or a button of the page). A tap anywhere on the overlay completes the
// step and runs its action; the overlay goes after the last step. While it is up it takes every tap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}

namespace lexora::screw {

class ScrewGuide : public engine::Component {
public:
    struct Step {
        std::string message;
        engine::Vec2 target;  // screen point of the ring
        float radius = 200;
        std::function<void()> action;
    };
    // A full-screen overlay under the parent.
    static ScrewGuide* Create(engine::GameObject* parent);
    void AddCircleStep(std::string message, engine::Vec2 target, float radius, std::function<void()> action);
    void StartGuide();
    // The current step is completed (the overlay's tap).
    void Next();
    int StepIndex() const { return index_; }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    std::string TypeName() const override { return "ScrewGuide"; }

private:
    void Show();
    std::vector<Step> steps_;
    int index_ = -1;
    engine::Handle<engine::GameObject> ring_;
    engine::Handle<engine::Text> message_;
};

}  // namespace lexora::screw
