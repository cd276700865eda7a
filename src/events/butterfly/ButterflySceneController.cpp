/*
 * Shows one butterfly scene and flies its butterflies between the points its level has opened.
 * ChangeScene clears the old scene, loads the model and background, and seats entities in
 * allUnlockSlots, the shared table from which loading, hatches, idle timers and taps take their
 * slots. An entry counts as free when its handle holds no living butterfly, so each placement must
 * be followed by UpdateSlot. An entity alternates between resting and flying: its timer or a tap
 * passed on by Clicker3dBroadcaster calls DriveButterfly, which picks a slot and starts the
 * flight. Instance must run first, as it builds and starts the view.
 */
#include "events/butterfly/ButterflySceneController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/audio/AudioManager.h"
#include "app/core/ClassState.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflyNaming.h"
#include "events/butterfly/ButterflyPanels.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

// Instance fills this handle and OnDestroy empties it. The three functions below are optional
// replacements; while empty, the engine's random source and clock are used.
engine::Handle<ButterflySceneController> gView;
std::function<float(float, float)> gUniform;
std::function<int(int, int)> gWhole;
std::function<int64_t()> gClock;
// The test hooks go back with the feature's reset (UnregisterButterfly); the view goes with its scene.
const bool kViewListed = (WatchState("ButterflySceneController.cpp gView", gView), WatchState("ButterflySceneController.cpp gUniform", gUniform),
                          WatchState("ButterflySceneController.cpp gWhole", gWhole), WatchState("ButterflySceneController.cpp gClock", gClock), true);

ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }

constexpr const char* kScenePage = "Butterfly_Scene";
constexpr const char* kEmptyObject = "Assets/EmptyObject/EmptyObject";

bool OnScenePage() {
    PageManager* pages = PageManager::CurrentInstance();
    return pages && pages->GetCurrentUIName() == kScenePage;
}

void Lock(bool on) {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->SetTransparentShadowActive(on);
}

struct ClickListener {
    const void* owner;
    Clicker3dBroadcaster::Listener fn;
};

// Built on first use, so the list exists no matter which static object or component asks for it
// first.
std::vector<ClickListener>& ClickListeners() {
    static std::vector<ClickListener> listeners;
    return listeners;
}

}  // namespace

// --- The view ------------------------------------------------------------------------------------------

ButterflySceneController* ButterflySceneController::CurrentInstance() { return gView.Get(); }

// May return null: if the template is missing or lacks the component, the half-made object is
// destroyed and the next call tries again. Callers get a view on which Start has already run.
ButterflySceneController* ButterflySceneController::Instance() {
    if (ButterflySceneController* v = gView.Get()) return v;
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(kTemplate, nullptr);
    ButterflySceneController* view = go ? go->GetComponent<ButterflySceneController>() : nullptr;
    if (!view) {
        if (go) engine::Destroy(go);
        Log::Error("ButterflySceneController: the view template " + std::string(kTemplate) + " is missing");
        return nullptr;
    }
    go->SetName("ButterflyView");
    gView = view;
    view->Start();
    return view;
}

void ButterflySceneController::SetRandom(std::function<float(float, float)> uniform, std::function<int(int, int)> whole) {
    gUniform = std::move(uniform);
    gWhole = std::move(whole);
}

float ButterflySceneController::RandomRange(float min, float max) {
    return gUniform ? gUniform(min, max) : engine::Random::Range(min, max);
}

// Callers pass a container's size as max and use the result as an index, so a replacement must
// leave max out. An empty or reversed range returns min without consulting either source.
int ButterflySceneController::RandomInt(int min, int max) {
    if (max <= min) return min;
    return gWhole ? gWhole(min, max) : engine::Random::Range(min, max);
}

void ButterflySceneController::SetClock(std::function<int64_t()> clock) { gClock = std::move(clock); }

int64_t ButterflySceneController::NowMs() {
    return gClock ? gClock() : static_cast<int64_t>(engine::Time::RealtimeSinceStartup() * 1000.0);
}

void ButterflySceneController::Awake() { allUnlockSlots.clear(); }

void ButterflySceneController::Start() {
    // Made ready once, by Instance(), before anyone shows the view.
    if (started_) return;
    // Hiding first moves the roots to their off-screen place. As Show has not run yet, Hide sends
    // no leave event and does not touch the music.
    Hide();
    SetButterflyCamreaEnableState(false);
#ifndef NDEBUG
    if (engine::GameObject* b = btns.Get()) b->SetActive(isDebug);
#else
    if (engine::GameObject* b = btns.Get()) b->SetActive(false);
#endif
    if (auto* rect = engine::RectTransform::Of(bgCanvas.Get())) {
        const engine::Rect r = rect->GetRect();
        // A canvas without a size yet keeps the default viewSize, which UnLockSceneNode passes to
        // the manager when it asks for the open points.
        if (r.width > 0 && r.height > 0) viewSize = {r.width, r.height};
    }
    // The dispatcher is given this object, so OnDestroy has to take the listener out again or the
    // event would reach a dead view.
    EventDispatcher::AddEventListener(EventKey::E_ButterflyShutDown, this, &ButterflySceneController::ClearScene);
    sceneLevel = 0;
    started_ = true;
}

void ButterflySceneController::OnDestroy() {
    EventDispatcher::RemoveEventListener(EventKey::E_ButterflyShutDown, this, &ButterflySceneController::ClearScene);
    // Another instance's destruction must not clear the handle of the current view.
    if (gView.Raw() == this) gView.Reset();
}

void ButterflySceneController::Update() {
    // Repeated each frame, so a changed screen size is followed at once. At 1080 by 1920 the half
    // height is 960 and the camera sits at (540, 960, -1000), looking at the middle.
    if (engine::Camera* cam = camera.Get()) {
        // The overlay canvas's world is screen pixels: an orthographic camera one unit a pixel.
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        cam->orthographic = true;
        cam->orthographicSize = h / 2;
        cam->gameObject()->SetPosition({w / 2, h / 2, -1000});
        cam->gameObject()->SetRotation(engine::Quat::Identity());
    }
    UpdateTouch();
    // Taps reach butterflies only while the view is shown and its page is the current one; a page
    // opened on top stops them.
    if (shown && OnScenePage()) Clicker3dBroadcaster::Tick(camera.Get());
}

// One Finger object lives as long as the press: it is created on the first frame, moved on the
// following ones and destroyed on release or when the page is left.
void ButterflySceneController::UpdateTouch() {
    isClickDown = false;
    engine::EventSystem& events = engine::EventSystem::Current();
    if (shown && OnScenePage() && events.IsPointerDown()) {
        if (!finger.Get()) finger = engine::GameObject::Create("Finger", gameObject());
        if (engine::Camera* cam = camera.Get()) {
            const engine::Vec2 p = events.Pointer().position;
            // The camera stands at z -1000, so a depth of 1000 puts the finger on the plane z = 0.
            finger->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, 1000}));
        }
        isClickDown = true;
        return;
    }
    DestroyFinger();
}

void ButterflySceneController::DestroyFinger() {
    if (engine::GameObject* f = finger.Get()) {
        for (auto* ps : f->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->maxParticles = 0;
        engine::Destroy(f);
    }
    finger.Reset();
}

// Asking for the scene already loaded does nothing; a reload needs ClearScene first. The id is
// stored after loading because ClearScene sets it to 0.
void ButterflySceneController::ChangeScene(int sceneId) {
    if (sceneId == curSceneId) return;
    ClearScene();
    LoadScene(sceneId);
    curSceneId = sceneId;
}

// Also runs on the shut-down event. The objects go first and the assets they were loaded with are
// released last.
void ButterflySceneController::ClearScene() {
    for (engine::GameObject* root : {sceneRoot.Get(), butterflyRoot.Get()}) {
        if (!root) continue;
        for (engine::GameObject* child : root->Children()) engine::DestroyImmediate(child);
    }
    allUnlockSlots.clear();
    curSceneId = 0;
    releasedCount = 0;
    ResourcesManager::Instance()->ReleaseAssets(AssetOwner(this));
}

// The order matters: the model provides the node for the background, and the slot table must be
// filled before LoadButterflies draws slots from it.
void ButterflySceneController::LoadScene(int id) {
    if (engine::GameObject* root = sceneRoot.Get()) {
        engine::GameObject* model = ResourcesManager::Instance()->Instantiate("UI/Butterfly/Scene/" + std::to_string(id) + "/Scene", root);
        if (model) {
            model->SetName("Scene" + std::to_string(id));
            model->SetAsFirstSibling();
            scene = model;
            decorate = model->FindChild("decorate");
        } else {
            scene.Reset();
            decorate.Reset();
        }
    }
    ButterflyScene* s = Scenes().GetScene(id);
    // Remembered so that UpgradeScene can later tell whether the level has really changed.
    sceneLevel = s ? s->LocalData.Level : 0;
    UnLockSceneNode(id);
    LoadSceneBg(id);
    LoadButterflies(id);
}

void ButterflySceneController::UnLockSceneNode(int id) {
    for (int point : Scenes().GetSceneCurAllUnlockPoints(id, viewSize)) {
        // Known points are skipped, so a later call after an upgrade adds the new slots and leaves
        // the butterflies on the old ones registered.
        const bool known = std::any_of(allUnlockSlots.begin(), allUnlockSlots.end(), [point](const auto& e) { return e.first == point; });
        if (!known) allUnlockSlots.emplace_back(point, engine::Handle<ButterflyEntity>());
    }
}

void ButterflySceneController::LoadSceneBg(int id) {
    const std::vector<std::string> res = Scenes().GetSceneCurAllUnlockRes(id);
    engine::GameObject* model = scene.Get();
    if (!model || res.empty()) return;
    // The resource opened last is the background in use. Its name becomes part of a path, so one
    // that is not plain is refused and the present picture stays.
    const std::string& name = res.back();
    if (!IsPlainResourceName(name)) {
        Log::Error("ButterflySceneController.LoadSceneBg: the background name \"" + name + "\" is not a plain name");
        return;
    }
    engine::GameObject* bg = model->FindChild("bg");
    auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // The scene's backgrounds are packaged pictures under the scene's folder.
    image->LoadSprite("Art/Butterfly/Scene/" + std::to_string(id) + "/bg/" + name);
}

void ButterflySceneController::LoadButterflies(int id) {
    ButterflyScene* s = Scenes().GetScene(id);
    if (!s || !scene.Get()) return;
    for (const ButterflyData& record : s->GetButterfliesShowInScene()) {
        const int slot = RandomFreeSlotPoint();
        // Slot 0 means "none", here as in the other slot methods, so usable point ids start at 1.
        if (slot < 1) continue;
        ButterflyEntity* b = SpawnButterfly(record);
        if (!b) continue;
        b->MoveTo(slot, {static_cast<float>(RandomInt(-60, -20)), static_cast<float>(RandomInt(-45, 45)), 0});
        b->SetEffectEnable(false);
        // Recorded within the loop, otherwise the next draw would see this slot as free and seat
        // two butterflies on it.
        UpdateSlot(slot, b);
    }
}

// Falls back from the configured model to the empty template and then to a bare object, so a
// missing model still yields an entity. Null is returned only without a butterfly root. Init comes
// after AddComponent because it uses the id and depth set in Awake.
ButterflyEntity* ButterflySceneController::SpawnButterfly(const ButterflyData& data) {
    engine::GameObject* root = butterflyRoot.Get();
    if (!root) return nullptr;
    const std::string res = Scenes().GetButterflyRes(data.Type, data.Level);
    engine::GameObject* go = nullptr;
    // The model's folder and name come from configuration that may be downloaded: plain names only.
    const bool plain = IsPlainResourcePath(res);
    if (plain) go = ResourcesManager::Instance()->Instantiate(ButterFlyManager::Instance()->butterflyRes3dPath + res, root);
    if (!go) go = ResourcesManager::Instance()->Instantiate(kEmptyObject, root);
    if (!go) go = engine::GameObject::Create("EmptyObject", root);
    go->SetLocalScale(engine::Vec3::One());
    if (engine::GameObject* born = bornPoint.Get()) go->SetPosition(born->Position());
    ButterflyEntity* entity = go->AddComponent<ButterflyEntity>();
    entity->Init(data, this);
    return entity;
}

bool ButterflySceneController::IsFree(const std::pair<int, engine::Handle<ButterflyEntity>>& entry) const {
    return !entry.second.Get();
}

// Draws among the free slots; when none is left it logs the shortage and evicts a butterfly. The
// result is thus a free slot, or 0 when no slot is open at all.
int ButterflySceneController::RandomFreeSlotPoint() {
    std::vector<int> free;
    for (const auto& e : allUnlockSlots) {
        if (IsFree(e)) free.push_back(e.first);
    }
    if (!free.empty()) return free[static_cast<size_t>(RandomInt(0, static_cast<int>(free.size())))];
    LogShortage();
    return GetReleaseSlot();
}

void ButterflySceneController::LogShortage() {
    Log::Error("ButterflySceneController GetRandomFreeSlot Error: FreeSlot Not Enough!!!");
    if (ButterflyScene* s = Scenes().GetScene(curSceneId)) {
        engine::Debug::Log("scene level: " + std::to_string(s->LocalData.Level));
        engine::Debug::Log("butterflies: " + std::to_string(s->ButterflyList.size()));
        std::string groups;
        for (const auto& [type, levels] : s->ButterflyDatas()) {
            for (const auto& [level, list] : levels) {
                groups += "kind " + std::to_string(type) + " star " + std::to_string(level) + ": " + std::to_string(list.size()) + "\n";
            }
        }
        engine::Debug::Log(groups);
    }
    engine::Debug::Log("slots: " + std::to_string(allUnlockSlots.size()));
    std::string slots = "unlocked slots:";
    for (const auto& e : allUnlockSlots) slots += "\n" + std::to_string(e.first);
    engine::Debug::Log(slots);
}

// Makes room by removing one butterfly from the kind that holds the most slots, choosing its
// lowest level; ties go to the earlier one. If kind 1 sits on three slots with levels 2, 1, 1 and
// kind 2 on one, the second slot is freed. This removes just the model: the scene's saved list is
// not touched.
int ButterflySceneController::GetReleaseSlot() {
    // The kinds by how many slots they hold, in slot order of first appearance.
    std::vector<std::pair<int, std::vector<size_t>>> groups;
    for (size_t i = 0; i < allUnlockSlots.size(); ++i) {
        ButterflyEntity* b = allUnlockSlots[i].second.Get();
        if (!b) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [b](const auto& g) { return g.first == b->data.Type; });
        if (it == groups.end()) {
            groups.push_back({b->data.Type, {i}});
        } else {
            it->second.push_back(i);
        }
    }
    if (groups.empty()) return 0;
    const auto largest = std::max_element(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    size_t pick = largest->second.front();
    for (size_t i : largest->second) {
        // The handles can be followed without a test, as groups holds only living butterflies and
        // none is destroyed before the choice is made.
        if (allUnlockSlots[i].second->data.Level < allUnlockSlots[pick].second->data.Level) pick = i;
    }
    if (ButterflyEntity* b = allUnlockSlots[pick].second.Get()) engine::DestroyImmediate(b->gameObject());
    allUnlockSlots[pick].second.Reset();
    ++releasedCount;
    return allUnlockSlots[pick].first;
}

// Takes the seeds by value, so striking out points does not change the caller's list. Points 1, 2,
// 3 without 2 leave 1 or 3; if nothing is left the answer is 0.
int ButterflySceneController::RandomSlot(std::vector<int> seedPoints, const std::vector<int>& exceptPoints) {
    for (int except : exceptPoints) {
        auto it = std::find(seedPoints.begin(), seedPoints.end(), except);
        if (it != seedPoints.end()) seedPoints.erase(it);
    }
    if (seedPoints.empty()) return 0;
    return seedPoints[static_cast<size_t>(RandomInt(0, static_cast<int>(seedPoints.size())))];
}

// Includes occupied slots, because it serves as a stopover on a longer flight and not as a landing
// place.
int ButterflySceneController::RandomUnlockSlot(const std::vector<int>& exceptPoints) {
    std::vector<int> seeds;
    for (const auto& e : allUnlockSlots) seeds.push_back(e.first);
    return RandomSlot(seeds, exceptPoints);
}

int ButterflySceneController::RandomHoldSlot(const std::vector<int>& exceptPoints) {
    return RandomSlot(Scenes().GetSceneHoldPoint(curSceneId), exceptPoints);
}

// Passing null frees the slot. A slot number that is not in the table is ignored.
void ButterflySceneController::UpdateSlot(int slot, ButterflyEntity* butterfly) {
    for (auto& e : allUnlockSlots) {
        if (e.first == slot) e.second = butterfly;
    }
}

// Gives a point's place in view space, where flights are planned; a depth of -1 asks for a random
// one. Points without configuration fall back to the birth place.
engine::Vec3 ButterflySceneController::GetPos(int slot, float z) {
    if (z == -1) z = RandomZ();
    const ButterflyPointConfig* cfg = Scenes().GetSceneUnlockPointCfg(slot);
    if (!cfg) {
        engine::GameObject* born = bornPoint.Get();
        return born ? ToView(born->Position()) : engine::Vec3(0, 0, z);
    }
    engine::GameObject* canvas = bgCanvas.Get();
    // Without a canvas the configured coordinates are simply divided by kUnit.
    if (!canvas) return {cfg->pointX / kUnit + offset, cfg->pointY / kUnit, z};
    engine::GameObject* point = canvas->FindChild(Canvas2World);
    if (!point) {
        point = engine::CreateUINode(Canvas2World, canvas);
        UGUIUtility::SetCusParent(point, canvas, engine::Vec3());
    }
    // One helper node under the canvas is placed at the configured point and read back in world
    // space, which lets the engine apply the canvas's scale and position.
    point->SetLocalPosition({static_cast<float>(cfg->pointX), static_cast<float>(cfg->pointY), 0});
    const engine::Vec3 v = ToView(point->Position());
    // The offset is 0 while shown and -kHideShift while hidden, matching the shift Hide gives the
    // scene and butterfly roots.
    return {v.x + offset, v.y, z};
}

float ButterflySceneController::RandomZ() const { return RandomRange(Z, ZMax); }

// ToWorld and ToView are inverse to each other; without a world node both return their input, so
// view and world space coincide.
engine::Vec3 ButterflySceneController::ToWorld(engine::Vec3 view) const {
    engine::GameObject* w = world.Get();
    return w ? w->TransformPoint(view) : view;
}

engine::Vec3 ButterflySceneController::ToView(engine::Vec3 worldPos) const {
    engine::GameObject* w = world.Get();
    return w ? w->InverseTransformPoint(worldPos) : worldPos;
}

void ButterflySceneController::Show(int) {
    offset = 0;
    for (ButterflyEntity* b : Butterflies()) b->OnShow();
    for (engine::GameObject* root : {sceneRoot.Get(), butterflyRoot.Get()}) {
        if (root) root->SetLocalPosition({0, 0, 0});
    }
#ifndef NDEBUG
    if (engine::GameObject* b = btns.Get()) b->SetActive(isDebug);
#endif
    shown = true;
    AudioManager* audio = AudioManager::Instance();
    // Read before PlayMusic, or Hide would bring back the scene's own music instead of the earlier
    // track.
    oldMusic = audio->CurMusicName();
    audio->PlayMusic(MusicName::butterfly_main, false, false);
    EventDispatcher::TriggerEvent<EventKey::E_EnterActivityScene>(std::string("Butterfly"));
}

void ButterflySceneController::Hide() {
    offset = -kHideShift;
    DestroyFinger();
    for (ButterflyEntity* b : Butterflies()) b->OnHide();
    HideUI();
    // Absolute places, so hiding twice (or showing twice) does not drift the scene.
    for (engine::GameObject* root : {sceneRoot.Get(), butterflyRoot.Get()}) {
        if (root) root->SetLocalPosition({-kHideShift, 0, 0});
    }
    const bool wasShown = shown;
    shown = false;
    // A Hide on a view that was not shown still sets the places, but must not announce a leave or
    // restart music.
    if (!wasShown) return;
    EventDispatcher::TriggerEvent<EventKey::E_LeaveActivityScene>(std::string("Butterfly"));
    if (oldMusic != MusicName::Max) AudioManager::Instance()->PlayMusic(oldMusic, false, false);
}

void ButterflySceneController::HatchOne(const std::optional<ButterflyData>& data, engine::Vec3 worldPos) {
    if (!data) return;
    StartRoutine(Arrive(*data, worldPos));
}

// Removes the models of the butterflies used up: a merged level 2 takes up to two of level 1 of
// its kind. Fewer may be found, since a scene can hold more butterflies than it shows.
void ButterflySceneController::MergeOne(const std::optional<ButterflyData>& data, engine::Vec3 worldPos) {
    if (!data) return;
    int taken = 0;
    for (auto& e : allUnlockSlots) {
        if (taken >= ButterflyScene::kMergeConsume) break;
        ButterflyEntity* b = e.second.Get();
        if (!b || b->data.Type != data->Type || b->data.Level != data->Level - 1) continue;
        engine::DestroyImmediate(b->gameObject());
        e.second.Reset();
        ++taken;
    }
    StartRoutine(Arrive(*data, worldPos));
}

// Brings a new butterfly in from the given place. The data is a value because the routine goes on
// after its caller has returned. Each way out must release the lock, or the page stays covered.
engine::Routine ButterflySceneController::Arrive(ButterflyData data, engine::Vec3 worldPos) {
    Lock(true);
    ButterflyEntity* b = SpawnButterfly(data);
    // The butterfly may be destroyed during the waits, by ClearScene for instance, so it is
    // reached through a handle afterwards.
    engine::Handle<ButterflyEntity> handle(b);
    if (b) {
        b->gameObject()->SetPosition({worldPos.x, worldPos.y, ToWorld({0, 0, b->z}).z});
        b->gameObject()->SetLocalEulerAngles({-90, 0, 0});
    }
    co_await engine::WaitSeconds(0.5f);
    // Chosen after the pause, so changes to the table made meanwhile are respected.
    const int slot = RandomFreeSlotPoint();
    if (slot < 1 || !handle.Get()) {
        if (ButterflyEntity* lost = handle.Get()) engine::Destroy(lost->gameObject());
        Lock(false);
        co_return;
    }
    handle->FlyTo(slot, {});
    // The slot is claimed at take-off, so no other draw can pick it while the butterfly is still
    // in the air.
    UpdateSlot(slot, handle.Get());
    AudioManager::Instance()->PlaySound(AudioName::butterfly_flyinto);
    if (!ButterFlyManager::Instance()->CloseAni) co_await engine::WaitSeconds(2.0f);
    if (ButterflySpawnAndFlyDone) {
        // A copy is called, so the callback may replace or clear the member while it runs. The
        // page is still locked at that moment.
        std::function<void()> done = ButterflySpawnAndFlyDone;
        done();
    }
    Lock(false);
}

void ButterflySceneController::UpgradeScene(int sceneId) {
    ButterflyScene* s = Scenes().GetScene(sceneId);
    const int level = s ? s->LocalData.Level : 0;
    // The stored level prevents a repeated call from playing the effect again for a level already
    // shown.
    if (level != sceneLevel) {
        UnLockSceneNode(sceneId);
        LoadSceneBg(sceneId);
        const std::vector<std::string> res = Scenes().GetSceneCurAllUnlockRes(sceneId);
        engine::GameObject* model = scene.Get();
        engine::GameObject* effect = model ? model->FindChild("Effect") : nullptr;
        if (effect && s && static_cast<int>(res.size()) >= s->LocalData.Level) {
            // A copy of the Effect node is played, which leaves the original ready for the next
            // upgrade.
            engine::GameObject* copy = engine::Instantiate(effect, model);
            if (copy) copy->SetActive(true);
            AudioManager::Instance()->PlaySound(AudioName::butterfly_update);
        }
    }
    sceneLevel = level;
}

// Gives up the butterfly's own slot before drawing a new one. At least that slot is then free, so
// no other butterfly is evicted, and with a full scene the flight ends where it began.
void ButterflySceneController::DriveButterfly(ButterflyEntity* butterfly) {
    if (!butterfly) return;
    int from = 0;
    for (auto& e : allUnlockSlots) {
        if (e.second.Get() == butterfly) {
            from = e.first;
            break;
        }
    }
    // A butterfly not in the table, such as one still waiting to arrive, is left alone.
    if (from == 0) return;
    UpdateSlot(from, nullptr);
    const int to = RandomFreeSlotPoint();
    if (to < 1) return;
    butterfly->FlyTo(to, {});
    UpdateSlot(to, butterfly);
}

// Reads the root's children instead of the slot table, so butterflies that have no slot yet are
// shown and hidden too.
std::vector<ButterflyEntity*> ButterflySceneController::Butterflies() const {
    std::vector<ButterflyEntity*> list;
    if (engine::GameObject* root = butterflyRoot.Get()) {
        for (engine::GameObject* child : root->Children()) {
            if (auto* b = child->GetComponent<ButterflyEntity>()) list.push_back(b);
        }
    }
    return list;
}

void ButterflySceneController::SetButterflyCamreaEnableState(bool enable) {
    if (engine::GameObject* cam = UIButterflyCamera.Get()) cam->SetActive(enable);
}

void ButterflySceneController::ShowButterflyListPage() {
    if (UIButterFlyButterFlyList* list = butterflyListUI.Get()) {
        list->gameObject()->SetActive(true);
        list->OnShown();
        if (engine::GameObject* parent = list->gameObject()->Parent()) CommonMethod::ChangeAllChildLayer(parent, 5);
    }
}

void ButterflySceneController::HideButterflyListPage() {
    if (UIButterFlyButterFlyList* list = butterflyListUI.Get(); list && list->gameObject()->ActiveSelf()) {
        list->OnHidden();
        list->gameObject()->SetActive(false);
    }
}

void ButterflySceneController::HideUI() {
    HideButterflyListPage();
    if (UIButterFlyHatch* h = butterflyHatchUI.Get(); h && h->gameObject()->ActiveSelf()) h->Close();
    if (UIButterFlyMerge* m = butterflyMergeUI.Get(); m && m->gameObject()->ActiveSelf()) m->Close();
    if (UIButterflyChangeName* c = changeNameUI.Get(); c && c->gameObject()->ActiveSelf()) c->Close();
}

void ButterflySceneController::ShowHatchPanel() {
    if (UIButterFlyHatch* h = butterflyHatchUI.Get()) h->Show();
}

void ButterflySceneController::ShowMergePanel() {
    if (UIButterFlyMerge* m = butterflyMergeUI.Get()) m->Show();
}

// Asks for visibility in the hierarchy, so an active panel under an inactive parent does not
// count. Taps on butterflies are ignored while this is true.
bool ButterflySceneController::PanelShown() const {
    const UIButterFlyHatch* h = butterflyHatchUI.Get();
    const UIButterFlyMerge* m = butterflyMergeUI.Get();
    return (h && h->gameObject()->ActiveInHierarchy()) || (m && m->gameObject()->ActiveInHierarchy());
}

#ifndef NDEBUG
void ButterflySceneController::OnAddCocoonClick() {
    if (ButterflyScene* s = Scenes().GetActiveScene()) {
        s->DoRewardEgg(5);
    } else {
        engine::Debug::Log("ButterflySceneManager.Instance.activeButterflyScene == null: Is not in active!");
    }
}
void ButterflySceneController::OnHatchClick() { Scenes().HatchOne(); }
void ButterflySceneController::OnMergeClick() { Scenes().MergeOneTimes(); }
// Only flips the flag; the buttons follow at the next Show.
void ButterflySceneController::SetDebug() { isDebug = !isDebug; }
#endif

// --- One butterfly --------------------------------------------------------------------------------------

void ButterflyEntity::Awake() {
    id = ++count;
    standbyTime = 5;
    state = ButterflyState::Idle;
    z = ButterflySceneController::RandomRange(ButterflySceneController::Z, ButterflySceneController::ZMax);
    // The picture and its collider sit two levels down (the model's mesh); an empty model gets its own.
    engine::GameObject* go = gameObject();
    // Builds whatever part of Model/Mesh is missing. The depth is fixed: OnClick recognises its
    // own butterfly by going two parents up from the node hit.
    engine::GameObject* m = go->FindChild("Model/Mesh");
    if (!m) {
        engine::GameObject* model = go->FindChild("Model");
        if (!model) model = engine::GameObject::Create("Model", go);
        m = engine::GameObject::Create("Mesh", model);
    }
    mesh = m;
    // The ray cast for taps needs a collider; an existing one is kept, otherwise it takes the size
    // of the picture's rectangle.
    if (!m->GetComponent<engine::BoxCollider>()) {
        auto* box = m->AddComponent<engine::BoxCollider>();
        if (auto* rect = engine::RectTransform::Of(m)) {
            const engine::Rect r = rect->GetRect();
            box->size = {r.width, r.height, 1};
        }
    }
    // CastAt goes through a copy of the listeners, so this one may still be called after the
    // butterfly is gone; the handle then yields null.
    engine::Handle<ButterflyEntity> self(this);
    Clicker3dBroadcaster::Add(this, [self](engine::GameObject* hit) {
        if (ButterflyEntity* b = self.Get()) b->OnClick(hit);
    });
}

void ButterflyEntity::OnDestroy() {
    // Entries are found by owner address, so leaving one behind could confuse a later object at
    // the same address with this one.
    Clicker3dBroadcaster::Remove(this);
    if (sq) sq.Kill();
}

void ButterflyEntity::Init(const ButterflyData& d, ButterflySceneController* view) {
    view_ = view;
    SetData(d);
    if (const ButterflyConfig* c = Config()) {
        minSpeed = static_cast<float>(c->speedMin);
        maxSpeed = static_cast<float>(c->speedMax);
        standbyTime = ButterflySceneController::RandomRange(static_cast<float>(c->idleIntervalMin), static_cast<float>(c->idleIntervalMax));
    }
    // Puts the speed range in order: 5 and 2 become 2 to 5, and 0 and 0 become 0.1 for both. Fly
    // divides the path length by a speed from this range.
    if (maxSpeed < minSpeed) std::swap(minSpeed, maxSpeed);
    if (minSpeed <= 0) minSpeed = 0.1f;
    if (maxSpeed <= 0) maxSpeed = minSpeed;
    engine::Vec3 p = gameObject()->LocalPosition();
    gameObject()->SetLocalPosition({p.x, p.y, z});
}

// The object's name shows kind, level and running id, so "2_1_17" is the seventeenth entity
// counted, of kind 2 and level 1.
void ButterflyEntity::SetData(const ButterflyData& d) {
    data = d;
    gameObject()->SetName(std::to_string(d.Type) + "_" + std::to_string(d.Level) + "_" + std::to_string(id));
}

const ButterflyConfig* ButterflyEntity::Config() {
    // Looked up once and kept; while the lookup finds nothing it is repeated on the next call.
    if (!config) config = ButterflySceneManager::Instance()->GetButterflyConfig(data.Type);
    return config;
}

void ButterflyEntity::Update() {
    if (state != ButterflyState::Idle) return;
    idleTime += engine::Time::DeltaTime();
    if (idleTime > standbyTime) {
        // Reset before the request, so if no flight comes of it, the butterfly waits a full
        // interval before asking again.
        idleTime = 0;
        if (ButterflySceneController* v = view_.Get()) v->DriveButterfly(this);
    }
}

void ButterflyEntity::LateUpdate() {
    // The picture faces the viewer whatever the model's turn (the view draws flat pictures).
    if (engine::GameObject* m = mesh.Get()) m->SetRotation(engine::Quat::Identity());
}

engine::Vec3 ButterflyEntity::ViewPosition() const {
    ButterflySceneController* v = view_.Get();
    return v ? v->ToView(gameObject()->Position()) : gameObject()->Position();
}

float ButterflyEntity::GetScale(int s) const {
    const ButterflyPointConfig* cfg = ButterflySceneManager::Instance()->GetSceneUnlockPointCfg(s);
    if (!cfg) return 1;
    // The scale is a percentage: 80 gives 0.8, and a level-3 butterfly on the same point gets
    // 0.75.
    return (data.Level == 3 ? cfg->pointScale - 5 : cfg->pointScale) / 100.0f;
}

// Seats the butterfly at once, without a flight. The view's table is not changed here, so the
// caller has to claim the slot.
void ButterflyEntity::MoveTo(int inSlot, engine::Vec3 rotation) {
    ButterflySceneController* v = view_.Get();
    if (!v) return;
    gameObject()->SetPosition(v->ToWorld(v->GetPos(inSlot, z)));
    gameObject()->SetLocalScale(engine::Vec3::One() * GetScale(inSlot));
    gameObject()->SetLocalEulerAngles(rotation);
    slot = inSlot;
}

int ButterflyEntity::HopCount(int level, float draw, int hops) {
    // With a draw from 0 to 10, level 1 makes the longer trip below 5, level 2 below 2.5 and level
    // 3 below about 1.67. A draw of 3 with 3 hops gives 3 hops at level 1 but a single one at
    // level 2.
    return draw < 5.0f / static_cast<float>(std::max(1, level)) ? hops : 1;
}

// Plans a flight of one or more hops that ends on inSlot. It may interrupt an earlier flight,
// whose callback is replaced and will not be called. The caller registers the new slot in the
// view's table.
void ButterflyEntity::FlyTo(int inSlot, std::function<void()> inCompleteMove) {
    ButterflySceneController* v = view_.Get();
    if (!v) return;
    const int p = slot;
    isMove = true;
    slot = inSlot;
    SetAnimatorBool("Run", true);
    SetAnimatorBool("Idle", false);
    completeMove = std::move(inCompleteMove);
    // The running tweens are stopped first, otherwise old and new flight would both move the
    // object.
    engine::Tweens::Kill(gameObject());
    if (sq) sq.Kill();
    allpos.clear();
    sq = engine::Tweens::NewSequence();
    // Start and target are excluded as stopovers, and each stop is added in turn, so the route
    // does not return to a slot it has used.
    std::vector<int> except = {p, inSlot};
    const float draw = ButterflySceneController::RandomRange(0, 10);
    const int n = HopCount(data.Level, draw, ButterflySceneController::RandomInt(1, 4));
    int previousEnd = p;
    for (int i = 1; i <= n; ++i) {
        const int end = i == n ? inSlot : v->RandomUnlockSlot(except);
        // The first hop starts where the butterfly is right now, perhaps in mid-air. Later hops
        // are planned before they are flown, so they start from the previous stop's position.
        const engine::Vec3 start = i == 1 ? ViewPosition() : v->GetPos(previousEnd, z);
        // Hovering is asked for at stopovers and left out on the last hop, after which the
        // butterfly settles.
        sq.Append(Fly(start, previousEnd, end, i != n));
        except.push_back(end);
        previousEnd = end;
    }
    engine::Handle<ButterflyEntity> self(this);
    sq.OnComplete([self] {
        if (ButterflyEntity* b = self.Get()) b->ChangeToIdle();
    });
    sq.SetTarget(gameObject());
    sq.Play();
    // Leaving Idle stops the clock in Update, so a flight is not cut short by the idle timer.
    state = ButterflyState::Fly;
}

// Adds up short chords along the curve, so the result is slightly below the true length on bends
// and exact on a straight line: two points 3 apart give 3. Fewer than two points have no length.
float CatmullRomLength(const std::vector<engine::Vec3>& points, int samples) {
    if (points.size() < 2) return 0;
    // Indexes beyond the ends repeat the first or last point, which supplies the outer neighbours
    // that the first and last segments need.
    auto at = [&points](int i) { return points[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(points.size()) - 1))]; };
    float length = 0;
    for (int seg = 0; seg + 1 < static_cast<int>(points.size()); ++seg) {
        const engine::Vec3 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
        engine::Vec3 prev = p1;
        for (int s = 1; s <= samples; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(samples), t2 = t * t, t3 = t2 * t;
            const engine::Vec3 q = (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
            const engine::Vec3 d = q - prev;
            length += std::sqrt(engine::Vec3::Dot(d, d));
            prev = q;
        }
    }
    return length;
}

// Builds one hop as a curve through three points: the start, a holding point that bends the path,
// and the end slot. Turn, flight and, at stopovers, hovering are strung together for the caller to
// append.
engine::Sequence ButterflyEntity::Fly(engine::Vec3 cur, int startSlot, int endSlot, bool isSeek) {
    ButterflySceneController* v = view_.Get();
    engine::Sequence hop = engine::Tweens::NewSequence();
    if (!v) return hop;
    std::vector<int> except = {startSlot, endSlot};
    std::vector<engine::Vec3> path = {cur, v->GetPos(endSlot, z)};
    // One waypoint before the last point: turning between 45 and 135 degrees, clear of the other points.
    engine::Vec3 candidate;
    int candidateId = 0;
    // Tries up to 101 holding points and keeps the last one if none fits, so the search is
    // bounded. Flying from (0,0) to (10,0), the point (5,5) turns the path by 90 degrees and is
    // accepted; (5,1) turns it by about 23 and is rejected.
    for (int tries = 0; tries < 101; ++tries) {
        candidateId = v->RandomHoldSlot(except);
        candidate = v->GetPos(candidateId, z);
        const engine::Vec3 a = candidate - path[path.size() - 2], b = path.back() - candidate;
        const float la = std::sqrt(engine::Vec3::Dot(a, a)), lb = std::sqrt(engine::Vec3::Dot(b, b));
        // A candidate on top of the start or end has no direction, and the division below would
        // fail.
        bool ok = la > 0 && lb > 0;
        if (ok) {
            // Rounding can push the cosine slightly past 1, where acos gives no number; the clamp
            // prevents that.
            const float angle = std::acos(std::clamp(engine::Vec3::Dot(a, b) / (la * lb), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
            ok = angle > 45 && angle < 135;
        }
        for (const engine::Vec3& q : path) {
            const engine::Vec3 d = candidate - q;
            // Compares squared lengths, so this rejects points less than one unit from the start
            // or end.
            if (engine::Vec3::Dot(d, d) < 1) ok = false;
        }
        if (ok) break;
    }
    path.insert(path.end() - 1, candidate);
    except.insert(except.end() - 1, candidateId);
    allpos.insert(allpos.end(), path.begin(), path.end());

    engine::GameObject* go = gameObject();
    hop.Append(engine::Tweens::Rotate(go, {0, -90, 0}, 0.1f));
    const float speed = ButterflySceneController::RandomRange(minSpeed, maxSpeed);
    // The length is measured in view space, before the points are converted to world space, so
    // speed means view units per second: 300 units at speed 100 take 3 seconds.
    const float duration = CatmullRomLength(path) / std::max(0.01f, speed);
    std::vector<engine::Vec3> worldPath;
    for (const engine::Vec3& q : path) worldPath.push_back(v->ToWorld(q));
    hop.Append(engine::Tweens::Path(go, worldPath, duration, engine::PathType::CatmullRom).SetEase(engine::Ease::InSine));
    // Joined to the path, so the butterfly has the target slot's size just as it lands.
    hop.Join(engine::Tweens::Scale(go, GetScale(endSlot), duration).SetEase(engine::Ease::InSine));
    if (isSeek) {
        const engine::Vec3 end = v->ToWorld(path.back());
        for (int i = 0; i < HoverTimes; ++i) {
            const float s = ButterflySceneController::RandomRange(0, 2) > 1 ? -1.0f : 1.0f;
            const float r = ButterflySceneController::RandomRange(1.8f, 3);
            const float a = ButterflySceneController::RandomRange(0, HoverMoveRadius), b = ButterflySceneController::RandomRange(0, HoverMoveRadius);
            hop.Append(engine::Tweens::Rotate(go, {0, s * 90, r * 10}, 0.1f));
            hop.Join(engine::Tweens::Move(go, v->ToWorld(path.back() + engine::Vec3(a, b, 0)), HoverMoveTime));
            // Each drift returns to the exact end point, because the next hop was planned to start
            // there.
            hop.Append(engine::Tweens::Move(go, end, HoverMoveTime));
        }
    }
    return hop;
}

// Ends a flight: pose, resting angle, callback, idle clock. The flag makes a second call do
// nothing, which OnShow and OnHide rely on, as completing the sequence may already have led here.
void ButterflyEntity::ChangeToIdle() {
    if (!isMove) return;
    isMove = false;
    SetAnimatorBool("Run", false);
    SetAnimatorBool("Idle", true);
    const auto ranges = GetSceneUnlockPointRotate(slot);
    engine::Vec3 r;
    r.x = ButterflySceneController::RandomRange(ranges[0].first, ranges[0].second);
    r.y = ButterflySceneController::RandomRange(ranges[1].first, ranges[1].second);
    r.z = ButterflySceneController::RandomRange(ranges[2].first, ranges[2].second);
    Rotate(r);
    if (completeMove) {
        // The callback is moved out before the call, so one that sets a new completeMove does not
        // have it wiped afterwards.
        std::function<void()> done = std::move(completeMove);
        completeMove = {};
        done();
    }
    state = ButterflyState::Idle;
    idleTime = 0;
}

void ButterflyEntity::Rotate(engine::Vec3 r) { engine::Tweens::LocalRotate(gameObject(), r, 0.1f); }

// Reads up to two whole numbers separated by a comma: "-60,-20" gives that pair, "30" gives 30 and
// defaultY, and an empty text gives both defaults. A part with other characters after the number,
// such as "12a", is skipped.
std::pair<float, float> ButterflyEntity::ParseVector(const std::string& str, int defaultX, int defaultY) {
    std::vector<int> values;
    size_t start = 0;
    while (start <= str.size() && !str.empty()) {
        const size_t cut = str.find(',', start);
        const std::string part = str.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        try {
            size_t used = 0;
            const int v = std::stoi(part, &used);
            if (used == part.size()) values.push_back(v);
        } catch (...) {
        }
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return {static_cast<float>(values.size() > 0 ? values[0] : defaultX), static_cast<float>(values.size() > 1 ? values[1] : defaultY)};
}

// Returns the ranges for x, y and z in that order; ChangeToIdle indexes all three. A point without
// configuration gets the same values that serve as defaults for unreadable texts.
std::vector<std::pair<float, float>> ButterflyEntity::GetSceneUnlockPointRotate(int point) {
    const ButterflyPointConfig* cfg = ButterflySceneManager::Instance()->GetSceneUnlockPointCfg(point);
    if (!cfg) return {{-60, -20}, {-45, 45}, {0, 0}};
    return {ParseVector(cfg->butterflyRotateRangeX, -60, -20), ParseVector(cfg->butterflyRotateRangeY, -45, 45),
            ParseVector(cfg->butterflyRotateRangeZ, 0, 0)};
}

void ButterflyEntity::SetEffectEnable(bool enable) {
    // Inactive children are included, otherwise effects once switched off could not be found to
    // switch on again.
    for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->gameObject()->SetActive(enable);
}

// The running flight is finished at once, so the butterfly appears settled on its slot when the
// view returns.
void ButterflyEntity::OnShow() {
    engine::Tweens::Kill(gameObject(), true);
    if (sq) sq.Complete();
    ChangeToIdle();
    SetEffectEnable(true);
}

// Finishing the flight before hiding lets its callback run now and leaves no tween working on the
// hidden scene.
void ButterflyEntity::OnHide() {
    engine::Tweens::Kill(gameObject(), true);
    if (sq) sq.Complete();
    ChangeToIdle();
    SetEffectEnable(false);
}

// Each tap is offered to every listening butterfly, and this decides whether it is the one meant.
// Taps are ignored off the scene page and while the hatch or merge panel is open.
bool ButterflyEntity::OnClick(engine::GameObject* hit) {
    ButterflySceneController* v = view_.Get();
    if (!v || !OnScenePage() || v->PanelShown()) return false;
    const int64_t now = ButterflySceneController::NowMs();
    // Tick fires on each frame the pointer is down, so without this interval a held finger would
    // send the butterfly off again and again.
    if (now - t <= kTouchDebounceMs) return false;
    // The hit must be this butterfly's mesh, two levels below it. The time is stored after this
    // test, so taps on other butterflies do not start its waiting interval.
    if (!hit || !hit->Parent() || hit->Parent()->Parent() != gameObject()) return false;
    t = now;
    v->DriveButterfly(this);
    AudioManager::Instance()->PlaySound(AudioName::butterfly_click);
    return true;
}

void ButterflyEntity::SetAnimatorBool(const char* name, bool value) {
    if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>()) animator->SetBool(name, value);
}

// --- The touch broadcaster ------------------------------------------------------------------------------

void Clicker3dBroadcaster::Clear() { ClickListeners().clear(); }
bool Clicker3dBroadcaster::Empty() { return ClickListeners().empty(); }

void Clicker3dBroadcaster::Add(const void* owner, Listener listener) { ClickListeners().push_back({owner, std::move(listener)}); }

// Removes all entries of the owner, however often it was added, and does nothing for an unknown
// one.
void Clicker3dBroadcaster::Remove(const void* owner) {
    auto& l = ClickListeners();
    l.erase(std::remove_if(l.begin(), l.end(), [owner](const ClickListener& c) { return c.owner == owner; }), l.end());
}

// Returns the object hit, or null if the ray met nothing or a listener destroyed the object
// meanwhile. Listeners get the hit without a filter and sort out for themselves whether it
// concerns them.
engine::GameObject* Clicker3dBroadcaster::CastAt(const engine::Camera* camera, engine::Vec2 screen) {
    if (!camera) return nullptr;
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(engine::Physics::ScreenPointToRay(*camera, screen), 1e6f);
    if (!hit) return nullptr;
    engine::Handle<engine::GameObject> target(hit->gameObject);
    // A copy: a listener's flight may destroy butterflies (and remove listeners).
    const std::vector<ClickListener> listeners = ClickListeners();
    for (const ClickListener& l : listeners) {
        // Once the object hit has been destroyed, the remaining listeners have nothing left to
        // compare with.
        if (!target.Get()) break;
        l.fn(target.Get());
    }
    return target.Get();
}

engine::GameObject* Clicker3dBroadcaster::Tick(const engine::Camera* camera) {
    engine::EventSystem& events = engine::EventSystem::Current();
    if (!events.IsPointerDown()) return nullptr;
    return CastAt(camera, events.Pointer().position);
}

}  // namespace lexora
