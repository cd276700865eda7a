/*
 * Turns the constant table and the server time into one week's activity object, then answers prop
 * questions for it. The mode rotation and the prop lists are filled before the date is judged, so
 * a refused object still carries them, while its week id and play mode stay at -1. Callers
 * therefore test Valid() before they use either number.
 */
#include "tile/TileGameActivity.h"

#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "engine/DateTimeFormat.h"

namespace lexora {

namespace {

std::vector<int> ListConstant(ConstantID id) {
    const std::string text = ConstantData::Instance()->GetConstantData(id);
    return text.empty() ? std::vector<int>{} : CommonMethod::TryParseListInt(text, '&');
}

}  // namespace

std::shared_ptr<TileGameActivity> TileGameActivity::FromConstants(engine::DateTime serverTime) {
    auto a = std::make_shared<TileGameActivity>();
    ConstantData* constants = ConstantData::Instance();
    a->mAutoFinish = constants->GetConstantDataInt(ConstantID::E_TileGameAutoFinish);
    a->activityID = constants->GetConstantDataInt(ConstantID::E_StartActivityID);
    const std::string baseText = constants->GetConstantData(ConstantID::E_StartActivityDate);
    const bool dated = !baseText.empty() && engine::DateTimeFormat::TryParseExact(baseText, kDateFormat, a->startTime);
    a->activityMode = ListConstant(ConstantID::E_TileGameOrder);
    // The default rotation also keeps activityModeCount above zero, which the modulo at the end
    // divides by.
    if (a->activityMode.empty()) a->activityMode = {0, 2, 5, 4};
    a->activityModeCount = static_cast<int>(a->activityMode.size());
    a->playerTags = ListConstant(ConstantID::E_TileGameUseProp);
    a->canUsePropMode = ListConstant(ConstantID::E_TileGameUsePropModeID);
    if (!dated) {
        a->invalidReason = "the base date (constant 23) is " + (baseText.empty() ? std::string("missing") : "not a date: " + baseText);
        return a;
    }
    // Whole days, truncated toward zero, then whole weeks.
    const int64_t days = (serverTime.Ticks() - a->startTime.Ticks()) / engine::TimeSpan::TicksPerDay;
    // Compares the times themselves, because a server time less than a day early truncates to 0
    // days and would pass as week 0.
    if (serverTime < a->startTime) {
        a->invalidReason = "the server time is before the base date (constant 23) " + baseText;
        return a;
    }
    // With activityID 100 and a server time 17 days after the base date, 17 / 7 gives week 2: the
    // id is 102 and the rotation 0, 2, 5, 4 gives mode 5.
    const int64_t weeks = days / 7;
    a->mId = static_cast<int>(a->activityID + weeks);
    a->mPlayMode = a->activityMode[static_cast<size_t>(weeks % a->activityModeCount)];
    return a;
}

bool TileGameActivity::UseProp(int userTag) const {
    return std::find(playerTags.begin(), playerTags.end(), userTag) != playerTags.end() &&
           std::find(canUsePropMode.begin(), canUsePropMode.end(), mPlayMode) != canUsePropMode.end();
}

bool TileGameActivity::IsWhiteList() {
    return ConstantData::Instance()->GetConstantDataInt(ConstantID::E_TileGameIsWhiteList) == 1;
}

}  // namespace lexora
