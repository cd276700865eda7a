// The purchase report queue: every completed purchase's "UserBuyNew" row waits in the preference
// "PurchaseBQReportArchiveCache" (saved at once after each change) until the endpoint has confirmed it,
// and the waiting rows are posted again at each start. A row may so reach the endpoint more than once.
// The queue is bounded (setting "PurchaseReportMaxRows", 200 unless set): past it the oldest rows are
// given up with one line and their count; rows that cannot be read are given up the same way, and what
// was given up is cleared from the preference.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/Singleton.h"
#include "engine/DateTime.h"

namespace lexora {

enum class PurchaseBQState { E_Unknown = 0, E_HasReported = 1, E_NotReport = 2 };

// One purchase row waiting for its confirmation: what was bought, what it granted and the balances
// after the grant.
struct PurchaseInfoCell {
    std::string productId;
    std::string price;
    int addGoldNum = 0;
    int addHintNum = 0;
    int addShuffleNum = 0;
    int addLeftHint2Num = 0;
    engine::DateTime beforeBuyLastTime;  // the player's previous payment
    std::string payType;
    std::string orderId;
    engine::DateTime orderCreateTime;
    std::string buyFrom;
    int currentGold = 0;
    int currentHint1 = 0;
    int currentHint2 = 0;
    int currentShuffle = 0;
    int orderType = 0;
    std::string sceneName;
    PurchaseBQState purchaseBQState = PurchaseBQState::E_Unknown;
};

// The stored texts of the date-times: ISO 8601 to the tick ("2026-03-10T08:00:00.0000000").
std::string PurchaseTimeText(engine::DateTime time);
std::optional<engine::DateTime> ParsePurchaseTime(const std::string& text);

void to_json(nlohmann::ordered_json& j, const PurchaseInfoCell& cell);
// Throws nlohmann::json::exception for a cell that lacks a field or has one of the wrong kind.
void from_json(const nlohmann::ordered_json& j, PurchaseInfoCell& cell);

struct PurchaseBQReportArchiveCache {
    std::vector<PurchaseInfoCell> taskList;
};

class PurchaseBQReportManager : public Singleton<PurchaseBQReportManager> {
public:
    static constexpr const char* PrefsKey = "PurchaseBQReportArchiveCache";
    static constexpr const char* MaxRowsSetting = "PurchaseReportMaxRows";
    static constexpr int DefaultMaxRows = 200;

    // The start-up task: loads the queue and posts every waiting row again.
    void Init() { InitData(); }
    void InitData();
    // Queues a purchase row (and saves the queue) before anything is posted.
    void AddData(const std::string& productId, const std::string& price, int addGoldNum, int addHintNum, int addShuffleNum,
                 int addLeftHint2Num, engine::DateTime beforeBuyLastTime, const std::string& payType, const std::string& orderId,
                 engine::DateTime orderCreateTime, const std::string& buyFrom, int currentGold, int currentHint1, int currentHint2,
                 int currentShuffle, int orderType, PurchaseBQState purchaseBQState, const std::string& sceneName);
    // A confirmed row: removes every cell of that order and creation time, and saves the queue.
    void ConsumePurchaseReport(const std::string& orderId, engine::DateTime createTime);
    void SavePurchaseBQReportArchiveCacheData();

    // The queue as loaded or changed; none until loaded or created.
    const std::optional<PurchaseBQReportArchiveCache>& PurchaseBQReportArchiveCacheData() const { return cache_; }
    // Posts the "UserBuyNew" row of a cell with the given delivery callback.
    static void PutUserBuyNew(const PurchaseInfoCell& cell, BQAnalyReport::DeliveryCallback callback);

private:
    // The stored queue; none when the preference is missing. Cells that cannot be read, and the oldest
    // past the limit, are left out with one line each kind, and the preference is rewritten without them.
    static std::optional<PurchaseBQReportArchiveCache> GetPurchaseBQReportArchiveCacheData();
    static size_t Limit();
    // Gives up the oldest cells past the limit (one line); how many.
    static size_t TrimToLimit(PurchaseBQReportArchiveCache& cache);
    static void Store(const PurchaseBQReportArchiveCache& cache);
    PurchaseBQReportArchiveCache& Cache();

    std::optional<PurchaseBQReportArchiveCache> cache_;
};

}  // namespace lexora
