// The adverts feature: the advert manager and its rules, the banner adapter and the launch screen's
// tracking-permission panel, and the adverts' answers (AdvertsApi).
#pragma once

namespace lexora {

void RegisterAds();
// Puts back what RegisterAds set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterAds();

}  // namespace lexora
