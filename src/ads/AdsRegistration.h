// The adverts feature: the advert manager and its rules, the banner adapter and the launch screen's
// tracking-permission panel, and the adverts' answers (AdvertsApi).
#pragma once

namespace lexora {

void RegisterAds();

}  // namespace lexora
