/*
 * Answers the game's questions about the competitions by passing each call to the manager that
 * owns the data; it keeps no state itself. Championship, season and weekly calls go through
 * Instance and are forwarded without a null test. The prop exchange and the prop task go through
 * CurrentInstance, which may be null, and then the answer is false, 0 or an empty optional, and
 * setters do nothing.
 */
#include "meta/competition/CompetitionService.h"

#include "engine/GameObject.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ChampionshipPages.h"
#include "meta/competition/TourSmallPages.h"
#include "meta/competition/ExchangeManager.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "meta/competition/UIConsumePropSlider.h"
#include "meta/competition/WeeklyRankManager.h"

namespace lexora {

namespace {

// Returns a reference, so the forwarding methods can call straight through. The next two helpers
// return pointers because their managers may be absent, and each caller has to test them.
ChampionshipManager& Champ() { return *ChampionshipManager::Instance(); }
ExchangeManager* Exchange() { return ExchangeManager::CurrentInstance(); }
PlayerPropTaskManager* Task() { return PlayerPropTaskManager::CurrentInstance(); }

}  // namespace

void CompetitionService::GetChampionConfig() { Champ().GetChampionConfig(); }

void CompetitionService::CheckSignUp() { Champ().CheckSignUp(); }
bool CompetitionService::IsChampLogin() { return Champ().IsChampLogin(); }
bool CompetitionService::IsSystemOpened() { return Champ().IsSystemOpened(); }
bool CompetitionService::IsOnProgressing() { return Champ().IsOnProgressing(); }
bool CompetitionService::IsShowChampion() { return Champ().IsShowChampion(); }
bool CompetitionService::IsJoined() { return Champ().HaveJoinChampion(); }
bool CompetitionService::HaveUnClaimedReward() { return Champ().HaveUnClaimedReward(); }
int64_t CompetitionService::GetLeftTime2Ending() { return Champ().GetLeftTime2Ending(); }
bool CompetitionService::HaveCurChampionUnclaimedReward() { return Champ().HaveCurChampionUnclaimedReward(); }
bool CompetitionService::IsBadgeTournament() { return Champ().GetChampionshipType() == ChampionshipType::BadgeTournament; }
std::string CompetitionService::ScoreTaskDesc() { return Champ().ScoreTaskDesc(); }

// Unbanked points win whenever there are some. With 25 unbanked points for level 12 the answer is
// 25; with none, PlayLevelScoreLevel at 12 and PlayLevelScore at 40 it is 40; asked for level 13
// with none unbanked it is 0.
int CompetitionService::LocalScore(int level) {
    ChampionshipManager& champ = Champ();
    const int unbanked = champ.LocalScore(level);
    if (unbanked > 0 || level != champ.PlayLevelScoreLevel) return unbanked;
    return champ.PlayLevelScore;
}

// Clears only the points and leaves PlayLevelScoreLevel as it is. LocalScore for that level then
// gives 0 until unbanked points or a new PlayLevelScore come in.
void CompetitionService::ResetCurrentLevelScore() { Champ().PlayLevelScore = 0; }

// A null entrance, or one without the entry component, is passed over silently, so callers needn't
// check first.
void CompetitionService::RefreshChampionshipEntrance(engine::GameObject* entrance) {
    if (auto* entry = entrance ? entrance->GetComponent<UIChampionshipEntry>() : nullptr) entry->Refresh();
}

PageParam CompetitionService::TourInfoParams(bool isWeekly) { return UITourInfoParam{isWeekly}; }

void CompetitionService::OnLogin(const ChampUserInfo& info, const UnClaimedReward& reward) { Champ().OnLogin(info, reward); }

// Hands out a small copy with only the season id and the crown level, so callers don't depend on
// the manager's own record. Without a current season the result is empty, which differs from a
// season at level 0.
std::optional<SeasonCrown> CompetitionService::CurSeasonData() {
    const std::optional<TournamentSeasonData>& cur = TournamentSeasonManager::Instance()->CurSeasonData();
    if (!cur) return std::nullopt;
    return SeasonCrown{cur->SeasonId, cur->CrownLevel};
}

std::shared_ptr<engine::Sprite> CompetitionService::GetSmallCrownIcon(int season, int crownLevel) {
    return TournamentSeasonManager::Instance()->GetSmallCrownIcon(season, crownLevel);
}

engine::GameObject* CompetitionService::GetCrownIcon(int season, int crownLevel) {
    return TournamentSeasonManager::Instance()->GetCrownIcon(season, crownLevel, nullptr);
}

// --- The prop exchange ----------------------------------------------------------------------------

bool CompetitionService::TrigerTourEndExchange() { return Exchange() && Exchange()->TrigerTourEndExchange; }

// ExchangeManager::OnTourFinish raises this flag and no other method there lowers it, so the end
// offer counts as due until this is called. The offer itself stays open, since CanExchange doesn't
// read the flag.
void CompetitionService::ClearTourEndExchange() {
    if (ExchangeManager* exchange = Exchange()) exchange->TrigerTourEndExchange = false;
}

bool CompetitionService::ExchangeOpen() { return Exchange() && Exchange()->CanExchange(); }
// Zero stands for a missing manager as well as for a window that has run out.
int CompetitionService::ExchangeLeftSeconds() { return Exchange() ? Exchange()->GetLeftSeconds() : 0; }
bool CompetitionService::ExchangeJustOpened() { return Exchange() && Exchange()->IsTrigerCoinExchange; }

// Lowers the flag that OnUseProp raises when a prop use opens the window for a new championship.
// The window and its clock go on unchanged.
void CompetitionService::ClearExchangeJustOpened() {
    if (ExchangeManager* exchange = Exchange()) exchange->IsTrigerCoinExchange = false;
}

// --- The prop-consume task -------------------------------------------------------------------------

bool CompetitionService::IsViewPropTaskBtn() { return Task() && Task()->IsViewPropTaskBtn(); }
bool CompetitionService::CanUIHomeShowUIPropTask() { return Task() && Task()->CanUIHomeShowUIPropTask(); }

void CompetitionService::ClearOldCurrentStageId() {
    if (PlayerPropTaskManager* task = Task()) task->ClearOldCurrentStageId();
}

bool CompetitionService::PropTaskComplete() { return Task() && Task()->GetCurrentTaskIsComplete(); }

// Empty in three cases: no manager, a task whose button isn't shown, or no goal for the current
// stage. An id therefore comes back only for a task that the player can see.
std::optional<int> CompetitionService::PropTaskProp() {
    PlayerPropTaskManager* task = Task();
    if (!task || !task->IsViewPropTaskBtn()) return std::nullopt;
    // Held as a shared pointer, so the row stays alive while its id is read.
    std::shared_ptr<PropConsumeTaskConfig> goal = task->GetCurrentProTaskConfig();
    if (!goal) return std::nullopt;
    return goal->propID;
}

bool CompetitionService::PropTaskReceivingAward() { return Task() && Task()->receivingAward; }

// The flag is stored on the manager. Without one the value is dropped, and PropTaskReceivingAward
// goes on answering false.
void CompetitionService::SetPropTaskReceivingAward(bool receiving) {
    if (PlayerPropTaskManager* task = Task()) task->receivingAward = receiving;
}
// Accepts a null object or one without the slider component and then does nothing.
void CompetitionService::InitConsumePropSlider(engine::GameObject* slider) {
    if (UIConsumePropSlider* view = slider ? slider->GetComponent<UIConsumePropSlider>() : nullptr) view->Init();
}
bool CompetitionService::IsWeeklyContestAvailable() { return WeeklyRankManager::Instance()->IsWeeklyContestAvailable(); }
bool CompetitionService::IsNewWeek() { return WeeklyRankManager::Instance()->IsNewWeek(); }
bool CompetitionService::IsFinished() { return WeeklyRankManager::Instance()->IsFinished(); }
void CompetitionService::AddWeeklyScore(int score) { WeeklyRankManager::Instance()->AddWeeklyScore(score); }
void CompetitionService::ClearWeeklyRemoteData() { WeeklyRankManager::Instance()->ClearRemoteData(); }

// Lets the caller choose isCompensate and returns the season manager's result, whereas the item
// grant set up in RegisterCompetition passes false and ignores it.
int CompetitionService::DoRewardCrownPoint(int crownPoint, bool isCompensate) {
    return TournamentSeasonManager::Instance()->DoRewardCrownPoint(crownPoint, isCompensate);
}

}  // namespace lexora
