// The championships the server runs: the list of the content folder's Championships.json when it holds
// one, and when it is empty a rolling weekly schedule that needs no configuration (a server without the
// file runs none). Week n (counted from Monday 2024-01-01 UTC, the
// first week 1) is championship n: it runs from its Monday 00:00 UTC to the next Monday 00:00, when the
// next one starts, so that one always runs; its rank and award are asked after it ended. The list holds
// the week before (for those), the running week and the next; its rows are the same on every start of
// the server.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace lexora::server {

struct ChampionshipSchedule {
    static constexpr int64_t kWeekMs = 7LL * 86'400'000;
    static constexpr int64_t kFirstMondayMs = 1'704'067'200'000;  // 2024-01-01 00:00 UTC
    static constexpr int64_t kDelayMs = 3'600'000;  // the ended one's home entry stays an hour

    // The configured list when it holds a championship, the rolling weeks around nowMs when it is empty,
    // and none when there is no list (null).
    static nlohmann::json InEffect(const nlohmann::json& configured, int64_t nowMs);
    // The rolling week's championship of the given id (from 1).
    static nlohmann::json Week(int chamId);
};

}  // namespace lexora::server
