// The mining event over the packaged databases: the data manager started, the player past the event's
// unlock level, the server clock inside the January event, the manager listening, and the mining rows
// recorded. Open() opens a schedule row as the scheduler does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "events/mining/MiningGameManager.h"
#include "support/PackagedDataFixture.h"

namespace lexora::testing {

// Starts the mining manager at a fixed time and player level, and lets tests open an event and dig
// its board. Analytics calls end up as lines of text in one record that the recorder and the
// fixture share. A test opens a row first, then digs through the manager, and can compare the
// lines afterwards.
struct MiningRows {
    std::vector<std::string> lollipops, digs, claims;
};

// Overrides three calls; the others keep what Absent does.
class RecordingMiningAnalytics : public AnalyticsApi::Absent {
public:
    explicit RecordingMiningAnalytics(std::shared_ptr<MiningRows> rows) : rows_(std::move(rows)) {}
    void PutMiningLollipopOutput(int type, int count) override {
        rows_->lollipops.push_back(std::to_string(type) + " " + std::to_string(count));
    }
    void PutMiningDigMine(int stage, int n, int valid, int candy, int finished) override {
        // Fields are joined by single spaces in parameter order: stage 1, n 3, valid 1, candy 0,
        // finished 0 gives "1 3 1 0 0".
        rows_->digs.push_back(std::to_string(stage) + " " + std::to_string(n) + " " + std::to_string(valid) + " " + std::to_string(candy) +
                              " " + std::to_string(finished));
    }
    void PutMiningClaimReward(int type, const std::string& stages) override { rows_->claims.push_back(std::to_string(type) + " " + stages); }

private:
    std::shared_ptr<MiningRows> rows_;
};

class MiningTest : public PackagedDataTest {
protected:
    MiningTest() {
        // Has to come before the recorder is built, which keeps its own pointer to this record;
        // replacing rows later would leave it writing to the old one.
        rows = std::make_shared<MiningRows>();
        AnalyticsApi::Install(std::make_shared<RecordingMiningAnalytics>(rows));
        Player().CurrentLevel = 40040;
        // Falls inside the default window of Row(), 7 to 14 January, and is set before Init()
        // runs.
        SetServerTime(Utc(2026, 1, 12, 10));
        Manager().Init();
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    }
    static MiningOpenConfig Row(int id, const std::string& start = "2026/01/07 00:00:00", const std::string& end = "2026/01/14 00:00:00",
                                int notTrigger = 3600) {
        MiningOpenConfig row;
        row.id = id;
        row.startTime = start;
        row.endTime = end;
        row.notTrigger = notTrigger;
        return row;
    }
    std::shared_ptr<MiningGameActivity> Open(const MiningOpenConfig& row) {
        auto activity = std::make_shared<MiningGameActivity>(row);
        activity->Time = TimeComponent(row.startTime, row.endTime, row.notTrigger);
        Manager().ActivityOpenEvent(activity);
        return activity;
    }
    static MiningGameManager& Manager() { return *MiningGameManager::Instance(); }

    // Breaks every cell of the candy (as the cell view does).
    void DigCandy(int id) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        auto layout = Manager().GetCurrentLayout();
        ASSERT_TRUE(layout);
        // Ids start at 1, so candy 1 is candys[0]. The copy keeps the list of cells intact if a
        // break changes the board.
        const MiningCandyData candy = layout->candys[static_cast<size_t>(id - 1)];
        for (const auto& row : candy.Cells) {
            for (const Pos2DInt& p : row) {
                MiningCellData* cell = Manager().GetCurrentLayout()->Cell(p.x, p.y);
                ASSERT_TRUE(cell);
                cell->broken = true;
                Manager().BreakOneCell(cell);
            }
        }
    }
    // Digs every candy of the current board.
    void ClearStage() {
        auto layout = Manager().GetCurrentLayout();
        ASSERT_TRUE(layout);
        // Read before the first dig, so the loop's bound stays put whatever the digs do to the
        // current layout.
        const int n = layout->TotalCandysCount();
        Manager().SetLollipopCount(100);
        for (int id = 1; id <= n; ++id) DigCandy(id);
    }

    std::shared_ptr<MiningRows> rows;
};

}  // namespace lexora::testing
