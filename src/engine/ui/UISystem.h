// The UI layer's per-engine hub: canvases, the layout pass, the pointer input and the draw order.
//
// Frame phases (see Engine.h): EarlyUpdate places root canvases and delivers queued pointer input;
// PostLateUpdate places root canvases again and rebuilds dirty layouts. Drawing is done by a renderer
// (engine/render/UIRenderer.h) from DrawList().
//
// Draw order: root canvases by sortingOrder, then activation order; inside a canvas, depth first in
// sibling order (a later sibling draws over an earlier one). Hit tests walk the same order from the top.
#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Canvas;
class Graphic;
class Camera;
class EventSystem;
class RectTransform;
class LayoutGroup;
class ContentSizeFitter;
class GameObject;
class Component;

// One graphic in draw order, with what the hierarchy above it applies.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    Mat4 world;               // local to world
    Rect rect;                // the graphic's rectangle in its local space
    float alpha = 1;          // product of the canvas groups above
    bool clipped = false;     // inside a mask
    Rect clip;                // screen rectangle (pixels, origin bottom-left) when clipped
    bool blocksRaycasts = true;
    bool visible = true;      // false for a mask graphic that is not shown
    const Camera* camera = nullptr;
    Canvas* canvas = nullptr;  // the canvas that draws it
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vec2 screenPosition;
    Vec3 worldPosition;
    int depth = 0;            // draw index: higher is on top
    const Camera* camera = nullptr;
    bool IsValid() const { return gameObject != nullptr; }
};

class UISystem {
public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The running engine's UI system (made on first use) / nullptr when none was made.
    static UISystem& Get();
    static UISystem* Find();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    std::vector<Canvas*> RootCanvases() const;

    // Every visible graphic in draw order (also numbers Graphic::depth()).
    const std::vector<UIDrawItem>& DrawList();
    // Graphics under the screen point that take hits, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);

    // Places root canvases and runs pending layout rebuilds now.
    void UpdateCanvases();

    // Layout bookkeeping (see Layout.h).
    void QueueLayoutRebuild(RectTransform* layoutRoot);
    void RegisterLayoutController(Component* controller);
    void UnregisterLayoutController(Component* controller);
    void RebuildLayouts();

    EventSystem& Events() { return *events_; }

private:
    void Collect();
    void Visit(GameObject* go, const Mat4& parentWorld, const Rect& parentRect, float alpha, bool blocks, bool clipped,
               Rect clip, const Camera* camera, Canvas* canvas);
    void EarlyUpdate();
    void LateLayout();

    std::vector<Handle<Canvas>> canvases_;
    int nextCanvasOrder_ = 0;
    std::vector<UIDrawItem> items_;
    std::vector<Handle<RectTransform>> pendingLayout_;
    std::vector<Handle<Component>> controllers_;
    std::unique_ptr<EventSystem> events_;
    int earlyId_ = 0, lateId_ = 0;
    bool rebuilding_ = false;
};

}  // namespace engine
