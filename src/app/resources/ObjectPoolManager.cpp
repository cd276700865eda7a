/*
 * Shows a pooled instance when it is handed out, hides it when it comes back, and destroys its
 * scene object once the pool drops the entry.
 */
#include "app/resources/ObjectPoolManager.h"

namespace lexora {

PrefabInstanceObject::PrefabInstanceObject(std::string name, engine::GameObject* prefab, bool canRelease)
    : ObjectBase(name, prefab), canRealeaseFlag(canRelease) {
    if (!prefab) throw ObjectPoolException(engine::StringFormat::Format("Target '{0}' is invalid.", name));
}

void PrefabInstanceObject::OnSpawn() {
    if (engine::GameObject* target = Target()) target->SetActive(true);
}

void PrefabInstanceObject::OnUnspawn() {
    engine::GameObject* target = Target();
    if (!target) return;
    target->SetActive(false);
    // Moved under the pool manager, so destroying its last parent does not take the idle instance
    // along.
    target->SetParent(ObjectPoolManager::Instance()->gameObject(), false);
}

void PrefabInstanceObject::Release(bool) {
    if (engine::GameObject* target = Target()) engine::Destroy(target);
}

}  // namespace lexora
