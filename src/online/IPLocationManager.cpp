/*
 * Decides whether the player gets the British level map. A constant can force the choice;
 * otherwise the client's address is asked from a server, turned into a number and searched in a
 * table of address ranges. Address and result are stored together, so later starts reuse them
 * without a request.
 */
#include "online/IPLocationManager.h"

#include <arpa/inet.h>

#include <memory>

#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/FixedSettings.h"
#include "app/startup/GApplication.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Factory.h"
#include "engine/Debug.h"
#include "framework/net/NetAPI.h"
#include "platform/HttpClient.h"

namespace lexora {

namespace {

constexpr int kLoadingStep = 7;

// The whole text must be a number: "12a" is logged and gives 0, just like text that is no number
// or overflows. The 64-bit result holds every unsigned 32-bit address.
int64_t ParseBound(const std::string& text) {
    try {
        size_t used = 0;
        int64_t value = std::stoll(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    Log::Error("IPLocation: not a number: " + engine::Debug::Escape(text));
    return 0;
}

}  // namespace

std::string IPLocation::ToString() const {
    return "IPLocation : ID = " + std::to_string(ID) + ", IPStart = " + IPStart + ", IPEnd = " + IPEnd;
}

std::string IPLocationManager::GET_IP_URL() { return ConfigData::FunctionURL("common-getClientIP"); }

void IPLocationManager::Init() {
    const int type = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_English_Type);
    if (type == 2) {
        useConfigB_ = false;
        return;
    }
    if (type == 1) {
        useConfigB_ = true;
        SetAsLevelMapBritish();
        return;
    }
    // A stored address means the lookup was already done, so only its stored result is read below.
    userIP_ = UPlayerPrefs::GetString(USER_IP_KEY, "");
    if (userIP_.empty()) {
        engine::Component* host = GApplication::CurrentInstance();
        if (!host) host = NetAPI::Instance();
        host->StartRoutine(GetIP());
        return;
    }
    useConfigB_ = UPlayerPrefs::GetInt(IP_LOCATION_CONFIG_B_KEY, 0) == 1;
    if (useConfigB_) SetAsLevelMapBritish();
}

engine::Routine IPLocationManager::GetIP() {
    ReportSink::Current().StartLoadingStopwatch(kLoadingStep);
    platform::HttpRequest request;
    request.url = GET_IP_URL();
    // Shared with the fetch, which fills it in before the routine resumes.
    auto reply = std::make_shared<platform::HttpResponse>();
    if (platform::HttpClient::IsHttpUrl(request.url)) {
        const double seconds = FixedSettings::GetDouble(NetAPI::TimeoutSetting, 30);
        engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), static_cast<float>(seconds > 0 ? seconds : 30), reply);
        co_await fetch;
    } else {
        reply->error = "no server address";
    }
    if (!reply->ok) {
        Log::Warning("GetIp error: " + reply->error);
    } else if (reply->status == 200) {
        OnGetIPSuccess(reply->body);
    } else {
        Log::Warning("GetIP responseCode: " + std::to_string(reply->status));
    }
    ReportSink::Current().StopLoadingStopwatch(kLoadingStep, 0, -1, false);
}

void IPLocationManager::OnGetIPSuccess(const std::string& ip) {
    const uint32_t value = IPToLong(ip);
    // 0 marks an address that could not be read. Nothing is stored then, so the next start asks
    // again.
    if (value == 0) return;
    userIP_ = ip;
    UPlayerPrefs::SetString(USER_IP_KEY, ip);
    useConfigB_ = IsIPLocationConfigB(value);
    UPlayerPrefs::SetInt(IP_LOCATION_CONFIG_B_KEY, useConfigB_ ? 1 : 0);
    if (useConfigB_) SetAsLevelMapBritish();
}

// Accepts only a bare address; even a trailing line break makes it fail.
uint32_t IPLocationManager::IPToLong(const std::string& ip) {
    unsigned char bytes[16] = {};
    size_t length = 0;
    if (inet_pton(AF_INET, ip.c_str(), bytes) == 1) {
        length = 4;
    } else if (inet_pton(AF_INET6, ip.c_str(), bytes) == 1) {
        length = 16;
    } else {
        Log::Error("Parse IP error, IP:" + engine::Debug::Escape(ip));
        return 0;
    }
    const unsigned char* last = bytes + length - 4;
    return (static_cast<uint32_t>(last[0]) << 24) | (static_cast<uint32_t>(last[1]) << 16) |
           (static_cast<uint32_t>(last[2]) << 8) | static_cast<uint32_t>(last[3]);
}

bool IPLocationManager::IsIPLocationConfigB(uint32_t value) {
    auto db = SQLite3Factory::OpenToRead(DB_PATH, false);
    if (!db || !db->IsOpen()) return false;
    auto rows = db->SelectArrayT<IPLocation>();
    db->CloseDb();
    if (!rows || rows->empty()) return false;
    int64_t low = 0;
    int64_t high = static_cast<int64_t>(rows->size()) - 1;
    // Binary search, so the rows must come in ascending order without overlaps. With ranges 10-19,
    // 30-39 and 50-59, the value 35 hits the middle row at once; 25 lies below it, then above
    // 10-19, and the search ends with no match.
    while (low <= high) {
        const int64_t mid = low + (high - low) / 2;
        const IPLocation& row = *(*rows)[static_cast<size_t>(mid)];
        if (ParseBound(row.IPEnd) < value) {
            low = mid + 1;
        } else if (value >= ParseBound(row.IPStart)) {
            return true;
        } else {
            high = mid - 1;
        }
    }
    return false;
}

}  // namespace lexora
