// Fixtures of the page framework tests: a fresh engine with an empty event bus and singletons and an
// in-memory configuration database for the UISystemConfig rows of the test.
//
// PagesTest makes the UI root in code; UiPagesTest instances the packaged UI root template and writes
// test page templates (a RecordingPage with a "Close" button) into the test's assets folder. Every
// RecordingPage writes its hooks, and the fixture the four page events, into one journal.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BoundFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "home/UiMain.h"
#include "support/EngineFixture.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/pages/UISystemConfig.h"

namespace lexora::testing {

using Lines = std::vector<std::string>;

// Journal lines: "A.OnBeginOpen(false)", "A.OnCoverPageRemove(P)", "event BeginOpen A".
inline std::vector<std::string>& Journal() {
    // The function is inline, so all test files that include this header share this one vector. It
    // outlives the fixtures, so lines stay until a fixture clears it or Take() swaps them out.
    static std::vector<std::string> lines;
    return lines;
}

// Templates name this type as a string, so it has to be registered before one of them is
// instanced; UiPagesTest does that in its constructor.
class RecordingPage : public PageBase {
public:
    // Returned by IsStillNeedBackByCloseOther. A template sets it through its "needBack" key;
    // without that key it stays true.
    bool needBack = true;
    int awakeCount = 0;

    void OnAwake() override {
        ++awakeCount;
        Note("OnAwake");
    }
    void OnBeginOpen(bool pIsBack) override { Note("OnBeginOpen", pIsBack); }
    void OnOpened(bool pIsBack) override { Note("OnOpened", pIsBack); }
    void OnBeginClose() override { Note("OnBeginClose"); }
    void OnClosed() override {
        // The base part runs before the line is written. OnClosed, OnBeginShow and OnBeginHide
        // forward to PageBase like this; the other overrides replace the base hook with the note
        // alone.
        PageBase::OnClosed();
        Note("OnClosed");
    }
    void OnReopen() override { Note("OnReopen"); }
    void RegisterEvents() override { Note("RegisterEvents"); }
    void UnregisterEvents() override { Note("UnregisterEvents"); }
    void OnCoveredByOtherPage() override { Note("OnCoveredByOtherPage"); }
    void OnCoverPageRemove(const std::string& pPageName) override { Note("OnCoverPageRemove(" + pPageName + ")"); }
    bool IsStillNeedBackByCloseOther() override { return needBack; }
    void OnBeginShow(bool pPlayAnimation) override {
        PageBase::OnBeginShow(pPlayAnimation);
        Note("OnBeginShow", pPlayAnimation);
    }
    void OnShowed() override { Note("OnShowed"); }
    void OnBeginHide(bool pPlayAnimation) override {
        PageBase::OnBeginHide(pPlayAnimation);
        Note("OnBeginHide", pPlayAnimation);
    }
    void OnHided() override { Note("OnHided"); }

private:
    void Note(const std::string& hook) { Journal().push_back(PageName() + "." + hook); }
    // The flag becomes part of the text: on page A, Note("OnOpened", true) writes
    // "A.OnOpened(true)".
    void Note(const std::string& hook, bool flag) { Note(hook + (flag ? "(true)" : "(false)")); }

    // Makes needBack settable from template JSON. awakeCount is not listed, as it is only counted
    // at run time.
    LEXORA_FIELDS(RecordingPage, needBack);
};

class PagesTest : public EngineTest {
protected:
    PagesTest() {
        // The journal is static and may still hold lines of an earlier test in the same process,
        // so it is emptied before this test can write to it.
        Journal().clear();
        // An in-memory SQLite database lives only as long as its connection, so each test begins
        // without rows and nothing reaches the disk.
        db = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        db->CreateTable<UISystemConfig>(true);
        // PageFactory takes no database argument; this shared handle is how lookups reach the rows
        // a test inserts.
        DataManager::Instance()->ConfigSQLite3Operate = db;
    }
    ~PagesTest() override { Journal().clear(); }

    // A row: full page or pop-up, history, priority, top-bar flags, mask, cache.
    void Row(const std::string& name, bool full, bool canBack = true, int priority = 0, const std::string& buttons = "",
             float mask = -1, bool cache = false, const std::string& path = "") {
        // Without a path the row points at "UI/Test/<name>", the place where Page and AnimatedPage
        // write their templates. openSound and LevelID are fixed at 0.
        UISystemConfig row(name, path.empty() ? "UI/Test/" + name : path, full, canBack, priority, 0, buttons, mask,
                           cache, 0, "", "");
        // ASSERT in a void helper returns from the helper only. The test is marked failed but runs
        // on, without its row.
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
        // The panel starts hidden to match a lock count of 0; InputLockManager shows it while a
        // count is held.
        panel->SetActive(false);
        lock = root->AddComponent<InputLockManager>();
        lock->mLockPanel = panel;
        manager = root->AddComponent<PageManager>();
        manager->pageRoot = pages;
        manager->hiddenPageRoot = hidden;
        // Init comes last, after the page roots and the lock panel have been assigned by hand.
        manager->Init();
        return manager;
    }

    // Shared with DataManager, so tests can insert rows directly and the page code sees them.
    std::shared_ptr<SQLite3Operate> db;
    // manager, lock and bar point at components owned by their game objects. They are null until
    // MakeRoot or MakeUiRoot has run and must not be deleted here.
    PageManager* manager = nullptr;
    InputLockManager* lock = nullptr;
    UiMain* bar = nullptr;
};

// A test writes its rows and templates with Page or AnimatedPage, calls MakeUiRoot, then opens
// pages, steps frames and compares Take(), Active() and History(). A page's row and template must
// exist before that page is opened.
class UiPagesTest : public PagesTest {
protected:
    UiPagesTest() {
        // Templates refer to components by type name, so registration has to come before any
        // Instantiate.
        RegisterPageComponents();
        engine::ComponentRegistry::Instance()
            .Register<RecordingPage>("RecordingPage")
            .Base<PageBase>();
        // The packaged UI root template, under the test's own assets.
        engine::AssetStore::Get().AddBundleRoot(LEXORA_BUILD_ASSETS);
        // The first entry spells out std::pair to fix the element type of the list; the other
        // three brace pairs convert to it.
        for (auto [key, name] : {std::pair{EventKey::E_PageBeginOpen, "BeginOpen"}, {EventKey::E_PageOpened, "Opened"},
                                 {EventKey::E_PageBeginClose, "BeginClose"}, {EventKey::E_PageClosed, "Closed"}}) {
            // The listener outlives this loop, so it captures its own copy of the label. Opening
            // page A then journals "event BeginOpen A".
            std::string label = name;
            EventDispatcher::AddEventListener(
                key, Callback<std::string, PageBase*>::Make([label](const std::string& page, PageBase*) {
                    Journal().push_back("event " + label + " " + page);
                }));
        }
    }

    // The UI root made from its template.
    PageManager* MakeUiRoot() {
        auto prefab = engine::AssetStore::Get().Load<engine::Template>(engine::AssetStore::BundlePath("UI/Root/UIRoot"));
        EXPECT_TRUE(prefab);
        // ASSERT cannot be used in a function that returns a value, so a failed load is reported
        // by EXPECT and leaves here with null.
        if (!prefab) return nullptr;
        root = prefab->Instantiate(nullptr);
        manager = root->GetComponent<PageManager>();
        lock = root->GetComponent<InputLockManager>();
        bar = dynamic_cast<UiMain*>(manager->GetUiMain());
        manager->Init();
        bar = dynamic_cast<UiMain*>(manager->GetUiMain());
        return manager;
    }

    // A row and a template for a test page.
    void Page(const std::string& name, bool full, bool canBack = true, int priority = 0, const std::string& buttons = "",
              float mask = -1, bool cache = false, bool needBack = true) {
        Row(name, full, canBack, priority, buttons, mask, cache);
        // The JSON is joined from raw string pieces and the name goes in unescaped, so it must not
        // hold quotes or backslashes. The full-stretch anchors make the page fill its parent, and
        // the button calls Close on the RecordingPage.
        WriteAsset("Bundles/UI/Test/" + name + ".prefab.json", R"({
  "name": ")" + name + R"(",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "RecordingPage", "needBack": )" + (needBack ? "true" : "false") + R"(}],
  "children": [{
    "name": "Close",
    "rect": {"anchoredPosition": [0, -400], "sizeDelta": [200, 100]},
    "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "", "component": "RecordingPage", "method": "Close"}]}]
  }]
})");
    }
    // A row and a template whose child "Panel" has an animator with the clips "On" and "Off" of these
    // lengths (a negative length leaves that clip out).
    void AnimatedPage(const std::string& name, bool full, bool canBack, float on, float off, float mask = -1,
                      const std::string& buttons = "", bool cache = false) {
        // Priority is fixed at 0, and the template below has no Close button and leaves needBack
        // at true. A test that needs a button to press on an animated page writes its own
        // template.
        Row(name, full, canBack, 0, buttons, mask, cache);
        std::string clips, states;
        // Adds one clip and the state of the same name, with commas only between entries.
        // clip("On", 0.5f) appends {"name": "On", "length": 0.500000} to clips and {"name": "On"}
        // to states.
        auto clip = [&](const char* clipName, float length) {
            // Only a negative length leaves the clip out; a length of 0 still makes a clip and a
            // state.
            if (length < 0) return;
            if (!clips.empty()) clips += ", ";
            clips += std::string(R"({"name": ")") + clipName + R"(", "length": )" + std::to_string(length) + "}";
            if (!states.empty()) states += ", ";
            states += std::string(R"({"name": ")") + clipName + R"("})";
        };
        clip("On", on);
        clip("Off", off);
        std::string transitions;
        // Setting the bool "On" leads to state On and clearing it to state Off, from any state.
        // Each transition is written only if its target state exists.
        if (on >= 0) transitions += R"({"from": "Any", "to": "On", "conditions": [{"parameter": "On", "mode": "If"}]})";
        if (off >= 0) {
            if (!transitions.empty()) transitions += ", ";
            transitions += R"({"from": "Any", "to": "Off", "conditions": [{"parameter": "On", "mode": "IfNot"}]})";
        }
        // The page starts in Off when there is an Off clip, otherwise in On. With on = 0.5 and off
        // = -1 the controller has the single state On, which is also the default, and one
        // transition to it.
        WriteAsset("Bundles/UI/Test/" + name + ".prefab.json", R"({
  "name": ")" + name + R"(",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "RecordingPage"}],
  "children": [{
    "name": "Panel",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "Animator", "controller": {
      "parameters": [{"name": "On", "type": "Bool"}],
      "clips": [)" + clips + R"(],
      "layers": [{"name": "Base Layer", "defaultState": ")" + std::string(off >= 0 ? "Off" : "On") + R"(", "states": [)" + states + R"(],
                  "transitions": [)" + transitions + R"(]}]}}]
  }]
})");
    }
    void WriteAsset(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(options_.assetsDir) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the caller loads it. Binary mode keeps line ends as written.
        std::ofstream(p, std::ios::binary) << text;
    }

    // Names of the active pages, bottom first.
    std::vector<std::string> Active() const {
        std::vector<std::string> names;
        // An entry whose page object no longer exists is listed as "<gone>" rather than skipped,
        // so a stale entry shows up in the comparison.
        for (auto& p : manager->ActivePages()) names.push_back(p ? p->PageName() : "<gone>");
        return names;
    }
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        // Full pages carry a star: a full UIHomePage is listed as "UIHomePage*", a pop-up by its
        // bare name.
        for (auto& h : manager->PageHistoryList()) names.push_back(h.pageName + (h.isFullPage ? "*" : ""));
        return names;
    }
    RecordingPage* Open(const std::string& name, PageParam param = {}) {
        // Null when OpenUI returns null, and also when the page made is not a RecordingPage.
        return dynamic_cast<RecordingPage*>(manager->OpenUI(name, std::move(param)));
    }
    RecordingPage* Active(const std::string& name) const {
        // Searches from the bottom and returns the first page of that name; null if none is
        // active.
        for (auto& p : manager->ActivePages()) {
            if (p && p->PageName() == name) return dynamic_cast<RecordingPage*>(p.Get());
        }
        return nullptr;
    }
    // The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        // The swap hands over the lines and leaves the journal empty in one step, so no line is
        // returned twice.
        lines.swap(Journal());
        return lines;
    }

    // Set by MakeUiRoot only; MakeRoot keeps its root in a local variable and leaves this null.
    engine::GameObject* root = nullptr;
};

}  // namespace lexora::testing
