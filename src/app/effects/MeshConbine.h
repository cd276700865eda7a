// Merges the meshes of many scene objects into one mesh per material, one material per frame, and can
// switch the animators of the merged objects back on afterwards. Driven by the scripted game.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace lexora {

class MeshConbine : public engine::Component {
public:
    using Event = std::function<void()>;

    // Merges everything under the object (an object without children contributes nothing).
    void Merge(engine::GameObject* merge, Event callback);
    void Merge(const std::vector<engine::GameObject*>& merges, Event callback);
    void StartAnim();
    void ShowMerges();
    void HideMerges();
    // Destroys every merged object and forgets them and the animators.
    void InitCollections();

    // The merged object of each material, in the order they were made.
    std::vector<engine::GameObject*> MergedObjects() const;
    std::string TypeName() const override { return "MeshConbine"; }

private:
    using RendererList = std::vector<engine::Handle<engine::MeshRenderer>>;
    void Init();
    void Collect(engine::GameObject* root, RendererList& list);
    engine::Routine CombineMeshByAsyn(RendererList gameObjects, Event OnComplete);
    void MergeSameMat(const RendererList& gameObjects);
    void MergeMesh(const std::shared_ptr<engine::Material>& material);
    void CombineMeshAllChildren(engine::GameObject* root);
    RendererList* ResultOf(const std::shared_ptr<engine::Material>& material);

    std::vector<std::pair<std::shared_ptr<engine::Material>, RendererList>> result;
    std::vector<std::pair<std::shared_ptr<engine::Material>, engine::Handle<engine::GameObject>>> merged;
    std::vector<engine::Handle<engine::Animator>> anims;
};

// A debugging aid for the interface: finds nodes by name and writes their paths.
class RayCastTest : public engine::Component {
public:
    engine::Handle<engine::GameObject> result;
    // Depth first with an explicit stack from rootNode; children pushed in index order (the last child
    // is searched first). Nothing when no node has the name.
    static engine::GameObject* SearchNodeByStack(engine::GameObject* rootNode, const std::string& valueToFind);
    // The names from check down to the node found, joined by "/"; check's name when none is found.
    static std::string GetChildPath(engine::GameObject* check, const std::string& name);
    std::string TypeName() const override { return "RayCastTest"; }
};

class ShowRayastTargetRect : public engine::Component {
public:
    std::string TypeName() const override { return "ShowRayastTargetRect"; }
};

}  // namespace lexora
