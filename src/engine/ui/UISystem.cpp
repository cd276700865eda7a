/*
 * Turns the object trees under the registered canvases into one flat draw list and answers pointer
 * hit tests from that same list, so what is drawn on top is also hit first. Two engine hooks drive
 * it each frame: the early one places the canvases and then processes input, the late one places
 * them again and runs the queued layout rebuilds. Canvases, layout controllers and queued roots
 * are kept as handles and looked up at the moment of use, since their objects can die in between.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The hooks capture this, so their ids are kept for the destructor; a hook left behind would call
// into a destroyed object.
UISystem::UISystem() : events_(std::make_unique<EventSystem>()) {
    Engine& e = Engine::Current();
    earlyId_ = e.AddSystem(FramePhase::EarlyUpdate, [this] { EarlyUpdate(); });
    lateId_ = e.AddSystem(FramePhase::PostLateUpdate, [this] { LateLayout(); });
}

// Asks HasCurrent first, because this can run when no engine is current any more and there is
// nothing to unhook from.
UISystem::~UISystem() {
    if (Engine::HasCurrent()) {
        Engine& e = Engine::Current();
        e.RemoveSystem(earlyId_);
        e.RemoveSystem(lateId_);
    }
}

UISystem& UISystem::Get() { return Engine::Current().GetService<UISystem>(); }

UISystem* UISystem::Find() { return Engine::HasCurrent() ? Engine::Current().FindService<UISystem>() : nullptr; }

// Registering twice keeps the first order number. A canvas that is unregistered and registered
// again gets a new, higher number, so it then draws after the others with the same sortingOrder.
void UISystem::RegisterCanvas(Canvas* canvas) {
    for (auto& h : canvases_) {
        if (h.Get() == canvas) return;
    }
    canvas->order_ = nextCanvasOrder_++;
    canvases_.emplace_back(canvas);
}

// Empty handles are swept out in the same pass.
void UISystem::UnregisterCanvas(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](auto& h) { return !h || h.Get() == canvas; }),
                    canvases_.end());
}

// Nested canvases with overrideSorting are returned too: Visit stops at them, so each is walked
// from its own entry here. Example: canvases with (sortingOrder, order_) of (0, 5), (1, 0) and (0,
// 2) come out as (0, 2), (0, 5), (1, 0).
std::vector<Canvas*> UISystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& h : canvases_) {
        Canvas* c = h.Get();
        if (c && c->IsActiveAndEnabled() && (c->IsRootCanvas() || c->overrideSorting)) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

// Placement runs before input, so input handling sees this frame's canvas positions rather than
// those of the last frame.
void UISystem::EarlyUpdate() {
    for (auto& h : canvases_) {
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled()) c->UpdatePlacement();
    }
    events_->ProcessInput();
}

void UISystem::LateLayout() { UpdateCanvases(); }

void UISystem::UpdateCanvases() {
    // The loop runs over a copy, so a canvas that is registered or unregistered during placement
    // cannot invalidate it.
    std::vector<Handle<Canvas>> canvases = canvases_;
    for (auto& h : canvases) {
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled()) c->UpdatePlacement();
    }
    RebuildLayouts();
}

// --- Traversal ------------------------------------------------------------------------------------------

namespace {

Rect ScreenBounds(const Mat4& world, const Rect& r, const Camera* camera) {
    return RectTransformUtility::TransformedBounds(world, r, camera);
}

// Disjoint inputs give a size of zero, not a negative one: x ranges 0..10 and 20..30 give x0 = 20
// and x1 = 10, so the width is clamped from -10 to 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// All four edges count as inside, so a point on the shared edge of two touching rectangles is in
// both.
bool Inside(const Rect& r, Vec2 p) { return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax(); }

}  // namespace

// Depth-first walk that stores an object's graphic before going into its children, so parents get
// lower draw indices than their descendants. alpha, blocks, clipped and clip are passed by value:
// what an object changes reaches its own subtree but not its siblings. An inactive object cuts off
// its whole subtree.
void UISystem::Visit(GameObject* go, const Mat4& parentWorld, const Rect& parentRect, float alpha, bool blocks,
                     bool clipped, Rect clip, const Camera* camera, Canvas* canvas) {
    if (!go->IsAlive() || !go->ActiveSelf()) return;
    Canvas* ownCanvas = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    RectTransform* rt = nullptr;
    // All components are read before an item is built, so their order on the object does not
    // matter to the result. The casts rely on the flags matching the real type. With several
    // components of one kind, the first graphic wins, while for canvases, masks and rect
    // transforms the last one does.
    go->ForEachComponent([&](Component* c) {
        uint32_t f = c->EngineTypeFlags();
        if (!f) return;
        if (f & uiflags::kCanvasGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->Enabled()) return;
            // Such a group starts afresh: under an inherited alpha of 0.5, a group with alpha 0.8
            // gives 0.8 here instead of 0.4.
            if (g->ignoreParentGroups) {
                alpha = g->alpha;
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
            }
        } else if (f & uiflags::kGraphic) {
            if (!graphic) graphic = static_cast<Graphic*>(c);
        } else if (f & uiflags::kCanvas) {
            ownCanvas = static_cast<Canvas*>(c);
        } else if (f & uiflags::kMask) {
            mask = static_cast<Mask*>(c);
        } else if (f & uiflags::kRectMask) {
            rectMask = static_cast<RectMask2D*>(c);
        } else if (f & uiflags::kRectTransform) {
            rt = static_cast<RectTransform*>(c);
        }
    });
    // A nested canvas with its own sorting draws on its own.
    if (ownCanvas && ownCanvas != canvas && ownCanvas->Enabled() && ownCanvas->overrideSorting) return;
    Mat4 world = parentWorld * Mat4::TRS(go->LocalPosition(), go->LocalRotation(), go->LocalScale());
    Rect rect = rt ? rt->RectIn(parentRect) : Rect();
    // A Mask needs an enabled graphic on the same object to clip; a RectMask2D does not.
    bool maskActive = (mask && mask->Enabled() && graphic && graphic->Enabled()) || (rectMask && rectMask->Enabled());
    if (graphic && graphic->Enabled() && graphic->HasAwoken()) {
        UIDrawItem item;
        item.graphic = graphic;
        item.world = world;
        item.rect = rect;
        item.alpha = alpha;
        item.clipped = clipped;
        item.clip = clip;
        item.blocksRaycasts = blocks;
        // The graphic of a hidden mask still enters the list, so it keeps a draw index and can
        // still take hits.
        item.visible = !(mask && mask->Enabled() && !mask->showMaskGraphic);
        item.camera = camera;
        item.canvas = canvas;
        // The list index serves as the depth; RaycastAll reports the same number in its hits.
        graphic->depth_ = static_cast<int>(items_.size());
        items_.push_back(item);
    }
    // Done after the object's own item is stored, so a mask clips its descendants but not its own
    // graphic. Nested masks narrow the clip by intersection.
    if (maskActive && rt) {
        Rect bounds = ScreenBounds(world, rect, camera);
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
    }
    size_t n = go->ChildCount();
    for (size_t i = 0; i < n; ++i) Visit(go->GetChild(i), world, rect, alpha, blocks, clipped, clip, camera, canvas);
}

void UISystem::Collect() {
    items_.clear();
    for (Canvas* c : RootCanvases()) {
        GameObject* go = c->gameObject();
        Mat4 parentWorld = go->Parent() ? go->Parent()->LocalToWorldMatrix() : Mat4();
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
        if (!c->IsRootCanvas()) {
            // A nested canvas drawn on its own still takes the groups and masks above it.
            std::vector<GameObject*> chain;
            // The chain runs from the nearest parent outwards. A group with ignoreParentGroups is
            // still counted itself, then shuts out those beyond it: alphas 0.5, 0.8 (ignoring) and
            // 0.1, from the inside out, give 0.4.
            for (GameObject* o = go->Parent(); o; o = o->Parent()) chain.push_back(o);
            bool groupsDone = false;
            for (GameObject* o : chain) {
                for (auto* g : o->GetComponents<CanvasGroup>()) {
                    if (groupsDone || !g->Enabled()) continue;
                    alpha *= g->alpha;
                    blocks = blocks && g->blocksRaycasts;
                    if (g->ignoreParentGroups) groupsDone = true;
                }
                auto* rt = o->GetComponent<RectTransform>();
                auto* m = o->GetComponent<Mask>();
                auto* m2 = o->GetComponent<RectMask2D>();
                // Masks are not stopped by groupsDone: those on every ancestor up to the top are
                // intersected.
                if (rt && ((m && m->Enabled()) || (m2 && m2->Enabled()))) {
                    Rect bounds = ScreenBounds(o->LocalToWorldMatrix(), rt->GetRect(), c->EventCamera());
                    clip = clipped ? Intersect(clip, bounds) : bounds;
                    clipped = true;
                }
            }
        }
        RectTransform* parentRt = RectTransform::Of(go->Parent());
        Visit(go, parentWorld, parentRt ? parentRt->GetRect() : Rect(), alpha, blocks, clipped, clip, c->EventCamera(), c);
    }
}

// The reference is to items_ itself, which the next DrawList or RaycastAll refills; copy what has
// to outlive that.
const std::vector<UIDrawItem>& UISystem::DrawList() {
    Collect();
    return items_;
}

// The cheap rejections come first (flags, clip, screen bounds), then the exact plane test, and the
// graphic's own Raycast has the last word.
std::vector<RaycastResult> UISystem::RaycastAll(Vec2 p) {
    Collect();
    std::vector<RaycastResult> hits;
    // The test happens before the decrement, so the unsigned index runs from size - 1 down to 0
    // and an empty list is not entered.
    for (size_t i = items_.size(); i-- > 0;) {
        const UIDrawItem& item = items_[i];
        Graphic* g = item.graphic;
        if (!item.blocksRaycasts || !g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
        if (item.clipped && !Inside(item.clip, p)) continue;
        const Rect& r = item.rect;
        if (!Inside(ScreenBounds(item.world, r, item.camera), p)) continue;
        // Exact test in the graphic's plane.
        Vec3 origin, dir;
        // Without a camera, world x and y are screen pixels, so the ray goes straight along z
        // through the pointer.
        if (!item.camera) {
            origin = {p.x, p.y, -1000};
            dir = {0, 0, 1};
        } else {
            Vec3 nearP = item.camera->ScreenToWorldPoint({p.x, p.y, item.camera->nearClipPlane});
            Vec3 farP = item.camera->ScreenToWorldPoint({p.x, p.y, item.camera->farClipPlane});
            origin = nearP;
            dir = farP - nearP;
        }
        Vec3 planePoint = item.world.MultiplyPoint({0, 0, 0});
        Vec3 normal = item.world.MultiplyVector({0, 0, 1});
        float denom = Vec3::Dot(normal, dir);
        // The ray runs parallel to the plane, and the division below would be by zero.
        if (denom == 0) continue;
        // The normal need not have unit length, as its length cancels out. Example without a
        // camera: a graphic facing along z at z = 0 gives t = (0 + 1000) / 1 = 1000, so the world
        // point is (p.x, p.y, 0).
        float t = Vec3::Dot(normal, planePoint - origin) / denom;
        Vec3 world = origin + dir * t;
        // Testing in local space is what makes rotated graphics exact; their screen bounds also
        // cover corners outside the graphic.
        Vec3 local = item.world.Inverse().MultiplyPoint(world);
        if (!Inside(r, {local.x, local.y})) continue;
        if (!g->Raycast(p, item.camera)) continue;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.graphic = g;
        hit.screenPosition = p;
        hit.worldPosition = world;
        hit.depth = static_cast<int>(i);
        hit.camera = item.camera;
        hits.push_back(hit);
    }
    return hits;
}

// --- Layout ---------------------------------------------------------------------------------------------

void UISystem::QueueLayoutRebuild(RectTransform* root) {
    // A rebuild covers its whole subtree: size changes it makes itself need no second pass.
    if (rebuilding_) return;
    for (auto& h : pendingLayout_) {
        if (h.Get() == root) return;
    }
    pendingLayout_.emplace_back(root);
}

void UISystem::RegisterLayoutController(Component* controller) {
    for (auto& h : controllers_) {
        if (h.Get() == controller) return;
    }
    controllers_.emplace_back(controller);
}

void UISystem::UnregisterLayoutController(Component* controller) {
    controllers_.erase(std::remove_if(controllers_.begin(), controllers_.end(),
                                      [&](auto& h) { return !h || h.Get() == controller; }),
                       controllers_.end());
}

// The guard turns a call made from inside a rebuild into a no-op, so passes do not nest.
void UISystem::RebuildLayouts() {
    if (rebuilding_) return;
    // Layout groups notice children shown, hidden, added or reordered since their last pass.
    std::vector<Handle<Component>> controllers = controllers_;
    for (auto& h : controllers) {
        if (auto* g = dynamic_cast<LayoutGroup*>(h.Get()); g && g->IsActiveAndEnabled() && g->ChildrenChanged()) {
            g->SetDirty();
        }
    }
    // Checked after the loop above, so a root queued during that loop is still rebuilt in this
    // pass.
    if (pendingLayout_.empty()) return;
    auto pending = std::move(pendingLayout_);
    // A moved-from vector is valid but has unspecified contents; clearing makes it surely empty
    // for new requests.
    pendingLayout_.clear();
    // Outer roots first, so an inner root's pass sees its final size.
    std::vector<std::pair<size_t, Handle<RectTransform>>> roots;
    for (auto& h : pending) {
        RectTransform* rt = h.Get();
        // Dead and inactive roots leave the queue here without a rebuild.
        if (!rt || !rt->gameObject()->ActiveInHierarchy()) continue;
        size_t depth = 0;
        // Counts the object itself too: a top-level object has depth 1, its child 2.
        for (GameObject* o = rt->gameObject(); o; o = o->Parent()) ++depth;
        roots.push_back({depth, h});
    }
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    rebuilding_ = true;
    for (auto& [depth, h] : roots) {
        RectTransform* rt = h.Get();
        // Looked up again, because an earlier rebuild in this loop may have destroyed this root.
        if (!rt) continue;
        // Catching per root lets the remaining roots run and makes sure rebuilding_ is reset
        // below; if it stayed true, later queue requests and rebuilds would be ignored.
        try {
            LayoutRebuilder::Rebuild(rt);
        } catch (...) {
            Debug::LogException(std::current_exception(), "layout rebuild");
        }
    }
    rebuilding_ = false;
}

}  // namespace engine
