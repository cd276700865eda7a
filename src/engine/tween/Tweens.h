// Shortcuts that make tweens of scene objects and UI components, and the library's settings.
//
// Every shortcut targets the object or component it animates, so the tween stops quietly when that is
// destroyed. Positions of Move and Path are world positions; LocalMove, AnchorPos and LocalPath are
// local. Punch and Shake move around the value at the start and end on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;
class Slider;
class Object;

enum class PathType { Linear = 0, CatmullRom = 1 };
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };

class Tweens {
public:
    // Settings. Start-up sets the capacity (500 tweens, 50 sequences); more are made when needed.
    static void SetCapacity(int tweens, int sequences);
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    // Instant mode (TweenManager::instant): tweens that end complete on their first update.
    static void SetInstant(bool instant);
    static bool Instant();

    // Any value through a getter and a setter.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // A float from one value to another, handed to onUpdate each step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls fn after the delay (game time unless unscaled).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);
    static Sequence NewSequence();

    static Tween Move(GameObject* go, Vec3 to, float duration);
    static Tween LocalMove(GameObject* go, Vec3 to, float duration);
    static Tween MoveX(GameObject* go, float to, float duration);
    static Tween MoveY(GameObject* go, float to, float duration);
    static Tween LocalMoveX(GameObject* go, float to, float duration);
    static Tween LocalMoveY(GameObject* go, float to, float duration);
    static Tween AnchorPos(RectTransform* rect, Vec2 to, float duration);
    static Tween SizeDelta(RectTransform* rect, Vec2 to, float duration);
    static Tween Scale(GameObject* go, Vec3 to, float duration);
    static Tween Scale(GameObject* go, float to, float duration);
    // Euler angles in degrees, world or local.
    static Tween Rotate(GameObject* go, Vec3 euler, float duration);
    static Tween LocalRotate(GameObject* go, Vec3 euler, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween Color(Graphic* graphic, engine::Color to, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    static Tween Value(Slider* slider, float to, float duration);
    // Along waypoints from the current position (added in front when it differs from the first point):
    // straight lines or a Catmull-Rom curve, moving at constant speed along the curve's length measured
    // with `resolution` samples per segment.
    static Tween Path(GameObject* go, std::vector<Vec3> waypoints, float duration, PathType type = PathType::CatmullRom,
                      PathMode mode = PathMode::Full3D, int resolution = 10);
    static Tween LocalPath(GameObject* go, std::vector<Vec3> waypoints, float duration, PathType type = PathType::CatmullRom,
                           PathMode mode = PathMode::Full3D, int resolution = 10);
    // A punch toward `punch` that swings back `vibrato` times; elasticity 0..1 scales the back swings.
    static Tween PunchScale(GameObject* go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(GameObject* go, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Random jitter of `strength` (per axis), vibrato shakes per second, each turned up to `randomness`
    // degrees from the last; fading out toward the end when asked. Draws from engine::Random.
    static Tween ShakeScale(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
    static Tween ShakePosition(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);

    // Kills the tweens of a target (or with an id); returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
};

}  // namespace engine
