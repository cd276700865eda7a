// Lifetime-value reporting of non-organic installs to the game's cloud functions: the install's
// campaign and cost once, a login at every launch, and on configured install days a query whose
// answer says how many "ADS_EVENT_LTV" events go to Firebase. Organic installs are never reported.
#pragma once

#include <optional>
#include <string>

#include "app/core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace lexora {

// The install-attribution service's conversion data (the fields the game reads).
struct AFConversionEntity {
    std::string install_time, media_source, af_status, af_tranid, campaign, campaign_id, af_c_id, is_first_launch,
        af_message, af_channel, ad_id, af_ad_id, orig_cost;
    // None when the text is not a JSON object.
    static std::optional<AFConversionEntity> Parse(const std::string& json);
};

class UserValueManager : public Singleton<UserValueManager> {
public:
    static constexpr const char* PARAM_NAME_CAMPAIGNID = "campaignId";
    static constexpr const char* PARAM_NAME_CPI = "cpi";
    static constexpr const char* PARAM_NAME_PLATFORM = "platform";
    static constexpr const char* FIRE_BASE_EVENT_NAME = "ADS_EVENT_LTV";
    // The media source whose installs carry their campaign id in af_c_id (a setting).
    static constexpr const char* CampaignInAdIdSourceSetting = "LtvCampaignInAfCIdMediaSource";
    // The most events one answer may ask for.
    static constexpr int MaxReportCount = 30;

    static std::string INSTALL_DATA_URL();
    static std::string LOGIN_DATA_URL();
    static std::string GET_IF_CAN_REPORT_URL();

    void Init(engine::Component* host);
    void AFCallBack(const std::string& data);
    void SendLoginData();
    void GetIfCanReport(int installDay);
    int GetNextNeedReportDay() const;
    void Dispose() override;

    int NextNeedReportDay() const { return mNextNeedReportDay; }
    bool Listening() const { return listening_; }

private:
    void Listen(bool on);
    engine::Routine SendInstallDataTask(std::string body);
    engine::Routine SendLoginDataTask();
    engine::Routine GetIfCanReportTask(int installDay);
    void Start(engine::Routine routine);

    int mNextNeedReportDay = -1;
    engine::Handle<engine::Component> host_;
    bool listening_ = false;
};

}  // namespace lexora
