#include "analytics/BQGetRewardReportData.h"

#include <limits>

#include "app/helpers/CommonMethod.h"
#include "engine/StringFormat.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"

namespace lexora {

BQGetRewardReportData::BQGetRewardReportData(PropFrom from, const std::string& customSource, const std::string& scene)
    : source(PropFromName(from)), sceneName(scene) {
    std::string custom = customSource;
    if (from == PropFrom::Mining) {
        MiningApi& mining = MiningApi::Current();
        custom = engine::StringFormat::Format("Mining-{0:D3}-{1:D3}", mining.ActivityId(), mining.Stage());
    }
    if (!custom.empty()) source = custom;
    // The festival answers 0 while it is closed.
    bingoTokenId = FestivalApi::Current().CoinId();
    bingoTokenLeft = FestivalApi::Current().CoinLeft();
}

void BQGetRewardReportData::AddProp(int id, int count) {
    const int kind = static_cast<int>(CommonMethod::GetItemType(id));
    switch (kind) {
        case 1: getCoin = count; break;
        case 2: getShuffle = count; break;
        case 3: getHint1 = count; break;
        case 4: getHInt2 = count; break;
        case 5: {
            // Minutes of the time-limited hint, reported in seconds (held within the row's 32 bits).
            const long long seconds = static_cast<long long>(count) * 60;
            limitItem = static_cast<int>(std::clamp<long long>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            break;
        }
        case 6: getBeehint = count; break;
        case 8:
        case 11: frameId = std::to_string(id); break;
        case 9:
        case 12:
            chipId = std::to_string(id);
            chipNum = count;
            break;
        case 10: getBluecoin = count; break;
        case 13: themeId = std::to_string(id); break;
        case 29: getBingoToken = count; break;
        case 42:
            cardPack = id;
            cardPackNum = count;
            break;
        default:
            // The tile activity's, 3D tile, block, jam and screw items make a row of zero counters (the
            // table's readers count these grants); other kinds are not reported.
            if ((kind >= 18 && kind <= 21) || (kind >= 23 && kind <= 28) || (kind >= 31 && kind <= 40) || (kind >= 43 && kind <= 45)) {
                break;
            }
            return;
    }
    needReport = true;
}

}  // namespace lexora
