/*
 * Keeps the tree of scene objects and carries changes of parent, order and active state to their
 * components. A parent owns its children and a scene owns its roots through unique_ptr lists,
 * while parent_ and scene_ are plain back pointers. activeInHierarchy_ caches an object's own flag
 * combined with its parent's, and RefreshActive brings that cache up to date down the tree. Hooks
 * may change the tree while they run, so the loops that call them go over copied handles and check
 * each one again.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// First live, active object of the loaded scenes that matches, depth-first in hierarchy order.
template <class Match>
GameObject* FindActive(Match match) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                // Skipping an object here also skips its whole subtree, because its children are
                // never pushed.
                if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
                if (match(o)) return o;
                // Pushed last to first so that the first child is popped next: children A, B go on
                // as B, A, and all of A's subtree is searched before B.
                for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->GetChild(i));
            }
        }
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    if (parent) {
        go->parent_ = parent;
        go->activeInHierarchy_ = parent->activeInHierarchy_;
        if (!parent->IsAlive()) {
            // Created under an object that is being destroyed: it goes with its parent.
            go->MarkDead();
            go->tornDown_ = parent->tornDown_;
        }
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = engine.ActiveScene();
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    return go;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return FindActive([&](const GameObject* o) { return o->name_ == nameOrPath; });
    // "Root/Panel/Button" splits into "Root" and "Panel/Button"; roots that share the first name
    // are tried in turn until one yields an active object.
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name_ != first || !root->activeInHierarchy_) continue;
            GameObject* found = root->FindChild(rest);
            if (found && found->activeInHierarchy_) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindActive([&](const GameObject* o) { return o->tag_ == tag; });
}

GameObject::~GameObject() = default;

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Dead children still in the list count towards the index, so callers that need live ones check
// IsAlive, as FindActive does.
GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

// Takes the first live child with each name, active or not, and does not go back to try a sibling
// of the same name. Empty parts are skipped, so "A//B" and "A/B/" both reach B, and an empty path
// gives this object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : current->children_) {
            if (c->IsAlive() && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::GetPath() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

// The list that holds the owning pointer to this object, so moving an entry out of it takes
// ownership along.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    if (parent_) return parent_->children_;
    return GetScene()->roots_;
}

namespace {
void NotifyTransformHooks(GameObject* go, void (Component::*hook)(), const char* name) {
    if (!go->IsAlive()) return;
    // Handles are gathered before any hook runs, because a hook may add or destroy components; one
    // that is gone by its turn reads as null. An exception is logged per component, so the
    // remaining ones are still notified.
    std::vector<Handle<Component>> comps;
    comps.reserve(4);
    go->ForEachComponent([&](Component* c) { comps.emplace_back(c); });
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c) continue;
        try {
            (c->*hook)();
        } catch (...) {
            Debug::LogException(std::current_exception(), c->TypeName() + "." + name);
        }
    }
}
}  // namespace

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the object itself, so making an object its own parent is refused here too.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("SetParent: cannot make " + name_ + " a child of its own descendant " + parent->name_);
        return;
    }
    GameObject* oldParent = parent_;
    // World values and the scene are read while the old parent is still linked, since they are
    // found by walking up parent_. This is how an object moved to the root stays in the scene it
    // was in.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    Scene* scene = GetScene();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership leaves the slot before the erase; erasing a slot that still owned this object
    // would delete it in the middle of the call.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    parent_ = parent;
    if (parent) {
        scene_ = nullptr;
        parent->children_.push_back(std::move(owned));
    } else {
        scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    // Runs after parent_ has changed, because SetPosition and SetRotation convert world values
    // through the current parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. An axis where the
        // parent's scale is 0 keeps the world value instead of dividing by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    NotifyTransformHooks(this, &Component::OnTransformParentChanged, "OnTransformParentChanged");
    if (oldParent) NotifyTransformHooks(oldParent, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
    if (parent) NotifyTransformHooks(parent, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
    // Comes after the hooks, so they still see the active state from before the move.
    RefreshActive();
}

int GameObject::SiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// Clamps the index to the list, then shifts only the entries in between. In A B C D, moving D to 1
// gives A D B C, and moving A to 2 gives B C A D.
void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    const size_t before = static_cast<size_t>(it - list.begin());
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), list.size() - 1);
    if (at == before) return;
    // One pass over the siblings between the two places.
    if (at < before) {
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(at), it, it + 1);
    } else {
        std::rotate(it, it + 1, list.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    }
    if (parent_) NotifyTransformHooks(parent_, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
}

// The size is one past the last index, and SetSiblingIndex clamps it to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// Stops where the cached flag does not change, since the children's state depends on nothing else
// above them. Switching on a child of an inactive parent therefore runs no hooks until the parent
// becomes active.
void GameObject::RefreshActive() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // A dead object gets its flag updated, but no hooks run and its children are not visited.
    if (!IsAlive()) return;
    Engine& engine = Engine::Current();
    std::vector<Handle<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c || c->owner_ != this) continue;
        // The nested call that flipped the flag has already gone over the components, so carrying
        // on would deliver the outdated state.
        if (activeInHierarchy_ != now) break;  // a hook changed our state again
        if (now) {
            if (engine.batchDepth_ > 0 && !c->awoken_) continue;  // the batch activates it
            engine.Activate(c);
        } else {
            engine.DeliverDisable(c);
            engine.StopRoutinesOf(c);
        }
    }
    std::vector<Handle<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& k : children_) kids.emplace_back(k.get());
    for (auto& h : kids) {
        GameObject* k = h.Get();
        // A hook may have moved or destroyed the child, so its parent is checked again; the child
        // then works from the flag as it now stands.
        if (k && k->parent_ == this) k->RefreshActive();
    }
}

Mat4 GameObject::LocalToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vec3 GameObject::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 world) {
    // Undoes the parent's matrix, so that Position, which applies it, gives the requested point
    // back.
    localPosition_ = parent_ ? parent_->LocalToWorldMatrix().Inverse().MultiplyPoint(world) : world;
}

Quat GameObject::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void GameObject::SetRotation(Quat world) {
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

Vec3 GameObject::LossyScale() const { return parent_ ? parent_->LossyScale().Scale(localScale_) : localScale_; }

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    for (auto& c : components_) {
        if (c->IsAlive()) out.push_back(c.get());
    }
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // Owner and list are set before registration, because activation may run hooks that look up
    // the object and its other components.
    components_.push_back(std::move(component));
    if (!IsAlive()) {
        // Attached to an object that is being destroyed: never runs.
        c->MarkDead();
        c->tornDown_ = true;
        return;
    }
    Engine& engine = Engine::Current();
    engine.RegisterComponent(c);
    if (engine.batchDepth_ > 0) {
        // Queued even when the object is inactive; inside a batch nothing is activated here.
        engine.batch_.emplace_back(c);
    } else if (activeInHierarchy_) {
        engine.Activate(c);
    }
}

// Only sets the marks, components included; the entries stay in their lists, which is why lookups
// filter by IsAlive.
void GameObject::MarkSubtreeDead() {
    MarkDead();
    for (auto& c : components_) c->MarkDead();
    for (auto& k : children_) k->MarkSubtreeDead();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) {
        if (r->IsAlive()) out.push_back(r.get());
    }
    return out;
}

}  // namespace engine
