// The analytics feature's part of the game: the core's reports (ReportSink) and its answers to the
// other folders (AnalyticsApi).
#pragma once

namespace lexora {

void RegisterAnalytics();
// Puts back what RegisterAnalytics set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterAnalytics();

}  // namespace lexora
