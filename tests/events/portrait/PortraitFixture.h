// The portrait event over the packaged databases: the data manager started, the player past the
// event's unlock level on a new main level, the server clock inside the January window, the manager
// started, the report rows and cloud uploads recorded, and the board's acorns scripted. Open() opens a
// window as the scheduler does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/core/Registrations.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/portrait/BasicOutputManager.h"
#include "events/portrait/PortraitManager.h"
#include "support/PackagedDataFixture.h"
#include "word/WordGameApi.h"

namespace lexora::testing {

struct PortraitRows {
    std::vector<std::string> basic, pieces, uses;
    // Throws from the piece row with this number (1-based), to break a box half-way.
    int throwOnPiece = 0;
};

class RecordingPortraitAnalytics : public AnalyticsApi::Absent {
public:
    explicit RecordingPortraitAnalytics(std::shared_ptr<PortraitRows> rows) : rows_(std::move(rows)) {}
    // Rows of the tile activity's copy end in " e1".
    static std::string Entry(int enterType) { return enterType == 0 ? "" : " e" + std::to_string(enterType); }
    void PutPortraitBasicOutput(int acorns, int complete, int enterType) override {
        rows_->basic.push_back(std::to_string(acorns) + " " + std::to_string(complete) + Entry(enterType));
    }
    void PutPortraitPieceOutput(int pick, int id, int newPiece, int newPortrait, int repeat, int chips, int complete, int enterType) override {
        rows_->pieces.push_back(std::to_string(pick) + " " + std::to_string(id) + " " + std::to_string(newPiece) + " " +
                                std::to_string(newPortrait) + " " + std::to_string(repeat) + " " + std::to_string(chips) + " " +
                                std::to_string(complete) + Entry(enterType));
        if (rows_->throwOnPiece == static_cast<int>(rows_->pieces.size())) throw std::runtime_error("injected failure");
    }
    void PutPortraitUse(int id, int scene, bool bought, int enterType) override {
        rows_->uses.push_back(std::to_string(id) + " " + std::to_string(scene) + " " + (bought ? "1" : "0") + Entry(enterType));
    }

private:
    std::shared_ptr<PortraitRows> rows_;
};

// The level in play as the word game reports it: its collect output.
class ScriptedBoard : public WordGameApi::Absent {
public:
    std::optional<CollectOutput> output;
    int cleared = 0;
    std::optional<CollectOutput> LevelCollectOutput() override { return output; }
    void ClearCollectItems() override { ++cleared; }
};

class PortraitTest : public PackagedDataTest {
protected:
    static constexpr int kCase = 7;

    PortraitTest() { Start(); }
    // The one reset while the fixture's records are still there: the cloud sink writes into them.
    ~PortraitTest() override { Registrations::ResetAll(); }

    void Start() {
        rows = std::make_shared<PortraitRows>();
        AnalyticsApi::Install(std::make_shared<RecordingPortraitAnalytics>(rows));
        board = std::make_shared<ScriptedBoard>();
        WordGameApi::Install(board);
        PortraitManager::SetCloudSink([this](const std::string& text) { cloud.push_back(text); });
        Player().CurrentLevel = 40040;
        Player().PlayLevel = 40040;
        SetServerTime(Utc(2026, 1, 12, 10));
        Manager().Init();
        BasicOutputManager::Instance()->Init();
    }
    // The game started again over the same data folder.
    void RestartPortrait() {
        RestartGame();
        Start();
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    }
    static PortraitOpenConfig Row(int id, int scene = kCase, int notTrigger = 3600, const std::string& start = "2026/01/05 00:00:00",
                                  const std::string& end = "2026/01/19 12:00:00") {
        PortraitOpenConfig row;
        row.id = id;
        row.startTime = start;
        row.endTime = end;
        row.sceneId = scene;
        row.notTrigger = notTrigger;
        return row;
    }
    std::shared_ptr<PortraitActivity> Open(const PortraitOpenConfig& row, ActiveType state = ActiveType::Opening) {
        auto activity = std::make_shared<PortraitActivity>(row);
        activity->Time = TimeComponent(row.startTime, row.endTime, 0);
        activity->ActiveType = state;
        Manager().OnOpenActivity(activity);
        return activity;
    }
    static PortraitManager& Manager() { return *PortraitManager::Instance(); }
    static PortraitArchiveCache& Record() { return Manager().MutableRecord(); }
    // Sets the chips of the case's portraits 1..n (ids 100701..) and saves.
    static void SetChips(const std::vector<int>& chips) {
        for (size_t i = 0; i < chips.size(); ++i) Manager().GetItemDataByAvatarID(100701 + static_cast<int>(i))->existChip = chips[i];
        Manager().SavePortraitArchiveCache();
    }
    static int Chips(int id) { return Manager().GetItemDataByAvatarID(id)->existChip; }
    // Every chip owned by the case's normal portraits plus the excess chips.
    static int ChipTotal() {
        int n = Record().ExcessChip;
        for (const auto& e : Manager().GetItemDatasByCaseID(kCase, true)) n += e.existChip;
        return n;
    }

    std::shared_ptr<PortraitRows> rows;
    std::shared_ptr<ScriptedBoard> board;
    std::vector<std::string> cloud;
};

}  // namespace lexora::testing
