/*
 * Looks up a page's row by name in the configuration database, instances the template at the row's
 * Path and hands the page its row; a failure at either step gives null.
 */
#include "ui/framework/pages/PageFactory.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

std::shared_ptr<UISystemConfig> PageFactory::GetPageConfig(const std::string& pageName) const {
    DataManager* data = DataManager::Instance();
    if (!data->ConfigSQLite3Operate) return nullptr;
    return data->ConfigSQLite3Operate->SelectTByKeyValue<UISystemConfig>("Name", Value(pageName));
}

bool PageFactory::HasPage(const std::string& pageName) { return PageFactory().GetPageConfig(pageName) != nullptr; }

PageBase* PageFactory::CreatePage(const std::string& pageName, engine::GameObject* hiddenRoot) const {
    std::shared_ptr<UISystemConfig> config = GetPageConfig(pageName);
    if (!config) {
        Log::Error("Cannot load 'UiLayerConfig' named " + pageName);
        return nullptr;
    }
    PageBase* page = CommonMethod::CreatePrefab<PageBase>(config->Path, hiddenRoot);
    if (!page) return nullptr;
    // The row must be attached before the page is handed out: PageName() and the full-page,
    // history and cache flags read it.
    page->Init(config);
    return page;
}

}  // namespace lexora
