/*
 * Builds report rows and posts them to the configured host as JSON. The VALUE_ functions read the
 * game's current state through the other folders' interfaces at the moment of the call, and the
 * Put functions gather such values into a row. Put records the row for inspection, posts it and,
 * when the outcome is worth another try, hands it to TransitCustomEvent. LoadData must run before
 * rows that use the stored identity; PutLoading and ReportException ask the bridge for the user id
 * instead. Exception rows go their own way: limited in number and not retried.
 */
#include "analytics/BQAnalyReport.h"

#include <algorithm>
#include <unordered_map>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/items/ItemIds.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/daily/DailyApi.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "word/WordGameApi.h"
#include "analytics/TransitCustomEvent.h"
#include "app/core/ClassState.h"
#include "app/core/Log.h"
#include "app/core/Registrations.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/FixedSettings.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/TimeLimitPropManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ThemeConfig.h"
#include "engine/Application.h"
#include "engine/DateTimeFormat.h"
#include "platform/AnalyticsSdk.h"
#include "platform/HttpClient.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// The rows kept for inspection are the run's: a restart of the game starts them empty.
void ListRows();

// The deque is created on first use, which avoids any dependence on the order in which static
// objects of different source files are built. Each access also passes through ListRows, so the
// reset is registered before the first row can exist.
std::deque<BQAnalyReport::Row>& Store() {
    static std::deque<BQAnalyReport::Row> rows;
    ListRows();
    return rows;
}
std::deque<std::string>& WireStore() {
    static std::deque<std::string> texts;
    ListRows();
    return texts;
}
void ListRows() {
    // The comma expression runs both registrations once, when the static is first initialised, and
    // yields true. The probe calls Store again and so comes back into this function: it must not
    // run during the registration itself, because re-entering the initialisation of a local static
    // is undefined.
    static const bool listed = (Registrations::AddPlayReset(&BQAnalyReport::Clear),
                                WatchStateBy("BQAnalyReport::Rows", [] { return Store().empty() && WireStore().empty(); }), true);
    (void)listed;
}
// The limit keeps a long run from growing the record without end; the 201st row pushes out the
// first.
constexpr size_t kKeep = 200;

// Adds one entry to each deque and trims both in the same step, so index i in Rows and in
// WireTexts is the same row. Code that changes one deque alone breaks that pairing.
void Record(const ReportRow& row, std::string wire) {
    BQAnalyReport::Row r{row.Table(), {}};
    for (const std::string& key : row.Keys()) r.fields[key] = row.Text(key);
    auto& rows = Store();
    auto& texts = WireStore();
    rows.push_back(std::move(r));
    texts.push_back(std::move(wire));
    while (rows.size() > kKeep) {
        rows.pop_front();
        texts.pop_front();
    }
}

// Why rows are not sent, as last logged (once per run and reason).
void ListRunLimits();

std::string& NotSentLogged() {
    static std::string logged;
    ListRunLimits();
    return logged;
}

// No host named is the build's choice (said as information); a host that cannot be used, a warning.
void LogNotSent(const std::string& why, bool chosen) {
    // Only the latest reason is remembered. Rows failing for the same reason stay quiet after the
    // first, while a change of reason logs a new line.
    if (NotSentLogged() == why) return;
    NotSentLogged() = why;
    const std::string line = "Report rows are not sent: " + why;
    if (chosen) {
        Log::Info(line);
    } else {
        Log::Warning(line);
    }
}

long TimeoutMs() {
    // The setting is in seconds and the result in milliseconds: 15 gives 15000. Zero or a negative
    // setting is raised to 1 second.
    return static_cast<long>(std::max(1, FixedSettings::GetInt(BQAnalyReport::TimeoutSetting, BQAnalyReport::DefaultTimeoutSeconds))) * 1000;
}

// A borrowed pointer that is null while no player data exists, so callers test it before use.
PlayerData* Player() { return DataManager::Player.get(); }

// Without a player the answer is -1, which readers of the rows can tell from a player who holds
// none.
int PropCount(int id) { return Player() ? Player()->GetPropCount(id) : -1; }

WordGameApi& Word() { return WordGameApi::Current(); }

// The themes of the list that are of the type (0 main levels, 1 daily, 2 endless), in list order.
std::vector<int> ThemesOfType(const std::vector<int>& themes, int type) {
    const ThemeCatalog& catalog = ThemeCatalog::Current();
    std::vector<int> out;
    for (int id : themes) {
        // Ids without a catalogue entry are dropped. VALUE_THEME_DAILY_NAMES relies on this when
        // it reads the config of each id unchecked.
        const ThemeConfig* config = catalog.GetThemeConfigByID(id);
        if (config && config->ThemeType == type) out.push_back(id);
    }
    return out;
}

int HeldThemesOfType(int type) { return static_cast<int>(ThemesOfType(ThemeCatalog::Current().OwnedThemes(), type).size()); }

std::string Pad3(int value) {
    std::string text = std::to_string(value);
    // Pads with zeros to three characters: 7 becomes "007" and 1234 stays whole. Negative numbers
    // are left as they are, since zeros before the minus sign would spoil them.
    if (text.size() < 3 && value >= 0) text.insert(0, 3 - text.size(), '0');
    return text;
}

// Exception rows of this run: sends per exception and in all.
struct ExceptionCounts {
    // Keyed by a hash of the exception's type and log text, so the texts themselves are not kept.
    std::unordered_map<size_t, int> perException;
    int total = 0;
};
ExceptionCounts& Exceptions() {
    static ExceptionCounts counts;
    ListRunLimits();
    return counts;
}

// The counts and the logged reason are the run's: a restart of the game starts them again.
void ListRunLimits() {
    // Same pattern as ListRows, and reached from both accessors, so whichever is used first
    // registers the one reset that clears them both. Here too the probes call the accessors and
    // must not run while registration is under way.
    static const bool listed = (Registrations::AddPlayReset(&BQAnalyReport::ResetRunLimits),
                                WatchStateBy("BQAnalyReport::ExceptionCounts",
                                             [] { return Exceptions().total == 0 && Exceptions().perException.empty(); }),
                                WatchStateBy("BQAnalyReport::NotSentLogged", [] { return NotSentLogged().empty(); }), true);
    (void)listed;
}

// Addresses in a message keep only their scheme and host: paths, queries and user names may carry
// tokens.
std::string ScrubAddresses(const std::string& text) {
    std::string out;
    size_t at = 0;
    for (;;) {
        size_t scheme = text.find("://", at);
        if (scheme == std::string::npos) break;
        // Walks back from "://" over letters and digits to find where the scheme starts. Stopping
        // at the end of the previous address keeps text that is already copied from being copied
        // twice.
        size_t begin = scheme;
        while (begin > at && std::isalnum(static_cast<unsigned char>(text[begin - 1]))) --begin;
        // An address ends at white space, a quote or a bracket, or with the text. That character
        // is not lost: the next append starts with it. The search always moves on, because end
        // lies beyond the "://" just found.
        size_t end = text.find_first_of(" \t\r\n\"'<>()", scheme);
        if (end == std::string::npos) end = text.size();
        out.append(text, at, begin - at);
        out += GApplication::SchemeAndHost(text.substr(begin, end - begin));
        at = end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace

// --- Transport -------------------------------------------------------------------------------------

std::string BQAnalyReport::Url() {
    // An empty result means that nothing can be sent, and Post turns it into NotSent. The two
    // causes are logged differently: a missing host as information, an unusable one as a warning.
    std::string host = FixedSettings::GetString(HostSetting);
    if (host.empty()) {
        LogNotSent("the setting " + std::string(HostSetting) + " is not set", true);
        return "";
    }
    if (!platform::HttpClient::SecureOrLoopback(host)) {
        LogNotSent("the report host must be https", false);
        return "";
    }
    // The host is known to be non-empty by now, so back() is valid. The slash is added only when
    // the setting lacks one, which makes both spellings of the host give the same address.
    if (host.back() != '/') host += '/';
    return host + UrlPath;
}

// Sorts an outcome by whether sending the same row again could help. Statuses 200 and 302 count as
// Delivered, 403 as Refused, and 404, 429 and 503 as Retry. Without a completed transfer the
// status is ignored and the answer is Retry.
BQAnalyReport::PostResult BQAnalyReport::Classify(bool transferred, long status) {
    if (!transferred) return PostResult::Retry;
    if (status < 400) return PostResult::Delivered;
    // 404 is an endpoint not (yet) deployed; 408 and 429 ask to come back later.
    if (status < 500 && status != 404 && status != 408 && status != 429) return PostResult::Refused;
    return PostResult::Retry;
}

// Without a usable address done runs inside this call, before Post returns; otherwise it runs from
// the HTTP client's callback. Callers must cope with both. An empty done is allowed, as
// ReportException uses.
void BQAnalyReport::Post(const std::string& rowJson, std::function<void(PostResult)> done) {
    const std::string url = Url();
    if (url.empty()) {
        if (done) done(PostResult::NotSent);
        return;
    }
    platform::HttpRequest request;
    request.url = url;
    request.post = true;
    // The JSON travels as one form field, so it is escaped: a bare & or + in a player's text would
    // otherwise split or alter it.
    request.body = "row=" + platform::HttpClient::Escape(rowJson);
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    request.timeoutMs = TimeoutMs();
    platform::HttpClient::Send(std::move(request), [done = std::move(done)](const platform::HttpResponse& r) {
        if (done) done(Classify(r.ok, r.status));
    });
}

// Stricter than Classify: only status 200 counts as success, so a 204 gives false.
void BQAnalyReport::Get(const std::string& url, std::function<void(bool)> done) {
    platform::HttpClient::Get(url, TimeoutMs(), [done = std::move(done)](const platform::HttpResponse& r) {
        if (done) done(r.ok && r.status == 200);
    });
}

// The text is made first because the row is then moved into the callback. Recording comes before
// posting, so Rows also shows rows that were not sent or were refused.
void BQAnalyReport::Put(ReportRow row, DeliveryCallback callback, std::function<void()> pCallback) {
    std::string json = row.ToJson();
    Record(row, json);
    Post(json, [row = std::move(row), callback = std::move(callback), pCallback = std::move(pCallback)](PostResult result) {
        // The two callbacks differ: callback runs only on delivery and receives the row, while
        // pCallback runs after every outcome, including NotSent.
        if (result == PostResult::Delivered && callback) callback(true, row);
        if (pCallback) pCallback();
        if (result == PostResult::Retry) {
            // The queue gets the callback along with the row, since it has not run yet. A NotSent
            // row is not queued; only the inspection record keeps it.
            TransitCustomEvent::Instance()->AddCustomEvent(row, callback);
        } else if (result == PostResult::Refused) {
            Log::Error("Report row of table " + row.Table() + " refused by the endpoint; dropped");
        }
    });
}

void BQAnalyReport::Put(Row row) {
    // Rebuilds the inspection form as a ReportRow and continues in the other overload, without
    // callbacks.
    ReportRow out(row.table);
    for (auto& [key, value] : row.fields) out.Set(key, value);
    Put(std::move(out));
}

// --- Identity ---------------------------------------------------------------------------------------

std::string BQAnalyReport::GroupText(int group) { return group == 1 ? "User_A" : "User_B"; }

// Copies the identity into static fields that later rows read. A change in the bridge or the
// preferences shows up in those rows only after this runs again.
void BQAnalyReport::LoadData() {
    VALUE_USER_ID = platform::NativeBridge::GetUserId();
    VALUE_USER_ID_GROUP = GroupText(platform::NativeBridge::GetUserIDGroup());
    VALUE_DEVICE_MODEL = UPlayerPrefs::GetString("DeviceModel");
    VALUE_DEVICE_SYSTEM_LANGUAGE = UPlayerPrefs::GetString("UserLanguage");
    VALUE_USER_COUNTRY = UPlayerPrefs::GetString("UserCountry");
}

// Gives "" while the analytics SDK carries no advertising_id among its super properties.
std::string BQAnalyReport::VALUE_AD_ID() {
    const auto& attached = platform::AnalyticsSdk::SuperProperties();
    auto it = attached.find("advertising_id");
    return it == attached.end() ? "" : it->second;
}

// --- Common fields ----------------------------------------------------------------------------------

std::optional<std::string> BQAnalyReport::VALUE_INSTALL_TIME() {
    std::string text = DataManager::Instance()->GetString("InstallApkTime", "");
    if (text.empty()) return std::nullopt;
    return text;
}

// A missing time is passed on as empty text, so the parser's result for unreadable input also
// stands for no install time.
engine::DateTime BQAnalyReport::INSTALL_TIME() {
    std::optional<std::string> text = VALUE_INSTALL_TIME();
    return CommonMethod::TryParseDateTime(text.value_or(""), "yyyy-MM-dd HH:mm:ss");
}

// Counts full 24-hour spans since the install, starting at 1, not calendar days. After 2 hours the
// result is 1 even if midnight has passed; after 36 hours, 1.5 is cut to 1 and the result is 2.
int BQAnalyReport::InstallDays(engine::DateTime serverTime, engine::DateTime installTime) {
    return static_cast<int>((serverTime - installTime).TotalDays()) + 1;
}

int BQAnalyReport::VALUE_INSTALL_DAYS_COUNT() { return InstallDays(GameManager::ServerTime(), INSTALL_TIME()); }

std::string BQAnalyReport::VALUE_TIME() {
    return engine::DateTimeFormat::Format(GameManager::ServerTime(), "yyyy-MM-dd HH:mm:ss");
}

std::string BQAnalyReport::VALUE_APP_VERSION() { return "version_android_" + engine::Application::Version(); }

std::string BQAnalyReport::VALUE_APP_ID() { return FixedSettings::GetString("AppId", engine::Application::ProductName()); }

std::string BQAnalyReport::VALUE_DEVICE_SYSTEM_VERSION() { return UPlayerPrefs::GetString("DeviceOS"); }

std::string BQAnalyReport::VALUE_IDFA() {
    const int state = platform::NativeBridge::GetAuthAdTraceState();
    // The field holds either an id or, for any state but 3, the state's number as text. Readers of
    // the table must tell the two apart.
    return state == 3 ? platform::NativeBridge::GetIDFA(true) : std::to_string(state);
}

std::string BQAnalyReport::VALUE_IDFV() { return platform::NativeBridge::GetIDFV(); }

std::string BQAnalyReport::VALUE_FIREBASE_ID() {
    // A failing account lookup must not cost the whole row, so any exception becomes a fixed text
    // in this one field.
    try {
        return AccountApi::Current().CloudUserId();
    } catch (...) {
        return "FetchFailed";
    }
}

std::string BQAnalyReport::VALUE_GAME_USER_ID() { return AccountApi::Current().GameUserId(); }

std::string BQAnalyReport::VALUE_USER_TAG() { return ShopApi::Current().UserTagName(); }

std::string BQAnalyReport::VALUE_USER_INITIAL_TYPE() { return UPlayerPrefs::GetString("FirstPlayerTag", "campaign"); }

int BQAnalyReport::VALUE_IS_FB_LOGIN() { return UPlayerPrefs::GetBool("IsFbLogin", false) ? 1 : 0; }

int BQAnalyReport::VALUE_MAX_NORMAL_LEVEL_ID() { return Player() ? Player()->CurrentLevel : -1; }

int BQAnalyReport::VALUE_MASTER_LEVEL_INDEX() { return Player() ? Player()->EndlessLevelIndex : -1; }

int BQAnalyReport::VALUE_CURRENT_PLAY_LEVEL() {
    // The order decides. Endless play reports its running index, with the level's id left to
    // VALUE_CURRENT_PLAY_MASTER_LEVEL_ID; next comes a tile scene, recognised by "tile" in its
    // name; everything else uses the player's level.
    if (CommonMethod::IsPlayEndlessLevel()) return VALUE_MASTER_LEVEL_INDEX();
    if (VALUE_SCENE_NAME().find("tile") != std::string::npos) return VALUE_TILE_GAME_LEVEL_INDEX();
    return Player() ? Player()->PlayLevel : -1;
}

int BQAnalyReport::VALUE_CURRENT_PLAY_MASTER_LEVEL_ID() {
    return CommonMethod::IsPlayEndlessLevel() && Player() ? Player()->PlayLevel : 0;
}

// Code 4 with event 3 and level 12 gives "tile-3-012": the level is padded, the event is not. An
// unknown code gives "". VALUE_CURRENT_PLAY_LEVEL searches the name for lower-case "tile", so
// renaming that prefix would change the level it reports.
std::string BQAnalyReport::SceneName(int sceneCode, int tileEventId, int tileLevelId, int festivalId, int miningActivityId,
                                     int collectionActivityId) {
    switch (sceneCode) {
        case 0: return "login";
        case 1: return "normal";
        case 2: return "daily";
        case 3: return "master";
        case 4: return "tile-" + std::to_string(tileEventId) + "-" + Pad3(tileLevelId);
        case 5: return "festival-" + Pad3(festivalId);
        case 6: return "Mining-" + Pad3(miningActivityId);
        case 7: return "CollectionEvent-" + Pad3(collectionActivityId);
        default: return "";
    }
}

std::string BQAnalyReport::VALUE_SCENE_NAME() {
    const int scene = ShopApi::Current().Scene();
    // The mining event's id is a read of the archive: asked only for the mining scene.
    const int miningId = scene == 6 ? MiningApi::Current().ActivityId() : 0;
    // Apart from the mining id, these arguments are fetched for every scene, login included. The
    // getters must therefore answer even when their event is not running.
    return SceneName(scene, VALUE_TILE_GAME_EVENT_ID(), VALUE_TILE_GAME_LEVEL_ID(), FestivalApi::Current().Id(), miningId,
                     CardCollectionApi::Current().ActivityId());
}

int BQAnalyReport::VALUE_CURRENT_COIN() { return PropCount(kCoinItemId); }
int BQAnalyReport::VALUE_CURRENT_HINT1_COUNT() { return PropCount(PlayerData::kHint); }
int BQAnalyReport::VALUE_CURRENT_HINT2_COUNT() { return PropCount(PlayerData::kSpyglass); }
int BQAnalyReport::VALUE_CURRENT_SHUFFLE_COUNT() { return PropCount(PlayerData::kShuffle); }
int BQAnalyReport::VALUE_CURRENT_BEE_COUNT() { return PropCount(PlayerData::kBee); }
int BQAnalyReport::VALUE_CURRENT_BLUECOIN_COUNT() { return PropCount(PlayerData::kFrameCoin); }
int BQAnalyReport::VALUE_LEFT_TIME_LIMIT_HINT1() { return TimeLimitPropManager::Instance()->GetRemainSeconds(20002); }

std::string BQAnalyReport::VALUE_LEVEL_LANGUAGE() {
    return AccountApi::Current().UsesBritishLevels() ? "british" : "english";
}

// Each word is followed by "_", the last one too: CAT and DOG give "CAT_DOG_", and an empty list
// gives "".
std::string BQAnalyReport::FoundWordsText(const std::vector<std::string>& found) {
    std::string out;
    for (const std::string& word : found) out += word + "_";
    return out;
}

std::string BQAnalyReport::VALUE_FOUND_WORDS() { return FoundWordsText(Word().FoundAnswers()); }

int BQAnalyReport::VALUE_ANSWER_COUNT() { return static_cast<int>(Word().LevelAnswers().size()); }

int BQAnalyReport::VALUE_ANSWER_FOUND_COUNT() { return static_cast<int>(Word().FoundAnswers().size()); }

int BQAnalyReport::VALUE_CURRENT_FREE_ANSWER_COUNT() { return Word().AnswerKnowCount(); }

int BQAnalyReport::VALUE_CURRENT_FREE_REVERSE_ANSWER_COUNT() { return Word().ReverseAnswerKnowCount(); }

int BQAnalyReport::VALUE_CURRENT_FREE_POSITIVE_ANSWER_COUNT() {
    // Derived by subtraction, so it is only right while the reverse answers are a subset of the
    // known ones: 5 known with 2 reverse leaves 3.
    return VALUE_CURRENT_FREE_ANSWER_COUNT() - VALUE_CURRENT_FREE_REVERSE_ANSWER_COUNT();
}

std::string BQAnalyReport::VALUE_CURRENT_FREE_ANSWERS() {
    std::string out;
    for (const std::string& answer : Word().SwipeableAnswers()) out += answer + "_";
    return out;
}

std::optional<std::string> BQAnalyReport::VALUE_LEVEL_STAGE() { return Word().LevelStage(); }

int BQAnalyReport::VALUE_CONTINUOUS_SWIP_WRONG_TIMES() { return Word().SlideWrongWordsInter(); }

int BQAnalyReport::VALUE_OPEN_DICTIONARY_POSITION() { return Word().BlackSpotPage(); }

// Falls back to 0 without a player, where the level and item counts fall back to -1.
int BQAnalyReport::VALUE_FIND_BONUS_COUNT_IN_LEVEL() { return Player() ? Player()->GetCurrentLevelExtraWordCount() : 0; }

std::string BQAnalyReport::VALUE_DAILY_DATE() {
    return CommonMethod::IsPlayDailyLevel() ? DailyApi::Current().CurrentPlayDateString() : "";
}

int BQAnalyReport::VALUE_PASS_LEVEL_COST_TIME() { return Word().PassLevelTimes(); }

int BQAnalyReport::VALUE_FIND_ANSWER_COUNT_THIS_TIME() { return Word().AnswerThisTime(); }

int BQAnalyReport::VALUE_AUTO_SHUFFLE_TIMES() { return Word().AutoShuffleTimes(); }

int BQAnalyReport::VALUE_SWIPE_TIMES_SINCE_ENTER_LEVEL() { return Word().SwipeTimes(); }

int BQAnalyReport::VALUE_SHOP_BUTTON_CLICK_TIMES() { return Word().ShopClickTimes(); }
int BQAnalyReport::VALUE_SHOP_AUTO_OPEN_TIMES() { return Word().NoMoneyTimes(); }

int BQAnalyReport::VALUE_COMBO() { return Word().Combo(); }

std::string BQAnalyReport::VALUE_COMBO_INFO() { return UPlayerPrefs::GetString("lastComboInfo"); }
int BQAnalyReport::VALUE_MAX_COMBO() { return UPlayerPrefs::GetInt("maxCombo"); }

int BQAnalyReport::VALUE_LOGIN_DAYS() { return ShopApi::Current().PlayerLoginDays(); }
std::string BQAnalyReport::VALUE_FB_ID() { return AccountApi::Current().FbId(); }
std::string BQAnalyReport::VALUE_APPSFLYER_ID() { return AnalyticsApi::Current().AttributionId(); }

int BQAnalyReport::VALUE_THEME_MAIN_COUNT() { return HeldThemesOfType(0); }
int BQAnalyReport::VALUE_THEME_DAILY_COUNT() { return HeldThemesOfType(1); }

std::string BQAnalyReport::VALUE_THEME_DAILY_NAMES() {
    std::string out;
    // Uses the sorted list, so the names follow the order of the theme ids and match the order of
    // "deTheme".
    for (int id : GetLocalOwnedDailyThemeIDs()) {
        const ThemeConfig* config = ThemeCatalog::Current().GetThemeConfigByID(id);
        out += LocalLanguage::Instance()->Item(config->ThemeName) + "_";
    }
    return out;
}

int BQAnalyReport::VALUE_CURRENT_BADGE_COUNT() {
    return static_cast<int>(AchievementsApi::Current().OwnedMedalIds().size());
}
int BQAnalyReport::VALUE_MISSION_LOGIN_DAYS() { return AchievementsApi::Current().MissionLoginDays(); }
int BQAnalyReport::VALUE_CURRENT_BADGE_POINT_COUNT() { return AchievementsApi::Current().MedalOwnedPoint(); }
int BQAnalyReport::VALUE_AD_VIDEO_WATCHED_COUNT_TODAY() { return AdvertsApi::Current().VideosToday(); }
int BQAnalyReport::VALUE_AD_INTER_WATCHED_COUNT_TODAY() { return AdvertsApi::Current().InterstitialsToday(); }
int BQAnalyReport::VALUE_AD_INTER_NEW_WATCHED_COUNT_TODAY() {
    return AdvertsApi::Current().NewInterstitialsToday();
}
std::string BQAnalyReport::VALUE_BUTTERFLY_ACTIVITY_ID() {
    return ButterflyApi::Current().ActivityIdText();
}
std::string BQAnalyReport::VALUE_BUTTERFLY_SCENE_ID() { return ButterflyApi::Current().SceneIdText(); }
int BQAnalyReport::VALUE_TILE_GAME_LAST_CHECK_POINT() { return TileApi::Current().CheckLevelIndex(); }
int BQAnalyReport::VALUE_TILE_GAME_MAX_LEVEL() { return TileApi::Current().MaxReachLevelIndex(); }
std::string BQAnalyReport::VALUE_TILE_GAME_CHESSBOARD_ID() {
    return TileApi::Current().ChessboardId();
}
int BQAnalyReport::VALUE_TILE_GAME_CONTINUOUSNUM() { return TileApi::Current().ContinuousNum(); }
int BQAnalyReport::TileGamePropCount(int itemId) {
    return TileApi::Current().PropCount(itemId);
}
int BQAnalyReport::VALUE_FESTIVAL_EVENT_ID() { return FestivalApi::Current().Id(); }
int BQAnalyReport::VALUE_FESTIVAL_COIN_ID() { return FestivalApi::Current().CoinId(); }
int BQAnalyReport::VALUE_FESTIVAL_COIN_LEFT() { return FestivalApi::Current().CoinLeft(); }

int BQAnalyReport::VALUE_TILE_GAME_EVENT_ID() { return TileApi::Current().EventId(); }
int BQAnalyReport::VALUE_TILE_GAME_LEVEL_INDEX() { return TileApi::Current().PlayingLevelIndex(); }
int BQAnalyReport::VALUE_TILE_GAME_LEVEL_ID() { return TileApi::Current().LevelId(); }

// Modes 0 and 6 share one name, so the mode cannot be recovered from the row. An unlisted mode
// gives "".
std::string BQAnalyReport::LevelTypeName(int playMode) {
    switch (playMode) {
        case 0:
        case 6: return "Tile";
        case 1: return "Tile_memory";
        case 2: return "Tile_mahjong";
        case 3: return "Tile_3d";
        case 4: return "Block";
        case 5: return "Jam3d";
        case 7: return "Screw";
        default: return "";
    }
}

std::string BQAnalyReport::LEVEL_TYPE() { return LevelTypeName(TileApi::Current().PlayMode()); }

// Only the second flag of each pair is read, as the claimed mark; commas stand between entries and
// not after the last. Second flags of true, false, true give "1,0,1", a claimed count of 2 and a
// highest claimed stage of 3.
std::string BQAnalyReport::MiningClaimStatus(const std::vector<std::pair<bool, bool>>& claims) {
    std::string out;
    for (size_t i = 0; i < claims.size(); ++i) {
        if (i) out += ',';
        out += claims[i].second ? '1' : '0';
    }
    return out;
}

int BQAnalyReport::MiningClaimedCount(const std::vector<std::pair<bool, bool>>& claims) {
    return static_cast<int>(std::count_if(claims.begin(), claims.end(), [](const auto& c) { return c.second; }));
}

int BQAnalyReport::MiningMaxClaimedStage(const std::vector<std::pair<bool, bool>>& claims) {
    // Searches from the end and returns a stage number starting at 1, with 0 left to mean none
    // claimed. The index counts down to 1 and is used as i - 1, because an unsigned i would wrap
    // below zero.
    for (size_t i = claims.size(); i > 0; --i) {
        if (claims[i - 1].second) return static_cast<int>(i);
    }
    return 0;
}

namespace {
std::vector<std::pair<bool, bool>> MiningClaims() {
    return MiningApi::Current().RewardClaims();
}
}  // namespace

std::string BQAnalyReport::VALUE_MINING_REWARDCLAIMSTAUS() { return MiningClaimStatus(MiningClaims()); }
int BQAnalyReport::VALUE_MINING_CLAIMEDREWARDNUM() { return MiningClaimedCount(MiningClaims()); }
int BQAnalyReport::VALUE_MINING_MAXCLAIMEDREWARDSTAGE() { return MiningMaxClaimedStage(MiningClaims()); }

// --- Loading, archive choice and other rows ----------------------------------------------------------

void BQAnalyReport::PutLoading(const std::string& stage) {
    ReportRow row("Loading");
    // Read from the bridge now: the first stages come before the identity is loaded.
    row.Set(KEY_USER_ID, platform::NativeBridge::GetUserId())
        .Set(KEY_USER_ID_GROUP, GroupText(platform::NativeBridge::GetUserIDGroup()))
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set("appid", VALUE_APP_ID())
        .Set("region", UPlayerPrefs::GetString("UserCountry"))
        .Set("phoneModel", VALUE_DEVICE_MODEL)
        .Set("systemLanguage", UPlayerPrefs::GetString("UserLanguage"))
        .Set(KEY_LOADING_STAGE, stage);
    Put(std::move(row));
}

// A space follows each id, so 3 and 7 give "3 7 " and an empty list gives "".
std::string BQAnalyReport::IdListText(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += std::to_string(id) + " ";
    return out;
}

std::vector<int> BQAnalyReport::GetDailyCompleteLevels(const std::map<std::string, std::string>& dates) {
    std::vector<int> out;
    // The level ids come out in the order of the map's keys. An entry ending in "&118&1" adds 118;
    // one ending in 0, or with fewer than three parts, is skipped.
    for (const auto& [key, text] : dates) {
        // A day text "MM/dd/yyyy&levelId&1" (completed) or "...&0".
        const std::vector<std::string> parts = CommonMethod::TryParseListString(text, '&');
        if (parts.size() >= 3 && CommonMethod::TryParseInt(parts[2]) == 1) out.push_back(CommonMethod::TryParseInt(parts[1]));
    }
    return out;
}

std::vector<int> BQAnalyReport::DailyThemes(const std::vector<int>& themes) { return ThemesOfType(themes, 1); }

std::vector<int> BQAnalyReport::GetLocalOwnedDailyThemeIDs() {
    std::vector<int> out = DailyThemes(ThemeCatalog::Current().OwnedThemes());
    // Sorts its own copy, so the result does not depend on the order in which the catalogue lists
    // the themes.
    std::sort(out.begin(), out.end());
    return out;
}

// The "de" fields are read live from this device. Call this before the chosen archive replaces the
// player's data, or the row would describe the state after the choice. A true pUseLocal is written
// as overwriteType 2, a false one as 1.
void BQAnalyReport::PutOverwriteUseData(bool pUseLocal, const CloudUserBase& cloud) {
    ReportRow row("OverwriteData");
    row.Set(KEY_USER_ID, VALUE_USER_ID)
        .Set("firebaseid", VALUE_FIREBASE_ID())
        .Set("fbVersion", cloud.appVersion.value_or(""))
        .Set("fbUserType", cloud.userType)
        .Set("fbNormalLevel", cloud.level)
        .Set("fbCoin", cloud.coin)
        .Set("fbShuffle", cloud.shuffle)
        // The cloud record's hint goes to "fbHint1" and its spyglass to "fbHint2", the reverse of the
        // device's pairing below; kept as the table's readers know it.
        .Set("fbHint1", cloud.hint)
        .Set("fbHint2", cloud.spyglass)
        .Set("fbDailyLevel", IdListText(GetDailyCompleteLevels(cloud.dailyDates)))
        .Set("fbTheme", IdListText(DailyThemes(ThemeCatalog::Current().OwnedThemes())))
        .Set("fbBadgeId", IdListText(cloud.medals))
        .Set("deVersion", VALUE_APP_VERSION())
        .Set("deUserType", VALUE_USER_TAG())
        .Set("deNormalLevel", VALUE_MAX_NORMAL_LEVEL_ID())
        .Set("deCoin", VALUE_CURRENT_COIN())
        .Set("deShuffle", VALUE_CURRENT_SHUFFLE_COUNT())
        .Set("deHint1", VALUE_CURRENT_HINT1_COUNT())
        .Set("deHint2", VALUE_CURRENT_HINT2_COUNT())
        .Set("deDailyLevel", DailyApi::Current().CompletedLevelIdsText())
        .Set("deTheme", IdListText(GetLocalOwnedDailyThemeIDs()))
        .Set("deBadgeId", IdListText(AchievementsApi::Current().OwnedMedalIds()))
        .Set("overwriteType", pUseLocal ? 2 : 1);
    Put(std::move(row));
}

void BQAnalyReport::PutFeedback(int Step1, const std::string& Step2, int Step3) {
    ReportRow row("Feedback");
    // During endless play "levelNum" holds the running index and "masterid" the level's id; in
    // other play "masterid" is 0.
    row.Set(KEY_USER_ID, VALUE_USER_ID)
        .Set(KEY_USER_ID_GROUP, VALUE_USER_ID_GROUP)
        .Set(KEY_APP_VERSION, VALUE_APP_VERSION())
        .Set(KEY_USER_TAG, VALUE_USER_TAG())
        .Set("sceneName", VALUE_SCENE_NAME())
        .Set("levelNum", VALUE_CURRENT_PLAY_LEVEL())
        .Set("Step1", Step1)
        .Set("Step2", Step2)
        .Set("Step3", Step3)
        .Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID());
    Put(std::move(row));
}

void BQAnalyReport::PutEmptyTable(const std::string& pTableName) { Put(ReportRow(pTableName)); }

// --- Exception rows ---------------------------------------------------------------------------------

void BQAnalyReport::ReportException(const std::string& errortype, const std::string& errorlog) {
    ReportRow row("vantor_log");
    row.Set(KEY_USER_ID, platform::NativeBridge::GetUserId())
        .Set("appName", VALUE_APP_ID())
        .Set(KEY_APP_VERSION, "Lexora" + engine::Application::Version())
        .Set("errorType", ScrubAddresses(errortype))
        .Set("errorLog", ScrubAddresses(errorlog));
    // Only types whose text contains "Exception", in this exact case, are sent. Others leave here
    // before the counters, so they use up none of the run's allowance.
    if (errortype.find("Exception") == std::string::npos) return;
    row.Set("appOS", "ANDROID").Set("BuildType", CommonMethod::IsGameInDebug ? "debug" : "release");

    // An exception thrown every frame would post a row per frame: each one is sent a few times a run,
    // and the run sends a bounded number in all.
    ExceptionCounts& counts = Exceptions();
    // The line break between the parts keeps different pairs apart: "ab" with "c" and "a" with
    // "bc" would otherwise join into the same text.
    const size_t key = std::hash<std::string>()(errortype + '\n' + errorlog);
    // The first look-up of a key inserts it with 0, and the reference lets the increment below
    // write back to the map.
    int& seen = counts.perException[key];
    // Tested before counting, so a repeat limit of 3 sends exactly three rows and a limit of 0
    // sends none. The run's total applies across all exceptions together.
    if (seen >= FixedSettings::GetInt(ExceptionRepeatSetting, DefaultExceptionRepeatLimit) ||
        counts.total >= FixedSettings::GetInt(ExceptionRunSetting, DefaultExceptionRunLimit))
        return;
    // Counted before posting, so rows that fail or find no host use up the allowance as well.
    ++seen;
    ++counts.total;
    std::string json = row.ToIndentedJson();
    Record(row, json);
    // Sent once; a failed post is dropped.
    Post(json, nullptr);
}

// Restores both the exception allowance and the logging of the reason for not sending. The
// player-restart hook calls it through the registration in ListRunLimits.
void BQAnalyReport::ResetRunLimits() {
    Exceptions() = ExceptionCounts();
    NotSentLogged().clear();
}

// --- Inspection -------------------------------------------------------------------------------------

const std::deque<BQAnalyReport::Row>& BQAnalyReport::Rows() { return Store(); }

std::vector<std::string> BQAnalyReport::LoadingStages() {
    std::vector<std::string> out;
    for (auto& r : Store()) {
        // Covers only the rows still kept. at() throws when the field is absent, so a "Loading"
        // row recorded by any route must carry its stage, as PutLoading's does.
        if (r.table == "Loading") out.push_back(r.fields.at(KEY_LOADING_STAGE));
    }
    return out;
}

// A reference to the live deque: the next recorded row changes it, so copy it to compare states
// over time.
const std::deque<std::string>& BQAnalyReport::WireTexts() { return WireStore(); }

// Empties both deques together to keep their indexes paired. Rows already handed to the HTTP
// client or the retry queue are not affected.
void BQAnalyReport::Clear() {
    Store().clear();
    WireStore().clear();
}

}  // namespace lexora
