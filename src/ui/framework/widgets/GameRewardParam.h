// The parameter of the reward page "GameReward": the items shown (and granted on claim unless
// needAddProp is false), their source, the card-pack gain id, and the offer to double by a video.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "app/items/PropFrom.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/ThemeConfig.h"

namespace lexora {

class GameRewardParam {
public:
    GameRewardParam(int rewardId, int count, PropFrom from, int gain)
        : rewards{PropLocalData(rewardId, count)}, propFrom(from), gainId(gain) {}
    GameRewardParam(const ThemeConfig& themeConfig, PropFrom from, std::string tipsText, int gain)
        : theme(themeConfig), propFrom(from), tips(std::move(tipsText)), gainId(gain) {}
    GameRewardParam(std::vector<PropLocalData> items, PropFrom from, int gain)
        : rewards(std::move(items)), propFrom(from), gainId(gain) {}

    std::vector<PropLocalData> rewards;
    std::optional<ThemeConfig> theme;
    PropFrom propFrom = PropFrom::Unknown;
    std::string tips;
    int gainId = 0;
    bool needAddProp = true;
    bool canDouble = false;
    AdAddress address = AdAddress::doublewheel;
};

}  // namespace lexora
