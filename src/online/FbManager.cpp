/*
 * Signs the player in and out of the social network and brings the results into the game's own
 * storage. A sign-in starts the SDK when needed, asks for the read permissions, stores the user id
 * and token expiry, and then requests the user info, the picture and the friend list. The replies
 * arrive through callbacks, which look up the manager and the profile again instead of holding
 * pointers to them. The stored login flag outlives the SDK's state and decides whether
 * RefreshFBToken has anything to do.
 */
#include "online/FbManager.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "online/AccountApi.h"
#include "online/GameAuthManager.h"
#include "platform/SocialSdk.h"

namespace lexora {

namespace {

using platform::SocialSdk;

// The later requests depend on these: the e-mail field of the user info needs "email", and the
// friend list needs "user_friends".
const std::vector<std::string> kReadPermissions = {"public_profile", "email", "user_friends"};

std::string TicksText(int64_t ticks) {
    // A tick count outside the range of DateTime cannot be shown as a date, so it is logged as the
    // bare number: -1 gives "-1".
    if (ticks < 0 || ticks > engine::DateTime::MaxTicks) return std::to_string(ticks);
    return engine::DateTimeFormat::Format(engine::DateTime(ticks), "yyyy-MM-dd HH:mm:ss");
}

// Only the two times are logged; the token's text stays out of the log.
void LogTokenTimes(const platform::SocialAccessToken& token) {
    engine::Debug::Log("FbManager: token expires " + TicksText(token.expirationTicks) + ", last refreshed " +
                       TicksText(token.lastRefreshTicks));
}

// A field of the user info as text: absent or null gives "", a text itself, anything else its JSON.
std::string FieldText(const nlohmann::json& info, const char* field) {
    auto it = info.find(field);
    if (it == info.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// One end of the age range, or 0 when it is absent or not a whole number. The range {"min": 21}
// thus gives 21 and 0, which GetFbInfo stores as "21_0".
int RangeEnd(const nlohmann::json& range, const char* end) {
    auto it = range.find(end);
    return it != range.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The PNG signature: a picture that lacks it is not stored.
bool IsPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first so that the comparison cannot read past the end. Exactly eight
    // bytes are refused too, since a signature alone holds no picture.
    return bytes.size() > sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// Asked anew whenever a reply arrives, because the manager or its profile may be absent at that
// time. Callers skip the profile step on nullptr.
UserProfile* Profile() {
    GameAuthManager* auth = GameAuthManager::CurrentInstance();
    return auth ? auth->GUserProfile() : nullptr;
}

}  // namespace

// Pairs of archive key and field name in the network's reply. GetFbInfo walks the list, so another
// plain field needs only a new pair here and its name in the query.
const std::vector<std::pair<const char*, const char*>>& FbManager::InfoFields() {
    static const std::vector<std::pair<const char*, const char*>> fields = {
        {"FbName", "name"},       {"FbEmail", "email"},   {"FbGender", "gender"},
        {"FbBirthday", "birthday"}, {"FbInstallType", "install_type"}, {"FbLink", "link"},
    };
    return fields;
}

// The two parts are joined as they are, so FbPicPath has to bring its own leading separator.
std::string FbManager::FbPicSavePath() { return engine::Application::PersistentDataPath() + FbPicPath; }

bool FbManager::IsFbLogin() const { return SocialSdk::IsLoggedIn(); }

// Asked of the online interface: the cloud account's answer (or a test's).
bool FbManager::IsFbHadLogin() const { return AccountApi::Current().IsFbHadLogin(); }

std::string FbManager::FbId() const { return DataManager::Instance()->GetString(FbIdKey, ""); }

// Copies the SDK's present answer into the preferences, where RefreshFBToken reads it.
void FbManager::StoreLoginState() { UPlayerPrefs::SetBool(IsFbLoginKey, SocialSdk::IsLoggedIn()); }

// Starts the SDK, or only activates the app when it already runs. In that second case the callback
// is called before InitFb returns, so a caller must be ready for both orders. The component
// parameter is not used.
void FbManager::InitFb(engine::Component*, DoneCallback callback) {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        StoreLoginState();
        if (callback) callback(true);
        return;
    }
    SocialSdk::Init(
        [callback = std::move(callback)] {
            StoreLoginState();
            // The SDK calls back after a failed start as well, so its state has to be asked before
            // it is used.
            if (!SocialSdk::IsInitialized()) {
                engine::Debug::LogWarning("FbManager: the social SDK did not start");
                if (callback) callback(false);
                return;
            }
            SocialSdk::ActivateApp();
            StoreLoginState();
            if (callback) callback(true);
        },
        // The SDK's own screens cover the game: the game stands still meanwhile.
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

// The common end of a failed or cancelled sign-in. The flag is cleared first, so both the callback
// and the event's listeners already find the player signed out.
void FbManager::LoginFailed(const TokenCallback& callback) {
    UPlayerPrefs::SetBool(IsFbLoginKey, false);
    if (callback) callback(std::nullopt);
    EventDispatcher::TriggerEvent<EventKey::E_FB_LOGIN_FAILED>();
}

void FbManager::Login(TokenCallback callback) {
    if (SocialSdk::IsInitialized()) {
        LoginFb(std::move(callback));
        return;
    }
    InitFb(nullptr, [callback = std::move(callback)](bool ready) {
        AnalyticsApi::Current().LogAppEvent("FbLogin");
        AnalyticsApi::Current().FirstReportPoint(FirstReport::gh_fb_first);
        // The start may finish much later, so the manager is looked up again instead of capturing
        // this, which could be gone by then. Without it the sign-in counts as failed and the
        // caller still gets its answer.
        if (FbManager* self = CurrentInstance(); self && ready) {
            self->LoginFb(callback);
        } else {
            LoginFailed(callback);
        }
    });
}

void FbManager::LoginFb(TokenCallback callback) {
    SocialSdk::LogInWithReadPermissions(kReadPermissions, [callback = std::move(callback)](const platform::SocialLoginResult& result) {
        FbManager* self = CurrentInstance();
        const std::optional<platform::SocialAccessToken> token = SocialSdk::CurrentAccessToken();
        // Success is judged by the SDK's state and a present token, not by the result's own
        // fields, which serve only for the log text.
        if (!self || !SocialSdk::IsLoggedIn() || !token) {
            engine::Debug::LogWarning(std::string("FbManager: login ") +
                                      (result.cancelled ? "cancelled" : "failed: " + result.error));
            LoginFailed(callback);
            return;
        }
        // The id and the expiry are stored before the callback and the success event, so their
        // receivers can already read them. RefreshFBToken later compares the expiry with the
        // server time.
        DataManager::Instance()->SetString(FbIdKey, token->userId);
        UPlayerPrefs::SetLong(FbExpireTimeKey, token->expirationTicks);
        LogTokenTimes(*token);
        // The sign-in's success does not depend on this request or the two after it: a failed one
        // is dropped here and the rest goes on.
        self->GetFbInfo([](bool ok) {
            if (!ok) return;
            // GetFbInfo writes FbName to the archive before it calls back, so the name read here
            // is the new one.
            if (UserProfile* profile = Profile()) profile->SetPreferName(DataManager::Instance()->GetString("FbName", ""));
            EventDispatcher::TriggerEvent<EventKey::E_FB_GET_FB_INFO>();
        });
        self->GetFbPicture(128, 128, [](const std::vector<uint8_t>* png) {
            if (!png) return;
            std::string error;
            // A view on the picture's bytes without a copy; it is valid only as long as the SDK's
            // result, that is, during this callback.
            const std::string_view bytes(reinterpret_cast<const char*>(png->data()), png->size());
            // A picture the sign-in fetches again: no wait for the disk.
            if (!engine::AtomicFile::Write(FbPicSavePath(), bytes, &error, 0644, false)) {
                Log::Error("FbManager: the picture was not saved: " + error);
                return;
            }
            // Sent only once the file is written, so a listener can load the picture from
            // FbPicSavePath.
            EventDispatcher::TriggerEvent<EventKey::E_FB_GET_FB_PIC>();
            if (UserProfile* profile = Profile()) profile->SetPreferFbHeadIcon();
        });
        UPlayerPrefs::SetBool(IsFbLoginKey, true);
        AnalyticsApi::Current().OnCompleteRegistration();
        if (callback) callback(token->tokenString);
        EventDispatcher::TriggerEvent<EventKey::E_FB_LOGIN_SUCCESS>(token->tokenString);
        // The event is sent whether or not the friend list came, so a failed request does not hold
        // up those who wait for it.
        self->GetFbFriendsList([](bool) { EventDispatcher::TriggerEvent<EventKey::E_RankListUploadData>(); });
        AnalyticsApi::Current().LogCustomEvent("connectFB_user", {});
    });
}

void FbManager::LogOut() {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::LogOut();
    } else {
        // The SDK can sign out only once it runs, so it is started for that purpose. When it does
        // not start, the stored flag and id are still cleared below.
        InitFb(nullptr, [](bool ready) {
            if (ready) SocialSdk::LogOut();
        });
    }
    UPlayerPrefs::SetBool(IsFbLoginKey, false);
    DataManager::Instance()->SetString(FbIdKey, "");
    EventDispatcher::TriggerEvent<EventKey::E_FB_LOGOUT>();
}

// Prolongs a running sign-in or ends an expired one. It does nothing unless the stored flag says
// the player is signed in.
void FbManager::RefreshFBToken() {
    if (!UPlayerPrefs::GetBool(IsFbLoginKey, false)) return;
    int64_t expiry = UPlayerPrefs::GetLong(FbExpireTimeKey, 0);
    // 0 means that no expiry was stored: it is then taken from the SDK's token. Without a token it
    // stays 0, and the comparison below leads to the sign-out.
    if (expiry == 0) {
        if (std::optional<platform::SocialAccessToken> token = SocialSdk::CurrentAccessToken()) expiry = token->expirationTicks;
        UPlayerPrefs::SetLong(FbExpireTimeKey, expiry);
    }
    // The server's clock decides, not the device's. With an expiry of 1000 ticks, a time of 999
    // refreshes the token and a time of 1000 signs out.
    if (GameManager::ServerTime().Ticks() < expiry) {
        SocialSdk::RefreshCurrentAccessToken([](const std::optional<platform::SocialAccessToken>& token) {
            if (token) LogTokenTimes(*token);
        });
    } else {
        LogOut();
    }
}

void FbManager::GetFbFriendsList(DoneCallback callback) {
    SocialSdk::API("GET", FriendsQuery, [callback = std::move(callback)](const platform::SocialGraphResult& result) {
        if (!result.error.empty()) {
            engine::Debug::LogWarning("FbManager: friend list failed: " + result.error);
            if (callback) callback(false);
            return;
        }
        const nlohmann::json reply = nlohmann::json::parse(result.rawResult, nullptr, false);
        if (reply.is_discarded()) {
            engine::Debug::LogWarning("FbManager: friend list is not JSON: " + engine::Debug::Escape(result.rawResult));
            if (callback) callback(false);
            return;
        }
        // Only the first page of the list is read.
        nlohmann::json ids = nlohmann::json::array();
        // On a reply that is not an object find gives end(), so such a reply counts as a list
        // without friends and not as an error.
        if (auto data = reply.find("data"); data != reply.end() && data->is_array()) {
            for (const nlohmann::json& friendEntry : *data) {
                if (!friendEntry.is_object()) continue;
                // FieldText also accepts an id sent as a number: 42 becomes "42". Entries without
                // an id are left out.
                const std::string id = FieldText(friendEntry, "id");
                if (!id.empty()) ids.push_back(id);
            }
        }
        // An empty result writes nothing, so the ids stored earlier stay. The callback still
        // reports success.
        if (!ids.empty()) UPlayerPrefs::SetString(FbFriendsIdKey, ids.dump());
        if (callback) callback(true);
    });
}

void FbManager::GetFbInfo(DoneCallback callback) {
    SocialSdk::API("GET", InfoQuery, [callback = std::move(callback)](const platform::SocialGraphResult& result) {
        // With an error the text is not parsed and info stays a JSON null. Broken JSON gives a
        // discarded value, and the is_object test below refuses both.
        const nlohmann::json info =
            result.error.empty() ? nlohmann::json::parse(result.rawResult, nullptr, false) : nlohmann::json();
        if (!result.error.empty() || !info.is_object()) {
            engine::Debug::LogWarning("FbManager: user info failed: " +
                                      (result.error.empty() ? "not an object: " + engine::Debug::Escape(result.rawResult) : result.error));
            if (callback) callback(false);
            return;
        }
        DataManager* data = DataManager::Instance();
        // Absent fields are written as "", so no value of an earlier user remains beside the new
        // ones.
        for (const auto& [key, field] : InfoFields()) data->SetString(key, FieldText(info, field));
        std::string ageRange = "0_0";
        if (auto range = info.find("age_range"); range != info.end() && range->is_object()) {
            ageRange = std::to_string(RangeEnd(*range, "min")) + "_" + std::to_string(RangeEnd(*range, "max"));
        }
        data->SetString(FbAgeRangeKey, ageRange);
        AnalyticsApi::Current().PutFbBaseData();
        if (callback) callback(true);
    });
}

// Hands over the picture's bytes, or nullptr when the request failed or the reply is not a PNG.
// The pointer leads into the SDK's result, so the callback has to copy or store the bytes before
// it returns.
void FbManager::GetFbPicture(int width, int height, PictureCallback callback) {
    const std::string query = "/me/picture?g&width=" + std::to_string(width) + "&height=" + std::to_string(height);
    SocialSdk::API("GET", query, [callback = std::move(callback)](const platform::SocialGraphResult& result) {
        if (!result.error.empty() || !IsPng(result.picture)) {
            engine::Debug::LogWarning("FbManager: picture failed: " + (result.error.empty() ? "not a PNG picture" : result.error));
            if (callback) callback(nullptr);
            return;
        }
        if (callback) callback(&result.picture);
    });
}

// Reports whether the request went through without an error; the reply's text is only logged. The
// stored flag and id stay as they are, so signing out is a separate call to LogOut.
void FbManager::RevokePermissions(DoneCallback callback) {
    SocialSdk::API("DELETE", PermissionsQuery, [callback = std::move(callback)](const platform::SocialGraphResult& result) {
        engine::Debug::Log("FbManager: revoke permissions: " + engine::Debug::Escape(result.rawResult));
        if (!result.error.empty()) Log::Error("FbManager: revoke permissions failed: " + result.error);
        if (callback) callback(result.error.empty());
    });
}

}  // namespace lexora
