/*
 * Runs an offer that takes coins for a choice of props. An offer opens in two ways: the first prop
 * used in a new championship starts a timed window on the ordinary row, and a finished tournament
 * with a coin reward switches to the row whose range holds that reward. CanExchange decides
 * whether an offer stands, and DoExchange charges for it and goes back to the ordinary row. The
 * championship number, the use count and the start time are saved, so a window continues after a
 * restart.
 */
#include "meta/competition/ExchangeManager.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "meta/competition/ChampionshipManager.h"

namespace lexora {

namespace {

// The integers of a text split at the separator, empty parts dropped.
std::vector<int> SplitInts(const std::string& text, char separator) {
    std::vector<int> values;
    for (const std::string& part : CommonMethod::TryParseListString(text, separator)) {
        if (!part.empty()) values.push_back(CommonMethod::TryParseInt(part));
    }
    return values;
}

}  // namespace

// The listeners are registered with this object's pointer, so they come off before the base class
// disposes of the instance. The flag keeps a second call from removing them twice.
void ExchangeManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_UseProp, this, &ExchangeManager::OnUseProp);
        EventDispatcher::RemoveEventListener(EventKey::E_TourFinish, this, &ExchangeManager::OnTourFinish);
        EventDispatcher::RemoveEventListener(EventKey::MaxMainLevelChange, this, &ExchangeManager::OnMaxMainLevelChange);
        listening_ = false;
    }
    Singleton<ExchangeManager>::Dispose();
}

// Load comes first because CheckUnlock compares the player's level with the row that Load chose. A
// repeated Init reloads both but adds no second set of listeners, which would handle each event
// twice.
void ExchangeManager::Init() {
    Load();
    CheckUnlock();
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::E_UseProp, this, &ExchangeManager::OnUseProp);
    EventDispatcher::AddEventListener(EventKey::E_TourFinish, this, &ExchangeManager::OnTourFinish);
    EventDispatcher::AddEventListener(EventKey::MaxMainLevelChange, this, &ExchangeManager::OnMaxMainLevelChange);
    listening_ = true;
}

// The offset is part of the saved start time. Compare activeSeconds_ only with values from this
// method, and keep the offset stable, or windows already saved would be measured on another scale.
int64_t ExchangeManager::NowSeconds() { return TimeUtils::SevertimeStamp() + kYear1ToUnixSeconds; }

std::vector<std::shared_ptr<ExchangeConfig>> ExchangeManager::Rows() {
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate || !data->ConfigSQLite3Operate->TableExists("ExchangeConfig")) return {};
    // Ordered by rowid because Load takes the first row as the ordinary offer and EndRowFor takes
    // the first match.
    return data->ConfigSQLite3Operate->SelectArrayT<ExchangeConfig>("Id > ? ORDER BY rowid", {Value(0)})
        .value_or(std::vector<std::shared_ptr<ExchangeConfig>>{});
}

// Sets defaults first and lets the cache override them piece by piece. A cache of "7&1&5000" gives
// championship 7, one exchange done and a start at 5000; a shorter text leaves the remaining
// defaults.
void ExchangeManager::Load() {
    std::vector<std::shared_ptr<ExchangeConfig>> rows = Rows();
    // Kept apart from config_ so that SetTourFinish(false) can return to it after an end offer.
    first_ = rows.empty() ? nullptr : rows.front();
    config_ = first_;
    RefreshProps();
    tournamentNoOfCurExchange_ = 0;
    exchangeTimes_ = 0;
    activeSeconds_ = NowSeconds();
    const std::string cache = UPlayerPrefs::GetString(kCacheKey, "");
    if (cache.empty()) return;
    std::vector<std::string> parts;
    for (const std::string& part : CommonMethod::TryParseListString(cache, '&')) {
        if (!part.empty()) parts.push_back(part);
    }
    if (parts.size() > 0) tournamentNoOfCurExchange_ = CommonMethod::TryParseInt(parts[0]);
    if (parts.size() > 1) exchangeTimes_ = CommonMethod::TryParseInt(parts[1]);
    if (parts.size() > 2) {
        const int64_t start = CommonMethod::TryParseLong(parts[2]);
        // A start of zero or less is ignored, and the window then counts from now.
        if (start > 0) activeSeconds_ = start;
    }
}

// Rebuilds two parallel lists and a lookup from the row's texts. Ids "10002,10003,10002" with
// counts "2,1,5" give the ids 10002 and 10003 with counts 2 and 1.
void ExchangeManager::RefreshProps() {
    exchangeIds_.clear();
    exchangeCounts_.clear();
    propDic_.clear();
    if (config_) {
        std::vector<int> ids = SplitInts(config_->ExchangeID, ',');
        std::vector<int> counts = SplitInts(config_->Count, ',');
        // The shorter list sets the limit, so an id without a count is left out and no index runs
        // past the end.
        const size_t n = std::min(ids.size(), counts.size());
        for (size_t i = 0; i < n; ++i) {
            // A repeated id keeps its first place and count.
            if (propDic_.count(ids[i])) continue;
            exchangeIds_.push_back(ids[i]);
            exchangeCounts_.push_back(counts[i]);
            propDic_[ids[i]] = counts[i];
        }
    }
    // Sent last, when the lists are complete, and also when there is no row, so that listeners see
    // the emptied lists.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshExchangeProp>();
}

void ExchangeManager::CheckUnlock() {
    const PlayerData* player = DataManager::Player.get();
    unlocked_ = config_ && player && player->CurrentLevel >= config_->StartLevel;
}

// The order of the three parts must match what Load reads. The end offer isn't saved, so it
// doesn't outlive this instance.
void ExchangeManager::SaveCache() const {
    UPlayerPrefs::SetString(kCacheKey, std::to_string(tournamentNoOfCurExchange_) + "&" + std::to_string(exchangeTimes_) + "&" +
                                           std::to_string(activeSeconds_));
}

// To open an end offer, config_ must already hold its row, since the lists are rebuilt from it
// here. Passing false puts the ordinary row back first.
void ExchangeManager::SetTourFinish(bool finish) {
    tourFinish_ = finish;
    if (!finish) config_ = first_;
    RefreshProps();
}

// --- Listeners --------------------------------------------------------------------------------------

void ExchangeManager::OnMaxMainLevelChange(bool, bool) {
    // Once unlocked, the level isn't checked again by this listener.
    if (!unlocked_ && CommonMethod::IsPlayNewMainLevel()) CheckUnlock();
}

void ExchangeManager::OnUseProp(int32_t, int32_t) {
    if (!unlocked_ || CommonMethod::IsPlayDailyLevel()) return;
    ChampionshipManager* champ = ChampionshipManager::CurrentInstance();
    if (!champ || !champ->IsSystemOpened() || !champ->IsOnProgressing()) return;
    // Opens the window once per championship. With 7 saved and championship 8 running, the first
    // prop used stores 8 and starts the clock; the next one stops here, so it can't restart the
    // time or the count.
    if (champ->ChampId() == tournamentNoOfCurExchange_) return;
    tournamentNoOfCurExchange_ = champ->ChampId();
    exchangeTimes_ = 0;
    activeSeconds_ = NowSeconds();
    IsTrigerCoinExchange = true;
    SaveCache();
}

// The lower bound belongs to the range and the upper doesn't: "100,200" takes 100 and 199, while
// 200 falls to another row. Rows of type 1 or with fewer than two bounds are skipped, and null
// means no match.
std::shared_ptr<ExchangeConfig> ExchangeManager::EndRowFor(const std::vector<std::shared_ptr<ExchangeConfig>>& rows, int coins) {
    for (const auto& row : rows) {
        if (!row || row->Type == 1) continue;
        std::vector<int> range = SplitInts(row->CoinRange, ',');
        if (range.size() < 2) continue;
        if (range[0] <= coins && coins < range[1]) return row;
    }
    return nullptr;
}

void ExchangeManager::OnTourFinish(int32_t, int32_t rank) {
    ChampionshipManager* champ = ChampionshipManager::CurrentInstance();
    if (!champ || champ->GetChampionshipType() == ChampionshipType::BadgeTournament) return;
    const int coins = champ->Rank2CoinReward(rank);
    if (coins < 1) return;
    // Only a row whose range holds the reward makes an offer; without one the exchange stays as it was.
    std::shared_ptr<ExchangeConfig> row = EndRowFor(Rows(), coins);
    if (!row) return;
    // Must be set before SetTourFinish(true), which builds the prop lists from config_.
    config_ = row;
    SetTourFinish(true);
    TrigerTourEndExchange = true;
}

// --- Queries and the exchange ------------------------------------------------------------------------

int ExchangeManager::GetLeftSeconds() const {
    if (!config_) return 0;
    // With a limit of 3600 and a start 600 seconds ago, 3000 seconds are left.
    const int64_t left = activeSeconds_ + config_->LimitTime - NowSeconds();
    // The upper bound holds the result at the limit when the clock reads earlier than the start.
    // It is kept from going below 0 because std::clamp needs its low bound not to exceed the high
    // one.
    return static_cast<int>(std::clamp<int64_t>(left, 0, config_->LimitTime > 0 ? config_->LimitTime : 0));
}

bool ExchangeManager::CanExchange() const {
    // An end offer skips the unlock, championship, count and time tests, since it belongs to a
    // tournament that is already over.
    if (tourFinish_) return true;
    if (!unlocked_ || !config_) return false;
    ChampionshipManager* champ = ChampionshipManager::CurrentInstance();
    if (!champ || !champ->IsSystemOpened() || !champ->IsOnProgressing()) return false;
    // All three must hold: the window belongs to the running championship, uses remain and time is
    // left. With RepeatNum 1, one exchange makes 1 < 1 false and closes it.
    return champ->ChampId() == tournamentNoOfCurExchange_ && exchangeTimes_ < config_->RepeatNum && GetLeftSeconds() > 0;
}

int ExchangeManager::GetSelectNum() const {
    if (!config_) return 0;
    // Never asks for more picks than there are distinct props on offer.
    return std::min(config_->SelectNum, static_cast<int>(exchangeIds_.size()));
}

// Builds the analytics text from the ids it knows and passes over others: 10002 and 10011 give
// "ExchangeHint1&ExchangeHint2", and no known id gives an empty text.
std::string ExchangeManager::ConsumedItemText(const std::vector<int>& selectedList) {
    std::string text;
    for (int id : selectedList) {
        const char* name = id == 10002 ? "ExchangeHint1" : id == 10003 ? "ExchangeShuffle" : id == 10011 ? "ExchangeHint2" : nullptr;
        if (!name) continue;
        if (!text.empty()) text += "&";
        text += name;
    }
    return text;
}

// Returns false with nothing changed if no offer stands, the coins don't suffice or the debit is
// refused. The use is counted and saved only after the debit has succeeded.
bool ExchangeManager::DoExchange(const std::vector<int>& selectedList) {
    if (!CanExchange() || !config_) return false;
    PlayerData* player = DataManager::Player.get();
    if (!player || player->GetPropCount(kCoinItemId) < config_->SpendNum) return false;
    if (!player->DebitBalance(config_->SpendNum)) return false;
    ++exchangeTimes_;
    SaveCache();
    EventDispatcher::TriggerEvent<EventKey::E_ExchangeSuccess>();
    AnalyticsApi::Current().PutCoinConsumeNew(ConsumedItemText(selectedList), config_->SpendNum);
    // Has to follow the analytics call, because it puts the ordinary row back in config_ and
    // SpendNum would then be read from the wrong offer.
    SetTourFinish(false);
    return true;
}

}  // namespace lexora
