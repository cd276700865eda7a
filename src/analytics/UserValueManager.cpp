/*
 * Drives a chain of form posts in which one reply decides the next step. Init either waits for the
 * attribution callback or, when the install data was already accepted, goes straight to the login;
 * the login reply may lead to the report query, and that reply to Firebase events. Progress is
 * kept in player preferences, so a later launch resumes where the chain stopped. Replies arrive
 * after a suspension, so the callbacks that need the manager fetch it again through
 * CurrentInstance.
 */
#include "analytics/UserValueManager.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "analytics/StatisticsUtils.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/FixedSettings.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/Number.h"
#include "engine/Split.h"
#include "platform/HttpClient.h"

namespace lexora {

namespace {

constexpr const char* IsOrganicKey = "UserValueIsOrganic";
// Set once the server accepts the install data and cleared when a login reply asks for that data
// again.
constexpr const char* InstallDataSentKey = "UserValueInstallDataSent";
// Holds the install day of the last granted report, which can be later than the configured day
// that was due.
constexpr const char* LastDayKey = "UserValueLastRequestedReportDay";
constexpr float RequestSeconds = 30;

// A plain function gives Listen the same address to add and to remove.
void OnAfCallBack(std::string data) { UserValueManager::Instance()->AFCallBack(data); }

std::string DeviceId() { return UPlayerPrefs::GetString("User_ID", ""); }

// POSTs the form and hands the reply to done; an address that is neither https nor this machine is
// refused without a request (the device id must not travel in the clear).
engine::Routine PostForm(std::string url, std::string body, std::function<void(const platform::HttpResponse&)> done) {
    // Shared with the fetch, which fills it while this routine is suspended.
    auto reply = std::make_shared<platform::HttpResponse>();
    if (!platform::HttpClient::SecureOrLoopback(url)) {
        // The query part is cut off before logging, and the rest is escaped.
        reply->error = "not a secure address: " + engine::Debug::Escape(url.substr(0, url.find('?')));
    } else {
        platform::HttpRequest request;
        request.url = std::move(url);
        request.post = true;
        request.body = std::move(body);
        request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
        engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), RequestSeconds, reply);
        co_await fetch;
    }
    // Runs for a refused address too, so the callback sees that case as a failed reply with its
    // error text.
    done(*reply);
}

// Only the value is escaped; the name goes out as it is and must already be fit for a form.
std::string Field(const std::string& name, const std::string& value) {
    return name + "=" + platform::HttpClient::Escape(value);
}

// The reply's JSON object when the request succeeded with 200; otherwise logs the task's error and code.
std::optional<nlohmann::json> Read(const platform::HttpResponse& reply, const std::string& task) {
    if (!reply.ok) {
        engine::Debug::LogWarning(task + " Error: " + reply.error);
        engine::Debug::LogWarning(task + " Code: " + std::to_string(reply.status));
        return std::nullopt;
    }
    if (reply.status != 200) {
        engine::Debug::LogWarning(task + " Code: " + std::to_string(reply.status));
        return std::nullopt;
    }
    // A body that is not JSON gives a discarded value here instead of an exception, and the object
    // test below catches it.
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (!json.is_object()) {
        engine::Debug::LogError(task + " JsonConvert fail: " + engine::Debug::Escape(reply.body));
        return std::nullopt;
    }
    return json;
}

// A missing key, a fraction or a number sent as a string counts as 0, so "code": "1" reads the
// same as no code at all.
int IntOf(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

std::optional<AFConversionEntity> AFConversionEntity::Parse(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    AFConversionEntity e;
    // Strings are taken as they are and other values as their JSON text, so a cost of 0.25 becomes
    // "0.25" and true becomes "true". Null or absent leaves the field empty.
    const auto get = [&](const char* key, std::string& out) {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null()) return;
        out = it->is_string() ? it->get<std::string>() : it->dump();
    };
    get("install_time", e.install_time);
    get("media_source", e.media_source);
    get("af_status", e.af_status);
    get("af_tranid", e.af_tranid);
    get("campaign", e.campaign);
    get("campaign_id", e.campaign_id);
    get("af_c_id", e.af_c_id);
    get("is_first_launch", e.is_first_launch);
    get("af_message", e.af_message);
    get("af_channel", e.af_channel);
    get("ad_id", e.ad_id);
    get("af_ad_id", e.af_ad_id);
    get("orig_cost", e.orig_cost);
    return e;
}

std::string UserValueManager::INSTALL_DATA_URL() { return ConfigData::FunctionURL("bq-installationData"); }
std::string UserValueManager::LOGIN_DATA_URL() { return ConfigData::FunctionURL("bq-loginData"); }
std::string UserValueManager::GET_IF_CAN_REPORT_URL() { return ConfigData::FunctionURL("bq-reportData"); }

void UserValueManager::Init(engine::Component* host) {
    host_ = host;
    // The organic mark is permanent: once it is stored, later launches neither listen nor send a
    // login.
    if (UPlayerPrefs::GetBool(IsOrganicKey)) return;
    mNextNeedReportDay = GetNextNeedReportDay();
    // With no report day left there is nothing to prepare for, so the login is skipped as well.
    if (mNextNeedReportDay <= 0) return;
    if (UPlayerPrefs::GetBool(InstallDataSentKey))
        SendLoginData();
    else
        Listen(true);
}

// Returns the first listed day above the last reported one, so the list has to be in ascending
// order. With "1&3&7" and 3 stored the result is 7; with 7 stored it is -1. Entries that are not
// integers are passed over.
int UserValueManager::GetNextNeedReportDay() const {
    const int last = UPlayerPrefs::GetInt(LastDayKey, 0);
    const std::string days = ConstantData::Instance()->GetConstantData(ConstantID::E_UserValue_Report_Days);
    for (std::string_view text : engine::Split(days, '&')) {
        int32_t day = 0;
        if (engine::Number::TryParseInt32(text, day) && day > last) return day;
    }
    return -1;
}

void UserValueManager::Listen(bool on) {
    // Repeated calls with the same state do nothing, which keeps the callback from being
    // registered twice.
    if (on == listening_) return;
    listening_ = on;
    if (on)
        EventDispatcher::AddEventListener(EventKey::E_AfCallBack, &OnAfCallBack);
    else
        EventDispatcher::RemoveEventListener(EventKey::E_AfCallBack, &OnAfCallBack);
}

void UserValueManager::Start(engine::Routine routine) {
    // Without a host, as before Init or after Dispose, the routine is simply dropped.
    if (host_) host_->StartRoutine(std::move(routine));
}

void UserValueManager::AFCallBack(const std::string& data) {
    const auto entity = AFConversionEntity::Parse(data);
    if (!entity) {
        engine::Debug::LogError("UserValueManager: tAFData == null");
        return;
    }
    if (entity->af_status == "Organic") {
        UPlayerPrefs::SetBool(IsOrganicKey, true);
        Listen(false);
        return;
    }
    const std::string source = FixedSettings::GetString(CampaignInAdIdSourceSetting);
    // The setting is tested for being empty first, otherwise an install without a media source
    // would match an unset setting and take af_c_id.
    std::string campaign = !source.empty() && entity->media_source == source ? entity->af_c_id : entity->campaign_id;
    if (campaign.empty()) campaign = "unknow";
    const std::string body = Field("deviceId", DeviceId()) + "&" + Field(PARAM_NAME_CAMPAIGNID, campaign) + "&" +
                             Field(PARAM_NAME_CPI, entity->orig_cost.empty() ? "0" : entity->orig_cost) + "&" +
                             Field(PARAM_NAME_PLATFORM, "0") + "&" + Field("os", "0");
    // Listening goes on until the server accepts the data, so a further callback can send it again
    // after a failed post.
    Start(SendInstallDataTask(body));
}

engine::Routine UserValueManager::SendInstallDataTask(std::string body) {
    engine::Routine post = PostForm(INSTALL_DATA_URL(), std::move(body), [](const platform::HttpResponse& reply) {
        UserValueManager* self = CurrentInstance();
        const auto json = Read(reply, "SendInstallDataTask");
        // Code 0, which IntOf also gives for a missing code, is a refusal: the flag stays unset
        // and the next launch listens again.
        if (!self || !json || IntOf(*json, "code") == 0) return;
        UPlayerPrefs::SetBool(InstallDataSentKey, true);
        self->Listen(false);
        self->SendLoginData();
    });
    co_await post;
}

void UserValueManager::SendLoginData() { Start(SendLoginDataTask()); }

engine::Routine UserValueManager::SendLoginDataTask() {
    engine::Routine post = PostForm(LOGIN_DATA_URL(), Field("deviceId", DeviceId()), [](const platform::HttpResponse& reply) {
        UserValueManager* self = CurrentInstance();
        const auto json = Read(reply, "SendLoginDataTask");
        if (!self || !json) return;
        const int code = IntOf(*json, "code");
        if (code == 3) {
            // The server wants the install data again.
            UPlayerPrefs::SetBool(InstallDataSentKey, false);
            self->Listen(true);
            return;
        }
        const engine::DateTime install = CommonMethod::TryParseDateTime(
            DataManager::Instance()->GetString("InstallApkTime", ""), "yyyy-MM-dd HH:mm:ss");
        // Counts full 24-hour periods, not calendar days. An install 2 days and 5 hours old gives
        // 2, so today is install day 3, and a due day of 3 triggers the query.
        const int days = static_cast<int>((GameManager::ServerTime() - install).TotalDays());
        if (code == 1 && self->mNextNeedReportDay > 0 && days + 1 >= self->mNextNeedReportDay)
            self->GetIfCanReport(days + 1);
    });
    co_await post;
}

void UserValueManager::GetIfCanReport(int installDay) { Start(GetIfCanReportTask(installDay)); }

engine::Routine UserValueManager::GetIfCanReportTask(int installDay) {
    engine::Routine post = PostForm(GET_IF_CAN_REPORT_URL(), Field("deviceId", DeviceId()), [installDay](const platform::HttpResponse& reply) {
        const auto json = Read(reply, "GetIfCanReportTask");
        if (!json || IntOf(*json, "code") != 1) return;
        // Stored before the events go out and even when the count is 0, so a granted day is not
        // asked for again. With days "1&3&7" and a first grant on day 5, the stored 5 makes 7 the
        // next due day; 1 and 3 are passed over.
        UPlayerPrefs::SetInt(LastDayKey, installDay);
        // A count outside 0..MaxReportCount from the server is held to that range.
        const int count = std::clamp(IntOf(*json, "reportCount"), 0, MaxReportCount);
        for (int i = 0; i < count; ++i)
            StatisticsUtils::Instance()->LogEventToFirebase(FIRE_BASE_EVENT_NAME, {{"device_id", DeviceId()}});
    });
    co_await post;
}

// The listener goes first, because OnAfCallBack reaches the manager through Instance().
void UserValueManager::Dispose() {
    Listen(false);
    host_.Reset();
    Singleton<UserValueManager>::Dispose();
}

}  // namespace lexora
