// The mini pass over the packaged databases: the data manager started, the player past the unlock level
// of function 31, the manager started, and the neighbours it asks faked: the shop's player tag, the word
// game's shells of the level in play and the report rows. Passes open through the manager's open
// listener, as the scheduler opens them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/ReportSink.h"
#include "app/items/ItemIds.h"
#include "support/PackagedDataFixture.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "meta/passes/minipass/MiniBPViews.h"
#include "shop/ShopApi.h"
#include "word/CellCollectType.h"
#include "word/WordGameApi.h"

namespace lexora::testing {

struct MiniPassNeighbours {
    int userTag = 1001;
    std::optional<WordGameApi::CollectOutput> output;
    std::vector<MiniBpReportValues> rows;
};

class MiniPassFakeShop : public ShopApi::Absent {
public:
    explicit MiniPassFakeShop(std::shared_ptr<MiniPassNeighbours> n) : n_(std::move(n)) {}
    int GetUserTag() override { return n_->userTag; }

private:
    std::shared_ptr<MiniPassNeighbours> n_;
};

class MiniPassFakeWord : public WordGameApi::Absent {
public:
    explicit MiniPassFakeWord(std::shared_ptr<MiniPassNeighbours> n) : n_(std::move(n)) {}
    std::optional<CollectOutput> LevelCollectOutput() override { return n_->output; }

private:
    std::shared_ptr<MiniPassNeighbours> n_;
};

class MiniPassFakeReports : public ReportSink {
public:
    explicit MiniPassFakeReports(std::shared_ptr<MiniPassNeighbours> n) : n_(std::move(n)) {}
    void PutMiniBpBasicOutput(const MiniBpReportValues& v) override { n_->rows.push_back(v); }

private:
    std::shared_ptr<MiniPassNeighbours> n_;
};

class MiniPassTest : public PackagedDataTest {
protected:
    MiniPassTest() {
        n = std::make_shared<MiniPassNeighbours>();
        ShopApi::Install(std::make_shared<MiniPassFakeShop>(n));
        WordGameApi::Install(std::make_shared<MiniPassFakeWord>(n));
        ReportSink::Install(std::make_shared<MiniPassFakeReports>(n));
        Player().CurrentLevel = 40100;
        Manager().Init();
    }

    static MiniBPManager& Manager() { return *MiniBPManager::Instance(); }

    // A schedule row of the pass (reward set 1, the paid track for everyone unless told otherwise).
    static MiniBPOpenConfig Row(int id, int rewardType = 1, const std::string& payCondition = "-1", int isPayShow = 1) {
        MiniBPOpenConfig row;
        row.id = id;
        row.startTime = "2026/01/05 00:00:00";
        row.endTime = "2099/01/12 12:00:00";
        row.uiTheme = "MiniBP_Beach";
        row.isPayShow = isPayShow;
        row.RewardType = rewardType;
        row.payShowCondition = payCondition;
        row.giftLimitTime = 24;
        return row;
    }
    // The pass opens (or settles) as the scheduler opens it.
    void Open(const MiniBPOpenConfig& row, ActiveType state = ActiveType::Opening) {
        auto activity = std::make_shared<MiniBPActivity>(row);
        activity->Time = TimeComponent(row.startTime, row.endTime, 0);
        activity->ActiveType = state;
        Manager().activityOpenEvent(activity);
    }
    // Reward row 1 with these thresholds; free rewards coins 10 x stage, paid rewards hints x stage.
    void Thresholds(const std::vector<int>& thresholds) {
        std::string need, basic, pay;
        for (size_t k = 0; k < thresholds.size(); ++k) {
            need += (k ? "," : "") + std::to_string(thresholds[k]);
            basic += (k ? ";" : "") + std::string("10010,") + std::to_string(10 * (k + 1));
            pay += (k ? ";" : "") + std::string("10002,") + std::to_string(k + 1);
        }
        ChangeConfig("DELETE FROM MiniBPRewardConfig; INSERT INTO MiniBPRewardConfig VALUES(1, 'com.lexora.minipass', '" + need + "', '" + basic +
                     "', '" + pay + "', '10010,500&10002,3')");
        Manager().refreshData();
    }
    void Buy() {
        Manager().BeginPurchase();
        ASSERT_TRUE(Manager().PayForReward(Manager().RewardProductId()));
    }
    // A won new main level that carried that many shells.
    void WinLevelWithShells(int shells) {
        n->output = WordGameApi::CollectOutput{static_cast<int>(CellCollectType::Shell), shells, shells};
        EventDispatcher::TriggerEvent<EventKey::E_GameSuccessAndClearArchive>(true);
    }
    int Coins() { return Player().GetPropCount(kCoinItemId); }

    std::shared_ptr<MiniPassNeighbours> n;
};

}  // namespace lexora::testing
