// What the player record asks of the features when it changes: the cloud copy of the user record, the
// prop-consume task, the shop opened for want of coins, the level report of a failed purchase, and
// the features told of a finished or skipped level. The composition root fills the slots; an empty
// slot is a feature that is not part of the game.
#pragma once

#include <functional>
#include <string>

namespace lexora {

struct PlayerDataHooks {
    // A value of the cloud user record changed (key "Coin", "Level", ...).
    std::function<void(const std::string& key, const std::string& value)> uploadUserBase;
    // Coins ran short: the shop is about to open from a purchase (its source is set first).
    std::function<void()> beforeShopForCoins;
    // A purchase failed for want of coins or frame coins.
    std::function<void()> noMoney;
    // A daily level or an endless level was won.
    std::function<void()> dailyLevelFinished;
    std::function<void()> endlessLevelFinished;
    // A main, endless or replayed level was won: the weekly contest's score.
    std::function<void(int score)> addWeeklyScore;
    // The last main level was won: endless mode opens with its begin page.
    std::function<void()> endlessUnlocked;

    static PlayerDataHooks& Current();
};

}  // namespace lexora
