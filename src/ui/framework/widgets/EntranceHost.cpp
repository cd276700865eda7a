/*
 * Prepares a host node and returns its view and button; calling it again with the same view name
 * reuses both. A null host gives two null pointers.
 */
#include "ui/framework/widgets/EntranceHost.h"

#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace lexora {

EntranceHostParts AdoptEntranceHost(engine::GameObject* host, const std::string& templatePath, const std::string& viewName) {
    EntranceHostParts parts;
    if (!host) return parts;
    parts.view = host->FindChild(viewName);
    if (!parts.view) {
        parts.view = ResourcesManager::Instance()->Instantiate(templatePath, host, false);
        // FindChild looks for this name on the next call; under another name the view would be
        // missed and a second one made.
        if (parts.view) parts.view->SetName(viewName);
    }
    if (engine::GameObject* label = host->FindChild("Label")) label->SetActive(false);
    if (auto* image = host->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    parts.button = host->GetComponent<engine::Button>();
    if (!parts.button) parts.button = host->AddComponent<engine::Button>();
    return parts;
}

}  // namespace lexora
