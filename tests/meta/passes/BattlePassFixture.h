// The battle pass over the packaged databases: the data manager started, the server clock in January
// 2026 (the packaged season of that month runs), the player past the entry level, and the neighbours the
// pass asks faked: the shop's player tag and payments, the owned themes and the analytics events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/FinishLevelParam.h"
#include "app/core/ReportSink.h"
#include "app/helpers/ThemeCatalog.h"
#include "data/archive/UPlayerPrefs.h"
#include "support/PackagedDataFixture.h"
#include "meta/passes/battlepass/BattlePassManager.h"
#include "shop/ShopApi.h"

namespace lexora::testing {

struct PassNeighbours {
    int userTag = 1001;
    std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> payments;
    std::vector<int> themes;  // theme ids known
    std::vector<int> owned;   // of them, owned
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

class PassFakeShop : public ShopApi::Absent {
public:
    explicit PassFakeShop(std::shared_ptr<PassNeighbours> n) : n_(std::move(n)) {}
    int GetUserTag() override { return n_->userTag; }
    std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> Payments() override { return n_->payments; }

private:
    std::shared_ptr<PassNeighbours> n_;
};

class PassFakeThemes : public ThemeCatalog {
public:
    explicit PassFakeThemes(std::shared_ptr<PassNeighbours> n) : n_(std::move(n)) {}
    bool IsThemeID(int id) const override { return std::find(n_->themes.begin(), n_->themes.end(), id) != n_->themes.end(); }
    std::vector<int> OwnedThemes() const override { return n_->owned; }

private:
    std::shared_ptr<PassNeighbours> n_;
};

class PassFakeReports : public ReportSink {
public:
    explicit PassFakeReports(std::shared_ptr<PassNeighbours> n) : n_(std::move(n)) {}
    void LogCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        n_->events.emplace_back(name, params);
    }

private:
    std::shared_ptr<PassNeighbours> n_;
};

class BattlePassTest : public PackagedDataTest {
protected:
    BattlePassTest() {
        n = std::make_shared<PassNeighbours>();
        InstallFakes();
        Player().CurrentLevel = 40110;
        Player().PlayLevel = 40110;
        SetServerTime(Utc(2026, 1, 12, 10));
        Manager().Init();
    }

    void InstallFakes() {
        ShopApi::Install(std::make_shared<PassFakeShop>(n));
        ThemeCatalog::Install(std::make_shared<PassFakeThemes>(n));
        ReportSink::Install(std::make_shared<PassFakeReports>(n));
    }
    // The game started again over the same folders, the fakes kept, the pass started.
    void RestartPass() {
        const int level = Player().CurrentLevel;
        RestartGame();
        InstallFakes();
        Player().CurrentLevel = level;
        Player().PlayLevel = level;
        Manager().Init();
    }

    static engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    }
    static BattlePassManager& Manager() { return *BattlePassManager::Instance(); }

    // Replaces the season rows ("Id, 'start', 'end', unlockLevel, leftLevel, 'counts'" each; 50 video coins,
    // 3 videos a day, no banner) and reloads.
    void Seasons(const std::vector<std::string>& rows) {
        std::string sql = "DELETE FROM BattlePassConfig;";
        for (const std::string& row : rows) sql += "INSERT INTO BattlePassConfig VALUES(" + row + ", 50, 3, '');";
        ChangeConfig(sql);
        Manager().InitData();
    }
    // Replaces the reward rows ("Id, 'product', 'condition', 'frame', 'icon', 'theme', 'items', 'fr', 'ir', 'tr', type").
    void Tracks(const std::vector<std::string>& rows) {
        std::string sql = "DELETE FROM BattlePassRewardConfig;";
        for (const std::string& row : rows) sql += "INSERT INTO BattlePassRewardConfig VALUES(" + row + ");";
        ChangeConfig(sql);
        Manager().InitData();
    }
    // Joins the running season at the player's level and wins that many qualifying levels.
    void JoinAndWin(int levels) {
        Manager().Check();
        ASSERT_EQ(Manager().JoinState(), BattlePassJoinState::E_Joined);
        for (int i = 0; i < levels; ++i) WinNewMainLevel();
        Manager().CheckLevelPass();
    }
    void WinNewMainLevel() {
        Player().PlayLevel = Player().CurrentLevel;
        Manager().OnLevelSuccess(FinishLevelParam());
        Player().CurrentLevel += 1;
        Player().PlayLevel = Player().CurrentLevel;
    }
    void Buy() { ASSERT_TRUE(Manager().CompletePurchase(Manager().PurchaseChapter())); }

    std::shared_ptr<PassNeighbours> n;
};

}  // namespace lexora::testing
