// The tile start page's tests on the packaged templates: the hub with a week open, the page root, and
// stand-ins for the pages of other features (recorded when they open).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/audio/AudioManager.h"
#include "app/core/Registrations.h"
#include "app/resources/ResourcesManager.h"
#include "support/PageStubs.h"
#include "tile/TileFixture.h"
#include "tile/TileRegistration.h"
#include "tile/UIMapSection.h"
#include "tile/UITileGameStart.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {

class StartPageTest : public TileHubTest {
protected:
    StartPageTest() {
        SetUpPages();
    }
    ~StartPageTest() override {
        stubs.reset();
        Registrations::ResetAll();
    }

    // The page root on the packaged template, the tile activity registered and stand-ins for the pages
    // of other features.
    void SetUpPages() {
        AudioManager::Instance()->Init();
        AudioManager::Instance()->SetSoundSwitch(true);
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        RegisterTile();
        InstallNeighbours(neighbours);
        stubs = std::make_unique<PageStubs>(false);
        root = ResourcesManager::Instance()->Instantiate("UI/Root/UIRoot", nullptr, false);
        manager = root->GetComponent<PageManager>();
        manager->Init();
        for (const char* page : {"GameReward", "UITileGameMain", "UITileGameAllLevelFinish"}) {
            stubs->Add(page);
        }
    }

    // A week of n levels with a checkpoint every fifth; the tower switched off unless asked.
    void Week(int n, bool tower = false) {
        std::vector<Row> rows;
        for (int i = 1; i <= n; ++i) rows.push_back({i, i % 5 == 0 ? 1 : 0, "1001"});
        SetLevels(rows);
        if (!tower) ChangeConfig("DELETE FROM TowerTopConfig");
        OpenWeek();
        Hub().JoinActivity();
    }
    void Progress(int cur, int max, const std::string& opened = "[]") {
        Hub().SetCurLevelIndex(cur);
        Hub().SetMaxReachLevelIndex(max);
        DataManager::Instance()->SetString(TileGameManager::kOpenedGifts, opened);
    }
    UITileGameStart* Open(OpenReason reason = OpenReason::Normal) {
        Hub().OpenGameStartPage(TileGameStartParams(reason, -1, 0));
        auto* page = dynamic_cast<UITileGameStart*>(manager->GetCurrentFullPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    int Locks() { return InputLockManager::Instance()->LockTimes(); }
    int Opened(const std::string& page) const {
        int n = 0;
        for (const auto& o : stubs->OpenedPages()) n += o.name == page ? 1 : 0;
        return n;
    }

    std::unique_ptr<PageStubs> stubs;
    engine::GameObject* root = nullptr;
    PageManager* manager = nullptr;
};

}  // namespace lexora::testing
