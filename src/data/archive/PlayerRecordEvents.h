// What the player record tells the features when it changes: the cloud copy of the user record, the
// shop opened for want of coins, the level report of a failed purchase, and the features told of a
// finished or skipped level. The composition root installs the answers, taken from the features'
// interfaces; absent, nobody is told.
#pragma once

#include <string>

#include "app/core/Port.h"

namespace lexora {

class PlayerRecordEvents : public Port<PlayerRecordEvents> {
public:
    // A value of the cloud user record changed (key "Coin", "Level", ...).
    virtual void UserBaseChanged(const std::string& key, const std::string& value) = 0;
    // Coins ran short: the shop is about to open from a purchase (its source is set first).
    virtual void BeforeShopForCoins() = 0;
    // A purchase failed for want of coins or frame coins.
    virtual void NoMoney() = 0;
    // A daily level or an endless level was won.
    virtual void DailyLevelFinished() = 0;
    virtual void EndlessLevelFinished() = 0;
    // A main, endless or replayed level was won: the weekly contest's score.
    virtual void AddWeeklyScore(int score) = 0;
    // The last main level was won: endless mode opens with its begin page.
    virtual void EndlessUnlocked() = 0;

    class Absent;
};

class PlayerRecordEvents::Absent : public PlayerRecordEvents {
public:
    void UserBaseChanged(const std::string&, const std::string&) override {}
    void BeforeShopForCoins() override {}
    void NoMoney() override {}
    void DailyLevelFinished() override {}
    void EndlessLevelFinished() override {}
    void AddWeeklyScore(int) override {}
    void EndlessUnlocked() override {}
};

}  // namespace lexora
