// The achievements over the packaged databases: a row builder, tasks built from rows on a fake host or
// the manager, the server clock set by the test, and the report rows and grants recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/core/FeatureGates.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/PackagedDataFixture.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/AchivimentTask.h"

namespace lexora::testing {

struct BadgeRows {
    struct Process {
        int id, percent, stage, total, progress;
        std::string title, task;
    };
    std::vector<Process> process;
    std::vector<std::string> claims;  // "id badge count source"
};

class RecordingBadgeAnalytics : public AnalyticsApi::Absent {
public:
    explicit RecordingBadgeAnalytics(std::shared_ptr<BadgeRows> rows) : rows_(std::move(rows)) {}
    void PutBadgeProcessInGame(int id, const std::string& title, int percent, const std::string& task, int stage, int total,
                               int progress) override {
        rows_->process.push_back({id, percent, stage, total, progress, title, task});
    }
    void PutBadgeRewardClaim(int id, const std::string&, const std::string&, int, const std::string&, int, int, int badge, int count, int,
                             const std::string& source) override {
        rows_->claims.push_back(std::to_string(id) + " " + std::to_string(badge) + " " + std::to_string(count) + " " + source);
    }

private:
    std::shared_ptr<BadgeRows> rows_;
};

// A task's host that records what the task tells it.
struct RecordingHost : AchivimentTaskHost {
    std::vector<std::string> notices;  // "progress ID NOW TOAST", "complete ID"
    int uploads = 0;
    std::optional<MedalOwned> owned;
    void OnAchivimentTaskProgress(int id, const std::string&, float now, bool toast, const std::string&) override {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "progress %d %.2f %d", id, now, toast ? 1 : 0);
        notices.emplace_back(buffer);
    }
    void OnAchivimentTaskComplete(int id, const std::string&) override { notices.push_back("complete " + std::to_string(id)); }
    void UploadProgress(int, const PlayerAchivimentData&) override { ++uploads; }
    std::optional<MedalOwned> GetMedalOwned(int) const override {
        if (!owned) return std::nullopt;
        return MedalOwned(owned->Id, owned->Count, owned->PickTime, owned->Extral);
    }
};

class AchievementTest : public PackagedDataTest {
protected:
    AchievementTest() {
        rows = std::make_shared<BadgeRows>();
        AnalyticsApi::Install(std::make_shared<RecordingBadgeAnalytics>(rows));
        UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 2);
        UPlayerPrefs::SetString(AchivimentManager::kDayKey, "");
        Player().CurrentLevel = 40021;
        Player().PlayLevel = 40021;
        SetServerTime(Utc(2026, 1, 12, 10));
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    }
    // A row of no kind: every text column "-1", a title and a description that exist.
    static std::shared_ptr<AchievementConfig> Row(int id) {
        auto row = std::make_shared<AchievementConfig>();
        row->Id = id;
        row->missionTitle = "73011";
        row->missionDescription = "73111";
        return row;
    }
    // A timed row of three one-hour stages counting valid words 2;3;4.
    static std::shared_ptr<AchievementConfig> TimedRow(int id) {
        auto row = Row(id);
        row->startTime = "2026-01-12 00:00:00";
        row->endTime = "2026-01-19 00:00:00";
        row->duration = "1:00:00;1:00:00;1:00:00";
        row->PropReward = "[10010,50];-1;[10010,5][10002,1]";
        row->BadgeReward = 2;
        row->BadgeAmount = "1;1;2";
        row->valideWord = "2;3;4";
        return row;
    }
    static std::shared_ptr<PlayerAchivimentData> NewRecord(int id) { return std::make_shared<PlayerAchivimentData>(id); }

    // The manager's rows replaced: the packaged AchievementConfig emptied and these rows written.
    void UseRows(const std::vector<std::shared_ptr<AchievementConfig>>& configs) {
        ChangeConfig("DELETE FROM AchievementConfig");
        SQLite3Operate writer(Archive().ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        for (const auto& c : configs) ASSERT_TRUE(writer.InsertT(*c)) << c->Id;
    }
    static AchivimentManager& Manager() { return *AchivimentManager::Instance(); }
    static AchivimentCheckArgument Word(const std::string& word, bool bonus = false) {
        AchivimentCheckArgument arg;
        arg.Word = word;
        arg.IsBouns = bonus;
        return arg;
    }

    std::shared_ptr<BadgeRows> rows;
};

}  // namespace lexora::testing
