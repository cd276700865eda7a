/*
 * Implements the scatter-and-fly motion of a single cocoon and the row of combo points that fills
 * in colour rounds. The flight is a routine that waits out each tween before starting the next.
 * The combo row is rebuilt by InitLevelComboPoint, which has to run before UpdateComboPoint can
 * light anything, since it sets both the points and the round length.
 */
#include "events/butterfly/CocoonEffects.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "engine/Random.h"
#include "engine/assets/Template.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace lexora {

void CocoonFly::Fly(engine::Vec3 target, int id, std::function<void()> callback) {
    StartRoutine(Flight(target, id, std::move(callback)));
}

engine::Routine CocoonFly::Flight(engine::Vec3 target, int id, std::function<void()> callback) {
    // Ids from 1 upwards stagger a group, so id 3 starts after 0.3 s.
    co_await engine::WaitSeconds(id == 0 ? engine::Random::Range(0.25f, 1.0f) : id * 0.1f);
    engine::GameObject* go = gameObject();
    const auto offset = static_cast<int>(maxOffset);
    // With maxOffset 100 the cocoon spreads to both sides but never upwards, and its local z falls
    // between about -300 and -200.
    const engine::Vec3 scatter(static_cast<float>(engine::Random::Range(-offset, offset)),
                               static_cast<float>(engine::Random::Range(-offset, 0)),
                               static_cast<float>(engine::Random::Range(0, offset)) - 300);
    engine::Tweens::LocalMove(go, scatter, 0.5f).SetEase(engine::Ease::OutCubic);
    co_await engine::WaitSeconds(0.5f);
    // This tween works in world space, unlike the local scatter, and keeps the current z so the
    // depth does not jump.
    engine::Tweens::Move(go, engine::Vec3(target.x, target.y, go->Position().z), 0.8f).SetEase(engine::Ease::InCubic);
    co_await engine::WaitSeconds(0.8f + 0.02f);
    // The cocoon is given up before the callback runs, so the callback must not rely on it.
    engine::Destroy(go);
    if (callback) callback();
}

engine::GameObject* ComboCocoonCollect::Point(int i) const {
    return i >= 0 && i < static_cast<int>(points.size()) ? points[static_cast<size_t>(i)].Get() : nullptr;
}

void ComboCocoonCollect::InitLevelComboPoint(int count) {
    for (auto& p : points) {
        if (engine::GameObject* go = p.Get()) engine::Destroy(go);
    }
    points.clear();
    // The round length is stored even when there is no template; Point then returns null and the
    // painting helpers skip it.
    maxPoint = count;
    engine::GameObject* prototype = point.Get();
    if (!prototype) return;
    engine::GameObject* parent = pointParent.Get() ? pointParent.Get() : prototype->Parent();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(prototype, parent);
        copy->SetActive(true);
        points.emplace_back(copy);
    }
}

namespace {

void Paint(engine::GameObject* go, engine::Color c) {
    if (auto* image = go ? go->GetComponent<engine::Image>() : nullptr) image->SetColor(c);
}

void Show(engine::GameObject* go, const char* child, bool on) {
    if (engine::GameObject* part = go ? go->FindChild(child) : nullptr) part->SetActive(on);
}

}  // namespace

void ComboCocoonCollect::UpdateComboPoint(int combo) {
    for (auto& p : points) {
        Paint(p.Get(), grey);
        Show(p.Get(), "Inner", false);
        Show(p.Get(), "Effect", false);
    }
    if (maxPoint < 1 || combo < 1) return;
    // Later rounds repaint earlier points. With 5 points and combo 7, j 0 to 4 take colour 0, j 5
    // and 6 repaint points 0 and 1 with colour 1, and the effect shows on point 1.
    for (int j = 0; j < combo; ++j) {
        engine::GameObject* p = Point(j % maxPoint);
        Paint(p, getComboColor(j));
        Show(p, "Inner", true);
    }
    Show(Point((combo - 1) % maxPoint), "Effect", true);
}

// Counts completed rounds, capped at the number of colours: 7 with 5 points gives 1.
int ComboCocoonCollect::getComboLevel(int count) const {
    if (maxPoint < 1) return 0;
    return std::min(count / maxPoint, static_cast<int>(colors.size()));
}

// Expects a zero-based index, so with 5 points index 4 is still round 0 and index 5 starts round
// 1.
engine::Color ComboCocoonCollect::getComboColor(int count) const {
    if (maxPoint < 1) return engine::Color::White();
    const size_t round = static_cast<size_t>(count / maxPoint);
    return round < colors.size() ? colors[round] : engine::Color::White();
}

void ComboCocoonCollect::playAudio(AudioName sound, float wait) { StartRoutine(PlayLater(sound, wait)); }

engine::Routine ComboCocoonCollect::PlayLater(AudioName sound, float wait) {
    co_await engine::WaitSeconds(wait);
    AudioManager::Instance()->PlaySound(sound);
}

}  // namespace lexora
