// The analytics events the word game logs once per installation.
#pragma once

#include <map>
#include <string>

namespace lexora::wordreports {

// Logs the analytics event the first time it is asked for on this installation and answers true;
// later calls log nothing and answer false.
bool LogFirstEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
// A point of the first-use funnel ("gh_hint1_use1", ...): an event once per installation.
inline bool FirstReportPoint(const std::string& point) { return LogFirstEvent(point); }

}  // namespace lexora::wordreports
