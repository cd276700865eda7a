/*
 * Keeps purchase rows in memory and mirrors them as JSON in one preference. AddData appends a row,
 * trims the queue and stores it; InitData reloads the queue and posts the rows marked E_NotReport,
 * and the delivery callback leads to ConsumePurchaseReport, which removes the row and stores the
 * queue again. Cache() loads the queue on first use, so these calls may come before InitData.
 * Order id and creation time together identify a row, so both must survive storing unchanged.
 */
#include "analytics/PurchaseBQReportManager.h"

#include <algorithm>
#include <cstdint>

#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/DateTimeFormat.h"

namespace lexora {

namespace {

// The seven fraction digits matter: ConsumePurchaseReport compares creation times for equality, so
// a time cut to milliseconds would no longer match its reloaded row.
constexpr const char* kTimeFormat = "yyyy-MM-ddTHH:mm:ss.fffffff";

engine::DateTime TimeOf(const nlohmann::ordered_json& j, const char* key) {
    // A missing key or a value that is not a string already throws a json exception here; an
    // unreadable text is thrown as the same family below, so the loader's one catch handles all
    // three.
    std::optional<engine::DateTime> time = ParsePurchaseTime(j.at(key).get<std::string>());
    if (!time) throw nlohmann::json::other_error::create(501, std::string("unreadable date-time in ") + key, &j);
    return *time;
}

// A whole number of the cell: anything else (a real, a number out of int's range) makes the cell unreadable.
int IntOf(const nlohmann::ordered_json& j, const char* key) {
    const nlohmann::ordered_json& v = j.at(key);
    // is_number_integer is also true for unsigned values, which the parser uses for numbers
    // without a minus sign. They are kept out here because a huge one read as int64_t could wrap:
    // 18446744073709551615 would pass as -1. So -5 is taken here, 200 by the next test, and
    // 2147483648 or 1.5 by neither.
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX) {
        return static_cast<int>(v.get<int64_t>());
    }
    if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)) {
        return static_cast<int>(v.get<uint64_t>());
    }
    throw nlohmann::json::other_error::create(501, std::string("not a whole number in ") + key, &j);
}

}  // namespace

std::string PurchaseTimeText(engine::DateTime time) { return engine::DateTimeFormat::Format(time, kTimeFormat); }

std::optional<engine::DateTime> ParsePurchaseTime(const std::string& text) {
    engine::DateTime out;
    if (engine::DateTimeFormat::TryParseExact(text, kTimeFormat, out)) return out;
    // A time stored without a fraction is accepted too, read as a whole second.
    if (engine::DateTimeFormat::TryParseExact(text, "yyyy-MM-ddTHH:mm:ss", out)) return out;
    return std::nullopt;
}

// The keys here and in from_json must stay the same: every one is required on reading, so a key
// renamed or added on one side makes the rows already stored unreadable.
void to_json(nlohmann::ordered_json& j, const PurchaseInfoCell& c) {
    j = nlohmann::ordered_json{{"productId", c.productId},
                               {"price", c.price},
                               {"addGoldNum", c.addGoldNum},
                               {"addHintNum", c.addHintNum},
                               {"addShuffleNum", c.addShuffleNum},
                               {"addLeftHint2Num", c.addLeftHint2Num},
                               {"beforeBuyLastTime", PurchaseTimeText(c.beforeBuyLastTime)},
                               {"payType", c.payType},
                               {"orderId", c.orderId},
                               {"orderCreateTime", PurchaseTimeText(c.orderCreateTime)},
                               {"buyFrom", c.buyFrom},
                               {"currentGold", c.currentGold},
                               {"currentHint1", c.currentHint1},
                               {"currentHint2", c.currentHint2},
                               {"currentShuffle", c.currentShuffle},
                               {"orderType", c.orderType},
                               {"sceneName", c.sceneName},
                               {"purchaseBQState", static_cast<int>(c.purchaseBQState)}};
}

void from_json(const nlohmann::ordered_json& j, PurchaseInfoCell& c) {
    j.at("productId").get_to(c.productId);
    j.at("price").get_to(c.price);
    c.addGoldNum = IntOf(j, "addGoldNum");
    c.addHintNum = IntOf(j, "addHintNum");
    c.addShuffleNum = IntOf(j, "addShuffleNum");
    c.addLeftHint2Num = IntOf(j, "addLeftHint2Num");
    c.beforeBuyLastTime = TimeOf(j, "beforeBuyLastTime");
    j.at("payType").get_to(c.payType);
    j.at("orderId").get_to(c.orderId);
    c.orderCreateTime = TimeOf(j, "orderCreateTime");
    j.at("buyFrom").get_to(c.buyFrom);
    c.currentGold = IntOf(j, "currentGold");
    c.currentHint1 = IntOf(j, "currentHint1");
    c.currentHint2 = IntOf(j, "currentHint2");
    c.currentShuffle = IntOf(j, "currentShuffle");
    c.orderType = IntOf(j, "orderType");
    j.at("sceneName").get_to(c.sceneName);
    c.purchaseBQState = static_cast<PurchaseBQState>(IntOf(j, "purchaseBQState"));
}

// An empty optional means that there is no preference at all; a preference with unusable content
// gives an empty queue instead.
std::optional<PurchaseBQReportArchiveCache> PurchaseBQReportManager::GetPurchaseBQReportArchiveCacheData() {
    if (!UPlayerPrefs::HasKey(PrefsKey)) return std::nullopt;
    const std::string text = UPlayerPrefs::GetString(PrefsKey);
    PurchaseBQReportArchiveCache cache;
    // With exceptions switched off, text that is not JSON gives a discarded value, which is not an
    // object and so falls into the branch below together with valid JSON of another kind.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Error("PurchaseBQReportManager: the stored purchase rows are not readable; they are given up");
        // Cleared, so that it is not read (and given up) again at every start.
        UPlayerPrefs::DeleteKey(PrefsKey);
        UPlayerPrefs::Save();
        return cache;
    }
    auto list = j.find("taskList");
    if (list == j.end() || !list->is_array()) return cache;
    // One line for each kind of loss, with its count.
    size_t unreadable = 0;
    std::string firstProblem;
    for (const auto& item : *list) {
        try {
            // The cell is converted completely before it is added, so a row that throws halfway
            // leaves nothing in the list and the rows after it are still read.
            cache.taskList.push_back(item.get<PurchaseInfoCell>());
        } catch (const nlohmann::json::exception& e) {
            if (unreadable++ == 0) firstProblem = e.what();
        }
    }
    if (unreadable > 0) {
        Log::Error("PurchaseBQReportManager: " + std::to_string(unreadable) +
                   " stored purchase rows are not readable and are given up (the first: " + firstProblem + ")");
    }
    const size_t overLimit = TrimToLimit(cache);
    // The preference is rewritten only when rows were dropped; otherwise the stored text already
    // matches the queue.
    if (unreadable > 0 || overLimit > 0) Store(cache);
    return cache;
}

size_t PurchaseBQReportManager::Limit() {
    // The floor of 1 is applied before the cast: a setting of -1 turned into size_t would be a
    // huge number and leave the queue unbounded. A setting of 0 also gives 1.
    return static_cast<size_t>(std::max(1, FixedSettings::GetInt(MaxRowsSetting, DefaultMaxRows)));
}

size_t PurchaseBQReportManager::TrimToLimit(PurchaseBQReportArchiveCache& cache) {
    const size_t limit = Limit();
    if (cache.taskList.size() <= limit) return 0;
    const size_t over = cache.taskList.size() - limit;
    // New rows are appended at the end, so the oldest stand at the front: with 203 rows and a
    // limit of 200 the first 3 go.
    cache.taskList.erase(cache.taskList.begin(), cache.taskList.begin() + static_cast<std::ptrdiff_t>(over));
    Log::Error("PurchaseBQReportManager: the queue of purchase rows is full (" + std::to_string(limit) + "); gave up the " +
               std::to_string(over) + " oldest");
    return over;
}

void PurchaseBQReportManager::Store(const PurchaseBQReportArchiveCache& cache) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PurchaseInfoCell& cell : cache.taskList) list.push_back(cell);
    UPlayerPrefs::SetString(PrefsKey, nlohmann::ordered_json{{"taskList", list}}.dump());
}

PurchaseBQReportArchiveCache& PurchaseBQReportManager::Cache() {
    // A purchase or confirmation before the start-up task has loaded the queue adds to the stored rows
    // instead of replacing them.
    if (!cache_) cache_ = GetPurchaseBQReportArchiveCacheData();
    // With no preference stored the queue starts empty, so the reference returned is always to a
    // real queue.
    if (!cache_) cache_.emplace();
    return *cache_;
}

void PurchaseBQReportManager::SavePurchaseBQReportArchiveCacheData() { Store(Cache()); }

void PurchaseBQReportManager::PutUserBuyNew(const PurchaseInfoCell& c, BQAnalyReport::DeliveryCallback callback) {
    BQAnalyReport::PutUserBuyNew(c.productId, c.price, c.addGoldNum, c.addHintNum, c.addShuffleNum, c.addLeftHint2Num,
                                 c.beforeBuyLastTime, c.payType, c.orderId, c.orderCreateTime, c.buyFrom, c.currentGold,
                                 c.currentHint1, c.currentHint2, c.currentShuffle, c.orderType, std::move(callback), c.sceneName);
}

void PurchaseBQReportManager::InitData() {
    cache_ = GetPurchaseBQReportArchiveCacheData();
    if (!cache_) return;
    // Copies: a confirmation that arrives at once changes the list.
    const std::vector<PurchaseInfoCell> waiting = cache_->taskList;
    for (const PurchaseInfoCell& cell : waiting) {
        // Rows in another state are not posted, but they stay in the queue and count towards its
        // limit.
        if (cell.purchaseBQState != PurchaseBQState::E_NotReport) continue;
        // The id and time are captured by value because the callback may run after this loop and
        // its copies are gone. It reads neither argument: whenever it runs, the row is removed.
        PutUserBuyNew(cell, [orderId = cell.orderId, created = cell.orderCreateTime](bool, const ReportRow&) {
            PurchaseBQReportManager::Instance()->ConsumePurchaseReport(orderId, created);
        });
    }
}

void PurchaseBQReportManager::AddData(const std::string& productId, const std::string& price, int addGoldNum, int addHintNum,
                                      int addShuffleNum, int addLeftHint2Num, engine::DateTime beforeBuyLastTime,
                                      const std::string& payType, const std::string& orderId, engine::DateTime orderCreateTime,
                                      const std::string& buyFrom, int currentGold, int currentHint1, int currentHint2,
                                      int currentShuffle, int orderType, PurchaseBQState purchaseBQState,
                                      const std::string& sceneName) {
    // The values are matched to the struct by position, so they follow the field order: sceneName
    // comes before purchaseBQState, the reverse of the parameters. A field inserted in the struct
    // must be inserted here at the same place.
    Cache().taskList.push_back(PurchaseInfoCell{productId, price, addGoldNum, addHintNum, addShuffleNum, addLeftHint2Num,
                                                beforeBuyLastTime, payType, orderId, orderCreateTime, buyFrom, currentGold,
                                                currentHint1, currentHint2, currentShuffle, orderType, sceneName, purchaseBQState});
    // Trimming comes before the save, so the stored queue keeps to the limit as well. The new row
    // is last and the limit is at least 1, so it is never the one given up.
    TrimToLimit(Cache());
    SavePurchaseBQReportArchiveCacheData();
}

void PurchaseBQReportManager::ConsumePurchaseReport(const std::string& orderId, engine::DateTime createTime) {
    auto& list = Cache().taskList;
    // All cells with this id and time go, duplicates included. When none matches, as after the row
    // was trimmed away, the list stays as it is and is simply stored again.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const PurchaseInfoCell& c) { return c.orderId == orderId && c.orderCreateTime == createTime; }),
               list.end());
    SavePurchaseBQReportArchiveCacheData();
}

}  // namespace lexora
