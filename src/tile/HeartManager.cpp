/*
 * Keeps the heart count and the refill time, and works out refills from elapsed server time
 * whenever it is asked; no timer runs here. Credit turns a passed refill time into hearts, while
 * Consume and Recover change the count and then let GetNextTime start the clock if it is idle.
 * HeartIsMax is more than a query: while the hearts are full it moves the refill time, so the
 * order of calls matters. Init must run its steps in the order written.
 */
#include "tile/HeartManager.h"

#include <algorithm>
#include <string>

#include "app/helpers/CommonMethod.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "tile/TileGameArchive.h"
#include "tile/TilePropManager.h"

namespace lexora {

namespace {

constexpr int64_t kCycleTicks = int64_t(HeartManager::cycleTime) * engine::TimeSpan::TicksPerMinute;

// Whole minutes from a to b, rounded down.
int64_t WholeMinutes(engine::DateTime a, engine::DateTime b) {
    // Division in C++ cuts towards zero, so negative spans are handled apart: -90 seconds gives
    // -2, not -1.
    const int64_t ticks = b.Ticks() - a.Ticks();
    const int64_t per = engine::TimeSpan::TicksPerMinute;
    return ticks >= 0 ? ticks / per : -((-ticks + per - 1) / per);
}

}  // namespace

int HeartManager::Listeners::Add(Fn fn) {
    const int token = next_++;
    list_.emplace_back(token, std::move(fn));
    return token;
}

void HeartManager::Listeners::Remove(int token) {
    std::erase_if(list_, [token](const auto& entry) { return entry.first == token; });
}

void HeartManager::Listeners::operator()(int value) const {
    // Running over a copy lets a listener add or remove entries. Such a change takes effect from
    // the next call, so one removed midway still runs this time.
    const auto copy = list_;
    for (const auto& [token, fn] : copy) fn(value);
}

void HeartManager::Dispose() { Singleton<HeartManager>::Dispose(); }

engine::DateTime HeartManager::Now() const { return TimeUtils::ServerTime(); }

void HeartManager::StoreRewardTime(engine::DateTime time) {
    rewardTime_ = time;
    // The format holds whole seconds, so a reloaded time can be up to a second earlier than the
    // one in memory.
    DataManager::Instance()->SetString(kTimeKey, CommonMethod::DateTimeToString(time, kTimeFormat));
}

int HeartManager::Count() {
    if (!count_) count_ = DataManager::Instance()->GetInt(kCountKey, maxCount);
    return *count_;
}

void HeartManager::SetCount(int value) {
    const int stored = std::min(maxCount, value);
    count_ = stored;
    DataManager::Instance()->SetInt(kCountKey, stored);
    // Dropping below full arms the next archive write in HeartIsMax.
    if (stored < maxCount) storedFull_ = false;
}

void HeartManager::Load() {
    if (loaded_) return;
    loaded_ = true;
    const std::string stored = DataManager::Instance()->GetString(kTimeKey, "");
    if (stored.empty()) return;
    engine::DateTime parsed;
    if (!engine::DateTimeFormat::TryParseExact(stored, kTimeFormat, parsed)) {
        // An unreadable time becomes 1970, which is long overdue, so the next credit fills the
        // hearts up.
        parsed = engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    }
    rewardTime_ = parsed;
}

bool HeartManager::HeartIsMax() {
    Load();
    if (Count() < maxCount) return false;
    const engine::DateTime now = Now();
    // The archive is written on the first call that finds the hearts full. Later calls move the
    // time in memory, so frequent polling does not write each time.
    if (!storedFull_) {
        StoreRewardTime(now);
        storedFull_ = true;
    } else {
        rewardTime_ = now;
    }
    return true;
}

int HeartManager::IncreaseCount() {
    Load();
    if (HeartIsMax()) return 0;
    const engine::DateTime now = Now();
    if (!(now > rewardTime_)) return 0;
    // Due at 10:00 and asked at 11:05: 65 minutes hold two full cycles, plus the one already due,
    // which makes 3. With 4 hearts held the result is capped to 1.
    const int64_t owed = 1 + WholeMinutes(rewardTime_, now) / cycleTime;
    return static_cast<int>(std::min<int64_t>(owed, maxCount - Count()));
}

void HeartManager::Credit() {
    Load();
    if (!(Now() > rewardTime_) || HeartIsMax()) return;
    const engine::DateTime now = Now();
    const int64_t cycles = 1 + WholeMinutes(rewardTime_, now) / cycleTime;
    SetCount(static_cast<int>(std::min<int64_t>(int64_t(Count()) + cycles, maxCount)));
    // With 1 heart, due at 10:00 and now 11:05, the count becomes 4 and the next is due at 11:30,
    // so the 5 minutes already run are kept. If the hearts became full, HeartIsMax has stored the
    // current time instead.
    if (!HeartIsMax()) StoreRewardTime(rewardTime_.AddTicks(cycles * kCycleTicks));
}

void HeartManager::AddIncreaseCount() { Credit(); }

void HeartManager::CheckTime() { Credit(); }

bool HeartManager::ClockIsTicking() {
    Load();
    return Now().AddSeconds(1) < rewardTime_;
}

void HeartManager::GetNextTime(bool isNewLoop) {
    if (HeartIsMax() || ClockIsTicking()) return;
    if (isNewLoop || Count() == 4) {
        StoreRewardTime(Now().AddTicks(kCycleTicks));
    } else {
        StoreRewardTime(rewardTime_.AddTicks((int64_t(IncreaseCount()) + 1) * kCycleTicks));
    }
}

void HeartManager::ConsumeHeart() { SetCount(Count() - 1); }

void HeartManager::Consume() {
    ConsumeHeart();
    // A running clock is left alone: a heart spent at 10:00 is due back at 10:30, and another
    // spent at 10:10 does not move that.
    if (Count() <= 4) GetNextTime(true);
}

void HeartManager::RecoverHeart(int count) { SetCount(Count() + count); }

void HeartManager::Recover(int count) {
    RecoverHeart(count);
    GetNextTime(true);
}

void HeartManager::SpendOwedHeart() {
    DataManager* data = DataManager::Instance();
    // Flag and mark tell where a kill struck. Both set: the heart was spent but the flag not yet
    // cleared, so only the clearing is repeated. Mark alone: just the mark is left to clear.
    const bool owed = UPlayerPrefs::GetInt(kPrepareUseHeart, 0) == 1;
    const bool spent = data->GetInt(kOwedHeartSpent, 0) == 1;
    if (owed && !spent) {
        engine::Debug::Log("HeartManager: a heart that was not deducted because the app was killed exists; deducting it");
        // The spend and its mark are one archive write, so a kill after it does not spend again.
        SQLite3Batch batch(data->LocalSQLite3Operate.get());
        TilePropManager::Instance()->UseProp(19001, 1);
        data->SetInt(kOwedHeartSpent, 1);
    }
    if (owed) {
        UPlayerPrefs::SaveBatch prefs;
        UPlayerPrefs::SetInt(kPrepareUseHeart, 0);
        TileGameArchive::SetLevelInfo(-1);
    }
    // The mark goes last. Cleared before the flag, it would let a kill in between cause a second
    // spend.
    if (owed || spent) data->SetInt(kOwedHeartSpent, 0);
}

void HeartManager::Init() {
    if (initialised_) return;
    initialised_ = true;
    loaded_ = false;
    Load();
    // On a first start the clock gets a full cycle; without this Credit would measure from a time
    // that was never set.
    if (DataManager::Instance()->GetString(kTimeKey, "").empty()) StoreRewardTime(Now().AddTicks(kCycleTicks));
    // The time away first: spending the owed heart restarts the clock, which would erase the credit.
    Credit();
    SpendOwedHeart();
    TileGameArchive::SetCoinPlayonTimes(0);
    recoverToken_ = RecoverHeartAction.Add([this](int count) { Recover(count); });
}

}  // namespace lexora
