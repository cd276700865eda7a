// The festival over the packaged databases: the data manager started, the bingo tables loaded, the
// player past the festival's unlock level, the server clock set by the test, the report rows and the
// cloud mirrors recorded, and helpers to open a festival row and to build boards from fixed layouts.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analytics/AnalyticsApi.h"
#include "app/core/Registrations.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "support/PackagedDataFixture.h"
#include "support/Process.h"

namespace lexora::testing {

// The festival rows as text: "BingoBoard type layoutId ..." and "Bingo_GetReward type id count".
struct FestivalRows {
    std::vector<std::string> boards, rewards;
    std::vector<int> boardTypes;
    std::vector<int> boardLayoutIds;
};

class RecordingAnalytics : public AnalyticsApi::Absent {
public:
    explicit RecordingAnalytics(std::shared_ptr<FestivalRows> rows) : rows_(std::move(rows)) {}
    void PutBingoBoard(int tokenId, const BingoGameData& g, const BingoGameTempData& t, const std::string& reward, int type,
                       int got, int spent, int size, const std::string& times) override {
        rows_->boardTypes.push_back(type);
        rows_->boardLayoutIds.push_back(t.stepLayoutId + 1);
        rows_->boards.push_back(std::to_string(type) + " got " + std::to_string(got) + " spent " + std::to_string(spent) + " size " +
                                std::to_string(size) + " times " + times + " board " + std::to_string(t.Id) + " token " +
                                std::to_string(tokenId) + " festival " + std::to_string(g.festivalId) + " reward " + reward);
    }
    void PutBingoGetReward(const std::string& type, int id, int count, const BingoGameData*, const BingoGameTempData*, int) override {
        rows_->rewards.push_back(type + " " + std::to_string(id) + " " + std::to_string(count));
    }

private:
    std::shared_ptr<FestivalRows> rows_;
};

class FestivalTest : public PackagedDataTest {
public:
    static constexpr int kToken = 80001;

protected:

    FestivalTest() {
        rows = std::make_shared<FestivalRows>();
        AnalyticsApi::Install(std::make_shared<RecordingAnalytics>(rows));
        BingoGameDataManager::SetCloudSink([this](const BingoCloudUpdate& u) { cloud.push_back(u); });
        Player().CurrentLevel = 40030;
        SetServerTime(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc));
        BingoConfigManager::Instance()->Init();
        // Boards built by the tests are drawn from a seeded generator.
        BingoGameDataManager::Instance()->SetRandom(
            [this](int a, int b) { return b <= a ? a : std::uniform_int_distribution<int>(a, b - 1)(generator); });
    }
    // The one reset while the fixture's records are still there: the sinks it set write into them.
    ~FestivalTest() override { Registrations::ResetAll(); }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    }

    // A festival row as the packaged table has it, with the id and window given.
    static FestivalOpenConfig Row(int id, const std::string& start = "2026/01/09 00:00:00",
                                  const std::string& end = "2026/01/16 00:00:00", int stopJoin = 86400) {
        FestivalOpenConfig row;
        row.Id = id;
        row.startTime = start;
        row.endTime = end;
        row.eventType = "Bingo";
        row.eventTokenId = kToken;
        row.stopJoinTime = stopJoin;
        row.productOrderID = "101,102,103";
        row.progressGroupId = 1;
        row.param1 = "1";
        row.param2 = "1";
        return row;
    }

    // Opens the row as the scheduler does.
    std::shared_ptr<FestivalActivity> Open(const FestivalOpenConfig& row) {
        auto activity = std::make_shared<FestivalActivity>(row);
        activity->Time = TimeComponent(row.startTime, row.endTime, row.stopJoinTime);
        activity->ActiveType = ActiveType::Opening;
        FestivalOpenManager::Instance()->onOpenActivity(activity);
        return activity;
    }

    BingoGameDataManager& Bingo() { return *BingoGameDataManager::Instance(); }
    SQLite3Operate& Db() { return *Archive().LocalSQLite3Operate; }

    // Runs the body in a forked child that writes one byte when it is about to do the work under test,
    // and kills it with SIGKILL up to maxMicros after that byte; the archive is then read as a new start
    // finds it.
    static void KillDuring(const std::function<void(int fd)>& body, std::mt19937& rng, int maxMicros) {
        ChildWriter child = ForkWriter(body);
        ASSERT_GT(child.pid, 0);
        char byte = 0;
        ASSERT_EQ(read(child.readFd, &byte, 1), 1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicros)(rng));
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.readFd);
    }

    // Counts the cloud updates to one path.
    size_t CloudCount(const std::string& suffix) const {
        size_t n = 0;
        for (const auto& u : cloud) n += u.path.size() >= suffix.size() && u.path.compare(u.path.size() - suffix.size(), suffix.size(), suffix) == 0;
        return n;
    }

    std::shared_ptr<FestivalRows> rows;
    std::vector<BingoCloudUpdate> cloud;
    std::mt19937 generator{20260112};
};

}  // namespace lexora::testing
