// The butterfly collection over the packaged databases: the data manager started, the player past the
// unlock level, the server clock in the first season (2026-01-12, scene 101), the collection registered
// and built, the scheduler holding the season; report rows, cloud writes and bus events recorded, and
// randomness seeded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "data/sqlite/SQLite3Operate.h"
#include "events/butterfly/ButterflyRegistration.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "framework/activities/ActivityManager.h"
#include "support/PackagedDataFixture.h"

namespace lexora::testing {

struct ButterflyRows {
    std::vector<std::string> rows;  // "Hatch kind used left level", "Merge kind from to", ...
};

class RecordingButterflyAnalytics : public AnalyticsApi::Absent {
public:
    explicit RecordingButterflyAnalytics(std::shared_ptr<ButterflyRows> rows) : rows_(std::move(rows)) {}
    void PutLevelCocoonOutput(int total, int basic, int guide, int left) override {
        Add("Cocoon " + std::to_string(total) + " " + std::to_string(basic) + " " + std::to_string(guide) + " " + std::to_string(left));
    }
    void PutButterflyHatch(const ButterflyReportValues& v, int kind, int n, int used, int left) override {
        Add("Hatch " + std::to_string(kind) + " " + std::to_string(n) + " " + std::to_string(used) + " " + std::to_string(left) +
            " level " + std::to_string(v.sceneLevel) + " worth " + std::to_string(v.sceneBasicButterflyNum));
    }
    void PutButterflyMerge(const ButterflyReportValues& v, int kind, int from, int to) override {
        Add("Merge " + std::to_string(kind) + " " + std::to_string(from) + " " + std::to_string(to) + " count " +
            std::to_string(v.sceneButterflyNum));
    }
    void PutButterflySceneUpgrade(const ButterflyReportValues&, int from, int to) override {
        Add("Upgrade " + std::to_string(from) + " " + std::to_string(to));
    }

private:
    void Add(std::string row) { rows_->rows.push_back(std::move(row)); }
    std::shared_ptr<ButterflyRows> rows_;
};

class ButterflyTest : public PackagedDataTest {
protected:
    static constexpr int kScene = 101;

    ButterflyTest() {
        rows = std::make_shared<ButterflyRows>();
        AnalyticsApi::Install(std::make_shared<RecordingButterflyAnalytics>(rows));
        ButterflySceneManager::SetCloudSink([this](const ButterflyCloudWrite& w) { cloud.push_back(w); });
        ButterflySceneManager::SetRandom([this](int a, int b) { return std::uniform_int_distribution<int>(a, b - 1)(generator); });
        ButterflyData::SetGuidRandom([this] { return static_cast<uint64_t>(generator()) << 32 | generator(); });
        Player().CurrentLevel = 40030;
        Player().PlayLevel = 40030;
        SetServerTime(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc));
        for (int key : {84, 85, 151, 152}) Record(static_cast<EventKey>(key));
        RegisterButterfly();
        Scenes().Init();
        ActivityManager::Instance()->Init();
    }
    // The one reset while the fixture's records and generator are still there: the hooks it set use them.
    ~ButterflyTest() override { Registrations::ResetAll(); }

    // Events of one int argument, as "key(arg)".
    void Record(EventKey key) {
        EventDispatcher::AddEventListener(key, Callback<int32_t>::Make([this, key](int32_t v) {
            events.push_back(std::to_string(static_cast<int>(key)) + "(" + std::to_string(v) + ")");
        }));
    }

    ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }
    ButterflyScene& Active() { return *Scenes().GetActiveScene(); }
    SQLite3Operate& Db() { return *Archive().LocalSQLite3Operate; }
    std::shared_ptr<ButterflySceneLocalData> Stored(int scene = kScene) {
        return Db().SelectTbyId<ButterflySceneLocalData>(Value(scene));
    }
    // Sets the active scene's record (in memory and in the archive).
    void SetRecord(int egg, int hatches, int level = 1, const std::string& butterflies = "") {
        ButterflySceneLocalData& r = Active().LocalData;
        r.Egg = egg;
        r.HatchCount = hatches;
        r.Level = level;
        r.Butterflies = butterflies;
        Active().ButterflyList = *ButterfliesFromJson(butterflies);
        ASSERT_TRUE(Db().UpdateOrInsert(r));
    }
    // Rebuilds the collection over a changed configuration, the season active again.
    void Rebuild() {
        Scenes().ShutDown();
        Scenes().Init();
        Scenes().ReActiveScene();
    }
    std::shared_ptr<ButterflyActivity> Season(int id, int scene = kScene) {
        ButterflyOpenConfig row;
        row.id = id;
        row.sceneId = scene;
        row.startTime = "2026/01/05 00:00:00";
        row.endTime = "2026/01/19 00:00:00";
        auto a = std::make_shared<ButterflyActivity>(row);
        a->Time = TimeComponent(row.startTime, row.endTime, 0);
        return a;
    }

    std::shared_ptr<ButterflyRows> rows;
    std::vector<ButterflyCloudWrite> cloud;
    std::vector<std::string> events;
    std::mt19937 generator{20260112};
};

}  // namespace lexora::testing
