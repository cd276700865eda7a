// A fresh engine with an empty event bus and singletons, an in-memory configuration database holding
// the UISystemConfig rows of the test, and a UI root made in code (page root, hidden page root, top
// bar "MainUI", input-lock panel).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "home/UiMain.h"
#include "support/EngineFixture.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/pages/UISystemConfig.h"

namespace lexora::testing {

class PagesTest : public EngineTest {
protected:
    PagesTest() {
        SingletonPool::Clear();
        EventDispatcher::Cleanup();
        db = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        db->CreateTable<UISystemConfig>(true);
        DataManager::Instance()->ConfigSQLite3Operate = db;
    }
    ~PagesTest() override {
        engine_.reset();
        SingletonPool::Clear();
        EventDispatcher::Cleanup();
    }

    // A row: full page or pop-up, history, priority, top-bar flags, mask, cache.
    void Row(const std::string& name, bool full, bool canBack = true, int priority = 0, const std::string& buttons = "",
             float mask = -1, bool cache = false, const std::string& path = "") {
        UISystemConfig row(name, path.empty() ? "UI/Test/" + name : path, full, canBack, priority, 0, buttons, mask,
                           cache, 0, "", "");
        ASSERT_TRUE(db->InsertT(row));
    }

    // The UI root as the template lays it out.
    PageManager* MakeRoot() {
        engine::GameObject* root = engine::GameObject::Create("UIRoot");
        engine::GameObject* pages = engine::GameObject::Create("PageRoot", root);
        engine::GameObject* hidden = engine::GameObject::Create("HiddenPageRoot", root);
        engine::GameObject* main = engine::GameObject::Create("MainUI", root);
        bar = main->AddComponent<UiMain>();
        engine::GameObject* panel = engine::GameObject::Create("InputLock", root);
        lock = root->AddComponent<InputLockManager>();
        lock->mLockPanel = panel;
        panel->SetActive(false);
        manager = root->AddComponent<PageManager>();
        manager->pageRoot = pages;
        manager->hiddenPageRoot = hidden;
        manager->Init();
        return manager;
    }

    std::shared_ptr<SQLite3Operate> db;
    PageManager* manager = nullptr;
    InputLockManager* lock = nullptr;
    UiMain* bar = nullptr;
};

}  // namespace lexora::testing
