// The butterfly scene view: the scene model with its background, the perching slots its level unlocked,
// and at most one butterfly on each slot. Butterflies rest, then fly along curved paths (sometimes over
// several hops) to a free slot; a touch sends one off at once; a hatched or merged butterfly flies in
// from where its pop-up showed it, and a newcomer that finds no free slot pushes the lowest-level
// butterfly of the most numerous kind out of the view (its record stays).
//
// The view is one object for the whole run ("ButterflyView", from its template): a canvas below the
// pages whose "World" node is the view's 3D space, one unit being 100 canvas units. Slot points are
// canvas points (origin at the centre). It is never switched off: hiding puts its roots 1000 units to
// the left, so the scene and its butterflies keep their state between visits.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/AudioNames.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "events/butterfly/ButterflyConfigs.h"
#include "events/butterfly/ButterflyData.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Camera;
}

namespace lexora {

class ButterflyEntity;
class UIButterFlyHatch;
class UIButterFlyMerge;
class UIButterFlyButterFlyList;
class UIButterflyChangeName;

enum class ButterflyState { Idle = 0, Fly = 1 };

// Slot id -> the butterfly on it (or none), in the order the slots were unlocked.
using ButterflySlots = std::vector<std::pair<int, engine::Handle<ButterflyEntity>>>;

class ButterflySceneController : public engine::Component {
public:
    static constexpr float Z = 150;
    static constexpr float ZMax = 199;
    static constexpr float kHideShift = 1000;
    static constexpr float kUnit = 100;  // canvas units per view unit
    static constexpr const char* Canvas2World = "Canvas2World";
    static constexpr const char* kTemplate = "UI/Butterfly/ButterflyView";

    // The view, made from its template on first use; null when the template is missing.
    static ButterflySceneController* Instance();
    static ButterflySceneController* CurrentInstance();
    // Randomness of the view (slots, hops, waypoints, hover, angles, rests, depth): a uniform float in
    // [min, max] and a uniform whole number in [min, max). Null: the engine's generator.
    static void SetRandom(std::function<float(float, float)> uniform, std::function<int(int, int)> whole);
    static float RandomRange(float min, float max);
    static int RandomInt(int min, int max);
    // The millisecond clock of the touch debounce: monotonic (the engine's real time since start-up).
    static void SetClock(std::function<int64_t()> clock);
    static int64_t NowMs();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeScene(int sceneId);
    void Show(int sceneId = 0);
    void Hide();
    void HatchOne(const std::optional<ButterflyData>& data, engine::Vec3 worldPos);
    void MergeOne(const std::optional<ButterflyData>& data, engine::Vec3 worldPos);
    void UpgradeScene(int sceneId);
    void DriveButterfly(ButterflyEntity* butterfly);

    // The slot model.
    int RandomFreeSlotPoint();
    int GetReleaseSlot();
    int RandomUnlockSlot(const std::vector<int>& exceptPoints);
    int RandomHoldSlot(const std::vector<int>& exceptPoints);
    static int RandomSlot(std::vector<int> seedPoints, const std::vector<int>& exceptPoints);
    void UpdateSlot(int slot, ButterflyEntity* butterfly);
    // A slot's position in view space (x shifted by offset), z kept (a fresh depth for -1).
    engine::Vec3 GetPos(int slot, float z);
    float RandomZ() const;
    // View space and world space.
    engine::Vec3 ToWorld(engine::Vec3 view) const;
    engine::Vec3 ToView(engine::Vec3 world) const;

    void SetButterflyCamreaEnableState(bool enable);
    void ShowButterflyListPage();
    void HideButterflyListPage();
    // Hides the list, hatch, merge and naming panels.
    void HideUI();
    void ShowHatchPanel();
    void ShowMergePanel();
    bool PanelShown() const;

#ifndef NDEBUG
    // The developer panel: debug builds only.
    void OnAddCocoonClick();
    void OnHatchClick();
    void OnMergeClick();
    void SetDebug();
    bool isDebug = false;
#endif

    // Template fields.
    engine::Handle<engine::GameObject> world, sceneRoot, bornPoint, butterflyRoot, btns, bgCanvas, UIButterflysRoot, UIButterflyCamera;
    engine::Handle<UIButterFlyButterFlyList> butterflyListUI;
    engine::Handle<UIButterFlyHatch> butterflyHatchUI;
    engine::Handle<UIButterFlyMerge> butterflyMergeUI;
    engine::Handle<UIButterflyChangeName> changeNameUI;
    engine::Handle<engine::Camera> camera;

    // State.
    engine::Handle<engine::GameObject> scene, decorate, finger;
    engine::Vec2 viewSize{720, 1280};
    int curSceneId = 0;
    int sceneLevel = 0;
    float offset = -kHideShift;
    MusicName oldMusic = MusicName::Max;
    bool isClickDown = false;
    bool shown = false;
    ButterflySlots allUnlockSlots;
    std::function<void()> ButterflySpawnAndFlyDone;
    // Butterflies evicted by the release rule since the scene was loaded (for the shortage log and tests).
    int releasedCount = 0;

    // The live butterflies in slot order.
    std::vector<ButterflyEntity*> Butterflies() const;
    int Scene() const { return curSceneId; }

private:
    void ClearScene();
    void LoadScene(int id);
    void UnLockSceneNode(int id);
    void LoadSceneBg(int id);
    void LoadButterflies(int id);
    ButterflyEntity* SpawnButterfly(const ButterflyData& data);
    engine::Routine Arrive(ButterflyData data, engine::Vec3 worldPos);
    void UpdateTouch();
    void DestroyFinger();
    void LogShortage();
    bool IsFree(const std::pair<int, engine::Handle<ButterflyEntity>>& entry) const;
    bool started_ = false;

    LEXORA_FIELDS(ButterflySceneController, world, sceneRoot, bornPoint, butterflyRoot, btns, bgCanvas,
                  UIButterflysRoot, UIButterflyCamera, butterflyListUI, butterflyHatchUI, butterflyMergeUI,
                  changeNameUI, camera);
};

// One butterfly in the view.
class ButterflyEntity : public engine::Component {
public:
    static constexpr int HoverTimes = 2;
    static constexpr float HoverMoveTime = 0.5f;
    static constexpr float HoverMoveRadius = 0.4f;
    static constexpr int64_t kTouchDebounceMs = 500;
    static inline int count = 0;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Init(const ButterflyData& data, ButterflySceneController* view);
    const ButterflyData& Data() const { return data; }
    void SetData(const ButterflyData& d);
    const ButterflyConfig* Config();
    void FlyTo(int inSlot, std::function<void()> inCompleteMove);
    void MoveTo(int inSlot, engine::Vec3 rotation);
    void ChangeToIdle();
    void Rotate(engine::Vec3 r);
    float GetScale(int slot) const;
    void SetEffectEnable(bool enable);
    void OnShow();
    void OnHide();
    // A hit under a held touch; false when it was ignored.
    bool OnClick(engine::GameObject* hit);
    static std::pair<float, float> ParseVector(const std::string& str, int defaultX, int defaultY);
    static std::vector<std::pair<float, float>> GetSceneUnlockPointRotate(int point);
    // The position this butterfly holds in view space.
    engine::Vec3 ViewPosition() const;
    // The number of hops a flight of a butterfly of that level takes, from two draws.
    static int HopCount(int level, float draw, int hops);

    ButterflyData data;
    const ButterflyConfig* config = nullptr;
    ButterflyState state = ButterflyState::Idle;
    int id = 0;
    bool isMove = false;
    float idleTime = 0;
    std::function<void()> completeMove;
    engine::Sequence sq;
    std::vector<engine::Vec3> allpos;
    float minSpeed = 1.5f, maxSpeed = 2.5f;
    float standbyTime = 5;
    float z = 0;
    int slot = 0;
    int64_t t = -1000000;
    engine::Handle<engine::GameObject> mesh;  // the picture and collider, two levels down

private:
    engine::Sequence Fly(engine::Vec3 cur, int startSlot, int endSlot, bool isSeek);
    void SetAnimatorBool(const char* name, bool value);
    engine::Handle<ButterflySceneController> view_;
};

// Casts a ray from the view's camera through the held pointer each frame and hands the hit object to
// every butterfly.
class Clicker3dBroadcaster {
public:
    using Listener = std::function<void(engine::GameObject*)>;
    static void Add(const void* owner, Listener listener);
    static void Remove(const void* owner);
    // Forgets every listener.
    static void Clear();
    static bool Empty();
    // One frame: when the pointer is held, cast and broadcast; the object hit or null.
    static engine::GameObject* Tick(const engine::Camera* camera);
    // Casts at a screen point (pixels, origin bottom-left) and broadcasts the hit.
    static engine::GameObject* CastAt(const engine::Camera* camera, engine::Vec2 screen);
};

// The length of the Catmull-Rom curve through the points (10 samples a segment), in their units.
float CatmullRomLength(const std::vector<engine::Vec3>& points, int samples = 10);

}  // namespace lexora
