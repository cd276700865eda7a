// The medal stars that fly into the medal button or a level-complete view's medal root.
#include <memory>

#include "app/audio/AudioManager.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "meta/achievements/AchivimentManager.h"

namespace lexora {

namespace {

constexpr const char* kStarEffect = "Effect/Tournament_star_Animation";
constexpr const char* kTrailEffect = "Effect/EFF_XunZhang_PromptTrail";
constexpr float kStagger = 0.1f;
// Counted from a star's landing. The trail effect is a child of the holder, not of the star, so it
// remains for this time after the star is destroyed.
constexpr float kHolderLife = 5.f;

// What the stars of one flight share: how many have landed, and the two callbacks.
struct Flight {
    int count = 0;
    int arrived = 0;
    std::function<void()> begin;
    std::function<void()> complete;
};

}  // namespace

// Each star rides on a holder that is a child of the target, so the whole path is in the target's
// local space and ends at its origin. Without a from object the stars start at the target itself.
// With a count below 1 or no target nothing happens and neither callback runs.
void AchivimentManager::FlyMedal(int count, engine::GameObject* from, engine::GameObject* to, engine::Vec2 controlPoint,
                                 bool isHaveControl, float durationForEveryone, engine::Ease ease, std::function<void()> complete,
                                 std::function<void()> begin, bool isTrailEffect, bool isAudio) {
    if (count < 1 || !to) return;
    // Shared ownership is needed because the delayed and tween callbacks run after this function
    // has returned.
    auto flight = std::make_shared<Flight>();
    flight->count = count;
    flight->begin = std::move(begin);
    flight->complete = std::move(complete);
    const float scaleX = to->LocalScale().x;
    // Cancels the target's scale so that the stars keep their own size: a target scaled to 0.5
    // gives holders of 2. Only x is read, and it is used for all three axes; a scale of 0 falls
    // back to 1 instead of dividing by zero.
    const float holderScale = scaleX != 0 ? 1.f / scaleX : 1.f;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* holder = engine::GameObject::Create("MedalStar", to);
        holder->SetLocalPosition(engine::Vec3());
        holder->SetLocalScale(engine::Vec3(1, 1, 1));
        engine::GameObject* star = ResourcesManager::Instance()->Instantiate(kStarEffect, holder, true);
        // Only the last star to start carries the trail.
        if (i == count - 1 && isTrailEffect) ResourcesManager::Instance()->Instantiate(kTrailEffect, holder, true);
        const engine::Vec3 start = from ? to->InverseTransformPoint(from->Position()) : engine::Vec3();
        holder->SetLocalPosition(start);
        holder->SetLocalScale(engine::Vec3(holderScale, holderScale, holderScale));
        std::vector<engine::Vec3> path{start};
        // The control point is a factor on the start position, not a position: a start of (200,
        // -100) with factors (0.5, 1) bends the path through (100, -100).
        if (isHaveControl) path.emplace_back(controlPoint.x * start.x, controlPoint.y * start.y, start.z);
        path.emplace_back(0, 0, 0);

        // Handles replace the raw pointers in the callbacks, since the objects may be destroyed,
        // for instance together with the target, before a callback runs.
        engine::Handle<engine::GameObject> holderHandle(holder);
        engine::Handle<engine::GameObject> starHandle(star);
        auto arrive = [flight, holderHandle, starHandle, isAudio] {
            if (engine::GameObject* s = starHandle.Get()) engine::Destroy(s);
            if (isAudio) AudioManager::Instance()->PlaySound(AudioName::ding, 1, false);
            const int n = ++flight->arrived;
            // The last landing is tested first, so a flight of a single star runs complete and not
            // begin.
            if (n == flight->count) {
                if (flight->complete) flight->complete();
            } else if (n == 1 && flight->begin) {
                flight->begin();
            }
            CommonMethod::DoAfterTime(kHolderLife, [holderHandle] {
                if (engine::GameObject* h = holderHandle.Get()) engine::Destroy(h);
            });
        };
        CommonMethod::DoAfterTime(kStagger * static_cast<float>(i), [holderHandle, path, durationForEveryone, ease, arrive] {
            engine::GameObject* h = holderHandle.Get();
            // A star whose holder is gone before its start never lands and is not counted as
            // arrived.
            if (!h) return;
            engine::Tweens::LocalPath(h, path, durationForEveryone, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                .SetEase(ease)
                .OnComplete(arrive);
        });
    }
}

}  // namespace lexora
