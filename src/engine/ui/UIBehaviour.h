// Base of the UI layer's components: adds the rectangle-change hook to the engine's component.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

class RectTransform;

// Where content sits in a rectangle (texts, layout groups).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// Engine type bits of the UI classes (Component::EngineTypeFlags).
namespace uiflags {
constexpr uint32_t kRectTransform = 1u << 0;
constexpr uint32_t kGraphic = 1u << 1;
constexpr uint32_t kCanvas = 1u << 2;
constexpr uint32_t kCanvasGroup = 1u << 3;
constexpr uint32_t kMask = 1u << 4;
constexpr uint32_t kRectMask = 1u << 5;
constexpr uint32_t kMeshEffect = 1u << 6;
constexpr uint32_t kUIBehaviour = 1u << 7;
}  // namespace uiflags

// The first live component of the object with these type bits, without a dynamic_cast.
template <class T>
T* FindUIComponent(const GameObject* go, uint32_t flag) {
    T* found = nullptr;
    go->ForEachComponent([&](Component* c) {
        if (!found && (c->EngineTypeFlags() & flag)) found = static_cast<T*>(c);
    });
    return found;
}

class UIBehaviour : public Component {
public:
    uint32_t EngineTypeFlags() const override { return uiflags::kUIBehaviour; }
    // Called when the rectangle of this object's RectTransform changed size, pivot or placement relative
    // to its parent's rectangle (also when the parent's rectangle changed it).
    virtual void OnRectTransformDimensionsChange() {}
    // This object's RectTransform, or nullptr for an object without one.
    RectTransform* rectTransform() const;
};

}  // namespace engine
