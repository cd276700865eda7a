/*
 * Logs an event once per installation by keeping a mark for its name in the stored preferences.
 */
#include "word/WordReports.h"

#include "app/core/ReportSink.h"
#include "data/archive/UPlayerPrefs.h"

namespace lexora::wordreports {

bool LogFirstEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    // Only the name enters the key, so a second call with other parameters is still a repeat:
    // "gh_hint1_use1" is marked as "FirstEvent_gh_hint1_use1".
    const std::string key = "FirstEvent_" + name;
    if (UPlayerPrefs::GetInt(key, 0) != 0) return false;
    UPlayerPrefs::SetInt(key, 1);
    ReportSink::Current().LogCustomEvent(name, parameters);
    return true;
}

}  // namespace lexora::wordreports
