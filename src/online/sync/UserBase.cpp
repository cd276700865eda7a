/*
 * Moves the player's progress between the local stores, a UserBase and the cloud's JSON.
 * GetLocalData gathers the record from the player data, preferences, shop and theme catalog, while
 * the from_json functions read a downloaded node leniently, so a missing or badly typed field
 * becomes a default. OnRetrievalRemoteData only keeps the parsed record in remoteData;
 * OnComfirmUseRemoteData later writes it to the device and ends with RevertShowProgress.
 * UserBaseRangeProblem looks at the raw JSON instead, where the defaults have not yet replaced
 * anything.
 */
#include "online/sync/UserBase.h"

#include <algorithm>
#include <charconv>
#include <sqlite3.h>
#include <cmath>
#include <cstdint>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/ConstantData.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "framework/sync/CloudRanges.h"
#include "app/helpers/ThemeCatalog.h"
#include "shop/ShopApi.h"

namespace lexora {

namespace {

// Serves twice: the level of a record without a readable "Level", and the lowest level the range
// check accepts.
constexpr int kFirstLevel = 40000;
constexpr int kRestoredCoins = 200;

// The value at the key as a whole number: absent, null, an empty text, a text that is no number and a
// number outside int's range give the default; a real is cut to its whole part.
int IntAt(const nlohmann::json& j, const char* key, int fallback) {
    // On a value that is not an object, find gives end(), so the default comes back here as well.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Unsigned comes first because is_number_integer is true for unsigned values too:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the signed range test.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(INT32_MAX) ? static_cast<int>(v) : fallback;
    }
    if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : fallback;
    }
    if (it->is_number_float()) {
        // Converting a real outside int's range (or not a number) is undefined: such a value is no count.
        const double v = it->get<double>();
        // The open bounds lie one beyond int's range because the cast cuts toward zero:
        // 2147483647.9 still gives 2147483647, while 2147483648.0 gives the default. NaN fails
        // both comparisons.
        return v > -2147483649.0 && v < 2147483648.0 ? static_cast<int>(v) : fallback;
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (!it->is_string()) return fallback;
    const std::string& text = it->get_ref<const std::string&>();
    int value = 0;
    // The text must be used up to its end: "12" gives 12, but "12a", "1.5", " 12" and "+12" give
    // the default.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

// A value that is not a text is returned as its JSON form, so the number 5 reads as "5" and an
// object as its compact dump.
std::string TextAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Keeps "not in the cloud" (absent or null) apart from an empty text. The restore relies on it: no
// value leaves the device's head archives alone, an empty text overwrites them.
std::optional<std::string> OptionalTextAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return TextAt(j, key);
}

// Of the texts only "true" and "True" count, so the text "1" is false while the number 1 is true.
// Null and numbers outside int's range end up false through IntAt's default.
bool BoolAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "True";
    return IntAt(j, key, 0) != 0;
}

// The last shipped main level's id; while the level table cannot be read, a bound far above any
// shipped level that still leaves room for arithmetic.
int64_t LastShippedLevel() {
    constexpr int64_t kUnknown = kFirstLevel + 1'000'000;
    DataManager* data = DataManager::Instance();
    if (!data->LevelCfgSQL || !data->LevelCfgSQL->IsOpen()) return kUnknown;
    // Main levels only: the daily levels share the table.
    auto stmt = data->LevelCfgSQL->ExecuteQuery("SELECT MAX(Id) FROM LevelConfig WHERE Id < ?", {Value(ConfigData::DAILY_GAME_START_ID)});
    // MAX over no matching rows still returns one row, holding NULL; the column type check is what
    // turns that case into the unknown bound.
    if (!stmt || sqlite3_step(stmt->get()) != SQLITE_ROW || sqlite3_column_type(stmt->get(), 0) != SQLITE_INTEGER) return kUnknown;
    return sqlite3_column_int64(stmt->get(), 0);
}

// An unset value is written as an explicit null and the key stays in the record; from_json reads
// that null back as unset.
template <class T>
nlohmann::json OrNull(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json();
}

std::string Now() { return CommonMethod::DateTimeToString(engine::Clock::LocalNow(), "yyyy-MM-dd HH:mm:ss"); }

}  // namespace

// Parsing runs with exceptions off, so a bad text yields a discarded value, which is no number,
// and the text itself is kept. "12" becomes 12; "007" stays a text because JSON allows no leading
// zeros, and "true" stays one because it parses to a boolean.
nlohmann::json CloudValueOf(const std::string& text) {
    nlohmann::json number = nlohmann::json::parse(text, nullptr, false);
    return number.is_number() ? number : nlohmann::json(text);
}

void to_json(nlohmann::json& j, const UserTypeData& d) {
    j = {{"userType", d.userType},
         {"campaignStateLevel", d.campaignStateLevel},
         {"campaignStateInstallDay", d.campaignStateInstallDay},
         {"highiapStateLevel", d.highiapStateLevel},
         {"highiapStateInstallDay", d.highiapStateInstallDay}};
}

void from_json(const nlohmann::json& j, UserTypeData& d) {
    // The fallback must stay equal to the initial value of userType in the struct, so a missing
    // field and an untouched record look the same.
    d.userType = IntAt(j, "userType", 999);
    d.campaignStateLevel = IntAt(j, "campaignStateLevel", 0);
    d.campaignStateInstallDay = IntAt(j, "campaignStateInstallDay", 0);
    d.highiapStateLevel = IntAt(j, "highiapStateLevel", 0);
    d.highiapStateInstallDay = IntAt(j, "highiapStateInstallDay", 0);
}

void to_json(nlohmann::json& j, const DailyRewardSyncData& d) {
    j = {{DailyRewardSyncData::KEY_LAST_SIGN_TIME, d.LastSignTime},
         {DailyRewardSyncData::KEY_TOTAL_SIGN_COUNT, d.TotalSignCount},
         {DailyRewardSyncData::KEY_IS_GET_DAILY_REWARD, d.IsGetDailyReward}};
}

void from_json(const nlohmann::json& j, DailyRewardSyncData& d) {
    d.LastSignTime = TextAt(j, DailyRewardSyncData::KEY_LAST_SIGN_TIME);
    d.TotalSignCount = IntAt(j, DailyRewardSyncData::KEY_TOTAL_SIGN_COUNT, 0);
    d.IsGetDailyReward = IntAt(j, DailyRewardSyncData::KEY_IS_GET_DAILY_REWARD, 0);
}

void to_json(nlohmann::json& j, const UserBasePay& d) {
    j = {{"Guid", d.Guid},       {"ProductId", d.ProductId}, {"PayFrom", d.PayFrom},
         {"UsCents", d.UsCents}, {"PayTime", d.PayTime},     {"OrderState", d.OrderState}};
}

void from_json(const nlohmann::json& j, UserBasePay& d) {
    d.Guid = TextAt(j, "Guid");
    d.ProductId = TextAt(j, "ProductId");
    d.PayFrom = TextAt(j, "PayFrom");
    d.UsCents = IntAt(j, "UsCents", 0);
    d.PayTime = TextAt(j, "PayTime");
    d.OrderState = IntAt(j, "OrderState", 0);
}

// These keys must match those in from_json and the paths in UserBaseRangeProblem. BuyIap becomes
// an object keyed by guid, which is the shape from_json walks.
void to_json(nlohmann::json& j, const UserBase& d) {
    j = {{"Level", d.Level},
         {"Daily", d.Daily},
         {"Coin", d.Coin},
         {"Theme", d.Theme},
         {"Date", d.Date},
         {"EndlessLevelIndex", d.EndlessLevelIndex},
         {"Shuffle", d.Shuffle},
         {"Hint", d.Hint},
         {"Spyglass", d.Spyglass},
         {"InstallDay", d.InstallDay},
         {"CrownCup", d.CrownCup},
         {"ClaimedWelcomeGift", d.ClaimedWelcomeGift},
         {"BuyIap", OrNull(d.BuyIap)},
         {"IceBreakFlag", OrNull(d.IceBreakFlag)},
         {"UserType", OrNull(d.UserType)},
         {"DailyReward", OrNull(d.DailyReward)},
         {"TourHighestScore", d.TourHighestScore},
         {"HeadFrameJson", OrNull(d.HeadFrameJson)},
         {"HeadIconJson", OrNull(d.HeadIconJson)},
         {"MainLevelOnLastTrigerEndless", d.MainLevelOnLastTrigerEndless},
         {"FrameCoin", d.FrameCoin}};
}

void from_json(const nlohmann::json& j, UserBase& d) {
    // Starting afresh keeps nothing of d's earlier content. A node that is no object stops at the
    // struct's own defaults, so Level is then 0 and not 40000.
    d = UserBase();
    if (!j.is_object()) return;
    d.Level = IntAt(j, "Level", kFirstLevel);
    d.Coin = IntAt(j, "Coin", kRestoredCoins);
    d.Daily = IntAt(j, "Daily", 0);
    d.Hint = IntAt(j, "Hint", 0);
    d.Shuffle = IntAt(j, "Shuffle", 0);
    d.Spyglass = IntAt(j, "Spyglass", 0);
    d.InstallDay = TextAt(j, "InstallDay");
    // A zero Unix time formats as a 1970 date, so such a day counts as unset. With the local
    // install time put in its place, the restore later writes the device's own value back.
    if (d.InstallDay.empty() || d.InstallDay.find("1970") != std::string::npos) {
        d.InstallDay = DataManager::Instance()->GetString("InstallApkTime", "");
    }
    d.Date = TextAt(j, "Date");
    d.EndlessLevelIndex = IntAt(j, "EndlessLevelIndex", 0);
    d.MainLevelOnLastTrigerEndless = IntAt(j, "MainLevelOnLastTrigerEndless", 0);
    d.IceBreakFlag = OptionalTextAt(j, "IceBreakFlag");
    d.CrownCup = IntAt(j, "CrownCup", 0);
    d.TourHighestScore = IntAt(j, "TourHighestScore", 0);
    d.HeadFrameJson = OptionalTextAt(j, "HeadFrameJson");
    d.HeadIconJson = OptionalTextAt(j, "HeadIconJson");
    d.ClaimedWelcomeGift = BoolAt(j, "ClaimedWelcomeGift");
    d.FrameCoin = IntAt(j, "FrameCoin", 0);
    // The owned themes: the whole numbers of the list (anything else in it is skipped).
    if (auto themes = j.find("Theme"); themes != j.end() && themes->is_array()) {
        for (const auto& id : *themes) {
            if (id.is_number_integer()) d.Theme.push_back(id.get<int>());
        }
    }
    // BuyIap stays unset when the node is absent or no object, while {} gives a set but empty map.
    // The restore passes the two on differently.
    if (auto pays = j.find("BuyIap"); pays != j.end() && pays->is_object()) {
        std::map<std::string, UserBasePay> records;
        for (auto it = pays->begin(); it != pays->end(); ++it) {
            if (!it->is_object()) continue;
            UserBasePay pay = it->get<UserBasePay>();
            // A payment without its own Guid takes the key it is stored under; a Guid that is
            // present is kept even when it differs from the key.
            if (pay.Guid.empty()) pay.Guid = it.key();
            records[it.key()] = std::move(pay);
        }
        d.BuyIap = std::move(records);
    }
    if (auto type = j.find("UserType"); type != j.end() && type->is_object()) d.UserType = type->get<UserTypeData>();
    if (auto daily = j.find("DailyReward"); daily != j.end() && daily->is_object()) d.DailyReward = daily->get<DailyRewardSyncData>();
}

UserBaseSyncHelper::UserBaseSyncHelper(const std::string& name) : SyncHelper<UserBase>(name) { remoteData = UserBase(); }

void UserBaseSyncHelper::OnRetrievalRemoteData(const nlohmann::json* data) {
    // The old record is replaced before the node is looked at, so nothing of an earlier download
    // remains. After a missing node remoteData still has a value, made of defaults such as Level 0
    // and Coin 0; its presence does not prove that the cloud held a record.
    remoteData = UserBase();
    if (!data || data->is_null()) return;
    remoteData = data->get<UserBase>();
}

// Daily and Date are not written back: GetLocalData derives them anew from the daily table and the
// clock.
void UserBaseSyncHelper::OnComfirmUseRemoteData() {
    if (!remoteData || !DataManager::Player) return;
    const UserBase& cloud = *remoteData;
    PlayerData& player = *DataManager::Player;
    DataManager* archive = DataManager::Instance();
    // The level has to be restored before RevertShowProgress runs at the end, because that
    // compares CurrentLevel with the tutorials' end level.
    player.SkipLevel(cloud.Level, true, false);
    player.SetEndlessLevelIndex(cloud.EndlessLevelIndex, false);
    player.SyncPropFromFirebase(kCoinItemId, cloud.Coin);
    player.SyncPropFromFirebase(PlayerData::kHint, cloud.Hint);
    player.SyncPropFromFirebase(PlayerData::kShuffle, cloud.Shuffle);
    player.SyncPropFromFirebase(PlayerData::kSpyglass, cloud.Spyglass);
    player.SyncPropFromFirebase(PlayerData::kFrameCoin, cloud.FrameCoin);
    archive->SetString("InstallApkTime", cloud.InstallDay);
    archive->SetBool("ClaimedWelcomeGift", cloud.ClaimedWelcomeGift);
    UPlayerPrefs::SetInt("TotalCrownCount", cloud.CrownCup);
    UPlayerPrefs::SetInt("TournamentHighestScore", cloud.TourHighestScore);
    // An archive the cloud does not hold is kept as it is on the device.
    if (cloud.HeadFrameJson) UPlayerPrefs::SetString("HeadFrameArchiveCacheFireBase", *cloud.HeadFrameJson);
    if (cloud.HeadIconJson) UPlayerPrefs::SetString("HeadIconStateInfos", *cloud.HeadIconJson);
    UPlayerPrefs::SetInt("MainLevelOnTheLastEndlessMode", cloud.MainLevelOnLastTrigerEndless);
    // The ice-break offers already shown, where the ice-break offer reads them.
    if (cloud.IceBreakFlag && !cloud.IceBreakFlag->empty()) archive->SetString("IceBreakBundle", *cloud.IceBreakFlag);
    // The pointer carries the difference between the two cases: a list, possibly empty, when the
    // record has a payment map, and nullptr when it has none. Each entry is paired with its map
    // key, not with the Guid inside the payment.
    if (cloud.BuyIap) {
        std::vector<std::pair<std::string, std::shared_ptr<PlayerPayData>>> pays;
        for (const auto& [guid, pay] : *cloud.BuyIap) {
            auto record = std::make_shared<PlayerPayData>();
            record->Guid = pay.Guid;
            record->ProductId = pay.ProductId;
            record->PayFrom = pay.PayFrom;
            record->UsCents = pay.UsCents;
            record->PayTime = pay.PayTime;
            record->OrderState = pay.OrderState;
            pays.emplace_back(guid, record);
        }
        ShopApi::Current().RestorePayments(&pays);
    } else {
        ShopApi::Current().RestorePayments(nullptr);
    }
    // Without a segment in the cloud the device's tag and its four state values stay as they are.
    if (cloud.UserType) {
        ShopApi::Current().RestoreUserTag(cloud.UserType->userType);
        UPlayerPrefs::SetInt("HighiapStateLevel", cloud.UserType->highiapStateLevel);
        UPlayerPrefs::SetInt("HighiapStateInstallDay", cloud.UserType->highiapStateInstallDay);
        UPlayerPrefs::SetInt("CampaignStateLevel", cloud.UserType->campaignStateLevel);
        UPlayerPrefs::SetInt("CampaignStateInstallDay", cloud.UserType->campaignStateInstallDay);
    } else {
        engine::Debug::Log("FirebaseSyncManager user UserType is null");
    }
    // LastSignTime decides for the whole group: the three values are written together or not at
    // all, so a count never arrives without its day.
    if (cloud.DailyReward && !cloud.DailyReward->LastSignTime.empty()) {
        UPlayerPrefs::SetString("LastSignTime", cloud.DailyReward->LastSignTime);
        UPlayerPrefs::SetInt("TotalRegister", cloud.DailyReward->TotalSignCount);
        UPlayerPrefs::SetInt("GiftIsGet", cloud.DailyReward->IsGetDailyReward);
    }
    // The themes the cloud archive owns are kept with the ones the device owns.
    ThemeCatalog::Current().ApplyRemoteOwnedThemes(cloud.Theme);
    // Comes last because it resets the theme in use, which must see the cloud's themes already
    // merged, and because it reads the restored level.
    RevertShowProgress();
}

std::optional<std::string> UserBaseRangeProblem(const nlohmann::json& record) {
    if (!record.is_object()) return std::string("the record is not an object");
    // The lower limit keeps the range from turning upside down if the table's highest id were
    // below 40000. With a highest id of 41200, "Level" may run from 40000 to 41200.
    const int64_t lastLevel = std::max<int64_t>(LastShippedLevel(), kFirstLevel);
    std::vector<CloudRange> ranges;
    // The slashes follow the nesting that to_json writes, so a key renamed there has to be renamed
    // here too.
    for (const char* count : {"Coin", "Hint", "Shuffle", "Spyglass", "FrameCoin", "Daily", "EndlessLevelIndex", "CrownCup",
                              "TourHighestScore", "BuyIap/*/UsCents", "BuyIap/*/OrderState", "DailyReward/TotalSignCount",
                              "DailyReward/IsGetDailyReward", "UserType/userType", "UserType/campaignStateLevel",
                              "UserType/campaignStateInstallDay", "UserType/highiapStateLevel", "UserType/highiapStateInstallDay"}) {
        ranges.push_back({count, 0, kCloudMaxCount});
    }
    ranges.push_back({"Level", kFirstLevel, lastLevel});
    // Starts at 0, unlike "Level", because GetLocalData reports 0 when the device has no such
    // entry.
    ranges.push_back({"MainLevelOnLastTrigerEndless", 0, lastLevel});
    if (auto problem = CloudRangeProblem(record, ranges)) return problem;
    for (const char* time : {"InstallDay", "Date"}) {
        const std::string text = TextAt(record, time);
        if (text.empty() || text.find("1970") != std::string::npos) continue;  // the restore's own defaults
        const engine::DateTime at = CommonMethod::TryParseDateTime(text, "yyyy-MM-dd HH:mm:ss");
        // A time that comes back as TimeUtils::Zero() is not reported; only one that was read and
        // lies outside the window refuses the record.
        if (at != TimeUtils::Zero() && !TimeUtils::InSaneWindow(at.ToUnixMilliseconds())) {
            return std::string(time) + " = " + engine::Debug::Escape(text) + " (outside the years of the server clock)";
        }
    }
    return std::nullopt;
}

// Without a loaded player the level counts as 0. Flags are only raised here, never cleared.
void UserBaseSyncHelper::RevertShowProgress() {
    const int level = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    const ConstantData* constants = ConstantData::Instance();
    DataManager* archive = DataManager::Instance();
    if (level < constants->GetConstantDataInt(ConstantID::E_Guide_Finish_Level)) {
        archive->SetBool("GuideLevelsActive", true);
        const std::pair<E_FunctionConfig, const char*> guides[] = {{E_FunctionConfig::E_Swipe_Level, "GuideSwipeWord"},
                                                                   {E_FunctionConfig::E_Shuffle_Level, "GuideShuffle"},
                                                                   {E_FunctionConfig::E_Hint_Level, "GuideHint"},
                                                                   {E_FunctionConfig::E_Spyglass_Level, "GuideSpyglass"}};
        for (const auto& [function, flag] : guides) {
            // The comparison is strict: for a feature unlocked at 40010, level 40009 raises the
            // flag again and level 40010 leaves it as it is.
            if (constants->GetFunctionUnlockLevel(function) > level) archive->SetBool(flag, true);
        }
    }
    // The theme in use: the last theme owned, or the first theme when none is.
    ThemeCatalog::Current().ResetTheme();
}

// Reads the same preference keys that OnComfirmUseRemoteData writes; a key changed in one place
// must change in the other.
UserTypeData UserBaseSyncHelper::GetUserTypeSyncData() {
    UserTypeData data;
    data.userType = ShopApi::Current().GetUserTag();
    data.highiapStateLevel = UPlayerPrefs::GetInt("HighiapStateLevel", 0);
    data.highiapStateInstallDay = UPlayerPrefs::GetInt("HighiapStateInstallDay", 0);
    data.campaignStateLevel = UPlayerPrefs::GetInt("CampaignStateLevel", 0);
    data.campaignStateInstallDay = UPlayerPrefs::GetInt("CampaignStateInstallDay", 0);
    return data;
}

// The device's keys differ from the cloud's: "TotalRegister" holds TotalSignCount and "GiftIsGet"
// holds IsGetDailyReward.
DailyRewardSyncData UserBaseSyncHelper::GetDailyRewardSyncData() {
    DailyRewardSyncData data;
    data.LastSignTime = UPlayerPrefs::GetString("LastSignTime", "");
    data.TotalSignCount = UPlayerPrefs::GetInt("TotalRegister", 1);
    data.IsGetDailyReward = UPlayerPrefs::GetInt("GiftIsGet", 0);
    return data;
}

UserBase UserBaseSyncHelper::GetLocalData() {
    UserBase d;
    DataManager* archive = DataManager::Instance();
    // Without a loaded player the level, the endless position and the props stay 0 while the rest
    // of the record is still filled.
    if (const PlayerData* player = DataManager::Player.get()) {
        d.Level = player->CurrentLevel;
        d.EndlessLevelIndex = player->EndlessLevelIndex;
        d.Coin = player->GetPropCount(kCoinItemId);
        d.Shuffle = player->GetPropCount(PlayerData::kShuffle);
        d.Hint = player->GetPropCount(PlayerData::kHint);
        d.Spyglass = player->GetPropCount(PlayerData::kSpyglass);
        d.FrameCoin = player->GetPropCount(PlayerData::kFrameCoin);
    }
    if (archive->LocalSQLite3Operate) {
        // The completed days of the daily levels' table, read by name (the daily folder owns the record).
        if (auto days = archive->LocalSQLite3Operate->SelectObject("Date", "DailyLevelDayLocalData", {"Completed"}, {"="}, {Value(1)}, {})) {
            // Daily is the number of rows marked completed, and stays 0 when the database is
            // missing or the query gives nothing.
            d.Daily = static_cast<int>(days->size());
        }
    }
    d.Theme = ThemeCatalog::Current().OwnedThemes();
    d.Date = Now();
    d.InstallDay = archive->GetString("InstallApkTime", "");
    d.CrownCup = UPlayerPrefs::GetInt("TotalCrownCount", 0);
    d.ClaimedWelcomeGift = archive->GetBool("ClaimedWelcomeGift", false);
    std::map<std::string, UserBasePay> pays;
    for (const auto& [guid, record] : ShopApi::Current().Payments()) {
        if (!record) continue;
        // The values follow the order of the struct's declaration, where PayTime comes before
        // UsCents, and not the order of the JSON keys.
        pays[guid] = UserBasePay{record->Guid, record->ProductId, record->PayFrom, record->PayTime, record->UsCents, record->OrderState};
    }
    // Set even when there are no payments, so a local record holds {} here and never null.
    d.BuyIap = std::move(pays);
    d.IceBreakFlag = archive->GetString("IceBreakBundle", "");
    d.UserType = GetUserTypeSyncData();
    d.DailyReward = GetDailyRewardSyncData();
    d.TourHighestScore = UPlayerPrefs::GetInt("TournamentHighestScore", 0);
    // HasKey leaves an archive the device never stored unset. It is then written as null, and a
    // restore from that record does not overwrite the archive already on the device.
    if (UPlayerPrefs::HasKey("HeadFrameArchiveCacheFireBase")) d.HeadFrameJson = UPlayerPrefs::GetString("HeadFrameArchiveCacheFireBase");
    if (UPlayerPrefs::HasKey("HeadIconStateInfos")) d.HeadIconJson = UPlayerPrefs::GetString("HeadIconStateInfos");
    d.MainLevelOnLastTrigerEndless = UPlayerPrefs::GetInt("MainLevelOnTheLastEndlessMode", 0);
    return d;
}

}  // namespace lexora
