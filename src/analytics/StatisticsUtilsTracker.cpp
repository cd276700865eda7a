// The new-user tracker half of StatisticsUtils: the install windows, the configured milestones and
// their indexes, the progress records and the built-in milestones.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>

#include "analytics/StatisticsUtils.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "shop/ShopApi.h"
#include "app/core/FindWordParam.h"

namespace lexora {

namespace {

// Main level ids count up from here, so level n has id 40000 + n - 1: level 22 is 40021.
constexpr int kFirstLevel = 40000;
constexpr int kHint1 = 10002;
constexpr int kShuffle = 10003;
constexpr int kRemoveAdType = 1;
constexpr int kLimitedType = 2;

// The Facebook-standard milestones: threshold -> event name.
const std::map<int, std::string> FB_FinishedLevelIn72h = {{40012, "fb_mobile_level_achieved"}, {40021, "fb_mobile_search"}};
// Matched by crossing, because one spend can jump past the threshold; the advert and shuffle
// tables are matched by exact count, which rises by one.
const std::map<int, std::string> FB_UseCoinIn72h = {{505, "fb_mobile_content_view"}};
const std::map<int, std::string> FB_WatchRewardADIn72h = {
    {4, "fb_mobile_spent_credits"}, {6, "fb_mobile_add_payment_info"}, {10, "fb_mobile_add_to_wishlist"}};
// No 7-day milestone is defined; the check stays so that one can be added here.
const std::map<int, std::string> FB_WatchRewardADIn7days = {};
const std::map<int, std::string> FB_UseShuffleIn72h = {{15, "fb_mobile_initiated_checkout"}};

// The pointer refers into one of the constant tables above, so it stays valid for the whole run.
const std::string* NameAt(const std::map<int, std::string>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Equal within float precision (the purchase prices are floats).
bool Approximately(float a, float b) {
    // The tolerance grows with the prices and has a floor of 8 epsilons, about 9.5e-7, for values
    // near zero. At 9.99 it is about 0.00001, far below one cent.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8);
}

int CurrentMainLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

// Looks up without inserting, so asking for an unconfigured key leaves the index unchanged. The
// pointer is valid until the index is cleared.
template <class Map, class Key>
const std::vector<EventOutputAttribute>* ListOf(const Map& index, const Key& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &it->second;
}

}  // namespace

// --- Install windows ---------------------------------------------------------------------------------

void StatisticsUtils::Init(engine::Component* host) {
    biBehaviour = host;
    initialized = true;
    installTick = UPlayerPrefs::GetLong("InstallAppLocalTick", 0);
    // A tick of 0 stands for a missing one. It is stored on the first run and then left alone, so
    // the install windows keep their starting point across launches.
    if (installTick == 0) {
        installTick = UserEvent::LocalSeconds();
        engine::PlayerPrefs::SetString("InstallAppLocalTick", std::to_string(installTick));
    }
    // Removed before being added, so a second Init does not leave two registrations that would
    // load the configuration twice.
    EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &StatisticsUtils::OnRecieveNewStaticData);
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &StatisticsUtils::OnRecieveNewStaticData);
}

void StatisticsUtils::Dispose() {
    // The listeners are registered with this object, so they are taken off before the base class
    // disposes of it.
    Listen(false);
    EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &StatisticsUtils::OnRecieveNewStaticData);
    Singleton<StatisticsUtils>::Dispose();
}

int64_t StatisticsUtils::Elapsed() const {
    // Before Init (the routing is used early by other features) the stored tick is read.
    const int64_t install = installTick != 0 ? installTick : UPlayerPrefs::GetLong("InstallAppLocalTick", 0);
    // With no install time the largest value is returned, so IsInhour and IsInDays report their
    // windows as over.
    if (install <= 0) return INT64_MAX;
    return UserEvent::LocalSeconds() - install;
}

// The end is exclusive: for 24 hours, 86399 seconds are inside and 86400 are not. The cast comes
// before the multiplication so that a large configured limit cannot overflow an int.
bool StatisticsUtils::IsInhour(int h) const { return Elapsed() < static_cast<int64_t>(h) * 3600; }

bool StatisticsUtils::IsInDays(int days) const { return Elapsed() < static_cast<int64_t>(days) * OneDayTime; }

int StatisticsUtils::SinceFirstLoginDays() const {
    // The server's time in the player's zone, in seconds since year 1, against the local install tick.
    const int64_t now = GameManager::Instance()->LocalTimeConvertFromServerTime().Ticks() / engine::TimeSpan::TicksPerSecond;
    const int64_t install = installTick != 0 ? installTick : UPlayerPrefs::GetLong("InstallAppLocalTick", 0);
    // Whole days are counted, starting at 1: after 86399 seconds the result is 1, after 86400 it
    // is 2. The retain index is keyed by this number.
    return static_cast<int>((now - install) / OneDayTime) + 1;
}

// --- Records -----------------------------------------------------------------------------------------

std::optional<UserEvent> StatisticsUtils::GetUserEventData(UserEventType type) const {
    const std::string key = UserEvent::PrefKey(type);
    // An empty key marks a kind that has no stored record.
    if (key.empty()) return std::nullopt;
    const std::string text = UPlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    std::optional<UserEvent> record = UserEvent::Parse(text);
    // Text of another kind under this key counts as no record, so its fields are not read as this
    // kind's.
    if (!record || record->type != type) return std::nullopt;
    return record;
}

void StatisticsUtils::SaveUserEventData(UserEvent& record) {
    const std::string key = UserEvent::PrefKey(record.type);
    if (key.empty()) return;
    // Each save renews the time, in the caller's record as well. OnFinshedLevel compares these
    // times to tell whether the player left the app during a level.
    record.occurTime = UserEvent::LocalSeconds();
    UPlayerPrefs::SetString(key, record.ToJson());
}

// A fresh record exists only in memory until the caller saves it. The handlers below read a
// record, change it, send what was reached and then save.
UserEvent StatisticsUtils::RecordOf(UserEventType type) const {
    std::optional<UserEvent> stored = GetUserEventData(type);
    return stored ? *stored : UserEvent::Make(type);
}

// --- Configuration -----------------------------------------------------------------------------------

void StatisticsUtils::CheckUserTag() {
    // Turns the older flag into tag 1 and deletes it, so the conversion happens once.
    if (UPlayerPrefs::HasKey("NewUserForThisVersion") && UPlayerPrefs::GetBool("NewUserForThisVersion")) {
        UPlayerPrefs::SetInt("NewUserTag", 1);
        UPlayerPrefs::DeleteKey("NewUserForThisVersion");
    }
    // A player still on the first level takes the tag from the app version with the dots removed:
    // "1.2.3" gives 123. This comes second, so it replaces a tag of 1 set just above. Once the
    // player has moved on, the stored tag no longer changes with updates.
    if (CurrentMainLevel() == kFirstLevel) {
        std::string digits = engine::Application::Version();
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        UPlayerPrefs::SetInt("NewUserTag", CommonMethod::TryParseInt(digits));
    }
    userTag = UPlayerPrefs::GetInt("NewUserTag", 0);
}

// Clears the routing table together with its indexes, as Load uses the table to detect repeated
// names. Counters and records are player progress and stay.
void StatisticsUtils::ClearConfig() {
    eventOutPutConfigFromDb.clear();
    enterLevelOutputEvents.clear();
    finishLevelOutputEvents.clear();
    usePropOutputEvents.clear();
    watchAdOutputEvents.clear();
    buyItemOutputEvents.clear();
    achivieveBounsOutputEvents.clear();
    ecpmOutputEvents.clear();
    retainOutputEvents.clear();
}

// The keys differ by kind. Level, bonus-word and retain rows are filed under their target, so a
// lookup finds just the rows due now. Prop, advert and product rows are filed under what they
// count, and their targets are compared by the handlers.
void StatisticsUtils::Index(const EventOutputAttribute& a) {
    switch (a.EventType()) {
        case CommonOutputEventType::FirstEnterLevel: enterLevelOutputEvents[a.TargetValue()].push_back(a); break;
        case CommonOutputEventType::FirstFinishLevel: finishLevelOutputEvents[a.TargetValue()].push_back(a); break;
        case CommonOutputEventType::UsePropCount: usePropOutputEvents[a.PropId].push_back(a); break;
        case CommonOutputEventType::WatchAdTimes: watchAdOutputEvents[a.AdType].push_back(a); break;
        case CommonOutputEventType::BuyProduct: buyItemOutputEvents[a.BuyItem].push_back(a); break;
        case CommonOutputEventType::AchivieveBounsCount: achivieveBounsOutputEvents[a.TargetValue()].push_back(a); break;
        case CommonOutputEventType::Ecpm: {
            // Rows with the same target share one running sum: a target of 50 gives
            // "DoubleEcpmLoopSum50".
            const std::string key = "DoubleEcpmLoopSum" + std::to_string(a.TargetValue());
            // The running sum of an older version was kept under the event's own name.
            if (UPlayerPrefs::HasKey(a.EventName())) {
                // The old value is moved and its key deleted, so a later load does not put it over
                // a sum that has grown since.
                const double old = UPlayerPrefs::GetDouble(a.EventName(), 0);
                if (old > 0) {
                    UPlayerPrefs::SetDouble(key, old);
                    UPlayerPrefs::DeleteKey(a.EventName());
                }
            }
            // A linear search over a vector, because the groups must keep the order in which they
            // were loaded; a map would sort them by key.
            auto group = std::find_if(ecpmOutputEvents.begin(), ecpmOutputEvents.end(),
                                      [&](const auto& entry) { return entry.first == key; });
            if (group == ecpmOutputEvents.end()) group = ecpmOutputEvents.insert(ecpmOutputEvents.end(), {key, {}});
            group->second.push_back(a);
            break;
        }
        case CommonOutputEventType::Retain: retainOutputEvents[a.TargetValue()].push_back(a); break;
        default: break;  // the row only routes its name
    }
}

void StatisticsUtils::Load() {
    const auto rows = DataManager::Instance()->SelectConfigArrayT<UserTrackConfig>({"Id"}, {">"}, {Value(0)}, {});
    for (const auto& row : rows) {
        if (!row) continue;
        // The try block is inside the loop, so a row that cannot be read is logged and the others
        // still load.
        try {
            const EventOutputAttribute a = EventOutputAttribute::Create(*row);
            // A skipped row is absent from the routing table too. If a built-in milestone has the
            // same name, LogCustomEventForNewUser then treats it as unconfigured and sends it to
            // Firebase alone.
            if (userTag < a.MinTag || a.logPlatform == 0) continue;
            // Tested before indexing, so a repeated name is not filed twice and sent twice for one
            // milestone. The first row wins.
            if (eventOutPutConfigFromDb.count(a.EventName())) {
                Log::Error("StatisticsUtils ParseConfig: " + a.EventName() + " is a repeated eventName");
                continue;
            }
            Index(a);
            eventOutPutConfigFromDb.emplace(a.EventName(), a);
        } catch (const std::exception& e) {
            Log::Error(std::string("StatisticsUtils HandleInputEvent Exception = ") + e.what() +
                       ", Config error = " + row->ToString());
        }
    }
}

// The old rows must go first, or Load would reject each known name as repeated and keep the
// outdated row. The retain check follows because the new data may hold a row for today.
void StatisticsUtils::OnRecieveNewStaticData() {
    UPlayerPrefs::SaveBatch batch;
    ClearConfig();
    Load();
    CheckAdsRetainEvent();
}

void StatisticsUtils::CheckAdsRetainEvent() {
    const std::vector<EventOutputAttribute>* list = ListOf(retainOutputEvents, SinceFirstLoginDays());
    if (!list || list->empty()) return;
    // Only the first row of the day counts; its limit time is not consulted.
    const EventOutputAttribute& a = list->front();
    DataManager* archive = DataManager::Instance();
    // The flag belongs to the row, so later launches on the same day do not send it again.
    if (archive->GetBool(a.prefKey, false)) return;
    archive->SetBool(a.prefKey, true);
    Send(a.EventName());
}

// --- Start of tracking -------------------------------------------------------------------------------

void StatisticsUtils::StartTrack() {
    // The counters and flags written here reach the disk together, once.
    UPlayerPrefs::SaveBatch batch;
    totalTimeInForegroud = UPlayerPrefs::GetInt("EnterForegroundTotal", 0);
    bounsTotal = UPlayerPrefs::GetInt("BounsWords", 0);
    // Adds this launch to the stored count: the first start of tracking gives 1.
    startupTimes = UPlayerPrefs::GetInt("StartUpTimes", 0) + 1;
    UPlayerPrefs::SetInt("StartUpTimes", startupTimes);
    // Must come before Load, which compares each row's minimum tag with userTag, and before any
    // send, which needs a tag of at least 1.
    CheckUserTag();
    Listen(true);
    // Loaded without clearing: names of a configuration loaded earlier in the run are reported as
    // repeated and keep that load's rows (deliberate, as the tracker has always done).
    Load();
    // After the load: checked before it, the day's retain row was only ever sent by a configuration
    // download later in the run.
    CheckAdsRetainEvent();
    // Runs after Load so that the launch events find their routing rows.
    CheckLaunches();
    tracking = true;
}

void StatisticsUtils::Listen(bool on) {
    // Makes repeated calls harmless: a second StartTrack adds no second set of listeners, and
    // Dispose can call this even if tracking never began.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_PageOpened, this, &StatisticsUtils::OnPageOpened);
        EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, this, &StatisticsUtils::OnEnterLevel);
        EventDispatcher::AddEventListener(EventKey::FindWord, this, &StatisticsUtils::OnFoundBouns);
        EventDispatcher::AddEventListener(EventKey::E_UseProp, this, &StatisticsUtils::OnUseProp);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_PageOpened, this, &StatisticsUtils::OnPageOpened);
        EventDispatcher::RemoveEventListener(EventKey::E_LevelStartAnimFinish, this, &StatisticsUtils::OnEnterLevel);
        EventDispatcher::RemoveEventListener(EventKey::FindWord, this, &StatisticsUtils::OnFoundBouns);
        EventDispatcher::RemoveEventListener(EventKey::E_UseProp, this, &StatisticsUtils::OnUseProp);
    }
}

void StatisticsUtils::CheckLaunches() {
    // The launch count rises by one per start of tracking, so an exact match needs no stored flag.
    if (IsIn24h() && startupTimes == 2) Send("ads_first24h_session2");
    if (startupTimes == 15) Send("ads_total_session15");
    const int64_t elapsed = Elapsed();
    // Asks for a tag above 1, so players converted from the older flag, who have tag 1, are left
    // out. The preference keeps it to one send.
    if (userTag > 1 && elapsed > OneDayTime && UPlayerPrefs::GetInt("Install24hFirstLogin", 0) == 0) {
        Send("ads_install24_login");
        UPlayerPrefs::SetInt("Install24hFirstLogin", 1);
    }
    struct ReturnDay {
        int day;
        const char* flag;
        const char* event;
    };
    for (const ReturnDay& r : {ReturnDay{1, "Is1Day", "D1_Ret"}, ReturnDay{3, "Is3Day", "D3_Ret"}, ReturnDay{7, "Is7Day", "D7_Ret"}}) {
        // The launch must fall strictly inside the day: for day 3, more than 259200 and less than
        // 345600 seconds after install. A player who does not launch in that window gets no event
        // for that day.
        if (elapsed > static_cast<int64_t>(r.day) * OneDayTime && elapsed < static_cast<int64_t>(r.day + 1) * OneDayTime &&
            !UPlayerPrefs::GetBool(r.flag)) {
            UPlayerPrefs::SetBool(r.flag, true);
            Send(r.event);
        }
    }
}

// --- Milestones --------------------------------------------------------------------------------------

void StatisticsUtils::SendAll(const std::vector<EventOutputAttribute>* list) {
    // A null list is the usual result of ListOf when nothing is configured for the key.
    if (!list) return;
    for (const EventOutputAttribute& a : *list) {
        // Each row has its own limit in hours since install, so rows of one list can expire at
        // different times.
        if (IsInhour(a.LimitTime())) Send(a.EventName());
    }
}

// The lower bound is excluded and the upper included, so each target is passed once. With a target
// of 100, going from 90 to 110 sends it, and the next step from 110 does not. For counts that rise
// by one this is the same as an exact match.
void StatisticsUtils::SendCrossing(int propId, int from, int to) {
    const std::vector<EventOutputAttribute>* list = ListOf(usePropOutputEvents, propId);
    if (!list) return;
    for (const EventOutputAttribute& a : *list) {
        if (from < a.TargetValue() && a.TargetValue() <= to && IsInhour(a.LimitTime())) Send(a.EventName());
    }
}

void StatisticsUtils::OnEnterLevel() {
    if (CommonMethod::IsPlayNewMainLevel()) {
        const int level = CurrentMainLevel();
        std::optional<UserEvent> record = GetUserEventData(UserEventType::EnterLevel);
        // The record holds the latest level entered. A different level starts a new record and
        // sends its milestones; entering the same level again only raises entryTimes.
        if (!record || record->level != level) {
            record = UserEvent::Make(UserEventType::EnterLevel);
            record->level = level;
            SendAll(ListOf(enterLevelOutputEvents, level));
        }
        ++record->entryTimes;
        // Saved on re-entry too, which moves occurTime to the latest entry. OnFinshedLevel
        // measures the level's duration from it.
        SaveUserEventData(*record);
    } else if (CommonMethod::IsPlayDailyLevel()) {
        UserEvent daily = RecordOf(UserEventType::Daily);
        // A stored level id marks that a daily level was entered before, so the event below
        // belongs to the first entry.
        if (daily.EnterDailyLevel != 0) return;
        daily.EnterDailyLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
        SaveUserEventData(daily);
        Send("ads_first_enterDaily");
    }
}

void StatisticsUtils::OnFinshedLevel(int level, int wrongTimes, int consumePropCount) {
    UPlayerPrefs::SaveBatch batch;
    const int completed = UPlayerPrefs::GetInt("CompleteNormalTotal", 0);
    // Ignores a level more than 5 ahead of the stored count of completed levels. With 20
    // completed, 40025 is accepted (25 - 20 = 5) and 40026 is not.
    if (CommonMethod::IsPlayNewMainLevel() && level - kFirstLevel - completed <= LevelMaxDiff) {
        const std::optional<UserEvent> finished = GetUserEventData(UserEventType::FinishLevel);
        const std::optional<UserEvent> entered = GetUserEventData(UserEventType::EnterLevel);
        const std::optional<UserEvent> foreground = GetUserEventData(UserEventType::EnterForeground);
        // Finishing the level of the last record again sends nothing. The new record is saved
        // before the milestones go out.
        if (!finished || finished->level != level) {
            UserEvent record = UserEvent::Make(UserEventType::FinishLevel);
            record.level = level;
            SaveUserEventData(record);
            // Entered once, after the last return to the app: played through without leaving.
            if (entered && foreground && entered->occurTime > foreground->occurTime && entered->entryTimes == 1) {
                // Seconds from the single entry to now, used by the timed levels below. The limits
                // are inclusive, so 59 passes a "less than 60" milestone.
                const int64_t seconds = UserEvent::LocalSeconds() - entered->occurTime;
                switch (level) {
                    // Starts the unbroken run. The flag lives in memory and is set at this level
                    // alone, so after a restart of the app the run cannot be resumed.
                    case 40000: isContineCompleteLevelUntilLvl15 = true; break;
                    case 40014:
                        if (isContineCompleteLevelUntilLvl15) Send("ads_level_noQuitUntilLv16");
                        break;
                    case 40018:
                        if (seconds <= 59) Send("ads_level19_timeLess60");
                        break;
                    case 40020:
                        if (wrongTimes <= 2) Send("ads_level21_wrongLess3");
                        break;
                    case 40021:
                        Log::Info("Level 22 completed");
                        Send("af_completeleve_l22");
                        break;
                    case 40022:
                        if (consumePropCount == 0) Send("ads_level23_noHint");
                        Send("ads_level_noQuitInLv23");
                        break;
                    case 40024:
                        if (seconds <= 159) Send("ads_level25_timeLess160");
                        break;
                    case 40032:
                        if (wrongTimes <= 6) Send("ads_level33_wrongLess7");
                        break;
                    default: break;
                }
            } else if (level <= 40013) {
                // A level up to 40013 that was left or entered more than once ends the run, so the
                // event at 40014 needs the earlier levels to have been played without a break.
                isContineCompleteLevelUntilLvl15 = false;
            }
            if (IsIn72h()) {
                if (const std::string* name = NameAt(FB_FinishedLevelIn72h, level)) Send(*name);
            }
            // Inside the test for a new level, so configured rows are not sent again for a
            // repeated finish.
            SendAll(ListOf(finishLevelOutputEvents, level));
        }
    }
    if (CommonMethod::IsPlayDailyLevel()) {
        UserEvent daily = RecordOf(UserEventType::Daily);
        // The count covers all completed daily levels. The milestones compare it exactly, so each
        // is met on a single completion.
        ++daily.completeTimes;
        SaveUserEventData(daily);
        if (IsIn24h() && daily.completeTimes == 1) Send("ads_first24h_passDaily");
        if (daily.completeTimes == 7) Send("ads_total_passDaily7");
    }
}

void StatisticsUtils::OnBuyDaily(const std::string& buyDate) {
    UserEvent daily = RecordOf(UserEventType::Daily);
    // A stored date means a daily level was bought before; that first date is kept.
    if (!daily.BuyDailyDate.empty()) return;
    daily.BuyDailyDate = buyDate;
    SaveUserEventData(daily);
    Send("ads_first_buyDaily");
}

void StatisticsUtils::OnFoundBouns(const FindWordParam& param) {
    if (param.wordType != WordType::Bonus) return;
    // The total was read from the preference in StartTrack and is written back at every bonus
    // word. As it rises by one, the exact lookup below cannot skip a target.
    ++bounsTotal;
    UPlayerPrefs::SetInt("BounsWords", bounsTotal);
    if (bounsTotal == 100) Send("ads_total_bonusWord100");
    SendAll(ListOf(achivieveBounsOutputEvents, bounsTotal));
}

void StatisticsUtils::OnUseProp(int32_t propId, int32_t costCoin) {
    UserEvent r = RecordOf(UserEventType::UseProp);
    // The coins spent before this use. The spending milestones compare it with the new total to
    // see which thresholds were passed.
    const int p0 = r.paidPropCoinTotal;
    if (propId == kHint1) {
        ++r.useHint1Times;
        // The rows are matched against the count for this prop alone, here the step from the
        // previous use to this one.
        SendCrossing(kHint1, r.useHint1Times - 1, r.useHint1Times);
    }
    if (propId == kShuffle) {
        ++r.useShuffleTimes;
        if (IsIn24h() && r.useShuffleTimes == 5) Send("ads_first24h_useShuffle5");
        if (IsIn72h()) {
            if (const std::string* name = NameAt(FB_UseShuffleIn72h, r.useShuffleTimes)) Send(*name);
        }
        SendCrossing(kShuffle, r.useShuffleTimes - 1, r.useShuffleTimes);
    }
    // Free and paid uses are counted apart; a cost of 0 or less is a free use and leaves the coin
    // total alone.
    if (costCoin < 1) {
        ++r.useFreePropTimes;
        if (r.useFreePropTimes == 5) Send("ads_total_useProp5");
    } else {
        r.paidPropCoinTotal += costCoin;
        ++r.usePaidPropTimes;
        if (IsIn24h() && r.usePaidPropTimes == 1) Send("ads_first24h_useCoinProp");
        if (r.usePaidPropTimes == 30) Send("ads_total_useCoinProp30");
        // Rows filed under the coin item measure coins spent rather than uses. The amount can
        // jump, so the full range is passed: from 290 to 320 meets a target of 300.
        SendCrossing(kCoinItemId, p0, r.paidPropCoinTotal);
    }
    // Free and paid uses count together here. Each call adds one to their sum, so it equals 3
    // once.
    if (IsIn24h() && r.usePaidPropTimes + r.useFreePropTimes == 3) Send("ads_first24h_useItem3");
    // Sent by the one use that takes the total from at most 304 to at least 305.
    if (p0 <= 304 && r.paidPropCoinTotal >= 305) {
        Log::Info("305 coins spent");
        Send("af_consumecoin_305");
    }
    const int coins = DataManager::Player ? DataManager::Player->GetBalance() : 0;
    // The flag is kept in the record, so a balance that recovers and falls below 50 again sends
    // nothing.
    if (IsIn24h() && !r.isFirstLess50Coin && coins <= 49) {
        r.isFirstLess50Coin = true;
        Send("ads_first24h_balanceCoin50");
    }
    if (IsIn72h()) {
        // Loops over the thresholds because a direct lookup of the new total would miss 505 when a
        // spend goes from 500 to 510.
        for (const auto& [key, name] : FB_UseCoinIn72h) {
            if (p0 < key && key <= r.paidPropCoinTotal) Send(name);
        }
    }
    // The single save for all changes above, the low-balance flag included. An early return added
    // before it would lose the counts and let milestones be sent again.
    SaveUserEventData(r);
}

void StatisticsUtils::OnBuy(bool isGift, bool isRemoveAd, bool isIceBreak, float price, int type, const std::string& productID) {
    UPlayerPrefs::SaveBatch batch;
    UserEvent r = RecordOf(UserEventType::Purchase);
    // The total before this purchase, needed to see the 9.99 mark being crossed.
    const float t0 = r.total;
    r.total += price;
    ++r.purchaseTimes;
    const int level = CurrentMainLevel();
    if (r.purchaseTimes == 1 && level <= 40049) Send("ads_paymentAll_untilLevel51");
    if (isIceBreak) {
        // Prices are floats, so they are compared with a tolerance instead of ==.
        if (Approximately(price, 0.99f)) {
            Send("ads_buy_timelimitpack099");
        } else if (Approximately(price, 2.99f)) {
            Send("ads_buy_timelimitpack299");
        }
    }
    if (IsIn24h() && r.purchaseTimes == 1) Send("ads_first24h_Purchases");
    if (r.purchaseTimes == 4) Send("ads_total_payment3");
    // The second test accepts a sum that rounding leaves just under 9.99, such as one built from
    // several smaller prices. The first keeps later purchases from sending it again.
    if (t0 < 9.99f && (r.total > 9.99f || Approximately(r.total, 9.99f))) Send("ads_total_payment999");
    // The preference makes this the first purchase of another type, up to level 22, even if a
    // remove-ads or limited product was bought earlier.
    if (type != kRemoveAdType && type != kLimitedType && level <= 40021 && !UPlayerPrefs::GetBool("FirstBuyNoLimitAndRemoveAD")) {
        UPlayerPrefs::SetBool("FirstBuyNoLimitAndRemoveAD", true);
        Send("ads_paymentNormal_untilLevel23");
    }
    if (const std::vector<EventOutputAttribute>* list = ListOf(buyItemOutputEvents, productID)) {
        // The count comes from the shop, per product, while purchaseTimes above counts all
        // products together.
        const int bought = ShopApi::Current().ProductPayTimes(productID);
        for (const EventOutputAttribute& a : *list) {
            if (a.TargetValue() == bought && IsInhour(a.LimitTime())) Send(a.EventName());
        }
    }
    SaveUserEventData(r);
}

void StatisticsUtils::OnWatchAD(int adType) {
    UserEvent r = RecordOf(UserEventType::WatchAd);
    if (adType == 0) {
        ++r.watchInterAdTimes;
    } else if (adType == 1) {
        // The count after this video. It rises by one each time, so the exact comparisons below
        // need no flags.
        const int n = ++r.watchRewardAdTimes;
        if (IsIn24h()) {
            if (n == 9) Send("ads_first24h_totalVideo9");
            if (n == 1) Send("ads_first24h_watchVideo");
        }
        if (n == 30) Send("ads_total_video30");
        if (IsIn72h()) {
            if (const std::string* name = NameAt(FB_WatchRewardADIn72h, n)) Send(*name);
            if (n == 9) Send("ads_first72h_addToWishlist9");
            if (n == 5) Send("ads_first72h_addPaymentInfo5");
        }
        if (IsInDays(7)) {
            if (const std::string* name = NameAt(FB_WatchRewardADIn7days, n)) Send(*name);
        }
    }
    // Picks the counter that belongs to the advert type, as the configured rows are filed by type
    // and their targets are counts of that type.
    const int count = adType == 0 ? r.watchInterAdTimes : r.watchRewardAdTimes;
    if (const std::vector<EventOutputAttribute>* list = ListOf(watchAdOutputEvents, adType)) {
        for (const EventOutputAttribute& a : *list) {
            if (a.TargetValue() == count && IsInhour(a.LimitTime())) Send(a.EventName());
        }
    }
    SaveUserEventData(r);
}

void StatisticsUtils::OnTimer(int timeInterval) {
    // The total grows by whole intervals and may jump over a limit, so the 8400-second milestone
    // (140 minutes) tests the crossing, not equality.
    const int before = totalTimeInForegroud;
    totalTimeInForegroud += timeInterval;
    UPlayerPrefs::SetInt("EnterForegroundTotal", totalTimeInForegroud);
    // Applies to the first launch only, from 600 seconds in whole numbers on. The flag need not be
    // stored, because the next launch has a higher count.
    if (startupTimes == 1 && !first10MinFlag && totalTimeInForegroud > 599) {
        const std::optional<UserEvent> background = GetUserEventData(UserEventType::EnterBackground);
        // No background record, or one without a time, means the app has not lost focus since it
        // was first opened.
        if (!background || background->occurTime < 1) {
            first10MinFlag = true;
            Send("ads_first24h_lifeTimer10");
        }
    }
    if (before < 8400 && totalTimeInForegroud >= 8400) Send("ads_total_lifeTimer140");
}

void StatisticsUtils::OnPageOpened(const std::string& pageName, PageBase*) {
    if (pageName == "UIHomePage") {
        // Starts from a fresh record each time, so only the time of the latest visit is kept; the
        // shop record below is read back because it accumulates visits.
        UserEvent home = UserEvent::Make(UserEventType::EnterHomePage);
        SaveUserEventData(home);
    } else if (pageName == "LexoraShop") {
        // Only a shop the player opened counts.
        if (ShopApi::Current().BuyFrom() != 0) return;
        UserEvent shop = RecordOf(UserEventType::OpenShop);
        ++shop.times;
        SaveUserEventData(shop);
        if (IsIn24h() && shop.times == 2) Send("ads_first24h_openShop2");
        if (shop.times == 10) Send("ads_total_openShop10");
    }
}

void StatisticsUtils::OnApplicationFocus(bool isFocus) {
    if (isFocus) {
        // The time stamped by this save is what OnFinshedLevel compares with the level entry: a
        // return to the app after entering a level means it was not played through.
        UserEvent foreground = RecordOf(UserEventType::EnterForeground);
        ++foreground.times;
        // Losing focus is recorded only once a foreground record exists, so a focus loss before
        // the very first gain leaves no trace. OnTimer reads the background record to decide
        // whether the first session was unbroken.
        SaveUserEventData(foreground);
    } else if (GetUserEventData(UserEventType::EnterForeground)) {
        UserEvent background = UserEvent::Make(UserEventType::EnterBackground);
        SaveUserEventData(background);
    }
}

}  // namespace lexora
