// Scenes: named sets of root objects, built by registered builders and loaded by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool IsLoaded() const { return loaded_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = true;
};

// Builds a scene's objects. Hooks of the objects it creates run when it returns (creation order).
using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Replaces the loaded scenes at the end of the current frame; objects not kept by
    // DontDestroyOnLoad are destroyed.
    static void LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    // The loaded scenes, the active one first, then the scene of objects kept across loads.
    static std::vector<Scene*> LoadedScenes();

    // Additive scenes: loaded next to the loaded ones (the active scene stays active) and unloaded
    // alone, each at the end of the frame in which it was asked for, in the order asked; the
    // completion runs right after. A full scene load unloads them with the rest.
    // An unregistered name logs an error and never completes.
    static void LoadSceneAdditiveAsync(const std::string& name, std::function<void(Scene*)> completed);
    // False (and nothing happens) when no additive scene of that name is loaded.
    static bool UnloadSceneAsync(const std::string& name, std::function<void()> completed);
    // The loaded scene of that name (the first one when several are); nullptr when none is.
    static Scene* GetSceneByName(const std::string& name);
};

// First active and enabled component of the type in the loaded scenes (roots in order, depth first).
template <class T>
T* FindObjectOfType();

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

namespace engine {

template <class T>
T* FindObjectOfType() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(false)) {
                if (t->Enabled()) return t;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) {
                if (includeInactive || t->Enabled()) out.push_back(t);
            }
        }
    }
    return out;
}

}  // namespace engine
