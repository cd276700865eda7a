// The banner rule: the banner may show from the configured level on.
#pragma once

#include "ads/ADConfig.h"
#include "app/helpers/CommonMethod.h"

namespace lexora {

class BannerADLogic {
public:
    void Init() {}
    void RefreshConfig(const ADConfig& row) { bannerUnlockLevel = row.BannerBeginLevel; }
    bool CanShowBanner() const { return CommonMethod::GetLatestLevelNumber() >= bannerUnlockLevel; }
    int bannerUnlockLevel = 10;
};

}  // namespace lexora
