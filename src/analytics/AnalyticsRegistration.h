// The analytics feature's part of the game: the core's reports and the foreground time kept every 5 s.
#pragma once

namespace lexora {

void RegisterAnalytics();

}  // namespace lexora
