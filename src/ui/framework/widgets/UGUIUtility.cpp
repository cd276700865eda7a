#include "ui/framework/widgets/UGUIUtility.h"

#include "engine/Engine.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"

namespace lexora {

void UGUIUtility::Place(engine::GameObject* go, engine::GameObject* parent, engine::Vec3 position, engine::Quat rotation,
                        engine::Vec3 scale) {
    go->SetParent(parent, false);
    go->SetLocalPosition(position);
    go->SetLocalRotation(rotation);
    go->SetLocalScale(scale);
}

engine::GameObject* UGUIUtility::AddChild(engine::GameObject* InParent) {
    engine::GameObject* go = engine::GameObject::Create("GameObject");
    if (InParent) Place(go, InParent, {}, engine::Quat::Identity(), engine::Vec3::One());
    return go;
}

engine::GameObject* UGUIUtility::AddChild(engine::GameObject* InParent, engine::GameObject* InPrefab) {
    if (!InPrefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(InPrefab, InParent);
    if (go && InParent) Place(go, InParent, {}, engine::Quat::Identity(), engine::Vec3::One());
    return go;
}

engine::GameObject* UGUIUtility::AddChild(engine::GameObject* InParent, const std::shared_ptr<engine::Template>& InPrefab) {
    if (!InPrefab) return nullptr;
    engine::GameObject* go = InPrefab->Instantiate(InParent);
    if (go && InParent) Place(go, InParent, {}, engine::Quat::Identity(), engine::Vec3::One());
    return go;
}

void UGUIUtility::ClearChild(engine::GameObject* InParent) {
    if (!InParent) return;
    size_t count = InParent->ChildCount();
    for (size_t i = 0; i < count && InParent->ChildCount() > 0; ++i) {
        engine::DestroyImmediate(InParent->GetChild(0));
    }
}

void UGUIUtility::SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, bool InIsKeepPos,
                               bool InIsKeepRotation, bool InIsKeepScale) {
    if (!InTrans) return;
    InTrans->SetParent(InParent, true);
    if (!InIsKeepPos) InTrans->SetLocalPosition({});
    if (!InIsKeepRotation) InTrans->SetLocalRotation(engine::Quat::Identity());
    if (!InIsKeepScale) InTrans->SetLocalScale(engine::Vec3::One());
}

void UGUIUtility::SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, int InSibling) {
    if (!InTrans) return;
    Place(InTrans, InParent, {}, engine::Quat::Identity(), engine::Vec3::One());
    if (InSibling == INT_MIN) {
        InTrans->SetAsLastSibling();
    } else if (InSibling == INT_MAX) {
        InTrans->SetAsFirstSibling();
    } else {
        InTrans->SetSiblingIndex(InSibling);
    }
}

void UGUIUtility::SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition) {
    if (InTrans) Place(InTrans, InParent, InLocalPosition, engine::Quat::Identity(), engine::Vec3::One());
}

void UGUIUtility::SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                               engine::Quat InLocalRotation) {
    if (InTrans) Place(InTrans, InParent, InLocalPosition, InLocalRotation, engine::Vec3::One());
}

void UGUIUtility::SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                               engine::Vec3 InLocalScale) {
    if (InTrans) Place(InTrans, InParent, InLocalPosition, engine::Quat::Identity(), InLocalScale);
}

void UGUIUtility::SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                               engine::Quat InLocalRotation, engine::Vec3 InLocalScale) {
    if (InTrans) Place(InTrans, InParent, InLocalPosition, InLocalRotation, InLocalScale);
}

void UGUIUtility::SetCusParent(engine::GameObject* InTrans, engine::GameObject* InParent, engine::Vec3 InLocalPosition,
                               engine::Quat InLocalRotation, engine::Vec3 InLocalScale, int InSibling) {
    if (!InTrans) return;
    Place(InTrans, InParent, InLocalPosition, InLocalRotation, InLocalScale);
    InTrans->SetSiblingIndex(InSibling);
}

void UGUIUtility::ResetPivot(engine::RectTransform* InRectTrans, engine::Vec2 InPivot) {
    if (!InRectTrans) return;
    engine::Vec2 old = InRectTrans->Pivot();
    if (old == InPivot) return;
    engine::Vec2 size = InRectTrans->SizeDelta();
    engine::Vec2 move{(InPivot.x - old.x) * size.x, (InPivot.y - old.y) * size.y};
    engine::Vec2 anchored = InRectTrans->AnchoredPosition();
    InRectTrans->SetPivot(InPivot);
    InRectTrans->SetAnchoredPosition(anchored + move);
}

engine::Vec2 UGUIUtility::TransformToCanvasLocalPosition(engine::GameObject* InTrans, engine::Canvas* InCanvas) {
    if (!InTrans || !InCanvas) return {};
    const engine::Camera* camera = InCanvas->EventCamera();
    engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, InTrans->Position());
    engine::Vec2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(InCanvas->rectTransform(), screen, camera, &local)) {
        return {};
    }
    return local;
}

engine::Vec3 UGUIUtility::GetScreenFitFactor(float InOriginalWidth, float InOriginalHeight, bool InIsMatchWithWidth) {
    float w = 0, h = 0;
    if (engine::Engine::HasCurrent()) {
        w = static_cast<float>(engine::Engine::Current().ScreenWidth());
        h = static_cast<float>(engine::Engine::Current().ScreenHeight());
    }
    float f = InIsMatchWithWidth ? (h / (w / InOriginalWidth)) / InOriginalHeight
                                 : (w / (h / InOriginalHeight)) / InOriginalWidth;
    return {f, f, f};
}

}  // namespace lexora
