#include "analytics/BQGetRewardReportData.h"

#include "app/helpers/CommonMethod.h"
#include "engine/StringFormat.h"

namespace lexora {

BQGetRewardReportData::BQGetRewardReportData(PropFrom from, const std::string& customSource, const std::string& sceneName)
    : sceneName_(sceneName) {
    if (!customSource.empty()) {
        source_ = customSource;
    } else if (from == PropFrom::Mining) {
        // The mining event's activity and stage; the event is not part of the game yet, so both are 0.
        source_ = engine::StringFormat::Format("Mining-{0:D3}-{1:D3}", 0, 0);
    } else {
        source_ = PropFromName(from);
    }
    for (const char* counter : {"getCoin", "getShuffle", "getHint1", "getHInt2", "limitItem", "getBeehint", "getBluecoin",
                                "frameId", "chipId", "chipNum", "themeId", "getBingoToken", "cardPackId", "cardPackNum",
                                "festivalTokenId", "festivalToken"}) {
        fields_[counter] = "0";
    }
}

void BQGetRewardReportData::AddProp(int id, int count) {
    const int kind = static_cast<int>(CommonMethod::GetItemType(id));
    auto set = [&](const char* counter, const std::string& value) {
        fields_[counter] = value;
        due_ = true;
    };
    switch (kind) {
        case 1: set("getCoin", std::to_string(count)); break;
        case 2: set("getShuffle", std::to_string(count)); break;
        case 3: set("getHint1", std::to_string(count)); break;
        case 4: set("getHInt2", std::to_string(count)); break;
        case 5: set("limitItem", std::to_string(static_cast<long long>(count) * 60)); break;
        case 6: set("getBeehint", std::to_string(count)); break;
        case 10: set("getBluecoin", std::to_string(count)); break;
        case 8:
        case 11: set("frameId", std::to_string(id)); break;
        case 9:
        case 12:
            set("chipId", std::to_string(id));
            set("chipNum", std::to_string(count));
            break;
        case 13: set("themeId", std::to_string(id)); break;
        case 29: set("getBingoToken", std::to_string(count)); break;
        case 42:
            set("cardPackId", std::to_string(id));
            set("cardPackNum", std::to_string(count));
            break;
        default:
            // Tile, 3D tile, block, jam and screw props make the row due without a counter of their own.
            if ((kind >= 18 && kind <= 28 && kind != 22) || (kind >= 31 && kind <= 40) || (kind >= 43 && kind <= 45)) due_ = true;
            break;
    }
}

}  // namespace lexora
