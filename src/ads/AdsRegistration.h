// The adverts feature: the advert manager and its rules, the banner adapter and the launch screen's
// tracking-permission panel, wired into the hooks of the core, the word game and the home page.
#pragma once

namespace lexora {

void RegisterAds();

}  // namespace lexora
