// The prop tutorials over the play page: "UIGuideHint", "UIGuideShuffle" and "UIGuideSpyglass". Each
// clears its flag when it begins to open, restarts its how-to animation (the template "UI/Guide/" + the
// name its adapter G was given) once opened, and, when it begins to close, sends the prop's icon
// ("UI/Guide/GuideProp", UIGuidePropFly) flying to the prop's button on the play page. The play page
// shows the button when the icon lands (E_RefreshPropsActiveState).
//
// The props: spyglass 10002 (the board hint), shuffle 10003, hint 10011 (the answer-list hint).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace lexora {

class LocalizationHowToPlayAdapter;

// The flying prop icon: grows, stays, flies to the button and bursts there, then goes.
class UIGuidePropFly : public engine::Component {
public:
    static constexpr float StayTime = 0.3f;
    static constexpr float WaitTime = 1.7f;
    static constexpr float kGrowTime = 0.3f, kGrowScale = 2.5f;
    static constexpr float kSettleTime = 0.1f, kSettleScale = 2.0f;
    static constexpr float kFlyTime = 0.6f;
    static constexpr float kBurstDelay = 0.1f;

    void Awake() override;
    // Starts the flight to the world position with the icon of the prop.
    void ShowProp(engine::Vec3 position, int propId);

    engine::Handle<engine::GameObject> guideProp;
    engine::Handle<engine::Image> guidePropImage;
    // The icons of 10002, 10003 and 10011.
    std::vector<std::shared_ptr<engine::Sprite>> HintSprites;
    engine::Handle<engine::ParticleSystem> BoomParticleSystem;
    engine::Vec3 endPosition;

private:
    engine::Routine Fly();
    void Burst();

    LEXORA_FIELDS(UIGuidePropFly, guideProp, guidePropImage, HintSprites, BoomParticleSystem);
};

class UIGuidePropPage : public PageBase {
public:
    static constexpr const char* FLY_PROP_PATH = "UI/Guide/GuideProp";

    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;

    // Set on the template.
    engine::Handle<LocalizationHowToPlayAdapter> G;
    engine::Handle<engine::Animator> guideAnimator;

protected:
    struct Tutorial {
        const char* flag;
        const char* showEvent;
        const char* finishEvent;
        int propId;
    };
    virtual Tutorial Which() const = 0;
};

class UIGuideHint : public UIGuidePropPage {
protected:
    Tutorial Which() const override { return {"GuideHint", "tutorial_hint_show", "tutorial_hint_finish", 10011}; }
};

class UIGuideShuffle : public UIGuidePropPage {
protected:
    Tutorial Which() const override { return {"GuideShuffle", "tutorial_shuffle_show", "tutorial_shuffle_finish", 10003}; }
};

class UIGuideSpyglass : public UIGuidePropPage {
protected:
    Tutorial Which() const override { return {"GuideSpyglass", "tutorial_spyglass_show", "tutorial_spyglass_finish", 10002}; }
};

}  // namespace lexora
