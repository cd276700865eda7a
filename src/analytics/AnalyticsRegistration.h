// The analytics feature's part of the game: the core's reports (ReportSink) and its answers to the
// other folders (AnalyticsApi).
#pragma once

namespace lexora {

void RegisterAnalytics();

}  // namespace lexora
