#include "ads/ADManager.h"

#include "app/time/TimeUtils.h"

namespace lexora {

void ADManager::Session::Start() {
    if (started) return;
    started = true;
    startSeconds = TimeUtils::SevertimeStamp();
}

void ADManager::SetBannerActive(bool pActive, const std::string& pInfo) {
    lastBannerInfo = pInfo;
    bannerShown = false;
}

}  // namespace lexora
