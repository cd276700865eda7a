/*
 * Follows the festival from the scheduler's opening to its close and answers whether the player
 * may join or go on playing. An opened activity is held by FestivalOpenManager and, unless already
 * settled, handed to FestivalGameManager, which builds the bingo parameters and starts the bingo
 * data manager. Joining is stored as a JSON list in the player's archive, and the joined questions
 * read that list anew on each call. Token and level operations need the parameters set by
 * FestivalGameManager::Init and do nothing, or give 0, before it.
 */
#include "events/festival/FestivalOpenManager.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/FinishLevelParam.h"
#include "app/helpers/ConstantData.h"
#include "app/time/TimeUtils.h"
#include "engine/Clock.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "events/festival/BingoGameDataManager.h"
#include "framework/activities/ActivityManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

// An unknown eventType leaves eventType_ at Bingo, so knownType_ is what tells such a row from a
// real bingo row.
FestivalActivity::FestivalActivity(const FestivalOpenConfig& row) : festivalOpenConfig(row) {
    knownType_ = ParseFestivalGameType(row.eventType, eventType_);
}

// --- The open manager ------------------------------------------------------------------------------

void FestivalOpenManager::Init() {
    // Keeps a repeated start-up call from adding the listeners twice, which would count each won
    // level double.
    if (listening_) return;
    ActivityManager* scheduler = ActivityManager::Instance();
    // The lambdas capture nothing and look the manager up when called, so the scheduler holds no
    // pointer to an instance.
    scheduler->AddOpenActivityEvents(ActivityName::Festival, ActivityManager::OpenListener::Make([](const std::shared_ptr<IActivity>& a) {
        FestivalOpenManager::Instance()->onOpenActivity(a);
    }));
    scheduler->AddCloseActivityEvents(ActivityName::Festival, ActivityManager::CloseListener::Make([](int32_t id) {
        FestivalOpenManager::Instance()->onCloseActivity(id);
    }));
    EventDispatcher::AddEventListener(EventKey::FinishLevel, FestivalGameManager::Instance(), &FestivalGameManager::OnFinishLevel);
    listening_ = true;
}

void FestivalOpenManager::Dispose() {
    if (listening_) {
        if (FestivalGameManager* game = FestivalGameManager::CurrentInstance()) {
            EventDispatcher::RemoveEventListener(EventKey::FinishLevel, game, &FestivalGameManager::OnFinishLevel);
        }
    }
    activity_.reset();
    listening_ = false;
    Singleton<FestivalOpenManager>::Dispose();
}

void FestivalOpenManager::onOpenActivity(const std::shared_ptr<IActivity>& activity) {
    // An activity of another class makes the cast null, which also drops the festival held before.
    activity_ = std::dynamic_pointer_cast<FestivalActivity>(activity);
    if (!activity_) return;
    FestivalGameManager* game = FestivalGameManager::Instance();
    if (!game->IsFestivalSettled(activity_->EventType(), activity_->Id())) {
        // The parameters are set before the event goes out, so its listeners already find the
        // festival open in FestivalGameManager.
        game->Init(*activity_);
        EventDispatcher::TriggerEvent<EventKey::E_FestivalActivityOpen>();
    } else {
        // A festival the player has settled is announced as closed instead. The activity is
        // released after the event, so listeners can still ask for its id and end time.
        EventDispatcher::TriggerEvent<EventKey::E_FestivalActivityClose>();
        activity_.reset();
    }
}

// activity_ and the game manager's parameters are kept, so IsJoinedAndNotSettled can still answer
// for a festival whose window is over.
void FestivalOpenManager::onCloseActivity(int) { EventDispatcher::TriggerEvent<EventKey::E_FestivalActivityClose>(); }

engine::DateTime FestivalOpenManager::EndTime() const {
    return activity_ ? activity_->Time.endTime : engine::Clock::UtcNow();
}

bool FestivalOpenManager::IsSystemAvilable() const {
    // Without player data there is no level to compare, so the festival counts as unavailable.
    // With an unlock level of 10, level 10 passes and level 9 does not, and the function must be
    // switched on as well.
    if (!DataManager::Player) return false;
    const ConstantData& constants = *ConstantData::Instance();
    return DataManager::Player->CurrentLevel >= constants.GetFunctionUnlockLevel(E_FunctionConfig::E_Festival) &&
           constants.IsFunctionOpen(E_FunctionConfig::E_Festival);
}

std::vector<FestivalGameInfo> FestivalOpenManager::JoinedList() {
    std::vector<FestivalGameInfo> list;
    const std::string text = DataManager::Instance()->GetString(kJoinedKey, "");
    if (text.empty()) return list;
    // With exceptions turned off, broken JSON gives a discarded value. That is not an array
    // either, so the check below handles both cases.
    const nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
    if (!entries.is_array()) {
        Log::Error(std::string(kJoinedKey) + " is not a JSON list; it reads as empty");
        return list;
    }
    for (const nlohmann::json& entry : entries) {
        FestivalGameInfo info;
        // Entries that FromJson refuses are left out and the rest of the list is kept.
        if (FromJson(entry, info)) list.push_back(info);
    }
    return list;
}

// Joining goes by server time and the activity's start-up window. The joined list is not
// consulted, so a festival already joined can still answer true.
bool FestivalOpenManager::CanJoin() const {
    if (!IsSystemAvilable() || !activity_) return false;
    if (!activity_->Time.IsInStartupTime(TimeUtils::ServerTime())) return false;
    return !FestivalGameManager::Instance()->IsFestivalSettled(activity_->EventType(), activity_->Id());
}

bool FestivalOpenManager::IsJoinedAndNotSettled() const {
    if (!activity_) return false;
    bool joined = false;
    for (const FestivalGameInfo& info : JoinedList()) joined = joined || info.FestivalId == activity_->Id();
    return joined && !FestivalGameManager::Instance()->IsFestivalSettled(activity_->EventType(), activity_->Id());
}

bool FestivalOpenManager::IsJoinedAndNotEnd() const {
    // The order matters: IsJoinedAndNotSettled is false without an activity, which keeps the last
    // term from dereferencing a null activity_.
    return IsSystemAvilable() && IsJoinedAndNotSettled() && !activity_->Time.IsEnd(TimeUtils::ServerTime());
}

FestivalCoinExchangeData FestivalOpenManager::ExchangeData() const {
    FestivalCoinExchangeData data;
    if (!activity_) return data;
    const FestivalOpenConfig& row = activity_->festivalOpenConfig;
    data.EventTokenId = row.eventTokenId;
    data.IsCoinExchangeToken = row.isCoinExchangeToken;
    data.DailyMaxTimes = row.dailyMaxTimes;
    data.ExchangeCoin = row.exchangeCoin;
    data.ExchangeToken = row.exchangeToken;
    return data;
}

// --- The game manager ------------------------------------------------------------------------------

void FestivalGameManager::Init(const FestivalActivity& activity) {
    // For any other kind the parameters of the previous festival stay in place.
    if (activity.EventType() != FestivalGameType::Bingo) return;
    BingoGameInfo info(FestivalGameInfo::FromRow(activity.festivalOpenConfig));
    festivalGameInfo = info;
    BingoGameDataManager::Instance()->Init(info);
}

// Asks the bingo data manager by id and does not use festivalGameInfo, because onOpenActivity
// needs the answer before Init has run.
bool FestivalGameManager::IsFestivalSettled(FestivalGameType eventType, int festivalId) const {
    return eventType == FestivalGameType::Bingo && BingoGameDataManager::Instance()->IsFestivalSettled(festivalId);
}

void FestivalGameManager::GainEventToken(int value) {
    if (festivalGameInfo) BingoGameDataManager::Instance()->GainToken(festivalGameInfo->EventTokenId, value);
}

int FestivalGameManager::GetEventTokenHold() const {
    return festivalGameInfo ? BingoGameDataManager::Instance()->GetTokenHold(festivalGameInfo->EventTokenId) : 0;
}

void FestivalGameManager::JoinGame() {
    if (!festivalGameInfo || festivalGameInfo->EventType != FestivalGameType::Bingo) return;
    std::vector<FestivalGameInfo> list = FestivalOpenManager::JoinedList();
    for (const FestivalGameInfo& info : list) {
        // Joining twice writes nothing, so a festival gets one entry from here.
        if (info.FestivalId == festivalGameInfo->FestivalId) return;
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // The overload follows the static type: with festival 3 stored and 5 joining, 3 is written
    // with the seven base keys and 5 with all ten.
    for (const FestivalGameInfo& info : list) out.push_back(ToJson(info));
    out.push_back(ToJson(*festivalGameInfo));
    DataManager::Instance()->SetString(FestivalOpenManager::kJoinedKey, out.dump());
}

void FestivalGameManager::EnterGame() {
    if (!festivalGameInfo) return;
    PageManager::Instance()->OpenUI(GetAccomplishLevel() < 1 ? "UIBingoPopup" : "UIBingoMain");
}

int FestivalGameManager::GetAccomplishLevel() const {
    return festivalGameInfo ? BingoGameDataManager::Instance()->GetAccomplishLevel() : 0;
}

void FestivalGameManager::RecordAccomplishLevel() {
    if (festivalGameInfo) BingoGameDataManager::Instance()->RecordAccomplishLevel();
}

}  // namespace lexora
