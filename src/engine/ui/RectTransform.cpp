/*
 * Turns a UI node's anchors, pivot, size delta and anchored position into a rectangle and a local
 * position, and maps screen points onto such rectangles. Placement setters go through Modify:
 * Reconcile first takes in a new parent or an outside write of the local position, then the fields
 * change, Apply writes the local position, and DimensionsChanged informs listeners and children if
 * the rectangle differs. The current rectangle is never stored; GetRect works it out from the
 * ancestors on demand. The synced fields remember which parent, parent rectangle and local
 * position the anchored position was last matched to.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return RectTransform::Of(gameObject()); }

namespace {
// Gives 0 for a root, which differs from the initial syncedParentId_ of -1, so a root's first
// Reconcile also takes the new-parent branch.
int64_t ParentId(const GameObject* go) {
    GameObject* p = go ? go->Parent() : nullptr;
    return p ? p->GetInstanceID() : 0;
}
}  // namespace

// With a parent 800 wide, anchors 0 to 1, sizeDelta -20 and pivot 0.5, the width is 800 - 20 = 780
// and x is -390. With equal anchors the parent's size drops out and sizeDelta alone is the size.
Rect RectTransform::ComputeRect(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    float w = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* go = gameObject();
    return go ? Of(go->Parent()) : nullptr;
}

Rect RectTransform::CurrentParentRect() const {
    RectTransform* p = ParentRect();
    return p ? p->GetRect() : Rect();
}

// Climbs the chain of parents on each call, because CurrentParentRect calls GetRect on the parent
// in turn. The climb ends at the first object without a RectTransform.
Rect RectTransform::GetRect() const { return ComputeRect(CurrentParentRect(), anchorMin_, anchorMax_, pivot_, sizeDelta_); }

// The point in the parent's rectangle that an anchored position of zero puts the pivot on. For a
// parent with x -400 and width 800, anchors 0.25 to 0.75 and pivot 0, the fraction is 0.25 and the
// point is -200.
Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * fx, pr.y + pr.height * fy};
}

// Const because the getters need it as well: it updates only the mutable bookkeeping and leaves
// the scene object alone.
void RectTransform::Reconcile() const {
    GameObject* go = gameObject();
    if (!go) return;
    Vec3 lp = go->LocalPosition();
    int64_t pid = ParentId(go);
    // Under a new parent the stored offset refers to the wrong rectangle, so it is rebuilt from
    // the local position the object has now.
    if (pid != syncedParentId_) {
        Rect pr = CurrentParentRect();
        Vec2 ref = AnchorReference(pr);
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
        syncedParentRect_ = pr;
        syncedParentId_ = pid;
        lastLocal_ = {lp.x, lp.y};
    } else if (lp.x != lastLocal_.x || lp.y != lastLocal_.y) {
        // The written position belongs to the parent rectangle of the last sync, so it is measured
        // against that one. Take a node anchored to the right edge of a centred parent that grew
        // from 800 to 1000: local x 350 gives 350 - 400 = -50, while the new rectangle would
        // wrongly give -150.
        Vec2 ref = AnchorReference(syncedParentRect_);
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
        lastLocal_ = {lp.x, lp.y};
    }
}

// The reverse of Reconcile: the anchored position decides and the local x and y follow, while z is
// kept. Run Reconcile first, or a direct write made since the last sync is lost.
void RectTransform::Apply() {
    GameObject* go = gameObject();
    if (!go) return;
    Rect pr = CurrentParentRect();
    Vec2 ref = AnchorReference(pr);
    Vec3 lp = go->LocalPosition();
    lp.x = ref.x + anchoredPosition_.x;
    lp.y = ref.y + anchoredPosition_.y;
    go->SetLocalPosition(lp);
    // Remembering the written value keeps the next Reconcile from taking it for an outside write.
    lastLocal_ = {lp.x, lp.y};
    syncedParentRect_ = pr;
    syncedParentId_ = ParentId(go);
}

void RectTransform::SyncLocalPosition() {
    Reconcile();
    Apply();
}

template <class F>
void RectTransform::Modify(F&& change) {
    // Has to come before the change, since Reconcile reads the old anchors and pivot to interpret
    // the local position.
    Reconcile();
    Rect before = GetRect();
    change();
    Apply();
    // The rectangle is relative to the pivot, so a pure move leaves it equal and costs no walk
    // through the children. A pivot change does alter it.
    if (!(GetRect() == before)) DimensionsChanged();
}

void RectTransform::DimensionsChanged() {
    GameObject* go = gameObject();
    if (!go || !go->IsAlive()) return;
    // Listeners are gathered as handles before any is called, so a callback may add or remove
    // components without upsetting the iteration, and one destroyed meanwhile is skipped.
    std::vector<Handle<UIBehaviour>> listeners;
    go->ForEachComponent([&](Component* c) {
        if (c->EngineTypeFlags() & uiflags::kUIBehaviour) listeners.emplace_back(static_cast<UIBehaviour*>(c));
    });
    for (auto& h : listeners) {
        if (UIBehaviour* ui = h.Get()) ui->OnRectTransformDimensionsChange();
    }
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->IsAlive()) continue;
        auto* rt = Of(child);
        if (!rt) continue;
        rt->Reconcile();  // against our rectangle as it was
        // The child's old rectangle comes from the parent rectangle it was last synced to, because
        // ours has already changed.
        Rect childBefore = ComputeRect(rt->syncedParentRect_, rt->anchorMin_, rt->anchorMax_, rt->pivot_, rt->sizeDelta_);
        rt->Apply();
        // The walk goes deeper only where a size really changed: a child with equal anchors is
        // moved by Apply but keeps its rectangle, so its own children need nothing.
        if (!(rt->GetRect() == childBefore)) rt->DimensionsChanged();
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    Reconcile();
    return anchoredPosition_;
}

Vec3 RectTransform::AnchoredPosition3D() const {
    Vec2 a = AnchoredPosition();
    GameObject* go = gameObject();
    return {a.x, a.y, go ? go->LocalPosition().z : 0};
}

void RectTransform::SetAnchorMin(Vec2 v) { Modify([&] { anchorMin_ = v; }); }
void RectTransform::SetAnchorMax(Vec2 v) { Modify([&] { anchorMax_ = v; }); }
void RectTransform::SetPivot(Vec2 v) { Modify([&] { pivot_ = v; }); }
void RectTransform::SetSizeDelta(Vec2 v) { Modify([&] { sizeDelta_ = v; }); }
void RectTransform::SetAnchoredPosition(Vec2 v) { Modify([&] { anchoredPosition_ = v; }); }

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    SetAnchoredPosition({v.x, v.y});
    if (GameObject* go = gameObject()) {
        Vec3 lp = go->LocalPosition();
        // Reconcile compares only x and y, so this write of z is not taken for an outside move.
        lp.z = v.z;
        go->SetLocalPosition(lp);
    }
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    Modify([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        pivot_ = pivot;
        anchoredPosition_ = anchoredPosition;
        sizeDelta_ = sizeDelta;
    });
}

Vec2 RectTransform::OffsetMin() const {
    Vec2 a = AnchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
    Vec2 a = AnchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Read before the change so that the opposite corner stays put. With pivot 0.5, position 0 and
    // size 100 the offsets are -50 and 50; setting the minimum to -70 gives size 120 and position
    // -70 + 60 = -10, and the maximum is still 50.
    Vec2 max = OffsetMax();
    Modify([&] {
        sizeDelta_ = {max.x - v.x, max.y - v.y};
        anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
    });
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 min = OffsetMin();
    Modify([&] {
        sizeDelta_ = {v.x - min.x, v.y - min.y};
        anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = CurrentParentRect();
    Modify([&] {
        if (axis == Axis::Horizontal) {
            // In a parent 800 wide with anchors 0 to 1, a size of 300 needs a sizeDelta of 300 -
            // 800 = -500.
            sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
        } else {
            sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
        }
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    // Only the edge's own axis changes. For Right with inset 10, size 100 and pivot 0.5, the
    // position is -10 - 50 = -60, which puts the right side at -10 from the parent's edge.
    Modify([&] {
        float* amin = axis == 0 ? &anchorMin_.x : &anchorMin_.y;
        float* amax = axis == 0 ? &anchorMax_.x : &anchorMax_.y;
        float* sd = axis == 0 ? &sizeDelta_.x : &sizeDelta_.y;
        float* ap = axis == 0 ? &anchoredPosition_.x : &anchoredPosition_.y;
        float pv = axis == 0 ? pivot_.x : pivot_.y;
        *amin = anchor;
        *amax = anchor;
        *sd = size;
        *ap = end ? -inset - size * (1 - pv) : inset + size * pv;
    });
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vec3(r.xMin(), r.yMin()), Vec3(r.xMin(), r.yMax()), Vec3(r.xMax(), r.yMax()), Vec3(r.xMax(), r.yMin())};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Mat4 m = gameObject()->LocalToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint(p);
    return c;
}

void RectTransform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (GameObject* go = gameObject()) go->SetParent(parent, worldPositionStays);
}

void RectTransform::OnTransformParentChanged() {
    Reconcile();
    Apply();
    // Called without comparing, as the old rectangle under the previous parent is no longer at
    // hand.
    DimensionsChanged();
}

// --- Conversions ----------------------------------------------------------------------------------------

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    if (!camera) return {world.x, world.y};
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec3* worldPoint) {
    if (!rect || !rect->gameObject()) return false;
    GameObject* go = rect->gameObject();
    // Ray from the screen point: straight into the screen for overlay canvases, else from the camera.
    Vec3 origin, dir;
    if (!camera) {
        // The intersection below accepts a negative t as well, so the starting depth of -1000 does
        // not limit which planes are found.
        origin = {screenPoint.x, screenPoint.y, -1000};
        dir = {0, 0, 1};
    } else {
        GameObject* cam = camera->gameObject();
        Vec3 nearP = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane});
        Vec3 farP = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->farClipPlane});
        // Orthographic rays are parallel and so start at the point itself; perspective rays all
        // pass through the camera's position.
        origin = camera->orthographic ? nearP : cam->Position();
        dir = farP - nearP;
    }
    Vec3 planePoint = go->Position();
    Vec3 normal = go->Rotation() * Vec3(0, 0, 1);
    float denom = Vec3::Dot(normal, dir);
    // Rejects a ray that runs along the plane, before the division. The limit scales with the
    // length of dir, which is not normalised, so the test depends on the angle alone.
    if (std::fabs(denom) < 1e-6f * dir.Length()) return false;
    float t = Vec3::Dot(normal, planePoint - origin) / denom;
    *worldPoint = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec2* localPoint) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, &world)) {
        if (localPoint) *localPoint = {0, 0};
        return false;
    }
    Vec3 local = rect->gameObject()->InverseTransformPoint(world);
    if (localPoint) *localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, &local)) return false;
    Rect r = rect->GetRect();
    // All four edges count as inside, so a point on the shared border of two rectangles hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect RectTransformUtility::TransformedBounds(const Mat4& m, const Rect& r, const Camera* camera) {
    Vec3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = WorldToScreenPoint(camera, m.MultiplyPoint(corners[i]));
        // The first corner seeds the bounds; starting from the zeros would always pull the origin
        // into them. A rotated rectangle yields the larger box around it.
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::WorldRect() const {
    return RectTransformUtility::TransformedBounds(gameObject()->LocalToWorldMatrix(), GetRect());
}

GameObject* CreateUINode(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace engine
