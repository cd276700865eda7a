// Templates: authored node trees instanced as scene objects (pages, widgets, board cells, effects).
//
// A template file (".prefab.json") holds one node, or {"root": node}. A node:
//   {
//     "name": "Button",                    default "GameObject"
//     "active": true, "tag": "Untagged", "layer": 5,
//     "position": [x, y, z], "rotation": [ex, ey, ez] (degrees), "scale": [x, y, z] or a number,
//     "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//              "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},   gives the node a RectTransform
//     "components": [{"type": "Image", "enabled": true, "color": "#FF0000", ...fields}],
//     "children": [node, ...]
//   }
// Component fields are those registered for the type (see ComponentRegistry.h); references name nodes by
// slash paths of child names from the template's root. Fields are set and references resolved before
// any creation hook runs; then the instance's components get their hooks in creation order (parents
// before children), as for objects made in code. An unknown component type or field, a value of the
// wrong form and a reference to a missing node each log one error line and are skipped (the field stays
// as it was); the rest of the instance is made. Instances keep the template's names (no suffix).
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/assets/Asset.h"

namespace engine {
class Engine;

class Template final : public Asset {
public:
    // Parses template text; nullptr with an error message when it is not a template.
    static std::shared_ptr<Template> Parse(const std::string& text, const std::string& path, std::string* error);
    static std::shared_ptr<Template> FromJson(nlohmann::ordered_json root, const std::string& path, std::string* error);

    Template();
    ~Template() override;
    const nlohmann::ordered_json& Root() const { return *root_; }
    size_t NodeCount() const { return nodeCount_; }
    // Makes an instance under the parent (a root of the active scene when null), keeping the root node's
    // local placement; nullptr when the root cannot be made.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::unique_ptr<nlohmann::ordered_json> root_;
    size_t nodeCount_ = 0;
};

// Copies a live object with its children and registered components under the parent (a root of the
// active scene when null), keeping its local placement. References between nodes of the copied subtree
// point into the copy; references outside it stay. Components of unregistered types are not copied
// (one warning line per type).
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

// The same for a component: the component of the same type and position in the copy.
template <class T>
T* Instantiate(T* original, GameObject* parent = nullptr) {
    if (!original || !original->gameObject()) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    if (!copy) return nullptr;
    auto mine = original->gameObject()->template GetComponents<T>();
    auto theirs = copy->template GetComponents<T>();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        if (mine[i] == original) return theirs[i];
    }
    return nullptr;
}

// Registers a scene built from a template (store path): its root becomes a root of the scene. A
// missing template logs an error and leaves the scene empty.
void RegisterTemplateScene(Engine& engine, const std::string& sceneName, const std::string& templatePath);

// The live subtree as a template node (what Instantiate(GameObject*) copies).
nlohmann::ordered_json SaveNode(GameObject* root);

}  // namespace engine
