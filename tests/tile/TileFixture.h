// The tile activity's hub over the packaged databases: the data manager started, the player past the
// activity's unlock level, the server clock set by the test, and helpers to open a week, change the
// level table and fake the engines of modes 3 to 7 and the neighbouring features' interfaces.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/UPlayerPrefs.h"
#include "support/PackagedDataFixture.h"
#include "shop/ShopApi.h"
#include "tile/HeartManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileGameActivity.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/TileGuideSupport.h"

namespace lexora::testing {

// What the hub asks of the neighbouring features (the shop's segment, the adverts, the report rows),
// recorded and answered as the test says.
struct Neighbours {
    int userTag = 999;
    bool interAllowed = false;
    int intersShown = 0;
    bool videoReady = false;
    std::vector<int> videos;
    std::vector<std::string> rewardRows, coinRows;
};

class FakeShop : public ShopApi::Absent {
public:
    explicit FakeShop(std::shared_ptr<Neighbours> n) : n_(std::move(n)) {}
    int GetUserTag() override { return n_->userTag; }

private:
    std::shared_ptr<Neighbours> n_;
};

class FakeAdverts : public AdvertsApi::Absent {
public:
    explicit FakeAdverts(std::shared_ptr<Neighbours> n) : n_(std::move(n)) {}
    bool CanShowTileGameInter() override { return n_->interAllowed; }
    bool TryShowInterstitial(int) override {
        ++n_->intersShown;
        return true;
    }
    bool IsRewardedVideoReady() override { return n_->videoReady; }
    void ShowRewardVideo(AdAddress placement) override { n_->videos.push_back(static_cast<int>(placement)); }

private:
    std::shared_ptr<Neighbours> n_;
};

class FakeAnalytics : public AnalyticsApi::Absent {
public:
    explicit FakeAnalytics(std::shared_ptr<Neighbours> n) : n_(std::move(n)) {}
    void PutTileGetReward(const std::string& scene, const std::string& source, int type, int id, int count, int coins) override {
        n_->rewardRows.push_back(scene + "|" + source + "|" + std::to_string(type) + "|" + std::to_string(id) + "|" +
                                 std::to_string(count) + "|" + std::to_string(coins));
    }
    void PutCoinConsumeNew(const std::string& item, int coins) override { n_->coinRows.push_back(item + "|" + std::to_string(coins)); }

private:
    std::shared_ptr<Neighbours> n_;
};

// Installs the fakes over the neighbours' interfaces (nullptr: the neighbours absent).
inline void InstallNeighbours(const std::shared_ptr<Neighbours>& n) {
    ShopApi::Install(n ? std::make_shared<FakeShop>(n) : nullptr);
    AdvertsApi::Install(n ? std::make_shared<FakeAdverts>(n) : nullptr);
    AnalyticsApi::Install(n ? std::make_shared<FakeAnalytics>(n) : nullptr);
}

// A fake engine of a play mode: records the levels it was asked to start and its bundle registrations.
struct FakeEngine {
    std::vector<TileLevelStart> starts;
    int inits = 0;
    int bundles = 0;
    int chain = 0;

    std::unique_ptr<TileEngine> Make(const std::string& suffix) {
        class Engine : public TileEngine {
        public:
            Engine(FakeEngine& fake, std::string suffix) : fake_(fake), suffix_(std::move(suffix)) {}
            std::string StartPage() const override { return "FakeStart" + suffix_; }
            std::string LevelTableSuffix() const override { return suffix_; }
            int JourneyFinishedText() const override { return 95121; }
            void Init() const override { ++fake_.inits; }
            void StartLevel(const TileLevelStart& s) const override { fake_.starts.push_back(s); }
            void RegisterJam(std::shared_ptr<JamTriggerEvents>) const override { ++fake_.bundles; }
            void RegisterScrew(std::shared_ptr<ScrewTriggerEvents>) const override { ++fake_.bundles; }
            void RegisterPebblix(std::shared_ptr<PebblixTriggerEvents>) const override { ++fake_.bundles; }
            int ChainPosition() const override { return fake_.chain; }

        private:
            FakeEngine& fake_;
            std::string suffix_;
        };
        return std::make_unique<Engine>(*this, suffix);
    }
};

class TileHubTest : public PackagedDataTest {
protected:
    // Monday 2027-01-18 12:00 UTC: inside the default window, week 159 after the base date 2024/1/01.
    static engine::DateTime Monday(int hour = 12, int dayOffset = 0) {
        return engine::DateTime(2027, 1, 18 + dayOffset, hour, 0, 0, 0, engine::DateTimeKind::Utc);
    }

    TileHubTest() {
        neighbours = std::make_shared<Neighbours>();
        InstallNeighbours(neighbours);
        // Modes 3 to 7 play on the fakes a test registers, none on the engines the composition wired.
        TileEngines::Clear();
        Player().CurrentLevel = 40031;
        SetServerTime(Monday());
        // A triple week unless the test sets another rotation (the shipped one makes this week mahjong).
        SetConstant(21, "0");
        MarkGuidesSeen();
    }

    TileGameManager& Hub() { return *TileGameManager::Instance(); }
    // A player who went through the hub's and the 2D engine's one-time guides.
    static void MarkGuidesSeen() {
        for (TileGuide g : kHubGuides) UPlayerPrefs::SetBool(TileGuideFlags::Key(g), false);
    }
    // The next start over the same data, a triple week again.
    void RestartGame() {
        PackagedDataTest::RestartGame();
        SetConstant(21, "0");
    }

    // Sets constants in the working copy and reloads them.
    void SetConstant(int id, const std::string& value) {
        ChangeConfig("DELETE FROM ConstantConfig WHERE Id = " + std::to_string(id));
        ChangeConfig("INSERT INTO ConstantConfig (Id, Value) VALUES (" + std::to_string(id) + ", '" + value + "')");
        ConstantData::Instance()->RefreshConstantConfigs();
    }

    // Replaces a level table with rows of (Id, Checkpoint, Chessboard, Chapter, SeedGroup).
    struct Row {
        int id;
        int checkpoint;
        std::string chessboard;
        int chapter = 0;
        std::string seedGroup = {};
    };
    void SetLevels(const std::vector<Row>& rows, const std::string& suffix = "") {
        const std::string table = "Tile_LevelConfig" + suffix;
        ChangeConfig("CREATE TABLE IF NOT EXISTS " + table +
                     " (Id INTEGER PRIMARY KEY, LevelReward TEXT, Checkpoint INTEGER, CheckpointReward TEXT, "
                     "AddLevelCheckpointReward TEXT, isAddLevel INTEGER, HardMark INTEGER, Chapter INTEGER, Chessboard TEXT, "
                     "SeedGroup TEXT, Scale INTEGER, ReplayCoin INTEGER, PlayonCoin1 INTEGER, PlayonCoin2 INTEGER, "
                     "PlayonCoin3 INTEGER, PlayonCoin4 INTEGER, IconNumber INTEGER, Time1 INTEGER, ReDealCardNew INTEGER)");
        ChangeConfig("DELETE FROM " + table);
        for (const Row& r : rows) {
            ChangeConfig("INSERT INTO " + table + " VALUES (" + std::to_string(r.id) + ", '10010,20', " +
                         std::to_string(r.checkpoint) + ", '19002,1', '', 0, 0, " + std::to_string(r.chapter) + ", '" +
                         r.chessboard + "', '" + r.seedGroup + "', 1, 50, 10, 20, 40, 80, 0, 90, 1)");
        }
    }

    // The week's object at the server time, with the default window around it, handed to the hub.
    std::shared_ptr<TileGameActivity> OpenWeek() {
        auto week = TileGameActivity::FromConstants(TimeUtils::ServerTime());
        const engine::DateTime monday = TimeUtils::ServerTime().Date().AddDays(
            -static_cast<double>((static_cast<int>(TimeUtils::ServerTime().DayOfWeek()) + 6) % 7));
        week->Time = TimeComponent(monday.AddHours(10), monday.AddDays(4).AddHours(5), 60);
        week->ActiveType = ActiveType::Opening;
        Hub().Init();
        Hub().openEntrance(week);
        return week;
    }

    std::shared_ptr<Neighbours> neighbours;
};

}  // namespace lexora::testing
