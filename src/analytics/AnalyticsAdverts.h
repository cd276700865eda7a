// The analytics side of the adverts: advert report rows with their common fields filled from the
// report sources, the new-user tracker's install window and eCPM events, and the advert manager's
// events routed through StatisticsUtils.
#pragma once

#include <optional>
#include <string>

#include "ads/AdvertHooks.h"

namespace lexora {

class ReportRow;

class AnalyticsAdverts : public AdvertAnalytics {
public:
    void PutRow(const AdReportRow& row) override;
    bool IsInhour(int hours) override;
    std::vector<std::pair<std::string, std::vector<EcpmEvent>>> EcpmEventGroups() override;
    const EcpmEvent* FindEvent(const std::string& name) override;
    void FirebaseEvent(const std::string& name, const std::string& jsonParams) override;
    void AttributionEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
    void FacebookEvent(const std::string& name, double valueToSum) override;
    void AttributionAdRevenue(const std::string& monetizationNetwork, double revenue, const std::string& currency,
                              const std::map<std::string, std::string>& params) override;
    void LogCustomEventForNewUser(const std::string& name, const std::map<std::string, std::string>& firebase,
                                  const std::map<std::string, std::string>& attribution) override;
    void FinishedWatchRewardVideo() override;
    void FinishedWatchInterVideo() override;
    void LogOnce(const std::string& name) override;

    // The report row of an advert row; a common field whose property is unknown is written as null.
    static ReportRow ToReportRow(const AdReportRow& row);
    // The common field of a property ("VALUE_CURRENT_COIN"), or of a row key when the property is ""
    // ("leftCoin"); none when neither names one.
    struct CommonValue {
        bool isInt = false;
        int32_t number = 0;
        std::optional<std::string> text;
    };
    static std::optional<CommonValue> Common(const std::string& key, const std::string& property);

private:
    EcpmEvent found_;
};

}  // namespace lexora
