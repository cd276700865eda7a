/*
 * Turns one day's text from the cloud record into a day row, or into nothing when parts are
 * missing.
 */
#include "meta/daily/DailyLevelDayLocalData.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Split.h"

namespace lexora {

std::optional<DailyLevelDayLocalData> DailyLevelDayLocalData::Parse(const std::string& pDataString) {
    if (pDataString.empty()) {
        Log::Error("DailyLevelDayLocalData.Parse: pDataString is null!");
        return std::nullopt;
    }
    std::vector<std::string_view> tSplit = engine::Split(pDataString, '&');
    if (tSplit.size() < 3) {
        Log::Error("DailyLevelDayLocalData.Parse: tSplit.Length < 3");
        return std::nullopt;
    }
    DailyLevelDayLocalData day;
    // The parts are views into pDataString, so the date is copied out; its form is not checked
    // here, callers use IsShortDate.
    day.Date = std::string(tSplit[0]);
    day.LevelID = CommonMethod::TryParseInt(tSplit[1]);
    day.Completed = tSplit[2] == "1";
    return day;
}

}  // namespace lexora
