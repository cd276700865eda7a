// Small operations on scene objects. Each leaves an absent object alone.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Graphic;
class RectTransform;
class Toggle;
}  // namespace engine

namespace lexora {

class GameExtensions {
public:
    // A value-changed listener forwarding the new state (nothing is forwarded without a call).
    static void AddListener(engine::Toggle* toggle, std::function<void(bool)> call);
    // A click listener calling call.
    static void AddListener(engine::Button* btn, std::function<void()> call);
    // One component of a UI element's anchored 3D position.
    static void SetRectTransformLocalX(engine::RectTransform* t, float v);
    static void SetRectTransformLocalY(engine::RectTransform* t, float v);
    static void SetRectTransformLocalZ(engine::RectTransform* t, float v);
    // The alpha of a UI graphic's colour, red, green and blue kept.
    static void SetColorAlpha(engine::Graphic* graphic, float a);
    // One coordinate of the world position.
    static void SetX(engine::GameObject* t, float v);
    static void SetY(engine::GameObject* t, float v);
    static void SetZ(engine::GameObject* t, float v);
    // World x and y of the target's, z kept.
    static void SetPosition2D(engine::GameObject* t, engine::Vec3 target);
    // One coordinate of the local position.
    static void SetLocalX(engine::GameObject* t, float v);
    static void SetLocalY(engine::GameObject* t, float v);
    static void SetLocalZ(engine::GameObject* t, float v);
    static void MoveLocalX(engine::GameObject* t, float delta);
    static void MoveLocalY(engine::GameObject* t, float delta);
    static void MoveLocalZ(engine::GameObject* t, float delta);
    static void MoveLocalXYZ(engine::GameObject* t, float dx, float dy, float dz);
    // One component of the local scale.
    static void SetLocalScaleX(engine::GameObject* t, float v);
    static void SetLocalScaleY(engine::GameObject* t, float v);
    static void SetLocalScaleZ(engine::GameObject* t, float v);
    // Turns about z only, to the angle of the line towards the target (degrees) plus angle minus 90.
    static void LookAt2D(engine::GameObject* t, engine::Vec3 target, float angle = 0);
    static void LookAt2D(engine::GameObject* t, const engine::GameObject* target, float angle = 0);

    // Calls the action count times (none for 0 or less).
    static void Times(int count, const std::function<void()>& action);
    // number plus a uniform random value in [-delta, +delta].
    static float Delta(float number, float delta);
    static float DeltaPercent(float number, float percent) { return Delta(number, number * percent); }
    // Shuffles in place (Fisher-Yates from the back); the same seed gives the same order.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::optional<uint32_t> seed = std::nullopt);
};

template <class T>
void GameExtensions::Shuffle(std::vector<T>& list, std::optional<uint32_t> seed) {
    std::mt19937 random(seed ? *seed : std::random_device{}());
    size_t n = list.size();
    while (n > 1) {
        size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        --n;
        std::swap(list[k], list[n]);
    }
}

}  // namespace lexora
