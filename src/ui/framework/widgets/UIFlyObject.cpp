#include "ui/framework/widgets/UIFlyObject.h"

#include <vector>

#include "app/time/TimerTrigger.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

namespace {

engine::Vec3 CatmullRom(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// The curve at parameter u in 0..2: segment 0 from the start to the control, segment 1 on to the end,
// with mirrored end points as outer handles.
engine::Vec3 Curve(const std::array<engine::Vec3, 3>& p, float u) {
    const engine::Vec3 before = p[0] * 2 - p[1], after = p[2] * 2 - p[1];
    if (u < 1) return CatmullRom(before, p[0], p[1], p[2], u);
    return CatmullRom(p[0], p[1], p[2], after, u - 1);
}

}  // namespace

UIFlyObject::FlyPath::FlyPath(const std::array<engine::Vec3, 3>& path) : path_(path) {
    constexpr int n = kSamples;
    engine::Vec3 previous = Curve(path_, 0);
    for (int i = 1; i <= n; ++i) {
        const engine::Vec3 point = Curve(path_, 2.0f * static_cast<float>(i) / n);
        length_[static_cast<size_t>(i)] = length_[static_cast<size_t>(i - 1)] + (point - previous).Length();
        previous = point;
    }
}

engine::Vec3 UIFlyObject::FlyPath::At(float fraction) const {
    if (fraction <= 0) return path_[0];
    if (fraction >= 1) return path_[2];
    // Constant speed: the fraction is taken along the sampled length of the curve.
    constexpr int n = kSamples;
    const float total = length_[n];
    if (total <= 0) return path_[2];
    const float wanted = fraction * total;
    for (int i = 1; i <= n; ++i) {
        if (length_[static_cast<size_t>(i)] < wanted) continue;
        const float span = length_[static_cast<size_t>(i)] - length_[static_cast<size_t>(i - 1)];
        const float local = span > 0 ? (wanted - length_[static_cast<size_t>(i - 1)]) / span : 0;
        return Curve(path_, 2.0f * (static_cast<float>(i - 1) + local) / n);
    }
    return path_[2];
}

void UIFlyObject::Awake() {
    if (obj) image = obj->GetComponent<engine::Image>();
    if (particlePrefab) particlePrefab->Instantiate(gameObject());
    if (objPrefab) ObjShowing = objPrefab->Instantiate(gameObject());
}

void UIFlyObject::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
}

void UIFlyObject::DoFly(engine::GameObject* inTarget, std::function<void()> flyComplete, std::function<void()> onDestroy) {
    engine::GameObject* end = inTarget ? inTarget : target.Get();
    std::array<engine::Vec3, 3> path = {gameObject()->Position(), control ? control->Position() : gameObject()->Position(),
                                        end ? end->Position() : gameObject()->Position()};
    engine::Handle<UIFlyObject> self(this);
    destroyTimer = TimerBase::RegisterTimerTrigger(
        destroyTime,
        [self, onDestroy = std::move(onDestroy)] {
            if (!self) return;
            if (onDestroy) onDestroy();
            if (self) engine::Destroy(self->gameObject());
        },
        0.1f, this);
    destroyTimer->Run();
    StartRoutine(FlyTask(path, std::move(flyComplete)));
}

engine::Routine UIFlyObject::FlyTask(std::array<engine::Vec3, 3> path, std::function<void()> flyComplete) {
    co_await engine::WaitSeconds(showTimeBeforeFly);
    const float startScale = gameObject()->LocalScale().x;
    const bool scaling = targetScale != 1;
    const FlyPath curve(path);
    float elapsed = 0;
    while (true) {
        float t = flyTime > 0 ? std::min(elapsed / flyTime, 1.0f) : 1.0f;
        float eased = t >= 1 ? 1.0f : engine::EaseValue(ease, t);
        gameObject()->SetPosition(curve.At(eased));
        if (scaling) {
            float s = startScale + (targetScale - startScale) * eased;
            gameObject()->SetLocalScale({s, s, s});
        }
        if (t >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    if (obj) obj->SetActive(false);
    if (ObjShowing) ObjShowing->SetActive(false);
    if (flyComplete) flyComplete();
}

}  // namespace lexora
