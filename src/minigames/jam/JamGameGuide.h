// The tutorial overlay of the jam play page: a list of steps, each a message (a language text) with
// the spot it points at, shown one after the other. A tap on the overlay runs the step's action (a
// circle step of the rules tutorial taps the figure it circles) and goes on; the overlay removes itself
// after its last step.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}

namespace lexora::jam {

class JamGameGuide : public engine::Component {
public:
    struct Step {
        bool circle = false;
        int message = 0;
        engine::Vec2 position{};  // from the page's top-left corner
        float radius = 0;
        float yOffset = 0;
        std::function<void()> action;
    };

    // Set on the template.
    engine::Handle<engine::GameObject> background;  // full screen, takes the taps
    engine::Handle<engine::GameObject> highlight;   // the circle around the spot
    engine::Handle<engine::Text> messageText;

    void Awake() override;
    void AddFullScreenStep(int message, float yOffset);
    void AddCircleStep(int message, engine::Vec2 position, float radius, float yOffset, std::function<void()> action);
    void StartGuide() { Show(0); }
    void OnClickBackground();
    int CurStep() const { return current_; }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    const Step* StepAt(int i) const { return i >= 0 && i < StepCount() ? &steps_[static_cast<size_t>(i)] : nullptr; }
    bool Finished() const { return finished_; }
    // A node's centre from the overlay's top-left corner (the spot a step points at).
    engine::Vec2 SpotOf(engine::GameObject* node) const;
    std::string TypeName() const override { return "JamGameGuide"; }

private:
    void Show(int step);
    std::vector<Step> steps_;
    int current_ = -1;
    bool finished_ = false;
    float baseMessageY_ = 0;

    LEXORA_FIELDS(JamGameGuide, background, highlight, messageText);
};

}  // namespace lexora::jam
