#include "server/ChampionshipSchedule.h"

namespace lexora::server {

using nlohmann::json;

json ChampionshipSchedule::Week(int chamId) {
    const int64_t start = kFirstMondayMs + static_cast<int64_t>(chamId - 1) * kWeekMs;
    // Rewards by room quality (one block) and rank: coins with hints and shuffles for the first ten
    // places; crown points for the first three. A point for every word found (trigger kind 104, text
    // 70601 "Find Words") on top of the levels' own points; the prop task runs beside it.
    return {{"chamId", chamId},
            {"chamFly", 0},
            {"startTime", start},
            {"endTime", start + kWeekMs},
            {"delayTime", kDelayMs},
            {"limitLevel", 40015},
            {"award",
             "10010_500,10002_3,10003_3|10010_300,10002_2,10003_2|10010_200,10002_2,10003_1|10010_150,10002_1|10010_150,10002_1|"
             "10010_100,10002_1|10010_100,10002_1|10010_100|10010_100|10010_100"},
            {"winPointReward", "50_40_30"},
            {"scoreTaskType", "104"},
            {"scoreTaskParams", ""},
            {"scoreTaskDesc", "70601"},
            {"itemTask", 1}};
}

json ChampionshipSchedule::InEffect(const json& configured, int64_t nowMs) {
    if (!configured.is_array()) return json::array();
    if (!configured.empty()) return configured;
    const int64_t week = nowMs < kFirstMondayMs ? 0 : (nowMs - kFirstMondayMs) / kWeekMs;
    const int current = static_cast<int>(week) + 1;
    json list = json::array();
    for (int id = current > 1 ? current - 1 : current; id <= current + 1; ++id) list.push_back(Week(id));
    return list;
}

}  // namespace lexora::server
