// The flying icon that carries a reward to its counter: after showTimeBeforeFly it flies in flyTime
// seconds of game time along a curve from where it stands through the control point to the target
// (all three taken when DoFly is called), optionally scaling to targetScale, then hides its picture
// and calls flyComplete once. It destroys itself destroyTime seconds after DoFly (on the 0.1 s timer
// clock), calling onDestroy first, so that a particle trail can fade out; destroyed earlier, it calls
// neither callback again.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class TimerTrigger;

class UIFlyObject : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    int cur = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::Handle<engine::GameObject> control;
    engine::Handle<engine::GameObject> target;
    // The flying picture.
    engine::Handle<engine::GameObject> obj;
    std::shared_ptr<engine::Template> particlePrefab;
    std::shared_ptr<engine::Template> objPrefab;
    float flyTime = 0;
    float destroyTime = 5;
    float showTimeBeforeFly = 0;
    float targetScale = 1;
    engine::Handle<engine::GameObject> ObjShowing;

    void Awake() override;
    // inTarget null: the template's target.
    void DoFly(engine::GameObject* inTarget = nullptr, std::function<void()> flyComplete = {},
               std::function<void()> onDestroy = {});
    // Gives the picture the sprite at the sprite's own size; nothing without a picture image.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    engine::Routine FlyTask(std::array<engine::Vec3, 3> path, std::function<void()> flyComplete);

    // The curve through three points, its length sampled once when made.
    class FlyPath {
    public:
        explicit FlyPath(const std::array<engine::Vec3, 3>& path);
        // The point at a fraction of the curve's length (0..1).
        engine::Vec3 At(float fraction) const;

    private:
        static constexpr int kSamples = 20;
        std::array<engine::Vec3, 3> path_;
        // Length of the curve up to each sample point.
        std::array<float, kSamples + 1> length_{};
    };

    // The point of the curve through the three points at a fraction of its length (0..1).
    static engine::Vec3 PathPoint(const std::array<engine::Vec3, 3>& path, float fraction) {
        return FlyPath(path).At(fraction);
    }

private:
    engine::Handle<engine::Image> image;
    std::shared_ptr<TimerTrigger> destroyTimer;

    LEXORA_FIELDS(UIFlyObject, text, ease, control, target, obj, particlePrefab, objPrefab, flyTime, destroyTime,
                  showTimeBeforeFly, targetScale);
};

}  // namespace lexora
