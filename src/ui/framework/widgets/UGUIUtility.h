// Helpers that add, re-parent and clear child objects of the user interface and convert positions and
// screen sizes. A scene object's transform is its position holder (parent, sibling order, local
// position, rotation and scale). Every helper leaves an absent object alone.
#pragma once

#include <climits>
#include <memory>
#include <string_view>

#include "app/core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Template;
}

namespace lexora {

class UGUIUtility {
public:
    // A new empty object; with a parent: its child at local position zero, no rotation, scale one.
    static engine::GameObject* AddChild(engine::GameObject* InParent);
    // An instance of the template object; with a parent: its child, placed as above. Nullptr (and no
    // re-parenting) when the template cannot be instanced.
    static engine::GameObject* AddChild(engine::GameObject* InParent, engine::GameObject* InPrefab);
    static engine::GameObject* AddChild(engine::GameObject* InParent, const std::shared_ptr<engine::Template>& InPrefab);
    // AddChild(InParent), named after T, with a new T added and returned.
    template <class T>
    static T* AddChild(engine::GameObject* InParent) {
        engine::GameObject* go = AddChild(InParent);
        go->SetName(detail::SimpleTypeName(typeid(T)));
        return go->AddComponent<T>();
    }
    // The first T on the child at the slash path below the parent; null when either is missing.
    template <class T>
    static T* FindComponent(engine::GameObject* InParent, std::string_view InPath) {
        engine::GameObject* go = InParent ? InParent->FindChild(InPath) : nullptr;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Destroys at once as many first children as the parent has now.
    static void ClearChild(engine::GameObject* InParent);

    // Re-parents keeping the world placement, then resets local position, rotation and scale unless
    // kept.
    static void SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, bool InIsKeepPos,
                             bool InIsKeepRotation, bool InIsKeepScale);
    // Re-parents at zero, identity, one; INT_MIN makes it the last child, INT_MAX the first, any other
    // value is its sibling index.
    static void SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, int InSibling);
    static void SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition);
    static void SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                             engine::Quat InLocalRotation);
    static void SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                             engine::Vec3 InLocalScale);
    static void SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                             engine::Quat InLocalRotation, engine::Vec3 InLocalScale);
    // With all three, then the sibling index as it is.
    static void SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                             engine::Quat InLocalRotation, engine::Vec3 InLocalScale, int InSibling);

    static engine::Vec3 MultVector3(engine::Vec3 InVector3, float InMult) { return InVector3 * InMult; }
    // Changes the pivot keeping the rectangle's place on screen.
    static void ResetPivot(engine::RectTransform* InRectTrans, engine::Vec2 InPivot);
    // The object's position in the canvas rectangle's local space, through the canvas's camera; (0, 0)
    // when it does not project.
    static engine::Vec2 TransformToCanvasLocalPosition(engine::GameObject* InTrans, engine::Canvas* InCanvas);
    // How many design heights (matching width) or widths (matching height) the screen holds.
    static engine::Vec3 GetScreenFitFactor(float InOriginalWidth, float InOriginalHeight, bool InIsMatchWithWidth);

private:
    static void Place(engine::GameObject* go, engine::GameObject* parent, engine::Vec3 position, engine::Quat rotation,
                      engine::Vec3 scale);
};

}  // namespace lexora
