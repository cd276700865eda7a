/*
 * Turns the stored sign-in count into a day, the day into configuration rows and a weighted roll
 * into one row, then saves the result before granting it. Claim writes a pending grant to the
 * preferences and at once calls GrantPending, the same routine that finishes a grant left by an
 * earlier run, so both paths share one duplicate check. The functions are static and hold nothing
 * in memory between calls: the preferences and the archive carry the state.
 */
#include "meta/gifts/SignInGift.h"

#include <random>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Random.h"
#include "online/AccountApi.h"

namespace lexora {

SignInGift::Day SignInGift::DayOf(int totalRegister) {
    if (totalRegister < 1) totalRegister = 1;
    if (totalRegister <= kCycleDays) return {totalRegister, 0};
    // Taking one off before the modulo keeps multiples of thirty on day 30: count 31 gives 30 % 30
    // + 1 = day 1, count 60 gives 59 % 30 + 1 = day 30.
    return {(totalRegister - 1) % kCycleDays + 1, 1};
}

// With weights 10, 20, 70 the running totals are 10, 30, 100, so roll 11 stops at index 1 and roll
// 31 at index 2.
int SignInGift::Draw(const std::vector<int>& weights, int roll) {
    if (weights.empty()) return -1;
    int running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= roll) return static_cast<int>(i);
    }
    // Reached only by a roll above the sum of the weights; a list with rows thus still answers a
    // valid index.
    return static_cast<int>(weights.size()) - 1;
}

std::vector<DailyGiftConfig> SignInGift::RowsOf(Day day) {
    std::vector<DailyGiftConfig> rows;
    DataManager* data = DataManager::CurrentInstance();
    if (!data) return rows;
    for (const auto& row : data->SelectConfigArrayT<DailyGiftConfig>({"days", "Rewardtype"}, {"=", "="},
                                                                     {Value(day.day), Value(day.type)}, {"AND"})) {
        if (row) rows.push_back(*row);
    }
    return rows;
}

bool SignInGift::TakenToday() { return UPlayerPrefs::GetInt(kGiftIsGet, 0) == 1; }

// A sum of 0, from a day without rows or with only zero weights, answers 0 and leaves the
// generator untouched.
int SignInGift::RandomRoll(int sum) {
    // The process-wide generator, so that a seeded run (the driver's "random") draws the same gift.
    if (sum <= 0) return 0;
    return engine::Random::Range(0, sum);
}

std::optional<SignInGift::Claimed> SignInGift::Claim(const std::function<int(int)>& roll) {
    if (TakenToday()) return std::nullopt;
    const int total = std::max(1, UPlayerPrefs::GetInt(kTotalRegister, 1));
    Claimed claimed;
    claimed.day = DayOf(total);
    const std::vector<DailyGiftConfig> rows = RowsOf(claimed.day);
    std::vector<int> weights;
    int sum = 0;
    for (const auto& row : rows) {
        // A negative probability counts as 0 in the weights and in the sum alike, so the roll's
        // range matches the totals Draw runs through.
        weights.push_back(std::max(0, row.Probability));
        sum += std::max(0, row.Probability);
    }
    const int index = Draw(weights, roll ? roll(sum) : 0);
    if (index >= 0) {
        claimed.prop = rows[static_cast<size_t>(index)].prop;
        claimed.number = rows[static_cast<size_t>(index)].number;
    } else {
        Log::Error("SignInGift: sign-in day " + std::to_string(claimed.day.day) + " of type " + std::to_string(claimed.day.type) +
                   " has no DailyGiftConfig rows; the day counts as signed with nothing to grant");
    }
    const std::string today = CommonMethod::DateTimeToShortString(GameManager::Instance()->LocalTimeConvertFromServerTime().Date());
    {
        // The day's state and its pending grant reach the preferences together, before the archive
        // commits the grant below.
        UPlayerPrefs::SaveBatch together;
        UPlayerPrefs::SetInt(kTotalRegister, total + 1);
        UPlayerPrefs::SetInt(kGiftIsGet, 1);
        UPlayerPrefs::SetString(kLastSignTime, today);
        if (claimed.prop > 0 && claimed.number > 0) {
            // The id joins the count before this claim with the date, so count 31 gives "31@" and
            // the day. GrantPending compares it with the last granted id.
            nlohmann::json pending = {{"id", std::to_string(total) + "@" + today}, {"prop", claimed.prop}, {"number", claimed.number}};
            UPlayerPrefs::SetString(kPendingGrant, pending.dump());
        }
    }
    GrantPending();
    if (auto* online = AccountApi::IfInstalled()) {
        online->UpdateUserRecordField("DailyReward/LastSignTime", today);
        online->UpdateUserRecordField("DailyReward/TotalSignCount", std::to_string(total + 1));
        online->UpdateUserRecordField("DailyReward/IsGetDailyReward", "1");
    }
    return claimed;
}

void SignInGift::GrantPending() {
    const std::string text = UPlayerPrefs::GetString(kPendingGrant, "");
    if (text.empty()) return;
    DataManager* data = DataManager::CurrentInstance();
    // Without an archive the pending grant stays stored for a later call.
    if (!data) return;
    // With exceptions off, malformed text yields a value that is no object, so the id stays empty
    // and the entry is dropped below.
    const nlohmann::json pending = nlohmann::json::parse(text, nullptr, false);
    const std::string id = pending.is_object() && pending.contains("id") && pending["id"].is_string() ? pending["id"].get<std::string>() : "";
    const int prop = pending.is_object() ? pending.value("prop", 0) : 0;
    const int number = pending.is_object() ? pending.value("number", 0) : 0;
    if (id.empty() || prop <= 0 || number <= 0) {
        Log::Error("SignInGift: an unreadable pending sign-in grant, dropped: " + text);
    } else if (data->GetString(kGrantedId, "") != id) {
        // The item and the grant's id are one archive transaction: an id already there was granted.
        SQLite3Batch batch(data->LocalSQLite3Operate.get());
        CommonMethod::AddItem({.id = prop, .count = number, .from = PropFrom::DailyReward});
        data->SetString(kGrantedId, id);
    }
    // Deleted only after the archive batch has closed. If the game ends between the two, the next
    // call finds the id already granted and just removes the entry.
    UPlayerPrefs::DeleteKey(kPendingGrant);
}

}  // namespace lexora
