// The analytics feature's part of the game: the core's reports, the rows' identity read at creation,
// the report sources cleared for the features to fill, and the foreground time kept every 5 s.
#pragma once

namespace lexora {

void RegisterAnalytics();

}  // namespace lexora
