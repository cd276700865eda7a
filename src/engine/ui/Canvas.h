// Canvases: roots of UI drawing and input, their screen scaling, and canvas groups.
//
// A root canvas (one with no active canvas above it) is sized to the screen: in overlay mode its world
// space is screen pixels (origin bottom-left) and its rectangle is the screen divided by the scale factor
// of its CanvasScaler (1 without one); in camera mode it stands planeDistance in front of its camera,
// scaled so that it fills the camera's view. Root canvases draw in order of sortingOrder (then of
// activation); a nested canvas with overrideSorting draws on its own at its sortingOrder. Every active
// canvas takes pointer input.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/assets/BoundFields.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kCanvas | uiflags::kUIBehaviour; }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;
    int sortingOrder = 0;
    float referencePixelsPerUnit = 100;

    bool IsRootCanvas() const;
    // The outermost active canvas above (or this one).
    Canvas* rootCanvas() const;
    // Scale of canvas units to screen pixels (root canvas).
    float scaleFactor() const;
    // The camera through which this canvas's root is seen (nullptr for overlay canvases).
    const Camera* EventCamera() const;
    // Sizes a root canvas to the screen now (done every frame by the UI layer).
    void UpdatePlacement();
    // Runs pending layout rebuilds at once.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    int order_ = 0;  // activation order, for stable sorting
    float placedW_ = -1, placedH_ = -1, placedScale_ = -1;

    LEXORA_FIELDS(Canvas, renderMode, worldCamera, planeDistance, overrideSorting, sortingOrder,
                  referencePixelsPerUnit);
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Scale factor of a root canvas: constant, or from the screen against a reference resolution.
class CanvasScaler : public UIBehaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720, 1280};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0: match the width, 1: match the height, between: a blend (in log space).
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

    LEXORA_FIELDS(CanvasScaler, uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor,
                  referencePixelsPerUnit);
};

// Alpha, interactivity and hit-blocking for a subtree.
class CanvasGroup : public Component {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kCanvasGroup; }
    float alpha = 1;
    // False: selectables below (buttons, toggles, sliders, scroll views) ignore the pointer.
    bool interactable = true;
    // False: graphics below take no hits, so touches fall through to what is underneath.
    bool blocksRaycasts = true;
    // True: groups above do not apply below this one.
    bool ignoreParentGroups = false;

    // Whether groups on and above the object allow interaction.
    static bool AllowsInteraction(const GameObject* go);

    LEXORA_FIELDS(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups);
};

}  // namespace engine
