// The writers of the rows about the player, the install and the account.
#include "analytics/BQAnalyReport.h"
#include "analytics/UserValueManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// Starts a row for the named table with the user id and then the group, so these two keys come
// before whatever the writer adds. The row is returned by value, and the caller goes on filling it
// and hands it to Put.
ReportRow Envelope(const char* table) {
    ReportRow row(table);
    row.Set(BQAnalyReport::KEY_USER_ID, BQAnalyReport::VALUE_USER_ID)
        .Set(BQAnalyReport::KEY_USER_ID_GROUP, BQAnalyReport::VALUE_USER_ID_GROUP);
    return row;
}

// "1" when the value is known, "0" when not: personal data is never sent, only whether the field exists.
const char* Known(const std::string& value) { return value.empty() ? "0" : "1"; }

}  // namespace

// The balances, level ids and tags are read at the moment of the call; deepLinkValue is the one
// value the caller supplies. It goes out as event_id, and an empty string is written as it is.
void BQAnalyReport::PutUserActiveNew(const std::string& deepLinkValue) {
    ReportRow row = Envelope("UserActiveNEW");
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("fbLand", VALUE_IS_FB_LOGIN())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("normalLevel", VALUE_MAX_NORMAL_LEVEL_ID())
        .Set("leftCoin", VALUE_CURRENT_COIN())
        .Set("leftShuffle", VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("leftHint1", VALUE_CURRENT_HINT1_COUNT())
        .Set("leftHint2", VALUE_CURRENT_HINT2_COUNT())
        .Set("madid", VALUE_AD_ID())
        .Set("system", VALUE_DEVICE_SYSTEM_VERSION())
        .Set("firebaseUserid", VALUE_FIREBASE_ID())
        .Set("IDFA", VALUE_IDFA())
        .Set("IDFV", VALUE_IDFV())
        .Set("gameId", VALUE_GAME_USER_ID())
        .Set("appsflyer_id", VALUE_APPSFLYER_ID())
        .Set("masterLevel", VALUE_MASTER_LEVEL_INDEX())
        .Set("staticDb", StaticDbInUse())
        .Set("codeHotfix", CodeHotfixInUse())
        .Set("event_id", deepLinkValue);
    // The finished row is moved into Put, so nothing may be added to it or read from it after this
    // line.
    Put(std::move(row));
}

// Reports where the install came from, using the AppsFlyer answer kept in the player prefs. The
// row depends on that answer having been stored before the call.
void BQAnalyReport::PutBaseData() {
    // The default "" stands in for an answer that was never stored, and Parse then decides whether
    // there is anything to report.
    const std::optional<AFConversionEntity> data = AFConversionEntity::Parse(UPlayerPrefs::GetString("AppsflyerCallBack", ""));
    // Without a parsed answer no row is sent at all, not even the device fields that could be
    // filled without it.
    if (!data) return;
    ReportRow row = Envelope("BaseData");
    // ChannelType is a case-sensitive search for "Non": a status of "Non-organic" gives 1,
    // "Organic" gives 0. CampaignId takes the campaign's id and falls back to its name when the id
    // is empty. A missing push token becomes "" and so "0".
    row.Set("appid", VALUE_APP_ID())
        .Set("region", VALUE_USER_COUNTRY)
        .Set("firstVersion", VALUE_APP_VERSION())
        .Set("phoneModel", VALUE_DEVICE_MODEL)
        .Set("systemLanguage", VALUE_DEVICE_SYSTEM_LANGUAGE)
        // The device's clock in UTC, not the server time.
        .Set("installTime", engine::DateTimeFormat::Format(engine::Clock::UtcNow(), "yyyy-MM-dd HH:mm:ss"))
        .Set("InstallationChannel", data->media_source)
        .Set("ChannelType", data->af_status.find("Non") != std::string::npos ? 1 : 0)
        .Set("CampaignId", data->campaign_id.empty() ? data->campaign : data->campaign_id)
        .Set("Channel", data->af_channel)
        .Set("af_c_id", data->af_c_id)
        .Set("af_ad_id", data->af_ad_id)
        .Set("ad_id", data->ad_id)
        // The push token stays out of analytics: only whether the device has one.
        .Set("FCMtoken", Known(platform::NativeBridge::GetFcmRegistrationToken().value_or("")))
        .Set("event_id", UPlayerPrefs::GetString("AppsflyerDeepLinkValueToReport", ""));
    Put(std::move(row));
}

void BQAnalyReport::PutInitialValue() {
    ReportRow row = Envelope("InitialValue");
    row.Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("leftCoin", VALUE_CURRENT_COIN())
        .Set("leftHint1", VALUE_CURRENT_HINT1_COUNT())
        .Set("leftShuffle", VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("leftHint2", VALUE_CURRENT_HINT2_COUNT())
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION());
    Put(std::move(row));
}

// Builds the row from the Facebook profile fields held by DataManager, without asking Facebook for
// anything here.
void BQAnalyReport::PutFbBaseData() {
    DataManager* data = DataManager::Instance();
    // Reads one profile field with "" as the default, which Known then turns into "0" for a field
    // that isn't there.
    auto stored = [data](const char* key) { return data->GetString(key, ""); };
    ReportRow row = Envelope("FbBaseData");
    // The id and install_type go out with their values, while name, gender, age range, birthday,
    // email and link are reduced to "0" or "1". A new profile field needs the same choice made for
    // it.
    row.Set("id", VALUE_FB_ID())
        .Set("name", Known(stored("FbName")))
        .Set("gender", Known(stored("FbGender")))
        .Set("age_range", Known(stored("FbAgeRange")))
        .Set("birthday", Known(stored("FbBirthday")))
        .Set("email", Known(stored("FbEmail")))
        .Set("install_type", stored("FbInstallType"))
        .Set("link", Known(stored("FbLink")));
    Put(std::move(row));
}

// Takes neither the old nor the new tag: the row carries whatever tag is in force when this is
// called, so the moment of the call decides which one is reported.
void BQAnalyReport::PutUserTagChange() {
    ReportRow row = Envelope("UserTagChange");
    row.Set(KEY_APP_VERSION, VALUE_APP_VERSION()).Set(KEY_USER_TAG, VALUE_USER_TAG()).Set("passLevel", VALUE_CURRENT_PLAY_LEVEL());
    Put(std::move(row));
}

void BQAnalyReport::PutThemeSwitch(bool pIsSwitchByUser, const std::string& switchFrom, const std::string& switchTo) {
    // Built without Envelope because this table has the group before the user id, the reverse of
    // what Envelope writes.
    ReportRow row("ThemeSwitch");
    row.Set(KEY_USER_ID_GROUP, VALUE_USER_ID_GROUP)
        .Set(KEY_USER_ID, VALUE_USER_ID)
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("normalLevel", VALUE_MAX_NORMAL_LEVEL_ID())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("playerSwitch", pIsSwitchByUser ? 1 : 0)
        .Set("switchFrom", switchFrom)
        .Set("switchTo", switchTo)
        .Set("totalMainTheme", VALUE_THEME_MAIN_COUNT())
        .Set("totalDailyTheme", VALUE_THEME_DAILY_COUNT())
        .Set("listDailyTheme", VALUE_THEME_DAILY_NAMES());
    Put(std::move(row));
}

void BQAnalyReport::PutAppleAccountDelete(const std::string& gameId, const std::string& appleId, const std::string& server,
                                          const std::string& client) {
    // This row has no group key, so it can't start from Envelope, which would add one.
    ReportRow row("AppleAccountDelete");
    row.Set(KEY_USER_ID, VALUE_USER_ID)
        .Set("gameId", gameId)
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("appleId", appleId)
        .Set("server", server)
        .Set("client", client);
    Put(std::move(row));
}

}  // namespace lexora
