/*
 * Adding a stub writes a configuration row and a prefab file that name the same path, so the page
 * manager can open it like any other page. Openings reach the record by two ways: the begin-open
 * event for a page that opens, and the stub component's own hook for one that is reopened. The
 * constructor puts the component type, bundle folder, database and listener in place, and the
 * destructor takes back the last three.
 */
#include "support/PageStubs.h"

#include <fstream>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/pages/UISystemConfig.h"

namespace lexora::testing {

namespace {

// The stub component is created from its registered type name and is handed no owner, so it finds
// the recorder here. The latest PageStubs made takes the place, and null stops the recording.
PageStubs* gStubs = nullptr;

class StubPage : public PageBase {
public:
    void OnReopen() override {
        if (gStubs) gStubs->Record(PageName(), pageParam);
    }
};

}  // namespace

PageStubs::PageStubs(bool makeRoot) {
    RegisterPageComponents();
    engine::ComponentRegistry::Instance().Register<StubPage>("StubPage").Base<PageBase>();
    gStubs = this;
    engine::AssetStore::Get().AddBundleRoot(bundles_.Str());
    DataManager* data = DataManager::Instance();
    // A database that is already open is used as it is. Otherwise the old pointer, which may be
    // null, is kept for the destructor to put back.
    if (!data->ConfigSQLite3Operate || !data->ConfigSQLite3Operate->IsOpen()) {
        replaced_ = data->ConfigSQLite3Operate;
        ownDatabase_ = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        ownDatabase_->CreateTable<UISystemConfig>(false);
        data->ConfigSQLite3Operate = ownDatabase_;
    }
    if (makeRoot) {
        engine::GameObject* root = engine::GameObject::Create("UIRoot");
        PageManager* manager = root->AddComponent<PageManager>();
        manager->pageRoot = engine::GameObject::Create("PageRoot", root);
        manager->hiddenPageRoot = engine::GameObject::Create("HiddenPageRoot", root);
        manager->Init();
    }
    listener_ = Callback<std::string, PageBase*>::Make([this](const std::string& name, PageBase* page) {
        Record(name, page ? page->pageParam : PageParam());
    });
    EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, listener_);
}

PageStubs::~PageStubs() {
    gStubs = nullptr;
    EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, listener_);
    if (engine::AssetStore* store = engine::AssetStore::Find()) store->RemoveBundleRoot(bundles_.Str());
    DataManager* data = DataManager::Instance();
    // The old database returns only if ours is still installed; one that a test has set since then
    // stays.
    if (ownDatabase_ && data->ConfigSQLite3Operate == ownDatabase_) data->ConfigSQLite3Operate = replaced_;
}

PageManager* PageStubs::Manager() const { return PageManager::Instance(); }

void PageStubs::Add(const std::string& name, bool fullPage, int priority) {
    const std::string path = "UI/TestStubs/" + name;
    // The shared working copy is opened read-only by the game; the row goes in through a second connection.
    std::shared_ptr<SQLite3Operate> db = DataManager::Instance()->ConfigSQLite3Operate;
    // An in-memory database belongs to its one connection: opening ":memory:" again would give
    // another, empty database, so the own one is written directly.
    std::shared_ptr<SQLite3Operate> writer =
        db == ownDatabase_ ? db : std::make_shared<SQLite3Operate>(db->Path(), SQLite3OpenFlags::ReadWrite);
    // A packaged row of the same page gives way to the stub.
    writer->UpdateOrInsert(UISystemConfig(name, path, fullPage, false, priority, 0, "", -1, false, 0, "", ""));
    // For the name "UIShop" the row holds "UI/TestStubs/UIShop" and the file is
    // Bundles/UI/TestStubs/UIShop.prefab.json in the temporary folder.
    std::filesystem::path file = bundles_.Path() / "Bundles" / (path + ".prefab.json");
    std::filesystem::create_directories(file.parent_path());
    // The name goes into the JSON unescaped, so it must hold no quotes or backslashes. The unnamed
    // stream closes at the end of the statement, so the file is complete when Add returns.
    std::ofstream(file) << R"({"name": ")" << name << R"(", "rect": {}, "components": [{"type": "StubPage"}]})";
}

void PageStubs::Remove(const std::string& name) {
    std::shared_ptr<SQLite3Operate> db = DataManager::Instance()->ConfigSQLite3Operate;
    std::shared_ptr<SQLite3Operate> writer =
        db == ownDatabase_ ? db : std::make_shared<SQLite3Operate>(db->Path(), SQLite3OpenFlags::ReadWrite);
    // Only the row goes; the template file stays in the bundle folder, and a later Add writes both
    // again.
    writer->Exec("DELETE FROM UISystemConfig WHERE Name = ?", {Value(name)});
}

}  // namespace lexora::testing
