// The tile activity's portrait entrance on the tile start page: a bar with the acorns towards the next
// box of ten, a red dot with the boxes ready, a finished mark once the case is complete; after a won
// level an acorn flies into it and the bar follows. A tap opens the box page when a box is ready, else
// "UIPortraitEventMiniGamePage". The component sits on the host node the start page keeps for it and
// builds its look from the template "UI/Portraits/PortraitMiniGameEntrance" under it.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class PortraitMiniGameEntrance : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Portraits/PortraitMiniGameEntrance";
    static constexpr const char* kViewName = "PortraitMiniGameEntranceView";

    // The entrance on the host, made (with its look) the first time.
    static PortraitMiniGameEntrance* On(engine::GameObject* host);

    // The bar and the red dot for the acorns held, less the count just won (not animated), or animated
    // up to the acorns held.
    void SetSlider(int count, bool animate);
    void SetRedPoint(int count, bool check);
    // The acorn's flight into the entrance (0.5 s); it starts from its place in the layout each time.
    engine::Routine FlyAcron();
    void OnEntranceBtnClick();
    // The sweep played when the start page has finished opening.
    void Animation();
    static float ClampMap(float p);
    static float GetProgress(int total) { return static_cast<float>(total % 10) / 10.0f; }

    // What the entrance shows, for the driver and the tests.
    float Fill() const;
    bool RedPointShown() const;
    std::string RedPointText() const;
    bool FinishShown() const;
    bool BarTweening() const { return barTween_.IsActive(); }
    // The flying acorn's scale and whether it is shown (a flight is seen when it starts at full size).
    engine::GameObject* FlyObject() const { return flyObj.Get(); }
    int Flights() const { return flights_; }

    engine::Handle<engine::Button> entranceBtn;
    engine::Handle<engine::GameObject> redPoint, finishRoot, flyObj, speialGuideImage;
    engine::Handle<engine::Image> slider;
    engine::Handle<engine::Text> giftNum;
    engine::Handle<engine::Animator> ani;

private:
    void Build(engine::GameObject* host);

    engine::Tween barTween_;
    engine::Sequence flight_;
    engine::Vec3 flyStartLocal_;
    engine::Vec3 flyStartScale_{1, 1, 1};
    int flights_ = 0;
};

}  // namespace lexora
