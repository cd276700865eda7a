/*
 * Gathers renderers from scene objects, groups them by shared material and bakes each group into
 * one "Merge" object, spreading the groups over frames in a coroutine. Merge fills a list through
 * Collect and hands it to CombineMeshByAsyn, which builds result and then calls MergeMesh once per
 * material. While result is rebuilt by every Merge, merged and anims grow across calls until
 * InitCollections empties them. The source objects are left inactive, and nothing here turns them
 * on again. Separate from this, RayCastTest finds a node by name and spells out its path.
 */
#include "app/effects/MeshConbine.h"

#include <algorithm>

namespace lexora {

void MeshConbine::Init() {
    result.clear();
}

// Compares materials by pointer, so two equal copies count as different. The pointer returned
// leads into result and is valid only until result grows or is cleared.
MeshConbine::RendererList* MeshConbine::ResultOf(const std::shared_ptr<engine::Material>& material) {
    for (auto& [m, list] : result) {
        if (m == material) return &list;
    }
    return nullptr;
}

void MeshConbine::Collect(engine::GameObject* root, RendererList& list) {
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) list.emplace_back(r);
    for (engine::Animator* a : root->GetComponentsInChildren<engine::Animator>(true)) {
        // Stopped here and remembered, so that StartAnim can switch exactly these back on.
        a->SetEnabled(false);
        anims.emplace_back(a);
    }
}

void MeshConbine::Merge(engine::GameObject* merge, Event callback) {
    Init();
    RendererList list;
    if (merge && merge->ChildCount() > 0) Collect(merge, list);
    // Runs even with an empty list, so the callback still comes when there was nothing to merge.
    StartRoutine(CombineMeshByAsyn(std::move(list), std::move(callback)));
}

void MeshConbine::Merge(const std::vector<engine::GameObject*>& merges, Event callback) {
    Init();
    RendererList list;
    for (engine::GameObject* merge : merges) {
        if (merge) Collect(merge, list);
    }
    StartRoutine(CombineMeshByAsyn(std::move(list), std::move(callback)));
}

void MeshConbine::MergeSameMat(const RendererList& gameObjects) {
    for (const auto& handle : gameObjects) {
        engine::MeshRenderer* r = handle.Get();
        // Renderers that are gone or have no material join no group, so their objects stay as they
        // are.
        if (!r || !r->sharedMaterial()) continue;
        if (RendererList* list = ResultOf(r->sharedMaterial())) {
            list->push_back(handle);
        } else {
            result.push_back({r->sharedMaterial(), RendererList{handle}});
        }
    }
}

// Both parameters are taken by value because the coroutine outlives the Merge call that started
// it; references would dangle after the first suspension.
engine::Routine MeshConbine::CombineMeshByAsyn(RendererList gameObjects, Event OnComplete) {
    MergeSameMat(gameObjects);
    // The loop below suspends, and another Merge may clear result meanwhile, so it walks its own
    // copy of the materials.
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (auto& [material, list] : result) {
        if (!list.empty()) materials.push_back(material);
    }
    for (const auto& material : materials) {
        MergeMesh(material);
        co_await engine::NextFrame();
    }
    if (OnComplete) OnComplete();
}

void MeshConbine::MergeMesh(const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* target = nullptr;
    for (auto& [m, go] : merged) {
        // There is no break, so the last match wins: when a merged object was destroyed, its dead
        // entry is overridden by the newer one for the same material.
        if (m == material) target = go.Get();
    }
    if (!target) {
        target = engine::GameObject::Create("Merge");
        target->AddComponent<engine::MeshFilter>();
        target->AddComponent<engine::MeshRenderer>()->materials = {material};
        merged.push_back({material, target});
    }
    target->SetParent(gameObject(), true);
    CombineMeshAllChildren(target);
}

void MeshConbine::CombineMeshAllChildren(engine::GameObject* root) {
    if (!root) return;
    auto* rootRenderer = root->GetComponent<engine::MeshRenderer>();
    auto* rootFilter = root->GetComponent<engine::MeshFilter>();
    if (!rootRenderer || !rootFilter) return;
    RendererList* list = ResultOf(rootRenderer->sharedMaterial());
    if (!list) return;
    // The target joins its own group so that geometry from an earlier merge is combined again and
    // not lost when its mesh is replaced. A new target has no mesh yet and is skipped below.
    if (std::none_of(list->begin(), list->end(), [&](const auto& h) { return h.Get() == rootRenderer; })) {
        list->emplace_back(rootRenderer);
    }
    std::vector<engine::Mesh::CombineInstance> combine;
    for (const auto& handle : *list) {
        engine::MeshRenderer* r = handle.Get();
        if (!r) continue;
        auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh) continue;
        combine.push_back({filter->sharedMesh, r->gameObject()->LocalToWorldMatrix()});
        r->gameObject()->SetActive(false);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    // 16-bit indices reach only 65,536 vertices, which a combined mesh can exceed.
    mesh->indexFormat = engine::IndexFormat::UInt32;
    mesh->CombineMeshes(combine);
    rootFilter->sharedMesh = mesh;
    // The loop switches off every object whose mesh it took, and on a repeated merge that includes
    // root itself.
    root->SetActive(true);
}

void MeshConbine::StartAnim() {
    for (auto& a : anims) {
        if (a) a->SetEnabled(true);
    }
}

void MeshConbine::ShowMerges() {
    for (auto& [m, go] : merged) {
        if (go) go->SetActive(true);
    }
}

void MeshConbine::HideMerges() {
    for (auto& [m, go] : merged) {
        if (go) go->SetActive(false);
    }
}

void MeshConbine::InitCollections() {
    for (auto& [m, go] : merged) {
        if (go) engine::Destroy(go.Get());
    }
    merged.clear();
    anims.clear();
}

std::vector<engine::GameObject*> MeshConbine::MergedObjects() const {
    std::vector<engine::GameObject*> out;
    // An object destroyed elsewhere appears as null, so callers must check each entry.
    for (const auto& [m, go] : merged) out.push_back(go.Get());
    return out;
}

engine::GameObject* RayCastTest::SearchNodeByStack(engine::GameObject* rootNode, const std::string& valueToFind) {
    std::vector<engine::GameObject*> stack;
    if (rootNode) stack.push_back(rootNode);
    while (!stack.empty()) {
        engine::GameObject* node = stack.back();
        stack.pop_back();
        if (node->Name() == valueToFind) return node;
        for (size_t i = 0; i < node->ChildCount(); ++i) stack.push_back(node->GetChild(i));
    }
    return nullptr;
}

std::string RayCastTest::GetChildPath(engine::GameObject* check, const std::string& name) {
    if (!check) return "";
    engine::GameObject* found = SearchNodeByStack(check, name);
    // Gives the same text as a match on check itself, so the result alone does not tell whether
    // the name was found.
    if (!found) return check->Name();
    std::string path = found->Name();
    // Builds the path from the leaf upwards: "Leaf" becomes "Mid/Leaf", then "Root/Mid/Leaf" when
    // check is reached. If found is check, the loop does not run.
    for (engine::GameObject* p = found->Parent(); p && found != check; p = p->Parent()) {
        if (p == check) {
            path = check->Name() + "/" + path;
            break;
        }
        path = p->Name() + "/" + path;
    }
    return path;
}

}  // namespace lexora
