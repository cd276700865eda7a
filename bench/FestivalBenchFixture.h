// The festival the festival benchmarks play: festival 1 of the packaged window opened at 2026-01-12 10:00
// for a player past the unlock level, with the tokens given.
#pragma once

#include <memory>

#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"

namespace lexora::bench {

constexpr int kFestivalToken = 80001;

inline void OpenFestival(int tokens = 1'000'000'000) {
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40030;
    BingoConfigManager::Instance()->Init();
    FestivalOpenConfig row;
    row.Id = 1;
    row.startTime = "2026/01/09 00:00:00";
    row.endTime = "2026/01/16 00:00:00";
    row.eventType = "Bingo";
    row.eventTokenId = kFestivalToken;
    row.stopJoinTime = 86400;
    row.productOrderID = "101,102,103";
    row.progressGroupId = 1;
    row.param1 = row.param2 = "1";
    auto activity = std::make_shared<FestivalActivity>(row);
    activity->Time = TimeComponent(row.startTime, row.endTime, row.stopJoinTime);
    FestivalOpenManager::Instance()->onOpenActivity(activity);
    if (tokens > 0) BingoGameDataManager::Instance()->GainToken(kFestivalToken, tokens);
}

}  // namespace lexora::bench
