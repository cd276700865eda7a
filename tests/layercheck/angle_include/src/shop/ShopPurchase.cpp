#include <string>
#include <analytics/BQAnalyReport.h>
#include <analytics/AnalyticsApi.h>
