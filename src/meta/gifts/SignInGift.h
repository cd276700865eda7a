// The thirty-day sign-in gift: which sign-in day and cycle a count selects, the weighted draw of the
// day's rows, and the claim.
//
// The state lives in the player preferences: "TotalRegister" (the next sign-in, from 1), "GiftIsGet"
// (today's gift taken) and "LastSignTime" (the local date of the last claim, "MM/dd/yyyy", on the
// server's clock). A claim stores the new state together with a pending grant of the drawn item, then
// grants it with its grant id in one archive transaction; a grant cut by the end of the game is finished
// at the next start, so the day's gift is granted exactly once. The reward page only shows it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "meta/gifts/GiftConfigs.h"

namespace lexora {

class SignInGift {
public:
    static constexpr const char* kLastSignTime = "LastSignTime";
    static constexpr const char* kTotalRegister = "TotalRegister";
    static constexpr const char* kGiftIsGet = "GiftIsGet";
    // The preference that holds a stored claim until its grant is in the archive, and the archive key of
    // the last granted claim.
    static constexpr const char* kPendingGrant = "DailyRewardPendingGrant";
    static constexpr const char* kGrantedId = "DailyRewardGrantedId";
    static constexpr int kCycleDays = 30;

    struct Day {
        int day = 1;   // 1 to 30
        int type = 0;  // 0 the first cycle, 1 every later one
        bool operator==(const Day&) const = default;
    };
    struct Claimed {
        Day day;
        int prop = 0;
        int number = 0;
    };

    // The sign-in day of the count ("TotalRegister"): 1..30 of type 0, then 1..30 of type 1 for ever.
    static Day DayOf(int totalRegister);
    // The index of the drawn row for a roll in [0, sum of weights): the first row whose running total is
    // at least the roll (so the first row covers its weight plus one roll, the last its weight minus
    // one). -1 for no rows.
    static int Draw(const std::vector<int>& weights, int roll);
    // The rows of a sign-in day, in table order.
    static std::vector<DailyGiftConfig> RowsOf(Day day);

    // Today's gift has been taken.
    static bool TakenToday();
    // Claims today's gift: the next sign-in's rows drawn with the roll (given the sum of weights, it
    // answers a value in [0, sum)), the state stored and the item granted at once. None when today's gift
    // was taken already. A day without rows still counts as signed, with nothing to grant.
    static std::optional<Claimed> Claim(const std::function<int(int)>& roll);
    // Grants a stored claim whose grant did not reach the archive (at start-up; nothing when none).
    static void GrantPending();
    // A roll from the game's random source.
    static int RandomRoll(int sum);
};

}  // namespace lexora
