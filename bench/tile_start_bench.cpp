// The tile start page and the tower page on the packaged templates: a fling through 50 map sections
// (500 levels) from the bottom to the top, one frame at a time (the longest frame and the time of the
// frames that streamed a section in are the counters); a refresh of the 3 sections in view with 200
// gifts opened; and the tower page's build with 100 floors (its 30 clouds, tree segments, floor
// markers, branches and gifts with their bubbles).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "ArchiveFixture.h"
#include "app/core/EventDispatcher.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "tile/TileGameActivity.h"
#include "tile/TileGameManager.h"
#include "tile/TileRegistration.h"
#include "tile/TowerTopManager.h"
#include "tile/UIMapSection.h"
#include "tile/UITileGameStart.h"
#include "tile/UITowerTop.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Exec(const std::string& sql) {
    SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
    sqlite3_exec(writer.Handle(), sql.c_str(), nullptr, nullptr, nullptr);
}

// The week's levels (every fifth a checkpoint) in the level table of its play mode, and a tower of the
// given floors for that mode with a reward floor every fifth (none: the tower off, so the checkpoints
// carry gifts).
void FillTables(int levels, int floors, const std::string& levelTable, int playMode) {
    std::string sql = "BEGIN; DELETE FROM " + levelTable + "; DELETE FROM TowerTopConfig;";
    for (int id = 1; id <= levels; ++id) {
        sql += "INSERT INTO " + levelTable + " VALUES (" + std::to_string(id) + ", '10010,20', " + (id % 5 == 0 ? "1" : "0") +
               ", '19002,1;10010,50', '', 0, 0, 0, '1001,1002,1003', '', 1, 100, 100, 200, 300, 400, 0, 0, 1);";
    }
    if (floors > 0) {
        std::string interval, reward;
        for (int f = 5; f <= floors; f += 5) {
            interval += std::string(interval.empty() ? "" : "&") + "5";
            reward += std::string(reward.empty() ? "" : "&") + "10010,50;19002,1;19003,1";
        }
        sql += "INSERT INTO TowerTopConfig VALUES (" + std::to_string(playMode) + ", 1, " + std::to_string(floors) + ", '" + interval + "', '" + reward + "', 3, 0);";
    }
    Exec(sql + "COMMIT;");
}

// The data manager, the page root and the hub with a week open on the packaged templates.
struct TilePages {
    ArchiveFixture fixture;
    PageManager* manager = nullptr;
    int mode = 0;  // the week's play mode

    TilePages(const std::string& name, int levels, int floors) : fixture(name) {
        engine::Debug::SetConsoleEnabled(false);
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        RegisterTile();
        TimeUtils::UpdateTimeStamp(engine::DateTime(2027, 1, 18, 12, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
        auto week = TileGameActivity::FromConstants(TimeUtils::ServerTime());
        mode = week->PlayMode();
        // The week of 2027-01-18 is a mahjong one (its levels in Tile_LevelConfig_Majiang); a triple week
        // reads Tile_LevelConfig.
        FillTables(levels, floors, mode == 2 ? "Tile_LevelConfig_Majiang" : "Tile_LevelConfig", mode);
        UPlayerPrefs::SetString(TileGameManager::kJoinedIds, "[160]");
        engine::GameObject* root = ResourcesManager::Instance()->Instantiate("UI/Root/UIRoot", nullptr, false);
        manager = root ? root->GetComponent<PageManager>() : nullptr;
        if (!manager) return;
        manager->Init();
        week->Time = TimeComponent(TimeUtils::ServerTime().AddHours(-2), TimeUtils::ServerTime().AddDays(3), 60);
        week->ActiveType = ActiveType::Opening;
        TileGameManager* hub = TileGameManager::Instance();
        hub->Init();
        hub->openEntrance(week);
        hub->JoinActivity();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) fixture.engine->Step(kFrame);
    }
    UITileGameStart* OpenMap() {
        UITileGameStart::showingLevelId = UITileGameStart::showingMaxLevelId = -1;
        TileGameManager::Instance()->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
        Frames(240);  // past the opening and its gift
        return dynamic_cast<UITileGameStart*>(manager->GetCurrentFullPage());
    }
};

void BM_StartPageFlingThrough50Sections(benchmark::State& state) {
    TilePages pages("tile-start-fling", 500, 0);
    UITileGameStart* page = pages.manager ? pages.OpenMap() : nullptr;
    if (!page) {
        state.SkipWithError("the start page did not open");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double longest = 0, streamedTotal = 0;
    int streamed = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The map built again from its first section, at the bottom.
        EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
        page->SetContentY(0);
        pages.Frames(1);
        state.ResumeTiming();
        // Upwards a fifth of a section a frame, until the section past the last level is in.
        const float top = -page->calculateContentHeight() + UITileGameStart::kViewHeight;
        for (float y = 0; page->MapSections().size() < 51 && frames < 20'000; y = std::max(top, y - 512)) {
            const size_t before = page->MapSections().size();
            page->SetContentY(y);
            const auto start = Clock::now();
            pages.fixture.engine->Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ++frames;
            longest = std::max(longest, ms);
            if (page->MapSections().size() > before) {
                streamedTotal += ms;
                ++streamed;
            }
        }
    }
    const size_t sections = page->MapSections().size();
    state.counters["sections"] = static_cast<double>(sections);
    if (sections < 51) {
        state.SkipWithError("the fling did not reach the map's 51 sections");
        return;
    }
    // A frame at rest with every section made, against one with the first section alone.
    auto restFrame = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < 60; ++i) pages.fixture.engine->Step(kFrame);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 60;
    };
    state.counters["rest_frame_all_ms"] = restFrame();
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    page->SetContentY(0);
    pages.Frames(2);
    state.counters["rest_frame_one_ms"] = restFrame();
    state.counters["longest_frame_ms"] = longest;
    state.counters["streaming_frame_ms"] = streamed ? streamedTotal / streamed : 0;
}
BENCHMARK(BM_StartPageFlingThrough50Sections)->Unit(benchmark::kMillisecond);

void BM_StartPageRefreshOf3Sections(benchmark::State& state) {
    TilePages pages("tile-start-refresh", 500, 0);
    std::string opened = "[";
    for (int i = 1; i <= 200; ++i) opened += (i > 1 ? "," : "") + std::to_string(i * 2);
    UPlayerPrefs::SetString(TileGameManager::kOpenedGifts, opened + "]");
    TileGameManager::Instance()->SetCurLevelIndex(25);
    TileGameManager::Instance()->SetMaxReachLevelIndex(25);
    UITileGameStart* page = pages.manager ? pages.OpenMap() : nullptr;
    if (!page) {
        state.SkipWithError("the start page did not open");
        return;
    }
    // Sections 1 to 3 in view: the map opens on section 2, section 1 streams in below, then section 3.
    for (float y : {-5000.0f, -6480.0f}) {
        for (int frame = 0; frame < 10; ++frame) {
            page->SetContentY(y);
            pages.Frames(1);
        }
    }
    for (auto _ : state) page->Refresh();
    state.counters["sections"] = static_cast<double>(page->MapSections().size());
}
BENCHMARK(BM_StartPageRefreshOf3Sections)->Unit(benchmark::kMicrosecond);

void BM_TowerPageBuild100Floors(benchmark::State& state) {
    TilePages pages("tile-tower-build", 30, 100);
    TileGameManager::Instance()->SetCurLevelIndex(9);
    UPlayerPrefs::SetBool(TowerTopManager::kFirst, false);
    auto* page = pages.manager ? dynamic_cast<UITowerTop*>(pages.manager->OpenUI(UITowerTop::kPageName)) : nullptr;
    pages.Frames(60);
    if (!page || !TileGameManager::Instance()->towerTop || TileGameManager::Instance()->towerTop->totalLevel != 100) {
        state.SkipWithError("the tower page did not open on 100 floors");
        return;
    }
    for (auto _ : state) {
        page->OnBeginOpen(false);
        state.PauseTiming();
        pages.Frames(1);  // the destroyed pictures go
        state.ResumeTiming();
    }
    state.counters["floors"] = static_cast<double>(page->floorList.size());
    state.counters["segments"] = page->treeSegments;
    state.counters["gifts"] = static_cast<double>(page->popups.size());
}
BENCHMARK(BM_TowerPageBuild100Floors)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora::bench
