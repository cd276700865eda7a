// The tile activity's guide overlay: a full-screen layer instantiated from a guide template under the
// page that teaches something. It dims the screen but for an opening (the mask) over the step's target,
// points an arrow at it, shows the step's message, and walks through its numbered steps as the player
// taps the opening (or the background, when the step allows). After the last step it runs its finish
// action and destroys itself.
//
// A guide always ends: started without steps it finishes at once, and a step whose target is gone is
// skipped, so the owner's finish action runs (an owner counting its running guides sees the count fall).
// The finish action runs only when the guide was shown to its end, not when the overlay goes with its
// page; owners clear their guide's flag there, so a guide cut short shows again.
//
// An animated step zooms the opening in over 0.5 s with input locked. The lock's count belongs to a
// timer, not to the overlay: it is given back after 0.5 s even when the overlay is destroyed sooner.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tile/guide/TileGameGuideStepData.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UITileGameGuide : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* kRoot = "UI/TileGame/Guide/";
    static constexpr float kZoomSeconds = 0.5f;
    static constexpr float kZoomScale = 10;

    // Instantiates the template "UI/TileGame/Guide/<name>" under the parent; nullptr (logged) when the
    // template is missing or carries no overlay.
    static UITileGameGuide* Create(const std::string& name, engine::GameObject* parent);

    void Awake() override;

    void AddGuideStep(TileGameGuideStepData step);
    // A round opening of radius x radius on the target, arrow on, no drag, no wait.
    void AddCircleGuideStep(const std::string& message, engine::GameObject* target, float radius, Action onClick,
                            bool isNeedBackgroundAction, bool isNeedAnimation, bool isWorldTransform, float yOffset,
                            bool isUseTopMask);
    // An opening over the whole interface: any tap advances; no arrow.
    void AddFullScreenGuideStep(const std::string& message, Action onClick, float yOffset);
    void StartGuide(Action finish = {});
    virtual void StartGuideByStep(int step);
    // A tap on the opening (or the background when the step allows it).
    void OnClickMask();

    int CurStep() const { return curStep; }
    int MaxStep() const { return maxStep; }
    bool Finished() const { return finished_; }
    const TileGameGuideStepData* Step(int step) const;

    // Set on the template.
    engine::Handle<engine::GameObject> mask, background, arrowImage;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::Image> circleMash, topMask;

protected:
    void ShowStep(const TileGameGuideStepData& step);
    void Finish();

    std::map<int, TileGameGuideStepData> guideSteps;
    int maxStep = 0;
    int curStep = 0;
    Action guideFinishCallBack;
    engine::Vec2 defaultMessagePos;

private:
    void PlaceOn(engine::GameObject* target, bool world);
    bool finished_ = false;
    bool started_ = false;

    LEXORA_FIELDS(UITileGameGuide, mask, background, arrowImage, messageText, circleMash, topMask);
};

}  // namespace lexora
