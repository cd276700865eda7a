// The hearts (lives, prop 19001) of the tile activity: at most 5, one back every 30 minutes of server
// time. The count and the refill time live in the archive's key-value table; the count is cached and
// written through. While hearts are missing the refill time is when the next heart is due; while they
// are full it is the last moment they were seen full (kept in memory; stored when they become full).
//
// Time away is credited once: a due refill time means one heart owed plus one per further 30 minutes,
// and the clock moves on by as many cycles. At start-up the refills are credited before an owed heart
// of a level left by killing the app is spent, so that spend does not erase the credit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"

namespace lexora {

class HeartManager : public Singleton<HeartManager> {
public:
    static constexpr int maxCount = 5;
    static constexpr int cycleTime = 30;  // minutes
    static constexpr const char* kCountKey = "TileUserHeartCount";
    static constexpr const char* kTimeKey = "TileNextGetFreeHeartTime";
    static constexpr const char* kTimeFormat = "yyyy/M/dd HH:mm:ss";
    // Engine preference: 1 while a level is played whose heart is not settled.
    static constexpr const char* kPrepareUseHeart = "TileGamePrepareUseHeart";
    // Archive key set with the spend of an owed heart and cleared once the flag is cleared, so a spend
    // interrupted by a kill is not made twice.
    static constexpr const char* kOwedHeartSpent = "TileGameOwedHeartSpent";

    // Multicast listener lists, run in the order added.
    class Listeners {
    public:
        using Fn = std::function<void(int)>;
        int Add(Fn fn);
        void Remove(int token);
        bool Empty() const { return list_.empty(); }
        void operator()(int value) const;

    private:
        std::vector<std::pair<int, Fn>> list_;
        int next_ = 1;
    };

    void Dispose() override;

    // Start-up: reads the refill time, credits the time away, spends a heart owed by a level left
    // unsettled, resets the coin continues of the level and adds Recover to RecoverHeartAction.
    void Init();
    bool Initialised() const { return initialised_; }

    int Count();
    // Stores min(5, value); no lower clamp.
    void SetCount(int value);
    // Full; while full the refill time follows the current time (stored only when they become full).
    bool HeartIsMax();
    // Hearts owed for the time since the refill time (1 + one per further 30 minutes once it is due),
    // capped to what is missing; 0 when full or not due.
    int IncreaseCount();
    // Credits the owed hearts and moves the refill time on by as many cycles (the heart views call it
    // when shown; calling it again credits nothing more).
    void AddIncreaseCount();
    // The same credit, when due; the views call both.
    void CheckTime();
    // now + 1 s is earlier than the refill time.
    bool ClockIsTicking();
    void GetNextTime(bool isNewLoop);
    // One heart spent (the inventory's UseProp); starts the refill clock when it is not running.
    void Consume();
    void ConsumeHeart();
    void Recover(int count);
    void RecoverHeart(int count);

    engine::DateTime GetRewardTime() const { return rewardTime_; }
    // A heart owed for a level (the flag set) is spent once, with a mark in the same archive write, and
    // the flag and the saved level are cleared; a spend a kill interrupted is not made again.
    void SpendOwedHeart();

    // Run after a heart is spent (argument 0) and when hearts are added (argument: how many).
    Listeners ConsumeHeartAction;
    Listeners RecoverHeartAction;

private:
    engine::DateTime Now() const;
    void StoreRewardTime(engine::DateTime time);
    void Load();
    void Credit();

    std::optional<int> count_;
    engine::DateTime rewardTime_;
    bool initialised_ = false;
    bool loaded_ = false;
    bool storedFull_ = false;
    int recoverToken_ = 0;
};

}  // namespace lexora
