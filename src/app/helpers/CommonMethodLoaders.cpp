// Icons and templates of CommonMethod, loaded by id from fixed resource folders.
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/resources/ResourcesManager.h"
#include "data/records/ThemeConfig.h"
#include "engine/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

namespace {

// The sprite of the root image of a template; logs missing (template) or component (no image) failures.
std::shared_ptr<engine::Sprite> TemplateSprite(const std::string& path, const std::string& missing, const std::string& noImage) {
    // The path serves only to load the template; the two texts are built by the caller, so each
    // loader keeps its own wording in the log.
    auto prefab = ResourcesManager::Instance()->Load<engine::Template>(path);
    if (!prefab) {
        Log::Error(missing);
        return nullptr;
    }
    std::shared_ptr<engine::Sprite> sprite;
    bool hasImage = false;
    // The sprite can only be read from a live image component, so a temporary instance without a
    // parent is made for it. The local shared pointer holds its own reference to the sprite, and
    // the instance is destroyed only after that read.
    if (engine::GameObject* probe = prefab->Instantiate(nullptr)) {
        if (auto* image = probe->GetComponent<engine::Image>()) {
            hasImage = true;
            sprite = image->sprite();
        }
        engine::DestroyImmediate(probe);
    }
    // This also covers an instance that could not be made. An image that is there but holds no
    // sprite logs nothing and still returns nothing.
    if (!hasImage) Log::Error(noImage);
    return sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> CommonMethod::LoadPropIcon(int pPropID) {
    // For id 12 the path is "UI/Prop/12", the same template that CreateRewardSprite instantiates
    // whole.
    const std::string id = std::to_string(pPropID);
    return TemplateSprite("UI/Prop/" + id, "Load Prop Icon fail, ID: " + id, "Prop Icon GetComponent fail, ID: " + id);
}

std::shared_ptr<engine::Sprite> CommonMethod::LoadThemeIcon(int pThemeID) {
    ThemeCatalog& themes = ThemeCatalog::Current();
    // Ids without a theme leave here, before the row is fetched; the row is checked as well
    // because MapIcon is read through it.
    if (!themes.IsThemeID(pThemeID)) return nullptr;
    const ThemeConfig* config = themes.GetThemeConfigByID(pThemeID);
    if (!config) return nullptr;
    return themes.GetThemeIcon(config->MapIcon, AssetOwner());
}

// Returns the template itself, so no instance is made here and the caller has to handle an empty
// result.
std::shared_ptr<engine::Template> CommonMethod::LoadSellPortrait(int id) {
    auto prefab = ResourcesManager::Instance()->Load<engine::Template>("UI/Portraits/GiftPackAvatar/" + std::to_string(id));
    if (!prefab) Log::Error("Load SellPortrait fail, ID:" + std::to_string(id));
    return prefab;
}

std::shared_ptr<engine::Sprite> CommonMethod::LoadPopups(int popupsID) {
    const std::string id = std::to_string(popupsID);
    return TemplateSprite("UI/Portraits/Popups/" + id, "Load popups fail, ID:" + id, "popups GetComponent fail, ID:" + id);
}

std::shared_ptr<engine::Sprite> CommonMethod::LoadInfoEntry(int pID) {
    const std::string id = std::to_string(pID);
    return TemplateSprite("UI/Portraits/BackGround/" + id, "Load InfoEntry fail, ID:" + id, "InfoEntry GetComponent fail, ID:" + id);
}

RewardItem* CommonMethod::CreateRewardSprite(int itemIndex, int itemCount, engine::GameObject* pParent) {
    ResourcesManager* resources = ResourcesManager::Instance();
    engine::GameObject* view = resources->Instantiate("UI/RewardPopup/RewardItem2", pParent, true);
    RewardItem* item = view ? view->GetComponent<RewardItem>() : nullptr;
    if (!item) return nullptr;
    // The icon is instantiated only once the view is known to have a RewardItem, so a failed view
    // takes no icon. A count of 3 fills the format "X{0}" as X3.
    item->SetIcon(resources->Instantiate("UI/Prop/" + std::to_string(itemIndex), nullptr, true), 0.4f);
    item->SetCount(itemCount, true, "X{0}");
    return item;
}

// The part of CreatePrefab that does not depend on T, kept out of the header so that the template
// there needs no resource manager include.
engine::GameObject* CommonMethod::InstantiateForPrefab(const std::string& pPrefabPath, engine::GameObject* pParent) {
    engine::GameObject* instance = ResourcesManager::Instance()->Instantiate(pPrefabPath, pParent, false);
    if (!instance) Log::Error("Load Prefab Fail! Path : " + pPrefabPath);
    return instance;
}

// CreatePrefab passes typeid(T).name(), which some compilers give in mangled form, so it is
// demangled for the log.
void CommonMethod::LogMissingComponent(const std::string& objectName, const std::string& typeName) {
    Log::Error("Prefab Missing Component : " + objectName + engine::Demangle(typeName.c_str()));
}

void CommonMethod::SetMainCameraEnable(bool enable) {
    engine::GameObject* main = engine::GameObject::FindWithTag("MainCamera");
    // Without a tagged object, or without a camera on it, the call changes nothing and logs
    // nothing. Only the component is switched; the object keeps its own state.
    if (!main) return;
    if (auto* camera = main->GetComponent<engine::Camera>()) camera->SetEnabled(enable);
}

}  // namespace lexora
