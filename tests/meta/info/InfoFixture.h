// The info page over the packaged databases: the game's components registered, a fake sub-page template
// ("UI/Test/FakeSubPage", a FakeSubPage with a lock mask and text) in a bundle root of the test's own,
// fake tab kinds that journal their sub-pages' hooks, and the info page made from its template.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "support/PackagedDataFixture.h"
#include "main/FeatureRegistration.h"
#include "meta/info/InfoApi.h"
#include "meta/info/UIInfoNew.h"
#include "app/helpers/LocalizationAdapter.h"
#include "app/resources/ResourcesManager.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/widgets/WidgetComponents.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora::testing {

inline std::vector<std::string>& InfoJournal() {
    static std::vector<std::string> lines;
    return lines;
}

// A sub-page that writes its hooks into the journal: "<event>.<hook>".
class FakeSubPage : public InfoPageBase {
public:
    int awakes = 0;
    void OnBeginOpen(bool back) override {
        InfoPageBase::OnBeginOpen(back);
        Note(std::string("OnBeginOpen(") + (back ? "true" : "false") + ")");
    }
    void OnOpened(bool back) override {
        InfoPageBase::OnOpened(back);
        Note(std::string("OnOpened(") + (back ? "true" : "false") + ")");
    }
    void OnBeginClose(bool hide) override {
        Note(std::string("OnBeginClose(") + (hide ? "true" : "false") + ")");
        InfoPageBase::OnBeginClose(hide);
    }
    void OnClosed() override {
        InfoPageBase::OnClosed();
        Note("OnClosed");
    }

protected:
    void OnAwake() override {
        ++awakes;
        lockMask = gameObject()->FindChild("LockMask") ? gameObject()->FindChild("LockMask")->GetComponent<engine::Image>() : nullptr;
        lockText = gameObject()->FindChild("LockMask/Text") ? gameObject()->FindChild("LockMask/Text")->GetComponent<engine::Text>() : nullptr;
        Note("OnAwake");
    }

private:
    void Note(const std::string& hook) {
        InfoJournal().push_back(std::to_string(pageData ? pageData->config->EventID : 0) + "." + hook);
    }
};

// A tab kind whose answers the test sets, counting the collected question.
class FakeSubtubData : public InfoSubtubDataBase {
public:
    using InfoSubtubDataBase::InfoSubtubDataBase;
    static inline std::map<int, bool> running, collected;
    static inline int collectedAsked = 0;
    bool ActivityIsRuning() override { return running[config ? config->EventID : 0]; }
    bool ActivityHasCollected() override {
        ++collectedAsked;
        return collected[config ? config->EventID : 0];
    }
};

class InfoTest : public PackagedDataTest {
protected:
    InfoTest() {
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterHelperComponents();
        RegisterMessageComponents();
        engine::ComponentRegistry::Instance().Register<FakeSubPage>("FakeSubPage");
        const std::filesystem::path bundle = dir_.Path() / "extra" / "Bundles" / "UI" / "Test";
        std::filesystem::create_directories(bundle);
        std::ofstream(bundle / "FakeSubPage.prefab.json") << R"({
  "name": "FakeSubPage",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "FakeSubPage"}],
  "children": [{"name": "LockMask", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}],
                "children": [{"name": "Text", "rect": {"sizeDelta": [100, 40]}, "components": [{"type": "Text"}]}]}]
})";
        std::ofstream(bundle / "NoSubPage.prefab.json") << R"({"name": "NoSubPage", "components": [{"type": "Image"}]})";
        engine::AssetStore::Get().AddBundleRoot((dir_.Path() / "extra").string());
        InfoJournal().clear();
        FakeSubtubData::running.clear();
        FakeSubtubData::collected.clear();
        FakeSubtubData::collectedAsked = 0;
    }
    ~InfoTest() override { InfoJournal().clear(); }

    // The tab kinds of these function ids become fakes on the fake template.
    void FakeTabs(std::initializer_list<int> events) {
        for (int e : events) {
            InfoPageFactory::Register(e, [](std::shared_ptr<const InfoSubtubConfig> row) -> std::unique_ptr<InfoSubtubDataBase> {
                return std::make_unique<FakeSubtubData>(std::move(row));
            });
        }
    }
    // The info page's rows replaced.
    void Rows(const std::string& values) {
        ChangeConfig("DELETE FROM InfoSubtubConfig");
        ChangeConfig("INSERT INTO InfoSubtubConfig VALUES " + values);
    }
    // The info page made from its template, created (not opened).
    UIInfoNew* MakeInfoPage() {
        engine::GameObject* made = ResourcesManager::Instance()->Instantiate("UI/Info/UIInfoNew", nullptr, true);
        EXPECT_TRUE(made);
        if (!made) return nullptr;
        auto* page = made->GetComponent<UIInfoNew>();
        page->PageAwake();
        return page;
    }
};

}  // namespace lexora::testing
