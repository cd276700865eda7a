// The tutorial overlay of the block play page: a list of steps, each a message (a language text) with
// the part of the screen it points at, shown one after the other. A full-screen, highlight or circle
// step goes on at a tap anywhere; a drag step lets the player's touch through to the board and waits
// for MoveToNext (the page's placement listener). The overlay removes itself after its last step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lexora::block {

class BlockGameGuide : public engine::Component {
public:
    enum class StepKind { FullScreen, Top, Circle, Drag };
    struct Step {
        StepKind kind = StepKind::FullScreen;
        int message = 0;            // language text id
        engine::Vec2 position{};    // the highlighted area's centre, in the overlay's space
        engine::Vec2 size{};        // its size (a circle: the diameter twice)
        float yOffset = 0;          // the message's vertical offset
        std::function<void()> action;
    };

    // Set on the template.
    engine::Handle<engine::GameObject> background;  // full-screen, takes the taps of the waiting steps
    engine::Handle<engine::GameObject> highlight;   // the frame around the area a step points at
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::GameObject> handAnim;

    void Awake() override;

    void AddFullScreenGuideStep(int message, float yOffset = 0);
    void AddGuideTopStep(int message, engine::Vec2 maskPosition, float width, float height, std::function<void()> action,
                         float yOffset = 0);
    void AddDragGuideStep(int message, std::function<void()> action = {}, float yOffset = 0);
    void AddCircleGuideStep(int message, engine::Vec2 position, float radius);
    void StartGuide() { StartGuideByStep(0); }
    void StartGuideByStep(int step);
    void MoveToNext() { StartGuideByStep(mCurStep + 1); }
    // A tap on the overlay: the next step, unless the current one waits for MoveToNext.
    void OnClickBackground();

    int CurStep() const { return mCurStep; }
    int StepCount() const { return static_cast<int>(mSteps.size()); }
    bool Finished() const { return mFinished; }

private:
    std::vector<Step> mSteps;
    int mCurStep = -1;
    bool mFinished = false;
    float mBaseMessageY = 0;

    LEXORA_FIELDS(BlockGameGuide, background, highlight, messageText, handAnim);
};

}  // namespace lexora::block
