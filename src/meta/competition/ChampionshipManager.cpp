/*
 * Keeps one active championship chosen from a schedule sorted by start time, drives it, and
 * answers questions about it. Init loads the schedule and hooks the level events and the frame
 * timer; OnLogin does nothing on an empty schedule, so the schedule has to be there first. After
 * login, Tick moves the championship on and regularly checks whether another row should take its
 * place. Every replacement goes through SetCurActiveChamp, which retires the old object before it
 * announces the new one.
 */
#include "meta/competition/ChampionshipManager.h"

#include <algorithm>
#include <cmath>

#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/ReportSink.h"
#include "app/helpers/ConstantData.h"
#include "app/time/TimeUtils.h"
#include "app/time/TimerManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/cards/CardCollectionApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/ChampionshipRewards.h"
#include "online/AccountApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

constexpr int kMissionType = 115;
// Renaming this key would make a stored best read as 0 again.
constexpr const char* kHighestScoreKey = "TournamentHighestScore";

}  // namespace

ChampionshipManager::ChampionshipManager() {
    unLockLevel_ = ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_9);
}

// listening_ guards the removal, so a manager that was never initialised, or is disposed twice,
// unregisters nothing. The base call comes last, once the members here are finished with.
void ChampionshipManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LevelStartAnimFinish, this, &ChampionshipManager::OnEnterLevel);
        EventDispatcher::RemoveEventListener(EventKey::FinishLevel, this, &ChampionshipManager::OnLevelSuccess);
        if (TimerManager* timers = TimerManager::CurrentInstance()) {
            timers->UnRegisterFrameTimer(Callback<float>(this, &ChampionshipManager::OnFrame));
        }
        listening_ = false;
    }
    // Retire comes before the reset because dropping this pointer alone would not end the
    // championship if someone else still shares it.
    if (active_) active_->Retire();
    active_.reset();
    Singleton<ChampionshipManager>::Dispose();
}

// SevertimeStamp counts seconds, while the schedule's start and end times are in milliseconds.
int64_t ChampionshipManager::NowMs() { return TimeUtils::SevertimeStamp() * 1000; }

// A second call reads the schedule again but returns before the registrations, so no event or
// frame is handled twice.
void ChampionshipManager::Init() {
    GetChampionConfig();
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, this, &ChampionshipManager::OnEnterLevel);
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &ChampionshipManager::OnLevelSuccess);
    TimerManager::Instance()->RegisterFrameTimer(Callback<float>(this, &ChampionshipManager::OnFrame));
    listening_ = true;
}

void ChampionshipManager::GetChampionConfig() {
    // A null answer keeps the schedule already held.
    if (const std::vector<ChampionshipConfig>* championships = AccountApi::Current().ServerChampionships()) {
        SetSchedule(*championships);
    }
}

void ChampionshipManager::SetSchedule(std::vector<ChampionshipConfig> confs) {
    confs_ = std::move(confs);
    // ChooseActiveChamp relies on this order for its "last ended" and "first" rows. The stable
    // sort keeps rows with equal start times in the order they came.
    std::stable_sort(confs_.begin(), confs_.end(),
                     [](const ChampionshipConfig& a, const ChampionshipConfig& b) { return a.startTime < b.startTime; });
}

// --- Choosing and replacing -------------------------------------------------------------------------

const ChampionshipConfig* ChampionshipManager::ChooseActiveChamp(const std::vector<ChampionshipConfig>& confs, int64_t nowMs) {
    // The result points into confs, so it must be used before that vector is changed. With rows
    // 100-200 and 300-400, time 350 gives the second row, 250 the first (last ended) and 50 the
    // first (nothing has ended yet).
    if (confs.empty()) return nullptr;
    for (const ChampionshipConfig& c : confs) {
        if (c.startTime <= nowMs && nowMs < c.endTime) return &c;
    }
    const ChampionshipConfig* ended = nullptr;
    for (const ChampionshipConfig& c : confs) {
        // No break here: a later match overwrites an earlier one, leaving the ended row with the
        // latest start.
        if (c.endTime < nowMs) ended = &c;
    }
    return ended ? ended : &confs.front();
}

std::shared_ptr<Champship> ChampionshipManager::CreateChampship(const ChampionshipConfig& conf) { return Champship::Create(conf, NowMs()); }

void ChampionshipManager::SetCurActiveChamp(std::shared_ptr<Champship> champ) {
    // The replaced championship leaves the trigger framework, so no point is counted twice.
    if (active_ && active_ != champ) active_->Retire();
    // Assigned before the events fire, so a listener that asks the manager already sees the new
    // championship.
    active_ = std::move(champ);
    if (!active_) return;
    EventDispatcher::TriggerEvent<EventKey::E_TourCreate>();
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskOpen>(static_cast<int32_t>(kMissionType));
}

void ChampionshipManager::TrySwitchActiveChamp() {
    // A championship that is not completed is never replaced here, even when another row is
    // running.
    if (!active_ || !active_->IsCompleted()) return;
    const ChampionshipConfig* chosen = ChooseActiveChamp(confs_, NowMs());
    // Comparing ids stops a completed championship that is still the best choice from being
    // rebuilt, and announced again, at every check.
    if (chosen && chosen->chamId != active_->Config().chamId) SetCurActiveChamp(CreateChampship(*chosen));
}

void ChampionshipManager::OnLogin(const ChampUserInfo& user, const UnClaimedReward& reward) {
    if (confs_.empty()) return;
    isChampLogin_ = true;
    if (user.chamId > 0) {
        auto row = std::find_if(confs_.begin(), confs_.end(), [&](const ChampionshipConfig& c) { return c.chamId == user.chamId; });
        if (row != confs_.end()) {
            std::shared_ptr<Champship> champ = CreateChampship(*row);
            // Membership and reward go in before SetCurActiveChamp, whose events may lead
            // listeners to ask for them.
            champ->UserEnter(user);
            if (reward.chamId == row->chamId) champ->SetUnclaimReward(reward);
            SetCurActiveChamp(std::move(champ));
        }
        // The restored championship may already be completed; this lets another row replace it at
        // once instead of waiting for the periodic check.
        TrySwitchActiveChamp();
    } else if (const ChampionshipConfig* chosen = ChooseActiveChamp(confs_, NowMs())) {
        SetCurActiveChamp(CreateChampship(*chosen));
    }
    ReportOnCreate();
}

// The page name joins kind and id: chamFly 1 with chamId 42 gives "BadgeTournamentCreate_42". Any
// other chamFly is reported as a weekend tournament.
void ChampionshipManager::ReportOnCreate() {
    std::string page = "UnKnow";
    if (active_) {
        page = std::string(active_->Config().chamFly == 1 ? "BadgeTournamentCreate" : "WeekendTournamentCreate") + "_" +
               std::to_string(active_->Config().chamId);
    }
    ReportSink::Current().PutPageshow(4, page, "", "");
}

// --- The tick ---------------------------------------------------------------------------------------

void ChampionshipManager::OnFrame(float deltaSeconds) {
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(deltaSeconds > 0)) return;
    elapsedUs_ += std::llround(static_cast<double>(deltaSeconds) * 1e6);
    // At most one tick a frame: the tick reads the clock, so a long frame loses nothing.
    if (elapsedUs_ < kTickUs) return;
    // The remainder carries over but is capped at one tick. Frames of 16 ms tick on the seventh
    // (112000 us) and keep 12000; a 1 s frame ticks once and keeps 100000 of the 900000 left, so
    // the next frame ticks too, with no longer burst.
    elapsedUs_ = std::min<int64_t>(elapsedUs_ - kTickUs, kTickUs);
    Tick(NowMs());
}

void ChampionshipManager::Tick(int64_t nowMs) {
    if (!active_) return;
    // The state is brought to nowMs first, so the upload step works on the state for that same
    // time.
    active_->UpdateState(nowMs);
    active_->UploadScoreTask(nowMs);
    // The increment comes before the comparison, so the check falls on the 51st tick after a
    // reset.
    if (++ticksSinceSwitch_ > kSwitchTicks) {
        ticksSinceSwitch_ = 0;
        TrySwitchActiveChamp();
    }
}

// --- Level events -----------------------------------------------------------------------------------

void ChampionshipManager::OnEnterLevel() {
    if (!active_) return;
    const int level = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    // The flag is true while no answer of the level has been found.
    active_->OnEnterLevel(level, WordGameApi::Current().FoundAnswers().empty());
}

void ChampionshipManager::OnLevelSuccess(const FinishLevelParam&) {
    // This check also proves active_ is set, which the last line of the method depends on.
    if (!IsSystemOpened()) return;
    PlayLevelScoreLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    // Read before the championship handles the win, so the kept value is the score as it stood
    // until then.
    PlayLevelScore = LocalScore(PlayLevelScoreLevel);
    active_->OnLevelSuccess();
}

void ChampionshipManager::CheckSignUp() {
    if (active_) active_->CheckSignUp();
}

void ChampionshipManager::DoReward(std::function<void(bool)> callback) {
    if (!active_) {
        if (callback) callback(false);
        return;
    }
    // The source follows the waiting reward's own chamFly, not the active row's, and is copied now
    // because the claim's answer may arrive later. The callback captures no manager pointer.
    const PropFrom from = active_->UnClaimed().chamFly == 0   ? PropFrom::WeekendTournament
                          : active_->UnClaimed().chamFly == 1 ? PropFrom::BadgeTournament
                                                              : PropFrom::WeekTournament;
    active_->DoReward([callback, from](bool granted, std::vector<PropLocalData> items, int gainId) {
        // The caller's page closes first: closing a page closes the pages above it, so a reward page
        // opened before would go with it unseen.
        if (callback) callback(granted);
        // Card packs granted while no card event runs came to nothing: the page leaves them out.
        CardCollectionApi::Current().FilterRewardData(items);
        // Tested after the filter, which can empty the list; the claim then succeeds without a
        // reward page.
        if (granted && !items.empty()) {
            GameRewardParam param(std::move(items), from, gainId);
            // The claim has already granted the items, so the page must not add them a second
            // time.
            param.needAddProp = false;
            if (!param.rewards.empty()) PageManager::Instance()->OpenUI("GameReward", param);
        }
    });
}

void ChampionshipManager::RequireRankList(std::function<void(const std::vector<ChampRankEntry>&)> callback) {
    if (!active_) {
        // The caller still gets an answer, an empty list, before this method returns.
        if (callback) callback({});
        return;
    }
    active_->RequireRankList(std::move(callback));
}

void ChampionshipManager::RecordHighScoreOnEnd(int score) {
    // A lower score rewrites and uploads the old best: stored 120 and score 90 send 120 again.
    const int best = std::max(UPlayerPrefs::GetInt(kHighestScoreKey, 0), score);
    UPlayerPrefs::SetInt(kHighestScoreKey, best);
    AccountApi::Current().UploadUserBase("TourHighestScore", std::to_string(best));
}

// --- Queries ----------------------------------------------------------------------------------------

bool ChampionshipManager::IsSystemUnlock() const {
    return DataManager::Player && DataManager::Player->CurrentLevel >= unLockLevel_;
}

bool ChampionshipManager::IsShowChampion() const {
    if (!IsOnProgressing()) return false;
    // IsOnProgressing has already ruled out a null active_. Only chamFly 1 also depends on
    // achievements having started and on their feature gate.
    if (active_->Config().chamFly != 1) return true;
    return AchievementsApi::Current().IsSuccessStartUp() && FeatureGates::Ask(FeatureGate::AchievementLimitTimeTaskComplete);
}

int64_t ChampionshipManager::GetLeftTime2Ending() const { return active_ ? active_->LeftSeconds2Ending(TimeUtils::SevertimeStamp()) : 0; }

int64_t ChampionshipManager::GetHoldEntryCountDown() const {
    if (!active_) return 0;
    // Milliseconds become seconds term by term: an end of 10000500, a delay of 3600000 and a clock
    // at 13000 leave 600. The result turns negative once the hold is over.
    return active_->Config().endTime / 1000 + active_->Config().delayTime / 1000 - TimeUtils::SevertimeStamp();
}

ChampionshipType ChampionshipManager::GetChampionshipType() const {
    return active_ ? static_cast<ChampionshipType>(active_->Config().chamFly) : ChampionshipType::UnKnow;
}

int ChampionshipManager::PeopleCountInRoom() const {
    if (!active_) return 0;
    // The larger figure wins, so an empty or partial rank list does not lower the reward's total.
    return std::max(active_->UnClaimed().totalNum, static_cast<int>(active_->RankList().size()));
}

std::vector<PropLocalData> ChampionshipManager::GetUnClaimedPropReward() const {
    // Reads the award text stored with the unclaimed reward, whereas Rank2PropRewards works from
    // the active row's award table, room quality and a rank.
    return active_ ? ChampionshipRewards::OwnAward(active_->UnClaimed().award.value_or("")) : std::vector<PropLocalData>{};
}

int ChampionshipManager::GetUnClaimedCoinNum() const { return ChampionshipRewards::CoinsOf(GetUnClaimedPropReward()); }

std::vector<PropLocalData> ChampionshipManager::Rank2PropRewards(int rank) const {
    if (!active_) return {};
    return ChampionshipRewards::Rank2PropRewards(active_->Config().award.value_or(""), active_->CurRoomQuality(), rank);
}

std::map<int, int> ChampionshipManager::GetRewards(int rank) const {
    if (!active_) return {};
    return ChampionshipRewards::GetRewards(active_->Config().award.value_or(""), active_->CurRoomQuality(), rank);
}

int ChampionshipManager::Rank2VictoryPointReward(int rank) const {
    return active_ ? ChampionshipRewards::Rank2VictoryPointReward(active_->Config().winPointReward.value_or(""), rank) : 0;
}

int ChampionshipManager::Rank2CoinReward(int rank) const { return ChampionshipRewards::CoinsOf(Rank2PropRewards(rank)); }

// Does the same recording as OnLevelSuccess, without the unlock check and without telling the
// championship of a win.
void ChampionshipManager::RecordCurrentLevelScore() {
    PlayLevelScoreLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    PlayLevelScore = LocalScore(PlayLevelScoreLevel);
}

}  // namespace lexora
