#include "ui/framework/pages/PageFactory.h"

#include "app/core/Log.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

namespace {

// An instance of the template under the parent (not pooled) and its page component; a template that
// does not load, or has no page component at its root, is logged (the instance then stays).
PageBase* CreatePagePrefab(const std::string& path, engine::GameObject* parent) {
    engine::AssetStore& store = engine::AssetStore::Get();
    engine::AssetHandle held = store.Load(engine::AssetStore::BundlePath(path), engine::AssetType::Template);
    std::shared_ptr<engine::Template> prefab = held->As<engine::Template>();
    engine::GameObject* instance = prefab ? prefab->Instantiate(parent) : nullptr;
    store.ReleaseOnDestroy(instance, held);
    if (!instance) {
        Log::Error("Load Prefab Fail! Path : " + path);
        return nullptr;
    }
    PageBase* page = instance->GetComponent<PageBase>();
    if (!page) Log::Error("Prefab Missing Component : " + instance->Name() + "PageBase");
    return page;
}

}  // namespace

std::shared_ptr<UISystemConfig> PageFactory::GetPageConfig(const std::string& pageName) const {
    DataManager* data = DataManager::Instance();
    if (!data->ConfigSQLite3Operate) return nullptr;
    return data->ConfigSQLite3Operate->SelectTByKeyValue<UISystemConfig>("Name", Value(pageName));
}

PageBase* PageFactory::CreatePage(const std::string& pageName, engine::GameObject* hiddenRoot) const {
    std::shared_ptr<UISystemConfig> config = GetPageConfig(pageName);
    if (!config) {
        Log::Error("Cannot load 'UiLayerConfig' named " + pageName);
        return nullptr;
    }
    PageBase* page = CreatePagePrefab(config->Path, hiddenRoot);
    if (!page) return nullptr;
    page->Init(config);
    return page;
}

}  // namespace lexora
