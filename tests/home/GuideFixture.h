// The chapter map and the tutorials on the whole game (the board tests' fixture: the UI root, the game
// root, the play page and the board over the packaged data) with the tutorial manager started as its
// start-up task does. Analytics events are recorded; features the tutorials ask answer through fakes.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalizationAdapter.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "home/GuideManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "word/BoardFixture.h"

namespace lexora::testing {

// Records the analytics events and the word-swipe rows.
struct RecordingSink : ReportSink {
    std::vector<std::string> events;
    int wordSwipes = 0;
    void LogCustomEvent(const std::string& name, const std::map<std::string, std::string>&) override { events.push_back(name); }
    void PutWordSwipe() override { ++wordSwipes; }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name ? 1 : 0;
        return n;
    }
};

class GuideGameTest : public BoardTest {
protected:
    GuideGameTest() {
        RegisterHelperComponents();
        sink = std::make_shared<RecordingSink>();
        ReportSink::Install(sink);
        GuideManager::Instance()->Init();
        // The board tests start with the bee tutorial shown; here every tutorial is still to come.
        DataManager::Instance()->SetBool("GuideBee", false);
        beginOpen_ = Callback<std::string, PageBase*>::Make([this](const std::string& name, PageBase*) { opened.push_back(name); });
        EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, beginOpen_);
    }

    // How many times the page began to open.
    int OpenedCount(const std::string& name) const { return static_cast<int>(std::count(opened.begin(), opened.end(), name)); }

    PlayerData& Player() { return *DataManager::Player; }
    DataManager& Archive() { return *DataManager::Instance(); }
    PageManager* Pages() { return PageManager::Instance(); }
    std::string CurrentPage() { return Pages()->GetCurrentUIName(); }
    std::string CurrentFullPage() {
        PageBase* full = Pages()->GetCurrentFullPage();
        return full ? full->PageName() : "";
    }
    // Opens the page and runs frames until it has opened (at most 2 s).
    template <class T = PageBase>
    T* Opened(const std::string& name, PageParam param = {}) {
        PageBase* page = Pages()->OpenUI(name, std::move(param));
        for (int i = 0; i < 120 && page && !page->isOpened; ++i) Frames(1);
        EXPECT_TRUE(page && page->isOpened) << name;
        return dynamic_cast<T*>(page);
    }
    // Runs frames until the page is the current one (at most the frames given).
    bool UntilCurrent(const std::string& name, int frames = 240) {
        for (int i = 0; i < frames && CurrentPage() != name; ++i) Frames(1);
        return CurrentPage() == name;
    }
    // The new player's first level brings the swipe tutorial over the play page: closed here without
    // its words found (its flag stays set), for the tests of what comes after it.
    void CloseFirstLevelSwipeTutorial() {
        ASSERT_TRUE(UntilCurrent("UIGuideSwipe"));
        Pages()->CloseCurrentPage();
        for (int i = 0; i < 120 && Pages()->CheckPageIsOpen("UIGuideSwipe"); ++i) Frames(1);
        ASSERT_FALSE(Pages()->CheckPageIsOpen("UIGuideSwipe"));
    }
    // The requests queued for the play page.
    std::vector<std::string> QueuedOverPlayPage() const {
        std::vector<std::string> out;
        if (const PageManager::Task* task = PageManager::Instance()->QueuedTasks().Find("UIGameMenu")) {
            for (const auto& t : task->list) out.push_back(t.pageName);
        }
        return out;
    }

    std::shared_ptr<RecordingSink> sink;
    std::vector<std::string> opened;

private:
    Callback<std::string, PageBase*> beginOpen_;
};

}  // namespace lexora::testing
